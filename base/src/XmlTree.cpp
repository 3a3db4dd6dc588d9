#include <base/XmlTree.h>

#include <cstring>

#include <QHash>
#include <QMutex>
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

// Finds, in the text the reader is given, before the reader sees it, what
// would make the reader take time with the square of the document's length: a start tag with more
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
class AttributeScan {
public:
    explicit AttributeScan(QStringView text) : m_text(text), m_size(text.size()) {}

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

    char16_t at(qsizetype i) const { return m_text[i].unicode(); }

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

    QStringView m_text;
    qsizetype m_size;
};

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

QString placeOf(const QXmlStreamReader& reader)
{
    return QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber());
}

// What a document's first bytes tell of its encoding, as XML's rules of
// detection read them: a byte order mark, else how its first characters
// ("<" or "<?xm") are written.
struct Detected {
    enum Family { AsciiBytes, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be, Ebcdic };
    Family family = AsciiBytes;
    int mark = 0;  // bytes of the byte order mark
};

Detected detect(const QByteArray& bytes)
{
    struct Pattern {
        QByteArray start;
        Detected detected;
    };
    static const Pattern patterns[] = {
        {QByteArray("\x00\x00\xFE\xFF", 4), {Detected::Utf32Be, 4}},
        {QByteArray("\xFF\xFE\x00\x00", 4), {Detected::Utf32Le, 4}},
        {QByteArray("\xFE\xFF", 2), {Detected::Utf16Be, 2}},
        {QByteArray("\xFF\xFE", 2), {Detected::Utf16Le, 2}},
        {QByteArray("\xEF\xBB\xBF", 3), {Detected::Utf8, 3}},
        {QByteArray("\x00\x00\x00\x3C", 4), {Detected::Utf32Be, 0}},
        {QByteArray("\x3C\x00\x00\x00", 4), {Detected::Utf32Le, 0}},
        {QByteArray("\x00\x3C", 2), {Detected::Utf16Be, 0}},
        {QByteArray("\x3C\x00", 2), {Detected::Utf16Le, 0}},
        {QByteArray("\x4C\x6F\xA7\x94", 4), {Detected::Ebcdic, 0}},
    };
    for (const Pattern& pattern : patterns) {
        if (bytes.startsWith(pattern.start))
            return pattern.detected;
    }
    return {};
}

constexpr int latin1 = 4;
constexpr int utf8 = 106;
constexpr int utf16Be = 1013;
constexpr int utf16Le = 1014;
constexpr int utf16 = 1015;
constexpr int utf32 = 1017;
constexpr int utf32Be = 1018;
constexpr int utf32Le = 1019;
constexpr int ibm037 = 2028;

// The codec a family is read in; for ASCII bytes and EBCDIC, which stand
// for many encodings, the one their declaration is read in.
int codecOf(Detected::Family family)
{
    switch (family) {
    case Detected::Utf8:
        return utf8;
    case Detected::Utf16Le:
        return utf16Le;
    case Detected::Utf16Be:
        return utf16Be;
    case Detected::Utf32Le:
        return utf32Le;
    case Detected::Utf32Be:
        return utf32Be;
    case Detected::Ebcdic:
        return ibm037;
    case Detected::AsciiBytes:
        break;
    }
    return latin1;
}

bool isUtf16Or32(int mib)
{
    return (mib >= utf16Be && mib <= utf16) || (mib >= utf32 && mib <= utf32Le);
}

// The generic UTF-16 and UTF-32 take the byte order the first bytes show.
bool declaresFamily(Detected::Family family, int mib)
{
    const int own = codecOf(family);
    return mib == own || (mib == utf16 && (own == utf16Le || own == utf16Be))
           || (mib == utf32 && (own == utf32Le || own == utf32Be));
}

// A single-byte encoding that writes markup as the ASCII bytes: every byte is
// one character, the same alone as after any other byte, and printable ASCII,
// tabs and line ends are themselves (the IBM PC code pages move a few
// controls). Two high bytes never make one character, as they would in a
// multi-byte encoding.
bool singleByteOverAscii(const QTextCodec* codec)
{
    QByteArray probe(256, '\0');
    for (int i = 0; i < 256; ++i)
        probe[i] = static_cast<char>(i);
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = 0x80; trail < 0x100; ++trail)
            probe += QByteArray{static_cast<char>(lead), static_cast<char>(trail)};
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(probe.constData(), static_cast<int>(probe.size()), &state);
    if (text.size() != probe.size())
        return false;
    for (int i = 0; i < 256; ++i) {
        QTextCodec::ConverterState alone(QTextCodec::IgnoreHeader);
        if (codec->toUnicode(probe.constData() + i, 1, &alone) != text.at(i))
            return false;
        const bool markup = (i >= 0x20 && i < 0x7F) || i == '\t' || i == '\n' || i == '\r';
        if (markup && text.at(i).unicode() != i)
            return false;
    }
    return true;
}

// Asked once a codec: the answer does not change.
bool readInSingleBytes(const QTextCodec* codec)
{
    static QMutex mutex;
    static QHash<const QTextCodec*, bool> known;
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(codec);
    if (found != known.constEnd())
        return *found;
    return known[codec] = singleByteOverAscii(codec);
}

// Decoded whole; an invalid sequence, or one cut short at the end, refuses
// the document where it starts (it decodes to NUL, which no document holds
// as text).
Decoded decodedIn(const QTextCodec* codec, const char* bytes, qsizetype size)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader | QTextCodec::ConvertInvalidToNull);
    QString text = codec->toUnicode(bytes, static_cast<int>(size), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return {std::move(text), {}};
    const qsizetype at = text.indexOf(QChar(QChar::Null));
    return {{}, placeOf(QStringView(text).left(at < 0 ? text.size() : at))
                    + QStringLiteral(": Encountered incorrectly encoded content.")};
}

}  // namespace

Decoded decode(const QByteArray& bytes)
{
    const Detected detected = detect(bytes);
    const char* start = bytes.constData() + detected.mark;
    const qsizetype size = bytes.size() - detected.mark;
    const QTextCodec* own = QTextCodec::codecForMib(codecOf(detected.family));
    const bool fixed = detected.family != Detected::AsciiBytes && detected.family != Detected::Ebcdic;
    Decoded decoded;
    if (fixed) {
        decoded = decodedIn(own, start, size);
        if (!decoded.error.isEmpty())
            return decoded;
    }

    // The declaration is the first token, and no '>' comes before its end.
    QString head;
    if (fixed) {
        head = decoded.text.left(decoded.text.indexOf(QLatin1Char('>')) + 1);
    } else if (own) {
        const char close = detected.family == Detected::Ebcdic ? '\x6E' : '>';
        const qsizetype end = QByteArray::fromRawData(start, static_cast<int>(size)).indexOf(close);
        head = own->toUnicode(start, static_cast<int>(end < 0 ? size : end + 1));
    }
    QXmlStreamReader header(head);
    header.readNext();
    const QString declared = header.documentEncoding().toString();
    const QString where = placeOf(header);
    const QTextCodec* codec = declared.isEmpty() ? nullptr : QTextCodec::codecForName(declared.toLatin1());
    // One the reader does not know it has just refused.
    if (!declared.isEmpty() && !codec)
        return {{}, where + QStringLiteral(": ") + excerpt(header.errorString())};
    const auto refusal = [&where](const QString& reason) { return Decoded{{}, where + QStringLiteral(": ") + reason}; };
    const auto mismatch = [&] {
        return refusal(QStringLiteral("the document declares the encoding %1 but is not written in it").arg(excerpt(declared)));
    };
    const auto unread = [&](const QString& name) {
        return refusal(QStringLiteral("the encoding %1 is not read (only UTF-8, UTF-16, UTF-32 and single-byte encodings "
                                      "that write markup as ASCII)")
                           .arg(excerpt(name)));
    };

    if (fixed)
        return !codec || declaresFamily(detected.family, codec->mibEnum()) ? decoded : mismatch();
    if (detected.family == Detected::Ebcdic) {
        if (codec && codec->fromUnicode(QStringLiteral("<?xm")) != QByteArray("\x4C\x6F\xA7\x94"))
            return mismatch();
        return unread(codec ? declared : QStringLiteral("EBCDIC"));
    }
    if (!codec || codec->mibEnum() == utf8)
        return decodedIn(QTextCodec::codecForMib(utf8), start, size);
    if (isUtf16Or32(codec->mibEnum()))
        return mismatch();
    if (readInSingleBytes(codec))
        return decodedIn(codec, start, size);
    return unread(declared);
}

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

namespace {

// The scan and the reader read this one text.
Document readText(QString text, BlankText blank, const StopRequest& stop)
{
    if (const Refusal found = AttributeScan(text).refusal(); found.kind != Refusal::None)
        return refused(found.kind, QStringView(text).left(found.offset));
    QXmlStreamReader reader(text);
    // The reader keeps a copy of its own.
    text = QString();
    return TreeBuilder::build(reader, blank, stop);
}

}  // namespace

Document read(const QByteArray& bytes, BlankText blank, const StopRequest& stop)
{
    Decoded decoded = decode(bytes);
    if (!decoded.error.isEmpty()) {
        Document document;
        document.error = std::move(decoded.error);
        return document;
    }
    return readText(std::move(decoded.text), blank, stop);
}

Document read(const QString& text, BlankText blank, const StopRequest& stop)
{
    return readText(text, blank, stop);
}

}  // namespace Base::Xml
