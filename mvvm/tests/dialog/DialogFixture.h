#pragma once

#include <mvvm/Dialog.h>

#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <memory>

namespace marlo::test {

// A fresh manager over an empty settings store; every test leaves the
// module-wide settings as it found them.
class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QSettings settings;
        settings.clear();
        // The rectangle outlives a manager; start from the null one.
        settings.setValue(QStringLiteral("Dialog/mainWindowRect"), QRect());
        m_dialog = Mvvm::Qml::Dialog::initialize(QStringLiteral("/start"), QString());
        settings.clear();
    }

    void TearDown() override
    {
        m_dialog.reset();
        Mvvm::Qml::Dialog::setQuitOnMainWindowClosed(true);
        QCoreApplication::processEvents();
    }

    static QString page(const char* name)
    {
        return QUrl::fromLocalFile(QStringLiteral(MARLO_MVVM_TEST_QML "/") + QLatin1String(name)).toString();
    }

    // The newest view the manager made: windows join the application's
    // list at its front.
    static QQuickView* lastView()
    {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (auto* view = qobject_cast<QQuickView*>(window))
                return view;
        }
        return nullptr;
    }

    static QVariant rootValue(QQuickView* view, const char* name)
    {
        return view->rootObject()->property(name);
    }

    std::unique_ptr<Mvvm::Qml::Dialog> m_dialog;
};

}  // namespace marlo::test
