/*
 * Checks the picture name lists behind the loading animations, first as sequences and then against
 * the pictures themselves. Each list comes from a KQUtility function and is compared by length,
 * end points and repeats; the later tests load each name through platform::Image, and the last one
 * also reads pixels. No state is set up, so the tests can run in any order.
 */
#include <set>

#include "foundation/KQUtility.h"
#include "platform/ui/Image.h"
#include "tests/foundation/FoundationTestSupport.h"

namespace {

using FrameNames = std::vector<std::string>;

TEST(FramesTest, SportLoadingFiguresStartMidwayAndWrapRound) {
    struct Case {
        FrameNames names;
        size_t count;
        const char* first;
        const char* last;
    };
    // The first three series begin partway and wrap: the 40 "o" pictures run from 20 to 39, then
    // from 00 to 19. The two header series fit a straight run instead, 32 to 85 being 54 pictures
    // and 38 to 92 being 55.
    const Case cases[] = {
        {KQUtility::otherViewAnimationImageNames(), 40, "o_20.png", "o_19.png"},
        {KQUtility::basketballViewAnimationImageNames(), 42, "b_23.png", "b_22.png"},
        {KQUtility::footballViewAnimationImageNames(), 39, "f_18.png", "f_17.png"},
        {KQUtility::basketballHeaderAnimationImageNames(), 54, "投篮加载_00032.png", "投篮加载_00085.png"},
        {KQUtility::footballHeaderAnimationImageNames(), 55, "射门加载_00038.png", "射门加载_00092.png"},
    };
    for (const Case& c : cases) {
        // Must stop the test on a wrong size, because front() and back() are undefined on an empty
        // list.
        ASSERT_EQ(c.names.size(), c.count) << c.first;
        EXPECT_EQ(c.names.front(), c.first);
        EXPECT_EQ(c.names.back(), c.last);
        // Each picture of the series once.
        EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.count) << c.first;
    }
    EXPECT_EQ(KQUtility::otherViewAnimationImageNames()[19], "o_39.png");
    EXPECT_EQ(KQUtility::otherViewAnimationImageNames()[20], "o_00.png");
}

TEST(FramesTest, GenericLoadingFigureShowsEveryFourthPictureTwice) {
    FrameNames names = KQUtility::animationImageNames();
    ASSERT_EQ(names.size(), 37u);
    EXPECT_EQ(names[0], "loading_01.png");
    EXPECT_EQ(names[1], "loading_01.png");
    EXPECT_EQ(names[2], "loading_02.png");
    EXPECT_EQ(names[5], "loading_05.png");
    EXPECT_EQ(names[6], "loading_05.png");
    EXPECT_EQ(names[35], "loading_29.png");
    EXPECT_EQ(names[36], "loading_29.png");
    int doubled = 0;
    // Adds one for each name equal to the one before it. Pictures 01, 05, 09 and so on to 29
    // appear twice, so 29 pictures and 8 repeats make the 37 names.
    for (size_t i = 1; i < names.size(); ++i) doubled += names[i] == names[i - 1];
    EXPECT_EQ(doubled, 8);
}

TEST(FramesTest, EveryFrameIsABundlePicture) {
    for (const FrameNames& list :
         {KQUtility::otherViewAnimationImageNames(), KQUtility::basketballViewAnimationImageNames(),
          KQUtility::footballViewAnimationImageNames(), KQUtility::basketballHeaderAnimationImageNames(),
          KQUtility::footballHeaderAnimationImageNames(), KQUtility::animationImageNames()}) {
        for (const std::string& name : list) EXPECT_TRUE(platform::Image::named(name)) << name;
    }
}

// The loading figures are a ball going round a ring; inside the ring there
// is nothing (a number there reads as a percentage that jumps about).
TEST(FramesTest, TheLoadingRingIsEmptyInside) {
    for (const FrameNames& list :
         {KQUtility::otherViewAnimationImageNames(), KQUtility::basketballViewAnimationImageNames(),
          KQUtility::footballViewAnimationImageNames()}) {
        // The set drops repeated names, so no picture is scanned twice for one list.
        for (const std::string& name : std::set<std::string>(list.begin(), list.end())) {
            auto frame = platform::Image::named(name);
            ASSERT_TRUE(frame) << name;
            // Clear within 18 hundredths of the picture's width of its centre
            // (the ball's inner edge runs at 20, the ring at 37).
            const double cx = frame->pixelWidth() / 2.0, cy = frame->pixelHeight() / 2.0;
            // For a picture 100 pixels wide and high the centre is 50 and r is 18, so the loops
            // visit 32 to 68 on both axes. The circle test then drops the corners, measuring from
            // pixel centres (hence the 0.5), and an alpha of up to 0.05 still counts as clear.
            const double r = frame->pixelWidth() * 0.18;
            int covered = 0;
            for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
                for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
                    if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
                        covered += frame->pixelColor(x, y).a > 0.05;
            EXPECT_EQ(covered, 0) << name;
        }
    }
}

}  // namespace
