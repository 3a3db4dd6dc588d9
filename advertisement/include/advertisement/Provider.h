#pragma once

// The maker's ad feed: downloaded once on a thread of its own, filtered to
// this application, version, operating system, region and language, grouped
// by the context an ad is shown in, and drawn from by the ads' rates.
// Qt-free; all strings are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/random/linear_congruential.hpp>
#include <boost/shared_ptr.hpp>

namespace marlo::http {
class HttpApplicationContext;
}

namespace marlo::advertisement {

// One chosen ad, independent of the provider that chose it.
class instance {
public:
    virtual const std::string& id() const = 0;
    virtual const std::string& url() const = 0;
    // One code point per element; empty when the feed's text is not UTF-8.
    virtual const std::wstring& text() const = 0;
    virtual const std::string& text_utf8() const = 0;
    virtual const std::string& banner_url() const = 0;
    virtual std::vector<std::uint8_t>& data() = 0;
    virtual ~instance();
};

namespace details {

struct rotation {
    std::string id;
    std::string url;
    std::string text;
    std::string banner_url;
    std::uint32_t rate = 0;
};

struct context {
    std::string id;
    std::vector<boost::shared_ptr<details::rotation>> rotation;
    boost::random::rand48 generator;
};

// Each filter takes the feed's value first; an empty value on either side
// excludes nothing.
bool checkApplicationId(const std::string& listed, const std::string& actual);
// Bounds that do not parse are no bounds; a current version that does not
// parse passes. Both bounds are inclusive.
bool checkVersion(const std::string& minimum, const std::string& maximum, const std::string& current);
// listed: comma-separated, blanks ignored, "*" admits all; compared without
// regard to ASCII case.
bool checkRegionAndLocale(const std::string& listed, const std::string& actual);
// "a.b.c.d" (or with commas), each part 0..65535, packed 16 bits apiece;
// result untouched on failure.
bool parseVersion(std::string text, std::uint64_t& result);
// An index drawn by the weights: the first whose running sum reaches a
// uniform draw over [0, sum).
int generate_prob(boost::random::rand48& engine, const std::vector<double>& weights);

}  // namespace details

class provider {
public:
    enum State {
        Loaded = 1,
        DownloadFailed = 3,
        ParseFailed = 4,
    };
    using Callback = boost::function<void(State, boost::shared_ptr<provider>)>;

    // A feed holds a few dozen ads of a few hundred bytes each.
    static constexpr std::uint64_t maxFeedBytes = 256 << 10;

    // Starts the download on a detached thread of its own, which later calls
    // back (when the callback has a target) on that thread. Throws when no
    // thread can be made; no callback follows then.
    static bool get_async(marlo::http::HttpApplicationContext& context, const std::string& url,
                          const std::string& applicationId, const std::string& version, const std::string& os,
                          const std::string& region, const std::string& locale, Callback callback);

    virtual ~provider();
    provider(const provider&) = delete;
    provider& operator=(const provider&) = delete;

    // One ad of the first context named so (or unnamed), null when that
    // context has nothing to give. Not thread-safe: the draw advances the
    // context's generator.
    boost::shared_ptr<instance> advertise(const std::string& context);

    class Impl;

private:
    explicit provider(Impl* impl);
    friend void create_provider(marlo::http::HttpApplicationContext, std::string, std::string, std::string,
                                std::string, std::string, std::string, provider::Callback);

    Impl* m_impl;
};

// The loading thread's body: blocks for the download.
void create_provider(marlo::http::HttpApplicationContext context, std::string url, std::string applicationId,
                     std::string version, std::string os, std::string region, std::string locale,
                     provider::Callback callback);

}  // namespace marlo::advertisement
