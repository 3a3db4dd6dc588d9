#pragma once

// The view models of the product's pages, made for QML tests: the settings
// over a real update manager, the toolbar settings, and media items from
// files in a list model, as the main view model shows them.

#include <memory>

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class QAbstractItemModel;
class QQuickImageProvider;

namespace marlo::test::media {
class MediaKit;
}

namespace marlo::test {
class UpdateManagerFixture;
}

namespace marlo::test::screens {

class ItemList;
class MainRuntime;

class ScreensFactory : public QObject {
    Q_OBJECT
public:
    explicit ScreensFactory(QObject* parent);
    ~ScreensFactory() override;

    // Forgets the stored settings and makes fresh view models. The objects
    // handed out before stay valid until the next reset.
    Q_INVOKABLE void reset();

    // A provider for an engine (which deletes it) that hands out the
    // thumbnails of the current items, across resets.
    QQuickImageProvider* makeThumbnailProvider();

    // The compression settings (ViewModel::Settings) over an update manager.
    Q_INVOKABLE QObject* settings();
    // The toolbar settings (ViewModel::AdvancedCompressingSettings).
    Q_INVOKABLE QObject* toolbarSettings();
    // The toolbar's target size in bytes.
    Q_INVOKABLE double targetBytes() const;
    // The list model the media list shows (role "object").
    Q_INVOKABLE QObject* mediaItems();

    // A folder of this test process; "" when it cannot be made.
    Q_INVOKABLE QString folder(const QString& name) const;
    // Pictures written for the tests: "photo.jpg" (a 400 x 300 JPEG),
    // "alpha.png", "doc.pdf", "photo.heic", "fake.png" (text); "x-WxH.jpg"
    // is a photograph of that size, "tint-AARRGGBB-WxH.png" one colour.
    Q_INVOKABLE QString fixture(const QString& name);
    // Adds an item for the file (a path) and returns it.
    Q_INVOKABLE QObject* addItem(const QString& path);
    // Runs the event loop until every item has left InitState and
    // CompressState; false on the hang guard.
    Q_INVOKABLE bool settle();
    // Empties the list as the main view model does, removing the outputs
    // too when asked.
    Q_INVOKABLE void clearItems(bool deleteFiles);
    Q_INVOKABLE bool fileExists(const QString& localPath) const;
    // The program's main view model over a loopback-only HTTP runtime, its
    // outputs in folder("main-output"); made once per reset.
    Q_INVOKABLE QObject* mainViewModel();
    // Runs the event loop until that view model has nothing compressing;
    // false on the hang guard.
    Q_INVOKABLE bool settleMain();
    // Puts the files on the clipboard as a user's copy in a file manager does.
    Q_INVOKABLE void copyFiles(const QStringList& paths);

    // Makes the object the "dataContext" of the engine's views, as the
    // dialog manager hands the main view model to the main window.
    Q_INVOKABLE void setDataContext(QObject* viewModel);
    // The codes of the languages the program offers, the system's ("") left out.
    Q_INVOKABLE QStringList languages() const;
    // Puts the language in force for the objects made from now on.
    Q_INVOKABLE void setLanguage(const QString& code);

    // Where a test saves a picture of a screen: <build>/screenshots/<name>.png.
    Q_INVOKABLE QString screenshotPath(const QString& name) const;
    // A dark or light system palette, which the theme follows.
    Q_INVOKABLE void setDarkPalette(bool dark);
    // A notification kept for the control panel's list, made secondsAgo.
    Q_INVOKABLE void pushKept(const QString& title, const QString& description, int secondsAgo);
    // Empties the notification centre's list.
    Q_INVOKABLE void clearNotifications();
    // The warnings logged since the last call, which forgets them; the
    // first call starts the record.
    Q_INVOKABLE QStringList takeWarnings();

private:
    void ensure();

    std::unique_ptr<UpdateManagerFixture> m_updates;
    std::unique_ptr<media::MediaKit> m_kit;
    ItemList* m_items = nullptr;
    std::unique_ptr<MainRuntime> m_main;
    QString m_root;
};

}  // namespace marlo::test::screens
