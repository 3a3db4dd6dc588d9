#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <base/SignalArgs.h>

namespace Base {

class NotifyList;

// Shows a NotifyList as a one-column list model: role "object" hands out the
// row's object, and one more role per given property name hands out that
// property. List announcements become row notifications; property changes of
// the listed objects become dataChanged for their row. The list is not owned.
class NotifyListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ObjectRole = Qt::UserRole + 1,
    };
    Q_ENUM(Role)

    NotifyListModel(NotifyList* list, const QStringList& propertyNames = {}, QObject* parent = nullptr);
    ~NotifyListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // For properties without a notify signal: tells views that every role of
    // the object's row may have changed.
    void updateItem(QObject* object);

protected slots:
    void onListChanged(const Base::ListChangedSignalArgs& args);
    void onListAboutToBeChanged(const Base::ListChangedSignalArgs& args);
    void notifyObjectPropertyChanged(const Base::PropertyChangedSignalArgs& args);
    void notifyObjectUpdateRequested();
    virtual void metaObjectPropertyChanged();

private:
    void onListDestroyed();
    void watch(const ListChangedSignalArgs::Items& items, bool on);
    void watch(QObject* object, bool on);
    void emitRowChanged(int row, const QVector<int>& roles = {});

    QPointer<NotifyList> m_list;
    QStringList m_propertyNames;
    bool m_moving = false;
};

}  // namespace Base
