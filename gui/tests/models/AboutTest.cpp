/*
 * Checks that About reads the name and version from the application object at each call and
 * appends a set stage to the version. It also checks that About falls back to the organisation
 * while the company is empty, and that it exposes the current year through its gadget property
 * years.
 */
#include <gui/About.h>

#include <QCoreApplication>
#include <QDate>
#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

class AboutTest : public testing::Test
{
protected:
    // Runs before each test, so a version changed inside one test does not leak into the next.
    void SetUp() override
    {
        QCoreApplication::setApplicationName("Sample");
        QCoreApplication::setApplicationVersion("2.4.1");
        QCoreApplication::setOrganizationName("Sample Org");
    }
};

TEST_F(AboutTest, VersionWithAndWithoutStage)
{
    Gui::About about;
    EXPECT_EQ(about.version(), "2.4.1");
    about.setStage("beta");
    EXPECT_EQ(about.version(), "2.4.1 beta");
    // Read from the application object at each call.
    QCoreApplication::setApplicationVersion("2.5");
    EXPECT_EQ(about.version(), "2.5 beta");
    EXPECT_EQ(about.name(), "Sample");
}

TEST_F(AboutTest, CompanyFallsBackToTheOrganisation)
{
    Gui::About about;
    EXPECT_EQ(about.company(), "Sample Org");
    about.setCompany("Maker Ltd");
    EXPECT_EQ(about.company(), "Maker Ltd");
    about.setCompany("");
    EXPECT_EQ(about.company(), "Sample Org");
}

TEST_F(AboutTest, YearsIsTheCurrentYearAsProperty)
{
    const Gui::About about;
    // About is a gadget, so the property is read through its meta-object with readOnGadget rather
    // than QObject::property.
    const QVariant years = Gui::About::staticMetaObject.property(
        Gui::About::staticMetaObject.indexOfProperty("years")).readOnGadget(&about);
    EXPECT_EQ(years.toString(), QString::number(QDate::currentDate().year()));
}

}  // namespace
