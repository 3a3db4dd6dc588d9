/*
 * Checks the gui module's registrations as a running program sees them. The meta-type and QML
 * routines run once however many holder objects exist, and type names and aliases resolve to their
 * ids. QML built from inline text through the shared helpers shows which types are uncreatable,
 * which helpers carry defaults, that GlobalMouse is one singleton per engine while Translator is
 * shared, and that the import version picks the IconButton. The last tests read the compiled-in
 * resources, matching the module definition to its QML files and each picture to its double-scale
 * partner.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QVariant>
#include <QtQml>

#include <base/QmlMetaTypeInit.h>
#include <gui/About.h>
#include <gui/ComboBoxItemData.h>
#include <gui/Filter.h>
#include <gui/ListModelWithIndex.h>
#include <gui/MetaTypeInit.h>
#include <gui/QmlGlobalMouse.h>
#include <gui/QmlMetaTypeInit.h>
#include <gui/RangeModel.h>
#include <gui/SortFilterModel.h>
#include <gui/Sorter.h>
#include <gui/Translator.h>

#include "MetaTypeInitRuns.h"

namespace {

// Like the units of a program: several hold the registration objects.
const Gui::MetaTypeInit s_metaTypesA;
// There are two holders of each kind, yet the routine-count test still expects a single run.
const Gui::MetaTypeInit s_metaTypesB;
const Gui::Qml::MetaTypeInit s_qmlA;
const Gui::Qml::MetaTypeInit s_qmlB;

// Each engine gets the base, gui and control-library import paths, so every module these tests
// import resolves.
std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(Base::Qml::MetaTypeInit::importPath);
    engine->addImportPath(Gui::Qml::MetaTypeInit::importPath);
    engine->addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
    return engine;
}

// Compiles the inline QML under a qrc URL and returns the created object in an owning pointer,
// which is null on failure. When error is given, the first component error is copied there.
std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& text, QString* error = nullptr)
{
    QQmlComponent component(&engine);
    component.setData(text, QUrl("qrc:/test.qml"));
    std::unique_ptr<QObject> object(component.create());
    if (error && !component.errors().isEmpty())
        *error = component.errors().first().description();
    return object;
}

// Looks up version 1.0 of the type; a missing type fails the check, but the call still goes on to
// ask the engine.
QObject* singleton(QQmlEngine& engine, const char* uri, const char* name)
{
    const int id = qmlTypeId(uri, 1, 0, name);
    EXPECT_GE(id, 0) << name;
    return engine.singletonInstance<QObject*>(id);
}

TEST(GuiRegistration, RoutinesRunOnceHoweverManyObjectsExist)
{
    // Four namespace-scope holders exist by now, yet each routine has run once.
    EXPECT_EQ(Gui::detail::metaTypeRoutineRuns(), 1);
    EXPECT_EQ(Gui::detail::qmlMetaTypeRoutineRuns(), 1);
    // With the application alive, a routine scheduled again would run at once.
    [[maybe_unused]] const Gui::MetaTypeInit more[3];
    [[maybe_unused]] const Gui::Qml::MetaTypeInit moreQml[3];
    // Six more holders change nothing.
    EXPECT_EQ(Gui::detail::metaTypeRoutineRuns(), 1);
    EXPECT_EQ(Gui::detail::qmlMetaTypeRoutineRuns(), 1);
}

TEST(GuiRegistration, MetaTypesAndAliasesNameTheirTypes)
{
    // Alias names share the id of the type they stand for: "Gui::Filter *" gives SwitchFilter* and
    // "Gui::RangeSliderModel" gives RangeModel*. The spacing before the star varies between
    // entries.
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"Gui::About", qMetaTypeId<Gui::About>()},
        {"AdvancedFilters *", qMetaTypeId<Gui::AdvancedFilters*>()},
        {"BasicFilters *", qMetaTypeId<Gui::BasicFilters*>()},
        {"Gui::Filter *", qMetaTypeId<Gui::SwitchFilter*>()},
        {"Gui::SwitchFilter*", qMetaTypeId<Gui::SwitchFilter*>()},
        {"Gui::FilterDescription", qMetaTypeId<Gui::FilterDescription>()},
        {"Gui::ListModelWithIndex *", qMetaTypeId<Gui::ListModelWithIndex*>()},
        {"Gui::RangeSliderModel", qMetaTypeId<Gui::RangeModel*>()},
        {"Gui::RangeModel*", qMetaTypeId<Gui::RangeModel*>()},
        {"Gui::SliderModel *", qMetaTypeId<Gui::SliderModel*>()},
        {"Gui::Sorter *", qMetaTypeId<Gui::Sorter*>()},
        {"Gui::SortFilterModel *", qMetaTypeId<Gui::SortFilterModel*>()},
        {"Gui::Translator *", qMetaTypeId<Gui::Translator*>()},
        {"Gui::ComboBoxItemData", qMetaTypeId<Gui::ComboBoxItemData>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lookups normalise the name as the registration did.
        EXPECT_EQ(QMetaType::type(QMetaObject::normalizedType(c.name)), c.id);
    }
}

TEST(GuiRegistration, ChoiceEntryInAVariantConvertsToItsLabel)
{
    const Gui::ComboBoxItemData entry(QStringLiteral("Lossless"), 2);
    const QVariant value = QVariant::fromValue(entry);
    // The registered conversion turns the record into its label text.
    ASSERT_TRUE(value.canConvert<QString>());
    EXPECT_EQ(value.toString(), "Lossless");
}

TEST(GuiRegistration, UncreatableTypesFailWithTheirMessages)
{
    const struct {
        const char* imports;
        const char* element;
        const char* message;
    } cases[] = {
        {"import marlo.gui 1.0", "QAction {}", "Cant'create QAction!"},
        {"import marlo.base 1.0", "ListModelWithIndex {}", "Cant'create ListModelWithIndex!"},
    };
    // One engine serves both cases; each failed create gives a null object and an error text
    // naming the type.
    auto engine = makeEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        QString error;
        const auto object = create(*engine, QByteArray(c.imports) + "\n" + c.element, &error);
        EXPECT_EQ(object, nullptr);
        EXPECT_TRUE(error.contains(c.message)) << qPrintable(error);
    }
}

TEST(GuiRegistration, CreatableHelpersComeWithTheirDefaults)
{
    auto engine = makeEngine();
    QString error;
    const auto hyperbole = create(*engine, "import marlo.gui 1.0\nSlowGrowthHyperbole {}", &error);
    ASSERT_NE(hyperbole, nullptr) << qPrintable(error);
    EXPECT_EQ(hyperbole->property("c").toDouble(), 1.0);
    EXPECT_EQ(hyperbole->property("a").toDouble(), 0.0);
    const auto linear = create(*engine, "import marlo.gui 1.0\nLinearFunc { a: 10; b: 20 }", &error);
    ASSERT_NE(linear, nullptr) << qPrintable(error);
    double mapped = 0;
    // Called by name through the meta-object, as QML would call it.
    QMetaObject::invokeMethod(linear.get(), "map", Q_RETURN_ARG(double, mapped), Q_ARG(double, 50));
    // With a 10 and b 20, map(50) = 10 + (20 - 10) * 50 / 100 = 15.
    EXPECT_DOUBLE_EQ(mapped, 15.0);
    EXPECT_NE(create(*engine, "import marlo.gui 1.0\nUnicodeFontConverter {}", &error), nullptr) << qPrintable(error);
}

TEST(GuiRegistration, EachEngineHasItsOwnGlobalMouseAndSharesTheTranslator)
{
    // Initialised before the engines, so both can hand out the one instance.
    Gui::Translator::initialize(QStringLiteral("GuiQml"), QStringLiteral("en"));
    ASSERT_NE(Gui::Translator::instance(), nullptr);

    auto first = makeEngine();
    auto second = makeEngine();
    // The QPointer turns null when the engine deletes the mouse, which the check after
    // first.reset() relies on.
    QPointer<QObject> firstMouse = singleton(*first, "marlo.gui", "GlobalMouse");
    QObject* secondMouse = singleton(*second, "marlo.gui", "GlobalMouse");
    ASSERT_NE(firstMouse, nullptr);
    ASSERT_NE(secondMouse, nullptr);
    EXPECT_NE(firstMouse, secondMouse);
    // The mouse has no QObject parent, yet it still ends with its engine.
    EXPECT_EQ(firstMouse->parent(), nullptr);
    EXPECT_NE(qobject_cast<Gui::Qml::GlobalMouse*>(firstMouse.data()), nullptr);

    EXPECT_EQ(singleton(*first, "marlo.gui", "Translator"), Gui::Translator::instance());
    EXPECT_EQ(singleton(*second, "marlo.gui", "Translator"), Gui::Translator::instance());

    // The mouse dies with its engine; the translator outlives both.
    first.reset();
    EXPECT_TRUE(firstMouse.isNull());
    second.reset();
    ASSERT_NE(Gui::Translator::instance(), nullptr);
    // Still usable after both engines are gone.
    EXPECT_NE(Gui::Translator::instance()->languageList(), nullptr);
}

TEST(GuiRegistration, ImportVersionChoosesTheIconButton)
{
    auto engine = makeEngine();
    const struct {
        const char* version;
        bool themed;
    } cases[] = {{"1.0", false}, {"1.1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        QString error;
        const auto button = create(*engine,
            QByteArray("import marlo.gui ") + c.version + " as Gui\nGui.IconButton {}", &error);
        ASSERT_NE(button, nullptr) << qPrintable(error);
        // Only the newer button has a tooltip and a turnable icon.
        EXPECT_EQ(button->property("tooltipText").isValid(), c.themed);
        EXPECT_EQ(button->property("iconRotation").isValid(), c.themed);
    }
}

// Every file type the module definition names is in the resource and
// compiles; every QML file of the folder is a type or one of the two extras.
TEST(GuiRegistration, ModuleDefinitionMatchesTheCompiledInFiles)
{
    const QString folder = QStringLiteral(":/gui/qml/marlo/gui");
    QFile qmldir(folder + "/qmldir");
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly));
    // Empty lines are skipped, and the first line must name the module.
    const QStringList lines = QString::fromUtf8(qmldir.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "module marlo.gui");

    QStringList listed;
    // Every line after the first must be a type line: an optional singleton keyword, the type
    // name, version 1.0 or 1.1, and the QML file, whose name capture 4 holds.
    const QRegularExpression typeLine(R"(^(singleton )?(\w+) (1\.[01]) (\S+\.qml)$)");
    for (const QString& line : lines.mid(1)) {
        const auto match = typeLine.match(line);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(line);
        listed << match.captured(4);
    }
    QStringList files = QDir(folder).entryList({"*.qml"}, QDir::Files);
    // removeOne fails the check when an extra is missing, and it takes each extra out before the
    // comparison.
    for (const QString extra : {"About.qml", "ApplicationWindow-PlatformMenuBar.qml"}) {
        EXPECT_TRUE(files.removeOne(extra)) << qPrintable(extra);
    }
    listed.sort();
    files.sort();
    // The sorted lists compare equal only if each file is named by exactly one type line.
    EXPECT_EQ(listed, files);

    auto engine = makeEngine();
    // The folder is listed again so that the two extras are compiled too.
    for (const QString& file : QDir(folder).entryList({"*.qml"}, QDir::Files)) {
        SCOPED_TRACE(qPrintable(file));
        // A qrc file loads synchronously, so isReady is known right after construction.
        QQmlComponent component(engine.get(), QUrl("qrc" + folder + "/" + file));
        EXPECT_TRUE(component.isReady()) << qPrintable(component.errorString());
    }
}

TEST(GuiRegistration, ControlLibraryModulesAreDefined)
{
    const struct {
        const char* qmldir;
        const char* firstLine;
    } cases[] = {
        {":/Tulip/Qml/marlo/gui/tulip/qmldir", "module marlo.gui.tulip"},
        {":/Tulip/Qml/marlo/gui/tulip/singletones/qmldir", "module marlo.gui.tulip.singletones"},
    };
    for (const auto& c : cases) {
        QFile file(c.qmldir);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.qmldir;
        // readLine keeps the line break, which trimmed removes.
        EXPECT_EQ(file.readLine().trimmed(), c.firstLine);
    }
}

// Each picture at both scales, the second twice the first's size.
TEST(GuiRegistration, PicturesComeAtTwoScales)
{
    // Names without @ are the single-scale pictures, and each must have an @2x partner.
    const QStringList names = QDir(":/image").entryList({"*.png"}, QDir::Files).filter(QRegularExpression("^[^@]+\\.png$"));
    for (const QString name : {"arrow-down", "checkbox-checked", "dialog_warning_icon", "spinner",
                               "notifications-placeholder", "logout-wide", "dropdown-arrow"}) {
        EXPECT_TRUE(names.contains(name + QStringLiteral(".png"))) << qPrintable(name);
    }
    for (const QString& file : names) {
        SCOPED_TRACE(qPrintable(file));
        const QImage normal(":/image/" + file);
        const QImage doubled(":/image/" + file.chopped(4) + "@2x.png");
        ASSERT_FALSE(normal.isNull());
        ASSERT_FALSE(doubled.isNull());
        // Multiplying a QSize by 2 doubles the width and the height alike.
        EXPECT_EQ(doubled.size(), normal.size() * 2);
        // Only the single-scale picture is checked for an alpha channel.
        EXPECT_TRUE(normal.hasAlphaChannel());
    }
    // Animated and vector pictures only have to exist; they are not paired by scale.
    for (const QString gif : {"spinner.gif", "white-spinner.gif"}) {
        EXPECT_TRUE(QFile::exists(":/image/" + gif)) << qPrintable(gif);
    }
    for (const QString svg : {"play.svg", "preferences.svg", "lock-small.svg"}) {
        EXPECT_TRUE(QFile::exists(":/image/" + svg)) << qPrintable(svg);
    }
}

}  // namespace
