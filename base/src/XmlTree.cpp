#include <base/XmlTree.h>

#include <cstring>
#include <optional>
#include <type_traits>

#include <QTextCodec>
#include <QXmlStreamReader>

namespace Base::Xml {

namespace {

// A copy of exactly the referenced text: toString() hands out the reader's
// whole buffer when the reference covers it, and that buffer keeps room for
// hundreds of characters.
QString exactly(const QStringRef& text)
{
    return QString(text.unicode(), text.size());
}

// A text from the document quoted in a reason: its start, and its length
// when more was left out.
QString excerpt(const QString& text)
{
    constexpr int quoted = 80;
    if (text.size() <= quoted)
        return text;
    return text.left(quoted) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// What the scan refuses, and where.
struct Refusal {
    enum Kind { None, Crowded, AttributeList };
    Kind kind = None;
    qsizetype offset = -1;
};

// Finds, before the reader sees the document, what would make the reader
// take time with the square of the document's length: a start tag with more
// than maxAttributes attributes (Qt's reader checks each attribute against
// all earlier ones), and an attribute list declaration (the reader adds each
// default to every element of its name, comparing as it goes; no feed has a
// document type that needs one). Counts the '=' signs outside quotes in each
// start tag, and skips comments, CDATA sections, processing instructions, end
// tags and the document type declaration (quotes, comments and processing
// instructions in its internal subset included) as the reader does. A
// parameter entity cannot bring a declaration in: it would expand past its
// reference. Where a malformed document makes the two read apart, the reader
// stops at the fault before it reaches a tag the scan skipped. Linear in the
// length of the text.
template <typename Unit>
class AttributeScan {
public:
    AttributeScan(const Unit* text, qsizetype size) : m_text(text), m_size(size) {}

    Refusal refusal() const
    {
        qsizetype i = 0;
        while (i < m_size) {
            if (at(i) != '<')
                ++i;
            else if (startsWith(i, attributeList))
                return {Refusal::AttributeList, i};
            else if (startsWith(i, "<!--"))
                i = after(i + 4, "-->");
            else if (startsWith(i, "<![CDATA["))
                i = after(i + 9, "]]>");
            else if (startsWith(i, "<?"))
                i = after(i + 2, "?>");
            else if (startsWith(i, "<!")) {
                i = afterDeclaration(i + 2);
                if (i < 0)
                    return {Refusal::AttributeList, -i - 1};
            } else if (startsWith(i, "</")) {
                i = after(i + 2, ">");
            } else if (const qsizetype end = afterStartTag(i + 1); end < 0) {
                return {Refusal::Crowded, i};
            } else {
                i = end;
            }
        }
        return {};
    }

private:
    static constexpr const char* attributeList = "<!ATTLIST";

    char16_t at(qsizetype i) const { return static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(m_text[i])); }

    bool startsWith(qsizetype i, const char* marker) const
    {
        for (; *marker; ++marker, ++i) {
            if (i >= m_size || at(i) != static_cast<char16_t>(*marker))
                return false;
        }
        return true;
    }

    // Just past the first marker from i on; the end when there is none.
    qsizetype after(qsizetype i, const char* marker) const
    {
        const qsizetype length = static_cast<qsizetype>(std::strlen(marker));
        for (; i < m_size; ++i) {
            if (startsWith(i, marker))
                return i + length;
        }
        return m_size;
    }

    // Just past the '>' that closes the tag; -1 once it has too many attributes.
    qsizetype afterStartTag(qsizetype i) const
    {
        int attributes = 0;
        char16_t quote = 0;
        for (; i < m_size; ++i) {
            const char16_t c = at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++attributes > maxAttributes)
                    return -1;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return m_size;
    }

    // Just past the '>' that closes the declaration; -1 - the offset of an
    // attribute list declaration inside it.
    qsizetype afterDeclaration(qsizetype i) const
    {
        int brackets = 0;
        char16_t quote = 0;
        while (i < m_size) {
            const char16_t c = at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
                ++i;
            } else if (c == '"' || c == '\'') {
                quote = c;
                ++i;
            } else if (startsWith(i, "<!--")) {
                i = after(i + 4, "-->");
            } else if (startsWith(i, "<?")) {
                i = after(i + 2, "?>");
            } else if (startsWith(i, attributeList)) {
                return -i - 1;
            } else {
                if (c == '[')
                    ++brackets;
                else if (c == ']')
                    --brackets;
                else if (c == '>' && brackets <= 0)
                    return i + 1;
                ++i;
            }
        }
        return m_size;
    }

    const Unit* m_text;
    qsizetype m_size;
};

template <typename Unit>
Refusal refusal(const Unit* text, qsizetype size)
{
    return AttributeScan<Unit>(text, size).refusal();
}

// Line and column of the place, as the reader counts them.
QString placeOf(QStringView before)
{
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] == QLatin1Char('\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(before.size() - lineStart);
}

Document refused(const QString& place, const QString& reason)
{
    Document document;
    document.error = place + QStringLiteral(": ") + reason;
    return document;
}

// Refused at the markup's '<', placed as the reader places its faults.
Document refused(Refusal::Kind kind, QStringView before)
{
    return refused(placeOf(before), kind == Refusal::Crowded
                                        ? QStringLiteral("an element with more than %1 attributes").arg(maxAttributes)
                                        : QStringLiteral("a document type that declares attributes"));
}

constexpr int usAscii = 3;
constexpr int latin1 = 4;
constexpr int utf8 = 106;
constexpr int utf16Be = 1013;
constexpr int utf16Le = 1014;
constexpr int utf16 = 1015;
constexpr int utf32 = 1017;
constexpr int utf32Be = 1018;
constexpr int utf32Le = 1019;

// The encodings the scan reads as the reader does: those that write markup
// as the ASCII bytes (no byte of another character looks like it), and
// UTF-16 and UTF-32, which the scan decodes first. Anything else (EBCDIC,
// UTF-7, ...) could hide markup from the scan; no feed is written in it.
bool scanned(int mib)
{
    return mib == utf8 || mib == usAscii || mib == latin1 || (mib >= utf16Be && mib <= utf16)
           || (mib >= utf32 && mib <= utf32Le);
}

// Whether the reader, switching to the declared encoding, reads the bytes
// as the scan does. The generic UTF-16 and UTF-32 take their byte order from
// a byte order mark or from the first characters themselves: those tell
// whether it is the order detected (a byte order mark read as one is no text).
bool readAsScanned(const QTextCodec* declared, const QTextCodec* detected, const QByteArray& bytes)
{
    const int mib = declared->mibEnum();
    if (!detected)
        return mib == utf8 || mib == usAscii || mib == latin1;
    const int order = detected->mibEnum();
    if (mib == order)
        return true;
    const bool generic = (mib == utf16 && (order == utf16Be || order == utf16Le))
                         || (mib == utf32 && (order == utf32Be || order == utf32Le));
    if (!generic)
        return false;
    const auto start = [&bytes](const QTextCodec* codec) {
        QString text = codec->toUnicode(bytes.left(16));
        if (text.startsWith(QChar(QChar::ByteOrderMark)))
            text.remove(0, 1);
        return text;
    };
    return start(declared) == start(detected);
}

// The encoding the document declares, as the reader takes it from the XML
// declaration (its first token); refused when the scan cannot read it, or
// when the document is not written in it.
std::optional<Document> unscannedEncoding(const QByteArray& bytes, const QTextCodec* detected)
{
    QXmlStreamReader header(bytes);
    header.readNext();
    const QString declared = header.documentEncoding().toString();
    if (declared.isEmpty())
        return std::nullopt;
    // One the reader does not know it refuses itself.
    const QTextCodec* codec = QTextCodec::codecForName(declared.toLatin1());
    if (!codec || readAsScanned(codec, detected, bytes))
        return std::nullopt;
    const QString where = QStringLiteral("line %1, column %2").arg(header.lineNumber()).arg(header.columnNumber());
    if (!scanned(codec->mibEnum()))
        return refused(where, QStringLiteral("the encoding %1 is not read (only UTF-8, US-ASCII, ISO-8859-1, UTF-16 "
                                             "and UTF-32)")
                                  .arg(excerpt(declared)));
    return refused(where, QStringLiteral("the document declares the encoding %1 but is not written in it")
                              .arg(excerpt(declared)));
}

}  // namespace

class TreeBuilder {
public:
    static Document build(QXmlStreamReader& reader, BlankText blank, const StopRequest& stop)
    {
        reader.setNamespaceProcessing(false);
        // An entity may stand for no more text than its reference takes.
        reader.setEntityExpansionLimit(0);

        Document document;
        // The open elements, innermost last. Only the innermost one gets
        // children, so the pointers to the outer ones stay valid.
        std::vector<Node*> open;
        // The text being read, which later character data may lengthen.
        QString* text = nullptr;
        int nodes = 0;
        const auto counted = [&reader, &nodes] {
            if (++nodes <= maxNodes)
                return true;
            reader.raiseError(QStringLiteral("more than %1 nodes").arg(maxNodes));
            return false;
        };
        while (!reader.atEnd()) {
            if (stop && stop()) {
                reader.raiseError(QStringLiteral("reading stopped"));
                break;
            }
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (text && token != QXmlStreamReader::Characters) {
                // Appending left room to grow in; give it back.
                text->squeeze();
                text = nullptr;
            }
            switch (token) {
            case QXmlStreamReader::StartElement: {
                if (open.size() >= static_cast<std::size_t>(maxDepth)) {
                    reader.raiseError(QStringLiteral("nested deeper than %1 levels").arg(maxDepth));
                    break;
                }
                if (!counted())
                    break;
                Node element(Node::Kind::Element, exactly(reader.qualifiedName()));
                const QXmlStreamAttributes attributes = reader.attributes();
                element.m_attributes.reserve(attributes.size());
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (!attribute.isDefault())
                        element.m_attributes.append({exactly(attribute.qualifiedName()), exactly(attribute.value())});
                }
                element.m_attributes.squeeze();
                if (open.empty()) {
                    document.root.emplace(std::move(element));
                    open.push_back(&*document.root);
                } else {
                    open.back()->m_children.push_back(std::move(element));
                    open.push_back(&open.back()->m_children.back());
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                // Its children are complete; the vector's spare room goes.
                open.back()->m_children.shrink_to_fit();
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (open.empty() || (blank == BlankText::Dropped && reader.isWhitespace()))
                    break;
                if (auto& children = open.back()->m_children;
                    !children.empty() && children.back().m_kind == Node::Kind::Text) {
                    children.back().m_content += reader.text();
                    text = &children.back().m_content;
                } else if (counted()) {
                    children.emplace_back(Node::Kind::Text, exactly(reader.text()));
                }
                break;
            case QXmlStreamReader::Comment:
                // Comments around the document element belong to no element.
                if (!open.empty() && counted())
                    open.back()->m_children.emplace_back(Node::Kind::Comment, exactly(reader.text()));
                break;
            default:
                // The declarations, processing instructions and references to
                // entities declared outside the document carry nothing we read.
                break;
            }
        }
        if (reader.hasError()) {
            document.root.reset();
            document.error = QStringLiteral("line %1, column %2: %3")
                                 .arg(reader.lineNumber())
                                 .arg(reader.columnNumber())
                                 .arg(excerpt(reader.errorString()));
        }
        return document;
    }
};

QString Node::attribute(QStringView name, const QString& fallback) const
{
    for (const Attribute& attribute : m_attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return fallback;
}

const Node* Node::firstChildElement(QStringView name) const
{
    for (const Node& child : m_children) {
        if (child.isElement() && child.m_content == name)
            return &child;
    }
    return nullptr;
}

std::vector<const Node*> Node::childElements(QStringView name) const
{
    std::vector<const Node*> found;
    for (const Node& child : m_children) {
        if (child.isElement() && child.m_content == name)
            found.push_back(&child);
    }
    return found;
}

QString Node::text() const
{
    if (m_kind == Kind::Text)
        return m_content;
    QString all;
    // Bounded by maxDepth.
    for (const Node& child : m_children) {
        if (child.m_kind == Kind::Text)
            all += child.m_content;
        else if (child.isElement())
            all += child.text();
    }
    return all;
}

QString Node::ownText() const
{
    QString own;
    for (const Node& child : m_children) {
        if (child.m_kind == Kind::Text)
            own += child.m_content;
    }
    return own;
}

Document read(const QByteArray& bytes, BlankText blank, const StopRequest& stop)
{
    // UTF-16 and UTF-32 are told by a byte order mark or by the zero bytes
    // around the first characters, as the reader tells them; the other
    // encodings read write markup as single ASCII bytes.
    const QTextCodec* detected = QTextCodec::codecForUtfText(bytes, nullptr);
    if (auto refusal = unscannedEncoding(bytes, detected))
        return std::move(*refusal);
    if (detected) {
        const QString text = detected->toUnicode(bytes);
        if (const Refusal found = refusal(text.utf16(), text.size()); found.kind != Refusal::None)
            return refused(found.kind, QStringView(text).left(found.offset));
    } else if (const Refusal found = refusal(bytes.constData(), bytes.size()); found.kind != Refusal::None) {
        return refused(found.kind, QString::fromUtf8(bytes.constData(), static_cast<int>(found.offset)));
    }
    QXmlStreamReader reader(bytes);
    return TreeBuilder::build(reader, blank, stop);
}

Document read(const QString& text, BlankText blank, const StopRequest& stop)
{
    if (const Refusal found = refusal(text.utf16(), text.size()); found.kind != Refusal::None)
        return refused(found.kind, QStringView(text).left(found.offset));
    QXmlStreamReader reader(text);
    return TreeBuilder::build(reader, blank, stop);
}

}  // namespace Base::Xml
