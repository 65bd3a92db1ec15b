// The box blur's vector way gives exactly the plain per-channel result, on
// pictures of every shape: odd widths, fewer rows than a group of rows,
// radii wider than the picture. A blurring view's blur over cells of its
// backdrop looks as the full blur does, keeps one colour one colour, is
// made again only when the backdrop changed, and gives the same pixels
// within any clip.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Blur.h"
#include "platform/ui/Color.h"

using namespace platform;

namespace {

struct Shape {
    int w, h, radius;
};

// Random pixels, or (smooth) a few random colours in runs, as a screen's
// backdrop has.
std::vector<uint32_t> picture(int w, int h, bool smooth, std::mt19937& rng) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    uint32_t run = rng();
    for (auto& v : px) {
        if (!smooth || rng() % 23 == 0) run = rng();
        v = run;
    }
    return px;
}

TEST(BlurTest, EveryPathGivesThePlainResult) {
    const Shape shapes[] = {
        {1, 1, 1},    {1, 9, 2},     {9, 1, 3},    {2, 3, 8},    {3, 2, 1},    {5, 7, 8},     {7, 5, 2},
        {15, 4, 8},   {16, 16, 8},   {17, 9, 4},   {31, 33, 8},  {33, 31, 12}, {63, 6, 8},    {64, 5, 3},
        {101, 3, 40}, {37, 45, 128}, {750, 60, 8}, {750, 90, 8}, {749, 13, 8}, {751, 130, 8}, {130, 751, 1},
    };
    std::mt19937 rng(86);
    BlurScratch scratch;
    int compared = 0;
    for (const Shape& s : shapes) {
        for (bool smooth : {false, true}) {
            const std::vector<uint32_t> source = picture(s.w, s.h, smooth, rng);
            std::vector<uint32_t> expected = source;
            ASSERT_TRUE(boxBlurWith(BlurPath::Planes, expected, s.w, s.h, s.radius, scratch));
            std::vector<uint32_t> got = source;
            if (boxBlurWith(BlurPath::Sse2, got, s.w, s.h, s.radius, scratch)) {
                ++compared;
                EXPECT_EQ(got, expected) << s.w << " x " << s.h << ", radius " << s.radius
                                         << (smooth ? ", runs" : ", noise");
            } else {
                EXPECT_EQ(got, source);
            }
            std::vector<uint32_t> chosen = source;
            boxBlur(chosen, s.w, s.h, s.radius, scratch);
            EXPECT_EQ(chosen, expected) << s.w << " x " << s.h << ", radius " << s.radius;
        }
    }
    EXPECT_GT(compared, 0);
}

// Past what 16-bit lanes can sum, the vector way declines and boxBlur takes
// the plain one.
TEST(BlurTest, WideRadiusTakesThePlainWay) {
    std::mt19937 rng(7);
    BlurScratch scratch;
    const std::vector<uint32_t> source = picture(40, 30, false, rng);
    std::vector<uint32_t> expected = source, got = source, vector = source;
    ASSERT_TRUE(boxBlurWith(BlurPath::Planes, expected, 40, 30, 129, scratch));
    EXPECT_FALSE(boxBlurWith(BlurPath::Sse2, vector, 40, 30, 129, scratch));
    EXPECT_EQ(vector, source);
    boxBlur(got, 40, 30, 129, scratch);
    EXPECT_EQ(got, expected);
}

}  // namespace

// --- A blurring view's backdrop blur ---------------------------------------

namespace {

// A picture of `w` x `h` pixels, ARGB32, drawn by `paint`.
struct Surface {
    cairo_surface_t* s;
    Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    uint32_t at(int x, int y) const {
        cairo_surface_flush(s);
        const unsigned char* row = cairo_image_surface_get_data(s) +
                                   static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    std::vector<uint32_t> region(int x0, int y0, int w, int h) const {
        std::vector<uint32_t> px;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) px.push_back(at(x, y));
        return px;
    }
};

// What lies behind a bar: a list's rows (light bands with dark text-like
// strokes) over a picture of colour steps, opaque.
void paintBackdrop(cairo_t* cr, int w, int h, int shift) {
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.6);
    cairo_paint(cr);
    for (int x = 0; x < w; x += 37) {
        cairo_set_source_rgb(cr, (x % 5) / 5.0, (x % 3) / 3.0, 0.4);
        cairo_rectangle(cr, x, 0, 19, h);
        cairo_fill(cr);
    }
    for (int y = shift % 44; y < h; y += 44) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_rectangle(cr, 0, y, w, 40);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        for (int x = 10; x + 6 < w; x += 11) {
            cairo_rectangle(cr, x, y + 12, 5, 16);
            cairo_fill(cr);
        }
    }
}

uint8_t channel(uint32_t v, int c) { return static_cast<uint8_t>(v >> (8 * c)); }

}  // namespace

// The blur a view keeps, made over cells of the backdrop, looks as the full
// blur does: at both scales the window uses (a blur of 12 points: radius 8
// pixels at 2 pixels a point, 4 at 1), over a bar's sizes and odd ones, with
// no tint, each pixel near the full blur's and the whole no lighter nor
// darker.
TEST(BlurTest, TheBlurOverCellsLooksAsTheFullBlur) {
    const Shape shapes[] = {{1334, 88, 8}, {750, 128, 8}, {88, 340, 8}, {375, 64, 4}, {667, 44, 4},
                            {101, 23, 8},  {37, 61, 4},   {9, 5, 8},    {60, 30, 2}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + ", radius " + std::to_string(s.radius));
        Surface surface(s.w, s.h);
        cairo_t* cr = cairo_create(surface.s);
        paintBackdrop(cr, s.w, s.h, 7);
        cairo_surface_flush(surface.s);
        std::vector<uint32_t> full = surface.region(0, 0, s.w, s.h);
        BlurScratch scratch;
        boxBlur(full, s.w, s.h, s.radius, scratch);
        BackdropBlur blur;
        ASSERT_TRUE(blur.draw(cr, Rect(0, 0, s.w, s.h), s.radius, Color::clear()));
        cairo_destroy(cr);
        const std::vector<uint32_t> got = surface.region(0, 0, s.w, s.h);
        // Each pixel within 20 levels of 255 (the most at a dark stroke's
        // edge), and the whole at most a level and a half lighter: the
        // full blur rounds down in each of its six passes over every
        // pixel, the cells' averaging and scaling round to the nearest.
        int worst = 0;
        double sum[4] = {0, 0, 0, 0};
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const size_t i = static_cast<size_t>(y) * s.w + x;
                    const int off = channel(got[i], c) - channel(full[i], c);
                    sum[c] += off;
                    worst = std::max(worst, std::abs(off));
                }
        EXPECT_LE(worst, 20);
        for (double total : sum) {
            const double mean = total / (static_cast<double>(s.w) * s.h);
            EXPECT_GE(mean, -0.1);
            EXPECT_LE(mean, 1.5);
        }
    }
}

// A backdrop of one colour gives that colour under the tint exactly, in
// every pixel, cells cut by the edge too; a tint of every style's kind.
TEST(BlurTest, ABackdropOfOneColourGivesItUnderTheTint) {
    const Color tints[] = {Color::white(0.97, 0.6), Color::white(0.11, 0.73), Color::clear()};
    for (const Shape& s : {Shape{30, 13, 8}, Shape{31, 14, 4}, Shape{7, 3, 2}}) {
        for (const Color& tint : tints) {
            Surface surface(s.w, s.h), expected(s.w, s.h);
            cairo_t* cr = cairo_create(surface.s);
            cairo_set_source_rgb(cr, 0.2, 0.5, 0.7);
            cairo_paint(cr);
            BackdropBlur blur;
            ASSERT_TRUE(blur.draw(cr, Rect(0, 0, s.w, s.h), s.radius, tint));
            cairo_destroy(cr);
            cr = cairo_create(expected.s);
            cairo_set_source_rgb(cr, 0.2, 0.5, 0.7);
            cairo_paint(cr);
            cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
            cairo_paint(cr);
            cairo_destroy(cr);
            const uint32_t want = expected.at(0, 0);
            for (uint32_t v : surface.region(0, 0, s.w, s.h)) {
                for (int c = 0; c < 4; ++c) ASSERT_LE(std::abs(channel(v, c) - channel(want, c)), 1) << std::hex << v;
            }
        }
    }
}

// What lies behind is blurred again only when its cells changed (or the
// tint): a backdrop drawn again the same takes the last result.
TEST(BlurTest, AnUnchangedBackdropIsNotBlurredAgain) {
    Surface surface(200, 60);
    BackdropBlur blur;
    auto drawOver = [&](int shift, Color tint) {
        cairo_t* cr = cairo_create(surface.s);
        paintBackdrop(cr, 200, 60, shift);
        EXPECT_TRUE(blur.draw(cr, Rect(0, 0, 200, 60), 8, tint));
        cairo_destroy(cr);
        return surface.region(0, 0, 200, 60);
    };
    const Color light = Color::white(0.97, 0.6);
    const auto first = drawOver(0, light);
    EXPECT_EQ(blur.blurs(), 1u);
    EXPECT_EQ(drawOver(0, light), first);
    EXPECT_EQ(blur.blurs(), 1u);
    EXPECT_NE(drawOver(5, light), first);
    EXPECT_EQ(blur.blurs(), 2u);
    drawOver(5, Color::white(0.11, 0.73));
    EXPECT_EQ(blur.blurs(), 3u);
    EXPECT_EQ(drawOver(0, light), first);
    EXPECT_EQ(blur.blurs(), 4u);
}

// Within a clip only the clip's pixels change, and they are those of the
// whole drawing, whether the clip is of whole pixels (written in place) or
// not (rounded corners: put down through the clip), wherever it begins, and
// whether the result is new or the last one again.
TEST(BlurTest, AClippedBlurGivesTheWholeOnesPixels) {
    const int w = 160, h = 50;
    Surface whole(w, h);
    cairo_t* cr = cairo_create(whole.s);
    paintBackdrop(cr, w, h, 3);
    BackdropBlur blur;
    ASSERT_TRUE(blur.draw(cr, Rect(0, 0, w, h), 8, Color::white(0.97, 0.6)));
    cairo_destroy(cr);
    const auto wholePixels = whole.region(0, 0, w, h);

    struct Clip {
        const char* name;
        double x, y, width, height, corner;
    };
    // Clips of whole pixels starting at each place within a cell, and one
    // narrower than a cell, so that the pixels a whole drawing makes four
    // at a time are made apart too.
    for (const Clip& clip :
         {Clip{"whole pixels", 20, 10, 50, 25, 0}, Clip{"whole pixels from 21", 21, 9, 47, 30, 0},
          Clip{"whole pixels from 22", 22, 11, 45, 20, 0}, Clip{"whole pixels from 23", 23, 0, 61, 50, 0},
          Clip{"three pixels", 41, 3, 3, 40, 0}, Clip{"rounded", 10, 5, 120, 40, 6}}) {
        SCOPED_TRACE(clip.name);
        // Three times over the same backdrop with the same blur: blurred,
        // then the same result again, twice.
        BackdropBlur clipped;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            Surface part(w, h), backdrop(w, h);
            for (cairo_surface_t* s : {part.s, backdrop.s}) {
                cairo_t* c = cairo_create(s);
                paintBackdrop(c, w, h, 3);
                cairo_destroy(c);
            }
            cr = cairo_create(part.s);
            cairo_new_path(cr);
            const double r = clip.corner, x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
            if (r > 0) {
                cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
                cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
                cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
                cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
            } else {
                cairo_rectangle(cr, x0, y0, clip.width, clip.height);
            }
            cairo_clip(cr);
            ASSERT_TRUE(clipped.draw(cr, Rect(0, 0, w, h), 8, Color::white(0.97, 0.6)));
            cairo_destroy(cr);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= x0 + r && x + 1 <= x1 - r && y >= y0 && y + 1 <= y1;
                    const bool outside = x + 1 <= x0 || x >= x1 || y + 1 <= y0 || y >= y1;
                    const size_t i = static_cast<size_t>(y) * w + x;
                    if (inside) {
                        ASSERT_EQ(part.at(x, y), wholePixels[i]) << x << "," << y;
                    }
                    if (outside) {
                        ASSERT_EQ(part.at(x, y), backdrop.at(x, y)) << x << "," << y;
                    }
                }
        }
        EXPECT_EQ(clipped.blurs(), 1u);
    }
}
