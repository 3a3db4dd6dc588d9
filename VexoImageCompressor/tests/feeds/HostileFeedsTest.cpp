// Hostile shapes through every feed reader: each is refused or read in time
// and memory in proportion to its size. Time is the processor time of the
// whole process (the ad feed is read on a thread of its own), best of three,
// against a plain parse of the same bytes: nlohmann's parser for JSON, and for
// XML Qt's reader taking the bytes as one CDATA section (reading them as
// markup is no reference: it compares each attribute of an element with every
// earlier one). Memory is the growth of the peak resident set while the
// reader runs.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SoftwareUpdate/Testing.h>
#include <advertisement/Provider.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>

#include "HttpRuntime.h"

namespace {

struct Shape {
    const char* what;
    bool json;
    std::string text;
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

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double bestSeconds(const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        const double start = processSeconds();
        work();
        best = std::min(best, processSeconds() - start);
    }
    return best;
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

class HostileFeeds : public testing::Test {
public:
    void readMessages(const std::string& body)
    {
        const Feedback::MessageCenter center(runtime.pool(),
                                             Feedback::MessageCenterLaunchParams{QString(), QStringLiteral("imagecompressor"),
                                                                                 QStringLiteral("1.5.0.0280"),
                                                                                 QStringLiteral("ubuntu-64"), 1});
        const QByteArray bytes = QByteArray::fromStdString(body);
        const QDateTime now = QDateTime::currentDateTime();
        EXPECT_TRUE(center.extractMessages({bytes, now}).isEmpty());
    }

    void readNews(const std::string& body)
    {
        Feedback::NewsCenter center(runtime.pool(), QString());
        center.parse(Feedback::NewsCenter::readFeed(body));
        EXPECT_EQ(center.news()->rowCount(), 0);
    }

    void readAppcast(const std::string& body)
    {
        SoftwareUpdate::Manager manager(QStringLiteral("vexo"), QStringLiteral("Vexo Image Compressor"),
                                        QStringLiteral("1.5.0.0"), QString(), runtime.context(), runtime.pool());
        SoftwareUpdate::Testing::readAppcast(manager, QByteArray::fromStdString(body), true);
        EXPECT_TRUE(manager.patch().version.isEmpty());
    }

    // Through its own download, from a file: the feed's size cap applies.
    void readAds(const std::string& body)
    {
        const QString path = folder.filePath(QStringLiteral("ads.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(body.data(), static_cast<qint64>(body.size())), static_cast<qint64>(body.size()));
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
        ASSERT_EQ(outcome.wait_for(std::chrono::minutes(5)), std::future_status::ready);
        EXPECT_FALSE(outcome.get());
    }

    QTemporaryDir folder;
    marlo::test::HttpRuntime runtime;
};

TEST_F(HostileFeeds, EachShapeIsRefusedOrReadInProportionToItsSize)
{
    constexpr std::size_t kb = 1024;
    const Shape shapes[] = {
        // Half a megabyte each.
        {"news of many small objects", true, repeated(R"({"news":[)", "{},", "{}]}", 175000)},
        {"news of an object with many keys", true, repeated(R"({"news":[{)", R"("k#":0,)", R"("z":0}]})", 55000)},
        // A megabyte.
        {"an element with 100 000 attributes", false,
         repeated("<messages><message", " a#=\"\"", "/></messages>", 100000)},
        // Sixty megabytes.
        {"15 million empty elements", false, repeated("<messages>", "<a/>", "</messages>", 15000000)},
        // Eight megabytes each.
        {"text between tiny elements", false, repeated("<messages>", "x<a/>", "</messages>", 1600000)},
        {"comments and entities between elements", false,
         repeated("<messages>", "<a/><!--c-->&amp;", "</messages>", 470000)},
    };
    const std::pair<const char*, std::function<void(HostileFeeds&, const std::string&)>> readers[] = {
        {"message feed", &HostileFeeds::readMessages},
        {"news feed", &HostileFeeds::readNews},
        {"appcast", &HostileFeeds::readAppcast},
        {"ad feed", &HostileFeeds::readAds},
    };
    for (const Shape& shape : shapes) {
        const std::string& text = shape.text;
        const QByteArray cdata = shape.json ? QByteArray() : "<r><![CDATA[" + QByteArray::fromStdString(text) + "]]></r>";
        const double plainSeconds = bestSeconds([&] {
            if (shape.json) {
                const nlohmann::json document = nlohmann::json::parse(text);
            } else {
                QXmlStreamReader reader(cdata);
                while (!reader.atEnd())
                    reader.readNext();
                EXPECT_FALSE(reader.hasError());
            }
        });
        for (const auto& [reader, read] : readers) {
            SCOPED_TRACE(std::string(shape.what) + " through the " + reader);
            const std::size_t grown = peakGrowthBytes([&] { read(*this, text); });
            const double seconds = bestSeconds([&] { read(*this, text); });
            std::printf("%-40s %-13s %9zu kB: %8.4f s (plain %.4f s), peak +%zu MB\n", shape.what, reader,
                        text.size() / kb, seconds, plainSeconds, grown >> 20);
            EXPECT_LT(seconds, 40 * plainSeconds);
            EXPECT_LT(grown, 8 * text.size() + (64u << 20));
        }
    }
}

}  // namespace
