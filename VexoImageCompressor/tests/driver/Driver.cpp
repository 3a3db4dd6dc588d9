#include "Driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <feedback/MessageCenter.h>
#include <notification/Center.h>
#include <SoftwareUpdate/Manager.h>
#include <gui/ListModelWithIndex.h>
#include <VexoImageCompressor/Main.h>

namespace VexoImageCompressor::Drive {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int defaultWaitSeconds = 120;
// Every line the driver prints begins with a line break: the log's console
// sink writes a record and its line break in two calls, and a line of ours
// may fall between them.

// A generous limit for what a busy machine may take a while to show: a
// window, a dialog, a button coming on. No step waits a fixed time.
constexpr int stateWaitMs = 60000;
constexpr int retypeMs = 1000;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Time this thread has run: what it spent on its own work, however long the
// machine kept it waiting.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the event loop until the condition holds or the time is up; the GUI
// thread sleeps in the loop as it does in the program's own.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    return condition();
}

template <typename Enum>
QString keyOf(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

QList<QUrl> urlsOf(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return urls;
}

// Tabs and line breaks would break the line format.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

std::vector<Step> readScenario(const QString& path, QString* error)
{
    static const QStringList known{
        QStringLiteral("drop"),   QStringLiteral("paste"),  QStringLiteral("paste-image"), QStringLiteral("open"),
        QStringLiteral("wait"),   QStringLiteral("rows"),   QStringLiteral("shot"),        QStringLiteral("resize"),
        QStringLiteral("choose"), QStringLiteral("set"),    QStringLiteral("measure"),     QStringLiteral("report"),
        QStringLiteral("preferences"), QStringLiteral("texts"),
        QStringLiteral("menu"),
        QStringLiteral("pause"),
        QStringLiteral("dialog"),  QStringLiteral("tabs"),
        QStringLiteral("memory"),
        QStringLiteral("say"),     QStringLiteral("rows-reach"),
        QStringLiteral("messages"), QStringLiteral("unseen-reach"),
        QStringLiteral("dismiss"), QStringLiteral("offers"),
        QStringLiteral("dismissed-reach"), QStringLiteral("key"),
        QStringLiteral("trigger"), QStringLiteral("offered-reach"),
        QStringLiteral("click"),   QStringLiteral("focus"),  QStringLiteral("popup"),
        QStringLiteral("hover"),   QStringLiteral("shown"),  QStringLiteral("look"),
        QStringLiteral("under"),   QStringLiteral("move"),   QStringLiteral("dropdown"),
        QStringLiteral("cancel-files"), QStringLiteral("pick"), QStringLiteral("choose-files"),
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    std::vector<Step> steps;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        Step step{fields.takeFirst().trimmed(), fields};
        if (!known.contains(step.command)) {
            *error = QStringLiteral("line %1: unknown step \"%2\"").arg(number).arg(step.command);
            return {};
        }
        steps.push_back(step);
    }
    return steps;
}

// Plays the steps on the main window, then ends the event loop: 0 when every
// step was played, 3 otherwise.
class Player : public QObject {
public:
    Player(std::vector<Step> steps, QString screenshots, ViewModel::Main* main, QObject* messageCenter)
        : m_steps(std::move(steps)), m_screenshots(std::move(screenshots)), m_main(main), m_messageCenter(messageCenter)
    {
    }

    void play()
    {
        m_window = mainWindow();
        if (!m_window) {
            finish(QStringLiteral("no main window"));
            return;
        }
        // Shortcuts only reach the window that has the focus.
        m_window->requestActivate();
        if (!waitUntil([this] { return QGuiApplication::focusWindow() == m_window; }, stateWaitMs)) {
            finish(QStringLiteral("the main window never got the focus"));
            return;
        }
        for (const Step& step : m_steps) {
            const QString failure = playStep(step);
            if (!failure.isEmpty()) {
                finish(step.command + QStringLiteral(": ") + failure);
                return;
            }
        }
        finish(QString());
    }

private:
    // The window whose view was given the main view model.
    QQuickWindow* mainWindow() const
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* view = qobject_cast<QQuickView*>(window);
            if (view && view->isVisible() &&
                view->rootContext()->contextProperty(QStringLiteral("dataContext")).value<QObject*>() == m_main)
                return view;
        }
        return nullptr;
    }

    void finish(const QString& failure)
    {
        std::fflush(stdout);
        if (!failure.isEmpty())
            std::fprintf(stderr, "driver: %s\n", qPrintable(failure));
        QCoreApplication::exit(failure.isEmpty() ? 0 : 3);
    }

    QString playStep(const Step& step)
    {
        const QString& command = step.command;
        const QStringList& arguments = step.arguments;
        if (command == QLatin1String("drop"))
            return drop(arguments);
        if (command == QLatin1String("paste")) {
            auto* data = new QMimeData;
            data->setUrls(urlsOf(arguments));
            return paste(data);
        }
        if (command == QLatin1String("paste-image")) {
            const QImage image(arguments.value(0));
            if (image.isNull())
                return QStringLiteral("no picture in %1").arg(arguments.value(0));
            auto* data = new QMimeData;
            data->setImageData(image);
            return paste(data);
        }
        if (command == QLatin1String("open"))
            return open(arguments);
        if (command == QLatin1String("wait")) {
            const int seconds = arguments.isEmpty() ? defaultWaitSeconds : arguments.first().toInt();
            const Clock::time_point start = Clock::now();
            if (!waitUntil([this] { return m_main->compressCount() == 0; }, seconds * 1000))
                return QStringLiteral("%1 item(s) still compressing after %2 s").arg(m_main->compressCount()).arg(seconds);
            std::printf("\nwaited\tms\t%.0f\n", milliseconds(Clock::now() - start));
            // The rows show their last state before anyone looks.
            return drawFrame();
        }
        if (command == QLatin1String("pause")) {
            waitUntil([] { return false; }, (arguments.isEmpty() ? 0 : arguments.first().toInt()) * 1000);
            return {};
        }
        if (command == QLatin1String("rows")) {
            printRows();
            return {};
        }
        if (command == QLatin1String("shot"))
            return shot(m_window, arguments.value(0));
        if (command == QLatin1String("menu"))
            return menu(arguments);
        if (command == QLatin1String("resize")) {
            const QSize size = arguments.value(0) == QLatin1String("least")
                                   ? m_window->minimumSize()
                                   : QSize(arguments.value(0).toInt(), arguments.value(1).toInt());
            m_window->resize(size);
            if (!waitUntil([this, size] { return m_window->size() == size; }, stateWaitMs))
                return QStringLiteral("the window stayed %1x%2").arg(m_window->width()).arg(m_window->height());
            return drawFrame();
        }
        if (command == QLatin1String("choose"))
            return choose(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("set")) {
            if (!m_main->advancedCompressingSettings()->setProperty(qPrintable(arguments.value(0)), arguments.value(1)))
                return QStringLiteral("no toolbar choice \"%1\"").arg(arguments.value(0));
            return {};
        }
        if (command == QLatin1String("preferences"))
            return preferences(arguments.value(0));
        if (command == QLatin1String("dialog"))
            return lookAtFileDialog(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("tabs")) {
            printTabs();
            return {};
        }
        if (command == QLatin1String("texts")) {
            printTexts();
            return {};
        }
        if (command == QLatin1String("measure")) {
            startMeasuring();
            return {};
        }
        if (command == QLatin1String("report")) {
            report();
            return {};
        }
        if (command == QLatin1String("memory")) {
            printMemory();
            return {};
        }
        if (command == QLatin1String("dismiss")) {
            dismissBoxes();
            return {};
        }
        if (command == QLatin1String("cancel-files")) {
            cancelFileDialogs();
            return {};
        }
        if (command == QLatin1String("choose-files"))
            return chooseFiles(arguments);
        if (command == QLatin1String("offers")) {
            answerOffers(arguments.value(0));
            return {};
        }
        if (command == QLatin1String("dismissed-reach")) {
            const int count = arguments.value(0).toInt();
            const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : defaultWaitSeconds;
            if (!waitUntil([this, count] { return m_dismissed >= count; }, seconds * 1000))
                return QStringLiteral("%1 box(es) closed after %2 s").arg(m_dismissed).arg(seconds);
            return {};
        }
        if (command == QLatin1String("key"))
            return typeKeys(arguments);
        if (command == QLatin1String("trigger")) {
            QObject* entry = menuEntry(arguments.value(0), arguments.value(1));
            if (!entry)
                return QStringLiteral("no entry \"%1\" in a menu \"%2\"").arg(arguments.value(1), arguments.value(0));
            QMetaObject::invokeMethod(entry, "trigger");
            return {};
        }
        if (command == QLatin1String("offered-reach")) {
            const int count = arguments.value(0).toInt();
            const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : defaultWaitSeconds;
            if (!waitUntil([this, count] { return m_offered >= count; }, seconds * 1000))
                return QStringLiteral("%1 offer(s) answered after %2 s").arg(m_offered).arg(seconds);
            return {};
        }
        if (command == QLatin1String("click"))
            return click(arguments.value(0), QPointF(arguments.value(1).toDouble(), arguments.value(2).toDouble()));
        if (command == QLatin1String("pick"))
            return pick(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("hover"))
            return hover(arguments.value(0));
        if (command == QLatin1String("shown")) {
            const QString name = arguments.value(0);
            const QString property = arguments.value(1);
            const QString value = arguments.value(2);
            const auto reached = [this, name, property, value] {
                const QQuickItem* item = shownItem(name);
                return item && (property.isEmpty() || item->property(qPrintable(property)).toString() == value);
            };
            if (!waitUntil(reached, stateWaitMs))
                return QStringLiteral("no item \"%1\" shown with %2 \"%3\"").arg(name, property, value);
            return drawFrame();
        }
        if (command == QLatin1String("look"))
            return look(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("move")) {
            const QPoint place(arguments.value(0).toInt(), arguments.value(1).toInt());
            m_window->setPosition(place);
            if (!waitUntil([this, place] { return m_window->position() == place; }, stateWaitMs))
                return QStringLiteral("the window stayed at %1,%2").arg(m_window->x()).arg(m_window->y());
            const QRect screen = m_window->screen()->availableGeometry();
            std::printf("\nmoved\t%d\t%d\t%d\t%d\t%d\t%d\n", place.x(), place.y(), screen.x(), screen.y(),
                        screen.width(), screen.height());
            std::fflush(stdout);
            return drawFrame();
        }
        if (command == QLatin1String("dropdown"))
            return dropDown(arguments.value(0));
        if (command == QLatin1String("under"))
            return under(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("focus")) {
            printFocus(arguments.value(0));
            return {};
        }
        if (command == QLatin1String("popup"))
            return popup(arguments.value(0), arguments.value(1));
        if (command == QLatin1String("say")) {
            std::printf("\nsay\t%s\n", qPrintable(arguments.join(QLatin1Char(' '))));
            std::fflush(stdout);
            return {};
        }
        if (command == QLatin1String("rows-reach")) {
            const int count = arguments.value(0).toInt();
            const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : defaultWaitSeconds;
            if (!waitUntil([this, count] { return m_main->itemsCount() >= count; }, seconds * 1000))
                return QStringLiteral("%1 row(s) after %2 s").arg(m_main->itemsCount()).arg(seconds);
            return {};
        }
        if (command == QLatin1String("messages")) {
            if (!m_messageCenter || !QMetaObject::invokeMethod(m_messageCenter, "reload"))
                return QStringLiteral("no message centre");
            return {};
        }
        if (command == QLatin1String("unseen-reach")) {
            const int count = arguments.value(0).toInt();
            const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : defaultWaitSeconds;
            Notification::Center* centre = Notification::Center::instance();
            if (!centre)
                return QStringLiteral("no notification centre");
            if (!waitUntil([centre, count] { return centre->unseenNotificationsCount() >= count; }, seconds * 1000))
                return QStringLiteral("%1 unseen after %2 s").arg(centre->unseenNotificationsCount()).arg(seconds);
            return {};
        }
        return QStringLiteral("unknown step");
    }

    // The list of rows when the page has one, else the window's content.
    QPointF listCentre() const
    {
        QQuickItem* root = m_window->contentItem();
        for (const char* name : {"mediaListView", "mediaList"}) {
            if (auto* list = root->findChild<QQuickItem*>(QLatin1String(name)); list && list->isVisible())
                return list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        }
        return QPointF(m_window->width() / 2.0, m_window->height() / 2.0);
    }

    QString drop(const QStringList& paths)
    {
        QMimeData data;
        data.setUrls(urlsOf(paths));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        const QPointF centre = listCentre();
        const QPoint at = centre.toPoint();

        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        QDragMoveEvent move(at + QPoint(4, 4), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &move);
        QDropEvent dropped(QPointF(at + QPoint(4, 4)), actions, &data, Qt::LeftButton, Qt::NoModifier);
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(m_window, &dropped);
        m_dropMs = std::max(m_dropMs, milliseconds(Clock::now() - start));
        m_dropEnd = Clock::now();
        m_frameAfterDrop = true;
        std::printf("\ndrop\t%d\n", dropped.isAccepted() ? 1 : 0);
        return {};
    }

    // The window may act on a key a little later (menus do): the step ends
    // when the list has grown.
    QString listGrows(int before) const
    {
        if (!waitUntil([this, before] { return m_main->itemsCount() > before; }, stateWaitMs))
            return QStringLiteral("nothing was added to the list");
        return {};
    }

    QString paste(QMimeData* data)
    {
        const int before = m_main->itemsCount();
        QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
        QTest::keyClick(m_window, Qt::Key_V, Qt::ControlModifier);
        return listGrows(before);
    }

    // The files' folder and their names as a user types them into a file
    // dialog; a failure when they cannot be chosen in one dialog.
    static QString namesToType(const QStringList& paths, QString& folder, QString& typed)
    {
        if (paths.isEmpty())
            return QStringLiteral("no files");
        folder = QFileInfo(paths.first()).absolutePath();
        QStringList names;
        for (const QString& path : paths) {
            if (QFileInfo(path).absolutePath() != folder)
                return QStringLiteral("the files of one dialog must share a folder");
            names << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
        }
        typed = names.join(QLatin1Char(' '));
        return QString();
    }

    // The file dialog answers as a user would: the folder chosen, the names
    // typed, "Open" pressed.
    QString open(const QStringList& paths)
    {
        QString folder;
        QString typed;
        if (const QString failure = namesToType(paths, folder, typed); !failure.isEmpty())
            return failure;
        const int before = m_main->itemsCount();
        if (const QString failure = answerFileDialog([&](QFileDialog* dialog) {
                return fillFileDialog(dialog, folder, typed);
            });
            !failure.isEmpty())
            return failure;
        return listGrows(before);
    }

    // The file dialog on a folder, as a user sees it once the folder is
    // listed: pictured as NAME, its buttons and whether a column cuts its
    // texts printed, then cancelled.
    QString lookAtFileDialog(const QString& folder, const QString& name)
    {
        return answerFileDialog([&](QFileDialog* dialog) -> QString {
            dialog->setDirectory(folder);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!view)
                return QStringLiteral("the file dialog has no detail view");
            // Names come first, then sizes and dates from a thread of the dialog's.
            const auto listed = [view] {
                const QAbstractItemModel* model = view->model();
                const QModelIndex root = view->rootIndex();
                if (!model || model->rowCount(root) == 0)
                    return false;
                for (int row = 0; row < model->rowCount(root); ++row) {
                    if (model->index(row, 1, root).data().toString().isEmpty())
                        return false;
                }
                return true;
            };
            if (!waitUntil(listed, stateWaitMs))
                return QStringLiteral("the dialog never listed %1").arg(folder);
            if (!m_screenshots.isEmpty() &&
                !dialog->grab().save(QDir(m_screenshots).filePath(name + QStringLiteral(".png"))))
                return QStringLiteral("cannot save the dialog's picture");
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && !button->text().isEmpty())
                    std::printf("\ndialog-button\t%s\n", field(button->text()).toUtf8().constData());
            }
            const QHeaderView* header = view->header();
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                int needed = header->sectionSizeHint(column);
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    needed = std::max(needed,
                                      view->sizeHintForIndex(view->model()->index(row, column, view->rootIndex())).width());
                // Where the column ends in the view, and the view's width:
                // beyond it the column is cut until one scrolls.
                std::printf("\ndialog-column\t%s\t%d\t%d\t%d\t%d\n",
                            field(view->model()->headerData(column, Qt::Horizontal).toString()).toUtf8().constData(),
                            header->sectionSize(column), needed,
                            header->sectionViewportPosition(column) + header->sectionSize(column),
                            view->viewport()->width());
            }
            std::fflush(stdout);
            dialog->reject();
            return {};
        });
    }

    // Ctrl+O, and the dialog that opens answered by the function: the
    // dialog runs a loop of its own, so it is looked for from a timer
    // started before. A dialog the function leaves open is cancelled.
    QString answerFileDialog(const std::function<QString(QFileDialog*)>& answer)
    {
        QString failure = QStringLiteral("no file dialog appeared");
        bool answered = false;
        bool gaveUp = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, this, [&] {
            QFileDialog* dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible())
                    dialog = candidate;
            }
            if (!dialog || answered)
                return;
            // One that comes too late is closed, so the run can end.
            if (gaveUp) {
                dialog->reject();
                return;
            }
            answered = true;
            failure = answer(dialog);
            if (!failure.isEmpty() && dialog->isVisible())
                dialog->reject();
        });
        look.start(50);
        QTimer::singleShot(stateWaitMs, &look, [&] { gaveUp = !answered; });
        QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
        waitUntil([&] { return answered || gaveUp; }, 2 * stateWaitMs);
        return answered ? failure : QStringLiteral("no file dialog appeared");
    }

    QString fillFileDialog(QFileDialog* dialog, const QString& folder, const QString& typed)
    {
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* openButton = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!edit || !openButton)
            return QStringLiteral("the file dialog has no name field or no Open button");
        // The dialog lists the folder on a thread of its own. Open judges the
        // names when they are typed and comes on only for files the listing
        // already holds; the listing may also rewrite the name field. So the
        // names are typed again, as a user would, until Open takes them.
        QElapsedTimer sinceTyped;
        const auto type = [&] {
            edit->setFocus();
            edit->clear();
            QTest::keyClicks(edit, typed);
            if (QCompleter* completer = edit->completer(); completer && completer->popup())
                completer->popup()->hide();
            sinceTyped.start();
        };
        type();
        const bool ready = waitUntil([&] {
            if (edit->text() != typed || (!openButton->isEnabled() && sinceTyped.elapsed() > retypeMs))
                type();
            return edit->text() == typed && openButton->isEnabled();
        }, stateWaitMs);
        if (!m_screenshots.isEmpty())
            dialog->grab().save(QDir(m_screenshots).filePath(QStringLiteral("open-dialog.png")));
        if (!ready)
            return QStringLiteral("Open is disabled with \"%1\" typed").arg(typed);
        QTest::mouseClick(openButton, Qt::LeftButton);
        if (!waitUntil([dialog] { return !dialog->isVisible(); }, stateWaitMs))
            return QStringLiteral("the dialog stayed open with \"%1\" typed").arg(typed);
        return {};
    }

    QString choose(const QString& listName, const QString& text)
    {
        ViewModel::AdvancedCompressingSettings* toolbar = m_main->advancedCompressingSettings();
        Gui::ListModelWithIndex* list = nullptr;
        if (listName == QLatin1String("format"))
            list = toolbar->extensionTypeList();
        else if (listName == QLatin1String("optimization"))
            list = toolbar->optimizationList();
        else if (listName == QLatin1String("unit"))
            list = toolbar->unitList();
        if (!list)
            return QStringLiteral("no toolbar list \"%1\"").arg(listName);
        const int index = list->list().indexOf(text);
        if (index < 0)
            return QStringLiteral("no \"%1\" in %2 (%3)").arg(text, listName, list->list().join(QStringLiteral(", ")));
        list->setIndex(index);
        return {};
    }

    // The scene's items below item, by their places in the scene: a list's
    // rows are not the list's children as objects.
    static void collectItems(QQuickItem* item, QList<QQuickItem*>& items)
    {
        items << item;
        for (QQuickItem* child : item->childItems())
            collectItems(child, items);
    }

    // What the window shows under each item: the row's description. Only
    // the rows the list has made (those in view and near it) are found.
    QHash<QObject*, QString> descriptions() const
    {
        QHash<QObject*, QString> texts;
        QList<QQuickItem*> items;
        collectItems(m_window->contentItem(), items);
        for (QQuickItem* item : items) {
            auto* media = qobject_cast<ViewModel::MediaItem*>(item->property("viewModel").value<QObject*>());
            if (!media)
                continue;
            QList<QQuickItem*> parts;
            collectItems(item, parts);
            for (QQuickItem* part : parts) {
                if (part->objectName() == QLatin1String("description"))
                    texts.insert(media, part->property("text").toString());
            }
        }
        return texts;
    }

    void printRows()
    {
        const QHash<QObject*, QString> shown = descriptions();
        QAbstractItemModel* model = m_main->mediaItems();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QVariant object = model->data(model->index(row, 0), Base::NotifyListModel::ObjectRole);
            auto* item = qobject_cast<ViewModel::MediaItem*>(object.value<QObject*>());
            if (!item)
                continue;
            const QStringList fields{
                QStringLiteral("row"),
                QString::number(row),
                field(item->title()),
                keyOf(item->state()),
                keyOf(item->error()),
                field(item->inputSize()),
                field(item->outputSize()),
                QString::number(item->savings()),
                QString::number(item->inputBytes()),
                QString::number(item->outputBytes()),
                item->inputFilePath(),
                item->outputFilePath(),
                field(shown.value(item)),
            };
            // Translated texts are UTF-8 whatever the process's locale.
            std::printf("\n%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
        }
        std::fflush(stdout);
    }

    // As the menu and the toolbar's "Auto" link open them: over the list.
    QString preferences(const QString& page)
    {
        QObject* root = rootObject();
        if (!root)
            return QStringLiteral("the window has no root object");
        if (page == QLatin1String("optimization")) {
            if (!QMetaObject::invokeMethod(root, "showOptimizationTab"))
                return QStringLiteral("the window cannot show the optimization page");
        } else {
            auto* action = root->property("preferencesAction").value<QObject*>();
            if (!action || !QMetaObject::invokeMethod(action, "trigger"))
                return QStringLiteral("the window has no preferences action");
        }
        const auto general = [this] {
            auto* found = m_window->contentItem()->findChild<QQuickItem*>(QStringLiteral("generalSettings"));
            return found && found->window() == m_window ? found : nullptr;
        };
        if (!waitUntil([&general] { return general() != nullptr; }, stateWaitMs))
            return QStringLiteral("the preferences did not show");
        // The layer fades in and slides into place: it has opened once it is
        // opaque and a new frame leaves it where it was.
        const auto opaque = [&general] {
            for (const QQuickItem* item = general(); item; item = item->parentItem()) {
                if (item->opacity() < 1.0)
                    return false;
            }
            return true;
        };
        if (!waitUntil(opaque, stateWaitMs))
            return QStringLiteral("the preferences stayed translucent");
        QPointF before;
        QPointF after = general()->mapToScene({0, 0});
        do {
            before = after;
            if (const QString failure = drawFrame(); !failure.isEmpty())
                return failure;
            if (!general())
                return QStringLiteral("the preferences closed");
            after = general()->mapToScene({0, 0});
        } while (after != before);
        return {};
    }

    // Each tab of the preferences' side bar: its title and whether its
    // label cuts it.
    void printTabs()
    {
        QList<QQuickItem*> items;
        collectItems(m_window->contentItem(), items);
        for (QQuickItem* panel : items) {
            if (panel->objectName() != QLatin1String("settingsPanel") || !panel->isVisible())
                continue;
            const QQuickItem* frame = panel->parentItem();
            const QRectF shown = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
            std::printf("\npreferences\t%.1f\t%.1f\t%d\n", shown.left(), shown.right(), m_window->width());
        }
        for (QQuickItem* tab : items) {
            if (!tab->isVisible() || !tab->objectName().startsWith(QLatin1String("settingsTab")))
                continue;
            QList<QQuickItem*> parts;
            collectItems(tab, parts);
            for (QQuickItem* part : parts) {
                const QVariant truncated = part->property("truncated");
                if (!truncated.isValid())
                    continue;
                std::printf("\ntab\t%s\t%s\t%d\t%d\t%.0f\n", qPrintable(tab->objectName()),
                            field(part->property("text").toString()).toUtf8().constData(), truncated.toBool() ? 1 : 0,
                            part->property("font").value<QFont>().bold() ? 1 : 0, tab->width());
            }
        }
        std::fflush(stdout);
    }

    static QStringList shownTexts(const QObject* object)
    {
        QStringList texts;
        for (const char* name : {"text", "title", "placeholderText", "tooltipText"}) {
            const QVariant value = object->property(name);
            if (value.userType() == QMetaType::QString && !value.toString().isEmpty())
                texts << value.toString();
        }
        return texts;
    }

    static void printTexts(const char* kind, const QObject* object)
    {
        for (const QString& text : shownTexts(object))
            std::printf("\ntext\t%s\t%s\n", kind, field(text).toUtf8().constData());
    }

    // A menu's text as the bar shows it: the "&" that marks the letter of
    // its key left out ("&&" shows one "&").
    static QString withoutMnemonic(const QString& text)
    {
        QString shown;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        return shown;
    }

    void printTexts()
    {
        std::printf("\ntexts\n");
        QList<QQuickItem*> items;
        collectItems(m_window->contentItem(), items);
        for (QQuickItem* item : items) {
            if (item->isVisible())
                printTexts("item", item);
        }
        // Menus are no items: the menu bar holds them as objects.
        const QQmlListReference bar = menus();
        for (int m = 0; m < bar.count(); ++m) {
            QObject* menu = bar.at(m);
            const QString title = withoutMnemonic(menu->property("title").toString());
            if (!title.isEmpty())
                std::printf("\ntext\tmenu\t%s\n", field(title).toUtf8().constData());
            const QQmlListReference entries(menu, "items");
            for (int i = 0; i < entries.count(); ++i)
                printTexts("menu", entries.at(i));
        }
        std::fflush(stdout);
    }

    // Ends once the window has drawn a frame with what changed so far.
    QString drawFrame(QQuickWindow* window = nullptr)
    {
        if (!window)
            window = m_window;
        bool drawn = false;
        const QMetaObject::Connection swapped =
            QObject::connect(window, &QQuickWindow::frameSwapped, this, [&drawn] { drawn = true; });
        window->update();
        waitUntil([&drawn] { return drawn; }, stateWaitMs);
        QObject::disconnect(swapped);
        return drawn ? QString() : QStringLiteral("the window drew no frame");
    }

    QObject* rootObject() const
    {
        auto* view = qobject_cast<QQuickView*>(m_window);
        return view ? view->rootObject() : nullptr;
    }

    // The menus of the main window's own menu bar; empty when it has none.
    QQmlListReference menus() const
    {
        QObject* root = rootObject();
        QObject* bar = root ? root->property("menuBar").value<QObject*>() : nullptr;
        return bar ? QQmlListReference(bar, "menus") : QQmlListReference();
    }

    // The entry of the main window's own menu bar, by the menu's title and
    // the entry's text.
    QObject* menuEntry(const QString& menuTitle, const QString& entryText) const
    {
        const QQmlListReference bar = menus();
        for (int i = 0; i < bar.count(); ++i) {
            QObject* menu = bar.at(i);
            if (withoutMnemonic(menu->property("title").toString()) != menuTitle)
                continue;
            const QQmlListReference entries(menu, "items");
            for (int j = 0; j < entries.count(); ++j) {
                if (entries.at(j)->property("text").toString() == entryText)
                    return entries.at(j);
            }
        }
        return nullptr;
    }

    QString menu(const QStringList& arguments)
    {
        QObject* entry = menuEntry(arguments.value(0), arguments.value(1));
        if (!entry)
            return QStringLiteral("no entry \"%1\" in a menu \"%2\"").arg(arguments.value(1), arguments.value(0));
        const QList<QWindow*> before = QGuiApplication::topLevelWindows();
        QString failure;
        bool busy = false;
        bool done = false;
        QMetaObject::invokeMethod(entry, "trigger");
        // A modal window returns only once closed: it is looked at and
        // closed from inside its own loop.
        const bool opened = waitUntil([&] {
            if (done || busy)
                return done;
            QQuickWindow* window = nullptr;
            for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
                if (!before.contains(candidate) && candidate->isVisible())
                    window = qobject_cast<QQuickWindow*>(candidate);
            }
            if (!window)
                return false;
            busy = true;
            failure = describe(window, arguments.value(2));
            window->close();
            done = true;
            return true;
        }, stateWaitMs);
        if (!opened)
            return QStringLiteral("no window opened");
        if (!waitUntil([&before] { return QGuiApplication::topLevelWindows() == before; }, stateWaitMs))
            return QStringLiteral("the window stayed");
        return failure;
    }

    QString describe(QQuickWindow* window, const QString& name)
    {
        const QString failure = name.isEmpty() ? QString() : shot(window, name);
        const QRect opened = window->geometry();
        const QRect main = m_window->geometry();
        std::printf("\nwindow\t%s\t%d\t%d\t%d\t%d\n", qPrintable(field(window->title())), opened.x(), opened.y(),
                    opened.width(), opened.height());
        std::printf("\nmain\t%d\t%d\t%d\t%d\n", main.x(), main.y(), main.width(), main.height());
        return failure;
    }

    QString shot(QQuickWindow* window, const QString& name)
    {
        if (m_screenshots.isEmpty())
            return {};
        if (!QDir().mkpath(m_screenshots))
            return QStringLiteral("cannot make %1").arg(m_screenshots);
        const QString path = QDir(m_screenshots).filePath(name + QStringLiteral(".png"));
        // The picture is the last frame drawn: draw one with what changed.
        if (const QString failure = drawFrame(window); !failure.isEmpty())
            return failure;
        // The software renderer paints into the window's backing store,
        // which the screen hands out; a scene graph on a GPU grabs itself.
        QImage picture = window->screen()->grabWindow(window->winId()).toImage();
        if (picture.isNull())
            picture = window->grabWindow();
        if (picture.isNull())
            return QStringLiteral("the window gave no picture (%1x%2, exposed %3)")
                .arg(window->width()).arg(window->height()).arg(window->isExposed());
        // A picture cut to the window's size in its own pixels, or one of a
        // size the window never had, shows it as it was not drawn.
        const qreal ratio = window->devicePixelRatio();
        const QSize whole(qRound(window->width() * ratio), qRound(window->height() * ratio));
        if (picture.size() != whole)
            return QStringLiteral("the picture is %1x%2, the window %3x%4 at %5, %6x%7 pixels")
                .arg(picture.width()).arg(picture.height()).arg(window->width()).arg(window->height())
                .arg(ratio).arg(whole.width()).arg(whole.height());
        if (!picture.save(path))
            return QStringLiteral("cannot save %1").arg(path);
        return {};
    }

    // A 10 ms timer on the GUI thread: how late each tick comes is how long
    // the thread was kept from its events. Frames are timed from the start
    // of their synchronisation to the swap (the software renderer draws on
    // the GUI thread). The thread's processor time between two ticks is the
    // longest stretch of its own work, which a busy machine does not stretch.
    void startMeasuring()
    {
        m_measureStart = Clock::now();
        m_lastTick = m_measureStart;
        m_lastTickCpuMs = threadCpuMs();
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(10);
        QObject::connect(&m_ticker, &QTimer::timeout, this, [this] {
            const Clock::time_point now = Clock::now();
            const double delay = std::max(0.0, milliseconds(now - m_lastTick) - 10.0);
            if (delay > m_largestDelay) {
                m_largestDelay = delay;
                m_largestDelayAt = milliseconds(now - m_measureStart);
            }
            m_delays.push_back(delay);
            m_lastTick = now;
            // What the thread worked between two ticks, however long a busy
            // machine kept it waiting meanwhile.
            const double cpu = threadCpuMs();
            m_largestTickGapCpuMs = std::max(m_largestTickGapCpuMs, cpu - m_lastTickCpuMs);
            m_lastTickCpuMs = cpu;
        });
        QObject::connect(m_window, &QQuickWindow::beforeSynchronizing, this,
                         [this] { m_frameStart = Clock::now(); }, Qt::DirectConnection);
        QObject::connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
            const Clock::time_point now = Clock::now();
            m_frames.push_back(milliseconds(now - m_frameStart));
            // The rows a drop adds are made while the next frame is prepared.
            if (m_frameAfterDrop)
                m_dropToFrameMs = std::max(m_dropToFrameMs, milliseconds(now - m_dropEnd));
            m_frameAfterDrop = false;
        }, Qt::DirectConnection);
        // Notifications made before the thread got back to its queue of
        // events: a marker queued at a group's first one runs once the work
        // queued before it is done, and so closes the group. A count, not a
        // time: a slower or busier machine gives the same.
        if (Notification::Center* centre = Notification::Center::instance()) {
            QObject::connect(centre->notifications(), &Base::NotifyList::listChanged, this,
                             [this](const Base::ListChangedSignalArgs& args) {
                if (args.action() != Base::ListChangedSignalArgs::Insert)
                    return;
                if (m_notificationsThisTurn == 0)
                    QMetaObject::invokeMethod(this, [this] {
                        m_mostNotificationsInATurn = std::max(m_mostNotificationsInATurn, m_notificationsThisTurn);
                        m_notificationsThisTurn = 0;
                    }, Qt::QueuedConnection);
                m_notificationsThisTurn += static_cast<int>(args.items().size());
            });
        }
        m_ticker.start();
    }

    void report()
    {
        m_ticker.stop();
        const auto largest = [](const std::vector<double>& values) {
            return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
        };
        std::printf("\nstall\twall-s\t%.2f\n", milliseconds(Clock::now() - m_measureStart) / 1000.0);
        std::printf("\nstall\tticks\t%zu\n", m_delays.size());
        std::printf("\nstall\tlargest-delay-ms\t%.1f\n", largest(m_delays));
        std::printf("\nstall\tlargest-delay-at-s\t%.2f\n", m_largestDelayAt / 1000.0);
        std::printf("\nstall\tlongest-drop-ms\t%.1f\n", m_dropMs);
        std::printf("\nstall\tdrop-to-frame-ms\t%.1f\n", m_dropToFrameMs);
        std::printf("\nstall\tp99-delay-ms\t%.1f\n", percentile(m_delays, 0.99));
        std::printf("\nstall\tmedian-delay-ms\t%.1f\n", percentile(m_delays, 0.5));
        std::printf("\nstall\tframes\t%zu\n", m_frames.size());
        std::printf("\nstall\tlongest-frame-ms\t%.1f\n", largest(m_frames));
        std::printf("\nstall\tp99-frame-ms\t%.1f\n", percentile(m_frames, 0.99));
        std::printf("\nstall\tlargest-tick-gap-cpu-ms\t%.1f\n", m_largestTickGapCpuMs);
        std::printf("\nstall\tmost-notifications-in-a-turn\t%d\n",
                    std::max(m_mostNotificationsInATurn, m_notificationsThisTurn));
        std::fflush(stdout);
    }

    // A modal box that opens by itself (the update check's failure box) runs
    // a loop of its own, under which the step that was playing cannot
    // return: from now on each is described and closed.
    void dismissBoxes()
    {
        QObject::connect(&m_dismisser, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Translated texts are UTF-8 whatever the process's locale.
            std::printf("\ndismissed\t%s\t%s\n", field(box->text()).toUtf8().constData(),
                        field(box->informativeText()).toUtf8().constData());
            std::fflush(stdout);
            box->reject();
            ++m_dismissed;
        });
        m_dismisser.start(50);
    }

    // The update offer runs a loop of its own too: from now on each is
    // described, pictured as NAME when given, and answered "Remind Me Later".
    void answerOffers(const QString& name)
    {
        QObject::connect(&m_offerWatch, &QTimer::timeout, this, [this, name] {
            QWidget* offer = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->findChild<QTextEdit*>(QStringLiteral("releaseNotes")))
                    offer = window;
            }
            auto* later = offer ? offer->findChild<QPushButton*>(QStringLiteral("laterButton")) : nullptr;
            if (!later)
                return;
            const auto* notes = offer->findChild<QTextEdit*>(QStringLiteral("releaseNotes"));
            const auto* description = offer->findChild<QLabel*>(QStringLiteral("descriptionLabel"));
            const QString shown = notes->toPlainText();
            // UTF-8 whatever the process's locale, as the boxes' texts.
            std::printf("\noffer\t%s\t%s\t%s\n",
                        field(description ? description->text() : QString()).toUtf8().constData(),
                        field(shown.left(80)).toUtf8().constData(), field(shown.right(12)).toUtf8().constData());
            if (!name.isEmpty() && !m_screenshots.isEmpty() && QDir().mkpath(m_screenshots))
                offer->grab().save(QDir(m_screenshots).filePath(name + QStringLiteral(".png")));
            std::fflush(stdout);
            ++m_offered;
            later->click();
        });
        m_offerWatch.start(50);
    }

    // Each key goes where the keyboard is: a menu of the bar shows in a
    // window of its own. A key that closes that window destroys it, so the
    // release goes to a window only while it is there.
    QString typeKeys(const QStringList& keys)
    {
        for (const QString& text : keys) {
            const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
            if (sequence.count() != 1 || sequence[0] == 0)
                return QStringLiteral("not one key: \"%1\"").arg(text);
            const auto key = static_cast<Qt::Key>(sequence[0] & ~Qt::KeyboardModifierMask);
            const auto modifiers = static_cast<Qt::KeyboardModifiers>(sequence[0] & Qt::KeyboardModifierMask);
            QPointer<QWindow> target = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : m_window;
            QTest::keyPress(target.data(), key, modifiers);
            if (target)
                QTest::keyRelease(target.data(), key, modifiers);
        }
        return drawFrame();
    }

    QObject* named(const QString& name) const
    {
        QObject* root = rootObject();
        if (!root)
            return nullptr;
        if (QObject* found = root->findChild<QObject*>(name))
            return found;
        // The rows of a list view are nobody's children: look through the
        // items and what each holds.
        return namedWithin(m_window->contentItem(), name);
    }

    // The first shown item of that name in the window's tree of items: a
    // list's rows and a pop-up's entries are no children of the page's
    // objects.
    QQuickItem* shownItem(const QString& name) const
    {
        std::vector<QQuickItem*> pending{m_window->contentItem()};
        while (!pending.empty()) {
            QQuickItem* next = pending.front();
            pending.erase(pending.begin());
            if (!next->isVisible())
                continue;
            if (next->objectName() == name)
                return next;
            const QList<QQuickItem*> children = next->childItems();
            pending.insert(pending.end(), children.begin(), children.end());
        }
        return nullptr;
    }

    static QObject* namedWithin(QQuickItem* item, const QString& name)
    {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QObject* held = child->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
                return held;
            if (QObject* found = namedWithin(child, name))
                return found;
        }
        return nullptr;
    }

    // The pointer comes to rest on the item's middle, as a user's hand.
    QString hover(const QString& name)
    {
        QQuickItem* item = shownItem(name);
        if (!item)
            return QStringLiteral("no item \"%1\" shown").arg(name);
        m_pointer = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // On an X server the real pointer comes along: where it stayed
        // behind, outside a window that has moved, the server's late word
        // that it left would undo the hover.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCursor::setPos(m_window->screen(), m_window->mapToGlobal(m_pointer));
        QTest::mouseMove(m_window, m_pointer);
        return drawFrame();
    }

    // An item's place in the window and, when asked, a property's value:
    // "look NAME PROPERTY VALUE X Y WIDTH HEIGHT".
    QString look(const QString& name, const QString& property)
    {
        QQuickItem* item = shownItem(name);
        if (!item)
            return QStringLiteral("no item \"%1\" shown").arg(name);
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QString value = property.isEmpty() ? QString() : item->property(qPrintable(property)).toString();
        std::printf("\nlook\t%s\t%s\t%s\t%.2f\t%.2f\t%.2f\t%.2f\n", qPrintable(name), qPrintable(property),
                    field(value).toUtf8().constData(), place.x(), place.y(), place.width(), place.height());
        std::fflush(stdout);
        return {};
    }

    // Clicks the item's middle, moved by offset.
    QString click(const QString& name, QPointF offset = {})
    {
        QQuickItem* item = nullptr;
        if (!waitUntil([this, &item, &name] { return (item = shownItem(name)) != nullptr; }, stateWaitMs))
            return QStringLiteral("no item \"%1\" shown").arg(name);
        m_pointer = item->mapToScene(QPointF(item->width() / 2, item->height() / 2) + offset).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_pointer);
        return drawFrame();
    }

    // As a user picks an entry of a combo box: a click on the box (the one
    // within the shown item named name) opens its list, the entry that shows
    // text is scrolled into view and clicked, and the list closes.
    QString pick(const QString& name, const QString& text)
    {
        QQuickItem* holder = nullptr;
        if (!waitUntil([this, &holder, &name] { return (holder = shownItem(name)) != nullptr; }, stateWaitMs))
            return QStringLiteral("no item \"%1\" shown").arg(name);
        QList<QQuickItem*> parts;
        collectItems(holder, parts);
        const auto boxAt = std::find_if(parts.begin(), parts.end(),
                                        [](const QQuickItem* part) { return part->inherits("QQuickComboBox"); });
        if (boxAt == parts.end())
            return QStringLiteral("no combo box in \"%1\"").arg(name);
        QQuickItem* box = *boxAt;
        int index = -1;
        QMetaObject::invokeMethod(box, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, text));
        auto* popup = box->property("popup").value<QObject*>();
        if (index < 0 || !popup)
            return QStringLiteral("no entry \"%1\" in \"%2\"").arg(text, name);

        m_pointer = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_pointer);
        if (!waitUntil([popup] { return popup->property("opened").toBool(); }, stateWaitMs))
            return QStringLiteral("the list of \"%1\" did not open").arg(name);
        auto* list = popup->property("contentItem").value<QQuickItem*>();
        if (!list || !QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2)))
            return QStringLiteral("the list of \"%1\" does not scroll").arg(name);
        if (const QString failure = drawFrame(); !failure.isEmpty())
            return failure;
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        if (!entry)
            return QStringLiteral("the entry \"%1\" is not made").arg(text);
        m_pointer = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_pointer);
        if (!waitUntil([popup, box, index] {
                return !popup->property("visible").toBool() && box->property("currentIndex").toInt() == index;
            }, stateWaitMs))
            return QStringLiteral("\"%1\" was not picked").arg(text);
        return drawFrame();
    }

    // A drop-down of the menu bar, a window of its own: once it has drawn,
    // where it stands in the main window, then a picture of the main window
    // with it.
    QString dropDown(const QString& name)
    {
        QQuickWindow* shown = nullptr;
        if (!waitUntil([this, &shown] {
                for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
                    if (candidate != m_window && candidate->isExposed())
                        shown = qobject_cast<QQuickWindow*>(candidate);
                }
                return shown != nullptr;
            }, stateWaitMs))
            return QStringLiteral("no drop-down shows");
        if (const QString failure = drawFrame(shown); !failure.isEmpty())
            return failure;
        // In the picture's pixels.
        const QRectF place = QRectF(shown->geometry().translated(-m_window->position()));
        const qreal ratio = m_window->devicePixelRatio();
        std::printf("\ndropdown\t%d\t%d\t%d\t%d\n", qRound(place.x() * ratio), qRound(place.y() * ratio),
                    qRound(place.width() * ratio), qRound(place.height() * ratio));
        std::fflush(stdout);
        return shot(m_window, name);
    }

    // What lies under the pointer: the text of the open menu's entry there
    // ("-" for none), and whether the button is shown and clear of the menu.
    QString under(const QString& menuName, const QString& buttonName)
    {
        auto* menu = named(menuName);
        auto* list = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!list)
            return QStringLiteral("no menu \"%1\"").arg(menuName);
        QString entry = QStringLiteral("-");
        const QPointF inList = list->mapFromScene(m_pointer);
        if (list->contains(inList)) {
            for (QQuickItem* candidate : list->property("contentItem").value<QQuickItem*>()->childItems()) {
                if (candidate->isVisible() && candidate->height() > 0
                    && candidate->contains(candidate->mapFromScene(m_pointer)))
                    entry = candidate->property("text").toString();
            }
        }
        auto* button = qobject_cast<QQuickItem*>(named(buttonName));
        const QRectF buttonRect = button ? button->mapRectToScene(button->boundingRect()) : QRectF();
        const QRectF menuRect = list->mapRectToScene(list->boundingRect());
        const bool clear = button && button->isVisible() && !menuRect.intersects(buttonRect);
        std::printf("\nunder\t%s\t%s\t%s\n", qPrintable(menuName), qPrintable(field(entry)),
                    clear ? "button-clear" : "button-hidden");
        std::fflush(stdout);
        return {};
    }

    // Once the window has the keyboard: a dialog that closed gives it back
    // through the desktop. Where a name is awaited, once that item has it:
    // what hid the item that had it passes it on after the events at hand.
    void printFocus(const QString& awaited)
    {
        waitUntil([this, awaited] {
            return QGuiApplication::focusWindow() == m_window
                   && (awaited.isEmpty() || (m_window->activeFocusItem()
                                             && m_window->activeFocusItem()->objectName() == awaited));
        }, stateWaitMs);
        const QQuickItem* item = m_window->activeFocusItem();
        // A control whose look replaced another's keeps the other's frame, hidden.
        bool marked = false;
        for (const QQuickItem* mark : item ? item->findChildren<QQuickItem*>(QStringLiteral("focusMark"))
                                           : QList<QQuickItem*>())
            marked = marked || mark->isVisible();
        QString name = item ? item->objectName() : QStringLiteral("nothing");
        if (name.isEmpty()) {
            const QQuickItem* holder = item->parentItem();
            while (holder && holder->objectName().isEmpty())
                holder = holder->parentItem();
            name = (holder ? holder->objectName() : QString()) + QLatin1Char('/') +
                   QString::fromLatin1(item->metaObject()->className());
        }
        std::printf("\nfocus\t%s\t%d\n", field(name).toUtf8().constData(), marked ? 1 : 0);
        std::fflush(stdout);
    }

    // A pop-up of Qt Quick Controls: opened once its opening has ended,
    // invisible once its closing has.
    QString popup(const QString& name, const QString& state)
    {
        const bool open = state == QLatin1String("open");
        if (!open && state != QLatin1String("closed"))
            return QStringLiteral("no state \"%1\"").arg(state);
        // A pop-up unloaded as it closes is closed.
        QPointer<QObject> popup = named(name);
        if (!open && !popup)
            return drawFrame();
        if (!popup || popup->metaObject()->indexOfProperty("opened") < 0)
            return QStringLiteral("no pop-up \"%1\"").arg(name);
        const auto reached = [popup, open] {
            if (!popup)
                return !open;
            return open ? popup->property("opened").toBool() : !popup->property("visible").toBool();
        };
        if (!waitUntil(reached, stateWaitMs))
            return QStringLiteral("never %1").arg(state);
        if (open) {
            const auto* parent = popup->property("parent").value<QQuickItem*>();
            const QPointF place = parent->mapToScene(
                QPointF(popup->property("x").toReal(), popup->property("y").toReal()));
            std::printf("\npopup\t%s\t%.1f\t%.1f\t%.1f\t%.1f\n", qPrintable(name), place.x(), place.y(),
                        popup->property("width").toReal(), popup->property("height").toReal());
            std::fflush(stdout);
        }
        return drawFrame();
    }

    // The process's resident memory now and at its highest so far.
    static void printMemory()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.value(0) == "VmHWM:")
                std::printf("\nmemory\tpeak-kb\t%s\n", fields.value(1).constData());
            else if (fields.value(0) == "VmRSS:")
                std::printf("\nmemory\tresident-kb\t%s\n", fields.value(1).constData());
            else if (fields.value(0) == "VmPeak:")
                std::printf("\nmemory\taddress-space-peak-kb\t%s\n", fields.value(1).constData());
        }
        std::fflush(stdout);
    }

    std::vector<Step> m_steps;
    // A file dialog that a key or a click opens runs a loop of its own, under
    // which that step cannot return: from now on each is described once it
    // has the keyboard, and cancelled.
    void cancelFileDialogs()
    {
        QObject::connect(&m_fileCanceller, &QTimer::timeout, this, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            std::printf("\ncancelled\t%s\n", field(dialog->windowTitle()).toUtf8().constData());
            std::fflush(stdout);
            dialog->reject();
        });
        m_fileCanceller.start(50);
    }

    // The next file dialog that opens, as cancelFileDialogs() finds it, gets
    // the files' names typed and Open pressed.
    QString chooseFiles(const QStringList& paths)
    {
        QString folder;
        QString typed;
        if (const QString failure = namesToType(paths, folder, typed); !failure.isEmpty())
            return failure;
        QObject::connect(&m_fileChooser, &QTimer::timeout, this, [this, folder, typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            // Filling it runs the event loop: once.
            m_fileChooser.stop();
            m_fileChooser.disconnect();
            const QString title = dialog->windowTitle();
            if (const QString failure = fillFileDialog(dialog, folder, typed); !failure.isEmpty()) {
                std::fprintf(stderr, "driver: choose-files: %s\n", qPrintable(failure));
                dialog->reject();
                return;
            }
            std::printf("\nchosen\t%s\n", field(title).toUtf8().constData());
            std::fflush(stdout);
        });
        m_fileChooser.start(50);
        return {};
    }

    QString m_screenshots;
    ViewModel::Main* m_main;
    QPointer<QObject> m_messageCenter;
    QQuickWindow* m_window = nullptr;
    // Where the last click or hover left the pointer, in the window.
    QPoint m_pointer;

    QTimer m_ticker;
    QTimer m_dismisser;
    QTimer m_fileCanceller;
    QTimer m_fileChooser;
    QTimer m_offerWatch;
    int m_dismissed = 0;
    int m_offered = 0;
    Clock::time_point m_measureStart;
    Clock::time_point m_lastTick;
    Clock::time_point m_frameStart;
    std::vector<double> m_delays;
    std::vector<double> m_frames;
    double m_largestDelay = 0;
    double m_lastTickCpuMs = 0;
    double m_largestTickGapCpuMs = 0;
    int m_notificationsThisTurn = 0;
    int m_mostNotificationsInATurn = 0;
    double m_largestDelayAt = 0;
    double m_dropMs = 0;
    Clock::time_point m_dropEnd;
    bool m_frameAfterDrop = false;
    double m_dropToFrameMs = 0;
};

Initializer::Initializer(std::vector<Step> steps, const QString& screenshots, const QString& mainQml,
                         const AppUtils::ApplicationDesc& desc, marlo::http::HttpApplicationContext& httpContext,
                         const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool)
    : VexoImageCompressor::AppInitializer(mainQml, desc, httpContext, requestsPool),
      m_steps(std::move(steps)),
      m_screenshots(screenshots)
{
}

Initializer::~Initializer() = default;

std::unique_ptr<AppUtils::Qml::MainViewModel> Initializer::initMainViewModel(
    const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
    std::unique_ptr<Feedback::MessageCenter> messageCenter)
{
    // The view model takes the centre; the steps still reach it.
    QObject* centre = messageCenter.get();
    std::unique_ptr<AppUtils::Qml::MainViewModel> viewModel =
        VexoImageCompressor::AppInitializer::initMainViewModel(updateManager, std::move(messageCenter));
    m_player = std::make_unique<Player>(std::move(m_steps), m_screenshots, static_cast<ViewModel::Main*>(viewModel.get()),
                                        centre);
    // The window is shown before the event loop starts; the scenario runs on
    // the loop's first turn.
    QTimer::singleShot(0, m_player.get(), [player = m_player.get()] { player->play(); });
    return viewModel;
}

}  // namespace VexoImageCompressor::Drive
