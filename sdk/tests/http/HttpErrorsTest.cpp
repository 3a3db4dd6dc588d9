/*
 * Checks the Boost.System error categories of the HTTP layer. For the HTTP status category it
 * covers messages, the category name, how codes map to generic conditions and the exact set of
 * status values it recognizes. It covers the same points for the two SOCKS reply categories. Each
 * test walks a table of cases under SCOPED_TRACE, so a failing row names its value. Each row
 * compares message() and default_error_condition() of a code built in the category under test.
 */
#include <marlo/http/HttpErrors.h>

#include <string>

#include <gtest/gtest.h>

namespace {

namespace errc = boost::system::errc;
using boost::system::error_code;

// Wraps a raw integer in the HTTP category with no range check, so tests can probe unregistered
// and negative values such as -1 or 1001 as well as real statuses.
error_code http(int value)
{
    return {value, marlo::http::get_http_error_category()};
}

TEST(HttpErrorCategory, MessagesAndConditions)
{
    struct Case {
        int value;
        std::string message;
        boost::system::error_condition condition;
    };
    // Rows mapped to a generic errc condition must compare equal to it. Every other row expects
    // the condition to stay in the HTTP category with the same value. Unregistered values all
    // share the "<unknown-status>" text, while 1001 has its own message outside the status range.
    const Case cases[] = {
        {404, "Not Found", errc::make_error_condition(errc::no_such_file_or_directory)},
        {401, "Unauthorized", errc::make_error_condition(errc::permission_denied)},
        {403, "Forbidden", errc::make_error_condition(errc::permission_denied)},
        {200, "OK", {200, marlo::http::get_http_error_category()}},
        {413, "Payload Too Large", {413, marlo::http::get_http_error_category()}},
        {444, "Connection Closed Without Response", {444, marlo::http::get_http_error_category()}},
        {499, "Client Closed Request", {499, marlo::http::get_http_error_category()}},
        {599, "Network Connect Timeout Error", {599, marlo::http::get_http_error_category()}},
        {418, "<unknown-status>", {418, marlo::http::get_http_error_category()}},
        {306, "<unknown-status>", {306, marlo::http::get_http_error_category()}},
        {-1, "<unknown-status>", {-1, marlo::http::get_http_error_category()}},
        {1001, "compressed body corrupt or cut short", {1001, marlo::http::get_http_error_category()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const error_code code = http(c.value);
        EXPECT_EQ(code.message(), c.message);
        EXPECT_EQ(code.default_error_condition(), c.condition);
        // Every row, 200 included, must report failure, so the category treats none of these
        // values as success.
        EXPECT_TRUE(code.failed());
    }
    EXPECT_STREQ(marlo::http::get_http_error_category().name(), "marlo.http");
    // A Beast status turned into a code must equal the raw value in this category. Because 404
    // maps to no_such_file_or_directory, it also equals that errc enum; 405 has no such mapping.
    const error_code notFound = marlo::http::make_error_code(boost::beast::http::status::not_found);
    EXPECT_EQ(notFound, http(404));
    EXPECT_EQ(notFound, errc::no_such_file_or_directory);
    EXPECT_NE(http(405), errc::no_such_file_or_directory);
}

// Scans values 0 to 999 and keeps each one whose message is not the unknown marker. The result
// must equal the table below in order, so adding or dropping any status in the category breaks
// this test. Values from 1000 up, such as 1001, lie outside the scan.
TEST(HttpErrorCategory, KnowsExactlyTheRegisteredTable)
{
    const int expected[] = {100, 101, 102, 200, 201, 202, 203, 204, 205, 206, 207, 208, 226, 300, 301, 302,
                            303, 304, 305, 307, 308, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
                            411, 412, 413, 414, 415, 416, 417, 421, 422, 423, 424, 426, 428, 429, 431, 444,
                            451, 499, 500, 501, 502, 503, 504, 505, 506, 507, 508, 510, 511, 599};
    // Guards the literal table itself, so an entry lost while editing it shows up even if the
    // category changed the same way.
    ASSERT_EQ(std::size(expected), 62u);
    std::vector<int> known;
    for (int value = 0; value < 1000; ++value) {
        if (http(value).message() != "<unknown-status>")
            known.push_back(value);
    }
    EXPECT_EQ(known, std::vector<int>(std::begin(expected), std::end(expected)));
}

TEST(SocksErrorCategories, MessagesAndConditions)
{
    using marlo::http::error::get_socks4_error_category;
    using marlo::http::error::get_socks5_error_category;
    struct Case {
        error_code code;
        std::string message;
        boost::system::error_condition condition;
    };
    const auto& s4 = get_socks4_error_category();
    const auto& s5 = get_socks5_error_category();
    // SOCKS4 replies start at 90 and SOCKS5 replies at 0. The success replies map to the empty,
    // zero-valued condition, and refusals with a clear meaning map to errc conditions. The rest
    // keep their own category and fall back to a catch-all message, including the out-of-range
    // values 94, 9 and -1.
    const Case cases[] = {
        {{90, s4}, "request granted", {}},
        {{91, s4}, "request rejected or failed", {91, s4}},
        {{92, s4}, "server can't connect to identd on the client", errc::make_error_condition(errc::permission_denied)},
        {{93, s4}, "client program and identd report different user-ids",
         errc::make_error_condition(errc::permission_denied)},
        {{94, s4}, "general socks4 error", {94, s4}},
        {{0, s5}, "succeeded", {}},
        {{1, s5}, "general server failure", {1, s5}},
        {{2, s5}, "connection not allowed by ruleset", errc::make_error_condition(errc::permission_denied)},
        {{3, s5}, "network unreachable", errc::make_error_condition(errc::network_unreachable)},
        {{4, s5}, "host unreachable", errc::make_error_condition(errc::host_unreachable)},
        {{5, s5}, "connection refused", errc::make_error_condition(errc::connection_refused)},
        {{6, s5}, "TTL expired", errc::make_error_condition(errc::stream_timeout)},
        {{7, s5}, "command not supported", errc::make_error_condition(errc::no_protocol_option)},
        {{8, s5}, "address type not supported", errc::make_error_condition(errc::no_protocol_option)},
        {{9, s5}, "socks5 error", {9, s5}},
        {{-1, s5}, "socks5 error", {-1, s5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.to_string());
        EXPECT_EQ(c.code.message(), c.message);
        EXPECT_EQ(c.code.default_error_condition(), c.condition);
    }
    EXPECT_STREQ(s4.name(), "marlo.http.socks4");
    EXPECT_STREQ(s5.name(), "marlo.http.socks5");

    // Granted is a failed code that still maps to success.
    const error_code granted = marlo::http::error::socks4::request_granted;
    // request_granted has a non-zero value, so failed() is true even though its condition is zero;
    // checking failed() alone would treat a granted reply as an error.
    EXPECT_TRUE(granted.failed());
    EXPECT_EQ(granted.default_error_condition().value(), 0);
    EXPECT_EQ(error_code(marlo::http::error::socks5::command_not_supported).default_error_condition().value(), 92);
    // Comparing a code with an errc condition goes through the category's mapping, so both
    // unsupported-request replies equal no_protocol_option.
    EXPECT_EQ(error_code(marlo::http::error::socks5::address_type_not_supported),
              errc::make_error_condition(errc::no_protocol_option));
}

}  // namespace
