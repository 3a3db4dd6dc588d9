/*
 * Presents a NotifyList as a flat Qt list model: row r is item r, role ObjectRole gives the object
 * itself, and role ObjectRole + 1 + k gives the k-th named property. It turns the list's
 * before/after signal pair into the matching begin/end calls of QAbstractListModel, and watches
 * each listed object so that a property change becomes dataChanged for that object's row.
 * NotifyObject items are heard through their propertyChanged and updateRequested signals, other
 * QObjects through the notify signal of each named property. watch is switched on and off in pairs
 * as items enter and leave, which the list handlers and the destructor keep.
 */
#include <base/NotifyListModel.h>

#include <base/NotifyList.h>
#include <base/NotifyObject.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>

namespace Base {

using Args = ListChangedSignalArgs;

NotifyListModel::NotifyListModel(NotifyList* list, const QStringList& propertyNames, QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
    , m_propertyNames(propertyNames)
{
    Q_ASSERT(list);
    // With no list the model stays empty; each reader below checks m_list.
    if (!list)
        return;
    // Items already present are watched here, since no Insert signal will announce them.
    for (const auto& item : std::as_const(*list))
        watch(item.data(), true);
    connect(list, &NotifyList::listAboutToBeChanged, this, &NotifyListModel::onListAboutToBeChanged);
    connect(list, &NotifyList::listChanged, this, &NotifyListModel::onListChanged);
    connect(list, &QObject::destroyed, this, &NotifyListModel::onListDestroyed);
}

NotifyListModel::~NotifyListModel()
{
    if (!m_list)
        return;
    // Disconnected first so no further list change reaches the model while its watches are undone.
    disconnect(m_list, nullptr, this, nullptr);
    const NotifyList& list = *m_list;
    for (const auto& item : list)
        watch(item.data(), false);
}

int NotifyListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children; a count under them would make views recurse.
    if (parent.isValid() || !m_list)
        return 0;
    return m_list->count();
}

QVariant NotifyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_list || index.row() >= m_list->count())
        return {};
    const NotifyList& list = *m_list;
    QObject* object = list[index.row()].data();
    if (role == ObjectRole)
        return QVariant::fromValue(object);
    // Example: with names {"name", "size"}, role ObjectRole + 2 gives name index 1, the size
    // property.
    const int name = role - ObjectRole - 1;
    if (name < 0 || name >= m_propertyNames.size() || !object)
        return {};
    return object->property(m_propertyNames.at(name).toLatin1().constData());
}

Qt::ItemFlags NotifyListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QHash<int, QByteArray> NotifyListModel::roleNames() const
{
    QHash<int, QByteArray> names{{ObjectRole, QByteArrayLiteral("object")}};
    // The same numbering data() reads, so QML sees each property under its own name.
    for (int i = 0; i < m_propertyNames.size(); ++i)
        names.insert(ObjectRole + 1 + i, m_propertyNames.at(i).toLatin1());
    return names;
}

void NotifyListModel::updateItem(QObject* object)
{
    if (!m_list)
        return;
    // indexOf finds the first match, so only the first row holding the object is refreshed.
    const int row = m_list->indexOf(object);
    if (row >= 0)
        emitRowChanged(row);
}

void NotifyListModel::onListAboutToBeChanged(const ListChangedSignalArgs& args)
{
    const int added = args.items().size();
    const int removed = args.oldItems().size();
    switch (args.action()) {
    case Args::Insert:
        // Empty inserts skip begin, and onListChanged makes the same check, so begin and end stay
        // paired.
        if (added > 0)
            beginInsertRows({}, args.index(), args.index() + added - 1);
        break;
    case Args::Remove:
        if (removed > 0)
            beginRemoveRows({}, args.oldIndex(), args.oldIndex() + removed - 1);
        break;
    case Args::Move: {
        // Qt counts the destination before the rows are taken out.
        const int destination = args.index() > args.oldIndex() ? args.index() + 1 : args.index();
        // beginMoveRows can refuse a move; m_moving records whether it agreed so endMoveRows is
        // called only then.
        m_moving = removed > 0
            && beginMoveRows({}, args.oldIndex(), args.oldIndex() + removed - 1, {}, destination);
        break;
    }
    case Args::Clear:
        beginResetModel();
        break;
    default:
        break;
    }
}

void NotifyListModel::onListChanged(const ListChangedSignalArgs& args)
{
    switch (args.action()) {
    case Args::Insert:
        if (!args.items().isEmpty())
            endInsertRows();
        // Watching starts once the rows exist, so a change heard at once maps to a real row.
        watch(args.items(), true);
        break;
    case Args::Replace: {
        const int count = args.items().size();
        // A replace keeps the row count, so it is only a data change.
        if (count > 0)
            emit dataChanged(index(args.index()), index(args.index() + count - 1), {});
        watch(args.oldItems(), false);
        watch(args.items(), true);
        break;
    }
    case Args::Remove:
        if (!args.oldItems().isEmpty())
            endRemoveRows();
        watch(args.oldItems(), false);
        break;
    case Args::Move:
        if (m_moving)
            endMoveRows();
        m_moving = false;
        break;
    case Args::Swap:
        // A swap leaves the row count alone; both rows now show different objects, so all their
        // roles refresh.
        emitRowChanged(args.oldIndex());
        emitRowChanged(args.index());
        break;
    case Args::Clear:
        endResetModel();
        // Clear args carry every old item, all unwatched here.
        watch(args.oldItems(), false);
        watch(args.items(), true);
        break;
    default:
        break;
    }
}

void NotifyListModel::notifyObjectPropertyChanged(const PropertyChangedSignalArgs& args)
{
    if (!m_list)
        return;
    const int name = m_propertyNames.indexOf(args.property());
    if (name < 0)
        return;
    const int row = m_list->indexOf(args.sender());
    if (row >= 0)
        emitRowChanged(row, {ObjectRole + 1 + name});
}

void NotifyListModel::notifyObjectUpdateRequested()
{
    updateItem(sender());
}

void NotifyListModel::metaObjectPropertyChanged()
{
    if (!m_list)
        return;
    // Plain notify signals do not say which property fired, so every role of the row is refreshed.
    const int row = m_list->indexOf(sender());
    if (row >= 0)
        emitRowChanged(row);
}

void NotifyListModel::onListDestroyed()
{
    // The rows are gone with the list; views must not keep showing them.
    beginResetModel();
    endResetModel();
}

void NotifyListModel::watch(const ListChangedSignalArgs::Items& items, bool on)
{
    for (const auto& item : items)
        watch(item.data(), on);
}

void NotifyListModel::watch(QObject* object, bool on)
{
    // With no property names no object signals are connected, not even updateRequested.
    if (!object || m_propertyNames.isEmpty())
        return;
    // Plain connections, undone one at a time: an object listed twice, or two
    // names sharing a notify signal, is heard once per connection.
    const auto link = [this, object, on](const QMetaMethod& signal, int slot) {
        if (on)
            QMetaObject::connect(object, signal.methodIndex(), this, slot);
        else
            QMetaObject::disconnectOne(object, signal.methodIndex(), this, slot);
    };

    if (qobject_cast<NotifyObject*>(object)) {
        // Slot indices are looked up once and reused for every object.
        static const int propertySlot = staticMetaObject.indexOfSlot("notifyObjectPropertyChanged(Base::PropertyChangedSignalArgs)");
        static const int updateSlot = staticMetaObject.indexOfSlot("notifyObjectUpdateRequested()");
        link(QMetaMethod::fromSignal(&NotifyObject::propertyChanged), propertySlot);
        link(QMetaMethod::fromSignal(&NotifyObject::updateRequested), updateSlot);
        return;
    }

    // Looked up in the dynamic meta-object so that a subclass's override is the one called.
    const int slot = metaObject()->indexOfSlot("metaObjectPropertyChanged()");
    const QMetaObject* meta = object->metaObject();
    for (const QString& name : std::as_const(m_propertyNames)) {
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        // Properties the object lacks are skipped; ones without a notify signal still read through
        // data() but never refresh.
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal())
            link(property.notifySignal(), slot);
    }
}

void NotifyListModel::emitRowChanged(int row, const QVector<int>& roles)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at, roles);
}

}  // namespace Base
