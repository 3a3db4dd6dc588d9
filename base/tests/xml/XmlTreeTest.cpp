/*
 * Tests Base::Xml::read, which turns bytes or a QString into a Document holding an optional root
 * Node and an error text, as a set of table-driven cases each labelled with SCOPED_TRACE. The
 * first test checks that names, attributes, texts and comments come back as written, with blank
 * text kept or dropped on request. Most of the rest check refusals: too deep, entity growth,
 * crowded elements, attribute declarations, too many nodes and encodings not read or not matching
 * the declaration. Each is reported with no root and an error that starts with "line L, column C".
 * The last tests cover a stop callback asked between tokens, the program's end interrupting a read
 * on a pool thread, short excerpts in errors, and the tree's memory use.
 */
#include <base/XmlTree.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QTextCodec>

#include <base/Concurrent.h>
#include <base/LateWork.h>

#include <gtest/gtest.h>

#include "DepthHidingXml.h"
#include "XmlFootprint.h"

namespace {

using Base::Xml::BlankText;
using Base::Xml::Node;

// Gathers the kind of each direct child, in document order, so a test can check the whole sequence
// with one comparison.
std::vector<Node::Kind> kinds(const Node& element)
{
    std::vector<Node::Kind> found;
    for (const Node& child : element.children())
        found.push_back(child.kind());
    return found;
}

TEST(XmlTree, KeepsNamesAttributesTextsAndCommentsAsWritten)
{
    const QByteArray text = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE r [ <!ELEMENT e EMPTY> <!ENTITY ab \"ab\"> ]>\n"
                            "<r xmlns:s=\"urn:x\"><!-- note --><s:e s:a=\"1\" b='2'>one<![CDATA[<two>]]>&amp;&#x20AC;&ab;"
                            "<i>in</i>tail</s:e>\n  <e/><?pi x?></r>";
    using Kind = Node::Kind;
    // The two modes differ only in the blank text "\n  " between </s:e> and <e/>, which must
    // vanish when blanks are dropped.
    for (const BlankText blank : {BlankText::Kept, BlankText::Dropped}) {
        SCOPED_TRACE(blank == BlankText::Kept ? "blanks kept" : "blanks dropped");
        const Base::Xml::Document document = Base::Xml::read(text, blank);
        ASSERT_TRUE(document.root) << document.error.toStdString();
        EXPECT_TRUE(document.error.isEmpty());
        const Node& root = *document.root;
        EXPECT_EQ(root.name(), "r");
        EXPECT_EQ(root.attribute(u"xmlns:s"), "urn:x");
        // The processing instruction <?pi x?> gives no child in either mode, so the kept list has
        // four entries and the dropped one three.
        EXPECT_EQ(kinds(root), blank == BlankText::Kept
                                   ? std::vector<Kind>({Kind::Comment, Kind::Element, Kind::Text, Kind::Element})
                                   : std::vector<Kind>({Kind::Comment, Kind::Element, Kind::Element}));
        // A comment's value keeps the spaces inside its delimiters.
        EXPECT_EQ(root.children().front().value(), " note ");

        // The element is found by the prefixed name exactly as written.
        const Node* prefixed = root.firstChildElement(u"s:e");
        ASSERT_TRUE(prefixed);
        // Attributes come back in document order, with the prefix kept and a single-quoted value
        // read like a double-quoted one.
        EXPECT_EQ(prefixed->attributes(), QVector<Node::Attribute>({{"s:a", "1"}, {"b", "2"}}));
        // An attribute the element lacks yields the given fallback.
        EXPECT_EQ(prefixed->attribute(u"missing", "fallback"), "fallback");
        // ownText joins only the element's own pieces: the text, the CDATA content as literal
        // characters, the resolved references and internal entity, and "tail", but not the "in" of
        // its child <i>.
        EXPECT_EQ(prefixed->ownText(), QString::fromUtf8("one<two>&\u20ACabtail"));
        // text() adds the descendant's "in" at its place between the entity and "tail".
        EXPECT_EQ(prefixed->text(), QString::fromUtf8("one<two>&\u20ACabintail"));

        // Only the unprefixed <e/> matches "e": the name lookup does not strip "s:" from s:e.
        const auto plain = root.childElements(u"e");
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_TRUE(plain[0]->attributes().isEmpty());
        // <i> sits inside s:e, not under the root, so a lookup on the root's direct children finds
        // nothing.
        EXPECT_FALSE(root.firstChildElement(u"i"));
    }
}

// Puts the declarations in an internal document type subset and wraps content in the root element
// r.
std::string entityDocument(const std::string& declarations, const std::string& content)
{
    return "<!DOCTYPE r [ " + declarations + " ]><r>" + content + "</r>";
}

// Concatenates times copies; zero or a negative count gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Refused as soon as the reader sees it, with the reason and the place: the
// nesting at its first level too deep, an entity at its first reference that
// would make the text grow.
TEST(XmlTree, RefusesNestingAndGrowthAtTheirFirstStep)
{
    // l0 is three characters and each later l_i is ten references to the one before, so &l9; would
    // expand to 10^9 copies of l0, 3,000,000,000 characters.
    std::string laughs = "<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += " <!ENTITY l" + std::to_string(i) + " \"" + repeated("&l" + std::to_string(i - 1) + ";", 10) + "\">";
    struct Case {
        std::string what;
        std::string text;
        std::string reason;
    };
    // The reason is a substring of the error. The last three built-in cases reach the end of the
    // input instead of a limit: an unclosed element, no input at all, and a second document
    // element.
    std::vector<Case> cases = {
        {"one level too deep", marlo::test::nestedElements(Base::Xml::maxDepth + 1), "nested deeper than 256 levels"},
        {"nested entities", entityDocument(laughs, "&l9;"), "entity expansion limit"},
        {"a long entity used often",
         entityDocument("<!ENTITY big \"" + std::string(4000, 'x') + "\">", repeated("&big;", 1000)),
         "entity expansion limit"},
        {"a parameter entity growing the document type",
         entityDocument("<!ENTITY % c \"<!-- " + std::string(4000, 'x') + " -->\"> " + repeated("%c;", 20000), ""),
         "entity expansion limit"},
        {"unclosed", "<r><a></a>", "Premature end of document"},
        {"empty", "", "Premature end of document"},
        {"two document elements", "<r/><r/>", "Extra content at end of document"},
    };
    // These cases come with an empty reason, and find("") always returns 0, so for them only a
    // refusal with a located error is checked.
    for (auto& hidden : marlo::test::depthHidingDocuments("<r>", "</r>"))
        cases.push_back({hidden.what, std::move(hidden.text), ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(QByteArray::fromStdString(c.text));
        EXPECT_FALSE(document.root);
        const std::string error = document.error.toStdString();
        // rfind with start 0 only matches at the beginning, so this checks that the error starts
        // with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // The first level too deep stops the reader: nothing past it is read.
    const std::string deep = marlo::test::nestedElements(100000);
    // 100000 levels, far more than the limit, yet the expected column below depends on maxDepth
    // alone: the reader stopped at the first level too deep, not at the end of the input.
    const auto document = Base::Xml::read(QByteArray::fromStdString(deep));
    const auto expected = "line 1, column " + std::to_string((Base::Xml::maxDepth + 1) * 3) + ": nested deeper than 256 levels";
    EXPECT_EQ(document.error.toStdString(), expected);

    // Exactly maxDepth levels are read, so the depth limit includes its bound.
    const auto deepest = Base::Xml::read(QByteArray::fromStdString(marlo::test::nestedElements(Base::Xml::maxDepth)));
    EXPECT_TRUE(deepest.root) << deepest.error.toStdString();
    // An entity no longer than its reference is read.
    const auto shrinking = Base::Xml::read(QByteArray::fromStdString(entityDocument("<!ENTITY e \"abc\">", "&e;&e;")));
    ASSERT_TRUE(shrinking.root) << shrinking.error.toStdString();
    EXPECT_EQ(shrinking.root->text(), "abcabc");
}

// Builds a self-closing element with empty attributes a0 to a(n-1); for 2 that is <e a0=""
// a1=""/>.
std::string crowdedElement(int attributes)
{
    std::string tag = "<e";
    for (int i = 0; i < attributes; ++i)
        tag += " a" + std::to_string(i) + "=\"\"";
    return tag + "/>";
}

// Prepends the bytes FF FE, then the string's 16-bit code units as they lie in memory, two bytes
// each, after decoding text from UTF-8.
QByteArray utf16WithByteOrderMark(const std::string& text)
{
    const QString decoded = QString::fromStdString(text);
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2);
    return bytes;
}

// Declares count CDATA attributes named a0 to a(n-1), each with the default "v", for use inside an
// attribute list declaration.
std::string attributeDefaults(int count)
{
    std::string declared;
    for (int i = 0; i < count; ++i)
        declared += " a" + std::to_string(i) + " CDATA \"v\"";
    return declared;
}

// The reader compares each attribute of an element with every earlier one,
// and adds every declared default to each element of its name: a crowded
// element and an attribute list declaration are refused before the reader
// reaches them; an equal sign counts only where an attribute can stand.
TEST(XmlTree, RefusesACrowdedElementBeforeTheReaderSeesIt)
{
    // 200 equal signs, each of which the shape scan would count toward the attribute limit if it
    // took them for attributes.
    const std::string signs(200, '=');
    const std::string reason = ": an element with more than 64 attributes";
    struct Case {
        std::string what;
        QByteArray bytes;
        std::string error;  // empty: read
    };
    const Case cases[] = {
        {"as many attributes as an element may have", QByteArray::fromStdString("<r>" + crowdedElement(64) + "</r>"), ""},
        {"one more", QByteArray::fromStdString("<r>\n  " + crowdedElement(65) + "</r>"), "line 2, column 2" + reason},
        {"a hundred thousand", QByteArray::fromStdString("<r>" + crowdedElement(100000) + "</r>"),
         "line 1, column 3" + reason},
        {"on the document element", QByteArray::fromStdString(crowdedElement(100000)), "line 1, column 0" + reason},
        {"in UTF-16", utf16WithByteOrderMark("<r>" + crowdedElement(100000) + "</r>"), "line 1, column 3" + reason},
        {"a quoted '>' does not end the tag",
         QByteArray::fromStdString("<r><x b='>'" + crowdedElement(64).substr(2) + "</r>"), "line 1, column 3" + reason},
        {"an attribute list declaration",
         QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n  <!-- ' --> <!ATTLIST e d CDATA \"v\"> ]><r/>"),
         "line 3, column 13: a document type that declares attributes"},
        {"defaults for fifty thousand elements",
         QByteArray::fromStdString("<!DOCTYPE r [<!ATTLIST a" + attributeDefaults(1000) + ">]><r>" + repeated("<a/>", 49999)
                                   + "</r>"),
         "line 1, column 13: a document type that declares attributes"},
        {"only an implied attribute", QByteArray::fromStdString("<!DOCTYPE r [<!ATTLIST r d CDATA #IMPLIED>]><r/>"),
         "line 1, column 13: a document type that declares attributes"},
        {"one outside a document type", QByteArray::fromStdString("<!ATTLIST r d CDATA 'v'><r/>"),
         "line 1, column 0: a document type that declares attributes"},
        {"the declaration's name in an entity's value and a comment",
         QByteArray::fromStdString("<!DOCTYPE r [ <!ENTITY e '<!ATTLIST r d CDATA \"v\">'> <!-- <!ATTLIST --> ]><r/>"), ""},
        {"equal signs in values, comments, CDATA, processing instructions, the document type and text",
         QByteArray::fromStdString("<!DOCTYPE r [ <!ENTITY e '" + signs + "'> <!-- " + signs + " --> <?pi " + signs
                                   + " ?> ]>\n<r a='" + signs + "' b=\"" + signs + "\"><!--" + signs + "--><![CDATA["
                                   + signs + "]]><?pi " + signs + "?>" + signs + "</r>"),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(c.bytes);
        EXPECT_EQ(document.error.toStdString(), c.error);
        // A root exists exactly when the error is empty.
        EXPECT_EQ(document.root.has_value(), c.error.empty());
        // The QString overload must give the same error. The UTF-16 bytes are skipped because
        // fromUtf8 would not decode them into the same text.
        if (c.what != "in UTF-16") {
            const auto decoded = Base::Xml::read(QString::fromUtf8(c.bytes));
            EXPECT_EQ(decoded.error.toStdString(), c.error);
        }
    }
}

// Elements, texts and comments count; blank texts left out do not.
TEST(XmlTree, RefusesMoreNodesThanAFeedHolds)
{
    using Base::Xml::maxNodes;
    // The reason names 50000, the value maxNodes is expected to hold.
    const std::string refused = "more than 50000 nodes";
    struct Case {
        std::string what;
        std::string text;
        BlankText blank;
        bool read;
    };
    // The root counts as a node: it plus maxNodes - 1 elements makes maxNodes and is read, and one
    // more is refused. maxNodes / 2 pairs of a text and a comment, or of a blank text and an
    // element, make maxNodes + 1 with the root. When blanks are dropped, only maxNodes / 2 + 1
    // nodes stay.
    const Case cases[] = {
        {"the most elements", "<r>" + repeated("<a/>", maxNodes - 1) + "</r>", BlankText::Kept, true},
        {"one element more", "<r>" + repeated("<a/>", maxNodes) + "</r>", BlankText::Kept, false},
        {"texts and comments", "<r>" + repeated("x<!---->", maxNodes / 2) + "</r>", BlankText::Kept, false},
        {"blank texts kept", "<r>" + repeated(" <a/>", maxNodes / 2) + "</r>", BlankText::Kept, false},
        {"blank texts left out", "<r>" + repeated(" <a/>", maxNodes / 2) + "</r>", BlankText::Dropped, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(QByteArray::fromStdString(c.text), c.blank);
        EXPECT_EQ(document.root.has_value(), c.read);
        // The reason is checked only for the cases that are refused.
        if (!c.read) {
            EXPECT_NE(document.error.toStdString().find(refused), std::string::npos) << document.error.toStdString();
        }
    }
}

// Bytes in codec, after its byte order mark when marked; the codec writes no
// mark of its own.
QByteArray written(const char* codec, const QString& text, bool marked = false)
{
    // IgnoreHeader keeps the codec from writing a byte order mark of its own, so at most one mark
    // appears: the one added below.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // QChar::ByteOrderMark is encoded by the codec like any other character, so it ends up in that
    // codec's own byte form.
    const QString all = marked ? QChar(QChar::ByteOrderMark) + text : text;
    return QTextCodec::codecForName(codec)->fromUnicode(all.constData(), static_cast<int>(all.size()), &state);
}

// The declaration is 30 characters, then the encoding's name, then 3 more: 38 for "UTF-8" and 43
// for "ISO-8859-1".
QString declaring(const QString& encoding)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
}

// A document's encoding is told as XML tells it: by its byte order mark, else
// by how its first characters are written (in UTF-16 or UTF-32 of either
// byte order, in EBCDIC, or in an encoding that writes them as ASCII bytes),
// and its declaration must name that encoding. The single-byte encodings
// that write markup as ASCII bytes are read; other ones (EBCDIC, UTF-7, the
// multi-byte ones of East Asia) are refused by name, and a document not
// written in what it declares is refused as such, mark or none. The scan
// for hostile shapes reads the text the reader reads.
TEST(XmlTree, ReadsEachDocumentInTheEncodingItIsWrittenIn)
{
    // Characters outside ASCII, so a document decoded in the wrong encoding gives a different text
    // from the one compared at the end.
    const QString note = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC");
    const QString cyrillic = QString::fromUtf8("\xD0\xB6\xD1\x83\xD0\xBA");
    const auto root = [](const QString& text) { return QStringLiteral("<r a='1'>%1</r>").arg(text); };
    const QString plain = root(note);
    // 1000 attributes, far past the limit of 64, to check that the shape scan sees them after
    // decoding.
    const QString crowded = QStringLiteral("<r>") + QString::fromStdString(crowdedElement(1000)) + QStringLiteral("</r>");
    // Builds the exact error expected when the declaration names an encoding the bytes are not
    // written in.
    const auto declares = [](int column, const char* encoding) {
        return "line 1, column " + std::to_string(column) + ": the document declares the encoding " + encoding
               + " but is not written in it";
    };
    // Builds the exact error expected for an encoding the reader refuses by name.
    const auto unread = [](int column, const char* encoding) {
        return "line 1, column " + std::to_string(column) + ": the encoding " + encoding
               + " is not read (only UTF-8, UTF-16, UTF-32 and single-byte encodings that write markup as ASCII)";
    };
    const std::string crowdedReason = ": an element with more than 64 attributes";
    struct Case {
        std::string what;
        QByteArray bytes;
        std::string error;  // empty: read, its text being text
        QString text = QString();
    };
    // Most columns equal the declaration's length, so these errors are reported just after it, and
    // a byte order mark takes no column: "UTF-8 on its mark, declared ISO-8859-1" gives 43. EBCDIC
    // with no encoding named stops at 21, the length of <?xml version="1.0"?>. The crowded
    // UTF-16BE case gives 41 + 3 = 44 for the tag after "<r>", windows-1252 gives 45 + 3 = 48, and
    // the UTF-16LE attribute list gives 41 + 13 = 54.
    const Case cases[] = {
        // UTF-8.
        {"UTF-8 undeclared", written("UTF-8", plain), ""},
        {"UTF-8 declared", written("UTF-8", declaring("UTF-8") + plain), ""},
        {"UTF-8 on its mark", written("UTF-8", plain, true), ""},
        {"UTF-8 on its mark, declared", written("UTF-8", declaring("utf-8") + plain, true), ""},
        {"UTF-8 on its mark, declared ISO-8859-1", written("UTF-8", declaring("ISO-8859-1") + plain, true),
         declares(43, "ISO-8859-1")},
        {"UTF-8 declared UTF-16", written("UTF-8", declaring("UTF-16") + plain), declares(39, "UTF-16")},
        {"UTF-8 declared UTF-32BE", written("UTF-8", declaring("UTF-32BE") + plain), declares(41, "UTF-32BE")},
        {"a byte UTF-8 does not have", "<r a='1'>\n caf\xE9</r>",
         "line 2, column 4: Encountered incorrectly encoded content."},
        {"UTF-8 cut inside a character", "<r a='1'>caf\xC3",
         "line 1, column 12: Encountered incorrectly encoded content."},
        // UTF-16, marked.
        {"UTF-16LE on its mark", written("UTF-16LE", plain, true), ""},
        {"UTF-16LE on its mark, declared UTF-16", written("UTF-16LE", declaring("UTF-16") + plain, true), ""},
        {"UTF-16BE on its mark, declared utf-16", written("UTF-16BE", declaring("utf-16") + plain, true), ""},
        {"UTF-16LE on its mark, declared UTF-16LE", written("UTF-16LE", declaring("UTF-16LE") + plain, true), ""},
        {"UTF-16LE on its mark, declared UTF-16BE", written("UTF-16LE", declaring("UTF-16BE") + plain, true),
         declares(41, "UTF-16BE")},
        {"UTF-16LE on its mark, declared UTF-32", written("UTF-16LE", declaring("UTF-32") + plain, true),
         declares(39, "UTF-32")},
        {"UTF-16LE on its mark, declared UTF-8", written("UTF-16LE", declaring("UTF-8") + plain, true),
         declares(38, "UTF-8")},
        {"UTF-16LE on its mark, declared IBM037", written("UTF-16LE", declaring("IBM037") + plain, true),
         declares(39, "IBM037")},
        // UTF-16 without a mark, told by its first characters.
        {"UTF-16LE declared UTF-16LE", written("UTF-16LE", declaring("UTF-16LE") + plain), ""},
        {"UTF-16BE declared UTF-16BE", written("UTF-16BE", declaring("UTF-16BE") + plain), ""},
        {"UTF-16LE declared UTF-16", written("UTF-16LE", declaring("UTF-16") + plain), ""},
        {"UTF-16BE declared UTF-16", written("UTF-16BE", declaring("UTF-16") + plain), ""},
        {"UTF-16LE undeclared", written("UTF-16LE", plain), ""},
        {"UTF-16LE declared UTF-16BE", written("UTF-16LE", declaring("UTF-16BE") + plain), declares(41, "UTF-16BE")},
        {"UTF-16LE declared UTF-8", written("UTF-16LE", declaring("UTF-8") + plain), declares(38, "UTF-8")},
        {"UTF-16BE declared ISO-8859-1", written("UTF-16BE", declaring("ISO-8859-1") + plain),
         declares(43, "ISO-8859-1")},
        {"UTF-16BE declared UTF-32BE", written("UTF-16BE", declaring("UTF-32BE") + plain), declares(41, "UTF-32BE")},
        // UTF-32.
        {"UTF-32LE on its mark, declared UTF-32", written("UTF-32LE", declaring("UTF-32") + plain, true), ""},
        {"UTF-32BE on its mark, declared UTF-32", written("UTF-32BE", declaring("UTF-32") + plain, true), ""},
        {"UTF-32LE declared UTF-32LE", written("UTF-32LE", declaring("UTF-32LE") + plain), ""},
        {"UTF-32BE declared UTF-32BE", written("UTF-32BE", declaring("UTF-32BE") + plain), ""},
        {"UTF-32BE declared UTF-32", written("UTF-32BE", declaring("UTF-32") + plain), ""},
        {"UTF-32LE declared UTF-16LE", written("UTF-32LE", declaring("UTF-16LE") + plain), declares(41, "UTF-16LE")},
        {"UTF-32LE on its mark, declared UTF-32BE", written("UTF-32LE", declaring("UTF-32BE") + plain, true),
         declares(41, "UTF-32BE")},
        // Single-byte encodings that write markup as ASCII bytes.
        {"ISO-8859-1", written("ISO-8859-1", declaring("latin1") + root(QString::fromUtf8("caf\xC3\xA9"))), "",
         QString::fromUtf8("caf\xC3\xA9")},
        {"US-ASCII with references", written("US-ASCII", declaring("us-ascii") + root("caf&#xE9; &#x20AC;")), ""},
        {"windows-1252", written("windows-1252", declaring("windows-1252") + plain), ""},
        {"KOI8-R", written("KOI8-R", declaring("KOI8-R") + root(cyrillic)), "", cyrillic},
        {"windows-1251", written("windows-1251", declaring("windows-1251") + root(cyrillic)), "", cyrillic},
        {"ISO-8859-15", written("ISO-8859-15", declaring("ISO-8859-15") + plain), ""},
        // Encodings that are not read.
        {"EBCDIC after a declaration in ASCII", written("US-ASCII", declaring("IBM037")) + written("IBM037", plain),
         unread(39, "IBM037")},
        {"EBCDIC, its declaration too", written("IBM037", declaring("IBM037") + plain), unread(39, "IBM037")},
        {"EBCDIC, its declaration naming none", written("IBM037", "<?xml version=\"1.0\"?>" + plain),
         unread(21, "EBCDIC")},
        {"EBCDIC declared UTF-8", written("IBM037", declaring("UTF-8") + plain), declares(38, "UTF-8")},
        // Markup escaped as "+ADw-" and "+AD0-".
        {"UTF-7", written("UTF-7", declaring("UTF-7") + crowded), unread(38, "UTF-7")},
        {"Shift_JIS", written("Shift_JIS", declaring("Shift_JIS") + root(QString::fromUtf8("\xE6\x97\xA5"))),
         unread(42, "Shift_JIS")},
        {"an encoding Qt does not know", written("UTF-8", declaring("x-unknown") + plain),
         "line 1, column 42: Encoding x-unknown is unsupported"},
        // Hostile shapes, seen in the text the reader reads.
        {"crowded, UTF-16BE", written("UTF-16BE", declaring("UTF-16BE") + crowded), "line 1, column 44" + crowdedReason},
        {"crowded, UTF-32LE on its mark", written("UTF-32LE", crowded, true), "line 1, column 3" + crowdedReason},
        {"crowded, windows-1252", written("windows-1252", declaring("windows-1252") + crowded),
         "line 1, column 48" + crowdedReason},
        {"attribute defaults, UTF-16LE",
         written("UTF-16LE", declaring("UTF-16LE") + "<!DOCTYPE r [<!ATTLIST r d CDATA 'v'>]>" + plain),
         "line 1, column 54: a document type that declares attributes"},
    };
    // Each case gives exactly its expected error. Cases that are read must also keep the root's
    // name, attribute and text through decoding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(c.bytes);
        EXPECT_EQ(document.error.toStdString(), c.error);
        EXPECT_EQ(document.root.has_value(), c.error.empty());
        if (!document.root || !c.error.empty())
            continue;
        EXPECT_EQ(document.root->name(), "r");
        EXPECT_EQ(document.root->attribute(u"a"), "1");
        // A null text in the case means the shared note, decoded, is expected.
        EXPECT_EQ(document.root->text(), c.text.isNull() ? note : c.text);
    }
}

// A read asked to stop ends at the next token: the end of the program need
// not wait for the rest of a long document.
TEST(XmlTree, StopsBetweenTokensWhenAsked)
{
    // 40000 empty elements give tens of thousands of tokens, so a stop that takes effect at once
    // ends well before the end of the input.
    const QByteArray text = QByteArray::fromStdString("<r>" + repeated("<a/>", 40000) + "</r>");
    for (const int tokens : {0, 1, 1000}) {
        SCOPED_TRACE(tokens);
        int asked = 0;
        // The callback returns true on its call with index tokens, counting from 0; with 0 it
        // stops the read at the first question.
        const auto document = Base::Xml::read(text, BlankText::Kept, [&asked, tokens] { return asked++ == tokens; });
        EXPECT_FALSE(document.root);
        EXPECT_NE(document.error.toStdString().find(": reading stopped"), std::string::npos) << document.error.toStdString();
        // tokens + 1 calls means the read asked no more once told to stop.
        EXPECT_EQ(asked, tokens + 1);
    }
    int asked = 0;
    // A callback that never says stop lets the read finish.
    EXPECT_TRUE(Base::Xml::read(text, BlankText::Kept, [&asked] { return ++asked < 0; }).root);
    // More than 80000 questions for 40000 elements shows the callback is asked more than twice per
    // element, once per token rather than once per element.
    EXPECT_GT(asked, 80000);
}

// The program's end stops a read in progress on Qt's pool instead of
// waiting for it: here a read that never ends by itself, one token at a time
// until the end asks it to stop.
TEST(XmlTree, TheProgramsEndStopsAReadInProgress)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false;
    QFutureWatcher<Base::Xml::Document> watcher;
    // The read runs on a pool thread. request is copied into the task when it is created, and its
    // answer stays false until the program's end is requested.
    Base::Concurrent::run(&watcher, [&, request = Base::EndRequest()] {
        // The callback signals the test thread on its first call, then spins until the end is
        // requested, so the read can end only through that request.
        const auto endless = [&] {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                reading = true;
            }
            changed.notify_all();
            // Yields instead of blocking, so it keeps polling request() and returns as soon as it
            // answers true.
            while (!request())
                std::this_thread::yield();
            return true;
        };
        return Base::Xml::read(QByteArray("<r><a/></r>"), BlankText::Kept, endless);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits until the read is inside the callback, so the end arrives in the middle of a read
        // and not before it starts.
        changed.wait(lock, [&] { return reading; });
    }
    Base::endLateWork();
    // The future must already be finished here: endLateWork returns only after the read has
    // stopped.
    ASSERT_TRUE(watcher.future().isFinished());
    Base::Concurrent::received(&watcher);
    // A read ended this way gives the same "reading stopped" reason as a stop asked for by the
    // caller.
    EXPECT_NE(watcher.result().error.toStdString().find(": reading stopped"), std::string::npos);
}

// A reason quotes only the start of a name from the document.
TEST(XmlTree, QuotesOnlyAnExcerptOfTheDocument)
{
    // The reader takes names of up to 4 KiB.
    const std::string name(4000, 'n');
    // A 1 MiB encoding name; the third text puts it after "IBM037" so it starts like a known name.
    const std::string value(1 << 20, 'n');
    const QByteArray texts[] = {
        QByteArray::fromStdString("<r>&" + name + ";</r>"),
        QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"" + value + "\"?><r/>"),
        QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"IBM037" + value + "\"?><r/>"),
    };
    for (const auto& text : texts) {
        const auto document = Base::Xml::read(text);
        EXPECT_FALSE(document.root);
        // The error quotes the start of the name, then "... (", rather than the whole name.
        EXPECT_NE(document.error.indexOf(QStringLiteral("nnnn... (")), -1) << document.error.left(300).toStdString();
        // Below 300 characters even for the 4000-character entity name and the 1 MiB encoding
        // names.
        EXPECT_LT(document.error.size(), 300) << document.error.left(300).toStdString();
    }
}

// A node keeps its own characters, not the reader's buffer, and no spare
// room: the tree stays within a few dozen bytes per byte of the document.
TEST(XmlTree, TheTreeStaysNearTheSizeOfTheDocument)
{
    // Shapes mixing text, empty elements, comments, references, attributes and CDATA, each
    // repeated 15000 times below.
    const std::string shapes[] = {
        "x<a/>", "<a/>", "<!--c--><a/>&amp;", "<a b='1' c='2'/>text", "a&amp;<![CDATA[b]]>&#x20AC;",
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape);
        const std::string text = "<r>" + repeated(shape, 15000) + "</r>";
        const auto document = Base::Xml::read(QByteArray::fromStdString(text));
        ASSERT_TRUE(document.root) << document.error.toStdString();
        // The tree's size may grow only linearly with the document, by xmlTreeBytesPerInputByte
        // per byte plus 1024 bytes of fixed cost.
        EXPECT_LE(marlo::test::treeBytes(*document.root),
                  marlo::test::xmlTreeBytesPerInputByte * text.size() + 1024);
    }
}

}  // namespace
