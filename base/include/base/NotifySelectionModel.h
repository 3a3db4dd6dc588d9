#pragma once

#include <QtCore/QItemSelectionModel>

namespace Base {

// A selection model with the range operations list views in QML need.
class NotifySelectionModel : public QItemSelectionModel {
    Q_OBJECT

public:
    // Qt's selection flags under names QML can reach.
    enum NotifySelectionFlags {
        NoUpdate = QItemSelectionModel::NoUpdate,
        Select = QItemSelectionModel::Select,
        Toggle = QItemSelectionModel::Toggle,
        ClearAndSelect = QItemSelectionModel::ClearAndSelect,
    };
    Q_ENUM(NotifySelectionFlags)

    explicit NotifySelectionModel(QAbstractItemModel* model = nullptr, QObject* parent = nullptr);

    // Applies command to the rows between the current index and index, both
    // included; without a current index there is no anchor, so nothing.
    Q_INVOKABLE void selectFromCurrent(const QModelIndex& index, QItemSelectionModel::SelectionFlags command);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void unselectAll();

private:
    void applyToAllRows(QItemSelectionModel::SelectionFlags command);
};

}  // namespace Base
