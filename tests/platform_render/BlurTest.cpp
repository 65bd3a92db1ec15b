// The box blur's vector way gives exactly the plain per-channel result, on
// pictures of every shape: odd widths, fewer rows than a group of rows,
// radii wider than the picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Blur.h"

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
    int compared = 0;
    for (const Shape& s : shapes) {
        for (bool smooth : {false, true}) {
            const std::vector<uint32_t> source = picture(s.w, s.h, smooth, rng);
            std::vector<uint32_t> expected = source;
            ASSERT_TRUE(boxBlurWith(BlurPath::Planes, expected, s.w, s.h, s.radius));
            std::vector<uint32_t> got = source;
            if (boxBlurWith(BlurPath::Sse2, got, s.w, s.h, s.radius)) {
                ++compared;
                EXPECT_EQ(got, expected) << s.w << " x " << s.h << ", radius " << s.radius
                                         << (smooth ? ", runs" : ", noise");
            } else {
                EXPECT_EQ(got, source);
            }
            std::vector<uint32_t> chosen = source;
            boxBlur(chosen, s.w, s.h, s.radius);
            EXPECT_EQ(chosen, expected) << s.w << " x " << s.h << ", radius " << s.radius;
        }
    }
    EXPECT_GT(compared, 0);
}

// Past what 16-bit lanes can sum, the vector way declines and boxBlur takes
// the plain one.
TEST(BlurTest, WideRadiusTakesThePlainWay) {
    std::mt19937 rng(7);
    const std::vector<uint32_t> source = picture(40, 30, false, rng);
    std::vector<uint32_t> expected = source, got = source, vector = source;
    ASSERT_TRUE(boxBlurWith(BlurPath::Planes, expected, 40, 30, 129));
    EXPECT_FALSE(boxBlurWith(BlurPath::Sse2, vector, 40, 30, 129));
    EXPECT_EQ(vector, source);
    boxBlur(got, 40, 30, 129);
    EXPECT_EQ(got, expected);
}

}  // namespace
