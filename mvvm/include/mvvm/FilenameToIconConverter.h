#pragma once

#include <base/PropertyValueConverter.h>

namespace Mvvm::Qml {

// Turns an icon's file name, resource addresses included, into a QIcon.
class FilenameToIconConverter : public Base::PropertyValueConverter
{
    Q_OBJECT

public:
    explicit FilenameToIconConverter(QObject* parent = nullptr);

    QVariant convert(const QObject* object, const QString& property,
                     const QVariant& value) const override;
};

}  // namespace Mvvm::Qml
