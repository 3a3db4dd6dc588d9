/*
 * Checks the free functions of the file-format header against fixed tables. `asFileFormat` must
 * match a whole text in any letter case and nothing else. `asSdkImageFromat` must give the
 * engine's image index, taken from the input extension only when the format is SameAsInput.
 * `extensionOf` must give each output format's extension. The "Same as Input" label must follow
 * the installed translator without ever becoming a text that `asFileFormat` accepts. Each table
 * case runs under `SCOPED_TRACE`, so a failure names the text or format that caused it.
 */
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <VexoImageCompressor/FileFormat.h>

namespace {

using namespace ViewModel;

TEST(FileFormat, TextsNameFormatsByTheirWholeTextInAnyCase)
{
    // Each row pairs a text with the format it must give. "jpg", "JPG" and "Jpeg" all land on
    // Jpeg, which shows that letter case is folded before matching.
    const struct {
        const char* text;
        FileFormat expected;
    } cases[] = {
        {"jpg", Jpeg}, {"JPEG", Jpeg}, {"Jpeg", Jpeg}, {"JPG", Jpeg},
        {"png", Png}, {"PNG", Png},
        {"webp", WebP}, {"WEBP", WebP},
        {"heif", Heic}, {"HEIC", Heic}, {"heic", Heic},
        {"pdf", Pdf}, {"PDF", Pdf},
        // Nothing is trimmed, no dot removed, no near relative accepted.
        {".png", Undefined}, {" png", Undefined}, {"png ", Undefined},
        {"jfif", Undefined}, {"bmp", Undefined}, {"gif", Undefined}, {"jpe", Undefined}, {"", Undefined},
        {"tiff", Undefined},
        // "Same as Input" is a choice of the toolbar's list, never a text.
        {"same as input", Undefined}, {"Same as Input", Undefined},
    };
    // The loop goes on after a failed row, because `EXPECT_EQ` only records the failure, so one
    // run reports every wrong row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asFileFormat(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(FileFormat, EngineImageFormats)
{
    // For SameAsInput the extension picks the index: "JPG" gives 0 and "heic" gives 3. "pdf",
    // "bmp" and an empty extension have no image index.
    const struct {
        FileFormat format;
        const char* extension;
        int expected;
    } cases[] = {
        {SameAsInput, "JPG", 0},
        {SameAsInput, "png", 1},
        {SameAsInput, "webp", 2},
        {SameAsInput, "heic", 3},
        {SameAsInput, "pdf", noImageFormat},
        {SameAsInput, "bmp", noImageFormat},
        {SameAsInput, "", noImageFormat},
        // The resolved output format alone decides; the extension is ignored.
        {Jpeg, "", 0},
        {Png, "jpg", 1},
        {WebP, "", 2},
        {Heic, "", 3},
        {Pdf, "jpg", noImageFormat},
        {Pdf, "", noImageFormat},
        {Undefined, "png", noImageFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.extension);
        // Worked case: for {Png, "jpg"} the result must be 1, the PNG index, not 0, because a
        // resolved format never looks at the extension.
        EXPECT_EQ(asSdkImageFromat(c.format, QString::fromUtf8(c.extension)), c.expected);
    }
}

TEST(FileFormat, EachOutputFormatHasItsExtension)
{
    // SameAsInput and Undefined have no extension of their own, so both must give an empty string.
    const struct {
        FileFormat format;
        const char* extension;
    } cases[] = {
        {Png, "png"}, {Jpeg, "jpeg"}, {WebP, "webp"}, {Heic, "heic"}, {Pdf, "pdf"},
        {SameAsInput, ""}, {Undefined, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(extensionOf(c.format), QString::fromLatin1(c.extension));
    }
}

// Stands for a catalogue of another interface language.
class GermanLabels : public QTranslator {
public:
    // No catalogue file is loaded into this translator, so it reports itself as not empty instead
    // of relying on the base class's answer.
    bool isEmpty() const override { return false; }
    // Every other lookup returns an empty string, which Qt reads as "no translation here" and so
    // falls back to the source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Only the "QObject" context is answered, so the test passes only if the label is looked
        // up under that context.
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(source, "Same as Input") == 0)
            return QStringLiteral("Wie Eingabe");
        return {};
    }
};

// The label follows the language; no text, in any language, names the choice.
TEST(FileFormat, TheSameAsInputLabelIsOnlyShown)
{
    GermanLabels german;
    // The translator lives on the stack, so it must be removed again before the test ends and it
    // is destroyed.
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));

    EXPECT_EQ(sameAsInputStr(), QStringLiteral("Wie Eingabe"));
    // Neither the translated label nor the English source is accepted as a format name, while a
    // real extension still is.
    EXPECT_EQ(asFileFormat(QStringLiteral("Wie Eingabe")), Undefined);
    EXPECT_EQ(asFileFormat(QStringLiteral("Same as Input")), Undefined);
    EXPECT_EQ(asFileFormat(QStringLiteral("JPG")), Jpeg);

    // With the translator gone, the label falls back to its source text.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(sameAsInputStr(), QStringLiteral("Same as Input"));
}

}  // namespace
