// Pictures from outside: a picture bomb (a small file announcing a huge
// picture) is refused from its header, phone photos still load, and the
// picture loader keeps pictures no larger than the screen.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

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
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, grey, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    z_stream z{};
    deflateInit(&z, 1);
    std::string row(w + 1, static_cast<char>(shade));
    row[0] = 0;  // filter: none
    std::string packed;
    std::string buffer(1 << 16, '\0');
    for (uint32_t y = 0; y < h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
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
        Settings::shared().set("image.maxPixels", nullptr);
        kqtest::resetState();
    }
};

}  // namespace

TEST_F(PictureBoundsTest, PictureBombIsRefusedBeforeItIsDecoded) {
    std::string bomb = greyPNG(16000, 16000);
    ASSERT_LT(bomb.size(), 2u << 20);
    long before = peakKilobytes();
    EXPECT_FALSE(Image::withData(bomb));
    // Nothing near the gigabyte the picture would take was ever allocated.
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);

    // The bound is a setting.
    Settings::shared().set("image.maxPixels", 1000);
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
    EXPECT_EQ(photo->pixelColor(4000, 3000).r, photo->pixelColor(0, 0).r);
}

TEST_F(PictureBoundsTest, TheLoaderKeepsPicturesNoLargerThanTheScreen) {
    auto loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    ImageLoader::shared().clearMemory();
    ImageLoader::shared().clearDisk();
    loader->answer("http://img.test/wide.png", {200, greyPNG(4000, 1000, 0x40)});
    loader->answer("http://img.test/logo.png", {200, greyPNG(120, 80)});
    loader->answer("http://img.test/bomb.png", {200, greyPNG(16000, 16000)});
    Size2 screen = Device::screenSize();
    int side = static_cast<int>(std::max(screen.width, screen.height) * Device::screenScale() + 0.5);

    std::map<std::string, ImagePtr> got;
    std::map<std::string, std::optional<URLError>> errors;
    for (const char* url : {"http://img.test/wide.png", "http://img.test/logo.png", "http://img.test/bomb.png"}) {
        ImageLoader::shared().loadImage(url, [&, url](ImagePtr img, std::optional<URLError> e, const std::string&) {
            got[url] = img;
            errors[url] = e;
        });
    }
    for (int i = 0; i < 400 && errors.size() < 3; ++i) {
        waitGlobalIdle();
        RunLoop::main().advance(0.1);
    }
    ASSERT_EQ(errors.size(), 3u);
    ASSERT_TRUE(got["http://img.test/wide.png"]);
    EXPECT_EQ(got["http://img.test/wide.png"]->pixelWidth(), side);
    EXPECT_EQ(got["http://img.test/wide.png"]->pixelHeight(), (1000 * side + 2000) / 4000);
    EXPECT_NEAR(got["http://img.test/wide.png"]->pixelColor(side / 2, 10).r, 0x40 / 255.0, 0.01);
    ASSERT_TRUE(got["http://img.test/logo.png"]);
    EXPECT_EQ(got["http://img.test/logo.png"]->pixelWidth(), 120);
    EXPECT_FALSE(got["http://img.test/bomb.png"]);
    EXPECT_TRUE(errors["http://img.test/bomb.png"]);

    // Read back from the disk cache, it is kept at the same size.
    ImageLoader::shared().clearMemory();
    auto again = ImageLoader::shared().cachedImage("http://img.test/wide.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelWidth(), side);
}
