/*
 * Loads the product's message-box icon from resources at device pixel scale, or gives a null
 * pixmap when the product ships none.
 */
#include "FormParts.h"

#include <QFile>

#include <base/Graphics.h>

namespace SoftwareUpdate::detail {

QPixmap messageBoxIcon()
{
    const QString path = QStringLiteral(":/image/messagebox-icon.png");
    return QFile::exists(path) ? Base::Graphics::deviceDependentPixmap(path) : QPixmap();
}

}  // namespace SoftwareUpdate::detail
