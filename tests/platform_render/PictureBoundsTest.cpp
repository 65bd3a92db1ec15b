// Pictures from outside: a picture bomb (a small file announcing a huge
// picture) is refused from its header, phone photos still load (a JPEG asked
// small is decoded small), broken JPEGs are refused, and the picture loader
// keeps pictures no larger than the screen.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Image.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Builds PNG and JPEG files in memory, hands them to the decoders and the picture loader, and
// checks the size, the colours or the refusal that comes back. The PNG helpers stack up: numbers
// are written high byte first, wrapped into checksummed chunks, and assembled into a grey picture
// of a chosen size. Two tests also watch the process's resident memory, so they create their input
// before taking the starting value. The pixel limit and the URL loader are shared by the process
// and are put back after each test.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have four characters; an empty chunk such as IEND still takes 12 bytes.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A valid grey PNG of `w` x `h` pixels of one shade, compressed row by row:
// a 16000 x 16000 one is a few hundred kilobytes.
std::string greyPNG(uint32_t w, uint32_t h, unsigned char shade = 0x80) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, w);
    put32(header, h);
    // The explicit length keeps the zero bytes, at which a plain literal would end. With the two
    // sizes the header comes to 13 bytes.
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, grey, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    z_stream z{};
    deflateInit(&z, 1);
    // One byte more than the width, because each PNG row begins with its filter byte.
    std::string row(w + 1, static_cast<char>(shade));
    row[0] = 0;  // filter: none
    std::string packed;
    std::string buffer(1 << 16, '\0');
    // The same row is fed again and again, so the 256 MB of rows in a 16000 by 16000 picture never
    // have to be in memory together.
    for (uint32_t y = 0; y < h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        // Finishing is asked for with the last row only; asked for earlier it would end the stream
        // before all the rows were in.
        int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer may mean that more is waiting, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            packed.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

// Linux: the peak resident size set back to the current one; a value of
// /proc/self/status in kilobytes.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The write is buffered; without the flush a refusal by the kernel would not show in good(). A
    // file that could not be opened gives false as well.
    clear.flush();
    return clear.good();
}

long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches at the start of the line only, so the key has to include its colon. atol skips
        // the blanks before the number and stops at the unit after it. A key that is not found
        // gives 0.
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    }
    return 0;
}

// The highest value since the process started; it never falls, so callers compare two readings.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class PictureBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { kqtest::resetState(); }
    void TearDown() override {
        URLLoader::setShared(nullptr);
        // Takes back the limit of 1000 pixels set by the bomb test, which would make later tests
        // refuse ordinary pictures.
        Settings::shared().set("image.maxPixels", nullptr);
        kqtest::resetState();
    }
};

}  // namespace

TEST_F(PictureBoundsTest, PictureBombIsRefusedBeforeItIsDecoded) {
    std::string bomb = greyPNG(16000, 16000);
    ASSERT_LT(bomb.size(), 2u << 20);
    // Read after the file has been built, so the memory used to compress it is not counted against
    // the decoder.
    long before = peakKilobytes();
    EXPECT_FALSE(Image::withData(bomb));
    // Nothing near the gigabyte the picture would take was ever allocated.
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);

    // The bound is a setting.
    Settings::shared().set("image.maxPixels", 1000);
    // 40 x 40 is 1600 pixels, over the limit; 25 x 40 is exactly 1000 and must load, so the limit
    // itself is still allowed.
    EXPECT_FALSE(Image::withData(greyPNG(40, 40)));
    auto small = Image::withData(greyPNG(25, 40));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 25);
}

TEST_F(PictureBoundsTest, PhonePhotosStillLoadWhole) {
    auto photo = Image::withData(greyPNG(4032, 3024, 0x40));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixelWidth(), 4032);
    EXPECT_EQ(photo->pixelHeight(), 3024);
    // Compares a pixel near the far corner with the first one, so a picture decoded only in its
    // upper part would fail.
    EXPECT_EQ(photo->pixelColor(4000, 3000).r, photo->pixelColor(0, 0).r);
}

TEST_F(PictureBoundsTest, JpegsAreDecodedAtTheSizeAskedFor) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, dark{0.25, 0.25, 0.25, 1}, light{0.75, 0.75, 0.75, 1};
    struct Case {
        const char* name;
        int w, h;
        bool grey;
        PixelBox box;
        bool covering;  // imageWithDataCovering, else Image::withDataFitting
        int outW, outH;
    };
    // Fitting takes the smaller ratio and covering the larger, with the other side rounded: 333 x
    // 250 / 1001 is 83.2 and gives 83, 1200 to 150 turns 300 into 37.5 and gives 38, and covering
    // 200 turns 1600 into 266.7 and gives 267. Pictures smaller than the box keep their size.
    const Case cases[] = {
        {"whole, no box", 64, 48, false, {}, false, 64, 48},
        {"smaller than the box", 64, 48, false, {100, 100}, false, 64, 48},
        {"an eighth fits exactly", 800, 600, false, {100, 100}, false, 100, 75},
        {"a quarter, then averaged", 1600, 1200, false, {300, 300}, false, 300, 225},
        {"odd sizes", 1001, 333, false, {250, 250}, false, 250, 83},
        {"portrait, grey", 300, 1200, true, {150, 150}, false, 38, 150},
        {"covering: the short side fills the box", 1600, 1200, false, {200, 200}, true, 267, 200},
        {"covering an eighth exactly", 4000, 3000, false, {375, 375}, true, 500, 375},
        {"covering, portrait", 300, 1200, true, {150, 150}, true, 150, 600},
        {"covering a box larger than the picture", 64, 48, false, {100, 100}, true, 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Color left = c.grey ? dark : red, right = c.grey ? light : blue;
        std::string bytes = kqtest::jpegOfHalves(c.w, c.h, c.grey, left, right);
        auto img = c.covering ? imageWithDataCovering(bytes, c.box) : Image::withDataFitting(bytes, c.box);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->pixelWidth(), c.outW);
        EXPECT_EQ(img->pixelHeight(), c.outH);
        // The outermost columns lie far from the seam between the halves, where scaling and
        // compression mix the colours. The tolerance of 0.06, about 15 steps of 255, leaves room
        // for JPEG's losses.
        for (auto [x, want] : {std::pair{0, left}, std::pair{c.outW - 1, right}}) {
            Color got = img->pixelColor(x, c.outH / 2);
            EXPECT_NEAR(got.r, want.r, 0.06) << x;
            EXPECT_NEAR(got.g, want.g, 0.06) << x;
            EXPECT_NEAR(got.b, want.b, 0.06) << x;
            EXPECT_NEAR(got.a, 1, 0.001) << x;
        }
    }
}

TEST_F(PictureBoundsTest, ACameraJpegAskedSmallNeverExistsWhole) {
    std::string photo = kqtest::jpegOfHalves(4000, 3000, false, {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1});
    // The peak is measured from here (earlier tests raised the process's own).
    if (!resetPeakResident()) GTEST_SKIP() << "the peak resident size cannot be reset here";
    // The current size just after the reset is the starting point; the peak read later minus this
    // is what decoding added.
    long before = statusKilobytes("VmRSS:");
    // 375 is an eighth of 3000, so the result is 500 by 375, about 750 KB of pixels and far below
    // the 16 MB allowed.
    auto img = imageWithDataCovering(photo, {375, 375});
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelHeight(), 375);
    // Whole, the picture would take 48 MB (four bytes a pixel).
    EXPECT_LT(statusKilobytes("VmHWM:") - before, 16 * 1024);
}

TEST_F(PictureBoundsTest, BrokenJpegsAreRefused) {
    std::string good = kqtest::jpegOfHalves(320, 240, false, {0, 1, 0, 1}, {1, 1, 0, 1});
    // The undamaged file has to load, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(Image::withData(good));
    std::string garbledHeader = good;
    // Overwrites bytes 20 to 199, each with a value made from its index (byte 20 becomes 0xeb),
    // and leaves the start marker in place.
    for (size_t i = 20; i < 200; ++i) garbledHeader[i] = static_cast<char>(0xff ^ i);
    const std::pair<const char*, std::string> broken[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"only the start marker", good.substr(0, 3)},
        {"garbled header", garbledHeader},
        {"no end marker", good.substr(0, good.size() - 2)},
    };
    // Each damaged file goes through all three ways in, so decoding into a box may not accept what
    // whole decoding refuses.
    for (const auto& [name, bytes] : broken) {
        EXPECT_FALSE(Image::withData(bytes)) << name;
        EXPECT_FALSE(Image::withDataFitting(bytes, {80, 80})) << name;
        EXPECT_FALSE(imageWithDataCovering(bytes, {80, 80})) << name;
    }
}

TEST_F(PictureBoundsTest, TheLoaderKeepsPicturesNoLargerThanTheScreen) {
    auto loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    // Both caches are emptied first, so the pictures have to come from the answers below and not
    // from an earlier run.
    ImageLoader::shared().clearMemory();
    ImageLoader::shared().clearDisk();
    loader->answer("http://img.test/wide.png", {200, greyPNG(4000, 1000, 0x40)});
    loader->answer("http://img.test/logo.png", {200, greyPNG(120, 80)});
    loader->answer("http://img.test/bomb.png", {200, greyPNG(16000, 16000)});
    Size2 screen = Device::screenSize();
    // The screen's longer side in whole pixels: 667 points at scale 2 give 1334.
    int side = static_cast<int>(std::max(screen.width, screen.height) * Device::screenScale() + 0.5);

    std::map<std::string, ImagePtr> got;
    std::map<std::string, std::optional<URLError>> errors;
    for (const char* url : {"http://img.test/wide.png", "http://img.test/logo.png", "http://img.test/bomb.png"}) {
        // `url` is captured by value because the callback may run after the loop has moved on; the
        // two maps outlive the waiting below.
        ImageLoader::shared().loadImage(url, [&, url](ImagePtr img, std::optional<URLError> e, const std::string&) {
            got[url] = img;
            errors[url] = e;
        });
    }
    // Each callback adds an entry to `errors`, even an empty one on success, so three entries mean
    // that all the loads have reported. The count of rounds keeps a lost callback from hanging the
    // test.
    for (int i = 0; i < 400 && errors.size() < 3; ++i) {
        waitGlobalIdle();
        RunLoop::main().advance(0.1);
    }
    ASSERT_EQ(errors.size(), 3u);
    ASSERT_TRUE(got["http://img.test/wide.png"]);
    EXPECT_EQ(got["http://img.test/wide.png"]->pixelWidth(), side);
    // Adding half the divisor rounds to the nearest pixel: for a side of 1334 the exact 333.5
    // becomes 334.
    EXPECT_EQ(got["http://img.test/wide.png"]->pixelHeight(), (1000 * side + 2000) / 4000);
    EXPECT_NEAR(got["http://img.test/wide.png"]->pixelColor(side / 2, 10).r, 0x40 / 255.0, 0.01);
    ASSERT_TRUE(got["http://img.test/logo.png"]);
    EXPECT_EQ(got["http://img.test/logo.png"]->pixelWidth(), 120);
    EXPECT_FALSE(got["http://img.test/bomb.png"]);
    EXPECT_TRUE(errors["http://img.test/bomb.png"]);

    // Read back from the disk cache (stored on its own queue), it is kept
    // at the same size.
    ImageLoader::shared().waitUntilStored();
    // Emptied only after the store has finished, so the picture found next has to come from the
    // disk.
    ImageLoader::shared().clearMemory();
    auto again = ImageLoader::shared().cachedImage("http://img.test/wide.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelWidth(), side);
}
