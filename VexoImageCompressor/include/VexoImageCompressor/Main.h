#pragma once

// The object behind the main window: the media list and its counts, the
// settings view models, the thumbnail and banner providers, the inputs the
// user drops, opens or pastes, and the product's web pages.

#include <deque>
#include <memory>

#include <QImage>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

#include <advertisement/AdReceiver.h>
#include <apputils/MainViewModelWithDefaultAppDb.h>
#include <base/Action.h>
#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaFilter.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>

class QQuickImageProvider;

namespace Base {
class NotifyList;
class NotifyListModel;
class ListChangedSignalArgs;
namespace Qml {
class ImageProvider;
}
}  // namespace Base

namespace ViewModel {

class Main : public AppUtils::Qml::MainViewModelWithDefaultAppDb {
    Q_OBJECT
    Q_PROPERTY(QQuickImageProvider* thumbnailProvider READ thumbnailProvider CONSTANT)
    Q_PROPERTY(QQuickImageProvider* bannerProvider READ bannerProvider CONSTANT)
    Q_PROPERTY(ViewModel::Settings* settingsViewModel READ settingsViewModel CONSTANT)
    Q_PROPERTY(ViewModel::AdvancedCompressingSettings* advancedCompressingSettings READ advancedCompressingSettings
                   CONSTANT)
    Q_PROPERTY(ViewModel::MediaFilter* mediaItems READ mediaItems CONSTANT)
    Q_PROPERTY(AppUtils::Qml::AdReceiver* adReceiver READ adReceiver CONSTANT)
    Q_PROPERTY(int itemsCount READ itemsCount NOTIFY itemsCountChanged)
    Q_PROPERTY(int compressCount READ compressCount NOTIFY compressCountChanged)
    Q_PROPERTY(Base::Action* clearItemsAction READ clearItemsAction CONSTANT)

public:
    // Throws when the application database can be neither opened nor backed
    // up and re-created.
    // Without an engine, the settings make the compression engine.
    Main(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
         const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
         std::unique_ptr<Feedback::MessageCenter> messageCenter,
         std::shared_ptr<marlo::compressor::ApplicationContext> engine = {});
    ~Main() override;

    // The name filters that pick files out of a dropped folder.
    static const QStringList& validExtensions();

    QQuickImageProvider* thumbnailProvider() const;
    QQuickImageProvider* bannerProvider() const;
    Settings* settingsViewModel() const;
    AdvancedCompressingSettings* advancedCompressingSettings() const;
    MediaFilter* mediaItems() const;
    AppUtils::Qml::AdReceiver* adReceiver();
    int itemsCount() const;
    int compressCount() const { return m_compressCount; }
    Base::Action* clearItemsAction() { return &m_clearItemsAction; }

    // paths: texts, or URLs. True when every expected file became an item.
    Q_INVOKABLE bool addItemsFromUrls(const QVariant& paths, const QString& source);
    Q_INVOKABLE bool addItems(const QStringList& paths, const QString& source);
    Q_INVOKABLE void pasteFromClipboard();

    Q_INVOKABLE void showSite();
    Q_INVOKABLE void showHelpCenter();
    Q_INVOKABLE void showTwitter();
    Q_INVOKABLE void showReddit();
    Q_INVOKABLE void showYoutube();
    Q_INVOKABLE void showFeedback();
    Q_INVOKABLE void showSupport();

public slots:
    // With deleteFiles, also the outputs the items wrote.
    void clearItems(bool deleteFiles = false);
    // Taken as dropped ones: every file, whatever its name, and the
    // pictures and documents of the folders. The rows arrive a few per
    // event-loop turn, after the calls before, so the window answers while
    // thousands are listed; "Files listed: N" is logged once all are in.
    void openFiles(const QStringList& paths) override;

signals:
    void itemsCountChanged();
    void compressCountChanged();


protected slots:
    void onMessageReceived(const Feedback::Message& message) override;

private slots:
    void onMediaListChanged(const Base::ListChangedSignalArgs& args);
    void onMediaItemStateChanged(ViewModel::MediaItem::State oldState);
    void deleteItemRequested(bool deleteFile = false);

private:
    // One openFiles call on its way into the list: its files (folders
    // already expanded), where the last argument's files begin, and how far
    // it got.
    struct Listing {
        QStringList files;
        int lastFrom = 0;
        int next = 0;
        int added = 0;
    };
    void listSlice();

    bool addItem(const QString& path, const QString& source, bool isLast);
    bool addItem(const QImage& image, const QString& source, bool isLast);
    // After the last input of a batch the banner may change.
    void requestAdvertisement(bool isLast);

    AppUtils::Qml::AdReceiver m_adReceiver;
    QSharedPointer<Base::Qml::ImageProvider> m_thumbnailProvider;
    QSharedPointer<Settings> m_settings;
    QSharedPointer<AdvancedCompressingSettings> m_toolbarSettings;
    std::unique_ptr<Base::NotifyList> m_mediaList;
    std::unique_ptr<Base::NotifyListModel> m_listModel;
    QSharedPointer<MediaFilter> m_filter;
    Base::Action m_clearItemsAction;
    int m_compressCount = 0;
    std::deque<Listing> m_listings;
};

}  // namespace ViewModel
