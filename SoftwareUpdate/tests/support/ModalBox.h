#pragma once

// Answers the next modal message box from a short timer, as a user would,
// and remembers what it showed.

#include <functional>
#include <memory>

#include <QPointer>
#include <QTimer>

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace SoftwareUpdate::Test {

struct ShownBox {
    bool shown = false;
    QString title;
    QString text;
    QString informativeText;
    QStringList buttons;
    int width = 0;
    // Stops waiting for a box that should not come.
    QPointer<QTimer> timer;
    void stop()
    {
        if (timer)
            timer->deleteLater();
    }
};

// Clicks the button whose text is answer; an empty answer presses Escape.
// The result fills in when the box appears.
// inspect sees the box before the answer.
std::shared_ptr<ShownBox> answerNextBox(const QString& answer,
                                        std::function<void(QMessageBox*)> inspect = {});

}  // namespace SoftwareUpdate::Test
