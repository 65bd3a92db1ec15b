#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <cairo.h>

#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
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

// A view painting one colour that the test changes, and counting its
// drawings.
class PaintView : public View {
public:
    Color colour = Color::rgb(255, 0, 0);
    int drawn = 0;
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        ++drawn;
        ctx.setFillColor(colour);
        ctx.fillRect(bounds());
    }
};

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) +
                                              x * 4);
}

// Copies the frame's pixels.
std::vector<uint32_t> pixels(cairo_surface_t* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) out.push_back(pixel(s, x, y));
    return out;
}

// A picture in a nested view with a caption over part of it, and a view
// elsewhere on the screen.
struct PictureScreen {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> holder = std::make_shared<View>(Rect{10, 100, 300, 200});
    std::shared_ptr<PaintView> picture = std::make_shared<PaintView>();
    std::shared_ptr<PaintView> caption = std::make_shared<PaintView>();
    std::shared_ptr<PaintView> elsewhere = std::make_shared<PaintView>();

    PictureScreen() {
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        window->addSubview(holder);
        picture->setFrame({20.5, 10, 201, 113});  // half points: pixels at scale 2
        holder->addSubview(picture);
        caption->setFrame({0, 100, 300, 30});  // over the picture's bottom
        caption->colour = Color::rgb(0, 0, 255);
        holder->addSubview(caption);
        elsewhere->setFrame({10, 500, 100, 50});
        elsewhere->colour = Color::rgb(0, 255, 0);
        window->addSubview(elsewhere);
    }
};

TEST_F(FrameTest, APictureChangeRedrawsOnlyItsRectangleWithWhatLiesAbove) {
    PictureScreen screen;
    FrameRenderer frame(2);
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 0, 750, 1334}));
    std::vector<uint32_t> before = pixels(frame.surface());
    int elsewhereDrawn = screen.elsewhere->drawn, captionDrawn = screen.caption->drawn;

    screen.picture->colour = Color::rgb(255, 255, 0);
    uint64_t generation = renderGeneration();
    screen.picture->setNeedsDisplayInRect(screen.picture->bounds());
    EXPECT_EQ(renderGeneration(), generation);  // no change of anything else
    EXPECT_TRUE(screen.picture->needsDisplay());
    ASSERT_TRUE(frame.renderIfNeeded());
    // (10 + 20.5, 100 + 10) points, 201 x 113: whole pixels at scale 2.
    Rect drawn{61, 220, 402, 226};
    EXPECT_EQ(frame.lastDrawnPixels(), drawn);
    EXPECT_EQ(screen.elsewhere->drawn, elsewhereDrawn);   // outside: not drawn
    EXPECT_EQ(screen.caption->drawn, captionDrawn + 1);   // above the picture: drawn again
    std::vector<uint32_t> after = pixels(frame.surface());
    int changedOutside = 0;
    for (int y = 0; y < 1334; ++y)
        for (int x = 0; x < 750; ++x)
            if (!drawn.contains({x + 0.5, y + 0.5}) && after[size_t(y) * 750 + x] != before[size_t(y) * 750 + x])
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(pixel(frame.surface(), 100, 240), 0xffffff00u);  // the new picture
    EXPECT_EQ(pixel(frame.surface(), 100, 440), 0xff0000ffu);  // the caption still over it
    EXPECT_EQ(pixel(frame.surface(), 40, 1050), 0xff00ff00u);
    EXPECT_FALSE(frame.renderIfNeeded());

    // A view drawn again joins it: one rectangle around both (the view
    // with a point around it).
    screen.picture->setNeedsDisplayInRect(screen.picture->bounds());
    screen.elsewhere->colour = Color::rgb(0, 0, 0);
    screen.elsewhere->setNeedsDisplay();
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{18, 220, 463 - 18, 1102 - 220}));
    EXPECT_EQ(pixel(frame.surface(), 40, 1050), 0xff000000u);

    // A change with no known place draws the whole screen again.
    screen.picture->setNeedsDisplayInRect(screen.picture->bounds());
    noteVisualChange();
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 0, 750, 1334}));
}

// A new picture in an opaque holder over a page: the page under the
// holder is not drawn again, and the frame is the one a whole drawing
// makes. A holder that does not hide all of the area leaves it drawn.
TEST_F(FrameTest, APictureInAnOpaqueViewDoesNotDrawWhatLiesBeneathAgain) {
    struct Case {
        const char* name;
        std::function<void(View& holder)> change;
        bool pageDrawn;
        bool comparable = true;  // the frame compared with a whole drawing
    } cases[] = {
        {"opaque holder", [](View&) {}, false},
        {"translucent background", [](View& h) { h.setBackgroundColor(Color::rgb(0, 0, 0, 0.5)); }, true},
        {"translucent holder", [](View& h) { h.setAlpha(0.5); }, true},
        {"rounded corners", [](View& h) { h.layer()->setCornerRadius(4); }, true},
        // A turned picture's smoothed edges differ by a shade from a whole
        // drawing's, whatever lies beneath.
        {"turned", [](View& h) { h.setTransform(AffineTransform::makeRotation(0.1)); }, true, false},
        {"narrower than the picture", [](View& h) { h.setFrame({40, 100, 150, 200}); }, true},
    };
    for (const auto& c : cases) {
        Application::shared().reset();
        PictureScreen screen;
        auto page = std::make_shared<PaintView>();
        page->setFrame({0, 0, 375, 667});
        page->colour = Color::rgb(200, 200, 200);
        screen.window->insertSubview(page, 0);
        screen.holder->setBackgroundColor(Color::black());
        c.change(*screen.holder);
        FrameRenderer frame(2);
        ASSERT_TRUE(frame.renderIfNeeded()) << c.name;
        const int pageDrawn = page->drawn;

        screen.picture->colour = Color::rgb(255, 255, 0);
        screen.picture->setNeedsDisplayInRect(screen.picture->bounds());
        ASSERT_TRUE(frame.renderIfNeeded()) << c.name;
        EXPECT_NE(frame.lastDrawnPixels(), (Rect{0, 0, 750, 1334})) << c.name;
        EXPECT_EQ(page->drawn != pageDrawn, c.pageDrawn) << c.name;
        if (!c.comparable) continue;
        std::vector<uint32_t> partial = pixels(frame.surface());
        frame.forceRender();
        EXPECT_TRUE(pixels(frame.surface()) == partial) << c.name << ": the frame differs from a whole drawing";
    }
}

TEST_F(FrameTest, AreaChangesMergeAndAFrameFarBehindIsDrawnWhole) {
    PictureScreen screen;
    FrameRenderer frame(2);
    frame.renderIfNeeded();
    // Two areas: one rectangle around both, clipped to the screen.
    screen.picture->setNeedsDisplayInRect({0, 0, 10, 10});
    screen.elsewhere->setNeedsDisplayInRect({-50, 0, 100, 400});
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 220, 120, 1334 - 220}));

    // More changes than are kept: the whole screen.
    for (int i = 0; i < 40; ++i) screen.picture->setNeedsDisplayInRect({0, 0, 10, 10});
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 0, 750, 1334}));

    // A view outside any window changes what nobody draws: counted as a
    // change of the whole.
    auto loose = std::make_shared<PaintView>();
    loose->setFrame({0, 0, 10, 10});
    uint64_t generation = renderGeneration();
    loose->setNeedsDisplayInRect(loose->bounds());
    EXPECT_NE(renderGeneration(), generation);
}

class LayoutOnDraw : public PaintView {
public:
    std::shared_ptr<View> other;
    void drawRect(GraphicsContext& ctx, const Rect& r) override {
        PaintView::drawRect(ctx, r);
        if (other) other->setBackgroundColor(Color::rgb(9, 9, 9));  // a change while drawing
        other.reset();
    }
};

TEST_F(FrameTest, AChangeWhileAPartIsDrawnIsDrawnNext) {
    PictureScreen screen;
    auto changer = std::make_shared<LayoutOnDraw>();
    changer->setFrame({0, 0, 50, 50});
    screen.window->addSubview(changer);
    FrameRenderer frame(2);
    frame.renderIfNeeded();
    changer->other = screen.elsewhere;
    changer->setNeedsDisplayInRect(changer->bounds());
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 0, 100, 100}));
    ASSERT_TRUE(frame.renderIfNeeded());  // the change made while drawing: the view with a point around
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{18, 998, 204, 104}));
    EXPECT_FALSE(frame.renderIfNeeded());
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
