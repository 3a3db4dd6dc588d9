// Outside XML into the one reader of the feeds and the appcast, as bytes and
// as decoded text, blank texts kept and dropped: a tree comes exactly when no
// fault is given, it never outgrows its input by more than a few dozen bytes
// per byte, and inputs that stand for a shape of any size (ShapeCheck.h) are
// read with work linear in their length.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const QByteArray bytes = QByteArray::fromStdString(input);
    for (const auto blank : {Base::Xml::BlankText::Kept, Base::Xml::BlankText::Dropped}) {
        checkDocument(Base::Xml::read(bytes, blank), size);
        const QString text = QString::fromUtf8(bytes);
        checkDocument(Base::Xml::read(text, blank), static_cast<std::size_t>(text.toUtf8().size()));
    }
    marlo::fuzz::checkLinear(input, [](const std::string& shaped) {
        checkDocument(Base::Xml::read(QByteArray::fromStdString(shaped)), shaped.size());
    });
    return 0;
}
