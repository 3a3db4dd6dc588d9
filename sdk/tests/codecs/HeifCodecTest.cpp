/*
 * Tests the HEIF codec end to end: lossless and lossy round trips, refusal of hostile or
 * unreadable files, the child "helper" processes that decode on the codec's behalf, and the probe
 * functions that read the container without decoding. Small ISO base media files are built byte by
 * byte with Bytes, box, fullBox and gridFile. Helper behaviour is observed from outside through
 * /proc: child processes by name and parent, memfd pixel mappings and descriptors, and the request
 * pids that fake helpers write into a scratch folder. Tests that change the environment, working
 * folder or address-space limit put them back before they end, and later tests count the helpers
 * left running by earlier decodes in the same process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <marlo/maheif/Codec.h>
#include <marlo/pnglossy/Codec.h>

#include "../../src/maheif/HelperProcess.h"
#include "../../src/maheif/Probe.h"
#include "Pictures.h"
#include "support/EnvironmentChange.h"
#include "support/LogCapture.h"

using namespace marlo::image;
using namespace marlo::image::test;
using testing::MatchesRegex;

namespace {

// The codec's captured records as "channel|message" text, line by line (the
// helpers' comings and goings are on a channel of their own).
std::vector<std::string> linesOf(const marlo::test::LogCapture& log)
{
    // All matching records are joined into one text and then split on newlines, so a message
    // holding a newline yields several entries; a test that expects exactly one line thereby also
    // checks that the message is a single line.
    std::string text;
    for (const auto& record : log.records()) {
        if (record.channel != "maheif::Codec")
            continue;
        text += record.channel + "|" + record.message;
        // A message that already ends in a newline is not given a second one, which would
        // otherwise produce an empty entry.
        if (text.back() != '\n')
            text += '\n';
    }
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Mean absolute difference per sample, e.g. a = {10, 20} and b = {12, 17} give (2 + 3) / 2 = 2.5;
// b must be at least as long as a.
double meanSampleDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

}  // namespace

namespace {

// ISO base media boxes, big-endian.
struct Bytes : std::vector<uint8_t> {
    // Appends v as n big-endian bytes, most significant first, e.g. u(0x0102, 4) gives 00 00 01
    // 02; any byte past the eighth from the end is zero, since v has only 64 bits.
    Bytes& u(uint64_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            push_back(i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : uint8_t{0});
        return *this;
    }
    // Only the characters go in, without the terminating null, so a four-letter type takes exactly
    // four bytes.
    Bytes& s(const char* text)
    {
        insert(end(), text, text + std::strlen(text));
        return *this;
    }
    Bytes& b(const std::vector<uint8_t>& more)
    {
        insert(end(), more.begin(), more.end());
        return *this;
    }
};

// The size field counts itself (4 bytes), the type (4 bytes) and the payload, so a 4-byte payload
// gives a box of 16 bytes; the cast moves the chained temporary into the return value instead of
// copying it.
Bytes box(const char* type, const std::vector<uint8_t>& payload)
{
    return static_cast<Bytes&&>(Bytes().u(8 + payload.size(), 4).s(type).b(payload));
}

// A full box's payload starts with a one-byte version and three bytes of flags, here always zero.
Bytes fullBox(const char* type, int version, const std::vector<uint8_t>& payload)
{
    return box(type, Bytes().u(version, 1).u(0, 3).b(payload));
}

Bytes hvcC(int chromaFormat)
{
    Bytes record;
    // Version 1 followed by 15 zero bytes puts the next byte at offset 16, the chroma-format byte,
    // whose top six bits are reserved ones and whose low two bits hold the format (0 monochrome, 1
    // for 4:2:0). Six zero bytes finish the 23-byte record with no parameter sets.
    record.u(1, 1).u(0, 15).u(0xFC | chromaFormat, 1).u(0, 6);
    return box("hvcC", record);
}

// A grid (item 1) of two hvc1 tiles (items 2, 3) with the given chroma
// formats; no size anywhere unless tileSide gives both tiles an ispe.
Bytes gridFile(int tile2Chroma, int tile3Chroma, uint32_t tileSide = 0)
{
    // Version-2 item entries: a two-byte item id, a two-byte protection index, the four-letter
    // item type and an empty name (a single null byte).
    Bytes infe;
    infe.b(fullBox("infe", 2, Bytes().u(1, 2).u(0, 2).s("grid").u(0, 1)))
        .b(fullBox("infe", 2, Bytes().u(2, 2).u(0, 2).s("hvc1").u(0, 1)))
        .b(fullBox("infe", 2, Bytes().u(3, 2).u(0, 2).s("hvc1").u(0, 1)));
    Bytes ipma;
    Bytes properties;
    properties.b(hvcC(tile2Chroma)).b(hvcC(tile3Chroma));
    // Property indices in ipma start at 1: the two hvcC boxes are properties 1 and 2 and the
    // optional ispe is property 3. The grid item itself gets no properties, so any size comes only
    // from the tiles.
    if (tileSide == 0) {
        // Version 0: a four-byte entry count of 2, then per item a two-byte id, a one-byte
        // association count and one byte per association; 0x81 marks property 1 as essential, 0x82
        // property 2.
        ipma.u(2, 4).u(2, 2).u(1, 1).u(0x81, 1).u(3, 2).u(1, 1).u(0x82, 1);
    } else {
        properties.b(fullBox("ispe", 0, Bytes().u(tileSide, 4).u(tileSide, 4)));
        // Each tile now has two associations, its essential hvcC plus the shared, non-essential
        // ispe (0x03), so the declared grid size is two tiles of tileSide by tileSide.
        ipma.u(2, 4).u(2, 2).u(2, 1).u(0x81, 1).u(0x03, 1).u(3, 2).u(2, 1).u(0x82, 1).u(0x03, 1);
    }
    Bytes meta;
    // The grid is the primary item, and its dimg reference lists two inputs, items 2 and 3; there
    // is no iloc or mdat, so the file describes pictures but holds no coded data.
    meta.b(fullBox("pitm", 0, Bytes().u(1, 2)))
        .b(fullBox("iinf", 0, Bytes().u(3, 2).b(infe)))
        .b(fullBox("iref", 0, box("dimg", Bytes().u(1, 2).u(2, 2).u(2, 2).u(3, 2))))
        .b(box("iprp", Bytes().b(box("ipco", properties)).b(fullBox("ipma", 0, ipma))));
    Bytes file;
    // The major brand heic, minor version 0 and compatible brands mif1 and heic come first, as a
    // reader expects at the start of the file.
    file.b(box("ftyp", Bytes().s("heic").u(0, 4).s("mif1heic"))).b(fullBox("meta", 0, meta));
    return file;
}

}  // namespace

TEST(HeifCodec, LosslessRoundTripIsExact)
{
    maheif::Codec codec;
    // Odd sizes (61x37) with three and four channels; a missing quality (boost::none) asks for the
    // lossless encode, which must give back every sample unchanged.
    for (int channels : {3, 4}) {
        for (auto pattern : {Pattern::Noise, Pattern::Photo}) {
            const auto image = makePicture(pattern, 61, 37, channels, 3);
            Image decoded;
            ASSERT_TRUE(maheif::Codec::decode(codec.encode(image, boost::none), decoded));
            ASSERT_EQ(decoded.channelsNumber(), channels);
            ASSERT_EQ(decoded.width(), 61);
            ASSERT_EQ(decoded.height(), 37);
            // Stride is only bounded from below, so rows may carry padding; pixels are compared in
            // packed form rather than as raw buffers.
            EXPECT_GE(decoded.stride(), 61 * channels);
            EXPECT_EQ(packedPixels(decoded), packedPixels(image)) << channels;
        }
    }
}

TEST(HeifCodec, MonochromeRoundTrip)
{
    maheif::Codec codec;
    const auto gray = makePicture(Pattern::Noise, 256, 170, 1, 5);
    Image decoded;
    // Lossless and lossy encodes (quality 60) of a one-channel picture must both decode to a
    // single channel.
    ASSERT_TRUE(maheif::Codec::decode(codec.encode(gray, boost::none), decoded));
    EXPECT_EQ(decoded.channelsNumber(), 1);
    EXPECT_GE(decoded.stride(), 256);
    EXPECT_EQ(packedPixels(decoded), packedPixels(gray));

    ASSERT_TRUE(maheif::Codec::decode(codec.encode(gray, 60), decoded));
    EXPECT_EQ(decoded.channelsNumber(), 1);
    EXPECT_EQ(decoded.width(), 256);
    EXPECT_EQ(decoded.height(), 170);
}

TEST(HeifCodec, LossyDecodeWithAndWithoutAlpha)
{
    maheif::Codec codec;
    for (int channels : {3, 4}) {
        const auto image = makePicture(Pattern::Gradient, 130, 70, channels);
        // Quality runs from 0 to 100 here; the lowest setting must give the smaller file.
        const auto low = codec.encode(image, 0);
        const auto high = codec.encode(image, 100);
        EXPECT_LT(low.size(), high.size());
        Image decoded;
        ASSERT_TRUE(maheif::Codec::decode(high, decoded));
        EXPECT_EQ(decoded.channelsNumber(), channels);
        EXPECT_EQ(decoded.width(), 130);
        EXPECT_EQ(decoded.height(), 70);
        EXPECT_GE(decoded.stride(), 130 * channels);
        EXPECT_GE(decoded.dataSize(), std::size_t(decoded.stride()) * 70);
        // A smooth gradient at quality 100 must stay within an average of 4 levels per sample of
        // the source.
        EXPECT_LT(meanSampleDiff(packedPixels(decoded), packedPixels(image)), 4.0) << channels;
        // The interface's own decode gives the same picture.
        EXPECT_EQ(packedPixels(codec.decode(high)), packedPixels(decoded));
    }
}

TEST(HeifCodec, UnreadableInputLeavesResultAndLogsLibraryError)
{
    const auto kept = makePicture(Pattern::Gradient, 3, 2, 3);
    // Three unreadable inputs: empty, 100 bytes of 0x42, and an ftyp header that claims 24 bytes
    // but ends after 8.
    for (const RawData& garbage : {RawData{}, RawData(100, 0x42), RawData{0, 0, 0, 24, 'f', 't', 'y', 'p'}}) {
        marlo::test::LogCapture log;
        // The result starts as a known 3x2 picture, so a failed decode is seen to leave it
        // unchanged rather than cleared.
        Image result = kept;
        EXPECT_FALSE(maheif::Codec::decode(garbage, result));
        EXPECT_EQ(result.width(), 3);
        EXPECT_EQ(packedPixels(result), packedPixels(kept));
        const auto lines = linesOf(log);
        ASSERT_EQ(lines.size(), 1u);
        // The regular expression matches the logged text exactly as written, including its
        // wording, so a change to the message fails this test.
        EXPECT_THAT(lines[0], MatchesRegex("maheif::Codec\\|decode: libheif excpetion: message = .+; "
                                           "error code = [0-9]+; internal error code = [0-9]+;"));
    }
    maheif::Codec codec;
    // The instance method reports the same failure by throwing instead of returning false.
    EXPECT_THROW(codec.decode(RawData(10, 1)), std::runtime_error);
}

TEST(HeifCodec, HostileFilesFailWithoutEndingTheProcess)
{
    maheif::Codec codec;
    // Our own file with its declared size cut to 8x8: the coded stream is
    // far larger than the container admits.
    RawData understated = codec.encode(makePicture(Pattern::Photo, 256, 128, 3), 50);
    // std::end minus one drops the string literal's null, so only the four type letters are
    // searched for; the first ispe box found is changed.
    const auto ispe = std::search(understated.begin(), understated.end(), std::begin("ispe"), std::end("ispe") - 1);
    ASSERT_NE(ispe, understated.end());
    // Skipping the 4-byte type and the 4-byte version and flags lands on the 32-bit width,
    // followed by the 32-bit height.
    const std::size_t at = static_cast<std::size_t>(ispe - understated.begin()) + 8;
    for (std::size_t i = 0; i < 8; ++i)
        understated[at + i] = i == 3 || i == 7 ? 8 : 0;

    struct Case {
        const char* name;
        RawData bytes;
        const char* logged;
    };
    // The logged parts are regular-expression fragments, so parentheses are escaped; each is
    // prefixed below with the text every such failure is logged under.
    const Case cases[] = {
        // libheif's own assertion fails on it: SIGABRT, which nothing in a
        // process can survive.
        {"min-crash-libheif-assert-imginfo.heic", readFile(hostile("min-crash-libheif-assert-imginfo.heic")),
         "maheif::Codec::decode: decoder ended by signal 6 \\(SIGABRT\\)"},
        // A grid whose data claims 26994x28532 under an 8x8 declaration.
        {"min-oom-libheif-planes.heic", readFile(hostile("min-oom-libheif-planes.heic")),
         "maheif::Codec::decode: picture too large: 26994×28532"},
        {"coded larger than declared", understated,
         "maheif::Codec::decode: coded picture 256×128 larger than declared 8×8"},
        // Nothing bounds what the library would allocate for it.
        {"grid without a declared size", gridFile(1, 1), "maheif::Codec::decode: no declared picture size"},
    };
    const auto kept = makePicture(Pattern::Gradient, 3, 2, 3);
    for (const auto& c : cases) {
        marlo::test::LogCapture log;
        Image result = kept;
        // Whatever the decoder writes to standard error is captured and thrown away, keeping it
        // out of the test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(maheif::Codec::decode(c.bytes, result)) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(packedPixels(result), packedPixels(kept)) << c.name;
        const auto lines = linesOf(log);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_THAT(lines[0], MatchesRegex(std::string("maheif::Codec\\|decode: unexpceted exception: ") + c.logged))
            << c.name;
    }
}

TEST(HeifCodec, WithoutItsHelperDecodingFailsCleanly)
{
    maheif::Codec codec;
    const auto file = codec.encode(makePicture(Pattern::Photo, 32, 32, 3), 50);
    // The environment variable names the helper program; a path that does not exist must fail the
    // decode with one log line, not end the process.
    marlo::test::setEnvironment("MARLO_HEIF_DECODER", "/nonexistent/marlo-heif-decoder");
    marlo::test::LogCapture log;
    Image result;
    EXPECT_FALSE(maheif::Codec::decode(file, result));
    marlo::test::unsetEnvironment("MARLO_HEIF_DECODER");
    const auto lines = linesOf(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "maheif::Codec|decode: unexpceted exception: maheif::Codec::decode: "
                        "decoder helper not found: /nonexistent/marlo-heif-decoder");
    // With the variable removed the same file decodes, so the bad path was not kept for later
    // decodes.
    EXPECT_TRUE(maheif::Codec::decode(file, result));
}

namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with its contents.
struct Scratch {
    Scratch()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the name is
        // unique and the folder exists before any test writes to it.
        std::string pattern = (fs::temp_directory_path() / "marlo-heif-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    // The whole tree goes, including scripts and symlinks a test created inside it.
    ~Scratch() { fs::remove_all(path); }
    fs::path path;
};

// An executable shell script.
void writeScript(const fs::path& path, const std::string& body)
{
    // The file stream is a temporary, closed at the end of the statement, so the script is
    // complete before its permissions are set; owner_all gives read, write and execute to the
    // owner only.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// 64 MiB of memory, one second of processor time, and one second each of wall clock and stall,
// short enough that fake helpers that misbehave are ended quickly.
const maheif::HelperLimits quickLimits{.memory = std::uint64_t{64} << 20,
    .cpuSeconds = 1,
    .wallClock = std::chrono::milliseconds(1000),
    .stall = std::chrono::milliseconds(1000)};

// The helpers this process has started and not yet reaped (by the start of
// their program's name).
std::set<pid_t> helperChildren(const std::string& name = "marlo-heif")
{
    std::set<pid_t> children;
    // Every process appears under /proc; entries without a stat file fail the getline and are
    // skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...
        const auto close = line.rfind(')');
        const auto open = line.find('(');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        // The kernel keeps at most 15 characters of a command name, so a helper named
        // marlo-heif-leaves is listed as marlo-heif-leav; a zombie still shows this process as
        // parent, so unreaped children count.
        if (parent == ::getpid() && line.substr(open + 1, close - open - 1).rfind(name, 0) == 0)
            children.insert(std::stoi(line.substr(0, open)));
    }
    return children;
}

// This process's mappings of, and descriptors for, helpers' pixel files.
int pixelMappings()
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        count += line.find("/memfd:heif-pixels") != std::string::npos;
    return count;
}

int pixelDescriptors()
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // The error_code form keeps a descriptor that closes during the scan (such as the
        // directory iterator's own) from throwing; it then reads as an empty path.
        std::error_code error;
        count += fs::read_symlink(entry.path(), error).string().find("memfd:heif-pixels") != std::string::npos;
    }
    return count;
}

}  // namespace

TEST(HeifHelper, RunsOnlyFromAbsolutePathsOfOurs)
{
    Scratch scratch;
    // Every planted script only touches this marker, so its existence afterwards means some script
    // ran.
    const fs::path marker = scratch.path / "ran";
    const std::string sneaky = "touch " + marker.string() + "\n";
    const fs::path work = scratch.path / "work";
    writeScript(work / "marlo-heif-decoder", sneaky);
    writeScript(scratch.path / "beside" / "marlo-heif-decoder", sneaky);
    writeScript(scratch.path / "libexec" / "marlo-heif-decoder", sneaky);
    // The bin folder stays empty, so the only helper reachable from it is the one in its sibling
    // libexec.
    fs::create_directories(scratch.path / "bin");
    // Nothing in it, nor in its ../libexec.
    const std::string empty = (scratch.path / "plain" / "empty").string();
    fs::create_directories(empty);
    const std::string configured = (scratch.path / "libexec" / "marlo-heif-decoder").string();
    const std::string built = (scratch.path / "beside" / "marlo-heif-decoder").string();

    const auto cwd = fs::current_path();
    // From here on a relative name would resolve inside work, where a planted script waits; there
    // are only non-fatal checks before the folder is restored below.
    fs::current_path(work);
    const struct {
        const char* name;
        maheif::HelperPlaces places;
        std::string found;
    } cases[] = {
        {"configured", {configured, (scratch.path / "beside").string(), built}, configured},
        {"configured by a relative name", {"marlo-heif-decoder", (scratch.path / "beside").string(), built}, ""},
        {"beside the program", {"", (scratch.path / "beside").string(), built}, built},
        {"in ../libexec", {"", (scratch.path / "bin").string(), ""},
         (scratch.path / "bin" / ".." / "libexec" / "marlo-heif-decoder").string()},
        {"where the build put it", {"", empty, built}, built},
        {"only in the working folder", {"", empty, ""}, ""},
        {"a relative build path", {"", empty, "marlo-heif-decoder"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maheif::findHelper(c.places), c.found) << c.name;

    // Whatever path it is given, a helper is never started from the
    // working folder.
    maheif::Codec codec;
    const auto file = codec.encode(makePicture(Pattern::Photo, 32, 32, 3), 50);
    // Each string is copied from the list; an empty path, a bare name and a ./ name must all be
    // refused before anything is started.
    for (const std::string path : {"", "marlo-heif-decoder", "./marlo-heif-decoder"}) {
        Image result;
        maheif::DecodeFailure failure;
        EXPECT_FALSE(maheif::decodeInHelper(file, result, failure, path, quickLimits)) << path;
        EXPECT_THAT(failure.message, testing::StartsWith("maheif::Codec::decode: decoder helper not found")) << path;
    }
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(marker));
}

namespace {

// The pids the fake helpers noted in folder, one per request they got.
std::vector<pid_t> requestsIn(const fs::path& folder)
{
    // A missing requests file reads as no pids.
    std::vector<pid_t> pids;
    std::ifstream in(folder / "requests");
    for (pid_t pid = 0; in >> pid;)
        pids.push_back(pid);
    return pids;
}

bool reaped(pid_t pid)
{
    // Signal 0 only checks that the pid exists; a zombie still exists, so this is true only once
    // the process has been reaped.
    return ::kill(pid, 0) == -1 && errno == ESRCH;
}

// The state letter of a process, '\0' once it is gone.
char stateOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return '\0';
    const auto close = line.rfind(')');
    // The state letter sits two characters after the last ')', e.g. 'T' for stopped or 'Z' for a
    // zombie.
    return close == std::string::npos || close + 2 >= line.size() ? '\0' : line[close + 2];
}

bool waitUntil(const std::function<bool()>& done)
{
    // Polls every 5 ms and gives up after the shared hang guard, returning false, so a test that
    // waits cannot hang the run.
    const auto until = std::chrono::steady_clock::now() + marlo::test::hangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

RawData asFile(const std::string& text)
{
    return RawData(text.begin(), text.end());
}

// The 24 bytes 0 to 23 that a fake helper answers with; tests compare a decoded picture against
// them.
const std::vector<uint8_t> fakePixels = [] {
    std::vector<uint8_t> pixels(24);
    std::iota(pixels.begin(), pixels.end(), uint8_t{0});
    return pixels;
}();

}  // namespace

TEST(HeifHelper, AHelperThatFailsIsReplacedOnceForItsPicture)
{
    const struct {
        const char* deed;
        std::string why;
        bool atLimit;
    } deeds[] = {
        {"dies", "decoder ended by signal 9 (SIGKILL)", false},
        // Only the time it goes without the processor tells a helper that
        // stays stopped from a slow one.
        {"stops", "decoder used no processor time for 1.0 s", true},
        {"babbles", "damaged answer from the decoder", false},
        {"spins", "decoder stopped at its processor time limit of 1 s", true},
    };
    for (const auto& d : deeds) {
        for (const std::string when : {"once", "always"}) {
            const std::string name = std::string(d.deed) + " " + when;
            // A fresh folder for each case, so the requests file holds only this case's helpers.
            Scratch scratch;
            marlo::test::LogCapture log;
            Image result;
            maheif::DecodeFailure failure;
            // The request file is plain text, "deed when folder", which tells the fake helper how
            // to behave and where to note its pid.
            const bool decoded = maheif::decodeInHelper(asFile(name + " " + scratch.path.string()), result, failure,
                MARLO_FAKE_HEIF_DECODER, quickLimits);
            // Exactly two helpers, each asked once: a file that fails a
            // fresh helper too is not tried a third time.
            const auto helpers = requestsIn(scratch.path);
            ASSERT_EQ(helpers.size(), 2u) << name;
            EXPECT_NE(helpers[0], helpers[1]) << name;
            EXPECT_TRUE(reaped(helpers[0])) << name;
            const std::string first = "decoder helper " + std::to_string(helpers[0]) + " failed on its picture ("
                + d.why + ") and was ended; ";
            EXPECT_EQ(log.count(first + "the picture is tried once more on a fresh helper"), 1u) << name;
            // With "once" only the first helper misbehaves, so the retry on a fresh helper returns
            // the fake pixels.
            if (when == "once") {
                EXPECT_TRUE(decoded) << name << ": " << failure.message;
                EXPECT_EQ(packedPixels(result), fakePixels) << name;
                continue;
            }
            EXPECT_FALSE(decoded) << name;
            EXPECT_EQ(failure.message, "maheif::Codec::decode: " + d.why) << name;
            EXPECT_EQ(failure.stoppedAtLimit, d.atLimit) << name;
            EXPECT_EQ(result.width(), -1) << name;
            EXPECT_TRUE(reaped(helpers[1])) << name;
            EXPECT_EQ(log.count("decoder helper " + std::to_string(helpers[1]) + " failed on its picture (" + d.why
                          + ") and was ended; it was the second helper to fail on it, so the picture fails"),
                1u)
                << name;
        }
    }
}

// A helper that gets no processor (a busy machine; here it is stopped) past
// the time a decode takes many times over is not failing: it is waited for,
// and decodes its picture when it runs again.
TEST(HeifHelper, AHelperWithoutTheProcessorPastItsWallClockIsWaitedFor)
{
    Scratch scratch;
    maheif::HelperLimits limits = quickLimits;
    // A 100 ms wall clock is easily passed while the helper is stopped; the stall limit is
    // stretched to the hang guard so the helper is not ended during the test.
    limits.wallClock = std::chrono::milliseconds(100);
    limits.stall = std::chrono::duration_cast<std::chrono::milliseconds>(marlo::test::hangGuard);
    marlo::test::LogCapture log;
    Image result;
    maheif::DecodeFailure failure;
    bool decoded = false;
    // decoded, result and failure are only read after join, which orders the thread's writes
    // before those reads.
    std::thread decoding([&] {
        decoded = maheif::decodeInHelper(asFile("pauses always " + scratch.path.string()), result, failure,
            MARLO_FAKE_HEIF_DECODER, limits);
    });
    ASSERT_TRUE(waitUntil([&] { return !requestsIn(scratch.path).empty(); }));
    const pid_t helper = requestsIn(scratch.path).front();
    // The pausing fake helper stops itself after noting its request; the wall-clock note must
    // appear while it is stopped.
    EXPECT_TRUE(waitUntil([&] { return stateOf(helper) == 'T'; }));
    EXPECT_TRUE(log.waitForContaining(
        "decoder helper " + std::to_string(helper) + " is still on its picture after 0.1 s, having used "));
    ::kill(helper, SIGCONT);
    decoding.join();

    EXPECT_TRUE(decoded) << failure.message;
    EXPECT_EQ(packedPixels(result), fakePixels);
    EXPECT_EQ(requestsIn(scratch.path), std::vector<pid_t>{helper});
    EXPECT_TRUE(log.containing("failed on its picture").empty());
}

TEST(HeifHelper, AnIdleHelperThatWasStoppedIsNotHandedOut)
{
    Scratch scratch;
    // A path of its own, so that the pool holds no other helper for it.
    const fs::path helper = scratch.path / "marlo-heif-idle";
    // The symlink gives the fake helper a new path, and a helper is expected to stay idle after
    // its first decode so the second decode can find it.
    fs::create_symlink(MARLO_FAKE_HEIF_DECODER, helper);
    const RawData file = asFile("serves always " + scratch.path.string());
    Image result;
    maheif::DecodeFailure failure;
    ASSERT_TRUE(maheif::decodeInHelper(file, result, failure, helper.string(), quickLimits)) << failure.message;
    const pid_t idle = requestsIn(scratch.path).at(0);
    // Stopping the idle helper before the next decode makes the pool decide whether to hand it
    // out.
    ASSERT_EQ(::kill(idle, SIGSTOP), 0);
    ASSERT_TRUE(waitUntil([&] { return stateOf(idle) == 'T'; }));

    marlo::test::LogCapture log;
    ASSERT_TRUE(maheif::decodeInHelper(file, result, failure, helper.string(), quickLimits)) << failure.message;
    EXPECT_EQ(packedPixels(result), fakePixels);
    // A fresh helper got it at the first try; the stopped one was ended.
    EXPECT_TRUE(log.containing("failed on its picture").empty());
    EXPECT_EQ(log.count("decoder helper " + std::to_string(idle) + " was stopped while idle: ended"), 1u);
    EXPECT_TRUE(reaped(idle));
    const auto helpers = requestsIn(scratch.path);
    ASSERT_EQ(helpers.size(), 2u);
    // The second request came from a different pid, so the stopped helper never got the picture.
    EXPECT_NE(helpers[1], idle);
}

TEST(HeifHelper, AnIdleHelperIsReapedWhenItLeaves)
{
    Scratch scratch;
    const fs::path helper = scratch.path / "marlo-heif-leaves";
    // The real helper under a name of its own, found later by its 15-character command name.
    fs::create_symlink(maheif::helperPath(), helper);
    maheif::Codec codec;
    const auto file = codec.encode(makePicture(Pattern::Photo, 32, 32, 3), 50);
    maheif::HelperLimits limits = maheif::limitsFor(file);
    Image result;
    maheif::DecodeFailure failure;
    // First kept idle, so that the test sees which helper it is; then told
    // to leave as soon as it has answered.
    limits.idle = std::chrono::hours(1);
    ASSERT_TRUE(maheif::decodeInHelper(file, result, failure, helper.string(), limits)) << failure.message;
    const auto children = helperChildren("marlo-heif-leav");
    ASSERT_EQ(children.size(), 1u);
    const pid_t leaving = *children.begin();

    marlo::test::LogCapture log;
    // Zero idle time makes the same helper leave right after answering; it must then be reaped
    // rather than linger as a zombie.
    limits.idle = std::chrono::milliseconds(0);
    ASSERT_TRUE(maheif::decodeInHelper(file, result, failure, helper.string(), limits)) << failure.message;
    EXPECT_EQ(result.width(), 32);
    // Not left defunct until the next picture: reaped as it ends.
    EXPECT_TRUE(waitUntil([&] { return stateOf(leaving) == '\0'; })) << "state " << stateOf(leaving);
    EXPECT_TRUE(log.waitForMessage("decoder helper " + std::to_string(leaving) + " left after its idle time"));
    EXPECT_TRUE(helperChildren("marlo-heif-leav").empty());
}

TEST(HeifHelper, EachPictureGetsItsOwnMemoryAllowance)
{
    maheif::Codec codec;
    const auto file = codec.encode(makePicture(Pattern::Photo, 640, 480, 3), 60);
    const std::string helper = maheif::helperPath();

    // The decoder's planes alone take several megabytes.
    maheif::HelperLimits tight = maheif::limitsFor(file);
    // One MiB is below what the decoder's planes for a 640x480 picture need, so the decode must
    // fail.
    tight.memory = 1 << 20;
    Image result;
    maheif::DecodeFailure failure;
    EXPECT_FALSE(maheif::decodeInHelper(file, result, failure, helper, tight));
    EXPECT_FALSE(failure.message.empty());
    EXPECT_EQ(result.width(), -1);

    // Both later decodes succeed with the derived limits, so the one-MiB allowance did not carry
    // over to later pictures.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(maheif::decodeInHelper(file, result, failure, helper, maheif::limitsFor(file))) << failure.message;
        EXPECT_EQ(result.width(), 640);
    }
}

TEST(HeifHelper, OneHelperServesABatchAndAFailureEndsIt)
{
    maheif::Codec codec;
    std::vector<RawData> batch;
    for (int channels : {3, 4, 1})
        batch.push_back(codec.encode(makePicture(Pattern::Photo, 40, 30, channels), 60));

    Image first;
    ASSERT_TRUE(maheif::Codec::decode(batch[0], first));
    // The first decode leaves exactly one helper running; each picture of the batch, whatever its
    // channel count, must be served by that same process.
    const std::set<pid_t> serving = helperChildren();
    ASSERT_EQ(serving.size(), 1u);
    for (const auto& file : batch) {
        Image decoded;
        ASSERT_TRUE(maheif::Codec::decode(file, decoded));
        EXPECT_EQ(decoded.width(), 40);
        EXPECT_EQ(helperChildren(), serving);
    }

    // libheif aborts on this one: that helper is gone, and the next picture
    // gets a new one.
    Image kept;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(maheif::Codec::decode(readFile(hostile("min-crash-libheif-assert-imginfo.heic")), kept));
    testing::internal::GetCapturedStderr();
    // No child remains, not even a zombie, after the helper ended on the hostile file.
    EXPECT_TRUE(helperChildren().empty());
    Image decoded;
    ASSERT_TRUE(maheif::Codec::decode(batch[1], decoded));
    EXPECT_EQ(decoded.channelsNumber(), 4);
    const std::set<pid_t> now = helperChildren();
    ASSERT_EQ(now.size(), 1u);
    // A different pid set shows a new helper was started for the next picture.
    EXPECT_NE(now, serving);
}

TEST(HeifHelper, PicturesKeepTheirPixelsWhileLaterOnesDecode)
{
    maheif::Codec codec;
    // Lossless, so that any sample a later picture overwrote would show.
    std::vector<Image> originals;
    for (unsigned seed : {1u, 2u, 3u})
        originals.push_back(makePicture(Pattern::Noise, 64, 48, 3, 0, seed));
    std::vector<Image> decoded(originals.size());
    // The first picture's pixels live in a mapping of the helper's pixel file, and that helper
    // then ends on the hostile file.
    ASSERT_TRUE(maheif::Codec::decode(codec.encode(originals[0], boost::none), decoded[0]));
    // The helper that wrote it ends on this one.
    Image failed;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(maheif::Codec::decode(readFile(hostile("min-crash-libheif-assert-imginfo.heic")), failed));
    testing::internal::GetCapturedStderr();
    for (std::size_t i = 1; i < originals.size(); ++i)
        ASSERT_TRUE(maheif::Codec::decode(codec.encode(originals[i], boost::none), decoded[i]));
    for (std::size_t i = 0; i < originals.size(); ++i)
        EXPECT_EQ(packedPixels(decoded[i]), packedPixels(originals[i])) << i;
    // One mapping per decoded picture, and no descriptor kept open once the file is mapped.
    EXPECT_EQ(pixelMappings(), 3);
    EXPECT_EQ(pixelDescriptors(), 0);

    // The mapping goes with the last copy of its picture.
    Image copy = decoded[0];
    decoded.clear();
    EXPECT_EQ(pixelMappings(), 1);
    EXPECT_EQ(packedPixels(copy), packedPixels(originals[0]));
    copy = Image();
    EXPECT_EQ(pixelMappings(), 0);
}

TEST(HeifHelper, PixelFilesAreTakenOnlyWholeAndSealed)
{
    // The fake helper makes its pixel file as the request's file names it.
    const struct {
        const char* kind;
        bool taken;
    } cases[] = {
        {"sealed", true},  {"unsealed", false}, {"writable", false}, {"shrinkable", false},
        {"short", false},  {"none", false},     {"plain", false},
    };
    for (const auto& c : cases) {
        // The request's bytes are just the kind's name, which tells the fake helper how to make
        // its pixel file.
        const RawData file(c.kind, c.kind + std::strlen(c.kind));
        Image result;
        maheif::DecodeFailure failure;
        EXPECT_EQ(maheif::decodeInHelper(file, result, failure, MARLO_FAKE_HEIF_DECODER, quickLimits), c.taken)
            << c.kind;
        // No descriptor is left behind, whether the pixel file was taken or refused.
        EXPECT_EQ(pixelDescriptors(), 0) << c.kind;
        if (c.taken) {
            EXPECT_EQ(packedPixels(result), fakePixels);
            continue;
        }
        EXPECT_EQ(failure.message, "maheif::Codec::decode: damaged answer from the decoder") << c.kind;
        EXPECT_EQ(result.width(), -1) << c.kind;
        EXPECT_EQ(pixelMappings(), 0) << c.kind;
        // Ended with its failure.
        EXPECT_TRUE(helperChildren("marlo-heif-fake").empty()) << c.kind;
    }
}

namespace {

// This process's address space in bytes.
std::uint64_t addressSpace()
{
    std::uint64_t pages = 0;
    // The first field of statm is the total program size in pages, turned into bytes here.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// An address-space limit of the given room above what the process holds, for
// as long as it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t room)
    {
        ::getrlimit(RLIMIT_AS, &m_before);
        // The soft limit becomes current size plus room, keeping the hard maximum; setrlimit
        // fails, and set() is false, if that exceeds the hard maximum.
        const rlimit limit{addressSpace() + room, m_before.rlim_max};
        m_set = ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    // The earlier soft and hard limits are put back when the object goes out of scope.
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_before); }
    bool set() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};

}  // namespace

// A helper that decoded its picture is not to blame when this process has no
// room for the pixels: the picture fails for want of memory, and no second
// helper is started for it.
TEST(HeifHelper, NoRoomHereForThePixelsIsNotTheHelpersFailure)
{
    Scratch scratch;
    marlo::test::LogCapture log;
    Image result;
    maheif::DecodeFailure failure;
    bool decoded = true;
    {
        // 16 MiB of room, lifted at the closing brace before any expectation below runs.
        const AddressSpaceLimit limit(std::uint64_t{16} << 20);
        ASSERT_TRUE(limit.set());
        // The fake helper's "large" answer is a pixel file too big to map within that room, so
        // mapping fails with ENOMEM in this process.
        decoded = maheif::decodeInHelper(asFile("large always " + scratch.path.string()), result, failure,
            MARLO_FAKE_HEIF_DECODER, quickLimits);
    }
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(failure.outOfMemory) << failure.message;
    EXPECT_EQ(failure.message, "maheif::Codec::decode: mapping the pixels: " + std::string(std::strerror(ENOMEM)));
    // One request only: running out of room here does not count as the helper's failure, so no
    // second helper is started.
    EXPECT_EQ(requestsIn(scratch.path).size(), 1u);
    EXPECT_TRUE(log.containing("tried once more").empty());
    EXPECT_EQ(log.containing("has no memory for it").size(), 1u);
    EXPECT_EQ(result.width(), -1);
    EXPECT_EQ(pixelMappings(), 0);
    EXPECT_EQ(pixelDescriptors(), 0);
}

// x265 waits for ever on a worker thread it could not start and crashes on
// most allocations that fail; the palette quantiser's OpenMP threads end the
// process when one cannot start. Within an address-space limit that cannot
// hold an encode, the encode fails for want of memory before it starts. Each
// encode runs in a child process of its own, with the engine's allocator
// settings (a few arenas).
TEST(HeifCodec, EncodesWithoutRoomFailForWantOfMemory)
{
    // A 2000x1500 three-channel picture is 9,000,000 bytes before any encoder buffers.
    const Image picture = makePicture(Pattern::Photo, 2000, 1500, 3);
    const struct {
        const char* name;
        std::function<void()> encode;
    } encoders[] = {
        {"heif", [&] { maheif::Codec().encode(picture, 50); }},
        {"lossy png", [&] { pnglossy::Codec().encode(picture, 0); }},
    };
    const struct {
        const char* name;
        std::uint64_t room;
        // Exit codes from the child: 0 encoded, 3 bad_alloc, 4 any other exception, 5 the limit
        // could not be set.
        int status;  // 0 encoded, 3 out of memory, 4 another failure, 5 no limit set
    } rooms[] = {
        {"no room", std::uint64_t{64} << 20, 3},
        {"room", std::uint64_t{2} << 30, 0},
    };
    for (const auto& encoder : encoders) {
        for (const auto& room : rooms) {
            const std::string name = std::string(encoder.name) + ", " + room.name;
            // Each encode runs in a forked child, so a hang, crash or limit there cannot harm the
            // test process.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::mallopt(M_ARENA_MAX, 4);
                rlimit limit{};
                ::getrlimit(RLIMIT_AS, &limit);
                limit.rlim_cur = addressSpace() + room.room;
                if (::setrlimit(RLIMIT_AS, &limit) != 0)
                    ::_exit(5);
                try {
                    encoder.encode();
                    ::_exit(0);
                } catch (const std::bad_alloc&) {
                    ::_exit(3);
                } catch (...) {
                    ::_exit(4);
                }
            }
            int status = 0;
            // The child is polled without blocking until it ends or the hang guard passes; a child
            // still running is killed and reaped so none is left behind.
            const bool ended = waitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; });
            if (!ended) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
            }
            EXPECT_TRUE(ended) << name << ": the encode hung";
            // WTERMSIG is only meaningful if the child was signalled, which is the case this
            // message reports.
            EXPECT_TRUE(WIFEXITED(status)) << name << ": ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), room.status) << name;
        }
    }
}

TEST(HeifCodec, UnsupportedChannels)
{
    maheif::Codec codec;
    try {
        // Two channels is neither gray, colour nor colour with alpha; the throw must carry the
        // exact message, and reaching the next line fails the test.
        codec.encode(makePicture(Pattern::Gradient, 8, 8, 2), 50);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "maheif::Codec::encode: unsupported channels number");
    }
}


TEST(HeifProbe, TellsMonochromeFromColourWithoutDecoding)
{
    using marlo::image::maheif::primaryIsMonochrome;
    maheif::Codec codec;
    const auto colour = codec.encode(makePicture(Pattern::Photo, 96, 64, 3), 50);
    const auto withAlpha = codec.encode(makePicture(Pattern::Photo, 96, 64, 4), 50);
    const auto gray = codec.encode(makePicture(Pattern::Photo, 96, 64, 1), 50);
    // The result is optional: true for monochrome, false for colour, and empty when the probe
    // cannot tell.
    EXPECT_EQ(primaryIsMonochrome(colour.data(), colour.size()), false);
    // The alpha picture is a monochrome item of its own, but not the primary.
    EXPECT_EQ(primaryIsMonochrome(withAlpha.data(), withAlpha.size()), false);
    EXPECT_EQ(primaryIsMonochrome(gray.data(), gray.size()), true);

    const auto monoGrid = gridFile(0, 0);
    const auto colourGrid = gridFile(1, 1);
    // Tiles with different chroma formats give no single answer, so the result is empty.
    const auto mixedGrid = gridFile(0, 1);
    EXPECT_EQ(primaryIsMonochrome(monoGrid.data(), monoGrid.size()), true);
    EXPECT_EQ(primaryIsMonochrome(colourGrid.data(), colourGrid.size()), false);
    EXPECT_EQ(primaryIsMonochrome(mixedGrid.data(), mixedGrid.size()), std::nullopt);

    // Anything it cannot follow leaves the choice to the library.
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(30), std::size_t(100)})
        EXPECT_EQ(primaryIsMonochrome(colour.data(), cut), std::nullopt) << cut;
    for (std::size_t cut = 1; cut < monoGrid.size(); ++cut)
        EXPECT_NE(primaryIsMonochrome(monoGrid.data(), cut), false) << cut;
    const RawData garbage(300, 0xFF);
    EXPECT_EQ(primaryIsMonochrome(garbage.data(), garbage.size()), std::nullopt);
}

TEST(HeifProbe, DeclaredSizeFollowsGridsAndItsAbsenceIsRefused)
{
    using marlo::image::maheif::declaredPixels;
    using marlo::image::maheif::decodeRefusal;
    maheif::Codec codec;
    const auto single = codec.encode(makePicture(Pattern::Photo, 96, 64, 3), 50);
    const struct {
        const char* name;
        RawData file;
        std::optional<std::uint64_t> pixels;
        std::string refusal;
    } cases[] = {
        {"single picture", single, 96 * 64, ""},
        {"grid of two 512 tiles", gridFile(1, 1, 512), 2 * 512 * 512, ""},
        {"grid of two 16384 tiles", gridFile(1, 1, 16384), std::uint64_t{2} << 28,
         "picture too large: 536870912 pixels in its tiles"},
        {"grid without any size", gridFile(1, 1), std::nullopt, "no declared picture size"},
        {"no HEIF at all", RawData(300, 0xFF), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(declaredPixels(c.file.data(), c.file.size()), c.pixels) << c.name;
        EXPECT_EQ(decodeRefusal(c.file.data(), c.file.size()), c.refusal) << c.name;
    }
}
