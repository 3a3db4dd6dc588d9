#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

const QStringList kLanguages{"cs", "de", "en", "es", "fi", "fr", "hu", "it", "ja",
                             "ko", "nl", "pl", "pt", "ru", "sv", "tr", "zh", "zh_TW"};

// The libraries' catalogues are compiled at build time and reach every
// program that links them, without any call to register them.
TEST(CataloguesTest, LibraryCataloguesCarryEveryLanguage)
{
    const QDir folder(":/translation");
    for (const QString catalogue : {"Base", "GuiQml"}) {
        for (const QString& language : kLanguages) {
            const QString name = catalogue + '_' + language + ".qm";
            QTranslator translator;
            EXPECT_TRUE(translator.load(name, folder.absolutePath())) << name.toStdString();
        }
    }
}

TEST(CataloguesTest, EnglishBaseCatalogueHasPluralForms)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("Base_en", ":/translation"));
    QCoreApplication::installTranslator(&translator);
    const auto days = [](int n) {
        return QCoreApplication::translate("QCoreApplication", "%n day(s)", nullptr, n);
    };
    EXPECT_EQ(days(1), "1 day");
    EXPECT_EQ(days(2), "2 days");
    EXPECT_EQ(QCoreApplication::translate("QCoreApplication", "%n hour(s) ago", nullptr, 1), "1 hour ago");
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(days(2), "2 day(s)");
}

}  // namespace
