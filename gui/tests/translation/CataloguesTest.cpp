/*
 * Checks the translation catalogues built into the resources. Each library catalogue must have a
 * file for every listed language. The English Base catalogue must supply plural forms to
 * Base::Transform::timeToString only while it is installed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <base/Transform.h>

namespace {

// zh_TW is the one code with a country, spelled as in the file names.
const QStringList kLanguages{"cs", "de", "en", "es", "fi", "fr", "hu", "it", "ja",
                             "ko", "nl", "pl", "pt", "ru", "sv", "tr", "zh", "zh_TW"};

// The libraries' catalogues are compiled at build time and reach every
// program that links them, without any call to register them.
TEST(CataloguesTest, LibraryCataloguesCarryEveryLanguage)
{
    const QDir folder(":/translation");
    for (const QString catalogue : {"Base", "GuiQml", "Tulip"}) {
        for (const QString& language : kLanguages) {
            const QString name = catalogue + '_' + language + ".qm";
            QTranslator translator;
            // The streamed name tells which file failed to load.
            EXPECT_TRUE(translator.load(name, folder.absolutePath())) << name.toStdString();
        }
    }
}

TEST(CataloguesTest, EnglishBaseCatalogueHasPluralForms)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("Base_en", ":/translation"));
    QCoreApplication::installTranslator(&translator);
    // One hour in milliseconds, so 25 * hour is 90,000,000 ms, shown as "1 day".
    constexpr qint64 hour = 3600 * 1000;
    EXPECT_EQ(Base::Transform::timeToString(25 * hour, "remain"), "1 day");
    EXPECT_EQ(Base::Transform::timeToString(48 * hour, "remain"), "2 days");
    EXPECT_EQ(Base::Transform::timeToString(1 * hour, "left"), "1 hour ago");
    EXPECT_EQ(Base::Transform::timeToString(3 * 60 * 1000, "left"), "3 minutes ago");
    QCoreApplication::removeTranslator(&translator);
    // Once the catalogue is removed, the untranslated "day(s)" text returns, which shows the
    // plurals came from the catalogue.
    EXPECT_EQ(Base::Transform::timeToString(48 * hour, "remain"), "2 day(s)");
}

}  // namespace
