/*
 * Checks ListModelWithIndex, which holds a list of variants, one selected index and the value at
 * that index. The parameterised cases start from a, b, c at a chosen index, apply one change and
 * compare the exact signal sequence captured by a SignalRecorder together with the resulting
 * index. The single tests cover first-match lookup, labels read from ComboBoxItemData records, the
 * default record, and writes through the index property.
 */
#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>

#include <QPoint>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using Gui::ComboBoxItemData;
using Gui::ListModelWithIndex;
using marlo::test::SignalRecorder;

// Builds the variant list of strings that most tests hand to the model.
QList<QVariant> letters(std::initializer_list<const char*> texts)
{
    QList<QVariant> list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

TEST(ListModelWithIndexTest, StartsWithoutSelectionAndSilently)
{
    ListModelWithIndex model(QStringList{"a", "b"});
    EXPECT_EQ(model.index(), -1);
    EXPECT_FALSE(model.value().isValid());
    EXPECT_EQ(model.list(), (QStringList{"a", "b"}));
    EXPECT_EQ(model.variantList(), letters({"a", "b"}));
}

// Each case starts from the list a, b, c with the given index, applies one
// change and compares the signals and the resulting index.
struct IndexCase
{
    const char* name;
    int startIndex;
    std::function<void(ListModelWithIndex&)> change;
    // Recorded signal names; each indexChanged carries the index the model held before the change,
    // so going from 2 to -1 records indexChanged(2).
    QStringList signalsExpected;
    int indexAfter;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const IndexCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListModelWithIndexSignals : public testing::TestWithParam<IndexCase>
{
};

TEST_P(ListModelWithIndexSignals, EmitsExactly)
{
    const IndexCase& c = GetParam();
    ListModelWithIndex model(letters({"a", "b", "c"}));
    model.setIndex(c.startIndex);
    ASSERT_EQ(model.index(), c.startIndex);
    // Created after the start index is set, so only the change's own signals are recorded.
    SignalRecorder recorder(&model);
    c.change(model);
    EXPECT_EQ(recorder.entries(), c.signalsExpected);
    EXPECT_EQ(model.index(), c.indexAfter);
}

// setIndex accepts only -1 and 0 up to count minus one, so 3 and -2 are refused without a signal.
// The second argument of setList is the index to select in the new list. An empty list ends at
// index -1 whatever index is passed, and setValue with a value missing from the list also ends at
// -1.
const IndexCase kIndexCases[] = {
    {"CountIsRefused", 1, [](auto& m) { m.setIndex(3); }, {}, 1},
    {"MinusTwoIsRefused", 1, [](auto& m) { m.setIndex(-2); }, {}, 1},
    {"CurrentIndexIsSilent", 1, [](auto& m) { m.setIndex(1); }, {}, 1},
    {"MinusOneFromTwo", 2, [](auto& m) { m.setIndex(-1); }, {"indexChanged(2)", "valueChanged()"}, -1},
    {"NewIndex", -1, [](auto& m) { m.setIndex(0); }, {"indexChanged(-1)", "valueChanged()"}, 0},
    {"EmptyListWithValidValue", 1, [](auto& m) { m.setList({}, 0); },
     {"listChanged()", "variantListChanged()", "indexChanged(1)", "valueChanged()", "valueChanged()"}, -1},
    {"EmptyListWithoutValue", -1, [](auto& m) { m.setList({}, 0); },
     {"listChanged()", "variantListChanged()"}, -1},
    {"NewListSameIndexSameValue", 1, [](auto& m) { m.setList(letters({"x", "b"}), 1); },
     {"listChanged()", "variantListChanged()"}, 1},
    {"NewListSameIndexOtherValue", 1, [](auto& m) { m.setList(letters({"x", "y"}), 1); },
     {"listChanged()", "variantListChanged()", "valueChanged()"}, 1},
    {"NewListOtherIndex", 0, [](auto& m) { m.setList(letters({"x", "a"}), 1); },
     {"listChanged()", "variantListChanged()", "indexChanged(0)", "valueChanged()"}, 1},
    // The index beyond a shorter list stays, and the value turns invalid.
    {"ShorterListKeepsIndexOutside", 2, [](auto& m) { m.setList(letters({"x"}), 2); },
     {"listChanged()", "variantListChanged()", "valueChanged()"}, 2},
    {"SetValueMissing", 1, [](auto& m) { m.setValue(QString("z")); }, {"indexChanged(1)", "valueChanged()"}, -1},
};

// The case name becomes the test name, so each name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ListModelWithIndexSignals, testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListModelWithIndexTest, SetValueSelectsTheFirstMatch)
{
    ListModelWithIndex model(letters({"a", "b", "c", "d", "e", "c"}));
    model.setValue(QString("c"));
    // "c" sits at 2 and at 5; the first match wins.
    EXPECT_EQ(model.index(), 2);
}

TEST(ListModelWithIndexTest, ShorterListLeavesNoValue)
{
    ListModelWithIndex model(letters({"a", "b", "c"}));
    model.setIndex(2);
    model.setList(letters({"x"}), 2);
    EXPECT_EQ(model.index(), 2);
    EXPECT_FALSE(model.value().isValid());
}

TEST(ListModelWithIndexTest, ListReadsLabelsOfRecordsAndEmptyForTheRest)
{
    ListModelWithIndex model(QList<QVariant>{QVariant::fromValue(ComboBoxItemData("Low", 1)),
                                             QVariant::fromValue(ComboBoxItemData("High", 2)),
                                             QVariant::fromValue(QPoint(1, 2))});
    // The QPoint has no label and gives an empty string in its place.
    EXPECT_EQ(model.list(), (QStringList{"Low", "High", ""}));
    model.setIndex(1);
    // value<T>() hands back the selected variant as the record type.
    const auto record = model.value<ComboBoxItemData>();
    EXPECT_EQ(record.label(), "High");
    EXPECT_EQ(record.data(), QVariant(2));
}

TEST(ListModelWithIndexTest, RecordWithoutSelectionIsTheDefaultRecord)
{
    ListModelWithIndex model(QList<QVariant>{QVariant::fromValue(ComboBoxItemData("Low", 1, "d"))});
    // With index -1 the record comes out default-constructed rather than as the list's only entry,
    // and in that state extraFlag reads true.
    const auto record = model.value<ComboBoxItemData>();
    EXPECT_TRUE(record.label().isEmpty());
    EXPECT_TRUE(record.description().isEmpty());
    EXPECT_TRUE(record.extraText().isEmpty());
    EXPECT_FALSE(record.data().isValid());
    EXPECT_FALSE(record.isBlocked());
    EXPECT_FALSE(record.isSeparator());
    EXPECT_TRUE(record.extraFlag());
}

TEST(ListModelWithIndexTest, IndexPropertyWritesThroughTheSetter)
{
    ListModelWithIndex model(QStringList{"a", "b"});
    SignalRecorder recorder(&model);
    // The refused write emits nothing, as the single take() below shows.
    model.setProperty("index", 5);  // refused, as the setter refuses it
    EXPECT_EQ(model.index(), -1);
    model.setProperty("index", 1);
    EXPECT_EQ(model.property("value").toString(), "b");
    // The accepted write emits once, with -1 as the index held before.
    EXPECT_EQ(recorder.take(), (QStringList{"indexChanged(-1)", "valueChanged()"}));
}

}  // namespace
