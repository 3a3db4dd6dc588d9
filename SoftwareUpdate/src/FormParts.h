#pragma once

// Pieces the update dialogs share.

#include <QLabel>
#include <QMargins>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace SoftwareUpdate::detail {

// The column with the application logo at its top, width pixels wide.
inline QWidget* logoColumn(QWidget* parent, int width, const QMargins& margins, QLabel*& logo)
{
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("widget"));
    column->setFixedWidth(width);
    auto* layout = new QVBoxLayout(column);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    logo = new QLabel(column);
    logo->setObjectName(QStringLiteral("logoLabel"));
    logo->setFixedSize(60, 60);
    logo->setPixmap(QPixmap(QStringLiteral(":/image/application-logo.png")));
    logo->setScaledContents(true);
    layout->addWidget(logo);
    layout->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return column;
}

// The product's own message-box icon when it ships one; null otherwise.
QPixmap messageBoxIcon();

}  // namespace SoftwareUpdate::detail
