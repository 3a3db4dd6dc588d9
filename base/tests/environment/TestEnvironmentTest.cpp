#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace {

// Each process must write its settings and data under its own folder, never
// the user's, whatever the machine's environment said.
TEST(TestEnvironmentTest, StandardLocationsLieInsideTheProcessFolder)
{
    const QString root = QString::fromStdString(marlo::test::isolatedRoot());
    ASSERT_FALSE(root.isEmpty());
    for (auto location : {QStandardPaths::HomeLocation, QStandardPaths::GenericConfigLocation,
                          QStandardPaths::GenericDataLocation, QStandardPaths::RuntimeLocation,
                          QStandardPaths::TempLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(path.startsWith(root + "/")) << path.toStdString();
    }
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
}

}  // namespace
