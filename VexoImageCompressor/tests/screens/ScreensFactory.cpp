/*
 * Makes the real view models the QML screen tests bind to and keeps them alive between calls.
 * ensure lazily builds a MediaKit, whose settings are remade over an UpdateManagerFixture, and an
 * ItemList that holds the items addItem creates. mainViewModel adds a MainRuntime with the
 * program's main view model, once per reset. reset drops all of it, wipes the temporary root
 * folder and builds it afresh. Each QObject handed to QML is marked CppOwnership, so the engine
 * does not delete it. The remaining helpers set process-wide state for tests: clipboard, palette,
 * language, notifications and recorded warnings.
 */
#include "ScreensFactory.h"

#include <utility>

#include <QAbstractListModel>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QQuickImageProvider>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QVector>

#include <QClipboard>
#include <QColor>
#include <QDateTime>
#include <QPalette>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <SoftwareUpdate/Manager.h>
#include <VexoImageCompressor/ApplicationLinks.h>
#include <VexoImageCompressor/Main.h>
#include <VexoImageCompressor/Settings.h>
#include <advertisement/Advertisement.h>
#include <feedback/Links.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <gui/Translator.h>
#include <notification/Center.h>

#include "HttpRuntime.h"
#include "MediaFixtures.h"
#include "MediaTestKit.h"
#include "SettingsTestKit.h"

namespace marlo::test::screens {

// The rows of the media list: one item each, under the role "object", as
// the main view model's filter model hands them out.
class ItemList : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list: a valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only Qt::UserRole, named "object" in roleNames, yields data. Other roles and rows past
        // the end give an invalid QVariant.
        if (!index.isValid() || index.row() >= m_items.size() || role != Qt::UserRole)
            return {};
        // The shared pointer held in m_items keeps the object alive while it is a row.
        return QVariant::fromValue<QObject*>(m_items.at(index.row()).data());
    }

    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "object"}}; }

    void append(const QSharedPointer<ViewModel::MediaItem>& item)
    {
        // The row is appended at the end: with 3 items, first and last are both row 3.
        beginInsertRows({}, rowCount(), rowCount());
        m_items.append(item);
        endInsertRows();
        // The item asks to go; the list lets it, as the main view model does.
        QObject::connect(item.data(), &ViewModel::MediaItem::deleteRequested, this,
                         [this, raw = item.data()](bool deleteFile) {
                             // The row is found by searching for the raw pointer, because rows
                             // shift as other items are removed. If the item is already gone, for
                             // example after clear, nothing happens. Connecting with this as
                             // context ends the connection when the list is destroyed.
                             for (int row = 0; row < m_items.size(); ++row) {
                                 if (m_items.at(row).data() != raw)
                                     continue;
                                 // The file is removed before removeAt, which may drop the last
                                 // reference to raw and delete it.
                                 if (deleteFile && raw->outputAvailable())
                                     QFile::remove(raw->outputFilePath());
                                 beginRemoveRows({}, row, row);
                                 m_items.removeAt(row);
                                 endRemoveRows();
                                 // The search stops at the first matching row.
                                 return;
                             }
                         });
    }

    const QVector<QSharedPointer<ViewModel::MediaItem>>& items() const { return m_items; }

    void clear(bool deleteFiles)
    {
        // A reset rather than row removals, so views rebuild from the now empty list.
        beginResetModel();
        for (const auto& item : m_items) {
            if (deleteFiles && item->outputAvailable())
                QFile::remove(item->outputFilePath());
        }
        // Items whose last reference was held here are deleted now.
        m_items.clear();
        endResetModel();
    }

private:
    // Holds one shared reference per row, in display order.
    QVector<QSharedPointer<ViewModel::MediaItem>> m_items;
};

// The main view model with the services it reaches, their feeds on a closed
// loopback port.
class MainRuntime {
public:
    explicit MainRuntime(const QString& outputs)
    {
        // The output path is stored before Main is built.
        storeSettings({{QStringLiteral("Settings/path"), outputs}});
        // Only named to the desktop, which opens nothing offscreen.
        Feedback::Links::reset(std::make_unique<VexoImageCompressor::ApplicationLinks>());
        // The feed singletons are created before Main and deleted in the destructor only after
        // Main is gone.
        Feedback::NewsCenter::create(m_runtime.pool(), QStringLiteral("http://127.0.0.1:1/news.json"));
        Feedback::Advertisement::create(m_runtime.context(), QStringLiteral("imagecompressor"), QStringLiteral("1.5.0"),
                                        QStringLiteral("http://127.0.0.1:1/ads.xml"));
        Feedback::MessageCenterLaunchParams params{QStringLiteral("http://127.0.0.1:1/messages.xml"),
                                                   QStringLiteral("imagecompressor"), QStringLiteral("1.5.0"),
                                                   QStringLiteral("ubuntu-64"), 1};
        auto centre = std::make_unique<Feedback::MessageCenter>(m_runtime.pool(), std::move(params));
        main = std::make_unique<ViewModel::Main>(m_updates.manager(), m_runtime.pool(), std::move(centre));
        // The unique_ptr owns Main, so QML must not delete it.
        QQmlEngine::setObjectOwnership(main.get(), QQmlEngine::CppOwnership);
    }

    ~MainRuntime()
    {
        // Main is destroyed before the singletons it was created against, and the notification
        // centre's storage is emptied before those deleters run.
        main.reset();
        if (Notification::Center* center = Notification::Center::instance())
            center->setStorage({});
        Feedback::NewsCenter::deleter();
        Feedback::Advertisement::deleter();
        Feedback::Links::reset(nullptr);
    }

private:
    // Members are destroyed in reverse order: main first (already reset above), then m_updates,
    // and the HTTP runtime last.
    HttpRuntime m_runtime;
    UpdateManagerFixture m_updates;

public:
    std::unique_ptr<ViewModel::Main> main;
};

namespace {

class CurrentThumbnails : public QQuickImageProvider {
public:
    using Source = std::function<QQuickImageProvider*()>;
    // A Pixmap provider that only forwards each request.
    explicit CurrentThumbnails(Source source) : QQuickImageProvider(Pixmap), m_source(std::move(source)) {}

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        // The source is asked on every request, so the provider follows the factory across resets.
        // With no source provider it returns a null pixmap.
        QQuickImageProvider* provider = m_source();
        return provider ? provider->requestPixmap(id, size, requestedSize) : QPixmap();
    }

private:
    Source m_source;
};

// "tint-AARRGGBB-WxH.png": one colour all over, its alpha included.
QImage tint(const QString& name)
{
    // For "tint-11223344-4x2.png", the result is a 4 x 2 image filled with QColor("#11223344"),
    // which Qt reads as #AARRGGBB. Any other name stops the process.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^tint-([0-9a-fA-F]{8})-(\\d+)x(\\d+)\\.")).match(name);
    if (!match.hasMatch())
        qFatal("no colour and size in %s", qPrintable(name));
    // ARGB32 keeps the alpha channel the colour carries.
    QImage image(match.captured(2).toInt(), match.captured(3).toInt(), QImage::Format_ARGB32);
    image.fill(QColor(QLatin1Char('#') + match.captured(1)));
    return image;
}

// "frame-RRGGBB-N-RRGGBB-WxH.png": a frame N pixels wide in the first
// colour around the second.
QImage frame(const QString& name)
{
    // For "frame-112233-2-445566-10x8.png", the call is framed(10, 8, 2, colour of 112233, colour
    // of 445566): width, height, frame width, outer colour, inner colour.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^frame-([0-9a-fA-F]{6})-(\\d+)-([0-9a-fA-F]{6})-(\\d+)x(\\d+)\\."))
            .match(name);
    if (!match.hasMatch())
        qFatal("no colours, frame and size in %s", qPrintable(name));
    // .rgb() gives a QRgb from the six-digit colour.
    const auto colour = [](const QString& hex) { return QColor(QLatin1Char('#') + hex).rgb(); };
    return media::framed(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(2).toInt(),
                         colour(match.captured(1)), colour(match.captured(3)));
}

// Every warning of the process, for a test to see; each still goes on to
// the log.
QMutex s_warningsLock;
// Guarded by s_warningsLock, because messages may arrive from any thread.
QStringList s_warnings;
// The handler that was in force when recording began; every message is passed on to it.
QtMessageHandler s_previousHandler = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only warnings and criticals are kept; debug, info and fatal messages only go on.
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker lock(&s_warningsLock);
        s_warnings.append(message);
    }
    // Null when no handler was installed before.
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

}  // namespace

QQuickImageProvider* ScreensFactory::makeThumbnailProvider()
{
    // A QPointer because the engine owns the provider, which may outlive the factory. Once the
    // factory is deleted, the lambda returns null.
    QPointer<ScreensFactory> self(this);
    return new CurrentThumbnails([self]() -> QQuickImageProvider* {
        // The main view model's provider is preferred once mainViewModel has been called.
        // Otherwise the kit's thumbnails serve, or null before ensure.
        if (self && self->m_main)
            return self->m_main->main->thumbnailProvider();
        return self && self->m_kit ? self->m_kit->thumbnails.data() : nullptr;
    });
}

ScreensFactory::ScreensFactory(QObject* parent) : QObject(parent)
{
    // Everything the factory writes lives under this folder, which reset removes.
    m_root = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/screens");
}

ScreensFactory::~ScreensFactory()
{
    // m_items has no parent, so it is freed here. The unique_ptr members follow after this body.
    delete m_items;
}

void ScreensFactory::reset()
{
    // The teardown order is main runtime, then the list (dropping its items), then the kit whose
    // view models the items used, then the update manager under the kit's settings. After that the
    // folder is wiped and ensure rebuilds everything.
    m_main.reset();
    delete m_items;
    m_items = nullptr;
    m_kit.reset();
    m_updates.reset();
    QDir(m_root).removeRecursively();
    ensure();
}

void ScreensFactory::ensure()
{
    // The kit exists only together with m_updates and m_items, so one check covers all three.
    if (m_kit)
        return;
    m_updates = std::make_unique<UpdateManagerFixture>();
    m_kit = std::make_unique<media::MediaKit>();
    // start's settings sit over a null manager; they are replaced on the next lines.
    m_kit->start(media::choose(media::SameAsInput), folder(QStringLiteral("output")));
    // The program's settings carry the update manager the general page shows.
    m_kit->settings = QSharedPointer<ViewModel::Settings>::create(m_updates->manager());
    // restore reads back the choice start stored, including the output folder.
    m_kit->settings->restore();
    // Parentless; freed by reset or the destructor.
    m_items = new ItemList;
}

QObject* ScreensFactory::settings()
{
    ensure();
    QQmlEngine::setObjectOwnership(m_kit->settings.data(), QQmlEngine::CppOwnership);
    return m_kit->settings.data();
}

QObject* ScreensFactory::toolbarSettings()
{
    ensure();
    QQmlEngine::setObjectOwnership(m_kit->toolbar.data(), QQmlEngine::CppOwnership);
    return m_kit->toolbar.data();
}

double ScreensFactory::targetBytes() const
{
    // 0 before the first ensure. This getter is const, so it builds nothing.
    return m_kit ? m_kit->toolbar->fileSizeInByte() : 0;
}

QObject* ScreensFactory::mediaItems()
{
    ensure();
    QQmlEngine::setObjectOwnership(m_items, QQmlEngine::CppOwnership);
    return m_items;
}

QString ScreensFactory::folder(const QString& name) const
{
    const QString path = m_root + QLatin1Char('/') + name;
    // mkpath also succeeds when the folder exists, so repeated calls return the same path.
    return QDir().mkpath(path) ? path : QString();
}

QString ScreensFactory::fixture(const QString& name)
{
    const QString path = folder(QStringLiteral("inputs")) + QLatin1Char('/') + name;
    // An existing file is reused, so a name always maps to the same content until reset wipes the
    // folder.
    if (QFileInfo::exists(path))
        return path;
    const QString suffix = QFileInfo(name).suffix();
    // The first matching rule wins and prefixes come before suffixes: a "tint-" name is written as
    // PNG whatever its suffix.
    if (name.startsWith(QLatin1String("fake")))
        media::writeFile(path, "not a picture at all\n");
    else if (name.startsWith(QLatin1String("alpha")))
        media::writeWithQt(path, media::alphaBlocks(), "png");
    else if (name.startsWith(QLatin1String("tint-")))
        media::writeWithQt(path, tint(name), "png");
    else if (name.startsWith(QLatin1String("frame-")))
        media::writeWithQt(path, frame(name), "png");
    else if (suffix == QLatin1String("pdf"))
        media::writePdf(path, media::photo(400, 300));
    else if (suffix == QLatin1String("heic"))
        media::writeHeic(path, media::enginePicture(64, 48, 3), 80);
    else {
        // "name-WxH.jpg" asks for that size.
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("-(\\d+)x(\\d+)\\.")).match(name);
        // "x-640x480.jpg" gives 640 x 480; without the pattern the size is 400 x 300. The suffix
        // picks the Qt format, at quality 95.
        const int width = size.hasMatch() ? size.captured(1).toInt() : 400;
        const int height = size.hasMatch() ? size.captured(2).toInt() : 300;
        media::writeWithQt(path, media::photo(width, height), suffix.toLatin1().constData(), 95);
    }
    return path;
}

QObject* ScreensFactory::addItem(const QString& path)
{
    ensure();
    // The item is made over the kit's settings, toolbar and thumbnails. The list's shared pointer
    // owns it, hence CppOwnership.
    const auto item = m_kit->add(path);
    QQmlEngine::setObjectOwnership(item.data(), QQmlEngine::CppOwnership);
    m_items->append(item);
    return item.data();
}

bool ScreensFactory::settle()
{
    // Before anything is made, there is nothing to wait for.
    if (!m_items)
        return true;
    return media::MediaKit::pumpUntil([this] {
        // The list is re-read each round, so items removed while waiting drop out of the check.
        for (const auto& item : m_items->items()) {
            const auto state = item->state();
            if (state == ViewModel::MediaItem::InitState || state == ViewModel::MediaItem::CompressState)
                return false;
        }
        return true;
    });
}

void ScreensFactory::clearItems(bool deleteFiles)
{
    // Before ensure there is no list, and nothing happens.
    if (m_items)
        m_items->clear(deleteFiles);
}

bool ScreensFactory::fileExists(const QString& localPath) const
{
    return QFileInfo::exists(localPath);
}

}  // namespace marlo::test::screens

namespace marlo::test::screens {

QObject* ScreensFactory::mainViewModel()
{
    ensure();
    // ensure runs first so the kit and list exist alongside the main runtime. The runtime is then
    // made at most once per reset.
    if (!m_main)
        m_main = std::make_unique<MainRuntime>(folder(QStringLiteral("main-output")));
    return m_main->main.get();
}

bool ScreensFactory::settleMain()
{
    // True at once when no main view model was made. Otherwise the loop waits until its
    // compressCount is 0.
    return !m_main || media::MediaKit::pumpUntil([this] { return m_main->main->compressCount() == 0; });
}

void ScreensFactory::copyFiles(const QStringList& paths)
{
    // setMimeData takes ownership of the QMimeData, so it is not freed here.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ScreensFactory::setDataContext(QObject* viewModel)
{
    // This works only when the factory's parent is a QQmlEngine; otherwise no property is set.
    if (auto* engine = qobject_cast<QQmlEngine*>(parent()))
        engine->rootContext()->setContextProperty(QStringLiteral("dataContext"), viewModel);
}

QStringList ScreensFactory::languages() const
{
    QStringList codes = Gui::Translator::instance()->languages();
    // Removes every "" entry, which stands for the system language.
    codes.removeAll(QString());
    return codes;
}

void ScreensFactory::setLanguage(const QString& code)
{
    Gui::Translator::instance()->setLanguage(code, false);
}

QString ScreensFactory::screenshotPath(const QString& name) const
{
    const QString folder = QStringLiteral(MARLO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The name gets ".png" appended inside MARLO_SCREENSHOT_DIR, which is made if missing.
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

void ScreensFactory::pushKept(const QString& title, const QString& description, int secondsAgo)
{
    Notification::Params params;
    params.title = title;
    params.description = description;
    // The timestamp is in seconds since the epoch: secondsAgo 60 dates the notification one minute
    // back.
    params.timestamp = QDateTime::currentSecsSinceEpoch() - secondsAgo;
    Notification::Center::instance()->pushNotification(std::move(params), QString(), QPointer<QObject>(), false);
}

void ScreensFactory::clearNotifications()
{
    Notification::Center::instance()->clearNotifications(false);
}

QStringList ScreensFactory::takeWarnings()
{
    // Over the test runner's own handler, which logs without passing on and
    // is installed once the tests run.
    static const bool recording = [] {
        // The static initialiser runs once, so the handler is installed on the first call.
        // Warnings logged before that call are not kept.
        s_previousHandler = qInstallMessageHandler(recordWarning);
        return true;
    }();
    Q_UNUSED(recording)
    const QMutexLocker lock(&s_warningsLock);
    // Returns the list and leaves it empty under one lock, so no warning is lost or returned
    // twice.
    return std::exchange(s_warnings, {});
}

void ScreensFactory::setDarkPalette(bool dark)
{
    QPalette palette;
    // Each role gets the dark or the light value. Highlight and HighlightedText are the same in
    // both.
    palette.setColor(QPalette::Base, dark ? QColor("#1f2024") : QColor("#ffffff"));
    palette.setColor(QPalette::AlternateBase, dark ? QColor("#28292e") : QColor("#f5f5f7"));
    palette.setColor(QPalette::Window, dark ? QColor("#2b2c31") : QColor("#efeff2"));
    palette.setColor(QPalette::WindowText, dark ? QColor("#e8e8ec") : QColor("#1f2024"));
    palette.setColor(QPalette::Text, dark ? QColor("#e8e8ec") : QColor("#1f2024"));
    palette.setColor(QPalette::Midlight, dark ? QColor("#45464f") : QColor("#dadbe0"));
    palette.setColor(QPalette::Button, dark ? QColor("#34353b") : QColor("#e6e6ea"));
    palette.setColor(QPalette::ButtonText, dark ? QColor("#e8e8ec") : QColor("#1f2024"));
    palette.setColor(QPalette::Highlight, QColor("#3f66ff"));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Sets the palette for the whole application.
    QGuiApplication::setPalette(palette);
}

}  // namespace marlo::test::screens
