#include <gui/QmlMetaTypeInit.h>

#include <atomic>

#include <QAction>
#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml>

#include <base/MetaTypeInit.h>
#include <base/QmlMetaTypeInit.h>

#include <gui/ListModelWithIndex.h>
#include <gui/MetaTypeInit.h>
#include <gui/QmlGlobalMouse.h>
#include <gui/QmlRangeFunction.h>
#include <gui/QmlScreenArea.h>
#include <gui/Translator.h>
#include <gui/UnicodeFontConverter.h>

#include "ButtonKeys.h"
#include "KeyboardPlaceKeeper.h"
#include "MetaTypeInitRuns.h"
#include "SoftwareEffects.h"

// Naming the resources' init functions links them in: nothing else in a
// static library would reach the units rcc generates.
static void initGuiResources()
{
    Q_INIT_RESOURCE(GuiQml);
    Q_INIT_RESOURCE(TulipQml);
    Q_INIT_RESOURCE(TulipImg);
}

namespace Gui::Qml {

namespace {

constexpr const char* uri = "marlo.gui";

int s_runs = 0;

void registerQmlTypes()
{
    ++s_runs;
    KeyboardPlaceKeeper::install();
    // The QML type registry outlives application objects; a second
    // application must not register the module twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    qmlRegisterType<SlowGrowthHyperbole>(uri, 1, 0, "SlowGrowthHyperbole");
    qmlRegisterType<LinearFunc>(uri, 1, 0, "LinearFunc");
    qmlRegisterType<UnicodeFontConverter>(uri, 1, 0, "UnicodeFontConverter");
    qmlRegisterType<ButtonKeys>(uri, 1, 0, "ButtonKeys");
    qmlRegisterUncreatableType<QAction>(uri, 1, 0, "QAction", QStringLiteral("Cant'create QAction!"));
    // One per engine, deleted with it.
    qmlRegisterSingletonType<GlobalMouse>(
        uri, 1, 0, "GlobalMouse", [](QQmlEngine*, QJSEngine*) -> QObject* { return new GlobalMouse; });
    qmlRegisterSingletonType<ScreenArea>(
        uri, 1, 0, "ScreenArea", [](QQmlEngine*, QJSEngine*) -> QObject* { return new ScreenArea; });
    // One per engine: the first use gives the engine the effects' pictures.
    qmlRegisterSingletonType<SoftwareEffects>(uri, 1, 0, "SoftwareEffects", [](QQmlEngine* engine, QJSEngine*) -> QObject* {
        return new SoftwareEffects(engine);
    });
    // The process-wide translator outlives every engine.
    qmlRegisterSingletonType<Translator>(uri, 1, 0, "Translator", [](QQmlEngine*, QJSEngine*) -> QObject* {
        Translator* translator = Translator::instance();
        if (translator)
            QQmlEngine::setObjectOwnership(translator, QQmlEngine::CppOwnership);
        return translator;
    });
    qmlRegisterUncreatableType<ListModelWithIndex>(
        "marlo.base", 1, 0, "ListModelWithIndex", QStringLiteral("Cant'create ListModelWithIndex!"));
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    if (scheduled.exchange(true))
        return;
    initGuiResources();
    qAddPreRoutine(registerQmlTypes);
}

// The module hands out the toolkit's and the platform's types too.
static const Base::MetaTypeInit s_baseMetaTypes;
static const Gui::MetaTypeInit s_guiMetaTypes;
static const Base::Qml::MetaTypeInit s_baseQml;
static const MetaTypeInit s_guiQml;

}  // namespace Gui::Qml

namespace Gui::detail {

int qmlMetaTypeRoutineRuns()
{
    return Qml::s_runs;
}

}  // namespace Gui::detail
