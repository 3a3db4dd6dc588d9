/*
 * Tests PropertyBinding, which links a destination property to a source property by name. It works
 * in one of three modes and can route values through a PropertyValueConverter. Settings serves as
 * a source with and without notify signals. Announcer reports changes only through NotifyObject
 * records. The two converters either refuse every value or invert a bool. The tests check the copy
 * made at construction and which side follows which. They also check that the destination is
 * written with its signals blocked, that converters reshape or stop values, and what happens when
 * an object or converter goes away.
 */
#include <base/NotifyObject.h>
#include <base/PropertyBinding.h>

#include <QtWidgets/QCheckBox>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Base::PropertyBinding;

class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString label MEMBER m_label)  // no notify signal

public:
    bool enabled() const { return m_enabled; }
    // Counts every call, including ones that change nothing, so a test can prove the source was
    // never written; it emits only on a real change.
    void setEnabled(bool enabled)
    {
        ++writes;
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged(enabled);
    }

    int writes = 0;

signals:
    void enabledChanged(bool enabled);

private:
    bool m_enabled = false;
    QString m_label;
};

// A source that announces through records only.
class Announcer : public Base::NotifyObject {
    Q_OBJECT
    Q_PROPERTY(int level MEMBER m_level)

public:
    // Announces through a NotifyObject record naming the property, with new and old value, since
    // level has no notify signal of its own.
    void setLevel(int level)
    {
        const int old = m_level;
        m_level = level;
        emitPropertyChanged("level", level, old);
    }

private:
    int m_level = 0;
};

class Refusing : public Base::PropertyValueConverter {
public:
    // Returns an invalid QVariant for every value; the tests expect the binding then to write
    // nothing and its updates to return false.
    QVariant convert(const QObject*, const QString&, const QVariant&) const override { return {}; }
    QVariant convertBack(QObject*, const QString&, const QVariant&) const override { return {}; }
};

class Negating : public Base::PropertyValueConverter {
public:
    QVariant convert(const QObject*, const QString&, const QVariant& value) const override { return !value.toBool(); }
    QVariant convertBack(QObject*, const QString&, const QVariant& value) const override
    {
        return !value.toBool();
    }
};

TEST(PropertyBindingTest, TwoWayStartsFromTheSourceAndFollowsBothSides)
{
    Settings settings;
    settings.setEnabled(true);
    QCheckBox box;
    int toggles = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++toggles; });

    // TwoWay copies the source at once, so enabled = true checks the box without emitting toggled.
    PropertyBinding binding(&box, "checked", &settings, "enabled", PropertyBinding::TwoWay);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggles, 0) << "the destination is written with its signals blocked";

    settings.setEnabled(false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(box.signalsBlocked());

    // The click toggles the box, the binding writes true back into settings, and the outside
    // connection hears toggled once.
    box.click();
    EXPECT_TRUE(settings.enabled());
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggles, 1) << "a user's change is heard by everyone";
}

TEST(PropertyBindingTest, OneWayDirections)
{
    {
        SCOPED_TRACE("to the destination");
        Settings settings;
        QCheckBox box;
        box.setChecked(true);
        // OneWay overwrites the box's true with the source's false; clicks never reach the source,
        // and updateSource reports false without writing.
        PropertyBinding binding(&box, "checked", &settings, "enabled", PropertyBinding::OneWay);
        EXPECT_FALSE(box.isChecked());
        const int writes = settings.writes;
        box.click();
        EXPECT_FALSE(binding.updateSource());
        EXPECT_EQ(settings.writes, writes);
        settings.setEnabled(true);
        EXPECT_TRUE(box.isChecked());
    }
    {
        SCOPED_TRACE("to the source");
        Settings settings;
        QCheckBox box;
        box.setChecked(true);
        // OneWayToSource runs the other way: the box's true is written into settings at once, and
        // later source changes leave the box alone.
        PropertyBinding binding(&box, "checked", &settings, "enabled", PropertyBinding::OneWayToSource);
        EXPECT_TRUE(settings.enabled());
        settings.setEnabled(false);
        EXPECT_TRUE(box.isChecked());
        EXPECT_FALSE(binding.updateDestination());
        box.click();
        EXPECT_FALSE(settings.enabled());
        box.click();
        EXPECT_TRUE(settings.enabled());
    }
}

TEST(PropertyBindingTest, ConverterShapesOrStopsTheValue)
{
    Settings settings;
    QCheckBox box;
    Refusing refusing;
    // Refusing stops values in both directions, so the box stays unchecked and neither update
    // reports success.
    PropertyBinding refused(&box, "checked", &settings, "enabled", PropertyBinding::TwoWay, &refusing);
    settings.setEnabled(true);
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(refused.updateDestination());
    const int writes = settings.writes;
    EXPECT_FALSE(refused.updateSource());
    EXPECT_EQ(settings.writes, writes);

    Settings other;
    QCheckBox negated;
    auto negating = std::make_unique<Negating>();
    // Negating turns enabled false into checked true at construction; clicking unchecks the box
    // and writes the converted true into other.
    PropertyBinding binding(&negated, "checked", &other, "enabled", PropertyBinding::TwoWay, negating.get());
    EXPECT_TRUE(negated.isChecked());
    negated.click();
    EXPECT_TRUE(other.enabled());
    EXPECT_FALSE(negated.isChecked());

    // A converter that goes away leaves plain copies.
    negating.reset();
    other.setEnabled(false);
    EXPECT_FALSE(negated.isChecked());
    other.setEnabled(true);
    EXPECT_TRUE(negated.isChecked());
}

TEST(PropertyBindingTest, SourcesWithoutNotifySignals)
{
    Settings settings;
    settings.setProperty("label", "first");
    QObject target;
    // label has no notify signal, so the binding copies it only at construction.
    PropertyBinding copied(&target, "text", &settings, "label", PropertyBinding::OneWay);
    EXPECT_EQ(target.property("text"), QVariant("first"));
    settings.setProperty("label", "second");
    EXPECT_EQ(target.property("text"), QVariant("first")) << "nothing tells the binding";

    Announcer announcer;
    QObject follower;
    PropertyBinding announced(&follower, "level", &announcer, "level", PropertyBinding::OneWay);
    announcer.setLevel(3);
    EXPECT_EQ(follower.property("level"), QVariant(3));
    // Writing level directly bypasses the record, and a record for another name is ignored, so the
    // follower keeps 3.
    announcer.setProperty("level", 4);
    announcer.emitPropertyChanged("other", 4, 3);
    EXPECT_EQ(follower.property("level"), QVariant(3));
}

TEST(PropertyBindingTest, DestroyingEitherObjectEndsTheBinding)
{
    {
        SCOPED_TRACE("source");
        auto settings = std::make_unique<Settings>();
        QCheckBox box;
        PropertyBinding binding(&box, "checked", settings.get(), "enabled", PropertyBinding::TwoWay);
        // With the source gone, clicks must not crash and both updates report false.
        settings.reset();
        box.click();
        EXPECT_FALSE(binding.updateDestination());
        EXPECT_FALSE(binding.updateSource());
    }
    {
        SCOPED_TRACE("destination");
        Settings settings;
        auto box = std::make_unique<QCheckBox>();
        PropertyBinding binding(box.get(), "checked", &settings, "enabled", PropertyBinding::TwoWay);
        box.reset();
        settings.setEnabled(true);
        EXPECT_FALSE(binding.updateDestination());
        // The survivor keeps no connection to the binding.
        EXPECT_FALSE(QObject::disconnect(&settings, nullptr, &binding, nullptr));
    }
}

}  // namespace

#include "PropertyBindingTest.moc"
