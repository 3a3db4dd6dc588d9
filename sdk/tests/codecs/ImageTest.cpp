/*
 * Tests of Image's constructors and of the layout checks every encoder runs before reading pixels.
 * The first tests cover the default, pointer-copying, vector copying and moving, and
 * shared_ptr-adopting constructors, checking the sizes each reports and who owns the bytes. The
 * parameterised suite then builds, for each codec, images whose stride or byte count cannot hold
 * their rows. It compares the exact error text, including the codec's own prefix. Finally it
 * checks that a buffer ending right after the last row's pixels still encodes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>

#include <marlo/image/Error.h>
#include <marlo/image/Image.h>
#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>
#include <marlo/pnglossy/Codec.h>
#include <marlo/webp/Codec.h>

#include "Pictures.h"

using namespace marlo::image;
using testing::HasSubstr;

TEST(Image, DefaultImageKnowsNothing)
{
    const Image image;
    EXPECT_EQ(image.width(), -1);
    EXPECT_EQ(image.height(), -1);
    EXPECT_EQ(image.stride(), -1);
    EXPECT_EQ(image.channelsNumber(), -1);
    EXPECT_EQ(image.dataSize(), 0u);
}

TEST(Image, PointerConstructorCopiesHeightTimesStride)
{
    std::vector<uint8_t> source(100);
    std::iota(source.begin(), source.end(), 0);
    struct Case {
        int width, height, stride;
        std::size_t bytes;
    };
    // The byte count is height times stride whatever the width, so widths 1 and 4 both give 3 × 12
    // = 36 bytes. A zero height or a zero stride gives no bytes at all.
    for (const Case c : {Case{1, 3, 12, 36}, Case{4, 3, 12, 36}, Case{7, 0, 12, 0}, Case{0, 5, 0, 0}}) {
        const Image image(source.data(), c.width, c.height, c.stride, 3);
        ASSERT_EQ(image.dataSize(), c.bytes) << c.height << "x" << c.stride;
        // With no bytes there is nothing to compare; otherwise the first c.bytes bytes must equal
        // the start of source, which holds 0, 1, 2 and so on.
        if (c.bytes != 0) {
            EXPECT_EQ(0, std::memcmp(image.dataPtr(), source.data(), c.bytes));
        }
        EXPECT_EQ(image.width(), c.width);
    }
}

TEST(Image, PointerConstructorRejectsNegativeSizes)
{
    // Every case should throw before the pointer is read, so a single byte is enough. Each pair
    // has a negative factor, and -70000 × 70000 also overflows int, so the rejection must rest on
    // the signs rather than on the product.
    const uint8_t byte = 0;
    // -1 x -1 would otherwise make a product of 1 and read from the pointer.
    for (auto [height, stride] : {std::pair{-1, 12}, std::pair{3, -1}, std::pair{-1, -1}, std::pair{-70000, 70000}})
        EXPECT_THROW(Image(&byte, 4, height, stride, 3), std::length_error) << height << "x" << stride;
}

TEST(Image, VectorConstructorsKeepBytesAndNumbers)
{
    std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6};
    // Copying from a const reference leaves the source vector holding its six bytes, as the next
    // check shows.
    const Image copied(bytes, 1, 2, 3, 3);
    EXPECT_EQ(bytes.size(), 6u);
    const uint8_t* original = bytes.data();
    // Moving hands the vector's buffer itself to the image, so its data pointer matches the
    // address taken just before.
    const Image moved(std::move(bytes), 2, 1, 6, 3);
    EXPECT_EQ(moved.dataPtr(), original);
    EXPECT_EQ(std::vector<uint8_t>(copied.dataPtr(), copied.dataPtr() + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(copied.stride(), 3);
    EXPECT_EQ(moved.stride(), 6);
}

TEST(Image, AdoptedPixelsAreSharedByCopiesAndReleasedWithTheLast)
{
    std::vector<uint8_t> bytes(8);
    int released = 0;
    // Wraps the vector's storage in a shared_ptr whose deleter only counts its calls. With 2 rows
    // and a stride of 4, the image needs 8 bytes; size says how many it is given.
    const auto adopt = [&](std::size_t size) {
        return Image(std::shared_ptr<const uint8_t>(bytes.data(), [&released](const uint8_t*) { ++released; }), size,
            1, 2, 4, 3);
    };
    {
        Image image = adopt(8);
        EXPECT_EQ(image.dataPtr(), bytes.data());
        EXPECT_EQ(image.dataSize(), 8u);
        const Image copy = image;
        // Replacing the original drops one owner, but the copy still holds the buffer, so the
        // deleter must not have run yet.
        image = Image();
        EXPECT_EQ(released, 0);
        EXPECT_EQ(copy.dataPtr(), bytes.data());
        EXPECT_EQ(copy.stride(), 4);
    }
    // The copy went out of scope as the last owner, so the deleter has now run exactly once.
    EXPECT_EQ(released, 1);
    // Fewer bytes than the rows take: refused, and released all the same.
    EXPECT_THROW(adopt(7), std::length_error);
    // The refused 7-byte case still ran the deleter, so a throwing constructor does not leak the
    // adopted pointer.
    EXPECT_EQ(released, 2);
}

TEST(CodecError, DefaultText)
{
    EXPECT_STREQ(marlo::errors::error().what(), "marlo sdk error");
}

// Checks that every encoder makes before it reads an image's bytes.
struct EncoderCase {
    const char* name;
    // Makes a fresh codec for each test run.
    std::function<std::unique_ptr<CodecBase>()> make;
    // Passed to encode as it is; png and webp get boost::none.
    boost::optional<int> quality;
    // The channel count of every image in the test, chosen per codec so that counts 1 through 4
    // are all covered.
    int channels;
    // Expected text before ": " in each error message, for example png's, which comes from
    // encodeImpl.
    const char* prefix;
};

// gtest calls this to print a parameter, so failures show the codec name rather than raw bytes.
void PrintTo(const EncoderCase& c, std::ostream* os)
{
    *os << c.name;
}

class EncoderLayout : public testing::TestWithParam<EncoderCase> {};

TEST_P(EncoderLayout, RejectsBytesThatDoNotHoldTheRows)
{
    const auto& param = GetParam();
    const int width = 8, height = 6;
    const int row = width * param.channels;
    struct Bad {
        int width, height, stride;
        std::size_t bytes;
        const char* reason;
    };
    // For 3 channels, row is 24 and height is 6. The first case has stride 23. The second has 143
    // bytes, one short. The third has stride 28 but only 140 bytes, while 5 × 28 + 24 = 164 are
    // needed. The last three fail on size, and their byte counts would fail too, so the expected
    // texts show that encode checks the size first.
    const Bad cases[] = {
        {width, height, row - 1, static_cast<std::size_t>(row) * height, "stride is less than a row of pixels"},
        {width, height, row, static_cast<std::size_t>(row) * height - 1, "image bytes do not hold all rows"},
        {width, height, row + 4, static_cast<std::size_t>(row + 4) * (height - 1), "image bytes do not hold all rows"},
        {width, height, row, 0, "image bytes do not hold all rows"},
        {-1, height, row, static_cast<std::size_t>(row) * height, "invalid image size"},
        {width, 0, row, 0, "invalid image size"},
        {width, -3, row, 0, "invalid image size"},
    };
    auto codec = param.make();
    for (const auto& bad : cases) {
        // The image is built outside the try, so only an exception from encode is counted.
        const Image image(std::vector<uint8_t>(bad.bytes, 0x40), bad.width, bad.height, bad.stride, param.channels);
        try {
            codec->encode(image, param.quality);
            ADD_FAILURE() << "no exception for " << bad.reason << " (" << bad.bytes << " bytes)";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(param.prefix) + ": " + bad.reason);
        }
    }
    // The last row needs no padding after it.
    std::vector<uint8_t> tight(static_cast<std::size_t>(row + 4) * (height - 1) + row, 0x40);
    // For 3 channels this is 5 × 28 + 24 = 164 bytes: full strides for every row but the last,
    // which gets only its pixels.
    EXPECT_FALSE(codec->encode(Image(std::move(tight), width, height, row + 4, param.channels), param.quality).empty());
}

// The test name's suffix comes from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Codecs, EncoderLayout,
    testing::Values(
        EncoderCase{"jpeg", [] { return std::make_unique<jpeg::Codec>(); }, 80, 3, "jpeg::Codec::encode"},
        EncoderCase{"png", [] { return std::make_unique<png::Codec>(); }, boost::none, 2, "png::Codec::encodeImpl"},
        EncoderCase{"pnglossy", [] { return std::make_unique<pnglossy::Codec>(); }, 10, 4, "pnglossy::Codec::encode"},
        EncoderCase{"webp", [] { return std::make_unique<webp::Codec>(); }, boost::none, 3, "webp::Codec::encode"},
        EncoderCase{"heif", [] { return std::make_unique<maheif::Codec>(); }, 50, 1, "maheif::Codec::encode"}),
    [](const auto& info) { return std::string(info.param.name); });
