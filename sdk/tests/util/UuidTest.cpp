#include <marlo/UuidGenerator.h>

#include <cctype>
#include <set>
#include <string>

#include <boost/optional/optional.hpp>
#include <gtest/gtest.h>

namespace {

boost::uuids::uuid counting()
{
    boost::uuids::uuid uuid{};
    for (unsigned i = 0; i < uuid.size(); ++i)
        uuid.data[i] = static_cast<std::uint8_t>(i);
    return uuid;
}

TEST(UuidText, HexAndBlobForms)
{
    const boost::uuids::uuid high = [] {
        boost::uuids::uuid uuid{};
        for (auto& byte : uuid)
            byte = 0xAB;
        return uuid;
    }();
    struct Case {
        boost::uuids::uuid uuid;
        std::string hex;
    };
    const Case cases[] = {
        {marlo::generateNullUuid(), std::string(32, '0')},
        {counting(), "000102030405060708090A0B0C0D0E0F"},
        {high, "ABABABABABABABABABABABABABABABAB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(marlo::uuidToString(c.uuid), c.hex);
        EXPECT_EQ(marlo::uuidToStringEx(c.uuid), "X'" + c.hex + "'");
        EXPECT_EQ(marlo::uuidToStringEx(boost::optional<boost::uuids::uuid>(c.uuid)), "X'" + c.hex + "'");
    }
    EXPECT_EQ(marlo::uuidToStringEx(boost::optional<boost::uuids::uuid>()), "null");
    EXPECT_TRUE(marlo::generateNullUuid().is_nil());
}

TEST(UuidGenerate, VersionFourRfcVariant)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const auto uuid = marlo::generateUuid();
        EXPECT_EQ(uuid.data[6] >> 4, 4);
        EXPECT_EQ(uuid.data[8] & 0xC0, 0x80);
        const std::string hex = marlo::uuidToString(uuid);
        EXPECT_EQ(hex[12], '4');
        EXPECT_NE(std::string("89AB").find(hex[16]), std::string::npos) << hex;
        seen.insert(hex);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UuidGenerate, StringForm)
{
    const std::string text = marlo::generateUuidString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(text[i], '-') << text;
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i]))
                        && !std::isupper(static_cast<unsigned char>(text[i])))
                << text;
    }
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(marlo::generateUuidString(), text);
}

}  // namespace
