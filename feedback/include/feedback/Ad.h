#pragma once

// One chosen advertisement with its decoded banner, as the interface shows it.

#include <QMetaType>
#include <QPixmap>
#include <QString>

namespace Feedback {

struct Ad {
    bool valid = false;
    QString id;
    QString url;
    QString text;
    QPixmap banner;
};

}  // namespace Feedback

Q_DECLARE_METATYPE(Feedback::Ad)
