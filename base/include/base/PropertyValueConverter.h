#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Base {

// Converts values on their way through a PropertyBinding. The defaults pass
// values unchanged; an invalid result stops the write.
class PropertyValueConverter : public QObject {
public:
    explicit PropertyValueConverter(QObject* parent = nullptr);

    // Source to destination; object and property name the destination.
    virtual QVariant convert(const QObject* object, const QString& property, const QVariant& value) const;
    // Destination to source; object and property name the source.
    virtual QVariant convertBack(QObject* object, const QString& property, const QVariant& value) const;
};

}  // namespace Base
