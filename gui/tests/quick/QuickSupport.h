#pragma once

#include <QObject>

namespace marlo::test {

class QuickSupport : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A Base::NotifySelectionModel over a QML list model, owned by the model.
    Q_INVOKABLE QObject* selectionModel(QObject* model);
    // Replaces the application palette that SystemPalette reports.
    Q_INVOKABLE void setSystemPalette(bool dark);
};

}  // namespace marlo::test
