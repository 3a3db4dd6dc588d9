/*
 * Tests NotifyListModel, which exposes a NotifyList's objects as rows, and NotifySelectionModel on
 * top of it. Each list change is checked three ways. Recorder logs the row notifications as short
 * strings. Shadow rebuilds the rows from those notifications as a view would.
 * QAbstractItemModelTester checks the model contract, and TesterFailures turns its warnings into
 * failures. expectMirrors then compares list, model and shadow row by row. Further tests cover
 * role names, property signals reaching their row, selection ranges and a model that outlives its
 * list.
 */
#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <base/NotifyObject.h>
#include <base/NotifySelectionModel.h>

#include <QtCore/QAbstractItemModel>
#include <QtTest/QAbstractItemModelTester>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Base::NotifyList;
using Base::NotifyListModel;
using Item = NotifyList::Item;
using Items = NotifyList::Items;

// The roles test reads each row's object at role 257 and the named properties from 258 on, in the
// order the names were given to the model.
constexpr int ObjectRole = NotifyListModel::ObjectRole;

class Sample : public QObject {
    Q_OBJECT
    // size and title share one notify signal; silent has none.
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(int silent MEMBER m_silent)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY labelChanged)

public:
    int size() const { return m_size; }
    // Emits even when the value is unchanged, so every call produces one notification per watched
    // property tied to this signal.
    void setSize(int size)
    {
        m_size = size;
        emit changed();
    }
    QString title() const { return m_title; }
    void setTitle(const QString& title)
    {
        m_title = title;
        emit changed();
    }
    void setLabel(const QString& label)
    {
        m_label = label;
        emit labelChanged();
    }

signals:
    void changed();
    void labelChanged();

private:
    int m_size = 0;
    QString m_title;
    int m_silent = 0;
    QString m_label;
};

// The model's notifications as short texts, in order.
class Recorder {
public:
    // Each log entry is the signal's short name, with a trailing ? for the about-to signal, then
    // the first-last row range and, for moves, the destination. For example, moving row 1 before
    // row 4 logs "move 1-1>4".
    explicit Recorder(QAbstractItemModel& model)
    {
        using M = QAbstractItemModel;
        // The label pointer is captured, not copied, which works because every caller passes a
        // string literal.
        const auto range = [this](const char* what) {
            return [this, what](const QModelIndex&, int first, int last) {
                log.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
            };
        };
        QObject::connect(&model, &M::rowsAboutToBeInserted, range("insert?"));
        QObject::connect(&model, &M::rowsInserted, range("insert"));
        QObject::connect(&model, &M::rowsAboutToBeRemoved, range("remove?"));
        QObject::connect(&model, &M::rowsRemoved, range("remove"));
        QObject::connect(&model, &M::rowsAboutToBeMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             log.push_back("move? " + std::to_string(first) + "-" + std::to_string(last) + ">"
                                           + std::to_string(to));
                         });
        QObject::connect(&model, &M::rowsMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             log.push_back("move " + std::to_string(first) + "-" + std::to_string(last) + ">"
                                           + std::to_string(to));
                         });
        // Roles are appended after the range. A change limited to role 259 on row 3 logs "data 3-3
        // 259", and one without a role list logs just "data 3-3".
        QObject::connect(&model, &M::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
                             std::string entry = "data " + std::to_string(from.row()) + "-" + std::to_string(to.row());
                             for (int role : roles)
                                 entry += " " + std::to_string(role);
                             log.push_back(entry);
                         });
        QObject::connect(&model, &M::modelAboutToBeReset, [this] { log.push_back("reset?"); });
        QObject::connect(&model, &M::modelReset, [this] { log.push_back("reset"); });
    }

    // Hands back everything logged so far and empties the log, so each check sees only what
    // happened since the previous take.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

// The model tester reports through warnings; turn them into test failures.
class TesterFailures {
public:
    // Installs the handler for this object's lifetime and puts back whichever handler was active
    // before.
    TesterFailures() { s_previous = qInstallMessageHandler(&TesterFailures::handle); }
    ~TesterFailures() { qInstallMessageHandler(s_previous); }

    // A function-local static, so the list exists before the first message arrives; nothing here
    // clears it, so a failure stays visible to every later check.
    static QStringList& failures()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The model calls its root enabled on purpose, which the tester
        // would have as none or drop-enabled; every other check must hold.
        if (message.contains("flags == Qt::ItemIsDropEnabled || flags == 0"))
            return;
        // Tester messages are collected; anything else goes to the earlier handler, or is dropped
        // when none was recorded.
        if (qstrcmp(context.category, "qt.modeltest") == 0 || message.contains("FAIL!"))
            failures().append(message);
        else if (s_previous)
            s_previous(type, context, message);
    }

    // Static so that the plain function used as the message handler can reach it.
    static inline QtMessageHandler s_previous = nullptr;
};

// Returns count fresh Sample items; zero or a negative count gives an empty list.
Items makeItems(int count)
{
    Items items;
    for (int i = 0; i < count; ++i)
        items.append(Item(new Sample));
    return items;
}

// Rebuilds the rows from the notifications alone, as a view does: wrong
// ranges, destinations or missing notifications leave it out of step.
class Shadow {
public:
    // Listens only to the after signals, when a view would read the new data, and fills rows from
    // the model at once so later notifications apply to a matching start.
    explicit Shadow(const QAbstractItemModel& model)
        : m_model(model)
    {
        using M = QAbstractItemModel;
        QObject::connect(&model, &M::rowsInserted, [this](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                rows.insert(row, read(row));
        });
        QObject::connect(&model, &M::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            rows.erase(rows.begin() + first, rows.begin() + last + 1);
        });
        QObject::connect(&model, &M::rowsMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             // Qt's destination counts rows before the move. Moving b in abcd from
                             // 1 to 4: take b, erase it to get acd, at = 4 - 1 = 3, insert to get
                             // acdb. Moving d from 3 to 1 leaves at = 1, giving adbc.
                             const QList<QObject*> moved = rows.mid(first, last - first + 1);
                             rows.erase(rows.begin() + first, rows.begin() + last + 1);
                             const int at = to > last ? to - int(moved.size()) : to;
                             for (int i = 0; i < moved.size(); ++i)
                                 rows.insert(at + i, moved.at(i));
                         });
        // Roles are ignored, so a role-limited change still re-reads the whole row.
        QObject::connect(&model, &M::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
            for (int row = from.row(); row <= to.row(); ++row)
                rows[row] = read(row);
        });
        QObject::connect(&model, &M::modelReset, [this] { reload(); });
        reload();
    }

    QList<QObject*> rows;

private:
    QObject* read(int row) const { return m_model.index(row, 0).data(ObjectRole).value<QObject*>(); }

    void reload()
    {
        rows.clear();
        for (int row = 0; row < m_model.rowCount(); ++row)
            rows.append(read(row));
    }

    // A reference, so a Shadow must be destroyed before its model, as the declaration order in the
    // tests ensures.
    const QAbstractItemModel& m_model;
};

// Checks the count first, then each row's ObjectRole object against the list, then the whole
// shadow. The ASSERTs end this helper at the first mismatch, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop their own loop.
void expectMirrors(const Shadow& shadow, const NotifyListModel& model, const NotifyList& list)
{
    ASSERT_EQ(model.rowCount(), list.count());
    QList<QObject*> objects;
    for (int row = 0; row < list.count(); ++row) {
        objects.append(list.at(row).data());
        ASSERT_EQ(model.index(row).data(ObjectRole).value<QObject*>(), objects.back()) << "row " << row;
    }
    ASSERT_EQ(shadow.rows, objects);
}

// Every case starts from four samples, so append reports row 4 and prepending two reports 0-1.
// Replace and swap are reported as data changes of the touched rows, not as removal and insertion.
// Clear is reported as a full reset.
TEST(NotifyListModelTest, ListChangesBecomeRowNotifications)
{
    struct Case {
        const char* name;
        std::function<void(NotifyList&)> change;
        std::vector<std::string> notifications;
    };
    const std::vector<Case> cases = {
        {"append", [](NotifyList& l) { l.append(Item(new Sample)); }, {"insert? 4-4", "insert 4-4"}},
        {"prepend two", [](NotifyList& l) { l.prepend(makeItems(2)); }, {"insert? 0-1", "insert 0-1"}},
        {"insert", [](NotifyList& l) { l.insert(2, Item(new Sample)); }, {"insert? 2-2", "insert 2-2"}},
        {"remove", [](NotifyList& l) { l.remove(1); }, {"remove? 1-1", "remove 1-1"}},
        {"erase", [](NotifyList& l) { l.erase(l.begin() + 3); }, {"remove? 3-3", "remove 3-3"}},
        {"replace", [](NotifyList& l) { l.replace(1, Item(new Sample)); }, {"data 1-1"}},
        {"move forward", [](NotifyList& l) { l.move(1, 3); }, {"move? 1-1>4", "move 1-1>4"}},
        {"move backward", [](NotifyList& l) { l.move(3, 1); }, {"move? 3-3>1", "move 3-3>1"}},
        {"swap", [](NotifyList& l) { l.swap(0, 2); }, {"data 0-0", "data 2-2"}},
        {"clear", [](NotifyList& l) { l.clear(); }, {"reset?", "reset"}},
    };

    // Created once, before the loop, so warnings from every case's tester are caught and checked
    // together at the end.
    TesterFailures failures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotifyList list;
        list.append(makeItems(4));
        NotifyListModel model(&list, {"size"});
        // Warning mode makes the tester report through messages instead of aborting, which lets
        // TesterFailures gather them.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        Recorder recorder(model);
        // Connected after the list is filled, so the recorder sees only the change under test and
        // the shadow starts from the four rows.
        Shadow shadow(model);

        c.change(list);

        EXPECT_EQ(recorder.take(), c.notifications);
        expectMirrors(shadow, model, list);
    }
    EXPECT_TRUE(TesterFailures::failures().isEmpty()) << TesterFailures::failures().join('\n').toStdString();
}

TEST(NotifyListModelTest, StaysConsistentThroughRandomChanges)
{
    TesterFailures failures;
    NotifyList list;
    NotifyListModel model(&list, {"size", "title"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    Shadow shadow(model);

    // A fixed seed replays the same sequence on every run, so a reported step number always points
    // to the same change.
    std::mt19937 random(20261212);
    // Gives 0 to below - 1. Because of qMax, an empty list yields 0, so replace, swap, move and
    // remove then receive index 0 and exercise indexes outside the list.
    const auto pick = [&random](int below) { return int(random() % unsigned(qMax(below, 1))); };
    for (int step = 0; step < 3000; ++step) {
        const int count = list.count();
        // Operations 0 to 3 add items, 4 to 8 replace, reorder or drop them, 9 changes a watched
        // property, and 10 clears in one pick out of twenty.
        int operation = pick(11);
        if (count > 24 && operation <= 3)
            operation = 7;  // keep the list small enough to check every row
        switch (operation) {
        case 0: list.append(Item(new Sample)); break;
        case 1: list.append(makeItems(pick(3) + 1)); break;
        case 2: list.prepend(makeItems(pick(3) + 1)); break;
        // count + 1 choices, so the insert may land one past the last row.
        case 3: list.insert(pick(count + 1), Item(new Sample)); break;
        case 4: list.replace(pick(count), Item(new Sample)); break;
        case 5: list.swap(pick(count), pick(count)); break;
        // Both indexes may be equal or the list may be empty, cases the list is expected to
        // ignore.
        case 6: list.move(pick(count), pick(count)); break;
        case 7: list.remove(pick(count)); break;
        case 8:
            if (count > 0)
                list.erase(list.begin() + pick(count));
            break;
        case 9:
            // Every item here is a Sample, so the cast cannot give null; setSize fires a notify
            // signal that the model turns into a data change the shadow re-reads.
            if (count > 0)
                qobject_cast<Sample*>(list.at(pick(count)).data())->setSize(step);
            break;
        case 10:
            if (pick(20) == 0)
                list.clear();
            break;
        }
        // Checked after every step, so the first step that breaks consistency is the one reported.
        ASSERT_NO_FATAL_FAILURE(expectMirrors(shadow, model, list)) << "step " << step;
        ASSERT_TRUE(TesterFailures::failures().isEmpty())
            << "step " << step << ": " << TesterFailures::failures().join('\n').toStdString();
    }
}

TEST(NotifyListModelTest, RolesHandOutTheObjectAndNamedProperties)
{
    NotifyList list;
    auto sample = QSharedPointer<Sample>::create();
    sample->setSize(7);
    sample->setTitle("seven");
    list.append(sample);
    NotifyListModel model(&list, {"size", "title"});

    // Three roles: the object, then one per given name, so size gets 258 and title 259.
    const QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(names.value(257), "object");
    EXPECT_EQ(names.value(258), "size");
    EXPECT_EQ(names.value(259), "title");

    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(257).value<QObject*>(), sample.data());
    EXPECT_EQ(row.data(258), QVariant(7));
    EXPECT_EQ(row.data(259), QVariant("seven"));
    // A role past the named ones, the display role and a row past the end all give invalid values.
    EXPECT_FALSE(row.data(260).isValid());
    EXPECT_FALSE(row.data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(1).data(257).isValid());
    // The root reports enabled, which is the one tester complaint TesterFailures lets through.
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsEnabled);
    EXPECT_TRUE(model.flags(row).testFlag(Qt::ItemIsSelectable));
}

TEST(NotifyListModelTest, PropertyChangesReachTheirRow)
{
    NotifyList list;
    list.append(makeItems(2));
    auto watched = QSharedPointer<Sample>::create();
    list.append(watched);
    auto notifying = QSharedPointer<Base::NotifyObject>::create();
    list.append(notifying);
    // The four names cover a shared notify signal, a property with no signal and one with its own
    // signal.
    NotifyListModel model(&list, {"size", "title", "silent", "label"});
    Recorder recorder(model);

    // size and title share a signal: two connections, two notifications.
    watched->setSize(1);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"data 2-2", "data 2-2"}));

    watched->setLabel("x");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"data 2-2"}));

    // Without a notify signal only an explicit update is heard.
    watched->setProperty("silent", 5);
    EXPECT_TRUE(recorder.take().empty());
    // updateItem finds the object's row and reports a change without roles; for an object not in
    // the list it reports nothing.
    model.updateItem(watched.data());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"data 2-2"}));
    Sample stranger;
    model.updateItem(&stranger);
    EXPECT_TRUE(recorder.take().empty());

    // A NotifyObject names its property; unknown names are ignored.
    notifying->emitPropertyChanged("title", 1, 0);
    notifying->emitPropertyChanged("Title", 1, 0);
    emit notifying->updateRequested();
    // Only the known name is reported, with its role 259; updateRequested gives a change without a
    // role list, covering the whole row.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"data 3-3 259", "data 3-3"}));

    // Objects that left the list are no longer heard.
    list.remove(2);
    // Discards the removal's own notifications so only the later property change is checked.
    recorder.take();
    watched->setSize(2);
    EXPECT_TRUE(recorder.take().empty());
    // After the removal, row 2 holds notifying, so this replace is what takes it out of the list.
    list.replace(2, Item(new Sample));
    recorder.take();
    notifying->emitPropertyChanged("size", 1, 0);
    EXPECT_TRUE(recorder.take().empty());
}

TEST(NotifyListModelTest, WithoutNamesNothingIsWatched)
{
    NotifyList list;
    auto sample = QSharedPointer<Sample>::create();
    auto notifying = QSharedPointer<Base::NotifyObject>::create();
    list.append(Items{sample, notifying});
    // With no names, the model only has the object role, and neither property signals nor
    // updateRequested produce changes.
    NotifyListModel model(&list, {});
    Recorder recorder(model);

    sample->setSize(3);
    notifying->emitPropertyChanged("size", 1, 0);
    emit notifying->updateRequested();
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(model.roleNames().size(), 1);
}

TEST(NotifyListModelTest, ModelOutlivingItsListIsEmpty)
{
    auto list = std::make_unique<NotifyList>();
    list->append(makeItems(3));
    NotifyListModel model(list.get(), {"size"});
    Recorder recorder(model);

    // Destroying the list is reported as a reset, after which the model has zero rows and ignores
    // updateItem, even with null.
    list.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0).isValid());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"reset?", "reset"}));
    model.updateItem(nullptr);
    EXPECT_TRUE(recorder.take().empty());
}

TEST(NotifySelectionModelTest, RangeOperations)
{
    NotifyList list;
    NotifyListModel model(&list, {});
    Base::NotifySelectionModel selection(&model);

    // On an empty model, selectAll selects nothing.
    selection.selectAll();
    EXPECT_FALSE(selection.hasSelection());

    list.append(makeItems(5));
    selection.selectFromCurrent(model.index(3), QItemSelectionModel::Select);
    EXPECT_FALSE(selection.hasSelection()) << "no current index, no anchor";

    // NoUpdate sets row 3 as the anchor without selecting it; extending to row 1 then selects rows
    // 1, 2 and 3.
    selection.setCurrentIndex(model.index(3), QItemSelectionModel::NoUpdate);
    selection.selectFromCurrent(model.index(1), QItemSelectionModel::Select);
    QModelIndexList rows = selection.selectedRows();
    // Sorted because the test relies on no particular order from selectedRows.
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.front().row(), 1);
    EXPECT_EQ(rows.back().row(), 3);

    selection.selectAll();
    EXPECT_EQ(selection.selectedRows().size(), 5);
    selection.unselectAll();
    EXPECT_FALSE(selection.hasSelection());
}

}  // namespace

#include "NotifyListModelTest.moc"
