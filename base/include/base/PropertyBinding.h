#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <base/PropertyValueConverter.h>
#include <base/SignalArgs.h>

namespace Base {

// Keeps a property of one object in step with a property of another, outside
// QML. Either object's destruction ends the binding for good.
class PropertyBinding : public QObject {
    Q_OBJECT

public:
    enum Mode {
        TwoWay = 0,
        OneWay = 1,  // source to destination
        OneWayToSource = 2,
    };
    Q_ENUM(Mode)

    // The destination comes first. Without a converter values pass unchanged.
    PropertyBinding(QObject* destination, const QString& destinationProperty, QObject* source,
                    const QString& sourceProperty, Mode mode = TwoWay,
                    PropertyValueConverter* converter = nullptr, QObject* parent = nullptr);
    ~PropertyBinding() override;

    // Each returns whether a value was written.
    bool updateDestination() const;
    bool updateSource() const;

private slots:
    void propertyChanged();
    void propertyChanged(const Base::PropertyChangedSignalArgs& args);
    void reset();

private:
    void listen(QObject* object, const QString& property);

    QPointer<QObject> m_source;
    QPointer<QObject> m_destination;
    QString m_sourceProperty;
    QString m_destinationProperty;
    Mode m_mode;
    QPointer<PropertyValueConverter> m_converter;
    bool m_active = true;
};

}  // namespace Base
