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
    for (const BlankText blank : {BlankText::Kept, BlankText::Dropped}) {
        SCOPED_TRACE(blank == BlankText::Kept ? "blanks kept" : "blanks dropped");
        const Base::Xml::Document document = Base::Xml::read(text, blank);
        ASSERT_TRUE(document.root) << document.error.toStdString();
        EXPECT_TRUE(document.error.isEmpty());
        const Node& root = *document.root;
        EXPECT_EQ(root.name(), "r");
        EXPECT_EQ(root.attribute(u"xmlns:s"), "urn:x");
        EXPECT_EQ(kinds(root), blank == BlankText::Kept
                                   ? std::vector<Kind>({Kind::Comment, Kind::Element, Kind::Text, Kind::Element})
                                   : std::vector<Kind>({Kind::Comment, Kind::Element, Kind::Element}));
        EXPECT_EQ(root.children().front().value(), " note ");

        const Node* prefixed = root.firstChildElement(u"s:e");
        ASSERT_TRUE(prefixed);
        EXPECT_EQ(prefixed->attributes(), QVector<Node::Attribute>({{"s:a", "1"}, {"b", "2"}}));
        EXPECT_EQ(prefixed->attribute(u"missing", "fallback"), "fallback");
        EXPECT_EQ(prefixed->ownText(), QString::fromUtf8("one<two>&\u20ACabtail"));
        EXPECT_EQ(prefixed->text(), QString::fromUtf8("one<two>&\u20ACabintail"));

        const auto plain = root.childElements(u"e");
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_TRUE(plain[0]->attributes().isEmpty());
        EXPECT_FALSE(root.firstChildElement(u"i"));
    }
}

TEST(XmlTree, BytesAreReadInTheEncodingTheDocumentDeclares)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no declaration", "<r>caf\xC3\xA9</r>"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF<r>caf\xC3\xA9</r>"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(c.bytes);
        ASSERT_TRUE(document.root) << document.error.toStdString();
        EXPECT_EQ(document.root->text(), QString::fromUtf8("caf\xC3\xA9"));
    }
}

std::string entityDocument(const std::string& declarations, const std::string& content)
{
    return "<!DOCTYPE r [ " + declarations + " ]><r>" + content + "</r>";
}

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
    std::string laughs = "<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += " <!ENTITY l" + std::to_string(i) + " \"" + repeated("&l" + std::to_string(i - 1) + ";", 10) + "\">";
    struct Case {
        std::string what;
        std::string text;
        std::string reason;
    };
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
    for (auto& hidden : marlo::test::depthHidingDocuments("<r>", "</r>"))
        cases.push_back({hidden.what, std::move(hidden.text), ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(QByteArray::fromStdString(c.text));
        EXPECT_FALSE(document.root);
        const std::string error = document.error.toStdString();
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // The first level too deep stops the reader: nothing past it is read.
    const std::string deep = marlo::test::nestedElements(100000);
    const auto document = Base::Xml::read(QByteArray::fromStdString(deep));
    const auto expected = "line 1, column " + std::to_string((Base::Xml::maxDepth + 1) * 3) + ": nested deeper than 256 levels";
    EXPECT_EQ(document.error.toStdString(), expected);

    const auto deepest = Base::Xml::read(QByteArray::fromStdString(marlo::test::nestedElements(Base::Xml::maxDepth)));
    EXPECT_TRUE(deepest.root) << deepest.error.toStdString();
    // An entity no longer than its reference is read.
    const auto shrinking = Base::Xml::read(QByteArray::fromStdString(entityDocument("<!ENTITY e \"abc\">", "&e;&e;")));
    ASSERT_TRUE(shrinking.root) << shrinking.error.toStdString();
    EXPECT_EQ(shrinking.root->text(), "abcabc");
}

std::string crowdedElement(int attributes)
{
    std::string tag = "<e";
    for (int i = 0; i < attributes; ++i)
        tag += " a" + std::to_string(i) + "=\"\"";
    return tag + "/>";
}

QByteArray utf16WithByteOrderMark(const std::string& text)
{
    const QString decoded = QString::fromStdString(text);
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2);
    return bytes;
}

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
        EXPECT_EQ(document.root.has_value(), c.error.empty());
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
    const std::string refused = "more than 50000 nodes";
    struct Case {
        std::string what;
        std::string text;
        BlankText blank;
        bool read;
    };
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
        if (!c.read) {
            EXPECT_NE(document.error.toStdString().find(refused), std::string::npos) << document.error.toStdString();
        }
    }
}

QByteArray encoded(const char* codec, const std::string& text)
{
    return QTextCodec::codecForName(codec)->fromUnicode(QString::fromStdString(text));
}

// Markup the scan would not see as the reader does (EBCDIC, UTF-7) is
// refused at the declaration that names its encoding; the encodings that
// write markup as ASCII bytes, and UTF-16 and UTF-32, are scanned as read.
// The generic UTF-16 and UTF-32 are read in the order their byte order mark
// gives, or without one in the order Qt tells from the zero bytes; a
// document not written in the encoding it declares is refused as such, never
// as one whose encoding is not read.
TEST(XmlTree, ReadsOnlyEncodingsItScansAsTheReaderDoes)
{
    const std::string crowded = "<r>" + crowdedElement(1000) + "</r>";
    const std::string plain = "<r a='1'>x</r>";
    const std::string reason = ": the encoding %1 is not read";
    const auto declaring = [](const std::string& encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    };
    const auto bytesOf = [](const std::string& text) { return QByteArray::fromStdString(text); };
    // Written in codec after its byte order mark.
    const auto marked = [](const char* codec, const std::string& text) { return encoded(codec, "\uFEFF" + text); };
    struct Case {
        std::string what;
        QByteArray bytes;
        std::string error;  // empty: read; "declares X": not written in X
    };
    const Case cases[] = {
        {"EBCDIC", bytesOf(declaring("IBM037")) + encoded("IBM037", crowded), "IBM037"},
        {"EBCDIC, plain", bytesOf(declaring("IBM037")) + encoded("IBM037", plain), "IBM037"},
        // Markup escaped as "+ADw-" and "+AD0-".
        {"UTF-7", bytesOf(declaring("UTF-7")) + encoded("UTF-7", crowded).replace("<", "+ADw-").replace("=", "+AD0-"), "UTF-7"},
        {"UTF-16 declared on a byte order mark", utf16WithByteOrderMark(declaring("IBM037") + plain), "declared"},
        {"UTF-8", bytesOf(declaring("UTF-8") + plain), ""},
        {"US-ASCII", bytesOf(declaring("us-ascii") + plain), ""},
        {"ISO-8859-1", bytesOf(declaring("latin1") + plain), ""},
        {"UTF-16 without a byte order mark", encoded("UTF-16LE", declaring("UTF-16LE") + plain), ""},
        {"UTF-16, crowded", encoded("UTF-16BE", declaring("UTF-16BE") + crowded),
         "line 1, column 44: an element with more than 64 attributes"},
        {"UTF-16 on a little-endian mark", marked("UTF-16LE", declaring("UTF-16") + plain), ""},
        {"UTF-16 on a big-endian mark", marked("UTF-16BE", declaring("utf-16") + plain), ""},
        {"UTF-32 on a little-endian mark", marked("UTF-32LE", declaring("UTF-32") + plain), ""},
        {"UTF-32 on a big-endian mark", marked("UTF-32BE", declaring("UTF-32") + plain), ""},
        {"UTF-16 on a mark, crowded", marked("UTF-16LE", declaring("UTF-16") + crowded), "crowded"},
        // Qt tells the order from the zero bytes.
        {"UTF-16 without a mark, little-endian", encoded("UTF-16LE", declaring("UTF-16") + plain), ""},
        {"UTF-16 without a mark, big-endian", encoded("UTF-16BE", declaring("UTF-16") + plain), ""},
        {"UTF-16BE on a little-endian mark", marked("UTF-16LE", declaring("UTF-16BE") + plain), "declares UTF-16BE"},
        {"UTF-32 on a UTF-16 mark", marked("UTF-16LE", declaring("UTF-32") + plain), "declares UTF-32"},
        {"UTF-16 in single bytes", bytesOf(declaring("UTF-16") + plain), "declares UTF-16"},
        {"ISO-8859-1 on a UTF-8 mark", "\xEF\xBB\xBF" + bytesOf(declaring("ISO-8859-1") + plain),
         "declares ISO-8859-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = Base::Xml::read(c.bytes);
        EXPECT_EQ(document.root.has_value(), c.error.empty()) << document.error.toStdString();
        const std::string error = document.error.toStdString();
        if (c.error.empty()) {
            if (!document.root)
                continue;
            EXPECT_EQ(document.root->name(), "r");
            EXPECT_EQ(document.root->text(), "x");
        } else if (c.error == "declared") {
            EXPECT_NE(error.find("IBM037 is not read"), std::string::npos) << error;
        } else if (c.error == "crowded") {
            EXPECT_NE(error.find(": an element with more than 64 attributes"), std::string::npos) << error;
        } else if (c.error.rfind("line ", 0) == 0) {
            EXPECT_EQ(error, c.error);
        } else if (c.error.rfind("declares ", 0) == 0) {
            EXPECT_EQ(error.rfind("line 1, column ", 0), 0u) << error;
            const std::string expected = ": the document " + c.error.substr(0, 9) + "the encoding "
                                         + c.error.substr(9) + " but is not written in it";
            EXPECT_NE(error.find(expected), std::string::npos) << error;
            EXPECT_EQ(error.find("is not read"), std::string::npos) << error;
        } else {
            const QString expected = QString::fromStdString(reason).arg(QString::fromStdString(c.error));
            EXPECT_EQ(error.rfind("line 1, column ", 0), 0u) << error;
            EXPECT_NE(error.find(expected.toStdString()), std::string::npos) << error;
            const std::string read = error.substr(error.find("(only"));
            EXPECT_EQ(read.find(c.error), std::string::npos) << error;
        }
    }
}

// A read asked to stop ends at the next token: the end of the program need
// not wait for the rest of a long document.
TEST(XmlTree, StopsBetweenTokensWhenAsked)
{
    const QByteArray text = QByteArray::fromStdString("<r>" + repeated("<a/>", 40000) + "</r>");
    for (const int tokens : {0, 1, 1000}) {
        SCOPED_TRACE(tokens);
        int asked = 0;
        const auto document = Base::Xml::read(text, BlankText::Kept, [&asked, tokens] { return asked++ == tokens; });
        EXPECT_FALSE(document.root);
        EXPECT_NE(document.error.toStdString().find(": reading stopped"), std::string::npos) << document.error.toStdString();
        EXPECT_EQ(asked, tokens + 1);
    }
    int asked = 0;
    EXPECT_TRUE(Base::Xml::read(text, BlankText::Kept, [&asked] { return ++asked < 0; }).root);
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
    Base::Concurrent::run(&watcher, [&, request = Base::EndRequest()] {
        const auto endless = [&] {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                reading = true;
            }
            changed.notify_all();
            while (!request())
                std::this_thread::yield();
            return true;
        };
        return Base::Xml::read(QByteArray("<r><a/></r>"), BlankText::Kept, endless);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return reading; });
    }
    Base::endLateWork();
    ASSERT_TRUE(watcher.future().isFinished());
    Base::Concurrent::received(&watcher);
    EXPECT_NE(watcher.result().error.toStdString().find(": reading stopped"), std::string::npos);
}

// A reason quotes only the start of a name from the document.
TEST(XmlTree, QuotesOnlyAnExcerptOfTheDocument)
{
    // The reader takes names of up to 4 KiB.
    const std::string name(4000, 'n');
    const std::string value(1 << 20, 'n');
    const QByteArray texts[] = {
        QByteArray::fromStdString("<r>&" + name + ";</r>"),
        QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"" + value + "\"?><r/>"),
        QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"IBM037" + value + "\"?><r/>"),
    };
    for (const auto& text : texts) {
        const auto document = Base::Xml::read(text);
        EXPECT_FALSE(document.root);
        EXPECT_NE(document.error.indexOf(QStringLiteral("nnnn... (")), -1) << document.error.left(300).toStdString();
        EXPECT_LT(document.error.size(), 300) << document.error.left(300).toStdString();
    }
}

// A node keeps its own characters, not the reader's buffer, and no spare
// room: the tree stays within a few dozen bytes per byte of the document.
TEST(XmlTree, TheTreeStaysNearTheSizeOfTheDocument)
{
    const std::string shapes[] = {
        "x<a/>", "<a/>", "<!--c--><a/>&amp;", "<a b='1' c='2'/>text", "a&amp;<![CDATA[b]]>&#x20AC;",
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape);
        const std::string text = "<r>" + repeated(shape, 15000) + "</r>";
        const auto document = Base::Xml::read(QByteArray::fromStdString(text));
        ASSERT_TRUE(document.root) << document.error.toStdString();
        EXPECT_LE(marlo::test::treeBytes(*document.root),
                  marlo::test::xmlTreeBytesPerInputByte * text.size() + 1024);
    }
}

}  // namespace
