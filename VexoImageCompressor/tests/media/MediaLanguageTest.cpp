// A language chosen while the program runs changes what the screens made
// afterwards say, not what the toolbar's choices mean: the toolbar and the
// settings are made once, in English, and every language the program offers
// is then chosen as the preferences choose it.

#include <optional>
#include <vector>

#include <QDir>

#include <gtest/gtest.h>

#include <VexoImageCompressor/MediaItem.h>
#include <gui/ListModelWithIndex.h>
#include <gui/Translator.h>

#include "MediaFixtures.h"
#include "MediaImages.h"
#include "MediaTestKit.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::media;
using marlo::imagecompressor::CompressionSettings;
using ViewModel::MediaItem;

// What an item made of one toolbar choice came to.
struct Outcome {
    MediaItem::State state;
    MediaItem::Error error;
    ViewModel::FileFormat format;
    QString extension;
    // Holds the quality from the derived compression settings, or stays empty when those settings
    // carry none; weight below follows the same rule.
    std::optional<std::size_t> quality;
    std::optional<std::size_t> weight;
    CompressionSettings::CompressionType type;
    // Only the labels the kit finished while this one item was added, so an item's outcome never
    // includes labels from earlier items.
    QStringList labels;

    // The defaulted comparison checks every field, labels included, so a label that differs in any
    // language makes the outcomes unequal.
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    // Empty quality or weight prints as -1, so a failing comparison still shows which of the two
    // is missing.
    return out << o.state << " " << o.error << " format " << o.format << " ." << o.extension.toStdString()
               << " quality " << (o.quality ? static_cast<long long>(*o.quality) : -1) << " weight "
               << (o.weight ? static_cast<long long>(*o.weight) : -1) << " type " << static_cast<int>(o.type)
               << " labels " << o.labels.join(QStringLiteral(" / ")).toStdString();
}

QString languageFolder(const char* name)
{
    // Inputs and outputs sit under the isolated test root, each in its own named folder.
    return QString::fromStdString(marlo::test::isolatedRoot()) + QLatin1Char('/') + QLatin1String(name);
}

TEST(MediaAfterALanguageChange, EveryLanguageKeepsWhatEachFormatAndModeMean)
{
    Gui::Translator::initialize(QStringLiteral("vexoImageCompressor"), QStringLiteral("en"));
    Gui::Translator* translator = Gui::Translator::instance();
    ASSERT_NE(translator, nullptr);
    Gui::ListModelWithIndex* languages = translator->languageList();
    const QStringList names = languages->list();
    // At least 18 languages must be offered, and the message lists the names found if fewer are.
    ASSERT_GE(names.size(), 18) << names.join(QStringLiteral(", ")).toStdString();

    const QString inputs = languageFolder("language-inputs");
    const QString outputs = languageFolder("language-outputs");
    ASSERT_TRUE(QDir().mkpath(inputs));
    const QString picture = inputs + QStringLiteral("/picture.png");
    const QString document = inputs + QStringLiteral("/document.pdf");
    // The picture and the PDF are made from the same 48 by 32 photo.
    writeWithQt(picture, photo(48, 32), "png");
    writePdf(document, photo(48, 32));

    MediaKit kit;
    // The kit, with its toolbar and settings, is started once, before any language is chosen, so
    // every later run reuses what was made in English.
    kit.start(fileSize(SameAsInput, Percent, 1024, 30), outputs);
    const auto runAll = [&kit, &picture, &document, &outputs] {
        std::vector<Outcome> outcomes;
        // Six formats times three modes gives 18 outcomes, stored format by format, so outcome c
        // has format index c / 3 and mode index c % 3.
        for (const int format : {SameAsInput, Png, Jpeg, WebP, Heic, Pdf}) {
            for (const int mode : {Auto, Lossless, FileSize}) {
                kit.toolbar->extensionTypeList()->setIndex(format);
                kit.toolbar->optimizationList()->setIndex(mode);
                // Counting the labels before the item is added lets mid(labelsBefore) keep just
                // the new ones.
                const qsizetype labelsBefore = kit.finishLabels().size();
                // The PDF format is fed the PDF input, and every other format the PNG picture.
                const auto item = kit.add(format == Pdf ? document : picture);
                EXPECT_TRUE(MediaKit::settle(item));
                // The settings are derived the same way for each item, from its task choice,
                // output format and input size.
                const CompressionSettings settings = ViewModel::detail::compressionSettings(
                    item->taskChoice(), item->outputFormat(), item->inputBytes());
                outcomes.push_back({item->state(), item->error(), item->outputFormat(), item->outputExtension(),
                                    settings.quality ? std::optional<std::size_t>(*settings.quality) : std::nullopt,
                                    settings.desiredWeight ? std::optional<std::size_t>(*settings.desiredWeight)
                                                           : std::nullopt,
                                    settings.type, kit.finishLabels().mid(labelsBefore)});
            }
        }
        // Each run writes the same names.
        QDir(outputs).removeRecursively();
        return outcomes;
    };

    const std::vector<Outcome> english = runAll();
    // Eighteen outcomes, one for each format and mode pair.
    ASSERT_EQ(english.size(), 18u);
    // The labels name each choice as it is meant, and the choices that make
    // a file make it.
    const struct {
        std::size_t at;
        const char* named;
        // Only entries marked written are checked for not ending in the error state; entries 2 and
        // 7 are checked only for their label.
        bool written;
    } meant[] = {
        {0, "| output-format same-as-input | optimization auto-soft", true},
        {1, "| output-format same-as-input | optimization lossless", true},
        {2, "| output-format same-as-input | optimization file-size-percent", false},
        {3, "| output-format png | optimization auto-soft", true},
        {7, "| output-format jpeg | optimization lossless | error-message lossless-is-not-supported", false},
        {15, "| output-format pdf | optimization auto-soft", true},
    };
    for (const auto& m : meant) {
        // Each of these items must finish exactly one label before its text is matched.
        ASSERT_EQ(english[m.at].labels.size(), 1) << english[m.at];
        EXPECT_TRUE(english[m.at].labels.first().contains(QLatin1String(m.named))) << english[m.at];
        if (m.written) {
            EXPECT_NE(english[m.at].state, MediaItem::ErrorState) << english[m.at];
        }
    }

    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Choosing the language through the list model must switch the translator to the language
        // at that same index, as the next check confirms.
        languages->setIndex(i);
        ASSERT_EQ(translator->currentLanguage(), translator->languages().value(i));
        const std::vector<Outcome> changed = runAll();
        ASSERT_EQ(changed.size(), english.size());
        for (std::size_t c = 0; c < english.size(); ++c)
            EXPECT_EQ(changed[c], english[c]) << "format " << c / 3 << ", mode " << c % 3;
    }
    // The translator is switched back to English once every language has been compared.
    languages->setIndex(static_cast<int>(translator->languages().indexOf(QStringLiteral("en"))));
}

}  // namespace
