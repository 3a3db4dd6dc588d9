#pragma once

#include <QtCore/QObject>

#include <base/SignalArgs.h>

namespace Base {

// Base for objects that announce property changes through one record-carrying
// signal rather than (or besides) per-property notify signals. List models and
// property bindings recognise it and listen to both signals.
class NotifyObject : public QObject {
    Q_OBJECT

public:
    explicit NotifyObject(QObject* parent = nullptr);

    void emitPropertyChanged(const QString& property, const QVariant& value, const QVariant& oldValue);

signals:
    void propertyChanged(const Base::PropertyChangedSignalArgs& args);
    // Listeners should re-read everything the object shows.
    void updateRequested();
};

}  // namespace Base
