#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Application::shared().reset();
    }
    void TearDown() override {
        AnimationClock::finishAll();
        Application::shared().reset();
    }
};

class CountingLabel : public Label {
public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST_F(FrameTest, DrawsOnlyWhenSomethingChangedOrMoves) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto label = std::make_shared<CountingLabel>();
    label->setFrame({10, 10, 200, 30});
    label->setText("比赛开始");
    window->addSubview(label);
    FrameRenderer frame(2);
    EXPECT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(label->layouts, 1);  // laid out before it was drawn
    EXPECT_EQ(frame.pixelWidth(), 750);
    EXPECT_FALSE(frame.renderIfNeeded());
    label->setText("比赛结束");
    EXPECT_TRUE(frame.renderIfNeeded());
    EXPECT_FALSE(frame.renderIfNeeded());
    View::animate(0.3, [&] { label->setAlpha(0.2); });
    EXPECT_TRUE(frame.renderIfNeeded());
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(frame.renderIfNeeded());  // still moving
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(frame.renderIfNeeded());  // the last frame at the end value
    EXPECT_FALSE(frame.renderIfNeeded());
    EXPECT_EQ(frame.framesDrawn(), 5u);
}

TEST_F(FrameTest, ContentModesPlaceTheImage) {
    Rect b{0, 0, 100, 50};
    Size s{20, 20};
    struct Case {
        ContentMode mode;
        Rect want;
    } cases[] = {
        {ContentMode::ScaleToFill, {0, 0, 100, 50}},
        {ContentMode::ScaleAspectFit, {25, 0, 50, 50}},
        {ContentMode::ScaleAspectFill, {0, -25, 100, 100}},
        {ContentMode::Center, {40, 15, 20, 20}},
        {ContentMode::TopLeft, {0, 0, 20, 20}},
        {ContentMode::BottomRight, {80, 30, 20, 20}},
        {ContentMode::Left, {0, 15, 20, 20}},
    };
    for (auto& c : cases) EXPECT_EQ(imageRectForContentMode(c.mode, s, b), c.want) << int(c.mode);
}

TEST_F(FrameTest, StretchableImageKeepsItsCaps) {
    // A 10 x 10 picture: a red frame 3 wide around white; caps of 3.
    std::vector<uint32_t> px(100, 0xffffffffu);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (x < 3 || y < 3 || x > 6 || y > 6) px[static_cast<size_t>(y * 10 + x)] = 0xffff0000u;
    auto img = Image::fromPixels(10, 10, px, 1)->resizableImage({3, 3, 3, 3});
    auto view = std::make_shared<ImageView>(Rect{0, 0, 60, 40});
    view->setImage(img);
    auto shot = Renderer::snapshotView(*view, 1);
    EXPECT_NEAR(shot->pixelColor(1, 20).r, 1, 0.01);  // left cap red
    EXPECT_NEAR(shot->pixelColor(1, 20).g, 0, 0.01);
    EXPECT_NEAR(shot->pixelColor(30, 20).g, 1, 0.01);  // middle stretched white
    EXPECT_NEAR(shot->pixelColor(58, 38).g, 0, 0.01);  // bottom-right corner red
    EXPECT_NEAR(shot->pixelColor(10, 20).g, 1, 0.05);  // the cap did not stretch
}

}  // namespace
