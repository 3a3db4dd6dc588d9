// gallery: shows one page of controls in a light or dark palette and can
// write the window to a PNG, for reviewing the QML toolkit by eye.
//
//   gallery --page gui --theme dark --grab gui-dark.png
//   gallery --list
//
// Pages are the files of the "pages" folder (qrc:/gallery/pages/<name>.qml).
// A page may come with "<name>-theme.qml": an object with `palette` and
// `textMetrics` (and optionally a bool `dark`), made the page's "themeContext".
// After a grab the page's size is printed as "<width>x<height>".

#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <base/QmlMetaTypeInit.h>
#include <gui/QmlMetaTypeInit.h>

namespace {

const Gui::Qml::MetaTypeInit s_guiQml;

constexpr const char* pagesFolder = ":/gallery/pages";

QPalette palette(bool dark)
{
    struct Roles {
        const char* window;
        const char* windowText;
        const char* base;
        const char* alternateBase;
        const char* button;
        const char* midlight;
        const char* mid;
        const char* dark;
        const char* highlight;
    };
    const Roles r = dark ? Roles{"#2b2c31", "#e8e8ec", "#1f2024", "#28292e", "#34353b", "#45464f", "#3a3b42",
                                 "#151518", "#3f66ff"}
                         : Roles{"#efeff2", "#1f2024", "#ffffff", "#f5f5f7", "#e6e6ea", "#dadbe0", "#b8b9c0",
                                 "#8e9099", "#3f66ff"};
    QPalette p;
    p.setColor(QPalette::Window, QColor(r.window));
    p.setColor(QPalette::WindowText, QColor(r.windowText));
    p.setColor(QPalette::Base, QColor(r.base));
    p.setColor(QPalette::AlternateBase, QColor(r.alternateBase));
    p.setColor(QPalette::Text, QColor(r.windowText));
    p.setColor(QPalette::Button, QColor(r.button));
    p.setColor(QPalette::ButtonText, QColor(r.windowText));
    p.setColor(QPalette::Midlight, QColor(r.midlight));
    p.setColor(QPalette::Mid, QColor(r.mid));
    p.setColor(QPalette::Dark, QColor(r.dark));
    p.setColor(QPalette::Highlight, QColor(r.highlight));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(r.windowText));
    p.setColor(QPalette::ToolTipText, QColor(r.base));
    return p;
}

QStringList pages()
{
    QStringList names;
    for (const QString& file : QDir(pagesFolder).entryList({"*.qml"}, QDir::Files, QDir::Name)) {
        if (!file.endsWith("-theme.qml"))
            names << file.chopped(4);
    }
    return names;
}

void printErrors(const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors)
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows a page of the QML toolkit's controls.");
    parser.addHelpOption();
    const QCommandLineOption pageOption("page", "The page to show.", "name", "gui");
    const QCommandLineOption themeOption("theme", "light or dark.", "theme", "light");
    const QCommandLineOption grabOption("grab", "Writes the window to a PNG file and quits.", "file");
    const QCommandLineOption listOption("list", "Lists the pages.");
    parser.addOptions({pageOption, themeOption, grabOption, listOption});
    parser.process(app);

    if (parser.isSet(listOption)) {
        for (const QString& name : pages())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    const QString page = parser.value(pageOption);
    const QString theme = parser.value(themeOption);
    if (!pages().contains(page) || (theme != "light" && theme != "dark")) {
        std::fprintf(stderr, "gallery: unknown page or theme (pages: %s)\n", qPrintable(pages().join(", ")));
        return 2;
    }
    const bool dark = theme == "dark";
    QApplication::setPalette(palette(dark));

    QQuickView view;
    QQmlEngine& engine = *view.engine();
    engine.addImportPath(Base::Qml::MetaTypeInit::importPath);
    engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
    engine.addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
#ifdef MARLO_GALLERY_IMPORT_PATH
    engine.addImportPath(QStringLiteral(MARLO_GALLERY_IMPORT_PATH));
#endif
    view.rootContext()->setContextProperty("windowContext", &view);
    view.rootContext()->setContextProperty("galleryDark", dark);

    const QString themeFile = QString("%1/%2-theme.qml").arg(pagesFolder, page);
    if (QFile::exists(themeFile)) {
        QQmlComponent component(&engine, QUrl("qrc" + themeFile));
        QObject* themeObject = component.create();
        if (!themeObject) {
            printErrors(component.errors());
            return 1;
        }
        themeObject->setParent(&view);
        if (themeObject->property("dark").isValid())
            themeObject->setProperty("dark", dark);
        view.rootContext()->setContextProperty("themeContext", themeObject);
    }

    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QString("qrc%1/%2.qml").arg(pagesFolder, page)));
    if (view.status() != QQuickView::Ready) {
        printErrors(view.errors());
        return 1;
    }
    view.setTitle(QString("gallery: %1 (%2)").arg(page, theme));
    view.show();

    if (!parser.isSet(grabOption))
        return app.exec();

    // Grab once images and animations have settled.
    const QString file = parser.value(grabOption);
    int result = 1;
    QTimer::singleShot(1500, &view, [&] {
        const QImage image = view.grabWindow();
        if (!image.isNull() && image.save(file)) {
            const QQuickItem* root = view.rootObject();
            std::printf("%dx%d\n", qRound(root->width()), qRound(root->height()));
            result = 0;
        } else {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
        }
        app.quit();
    });
    app.exec();
    return result;
}
