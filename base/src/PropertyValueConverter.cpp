/*
 * Identity converter: both directions return the value unchanged and ignore the object and
 * property, so a binding using it copies values as they are.
 */
#include <base/PropertyValueConverter.h>

namespace Base {

PropertyValueConverter::PropertyValueConverter(QObject* parent)
    : QObject(parent)
{
}

QVariant PropertyValueConverter::convert(const QObject*, const QString&, const QVariant& value) const
{
    return value;
}

QVariant PropertyValueConverter::convertBack(QObject*, const QString&, const QVariant& value) const
{
    return value;
}

}  // namespace Base
