#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <VexoImageCompressor/MediaItem.h>

#include "MediaFixtures.h"
#include "MediaTestKit.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::media;
using ViewModel::MediaItem;

class MediaItemRemoval : public testing::Test {
protected:
    void SetUp() override
    {
        const QString root = QString::fromStdString(marlo::test::isolatedRoot());
        inputs = root + QStringLiteral("/inputs");
        outputs = root + QStringLiteral("/outputs");
        ASSERT_TRUE(QDir().mkpath(inputs));
        // Big enough that decoding and compressing overlap the removals.
        const QImage picture = photo(640, 480);
        for (int i = 0; i < count; ++i)
            writeWithQt(path(i), picture, "png");
        kit.start(choose(Jpeg), outputs);
    }

    QString path(int i) const { return inputs + QStringLiteral("/p%1.png").arg(i); }

    static constexpr int count = 18;
    MediaKit kit{false};
    QString inputs;
    QString outputs;
};

TEST_F(MediaItemRemoval, ItemsDroppedAtAnyStageGetNoAnswerAndFreeTheirNames)
{
    std::vector<QSharedPointer<MediaItem>> items;
    int changes = 0;
    for (int i = 0; i < count; ++i) {
        items.push_back(kit.add(path(i)));
        if (i % 3 == 2)
            QObject::connect(items.back().data(), &MediaItem::stateChanged, [&changes] { ++changes; });
    }

    // A third goes before decoding, a third once handed to the engine, the
    // rest stays.
    QStringList submittedThenDropped;
    for (int i = 0; i < count; i += 3)
        items[static_cast<std::size_t>(i)].reset();
    ASSERT_TRUE(MediaKit::pumpUntil([&] {
        for (int i = 1; i < count; i += 3) {
            auto& item = items[static_cast<std::size_t>(i)];
            if (item && item->state() != MediaItem::InitState) {
                submittedThenDropped << item->outputFilePath();
                item.reset();
            }
        }
        return submittedThenDropped.size() == count / 3;
    }));

    ASSERT_TRUE(MediaKit::pumpUntil([&] {
        for (int i = 2; i < count; i += 3) {
            const auto& item = items[static_cast<std::size_t>(i)];
            if (item->state() == MediaItem::InitState || item->state() == MediaItem::CompressState)
                return false;
        }
        return kit.settings->pendingOutputPaths().isEmpty();
    }));

    for (int i = 2; i < count; i += 3)
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->state(), MediaItem::DoneState) << i;
    // The items that stayed went to CompressState and DoneState once each.
    EXPECT_EQ(changes, 2 * (count / 3));
    // The engine still wrote what it was given.
    for (const QString& output : submittedThenDropped)
        EXPECT_TRUE(QFileInfo::exists(output)) << output.toStdString();
}

TEST_F(MediaItemRemoval, TheEngineGoesWhileItemsAreUnderWay)
{
    std::vector<QSharedPointer<MediaItem>> items;
    for (int i = 0; i < count; ++i)
        items.push_back(kit.add(path(i)));
    ASSERT_TRUE(MediaKit::pumpUntil([&] {
        for (const auto& item : items)
            if (item->state() == MediaItem::CompressState)
                return true;
        return false;
    }));

    // As at the end of a run: the items go, then the settings with the engine,
    // whose jobs are still running or queued.
    items.clear();
    kit.settings.reset();
    // The engine's threads are joined by now; what their jobs posted back
    // arrives after the items and the settings went, and reaches nothing.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
