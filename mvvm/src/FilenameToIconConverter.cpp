#include <mvvm/FilenameToIconConverter.h>

#include <QtGui/QIcon>

namespace Mvvm::Qml {

FilenameToIconConverter::FilenameToIconConverter(QObject* parent)
    : Base::PropertyValueConverter(parent)
{
}

QVariant FilenameToIconConverter::convert(const QObject*, const QString&, const QVariant& value) const
{
    // QIcon reads resources by ":/", QML names them "qrc:/".
    return QVariant::fromValue(QIcon(value.toString().replace(QStringLiteral("qrc:/"), QStringLiteral(":/"))));
}

}  // namespace Mvvm::Qml
