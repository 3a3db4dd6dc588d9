// The product's QML registrations and resources.

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <apputils/QmlMetaTypeInit.h>
#include <gui/Translator.h>
#include <VexoImageCompressor/MetaTypeInit.h>


// More registration objects than the library's own: still one registration.
static const MetaTypeInit s_again;
// Built during static initialization together with s_again and the library's own registration
// object; the RunsOncePerProcess test expects the registration count to stay at 1, so an extra
// instance must not repeat the registration work.
static const MetaTypeInit s_andAgain;
// The framework's registration object has its own counter, which is checked separately from the
// product's.
static const AppUtils::Qml::MetaTypeInit s_frameworkAgain;

namespace {

// Compiles the source under a fixed file URL, tries to create it, then collects every error
// description; any object that was made is deleted before returning, so a refused type yields only
// its errors.
QStringList loadErrors(QQmlEngine& engine, const QByteArray& source)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("file:///inline.qml")));
    QObject* object = component.create();
    QStringList errors;
    for (const QQmlError& error : component.errors())
        errors << error.description();
    delete object;
    return errors;
}

// With three registration objects in this binary, a run count of 1 shows the work happens once.
// The lookups by name show that the pointer types and nested enums are known to the meta-type
// system, which QML needs in order to pass them through properties.
TEST(ProductRegistration, RunsOncePerProcess)
{
    EXPECT_EQ(MetaTypeInit::registrationRuns(), 1);
    EXPECT_EQ(AppUtils::Qml::MetaTypeInit::registrationRuns(), 1);
    EXPECT_NE(QMetaType::type("MediaItem*"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("ViewModel::MediaItem::State"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("ViewModel::MediaItem::Error"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("Settings*"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("AdvancedCompressingSettings*"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("AppUtils::Qml::ProxyViewModel*"), QMetaType::UnknownType);
}

TEST(ProductRegistration, UncreatableTypesRefuseWithTheirTexts)
{
    struct Case {
        const char* import;
        const char* type;
        const char* refusal;
    };
    // Each case creates the type directly in QML; an uncreatable registration makes that fail with
    // exactly one error, whose text must equal the refusal string verbatim.
    const Case cases[] = {
        {"marlo.application", "MediaItemViewModel", "Cant'create MediaItemViewModel!"},
        {"marlo.application", "SettingsViewModel", "Cant'create SettingsViewModel!"},
        {"marlo.application", "AdvancedCompressingSettings", "Cant'create AdvancedCompressingSettings!"},
        {"marlo.application", "AuthState", "Cant'create AuthState!"},
        {"marlo.feedback", "NewsContentAbstractItem", "Cant'create NewsContentAbstractItem!"},
    };
    QQmlEngine engine;
    // A single engine serves every case, so the imports are resolved once and reused.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        const QStringList errors = loadErrors(
            engine, QByteArray("import QtQuick 2.15\nimport ") + test.import + " 1.0\n" + test.type + " {}\n");
        // ASSERT ends the whole test at the first case with a different error count, because
        // errors.first() must not be read on an empty list.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first(), QString::fromLatin1(test.refusal));
    }
}

TEST(ProductRegistration, EnumerationsReadFromQml)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The enums are read through the uncreatable type names, which works only if they were
    // registered with the meta-object; comparing with fixed numbers pins each enumerator's
    // position, for example ErrorState at 4.
    component.setData("import QtQuick 2.15\nimport marlo.application 1.0\n"
                      "QtObject {\n"
                      "  property bool errorState: MediaItemViewModel.ErrorState === 4\n"
                      "  property bool doneState: MediaItemViewModel.DoneState === 2\n"
                      "  property bool formatError: MediaItemViewModel.InvalidFormatError === 5\n"
                      "  property int loadState: AuthState.LoadState\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///enums.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("errorState").toBool());
    EXPECT_TRUE(object->property("doneState").toBool());
    EXPECT_TRUE(object->property("formatError").toBool());
    // AuthState.LoadState is read as a plain int, so its position, 2, is checked directly.
    EXPECT_EQ(object->property("loadState").toInt(), 2);
}

TEST(ProductResources, CataloguesImagesAndSound)
{
    struct Case {
        const char* path;
        bool exists;
    };
    // The Finnish entries show that the product has no catalogue of its own for that language
    // while the library catalogues for it are still bundled.
    const Case cases[] = {
        {":/translation/vexoImageCompressor_de.qm", true},
        {":/translation/vexoImageCompressor_zh_TW.qm", true},
        {":/translation/vexoImageCompressor_fi.qm", false},
        {":/translation/Base_fi.qm", true},
        {":/translation/SoftwareUpdate_fi.qm", true},
        {":/image/application-icon.ico", true},
        {":/image/application-logo.png", true},
        {":/image/application-logo@2x.png", true},
        {":/image/osx-messagebox-icon@2x.png", true},
        {":/image/split-screen@2x.png", true},
        {":/audio/alert.wav", true},
        {":/qml/Main.qml", true},
        {":/Gui/Theme.qml", true},
        {":/AppUtils/Qml/marlo/view/apputils/qmldir", true},
        {":/Tulip/Qml/marlo/view/tulip/Main.qml", true},
    };
    // Streaming test.path names the failing entry, since this loop has no SCOPED_TRACE.
    for (const Case& test : cases)
        EXPECT_EQ(QFile::exists(QString::fromLatin1(test.path)), test.exists) << test.path;
    QFile sound(QStringLiteral(":/audio/alert.wav"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    // A WAV file starts with the RIFF chunk tag, so reading the first bytes confirms the resource
    // holds audio data and not an empty file.
    EXPECT_TRUE(sound.read(12).startsWith("RIFF"));
}

// The option "locale" with a country the program has no catalogue for
// speaks the country's language, and that language is kept for the next
// start; a code that names no language shows English once and keeps the
// earlier choice.
TEST(ProductLanguages, CountryCodesSpeakTheirLanguageAndUnknownOnesAreNotKept)
{
    struct Case {
        const char* option;
        const char* inForce;
        const char* stored;
    };
    // A hyphenated pt-br maps like pt_BR; zh_TW keeps its region as zh_tw while zh_CN reduces to
    // zh; xx and xx_BR fall back to en for this start only and leave the stored fr.
    const Case cases[] = {
        {"de_DE", "de", "de"},
        {"pt_BR", "pt", "pt"},
        {"pt-br", "pt", "pt"},
        {"zh_CN", "zh", "zh"},
        {"zh_TW", "zh_tw", "zh_tw"},
        {"xx", "en", "fr"},
        {"xx_BR", "en", "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case starts from a stored fr, so the fallback cases can show that this value
        // survives.
        QSettings().setValue(QStringLiteral("locale"), QStringLiteral("fr"));
        {
            // The inner scope destroys this translator before the store is read and the next one
            // is built, so whatever it writes is already in place.
            Gui::BaseTranslator started(QStringLiteral("vexoImageCompressor"), QString::fromLatin1(c.option));
            EXPECT_EQ(started.currentLanguage(), QString::fromLatin1(c.inForce));
        }
        EXPECT_EQ(QSettings().value(QStringLiteral("locale")).toString(), QString::fromLatin1(c.stored));
        // The next start without the option.
        Gui::BaseTranslator next(QStringLiteral("vexoImageCompressor"), QString());
        // Built without an option, this translator can only take its language from the store.
        EXPECT_EQ(next.currentLanguage(), QString::fromLatin1(c.stored));
    }
}

}  // namespace
