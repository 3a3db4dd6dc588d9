// Engines of the toolkit's QML tests: the module's import paths, an About
// record as "dataContext" (as the dialog manager hands it to About.qml), and
// "testSupport" for what QML cannot do itself.

#include <QAbstractItemModel>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>

#include <base/NotifySelectionModel.h>
#include <gui/About.h>
#include <gui/QmlMetaTypeInit.h>

#include "QuickTestSetup.h"
#include "QuickSupport.h"

namespace {

// Holding one instance at namespace scope has the gui module's QML types registered for this test
// binary.
const Gui::Qml::MetaTypeInit s_guiQml;

// The callback readies a QQmlEngine for the QML tests. The application fields are set first
// because About reads them from the application object, while the company is kept in the record
// itself.
const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
    engine.addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
    QCoreApplication::setApplicationName(QStringLiteral("Sample Compressor"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1.4"));
    QCoreApplication::setOrganizationName(QStringLiteral("Sample Maker"));
    Gui::About about;
    about.setCompany(QStringLiteral("Sample Maker Ltd"));
    // QVariant::fromValue stores a copy of the record, so the local About may go out of scope.
    engine.rootContext()->setContextProperty(QStringLiteral("dataContext"), QVariant::fromValue(about));
    // Parented to the engine, which deletes it along with itself.
    engine.rootContext()->setContextProperty(QStringLiteral("testSupport"), new marlo::test::QuickSupport(&engine));
});

}  // namespace

namespace marlo::test {

QObject* QuickSupport::selectionModel(QObject* model)
{
    auto* itemModel = qobject_cast<QAbstractItemModel*>(model);
    // Anything that is not an item model yields null.
    if (!itemModel)
        return nullptr;
    // Passing the item model a second time as parent ties the selection model's lifetime to that
    // model.
    return new Base::NotifySelectionModel(itemModel, itemModel);
}

void QuickSupport::setSystemPalette(bool dark)
{
    // Starts from a default palette and sets only the roles below; Highlight and HighlightedText
    // are the same in both modes.
    QPalette palette;
    palette.setColor(QPalette::Base, dark ? QColor("#1e1f22") : QColor("#ffffff"));
    palette.setColor(QPalette::AlternateBase, dark ? QColor("#26272b") : QColor("#f4f4f6"));
    palette.setColor(QPalette::Window, dark ? QColor("#2b2c30") : QColor("#efeff1"));
    palette.setColor(QPalette::WindowText, dark ? QColor("#eeeeee") : QColor("#202020"));
    palette.setColor(QPalette::Midlight, dark ? QColor("#44454b") : QColor("#dcdce0"));
    palette.setColor(QPalette::Highlight, QColor("#3f66ff"));
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    QGuiApplication::setPalette(palette);
}

}  // namespace marlo::test
