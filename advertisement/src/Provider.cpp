/*
 * Reads an XML advertisement feed into a provider that picks ads by weighted random draw.
 * create_provider, which provider::get_async starts on a detached thread, downloads the feed with
 * a body cap of maxFeedBytes. It then builds provider::Impl and reports Loaded, DownloadFailed or
 * ParseFailed to the callback, together with the provider. Impl walks the feed's groups,
 * applications and contexts, keeping only those whose attributes pass the details filters for the
 * given region, locale, application id, version and os. It reads each kept context's ads into a
 * rotation. advertise finds the first context answering a name and draws one ad, weighted by its
 * rate, as a new instance.
 */
#include <advertisement/Provider.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <limits>
#include <locale>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include <QString>
#include <QTextCodec>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include <base/XmlTree.h>
#include <marlo/DTString.h>
#include <marlo/LateWork.h>
#include <marlo/Logger.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpRequest.h>

namespace marlo::advertisement {

namespace {

using Base::Xml::Node;

// An optional sign and decimal digits no larger than Limit; "-" negates
// modulo Limit + 1. Anything else, or nothing, fails.
template <class Unsigned>
bool parseUnsigned(const std::string& text, Unsigned& result)
{
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // A bare sign or an empty text has no digits and fails here.
    if (position == text.size())
        return false;
    std::uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so a long text fails as soon as it passes the maximum; for a
        // 16-bit type "65536" fails at its last digit.
        if (value > std::numeric_limits<Unsigned>::max())
            return false;
    }
    Unsigned out = static_cast<Unsigned>(value);
    if (negative)
        out = static_cast<Unsigned>(Unsigned(0) - out);
    // result is written only on success, so a caller can keep a default in it.
    result = out;
    return true;
}

std::string lowered(std::string text)
{
    // The classic locale lowercases ASCII letters only, the same way whatever the global locale
    // is.
    const std::locale& classic = std::locale::classic();
    for (char& c : text)
        c = std::tolower(c, classic);
    return text;
}

// The feed's bytes as the tree reads them, and the tree's texts back as
// bytes. The declared encoding is not applied: a feed in UTF-8 is read as
// such, any other byte for byte, so that its texts reach the ads as they
// stand.
class FeedText {
public:
    explicit FeedText(const std::string& body)
    {
        QTextCodec::ConverterState state;
        // Decodes as UTF-8 first; state counts the invalid sequences met.
        m_text = QTextCodec::codecForMib(106)->toUnicode(body.data(), static_cast<int>(body.size()), &state);
        // A single invalid sequence rereads the whole body as Latin-1, so each byte becomes the
        // character of the same code and bytes() can give it back unchanged.
        m_bytewise = state.invalidChars > 0;
        if (m_bytewise)
            m_text = QString::fromLatin1(body.data(), static_cast<int>(body.size()));
    }

    const QString& text() const { return m_text; }

    std::string bytes(const QString& value) const
    {
        // A feed read as UTF-8 returns its texts as UTF-8.
        if (!m_bytewise)
            return value.toStdString();
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(value.size()));
        // Characters above one byte come from character references.
        for (const uint c : value.toUcs4()) {
            // In bytewise mode a character up to 0xFF is one original byte: the byte 0xE9, read as
            // é, goes back out as the single byte 0xE9 and not as UTF-8.
            if (c <= 0xFF)
                bytes += static_cast<char>(c);
            else
                bytes += QString::fromUcs4(&c, 1).toStdString();
        }
        return bytes;
    }

    std::string attribute(const Node& element, const char* name) const
    {
        // A missing attribute reads as empty, which every filter below admits.
        return bytes(element.attribute(QString::fromLatin1(name)));
    }

    std::string childText(const Node& element, const char* name) const
    {
        const Node* child = element.firstChildElement(QString::fromLatin1(name));
        // Only the first child of that name counts; with none the text is empty.
        return child ? bytes(child->ownText()) : std::string();
    }

private:
    QString m_text;
    bool m_bytewise = false;
};

void logUnreadFeed(const std::string& reason)
{
    // Each call writes one warning carrying the reason after a fixed prefix.
    const marlo::logger_t<false> log("Feedback", "provider");
    log.write(boost::log::trivial::warning, "ad feed not read: " + reason);
}

// Comments count as elements of the level they stand at; texts do not.
bool isEntry(const Node& node)
{
    // A comment therefore passes as a group, an application or a context with no attributes and no
    // children, while whitespace between elements is skipped.
    return node.kind() != Node::Kind::Text;
}

class instance_impl final : public instance {
public:
    // Copies the drawn rotation entry, so the instance stays valid after its provider is gone; the
    // wide text is converted from the UTF-8 text once, here.
    explicit instance_impl(const details::rotation& entry)
        : m_id(entry.id)
        , m_url(entry.url)
        , m_text(marlo::utf8_to_utf16(entry.text))
        , m_textUtf8(entry.text)
        , m_bannerUrl(entry.banner_url)
    {
    }

    const std::string& id() const override { return m_id; }
    const std::string& url() const override { return m_url; }
    const std::wstring& text() const override { return m_text; }
    const std::string& text_utf8() const override { return m_textUtf8; }
    const std::string& banner_url() const override { return m_bannerUrl; }
    // Starts empty and is handed out for writing; nothing in this class fills it.
    std::vector<std::uint8_t>& data() override { return m_data; }

private:
    std::string m_id;
    std::string m_url;
    std::wstring m_text;
    std::string m_textUtf8;
    std::string m_bannerUrl;
    std::vector<std::uint8_t> m_data;
};

}  // namespace

instance::~instance() = default;

namespace details {

bool checkApplicationId(const std::string& listed, const std::string& actual)
{
    // Used for both the application id and the os: bytes are compared exactly, case included, and
    // an empty value on either side admits.
    return listed.empty() || actual.empty() || listed == actual;
}

bool parseVersion(std::string text, std::uint64_t& result)
{
    std::replace(text.begin(), text.end(), ',', '.');
    std::uint64_t packed = 0;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('.', start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::uint16_t value = 0;
        // A fifth part fails at once; an empty part, as in "1..3.4", fails in parseUnsigned.
        if (++parts > 4 || !parseUnsigned(part, value))
            return false;
        packed = (packed << 16) | value;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Fewer than four parts, as in "2.0", fail too.
    if (parts != 4)
        return false;
    result = packed;
    return true;
}

bool checkVersion(const std::string& minimum, const std::string& maximum, const std::string& current)
{
    std::uint64_t low = 0;
    std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
    // A bound that does not parse keeps its widest value, so a missing or malformed bound limits
    // nothing: max-version "1.2.3" leaves high at the maximum.
    parseVersion(minimum, low);
    parseVersion(maximum, high);
    std::uint64_t value = 0;
    // A current version that does not parse passes every range.
    if (!parseVersion(current, value))
        return true;
    return low <= value && value <= high;
}

bool checkRegionAndLocale(const std::string& listed, const std::string& actual)
{
    // Only the actual value is lowercased; its spaces are kept, while the list loses every space,
    // so "u s" lists "us".
    const std::string wanted = lowered(actual);
    std::string list = listed;
    list.erase(std::remove(list.begin(), list.end(), ' '), list.end());
    std::set<std::string> admitted;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(',', start);
        const std::string part =
            lowered(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // "*" admits anything at once, whatever parts follow it.
        if (part == "*")
            return true;
        // Empty parts, from ",," or a blank list, are skipped.
        if (!part.empty())
            admitted.insert(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // An empty list or an empty actual value admits; for example, "US, gb" against "GB" looks up
    // "gb" in {us, gb}.
    return admitted.empty() || wanted.empty() || admitted.count(wanted) > 0;
}

int generate_prob(boost::random::rand48& engine, const std::vector<double>& weights)
{
    // sums holds running totals: weights 0.25 and 0.75 give 0.25 and 1.0, and a draw of 0.6 lands
    // on the first sum not below it, index 1.
    std::vector<double> sums;
    sums.reserve(weights.size());
    double running = 0.0;
    for (double weight : weights)
        sums.push_back(running += weight);
    boost::random::uniform_real_distribution<double> draw(0.0, running);
    const double d = draw(engine);
    // An entry of weight 0 repeats the sum before it, so lower_bound stops at the earlier index;
    // with {0.5, 0, 0.5} index 1 is never returned.
    return static_cast<int>(std::lower_bound(sums.begin(), sums.end(), d) - sums.begin());
}

}  // namespace details

class provider::Impl {
public:
    Impl(const std::string& body, const std::string& applicationId, const std::string& version,
         const std::string& os, const std::string& region, const std::string& locale)
    {
        // Written on every construction, before the body is looked at.
        std::cout << "ADVERTISEMENT: " << region << ":" << locale << "\n" << std::flush;

        // An empty answer is a feed without ads.
        if (body.find_first_not_of(" \t\r\n") == std::string::npos)
            return;
        const FeedText feed(body);
        // A document that does not parse throws with the reader's message, which create_provider
        // logs and reports as ParseFailed.
        const Base::Xml::Document document = Base::Xml::read(feed.text());
        if (!document.root)
            throw std::runtime_error(document.error.toStdString());

        // Groups are the root's children and are filtered by region and locale. Applications
        // inside them are filtered by id, version and os. Every remaining child of an application
        // is a context, kept in feed order.
        for (const Node& group : document.root->children()) {
            if (!isEntry(group) || !details::checkRegionAndLocale(feed.attribute(group, "region"), region)
                || !details::checkRegionAndLocale(feed.attribute(group, "locale"), locale))
                continue;
            for (const Node& application : group.children()) {
                if (!isEntry(application)
                    || !details::checkApplicationId(feed.attribute(application, "id"), applicationId)
                    || !details::checkVersion(feed.attribute(application, "min-version"),
                                              feed.attribute(application, "max-version"), version)
                    || !details::checkApplicationId(feed.attribute(application, "os"), os))
                    continue;
                for (const Node& element : application.children()) {
                    if (isEntry(element))
                        m_contexts.push_back(readContext(feed, element));
                }
            }
        }
    }

    boost::shared_ptr<instance> advertise(const std::string& name)
    {
        // The first context with this name or with no id answers; later ones are never looked at,
        // even when the first has nothing to draw.
        const auto found = std::find_if(m_contexts.begin(), m_contexts.end(), [&](const auto& context) {
            return context->id.empty() || context->id == name;
        });
        if (found == m_contexts.end())
            return {};
        details::context& context = **found;
        if (context.rotation.empty())
            return {};
        // The total lets each weight be a rate over the sum: rates 1 and 3 give 0.25 and 0.75.
        std::uint32_t sum = 0;
        for (const auto& entry : context.rotation)
            sum += entry->rate;
        // All rates at 0 give no ad, just as an empty rotation does.
        if (sum == 0)
            return {};
        std::vector<double> weights;
        weights.reserve(context.rotation.size());
        for (const auto& entry : context.rotation)
            weights.push_back(static_cast<double>(entry->rate) / static_cast<double>(sum));
        const int index = details::generate_prob(context.generator, weights);
        // Each call builds a new instance from a copy of the drawn entry.
        return boost::shared_ptr<instance>(new instance_impl(*context.rotation.at(static_cast<std::size_t>(index))));
    }

private:
    static boost::shared_ptr<details::context> readContext(const FeedText& feed, const Node& element)
    {
        auto context = boost::shared_ptr<details::context>(new details::context);
        // Contexts read within one second start alike, by design of the feed.
        context->generator.seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr))));
        // A missing id leaves the context unnamed, so it answers every name.
        context->id = feed.attribute(element, "id");
        // Every non-text child is read as an ad, so a comment here has no rate and fails the feed.
        for (const Node& ad : element.children()) {
            if (!isEntry(ad))
                continue;
            auto entry = boost::shared_ptr<details::rotation>(new details::rotation);
            entry->id = feed.attribute(ad, "id");
            // A missing, empty, fractional or out-of-range rate throws; signs are accepted, so
            // "-1" wraps to the type's maximum.
            if (!parseUnsigned(feed.attribute(ad, "rate"), entry->rate))
                throw std::runtime_error("ad feed: rate of '" + entry->id + "' is not an unsigned number");
            // Missing url, text or bannerurl children leave those fields empty.
            entry->url = feed.childText(ad, "url");
            entry->text = feed.childText(ad, "text");
            entry->banner_url = feed.childText(ad, "bannerurl");
            context->rotation.push_back(std::move(entry));
        }
        return context;
    }

    std::vector<boost::shared_ptr<details::context>> m_contexts;
};

// Takes ownership of impl; the destructor deletes it.
provider::provider(Impl* impl)
    : m_impl(impl)
{
}

provider::~provider()
{
    delete m_impl;
}

boost::shared_ptr<instance> provider::advertise(const std::string& context)
{
    return m_impl->advertise(context);
}

bool provider::get_async(marlo::http::HttpApplicationContext& context, const std::string& url,
                         const std::string& applicationId, const std::string& version, const std::string& os,
                         const std::string& region, const std::string& locale, Callback callback)
{
    // The program's end waits for the thread; counted from here, so that an
    // end that comes before the thread runs still waits, and left only once
    // the thread's copies are gone.
    auto work = std::make_unique<marlo::LateWork>();
    // Every argument is copied into the thread, the application context explicitly, so the
    // caller's values may go away once this returns.
    std::thread(
        [work = std::move(work)](auto&&... arguments) mutable {
            create_provider(std::move(arguments)...);
            // Released only after create_provider returns, so the program's end stops waiting once
            // the callback has run.
            work.reset();
        },
        marlo::http::HttpApplicationContext(context), url, applicationId, version, os, region, locale,
        std::move(callback))
        .detach();
    // Always true; success or failure arrives through the callback.
    return true;
}

void create_provider(marlo::http::HttpApplicationContext context, std::string url, std::string applicationId,
                     std::string version, std::string os, std::string region, std::string locale,
                     provider::Callback callback)
{
    // Nothing may leave a detached thread: a callback that throws would end
    // the process.
    try {
        // The program's end cuts the download short.
        marlo::LateWork work;
        std::string body;
        bool downloaded = false;
        try {
            // Set before the downloader is built from the context, so a body past maxFeedBytes
            // fails the download.
            context.connectionSettings()->maxBodyBytes = provider::maxFeedBytes;
            const auto downloader = std::make_shared<marlo::http::HttpDownloaderHelper>(context);
            // Registered before the download starts, so an end during the download cancels the
            // request.
            work.onEnd(downloader, &marlo::http::HttpDownloaderHelper::Cancel);
            downloaded = downloader->DownloadPage(url, false);
            if (downloaded)
                body = std::move(downloader->content);
        } catch (...) {
            // Any exception from the download counts as a failed download.
            downloaded = false;
        }
        if (!downloaded) {
            // An empty callback is skipped, and the thread still ends normally.
            if (callback)
                callback(provider::DownloadFailed, {});
            return;
        }

        boost::shared_ptr<provider> loaded;
        try {
            // provider takes ownership of the Impl; when the Impl constructor throws, no provider
            // is made.
            loaded.reset(new provider(new provider::Impl(body, applicationId, version, os, region, locale)));
        } catch (const std::exception& error) {
            loaded.reset();
            logUnreadFeed(error.what());
        } catch (...) {
            loaded.reset();
            logUnreadFeed(boost::current_exception_diagnostic_information());
        }
        if (callback)
            callback(loaded ? provider::Loaded : provider::ParseFailed, loaded);
    } catch (...) {
    }
}

}  // namespace marlo::advertisement
