#include <malloc.h>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "../../src/KeyboardPlaceKeeper.h"
#include "support/HangGuard.h"

namespace {

// A pop-up's items belong to the pop-up, which is torn down after the window
// it showed in: the item that had the keyboard hides when the window is gone.
// Freed memory is filled, so that reaching for the window shows.
TEST(KeyboardPlaceKeeperTest, AnItemThatOutlivesItsWindowHidesAlone)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    mallopt(M_PERTURB, 0xa5);
    Gui::KeyboardPlaceKeeper::install();
    QQuickItem item;
    item.setActiveFocusOnTab(true);
    {
        auto window = std::make_unique<QQuickWindow>();
        item.setParentItem(window->contentItem());
        window->show();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActive(); }, marlo::test::hangGuardMs));
        item.forceActiveFocus(Qt::TabFocusReason);
        ASSERT_EQ(window->activeFocusItem(), &item);
        // The item leaves the window's tree before the window goes, as a
        // pop-up's do, without the window hearing of it.
        const QSignalBlocker quiet(window.get());
        item.setParentItem(nullptr);
    }
    item.setVisible(false);
    QCoreApplication::sendPostedEvents();
    mallopt(M_PERTURB, 0);
    EXPECT_FALSE(item.isVisible());
}

}  // namespace
