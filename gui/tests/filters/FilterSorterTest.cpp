/*
 * Unit tests for SwitchFilter and Sorter: the attributes a filter derives from its key and switch,
 * signals emitted only on real state changes, what an empty test or comparator does, descriptions,
 * and key and comparator handling.
 */
#include <gui/Filter.h>
#include <gui/Sorter.h>

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using Gui::Filter;
using Gui::Sorter;
using Gui::SwitchFilter;
using marlo::test::SignalRecorder;

// The filters' test: true only for a non-null object with a non-empty name.
bool named(QObject* item)
{
    return item && !item->objectName().isEmpty();
}

TEST(FilterTest, AttributesFollowKeyAndSwitch)
{
    struct Case
    {
        QString key;
        bool enabled;
        Filter::Attributes expected;
    };
    // Without a key there are no attributes at all; with one, the key maps to the switch as the
    // text true or false, and a non-ASCII key comes back as its UTF-8 bytes.
    const Case cases[] = {
        {"", false, {}},
        {"", true, {}},
        {"größe", true, {{QByteArray("gr\xc3\xb6\xc3\x9f" "e"), "true"}}},
        {"size", false, {{"size", "false"}}},
    };
    for (const Case& c : cases) {
        SwitchFilter filter("Named", named, c.key);
        filter.setEnabled(c.enabled);
        EXPECT_EQ(filter.key().has_value(), !c.key.isEmpty()) << c.key.toStdString();
        EXPECT_EQ(filter.attributes(), c.expected) << c.key.toStdString();
    }
}

TEST(FilterTest, SwitchSignalsOnlyRealChanges)
{
    SwitchFilter filter("Named", named);
    SignalRecorder recorder(&filter);
    // Only the property write and the final reset change the state, hence two signals; reset
    // leaves the filter off.
    filter.reset();                 // already off
    filter.setEnabled(false);
    filter.setProperty("enabled", true);
    filter.setEnabled(true);
    filter.reset();
    EXPECT_EQ(recorder.entries(), (QStringList{"filterChanged()", "filterChanged()"}));
    EXPECT_FALSE(filter.isEnabled());
}

TEST(FilterTest, TestDecidesAndAMissingTestThrows)
{
    SwitchFilter filter("Named", named);
    QObject item;
    EXPECT_FALSE(filter.filter(&item));
    item.setObjectName("x");
    EXPECT_TRUE(filter.filter(&item));
    EXPECT_EQ(filter.type(), "switchfilter");
    EXPECT_EQ(filter.property("type").toString(), SwitchFilter::Type);

    // A null test makes an empty std::function, whose call throws.
    SwitchFilter empty("Empty", nullptr);
    EXPECT_THROW(empty.filter(&item), std::bad_function_call);
    Sorter sorter("Empty", nullptr);
    EXPECT_THROW(sorter.lessThen(&item, &item), std::bad_function_call);
}

TEST(FilterTest, DescriptionOnceSetStaysAndIsReplaced)
{
    SwitchFilter filter("Named", named);
    Sorter sorter("By name", [](QObject*, QObject*) { return false; }, 3);
    EXPECT_FALSE(filter.hasDescription());
    EXPECT_FALSE(sorter.hasDescription());
    filter.setDescription("Title", "Text");
    sorter.setDescription("Order", "Alphabetical");
    // Empty texts still count as a description and replace the earlier one.
    filter.setDescription("", "");
    EXPECT_TRUE(filter.hasDescription());
    EXPECT_TRUE(filter.description().title().isEmpty());
    EXPECT_EQ(sorter.property("description").value<Gui::SorterDescription>().text(), "Alphabetical");
    EXPECT_TRUE(sorter.property("hasDescription").toBool());
}

TEST(SorterTest, KeyComparisonAndSwitch)
{
    Sorter withKey("By name", [](QObject* l, QObject* r) { return l->objectName() < r->objectName(); }, 0);
    Sorter withoutKey("Plain", [](QObject*, QObject*) { return true; });
    EXPECT_EQ(withKey.key(), 0);
    EXPECT_FALSE(withoutKey.key().has_value());

    QObject a, b;
    a.setObjectName("a");
    b.setObjectName("b");
    EXPECT_TRUE(withKey.lessThen(&a, &b));
    EXPECT_FALSE(withKey.lessThen(&b, &a));

    // One signal means the first setEnabled(false) changed nothing, so a sorter starts disabled.
    SignalRecorder recorder(&withKey);
    withKey.setEnabled(false);
    withKey.setProperty("enabled", true);
    withKey.setEnabled(true);
    EXPECT_EQ(recorder.entries(), (QStringList{"sorterChanged()"}));
}

}  // namespace
