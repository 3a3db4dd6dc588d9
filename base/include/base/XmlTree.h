#pragma once

// The one reader of XML from outside (the feeds, the appcast). Qt's stream
// reader builds a small tree as it goes and the nesting is counted on the
// elements it reports, so no check can read a document differently from the
// parser. A document deeper than maxDepth is refused as soon as the reader
// meets the first element too deep; no entity may expand to more text than
// its reference takes, so the tree never outgrows the document. Each node
// holds exactly its own text. Names are taken as written, prefix included
// (no namespace processing). A document type that declares attribute lists
// is refused: no feed needs one, and the reader would spend time on it with
// the square of its size. Bytes are decoded first, as XML's rules tell their
// encoding, and the checks and the reader read that one text.

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVector>

namespace Base::Xml {

// The document element is level 1. The tree's readers recurse once per level.
constexpr int maxDepth = 256;
// No feed gives an element more attributes than a dozen or two. The reader
// compares each attribute with every earlier one of its element, so an
// element with more is refused before the reader gets to its tag.
constexpr int maxAttributes = 64;
// Elements, texts and comments: a feed holds hundreds, an appcast a few
// thousand.
constexpr int maxNodes = 50000;

class Node {
public:
    enum class Kind { Element, Text, Comment };
    using Attribute = QPair<QString, QString>;

    Node(Kind kind, QString content) : m_kind(kind), m_content(std::move(content)) {}

    Kind kind() const { return m_kind; }
    bool isElement() const { return m_kind == Kind::Element; }

    // An element's name.
    const QString& name() const { return m_content; }
    // A text's or a comment's content; character data and CDATA sections
    // that follow each other are one text.
    const QString& value() const { return m_content; }

    // An element's attributes in document order.
    const QVector<Attribute>& attributes() const { return m_attributes; }
    // The value of the attribute so named; fallback when there is none.
    QString attribute(QStringView name, const QString& fallback = QString()) const;

    const std::vector<Node>& children() const { return m_children; }
    // The first child element so named; null when there is none.
    const Node* firstChildElement(QStringView name) const;
    // The child elements so named, in document order.
    std::vector<const Node*> childElements(QStringView name) const;

    // All character data inside, that of nested elements included.
    QString text() const;
    // Only the character data directly inside.
    QString ownText() const;

private:
    friend class TreeBuilder;

    Kind m_kind;
    QString m_content;
    QVector<Attribute> m_attributes;
    std::vector<Node> m_children;
};

// Texts between markup that hold only white space: kept as written, or left
// out as a DOM reader does.
enum class BlankText { Kept, Dropped };

struct Document {
    // The document element; empty when the text was refused.
    std::optional<Node> root;
    // Why the text was refused, with the place; empty when it was read.
    QString error;
};

// Asked between the reader's tokens: once it answers true, the read ends
// and the document is refused. Empty: the read goes to the end.
using StopRequest = std::function<bool()>;

// The text bytes are read as; when their encoding is refused, no text but
// the reason, with the place. The encoding is told by a byte order mark, else
// by how the first characters are written (UTF-16 or UTF-32 of either byte
// order, EBCDIC, or ASCII bytes), and the XML declaration must name it; the
// generic UTF-16 and UTF-32 take the byte order shown. Documents in ASCII
// bytes are UTF-8 unless they declare a single-byte encoding that writes
// markup as ASCII (ISO-8859-x, windows-125x, KOI8-R, ...); EBCDIC, UTF-7 and
// the other multi-byte encodings (Shift_JIS, GBK, ...) are not read, nor are
// bytes that are no text in their encoding.
struct Decoded {
    QString text;
    QString error;
};
Decoded decode(const QByteArray& bytes);

// Bytes in the encoding they are written in (see decode).
Document read(const QByteArray& bytes, BlankText blank = BlankText::Kept, const StopRequest& stop = {});
// Text already decoded: an encoding declaration is not applied.
Document read(const QString& text, BlankText blank = BlankText::Kept, const StopRequest& stop = {});

}  // namespace Base::Xml
