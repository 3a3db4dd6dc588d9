// Outside XML into the one reader of the feeds and the appcast, as bytes and
// as decoded text, blank texts kept and dropped: a tree comes exactly when no
// fault is given, it never outgrows its input by more than a few dozen bytes
// per byte, and inputs that stand for a shape of any size (ShapeCheck.h) are
// read with work linear in their length. Bytes are read as the text they
// decode to, and the scan for hostile shapes agrees with Qt's reader on that
// text: a document read whole has no element whose attributes the reader
// would compare with the square of their number, and no declared default.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <base/XmlTree.h>

#include "FuzzCheck.h"
#include "ShapeCheck.h"
#include "XmlFootprint.h"

namespace {

void checkDocument(const Base::Xml::Document& document, std::size_t inputBytes)
{
    FUZZ_CHECK(document.root.has_value() == document.error.isEmpty());
    if (document.root)
        FUZZ_CHECK(marlo::test::treeBytes(*document.root) <= marlo::test::xmlTreeBytesPerInputByte * inputBytes + 1024);
}

bool sameTree(const Base::Xml::Node& a, const Base::Xml::Node& b)
{
    if (a.kind() != b.kind() || a.value() != b.value() || a.attributes() != b.attributes()
        || a.children().size() != b.children().size())
        return false;
    for (std::size_t i = 0; i < a.children().size(); ++i) {
        if (!sameTree(a.children()[i], b.children()[i]))
            return false;
    }
    return true;
}

// What Qt's reader meets in a text read whole.
void checkScanned(const QString& text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(0);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        FUZZ_CHECK(attributes.size() <= Base::Xml::maxAttributes);
        for (const QXmlStreamAttribute& attribute : attributes)
            FUZZ_CHECK(!attribute.isDefault());
    }
    FUZZ_CHECK(!reader.hasError());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const QByteArray bytes = QByteArray::fromStdString(input);
    const Base::Xml::Decoded decoded = Base::Xml::decode(bytes);
    const bool refused = !decoded.error.isEmpty();
    FUZZ_CHECK(!refused || decoded.text.isEmpty());
    for (const auto blank : {Base::Xml::BlankText::Kept, Base::Xml::BlankText::Dropped}) {
        const Base::Xml::Document document = Base::Xml::read(bytes, blank);
        checkDocument(document, size);
        if (refused) {
            FUZZ_CHECK(document.error == decoded.error);
        } else {
            const Base::Xml::Document fromText = Base::Xml::read(decoded.text, blank);
            FUZZ_CHECK(document.error == fromText.error);
            FUZZ_CHECK(!document.root || sameTree(*document.root, *fromText.root));
            if (document.root)
                checkScanned(decoded.text);
        }
        const QString text = QString::fromUtf8(bytes);
        checkDocument(Base::Xml::read(text, blank), static_cast<std::size_t>(text.toUtf8().size()));
    }
    marlo::fuzz::checkLinear(input, [](const std::string& shaped) {
        checkDocument(Base::Xml::read(QByteArray::fromStdString(shaped)), shaped.size());
    });
    return 0;
}
