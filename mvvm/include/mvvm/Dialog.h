#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <memory>
#include <vector>

class QQuickView;

namespace Mvvm::Qml {

class DialogNativeEventFilter;

// The one way QML windows open: the main window, modal dialogs and floating
// windows, each with its view model, size rules and window callbacks. Also
// keeps the file dialogs' folders and the main window's rectangle in the
// settings store, and is QML's singleton "Dialog" of "marlo.mvvm".
class Dialog : public QObject
{
    Q_OBJECT

public:
    enum IconType { NoIcon, InformationIcon, WarningIcon, CriticalIcon, QuestionIcon };
    Q_ENUM(IconType)
    enum DialogType { ApplicationModalDialog, WindowModalDialog, FloatingDialog, MainWindow };
    Q_ENUM(DialogType)
    enum ButtonType { AcceptButton, RejectButton, DestructiveButton, CriticalButton };
    Q_ENUM(ButtonType)

    // Makes the manager; the caller keeps it for the life of the
    // application. An empty start folder means the Documents folder.
    static std::unique_ptr<Dialog> initialize(const QString& startFolder, const QString& keySuffix);
    static Dialog* instance();

    // Settings for views made afterwards.
    static void addImportPath(const QString& path);
    static void addPluginPath(const QString& path);
    static void addContextProperty(const QString& name, const QVariant& value);
    // One object is made from the component for every new view.
    static void addQmlComponentContextProperty(const QString& name, const QString& url);
    static void setQuitOnMainWindowClosed(bool quit);
    static bool quitOnMainWindowClosed();
    static void setDebugMainPrefix(const QString& prefix);
    static void setDebugQmlComponentPrefix(const QString& prefix);

    // Kept when the main window closes, saved with the manager.
    static QRect mainWindowRect();

    Q_INVOKABLE static QUrl getQmlUrl(const QString& url);

    ~Dialog() override;

    // Opens a view. Modal types (0, 1) return after the window is hidden
    // again, centred over their parent; others return at once. The result
    // is the root's "dialogResult". Throws std::runtime_error with the QML
    // errors when the page does not load.
    int showDialog(const QString& view, const QVariant& viewModel, int type = ApplicationModalDialog,
                   QObject* parent = nullptr, bool hideView = false);
    int showDialog(const QString& view, QObject* viewModel, int type = ApplicationModalDialog,
                   QObject* parent = nullptr, bool hideView = false);

    // What QML calls: a failure cannot be thrown through the engine, so it
    // is logged and the result is 0. The view model is any QML value (an
    // object, a record such as Gui::About, undefined for none); one
    // parameter type for all of them, as the engine would pick the object
    // overload for a record and hand over null.
    Q_INVOKABLE int showDialog(const QString& view, int type = ApplicationModalDialog);
    Q_INVOKABLE int showDialog(const QString& view, const QJSValue& viewModel, int type = ApplicationModalDialog,
                               QObject* parent = nullptr, bool hideView = false);

    // Standard modal dialogs; each returns once the user has answered.
    Q_INVOKABLE QStringList showOpenDialog(bool singleSelect = true, const QString& filters = {},
                                           const QString& directory = {},
                                           const QString& caption = {});
    Q_INVOKABLE QString showSaveDialog(const QString& filters = {}, const QString& directory = {},
                                       const QString& caption = {}, const QString& fileName = {});
    Q_INVOKABLE QString showDirectoryDialog(const QString& directory = {},
                                            const QString& caption = {});
    // Index of the clicked button among buttons ({text, role} maps), -1
    // for none of them.
    Q_INVOKABLE int showMessageDialog(const QString& text, int icon = NoIcon,
                                      const QString& caption = {},
                                      const QVariantList& buttons = {}, int defaultIndex = -1,
                                      int escapeIndex = -1, const QString& informativeText = {},
                                      const QString& detailedText = {}, QObject* extra = nullptr);

    Q_INVOKABLE void retranslate();
    void reloadMainDialog();

    QString openDialogDirectory() const { return m_openDialogDirectory; }
    QString saveDialogDirectory() const { return m_saveDialogDirectory; }
    QString dirDialogDirectory() const { return m_dirDialogDirectory; }
    // Non-modal views still open or hidden.
    int viewCount() const { return static_cast<int>(m_views.size()); }

public slots:
    static void showMainWindow();
    static void quitApplication();

signals:
    void mainWindowClosed();

protected:
    Dialog(const QString& startFolder, const QString& keySuffix);

private slots:
    void onDialogClosed(QPointer<QQuickView> view);

private:
    QString m_keySuffix;
    QString m_openDialogDirectory;
    QString m_saveDialogDirectory;
    QString m_dirDialogDirectory;
    std::vector<std::unique_ptr<QQuickView>> m_views;
    std::unique_ptr<DialogNativeEventFilter> m_nativeEventFilter;
};

// Registers the QML module "marlo.mvvm" when the application object is
// made; any number may exist, the first one counts.
class MetaTypeInit
{
public:
    MetaTypeInit();
};

}  // namespace Mvvm::Qml
