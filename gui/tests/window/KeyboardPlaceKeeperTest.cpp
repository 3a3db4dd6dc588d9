#include <malloc.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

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

// A row laid out on the window's frames, as the toolbar is: a button shown
// while the row is empty, another in its place once it is filled (before it,
// so that Qt's chain goes on past it; where it stood before, far right, until
// the row lays it out), and a next stop.
constexpr char replacedRow[] = R"(
import QtQuick 2.15
import QtQuick.Layouts 1.15
RowLayout {
    property bool filled: false
    property bool emptyGone: false
    Item { objectName: "filled"; visible: filled; activeFocusOnTab: true; x: 300; implicitWidth: 120
           implicitHeight: 40 }
    Item { objectName: "empty"; visible: !filled && !emptyGone; activeFocusOnTab: true
           implicitWidth: 80; implicitHeight: 40 }
    Item { objectName: "next"; activeFocusOnTab: true; implicitWidth: 80; implicitHeight: 40 }
}
)";

struct Replacement {
    const char* name;
    const char* change;
    const char* takes;
};

void PrintTo(const Replacement& replacement, std::ostream* out)
{
    *out << replacement.name;
}

class KeyboardPlaceKeeperReplacement : public testing::TestWithParam<Replacement> {};

// The control with the keyboard hides: the one that shows in its place takes
// the keyboard, or without one the next stop does.
TEST_P(KeyboardPlaceKeeperReplacement, TheControlInItsPlaceTakesTheKeyboard)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    Gui::KeyboardPlaceKeeper::install();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(replacedRow, QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* row = qobject_cast<QQuickItem*>(made.get());
    ASSERT_TRUE(row) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(400, 60);
    row->setParentItem(window.contentItem());
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActive(); }, marlo::test::hangGuardMs));
    auto* empty = row->findChild<QQuickItem*>(QStringLiteral("empty"));
    ASSERT_TRUE(empty);
    empty->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(window.activeFocusItem(), empty);

    row->setProperty(GetParam().change, true);
    const QString takes = QString::fromLatin1(GetParam().takes);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.activeFocusItem() && window.activeFocusItem()->objectName() == takes; },
        marlo::test::hangGuardMs))
        << "the keyboard is on " << (window.activeFocusItem() ? qPrintable(window.activeFocusItem()->objectName()) : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Changes, KeyboardPlaceKeeperReplacement,
                         testing::Values(Replacement{"Replaced", "filled", "filled"},
                                         Replacement{"GoneAlone", "emptyGone", "next"}),
                         [](const testing::TestParamInfo<Replacement>& info) { return std::string(info.param.name); });

}  // namespace
