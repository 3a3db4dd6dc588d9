// gallery: shows one page of controls in a light or dark palette and can
// write the window to a PNG, for reviewing the QML toolkit by eye.
//
//   gallery --page gui --theme dark --grab gui-dark.png
//   gallery --list
//
// Pages are the files of the "pages" folder (qrc:/gallery/pages/<name>.qml).
// A page may come with "<name>-theme.qml": an object with `palette` and
// `textMetrics` (and optionally a bool `dark`), made the page's "themeContext";
// without one, the theme of the name up to its last "-" serves.
// A page's `galleryOpen()`, when it has one, opens its menus and pop-ups once
// the window shows. After a grab the page's size is printed as
// "<width>x<height>", then one line
// for each entry of the page's `galleryShown` (what it opened: `name`, `item`,
// `colour`): "shown<TAB>name<TAB>x<TAB>y<TAB>width<TAB>height<TAB>#rrggbb",
// the item's box in the window, or "hidden<TAB>name" when it does not show.
// It exits 0 only once the picture is in place and reads back whole. It
// waits for the page by frames, however long they take: only whoever runs
// it ends a page that never settles, and on SIGTERM, SIGINT or SIGHUP it
// says what the page was still waiting for.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QColor>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRect>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QVariant>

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

// An item shows when it and every item above it are visible and not clear.
bool shows(const QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    }
    return true;
}

// Whether everything the page opened is drawn at full opacity.
bool allShown(const QQuickItem* root)
{
    for (const QVariant& entry : root->property("galleryShown").toList()) {
        const auto* item = qobject_cast<const QQuickItem*>(entry.toMap().value("item").value<QObject*>());
        if (!item || !shows(item))
            return false;
        for (; item; item = item->parentItem()) {
            if (item->opacity() < 1)
                return false;
        }
    }
    return true;
}

// Whether no image of the window is still loading.
bool imagesLoaded(const QQuickItem* item)
{
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 2)  // Loading
        return false;
    for (const QQuickItem* child : item->childItems()) {
        if (!imagesLoaded(child))
            return false;
    }
    return true;
}

// Writes the picture beside the file and moves it into place, then reads it
// back: the file is either absent or whole when this returns.
bool writeWhole(const QImage& image, const QString& file)
{
    if (image.isNull())
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, "png");
    if (!writer.write(image) || !out.commit())
        return false;
    if (QImageReader(file, "png").read().size() == image.size())
        return true;
    QFile::remove(file);
    return false;
}

void printShown(const QQuickItem* root)
{
    for (const QVariant& entry : root->property("galleryShown").toList()) {
        const QVariantMap shown = entry.toMap();
        const QString name = shown.value("name").toString();
        const auto* item = qobject_cast<const QQuickItem*>(shown.value("item").value<QObject*>());
        if (!item || !shows(item)) {
            std::printf("hidden\t%s\n", qPrintable(name));
            continue;
        }
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        std::printf("shown\t%s\t%d\t%d\t%d\t%d\t%s\n", qPrintable(name), box.x(), box.y(), box.width(),
                    box.height(), qPrintable(shown.value("colour").value<QColor>().name()));
    }
}

// What the wait for the page saw at its last frame, for a signal handler.
volatile std::sig_atomic_t s_imagesLoaded = 0;
volatile std::sig_atomic_t s_allShown = 0;

void say(const char* text)
{
    if (::write(STDERR_FILENO, text, std::strlen(text)) < 0)
        return;
}

extern "C" void endedUnsettled(int)
{
    say("gallery: the page did not settle (images loaded: ");
    say(s_imagesLoaded ? "yes" : "no");
    say(", all opened shown: ");
    say(s_allShown ? "yes" : "no");
    say(")\n");
    ::_exit(1);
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
    if (parser.isSet(grabOption)) {
        // A page that never settles is ended by whoever runs the gallery.
        struct sigaction ended = {};
        ended.sa_handler = endedUnsettled;
        sigemptyset(&ended.sa_mask);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &ended, nullptr);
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

    QString themeName = page;
    while (!QFile::exists(QString("%1/%2-theme.qml").arg(pagesFolder, themeName)) && themeName.contains('-'))
        themeName.truncate(themeName.lastIndexOf('-'));
    const QString themeFile = QString("%1/%2-theme.qml").arg(pagesFolder, themeName);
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

    // What the page opens, it opens once the window has shown a frame. The
    // grab waits for asynchronous images to load and for all the page opened
    // to be fully drawn: the animations run in frames, which a software
    // renderer draws slowly, so it looks after every frame.
    const QString file = parser.value(grabOption);
    int result = 1;
    view.requestActivate();
    bool opened = false;
    bool done = false;
    const auto grab = [&] {
        const QQuickItem* root = view.rootObject();
        QImage image = view.grabWindow();
        // The software scene graph draws straight into the window.
        if (image.isNull())
            image = view.screen()->grabWindow(view.winId()).toImage();
        if (writeWhole(image, file)) {
            std::printf("%dx%d\n", qRound(root->width()), qRound(root->height()));
            printShown(root);
            result = 0;
        } else {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
        }
        app.quit();
    };
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (done)
            return;
        QQuickItem* root = view.rootObject();
        if (!opened) {
            opened = true;
            if (root->metaObject()->indexOfMethod("galleryOpen()") >= 0)
                QMetaObject::invokeMethod(root, "galleryOpen");
        }
        s_imagesLoaded = imagesLoaded(view.contentItem());
        s_allShown = allShown(root);
        if (!s_imagesLoaded || !s_allShown) {
            // Frames keep coming until then: not every load that ends asks
            // for one.
            view.update();
            return;
        }
        done = true;
        QTimer::singleShot(0, &view, grab);
    });
    app.exec();
    return result;
}
