// Outside JSON into marlo::json::tryParse, both forms: they agree with each
// other and with nlohmann's plain parser on every text they accept, the
// document never outgrows its text by more than a few dozen bytes per byte,
// and inputs that stand for a shape of any size (ShapeCheck.h) are parsed
// with work linear in their length.

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/log/core.hpp>

#include <marlo/NlohmannJson.h>

#include "FuzzCheck.h"
#include "ShapeCheck.h"
#include "support/JsonFootprint.h"

namespace {

// No text parses to an object with this member.
const nlohmann::json fallback = nlohmann::json::object({{"\xff", "fallback"}});

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The text form logs each refusal.
    boost::log::core::get()->set_logging_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const nlohmann::json parsed = marlo::json::tryParse(input, fallback);
    const nlohmann::json logged = marlo::json::tryParse(input);
    if (parsed == fallback) {
        FUZZ_CHECK(logged.is_null());
    } else {
        FUZZ_CHECK(logged == parsed);
        FUZZ_CHECK(parsed == nlohmann::json::parse(input));
        FUZZ_CHECK(marlo::test::treeBytes(parsed) <= marlo::test::jsonTreeBytesPerInputByte * size + 1024);
    }
    marlo::fuzz::checkLinear(input, [](const std::string& shaped) {
        const nlohmann::json document = marlo::json::tryParse(shaped, fallback);
        if (document != fallback)
            FUZZ_CHECK(marlo::test::treeBytes(document) <= marlo::test::jsonTreeBytesPerInputByte * shaped.size() + 1024);
    });
    return 0;
}
