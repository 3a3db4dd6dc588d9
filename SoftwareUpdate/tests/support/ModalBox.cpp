/*
 * Answers the next modal message box for a test: a parentless 10 ms timer polls the active modal
 * widget, and on the first visible QMessageBox records its title, texts, width and button labels
 * into the shared ShownBox, runs inspect, then clicks the button labelled answer or presses
 * Escape. The timer fires only while an event loop runs, and deletes itself once it has answered
 * or the caller has dropped the returned pointer.
 */
#include "ModalBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace SoftwareUpdate::Test {

std::shared_ptr<ShownBox> answerNextBox(const QString& answer, std::function<void(QMessageBox*)> inspect)
{
    auto shown = std::make_shared<ShownBox>();
    auto* timer = new QTimer;
    timer->setInterval(10);
    shown->timer = timer;
    std::weak_ptr<ShownBox> weak = shown;
    QObject::connect(timer, &QTimer::timeout, [timer, weak, answer, inspect] {
        auto shown = weak.lock();
        if (!shown) {
            timer->deleteLater();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shown->shown = true;
        shown->title = box->windowTitle();
        shown->text = box->text();
        shown->informativeText = box->informativeText();
        shown->width = box->width();
        if (inspect)
            inspect(box);
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown->buttons << button->text();
            if (button->text() == answer)
                target = button;
        }
        if (target)
            target->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    timer->start();
    return shown;
}

}  // namespace SoftwareUpdate::Test
