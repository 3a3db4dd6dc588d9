// Hostile shapes through every feed reader: each is refused or read with
// work and memory in proportion to its size. Work is the instructions of
// every thread (the ad feed is read on a thread of its own), counted under
// callgrind (support/InstructionCount.h): per byte, a read of 32 times as
// many units as another may take at most twice as many. Memory is the growth
// of the peak resident set while the reader runs, at sizes a feed never
// reaches.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SoftwareUpdate/Testing.h>
#include <advertisement/Provider.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>

#include "HttpRuntime.h"
#include "support/InstructionCountTest.h"

namespace {

struct Shape {
    const char* what;
    std::string open;
    std::string unit;
    std::string close;
    // How many units make a text larger than any feed.
    std::size_t manyTimes;
    // How many units the smaller text of the work check holds: enough that
    // a quadratic reader's work shows beside the linear work of each unit.
    std::size_t fewTimes = 200;
};

const Shape shapes[] = {
    // Half a megabyte each.
    // The news feed does thousands of instructions per news item.
    {"news of many small objects", R"({"news":[)", "{},", "{}]}", 175000, 800},
    {"news of an object with many keys", R"({"news":[{)", R"("k#":0,)", R"("z":0}]})", 55000},
    // A megabyte.
    {"an element with many attributes", "<messages><message", " a#=\"\"", "/></messages>", 100000},
    {"an attribute list of many defaults", "<!DOCTYPE messages [<!ATTLIST message", " a# CDATA \"v\"",
     ">]><messages><message/></messages>", 70000},
    // Sixty megabytes.
    {"many empty elements", "<messages>", "<a/>", "</messages>", 15000000},
    // Eight megabytes each.
    {"text between tiny elements", "<messages>", "x<a/>", "</messages>", 1600000},
    {"comments and entities between elements", "<messages>", "<a/><!--c-->&amp;", "</messages>", 470000},
};

// Each '#' of unit becomes the repetition's number.
std::string repeated(const std::string& open, const std::string& unit, const std::string& close, std::size_t times)
{
    std::string text = open;
    text.reserve(open.size() + times * (unit.size() + 7) + close.size());
    for (std::size_t i = 0; i < times; ++i) {
        if (const auto at = unit.find('#'); at != std::string::npos)
            text += unit.substr(0, at) + std::to_string(i) + unit.substr(at + 1);
        else
            text += unit;
    }
    return text + close;
}

// kB from /proc/self/status.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// How far the peak resident set rose above what the process held before.
std::size_t peakGrowthBytes(const std::function<void()>& work)
{
    // Memory freed by earlier rows goes back to the system first, or a reader
    // could grow into it unseen; then the peak is set back to the present.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    work();
    return static_cast<std::size_t>(std::max(0L, statusKb("VmHWM:") - before)) * 1024;
}

// Each reader tells whether it took anything from the feed.
class HostileFeeds : public testing::Test {
public:
    bool readMessages(const std::string& body)
    {
        const Feedback::MessageCenter center(runtime.pool(),
                                             Feedback::MessageCenterLaunchParams{QString(), QStringLiteral("imagecompressor"),
                                                                                 QStringLiteral("1.5.0.0280"),
                                                                                 QStringLiteral("ubuntu-64"), 1});
        const QByteArray bytes = QByteArray::fromStdString(body);
        const QDateTime now = QDateTime::currentDateTime();
        return !center.extractMessages({bytes, now}).isEmpty();
    }

    bool readNews(const std::string& body)
    {
        Feedback::NewsCenter center(runtime.pool(), QString());
        center.parse(Feedback::NewsCenter::readFeed(body));
        return center.news()->rowCount() > 0;
    }

    bool readAppcast(const std::string& body)
    {
        SoftwareUpdate::Manager manager(QStringLiteral("vexo"), QStringLiteral("Vexo Image Compressor"),
                                        QStringLiteral("1.5.0.0"), QString(), runtime.context(), runtime.pool());
        SoftwareUpdate::Testing::readAppcast(manager, QByteArray::fromStdString(body), true);
        return !manager.patch().version.isEmpty();
    }

    // Through its own download, from a file: the feed's size cap applies.
    bool readAds(const std::string& body)
    {
        const QString path = folder.filePath(QStringLiteral("ads.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(body.data(), static_cast<qint64>(body.size())) != static_cast<qint64>(body.size())) {
            ADD_FAILURE() << "cannot write " << path.toStdString();
            return false;
        }
        file.close();
        auto loaded = std::make_shared<std::promise<bool>>();
        marlo::advertisement::provider::get_async(
            runtime.context(), QUrl::fromLocalFile(path).toString().toStdString(), "imagecompressor", "1.5.0.0",
            "ubuntu-64", "GB", "en",
            [loaded](marlo::advertisement::provider::State state, const auto&) {
                loaded->set_value(state == marlo::advertisement::provider::Loaded);
            });
        auto outcome = loaded->get_future();
        // The callback comes whatever happens; the bound only keeps a broken
        // build from hanging.
        if (outcome.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the ad feed never ended";
            return false;
        }
        return outcome.get();
    }

    QTemporaryDir folder;
    marlo::test::HttpRuntime runtime;
};

using Reader = std::pair<const char*, std::function<bool(HostileFeeds&, const std::string&)>>;

const Reader readers[] = {
    {"message feed", &HostileFeeds::readMessages},
    {"news feed", &HostileFeeds::readNews},
    {"appcast", &HostileFeeds::readAppcast},
    {"ad feed", &HostileFeeds::readAds},
};

TEST_F(HostileFeeds, EachShapeIsRefusedOrReadWithWorkInProportionToItsSize)
{
    if (!marlo::test::countingInstructions())
        return marlo::test::passesWhenCounted();
    // The larger text stays under the caps of every reader (50 000 nodes,
    // the feeds' sizes).
    constexpr std::size_t times = 32;
    for (const Shape& shape : shapes) {
        const std::string empty = repeated(shape.open, shape.unit, shape.close, 0);
        const std::string small = repeated(shape.open, shape.unit, shape.close, shape.fewTimes);
        const std::string large = repeated(shape.open, shape.unit, shape.close, times * shape.fewTimes);
        for (const auto& [reader, read] : readers) {
            SCOPED_TRACE(std::string(shape.what) + " through the " + reader);
            const marlo::test::ShapeWork work =
                marlo::test::shapeWork(empty, small, large, [&](const std::string& text) { read(*this, text); });
            std::printf("%-40s %-13s %.0f instructions for %zu bytes, %.0f for %zu bytes, beyond %.0f\n", shape.what,
                        reader, work.small, work.smallBytes, work.large, work.largeBytes, work.empty);
            EXPECT_TRUE(work.linear()) << "the large text took " << work.growth() << " times the work per byte";
        }
    }
}

TEST_F(HostileFeeds, EachShapeIsRefusedOrReadInMemoryInProportionToItsSize)
{
    constexpr std::size_t kb = 1024;
    for (const Shape& shape : shapes) {
        const std::string text = repeated(shape.open, shape.unit, shape.close, shape.manyTimes);
        for (const auto& [reader, read] : readers) {
            SCOPED_TRACE(std::string(shape.what) + " through the " + reader);
            bool taken = false;
            const std::size_t grown = peakGrowthBytes([&] { taken = read(*this, text); });
            EXPECT_FALSE(taken);
            std::printf("%-40s %-13s %9zu kB: peak +%zu MB\n", shape.what, reader, text.size() / kb, grown >> 20);
            EXPECT_LT(grown, 8 * text.size() + (64u << 20));
        }
    }
}

}  // namespace
