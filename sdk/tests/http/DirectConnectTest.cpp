#include <gtest/gtest.h>

#include <cstdlib>

#include "TransferFixture.h"

namespace marlo::http {
namespace {

using namespace test;

// The suite runs with a hosts table of its own (see http-transfer.cmake):
// "twoaddr.test" names 127.0.0.3, where nothing listens, and then 127.0.0.1.
TEST(DirectConnect, TriesTheNextAddressWhenOneRefuses)
{
    ASSERT_NE(std::getenv("NSS_WRAPPER_HOSTS"), nullptr) << "run through ctest";
    ExecutorThread executor;
    TestServer server;
    server.route("/", [](const RecordedRequest&) { return response(200, {}, "second"); });
    Transfer transfer(executor, shortSettings(), "http://twoaddr.test:" + std::to_string(server.port()) + "/");
    const auto result = transfer.run();
    EXPECT_FALSE(result.openCode) << result.openCode.message();
    EXPECT_EQ(result.output->data, "second");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().fields["Host"], "twoaddr.test:" + std::to_string(server.port()));
}

}  // namespace
}  // namespace marlo::http
