#include <gui/ListModelWithIndex.h>
#include <gui/Translator.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMetaMethod>
#include <QSettings>
#include <QVariant>

// Test-only hooks: a signal observer that sees emissions from inside a
// constructor, and a stand-in for the operating system's locale.
#include <private/qlocale_p.h>
#include <private/qobject_p.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "QtPrinters.h"
#include "support/LogCapture.h"
#include "SignalRecorder.h"

namespace {

using Gui::BaseTranslator;
using Gui::Translator;
using marlo::test::LogCapture;
using marlo::test::SignalRecorder;
using testing::UnorderedElementsAreArray;

constexpr QDir::Filters kListing = QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;

QString text(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

// Files of the test resource and the codes they stand for.
const std::map<QString, QString> kMainFiles{
    {"Main_de.qm", "de"}, {"Main_en.qm", "en"}, {"Main_pt_BR.qm", "pt_br"}, {"Main_zh_TW.qm", "zh_tw"}};

// The codes in the order the resource lists the main catalogue's files.
QStringList listedCodes()
{
    QStringList codes{""};
    for (const QString& file : QDir(":/translation").entryList({"Main_*.qm"}, kListing, QDir::Unsorted))
        codes.append(kMainFiles.at(file));
    return codes;
}

QString storedLocale()
{
    return QSettings().value("locale", "<absent>").toString();
}

// Counts languageChanged emissions of every translator, also those made
// while it is still being constructed, where no connection can reach.
class LanguageSignalCounter
{
public:
    LanguageSignalCounter()
    {
        count() = 0;
        static QSignalSpyCallbackSet callbacks{&onSignal, nullptr, nullptr, nullptr};
        qt_register_signal_spy_callbacks(&callbacks);
    }
    ~LanguageSignalCounter() { qt_register_signal_spy_callbacks(nullptr); }
    int value() const { return count(); }

private:
    static int& count()
    {
        static int emitted = 0;
        return emitted;
    }
    // Observers number signals among signals only, across the class chain.
    static int signalIndexOf(const QMetaMethod& signal)
    {
        const QMetaObject* meta = signal.enclosingMetaObject();
        int index = 0;
        for (int i = 0; i < signal.methodIndex(); ++i)
            index += meta->method(i).methodType() == QMetaMethod::Signal ? 1 : 0;
        return index;
    }
    static void onSignal(QObject* caller, int signalIndex, void**)
    {
        static const int languageChanged = signalIndexOf(QMetaMethod::fromSignal(&BaseTranslator::languageChanged));
        if (qobject_cast<BaseTranslator*>(caller) && signalIndex == languageChanged)
            ++count();
    }
};

// The operating system's locale, replaced for one test.
class FakeSystemLocale : public QSystemLocale
{
public:
    explicit FakeSystemLocale(QLocale locale) : m_locale(std::move(locale)) {}
    QVariant query(QueryType type, QVariant in) const override
    {
        switch (type) {
        case LanguageId:
            return m_locale.language();
        case CountryId:
            return m_locale.country();
        case ScriptId:
            return m_locale.script();
        case UILanguages:
            return m_locale.uiLanguages();
        default:
            return QSystemLocale::query(type, in);
        }
    }
    QLocale fallbackUiLocale() const override { return m_locale; }

private:
    QLocale m_locale;
};

class TranslatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MarloTest");
        QCoreApplication::setApplicationName("TranslatorTest");
        QSettings().clear();
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(TranslatorTest, DiscoversLanguagesAndCataloguesInListingOrder)
{
    BaseTranslator translator("Main", "de");
    EXPECT_THAT(translator.languages(), UnorderedElementsAreArray({"", "de", "en", "pt_br", "zh_tw"}));
    EXPECT_EQ(translator.languages(), listedCodes());

    // Catalogues are those with an English file, so Orphan is left out.
    QStringList listed;
    for (QString file : QDir(":/translation").entryList({"*_en.qm"}, kListing, QDir::Unsorted))
        listed.append(file.remove("_en.qm"));
    EXPECT_EQ(translator.catalogues(), listed);
    EXPECT_THAT(translator.catalogues(), UnorderedElementsAreArray({"Main", "Second", "Base", "GuiQml", "Tulip"}));
}

TEST_F(TranslatorTest, LanguageInstallsOneTranslatorPerCatalogue)
{
    struct Case
    {
        QString code;
        QString mainText;    // from Main
        QString secondText;  // from Second, English where it has no such file
        QLocale::Language language;
    };
    const Case cases[] = {
        {"de", "Guten Tag", "Auf Wiedersehen", QLocale::German},
        {"pt_br", "Bom dia", "Goodbye", QLocale::Portuguese},
        {"zh_tw", "你好", "Goodbye", QLocale::Chinese},
        {"en", "Hello", "Goodbye", QLocale::English},
    };
    BaseTranslator translator("Main", "de");
    for (const Case& c : cases) {
        translator.setLanguage(c.code, false);
        EXPECT_EQ(translator.currentLanguage(), c.code);
        EXPECT_EQ(text("Main", "Greeting"), c.mainText) << c.code.toStdString();
        EXPECT_EQ(text("Second", "Farewell"), c.secondText) << c.code.toStdString();
        EXPECT_EQ(storedLocale(), c.code);
        EXPECT_EQ(QLocale().language(), c.language);
    }
}

TEST_F(TranslatorTest, TranslatorsLeaveWithTheObject)
{
    {
        BaseTranslator translator("Main", "de");
        ASSERT_EQ(text("Main", "Greeting"), "Guten Tag");
    }
    EXPECT_EQ(text("Main", "Greeting"), "Greeting");
}

TEST_F(TranslatorTest, CurrentCodeWithoutForceDoesNothing)
{
    BaseTranslator translator("Main", "de");
    QSettings().setValue("locale", "marker");
    LogCapture log;
    SignalRecorder recorder(&translator);
    translator.setLanguage("de", false);
    translator.setProperty("currentLanguage", "de");
    EXPECT_TRUE(recorder.entries().isEmpty());
    EXPECT_EQ(storedLocale(), "marker");
    EXPECT_TRUE(log.containing("Using locale").empty());

    // With force the same code is applied again.
    translator.setLanguage("de", true);
    EXPECT_EQ(recorder.take(), QStringList{"languageChanged()"});
    EXPECT_EQ(storedLocale(), "de");
}

TEST_F(TranslatorTest, UnknownCodeAtStartShowsEnglishOnceAndStoresNothing)
{
    LogCapture log;
    LanguageSignalCounter signalCount;
    BaseTranslator translator("Main", "xx");
    EXPECT_EQ(translator.currentLanguage(), "en");
    EXPECT_EQ(storedLocale(), "<absent>");
    EXPECT_EQ(signalCount.value(), 1);
    const auto lines = log.containing("Using locale ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().message, "Using locale en_US");
    EXPECT_EQ(lines.front().channel, "app_Gui");
    EXPECT_EQ(lines.front().className, "BaseTranslator");
}

// A country without a file of its own speaks its language; a code that
// names no language offered shows English and keeps the stored choice.
TEST_F(TranslatorTest, CodesInAnyCaseOrSeparatorCountriesInTheirLanguageAndUnknownOnesInEnglish)
{
    struct Case
    {
        QString given;
        QString inForce;
        QString stored;
    };
    const Case cases[] = {
        {"DE", "de", "de"},          {"zh_TW", "zh_tw", "zh_tw"}, {"zh_tw", "zh_tw", "zh_tw"},
        {"zh-TW", "zh_tw", "zh_tw"}, {"ZH-tw", "zh_tw", "zh_tw"}, {"pt-BR", "pt_br", "pt_br"},
        {"de_DE", "de", "de"},       {"de-at", "de", "de"},       {"xx", "en", "pt_br"},
        {"zh_CN", "en", "pt_br"},    {"xx_DE", "en", "pt_br"},    {"_de", "en", "pt_br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // The choice of an earlier start.
        QSettings().setValue("locale", "pt_br");
        // From the command line, and changed to while running.
        BaseTranslator started("Main", c.given);
        EXPECT_EQ(started.currentLanguage(), c.inForce);
        EXPECT_EQ(storedLocale(), c.stored);
        started.setLanguage("de", false);
        started.setLanguage(c.given, false);
        EXPECT_EQ(started.currentLanguage(), c.inForce);
    }
    BaseTranslator translator("Main", "zh-TW");
    EXPECT_EQ(text("Main", "Greeting"), "你好");
}

// Qt's own dialogs speak the language in force, from the catalogues the
// system's Qt ships; a change of language swaps them too.
TEST_F(TranslatorTest, QtsOwnTextsFollowTheLanguage)
{
    struct Case
    {
        QString code;
        QString cancel;  // the standard button
        QString lookIn;  // the file dialog's folder box
    };
    const Case cases[] = {
        {"de", "Abbrechen", "Suchen in:"},
        {"zh_tw", "取消", "尋找於："},
        {"en", "Cancel", "Look in:"},
        {"pt_br", "Cancelar", "Procurar em:"},
    };
    BaseTranslator translator("Main", "de");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        translator.setLanguage(c.code, false);
        EXPECT_EQ(text("QPlatformTheme", "Cancel"), c.cancel);
        EXPECT_EQ(text("QFileDialog", "Look in:"), c.lookIn);
    }
}

TEST_F(TranslatorTest, QtsTextsStayEnglishWhereTheWindowFallsBackToEnglish)
{
    const FakeSystemLocale finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    // Main has no Finnish file: the window is English, and so are Qt's dialogs.
    BaseTranslator translator("Main", "");
    EXPECT_EQ(text("Main", "Greeting"), "Hello");
    EXPECT_EQ(text("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(TranslatorTest, StoredChoiceIsUsedWithoutArgument)
{
    QSettings().setValue("locale", "zh_tw");
    BaseTranslator translator("Main", "");
    EXPECT_EQ(translator.currentLanguage(), "zh_tw");
    EXPECT_EQ(text("Main", "Greeting"), "你好");
}

TEST_F(TranslatorTest, EmptyCodeFollowsTheSystemLanguage)
{
    const FakeSystemLocale finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    ASSERT_EQ(QLocale::system().language(), QLocale::Finnish);

    // Nothing stored, no argument: the system's language, as the empty code.
    BaseTranslator translator("Main", "");
    EXPECT_EQ(translator.currentLanguage(), "");
    EXPECT_EQ(storedLocale(), "");
    // Main has no Finnish file and falls back to English; Second has one.
    EXPECT_EQ(text("Main", "Greeting"), "Hello");
    EXPECT_EQ(text("Second", "Farewell"), "Näkemiin");
    EXPECT_EQ(QLocale().language(), QLocale::Finnish);

    // From German back to the system's language.
    translator.setLanguage("de", false);
    SignalRecorder recorder(&translator);
    translator.setLanguage("", false);
    EXPECT_EQ(recorder.entries(), QStringList{"languageChanged()"});
    EXPECT_EQ(translator.currentLanguage(), "");
    EXPECT_EQ(storedLocale(), "");
    EXPECT_EQ(text("Second", "Farewell"), "Näkemiin");
}

TEST_F(TranslatorTest, MainCatalogueWithoutFilesOffersOnlyTheSystemLanguage)
{
    BaseTranslator translator("Absent", "de");
    EXPECT_EQ(translator.languages(), QStringList{""});
    // "en" is no language either, so nothing changes at all.
    EXPECT_TRUE(translator.currentLanguage().isNull());
    EXPECT_EQ(storedLocale(), "<absent>");
    EXPECT_EQ(text("Second", "Farewell"), "Farewell");
}

TEST_F(TranslatorTest, LanguageListNamesEachLanguageInItself)
{
    Translator translator("Main", "de");
    Gui::ListModelWithIndex* list = translator.languageList();
    QStringList expected{QCoreApplication::translate("Gui::Translator", "System", "language")};
    for (const QString& code : listedCodes().mid(1))
        expected.append(Translator::nativeName(code));
    EXPECT_EQ(list->list(), expected);
    // The table knows "pt", not "pt_br": an empty entry keeps the positions aligned.
    EXPECT_THAT(list->list(), UnorderedElementsAreArray({"System", "Deutsch", "English", "", "中文（繁体字）"}));
    EXPECT_EQ(list->index(), translator.languages().indexOf("de"));
    EXPECT_EQ(translator.property("languageList").value<QObject*>(), list);
}

TEST_F(TranslatorTest, ChoosingAnEntrySetsItsLanguage)
{
    Translator translator("Main", "de");
    Gui::ListModelWithIndex* list = translator.languageList();
    SignalRecorder recorder(&translator);

    list->setIndex(translator.languages().indexOf("zh_tw"));
    EXPECT_EQ(translator.currentLanguage(), "zh_tw");
    EXPECT_EQ(recorder.take(), QStringList{"languageChanged()"});

    list->setIndex(list->index());  // the selected entry again
    list->setIndex(-1);             // no language: the choice stays
    EXPECT_TRUE(recorder.take().isEmpty());
    EXPECT_EQ(translator.currentLanguage(), "zh_tw");

    list->setIndex(0);
    EXPECT_EQ(translator.currentLanguage(), "");
}

TEST_F(TranslatorTest, ListFollowsChangesMadeElsewhere)
{
    Translator translator("Main", "de");
    translator.setProperty("currentLanguage", "en");
    EXPECT_EQ(translator.languageList()->index(), translator.languages().indexOf("de"));
    QMetaObject::invokeMethod(&translator, "onLanguageChanged");
    EXPECT_EQ(translator.languageList()->index(), translator.languages().indexOf("en"));
}

TEST_F(TranslatorTest, NativeNames)
{
    EXPECT_EQ(Translator::nativeName("zh"), QString::fromUtf8("中文\uFF08简体\uFF09"));
    EXPECT_EQ(Translator::nativeName("zh_tw"), QString::fromUtf8("中文\uFF08繁体字\uFF09"));
    EXPECT_EQ(Translator::nativeName("be"), "Беларуская мова");
    EXPECT_EQ(Translator::nativeName("ZH"), "");
    EXPECT_EQ(Translator::nativeName("pt_br"), "");
}

TEST_F(TranslatorTest, SingleInstanceLivesUntilTheDeleter)
{
    EXPECT_EQ(Translator::instance(), nullptr);
    Translator::initialize("Main", "de");
    Translator* first = Translator::instance();
    ASSERT_NE(first, nullptr);
    Translator::initialize("Main", "en");
    EXPECT_EQ(Translator::instance(), first);
    EXPECT_EQ(first->currentLanguage(), "de");
    Translator::deleter();
    EXPECT_EQ(Translator::instance(), nullptr);
}

}  // namespace
