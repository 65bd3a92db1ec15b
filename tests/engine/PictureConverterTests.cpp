// The picture converter: which converter serves which sizes, the colours
// both give, odd sizes, pictures cropped out of a larger buffer, and rows
// wider than the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/PictureConverter.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

using engine::PictureConverter;
using engine::pictureConverterFor;
using engine::PictureConverterKind;
using engine::PicturePlanes;

namespace {

struct Yuv {
    int y, u, v;
};

struct Rgb {
    int r, g, b;
};

// What a colour of BT.601 should come out as (limited range, or full for
// the "J" formats).
Rgb expected(Yuv c, bool full) {
    double y = full ? c.y : 1.164 * (c.y - 16), u = c.u - 128, v = c.v - 128;
    double r = y + (full ? 1.402 : 1.596) * v;
    double g = y - (full ? 0.344 : 0.392) * u - (full ? 0.714 : 0.813) * v;
    double b = y + (full ? 1.772 : 2.017) * u;
    auto clamp = [](double x) { return int(std::lround(std::clamp(x, 0.0, 255.0))); };
    return {clamp(r), clamp(g), clamp(b)};
}

// A 4:2:0 picture of vertical stripes, placed inside a larger buffer whose
// margin holds another colour (a decoder's cropped picture: its planes
// start inside the buffer, rows longer than the picture).
struct Picture {
    std::vector<uint8_t> y, u, v;
    PicturePlanes planes;

    Picture(int width, int height, const std::vector<Yuv>& stripes, int format = AV_PIX_FMT_YUV420P, int marginX = 0,
            int marginY = 0) {
        const int cw = (width + 1) / 2, ch = (height + 1) / 2;
        const int ys = width + 2 * marginX + 7, cs = cw + marginX + 5;  // rows longer than the picture
        y.assign(size_t(ys) * (height + 2 * marginY), 200);
        u.assign(size_t(cs) * (ch + marginY), 30);
        v.assign(size_t(cs) * (ch + marginY), 30);
        const int n = int(stripes.size());
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                y[size_t(row + marginY) * ys + x + marginX] = uint8_t(stripes[size_t(x * n / width)].y);
        for (int row = 0; row < ch; ++row)
            for (int x = 0; x < cw; ++x) {
                const Yuv& s = stripes[size_t(std::min(width - 1, x * 2) * n / width)];
                u[size_t(row + marginY / 2) * cs + x + marginX / 2] = uint8_t(s.u);
                v[size_t(row + marginY / 2) * cs + x + marginX / 2] = uint8_t(s.v);
            }
        planes.format = format;
        planes.width = width;
        planes.height = height;
        planes.data[0] = y.data() + size_t(marginY) * ys + marginX;
        planes.data[1] = u.data() + size_t(marginY / 2) * cs + marginX / 2;
        planes.data[2] = v.data() + size_t(marginY / 2) * cs + marginX / 2;
        planes.linesize[0] = ys;
        planes.linesize[1] = planes.linesize[2] = cs;
    }
};

// The converted picture, in rows with room after each (which must stay as
// it was).
struct Converted {
    int width, height, stride;
    std::vector<uint8_t> pixels;
    Converted(int w, int h) : width(w), height(h), stride(w * 4 + 12), pixels(size_t(stride) * h, 0xAB) {}
    Rgb at(int x, int y) const {
        const uint8_t* p = &pixels[size_t(y) * stride + size_t(x) * 4];
        return {p[2], p[1], p[0]};
    }
    // swscale writes whole vectors, into the room after a row too (the
    // engine's rows have none); libyuv keeps to the picture.
    bool opaqueAndPaddingKept(PictureConverterKind by) const {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                if (pixels[size_t(row) * stride + size_t(x) * 4 + 3] != 255) return false;
            for (int b = width * 4; b < stride && by == PictureConverterKind::Libyuv; ++b)
                if (pixels[size_t(row) * stride + b] != 0xAB) return false;
        }
        return true;
    }
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.r << "," << got.g << "," << got.b << " instead of " << want.r << ","
                                         << want.g << "," << want.b;
}

const std::vector<Yuv> kStripes = {{81, 90, 240},   // red
                                   {41, 240, 110},  // blue
                                   {145, 54, 34},   // green
                                   {180, 100, 150}, {60, 170, 90}, {235, 128, 128}, {16, 128, 128}, {120, 140, 200}};

}  // namespace

TEST(PictureConverter, ChoosesTheConverterMeasuredFasterForTheSizes) {
    struct Case {
        int format, sw, sh, dw, dh;
        PictureConverterKind want;
    } cases[] = {
        {AV_PIX_FMT_YUV420P, 1280, 720, 1280, 720, PictureConverterKind::Libyuv},   // own size
        {AV_PIX_FMT_YUV420P, 1280, 720, 750, 422, PictureConverterKind::Libyuv},    // half screen: reduced
        {AV_PIX_FMT_YUV420P, 1920, 1080, 1334, 750, PictureConverterKind::Libyuv},  // full screen from 1080p
        {AV_PIX_FMT_YUV420P, 1280, 720, 1334, 750, PictureConverterKind::Swscale},  // full screen: 1.04 times
        {AV_PIX_FMT_YUV420P, 854, 480, 1278, 718, PictureConverterKind::Swscale},   // just under 1.5 times
        {AV_PIX_FMT_YUV420P, 854, 480, 1282, 720, PictureConverterKind::Libyuv},    // 1.5 times and more
        {AV_PIX_FMT_YUV420P, 640, 360, 1334, 750, PictureConverterKind::Libyuv},
        {AV_PIX_FMT_YUVJ420P, 1280, 720, 750, 422, PictureConverterKind::Libyuv},
        {AV_PIX_FMT_YUV420P, 1280, 720, 1280, 722, PictureConverterKind::Swscale},  // taller only
        {AV_PIX_FMT_YUV420P, 1280, 720, 1400, 700, PictureConverterKind::Libyuv},   // wider, lower
        {AV_PIX_FMT_YUV422P, 1280, 720, 750, 422, PictureConverterKind::Swscale},   // other formats
        {AV_PIX_FMT_NV12, 1280, 720, 1280, 720, PictureConverterKind::Swscale},
        {AV_PIX_FMT_YUV420P10LE, 1280, 720, 750, 422, PictureConverterKind::Swscale},
        {AV_PIX_FMT_YUV420P, 0, 720, 750, 422, PictureConverterKind::Swscale},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureConverterFor(c.format, c.sw, c.sh, c.dw, c.dh), c.want)
            << c.format << " " << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
}

TEST(PictureConverter, BothConvertersGiveTheColoursOfBt601AtEverySize) {
    struct Case {
        int format, dw, dh;
        PictureConverterKind by;
    } cases[] = {
        {AV_PIX_FMT_YUV420P, 256, 64, PictureConverterKind::Libyuv},   // own size
        {AV_PIX_FMT_YUV420P, 128, 32, PictureConverterKind::Libyuv},   // reduced
        {AV_PIX_FMT_YUV420P, 512, 128, PictureConverterKind::Libyuv},  // enlarged twice
        {AV_PIX_FMT_YUV420P, 266, 66, PictureConverterKind::Swscale},  // enlarged a little
        {AV_PIX_FMT_YUVJ420P, 256, 64, PictureConverterKind::Libyuv},
        {AV_PIX_FMT_YUVJ420P, 150, 38, PictureConverterKind::Libyuv},
        {AV_PIX_FMT_YUVJ420P, 266, 66, PictureConverterKind::Swscale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " to " << c.dw << "x" << c.dh);
        ASSERT_EQ(pictureConverterFor(c.format, 256, 64, c.dw, c.dh), c.by);
        Picture picture(256, 64, kStripes, c.format);
        Converted out(c.dw, c.dh);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(picture.planes, out.pixels.data(), out.stride, c.dw, c.dh));
        EXPECT_TRUE(out.opaqueAndPaddingKept(c.by));
        const int n = int(kStripes.size());
        for (int i = 0; i < n; ++i) {
            // The middle of each stripe, away from where neighbours blend.
            int x = (2 * i + 1) * c.dw / (2 * n);
            EXPECT_TRUE(near(out.at(x, c.dh / 2), expected(kStripes[size_t(i)], c.format == AV_PIX_FMT_YUVJ420P), 4))
                << "stripe " << i;
        }
    }
}

TEST(PictureConverter, OddSizesAndCroppedPicturesKeepTheirPlaces) {
    // Left half red, right half blue, cropped out of a larger buffer at
    // odd offsets (unaligned rows), to odd sizes.
    const std::vector<Yuv> halves = {kStripes[0], kStripes[1]};
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{161, 91, 161, 91}, {161, 91, 75, 43}, {161, 91, 323, 183}, {161, 91, 167, 93}, {162, 92, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        Picture picture(c.sw, c.sh, halves, AV_PIX_FMT_YUV420P, 6, 4);
        Converted out(c.dw, c.dh);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(picture.planes, out.pixels.data(), out.stride, c.dw, c.dh));
        EXPECT_TRUE(out.opaqueAndPaddingKept(pictureConverterFor(AV_PIX_FMT_YUV420P, c.sw, c.sh, c.dw, c.dh)));
        if (c.dw < 8) continue;
        // The margin's colour (green-grey) never shows at the edges.
        for (int y : {0, c.dh / 2, c.dh - 1}) {
            EXPECT_TRUE(near(out.at(0, y), expected(kStripes[0], false), 12)) << "left edge, row " << y;
            EXPECT_TRUE(near(out.at(c.dw / 4, y), expected(kStripes[0], false), 12));
            EXPECT_TRUE(near(out.at(c.dw * 3 / 4, y), expected(kStripes[1], false), 12));
            EXPECT_TRUE(near(out.at(c.dw - 1, y), expected(kStripes[1], false), 12)) << "right edge, row " << y;
        }
    }
}

TEST(PictureConverter, RefusesWhatItCannotConvert) {
    Picture picture(64, 32, kStripes);
    Converted out(32, 16);
    PictureConverter converter;
    EXPECT_FALSE(converter.convert(picture.planes, out.pixels.data(), out.stride, 0, 16));
    EXPECT_FALSE(converter.convert(picture.planes, out.pixels.data(), 32 * 4 - 4, 32, 16));  // rows too short
    EXPECT_FALSE(converter.convert(picture.planes, nullptr, out.stride, 32, 16));
    PicturePlanes unknown = picture.planes;
    unknown.format = -1;
    EXPECT_FALSE(converter.convert(unknown, out.pixels.data(), out.stride, 32, 16));
    PicturePlanes noChroma = picture.planes;
    noChroma.data[1] = nullptr;
    EXPECT_FALSE(converter.convert(noChroma, out.pixels.data(), out.stride, 32, 16));
    // Still usable after refusing.
    EXPECT_TRUE(converter.convert(picture.planes, out.pixels.data(), out.stride, 32, 16));
}
