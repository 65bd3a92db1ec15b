// A translucent view is drawn into a group the size of what it and its
// subviews draw, not the whole screen; nothing of it may be lost by that.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

class GroupExtentTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Application::shared().reset();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->setBackgroundColor(Color::white());
    }
    void TearDown() override {
        AnimationClock::finishAll();
        window.reset();
        Application::shared().reset();
    }
    std::shared_ptr<Window> window;
};

TEST_F(GroupExtentTest, ATranslucentViewStillDrawsItsSubviewsOutsideItsBoundsAndItsShadow) {
    auto parent = std::make_shared<View>(Rect(50, 50, 40, 40));
    parent->setBackgroundColor(Color(1, 0, 0, 1));
    parent->layer()->setShadowOpacity(1);
    parent->layer()->setShadowRadius(4);
    parent->layer()->setShadowOffset(Size(0, 6));
    auto child = std::make_shared<View>(Rect(60, 60, 30, 30));  // past the parent's corner
    child->setBackgroundColor(Color(0, 0, 1, 1));
    parent->addSubview(child);
    window->addSubview(parent);
    auto opaque = Renderer::snapshotScreen(2);
    parent->setAlpha(0.5);
    auto faded = Renderer::snapshotScreen(2);
    ASSERT_TRUE(opaque && faded);
    auto at = [](const ImagePtr& img, int x, int y) {
        return img->pixels()[static_cast<size_t>(y) * img->pixelWidth() + x];
    };
    // The child's middle (125, 125 points) is half blue over white.
    const uint32_t inChild = at(faded, 250, 250);
    EXPECT_NE(inChild, at(opaque, 250, 250));
    EXPECT_NEAR(static_cast<int>(inChild & 0xff), 0xff, 2);          // blue stays full
    EXPECT_NEAR(static_cast<int>((inChild >> 16) & 0xff), 0x80, 3);  // red half, from the white behind
    // The shadow below the parent (70, 93 points) is still drawn.
    EXPECT_NE(at(faded, 140, 186), 0xffffffffu);
}

}  // namespace
