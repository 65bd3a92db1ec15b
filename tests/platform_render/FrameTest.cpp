#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/render/CairoContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/render/PictureDecoder.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/VisualEffectView.h"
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
        PictureDecoder::setOffFrame(false);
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

// Forms set their fields' looks again on every keystroke; a value a view
// already has changes nothing on the screen, so no frame is drawn for it.
TEST_F(FrameTest, SettingWhatAViewAlreadyHasDrawsNoFrame) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto label = std::make_shared<Label>(Rect{10, 10, 200, 30});
    label->setText("验证码");
    label->setTextColor(Color::white());
    label->setFont(Font::systemFont(15));
    label->setHighlightedTextColor(Color::black());
    auto field = std::make_shared<TextField>(Rect{10, 50, 200, 30});
    auto button = Button::withType(ButtonType::Custom);
    button->setFrame({10, 90, 200, 44});
    button->setTitle("获取验证码", ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    for (const std::shared_ptr<View>& v : std::vector<std::shared_ptr<View>>{label, field, button})
        window->addSubview(v);
    FrameRenderer frame(2);
    frame.renderIfNeeded();
    const std::vector<std::pair<const char*, std::function<void()>>> sameAgain = {
        {"label text", [&] { label->setText("验证码"); }},
        {"label colour", [&] { label->setTextColor(Color::white()); }},
        {"label font", [&] { label->setFont(Font::systemFont(15)); }},
        {"label highlighted colour", [&] { label->setHighlightedTextColor(Color::black()); }},
        {"empty field emptied", [&] { field->setText(""); }},
        {"button title", [&] { button->setTitle("获取验证码", ControlStateNormal); }},
        {"button title colour", [&] { button->setTitleColor(Color::white(), ControlStateNormal); }},
    };
    for (const auto& [what, set] : sameAgain) {
        set();
        EXPECT_FALSE(frame.renderIfNeeded()) << what;
    }
    // A new value still draws.
    button->setTitleColor(Color::rgb(136, 136, 136), ControlStateNormal);
    EXPECT_TRUE(frame.renderIfNeeded());
    field->setText("138");
    EXPECT_TRUE(frame.renderIfNeeded());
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
    EXPECT_EQ(screen.elsewhere->drawn, elsewhereDrawn);  // outside: not drawn
    EXPECT_EQ(screen.caption->drawn, captionDrawn + 1);  // above the picture: drawn again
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
        // Rounded corners away from the picture hide it still; corners that
        // reach into it do not.
        {"rounded corners", [](View& h) { h.layer()->setCornerRadius(4); }, false},
        {"corners over the picture", [](View& h) { h.layer()->setCornerRadius(100); }, true},
        // A turned picture's smoothed edges differ by a shade from a whole
        // drawing's, whatever lies beneath.
        {"turned", [](View& h) { h.setTransform(AffineTransform::makeRotation(0.1)); }, true, false},
        {"narrower than the picture",
         [](View& h) {
             h.setFrame({40, 100, 150, 200});
         },
         true},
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

// A view that paints all of itself and says so (the player's picture with
// black around it, clear background) over a page: a new picture does not
// draw the page beneath it (a full-screen picture under the replay player
// was put down at every frame before the video covered it).
TEST_F(FrameTest, AViewOpaqueByItsOwnDrawingHidesWhatLiesBeneath) {
    for (const bool opaque : {true, false}) {
        Application::shared().reset();
        auto window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        auto page = std::make_shared<PaintView>();
        page->setFrame({0, 0, 375, 667});
        page->colour = Color::rgb(200, 200, 200);
        window->addSubview(page);
        auto player = std::make_shared<PaintView>();
        player->setFrame({0, 0, 375, 667});
        player->setOpaque(opaque);
        window->addSubview(player);
        FrameRenderer frame(2);
        ASSERT_TRUE(frame.renderIfNeeded());
        const int pageDrawn = page->drawn;

        player->colour = Color::rgb(255, 255, 0);
        player->setNeedsDisplayInRect({10, 10, 100, 100});
        ASSERT_TRUE(frame.renderIfNeeded());
        EXPECT_EQ(page->drawn != pageDrawn, !opaque) << "opaque " << opaque;
        player->setNeedsDisplay();
        ASSERT_TRUE(frame.renderIfNeeded());
        EXPECT_EQ(page->drawn != pageDrawn, !opaque) << "opaque " << opaque;
        std::vector<uint32_t> partial = pixels(frame.surface());
        frame.forceRender();
        EXPECT_TRUE(pixels(frame.surface()) == partial) << "the frame differs from a whole drawing";
        EXPECT_EQ(pixel(frame.surface(), 375, 667), 0xffffff00u);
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

    // A view outside any window changes what nobody draws: it lies in no
    // window's damage, and no drawer draws a frame for it.
    auto loose = std::make_shared<PaintView>();
    loose->setFrame({0, 0, 10, 10});
    uint64_t generation = renderGeneration();
    loose->setNeedsDisplayInRect(loose->bounds());
    EXPECT_EQ(renderGeneration(), generation);
    EXPECT_FALSE(frame.renderIfNeeded());
}

// A shadowed view (drawn with what lies behind it) that a changed area
// nearly covers: the far edge of their union rounds back short of the
// view's by a hair. The area takes the view in and the frame is drawn.
TEST_F(FrameTest, AnAreaRoundingShortOfAShadowedViewStillGetsDrawn) {
    PictureScreen screen;
    auto shadowed = std::make_shared<View>(Rect{150.33, 300, 194.35, 50});
    shadowed->layer()->setShadowOpacity(0.5);
    shadowed->layer()->setShadowRadius(3);
    screen.window->addSubview(shadowed);
    FrameRenderer frame(2);
    frame.renderIfNeeded();
    const auto at = layerScreenArea(*shadowed->layer());
    ASSERT_TRUE(at && !at->isEmpty());
    std::optional<Rect> area;
    for (int hundredths = 0; hundredths < 100 * static_cast<int>(at->minX()) && !area; ++hundredths) {
        const double left = hundredths / 100.0;
        const Rect r{left, at->minY(), at->maxX() - left, at->height()};
        if (r.maxX() < at->maxX()) area = r;
    }
    ASSERT_TRUE(area) << "an area whose right edge rounds short";
    noteAreaChange(*area);
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_GE(frame.lastDrawnPixels().maxX(), std::floor(at->maxX() * 2));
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

ImagePtr checkerboard(Color a, Color b) {
    std::vector<uint32_t> px(16 * 16);
    auto argb = [](Color c) {
        return 0xff000000u | uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px[size_t(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? argb(a) : argb(b);
    return Image::fromPixels(16, 16, px, 1);
}

// A frame drawn again only where views changed must match, pixel for pixel,
// the whole frame drawn afresh: a screen of many kinds of views goes through
// a sequence of changes, each drawn in part by one renderer and whole by
// another.

// One of each kind of thing the renderer draws, spread over the screen.
// A tab item's stand-in: on a clear background it draws a dot in its
// middle alone, and says so unless told not to.
class DotItem : public View {
public:
    bool says = true;
    Color colour = Color::rgb(255, 77, 77);
    Rect dot() const { return {bounds().width() / 2 - 10, 10, 20, 20}; }
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        ctx.setFillColor(colour);
        ctx.fillEllipse(dot());
    }
    std::optional<Rect> drawingArea() const override {
        if (!says) return std::nullopt;
        return dot();
    }
};

struct Screen {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<Label> title = std::make_shared<Label>(Rect{20, 30, 200, 24});
    std::shared_ptr<View> card = std::make_shared<View>(Rect{20, 70, 160, 90});
    std::shared_ptr<PaintView> inCard = std::make_shared<PaintView>();
    std::shared_ptr<View> shadowed = std::make_shared<View>(Rect{220, 80, 100, 60});
    std::shared_ptr<View> faded = std::make_shared<View>(Rect{20, 180, 150, 80});
    std::shared_ptr<PaintView> inFaded = std::make_shared<PaintView>();
    std::shared_ptr<View> turned = std::make_shared<View>(Rect{220, 180, 80, 40});
    std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect{20, 280, 120, 80});
    std::shared_ptr<ScrollView> scroller = std::make_shared<ScrollView>(Rect{180, 270, 170, 120});
    std::vector<std::shared_ptr<Label>> rows;
    std::shared_ptr<View> withLayers = std::make_shared<View>(Rect{20, 400, 140, 70});
    std::shared_ptr<GradientLayer> gradient = GradientLayer::make();
    std::shared_ptr<View> behindBlur = std::make_shared<View>(Rect{200, 430, 60, 40});
    std::shared_ptr<VisualEffectView> blur = std::make_shared<VisualEffectView>(BlurEffectStyle::Light,
                                                                                Rect{180, 410, 170, 90});
    // A bar of blur that ends where the other begins, as a menu bar under a
    // title bar.
    std::shared_ptr<VisualEffectView> blurAbove = std::make_shared<VisualEffectView>(BlurEffectStyle::Light,
                                                                                     Rect{180, 395, 170, 15});
    std::shared_ptr<View> masked = std::make_shared<View>(Rect{20, 500, 100, 100});
    std::shared_ptr<Layer> mask = Layer::make();
    std::shared_ptr<PaintView> spare = std::make_shared<PaintView>();
    std::shared_ptr<View> shapeHolder = std::make_shared<View>(Rect{200, 520, 120, 100});
    std::shared_ptr<ShapeLayer> shape = ShapeLayer::make();
    std::shared_ptr<DotItem> item = std::make_shared<DotItem>();
    std::shared_ptr<View> plain = std::make_shared<View>(Rect{125, 505, 70, 110});
    std::shared_ptr<ScrollView> clearList = std::make_shared<ScrollView>(Rect{5, 5, 60, 100});

    Screen() {
        window->setBackgroundColor(Color::rgb(240, 240, 240));
        window->makeKeyAndVisible();
        title->setText("比赛开始 12:30");
        title->setFont(Font::boldSystemFont(18));
        window->addSubview(title);

        card->setBackgroundColor(Color::white());
        card->layer()->setCornerRadius(10);
        card->layer()->setBorderWidth(2);
        card->layer()->setBorderColor(Color::rgb(0, 120, 200));
        inCard->setFrame({10, 10, 60, 40});
        card->addSubview(inCard);
        window->addSubview(card);

        shadowed->setBackgroundColor(Color::rgb(250, 200, 0));
        shadowed->layer()->setShadowOpacity(0.6);
        shadowed->layer()->setShadowRadius(4);
        shadowed->layer()->setShadowOffset({3, 5});
        window->addSubview(shadowed);

        faded->setBackgroundColor(Color::rgb(0, 160, 80));
        faded->setAlpha(0.5);
        inFaded->setFrame({100, 40, 80, 60});  // beyond its parent, which does not clip
        faded->addSubview(inFaded);
        window->addSubview(faded);

        turned->setBackgroundColor(Color::rgb(120, 0, 160));
        turned->setTransform(AffineTransform::makeRotation(0.4));
        window->addSubview(turned);

        picture->setImage(checkerboard(Color::rgb(255, 0, 0), Color::rgb(0, 0, 255)));
        window->addSubview(picture);

        scroller->setBackgroundColor(Color::white());
        scroller->setContentSize({170, 600});
        for (int i = 0; i < 20; ++i) {
            auto row = std::make_shared<Label>(Rect{8, 30.0 * i, 150, 28});
            row->setText("第" + std::to_string(i + 1) + "行 row");
            row->setBackgroundColor(i % 2 ? Color::rgb(230, 230, 255) : Color::white());
            scroller->addSubview(row);
            rows.push_back(row);
        }
        window->addSubview(scroller);

        withLayers->setBackgroundColor(Color::rgb(60, 60, 60));
        gradient->setFrame({10, 10, 120, 50});
        gradient->setColors({Color::rgb(255, 0, 0), Color::rgb(0, 0, 255)});
        withLayers->layer()->addSublayer(gradient);
        window->addSubview(withLayers);

        behindBlur->setBackgroundColor(Color::rgb(255, 0, 0));
        window->addSubview(behindBlur);
        window->addSubview(blur);
        window->addSubview(blurAbove);

        masked->setBackgroundColor(Color::rgb(0, 200, 200));
        mask->setFrame({0, 0, 100, 100});
        mask->setCornerRadius(50);
        masked->layer()->setMask(mask);
        window->addSubview(masked);

        spare->setFrame({40, 620, 100, 40});

        shape->setPath(BezierPath::withOvalInRect({10, 10, 60, 60}));
        shape->setFillColor(Color::rgb(255, 100, 0));
        shapeHolder->layer()->addSublayer(shape);
        window->addSubview(shapeHolder);

        item->setFrame({250, 5, 94, 50});
        window->addSubview(item);

        plain->setBackgroundColor(Color::rgb(255, 250, 230));
        clearList->setContentSize({60, 400});
        for (int i = 0; i < 16; ++i) {
            auto row = std::make_shared<Label>(Rect{4, 25.0 * i, 50, 20});
            row->setText(std::to_string(i + 1));
            row->setBackgroundColor(Color::white());
            clearList->addSubview(row);
        }
        plain->addSubview(clearList);
        window->addSubview(plain);
    }
};

TEST_F(FrameTest, EachKindOfChangeDrawnInPartMatchesTheWholeFrame) {
    Screen s;
    std::shared_ptr<Window> overlay;
    enum class Drawn { InPart, Whole, Nothing };
    struct Change {
        const char* what;
        std::function<void()> make;
        Drawn drawn;
        Rect within{};  // pixels the part drawn lies in (empty: anywhere)
    };
    constexpr auto InPart = Drawn::InPart, Whole = Drawn::Whole, Nothing = Drawn::Nothing;
    // In pixels: the keyboard's band, with the blur it meets (drawn whole
    // where touched), and the banner of a clear window over the screen.
    const Rect keyboardBand = Rect{0, 2 * (667 - Keyboard::kHeight), 750, 2 * Keyboard::kHeight}.unionWith(
        Rect{2 * 180, 2 * 410, 2 * 170, 2 * 90});
    const Rect banner{2 * 20, 2 * 430, 2 * 150, 2 * 60};
    const std::vector<Change> changes = {
        {"a label's text", [&] { s.title->setText("比赛结束 全场 98 : 87"); }, InPart},
        {"a shorter text", [&] { s.title->setText("完"); }, InPart},
        {"a background colour", [&] { s.card->setBackgroundColor(Color::rgb(255, 240, 200)); }, InPart},
        {"a custom drawing",
         [&] {
             s.inCard->colour = Color::rgb(0, 0, 0);
             s.inCard->setNeedsDisplay();
         },
         InPart},
        {"a view moved",
         [&] {
             s.inCard->setFrame({80, 30, 60, 40});
         },
         InPart},
        {"a view with subviews moved",
         [&] {
             s.card->setFrame({30, 75, 160, 90});
         },
         InPart},
        {"a view resized",
         [&] {
             s.card->setBounds({0, 0, 120, 70});
         },
         InPart},
        {"corner and border",
         [&] {
             s.card->layer()->setCornerRadius(2);
             s.card->layer()->setBorderWidth(5);
         },
         InPart},
        {"a shadow's offset",
         [&] {
             s.shadowed->layer()->setShadowOffset({-6, 8});
         },
         InPart},
        {"a shadowed view moved",
         [&] {
             s.shadowed->setCenter({260, 120});
         },
         InPart},
        {"opacity", [&] { s.faded->setAlpha(0.8); }, InPart},
        {"a child of a translucent view",
         [&] {
             s.inFaded->setFrame({20, 10, 40, 40});
         },
         InPart},
        {"hidden", [&] { s.inFaded->setHidden(true); }, InPart},
        {"shown again", [&] { s.inFaded->setHidden(false); }, InPart},
        {"a transform", [&] { s.turned->setTransform(AffineTransform::makeRotation(-0.9).scale(1.3, 1.3)); }, InPart},
        {"a turned view's colour", [&] { s.turned->setBackgroundColor(Color::rgb(0, 0, 0)); }, InPart},
        {"a new picture", [&] { s.picture->setImage(checkerboard(Color::rgb(0, 255, 0), Color::rgb(0, 0, 0))); },
         InPart},
        {"scrolled",
         [&] {
             s.scroller->setContentOffset({0, 95});
         },
         InPart},
        {"a row's text in the scrolled list", [&] { s.rows[4]->setText("第五行 changed"); }, InPart},
        // Its pixels move: what shows through it is one colour.
        {"a clear list on a plain colour scrolled a little",
         [&] {
             s.clearList->setContentOffset({0, 6});
         },
         InPart, Rect{2 * 125, 2 * 505, 2 * 70, 2 * 110}},
        {"a clear view's drawing where it says it draws",
         [&] {
             s.item->colour = Color::rgb(0, 160, 80);
             s.item->setNeedsDisplay();
         },
         InPart, Rect{2 * 250, 2 * 5, 2 * 94, 2 * 50}},
        // The indicator shown since the scroll goes half a second after it.
        {"the scroll indicator gone", [&] { RunLoop::main().advance(0.6); }, InPart},
        {"a sublayer's colours",
         [&] {
             s.gradient->setColors({Color::rgb(0, 255, 0), Color::rgb(255, 255, 0)});
         },
         InPart},
        {"a sublayer moved",
         [&] {
             s.gradient->setFrame({40, 20, 60, 30});
         },
         InPart},
        {"a view added", [&] { s.window->addSubview(s.spare); }, InPart},
        {"a view brought behind", [&] { s.window->sendSubviewToBack(s.spare.get()); }, InPart},
        {"a view removed", [&] { s.spare->removeFromSuperview(); }, InPart},
        {"a subview removed and dropped",
         [&] {
             s.inCard->removeFromSuperview();
             s.inCard.reset();
         },
         InPart},
        {"something behind a blur",
         [&] {
             s.behindBlur->setFrame({300, 470, 40, 20});
         },
         InPart},
        // Drawn with the blur it lies behind, not the one that ends where
        // that blur begins.
        {"something behind the lower of two blurs that meet",
         [&] {
             s.behindBlur->setFrame({210, 440, 40, 20});
         },
         InPart, Rect{2 * 180, 2 * 410, 2 * 170, 2 * 90}},
        {"a mask", [&] { s.mask->setCornerRadius(10); }, InPart},
        // A shape is drawn where its path reaches (beyond its holder).
        {"a shape's path",
         [&] {
             s.shape->setPath(BezierPath::withRect({-30, -20, 200, 40}));
         },
         InPart},
        {"a shape's holder moved",
         [&] {
             s.shapeHolder->setFrame({150, 560, 120, 100});
         },
         InPart},
        {"a shape's stroke, mitred, drawn further along",
         [&] {
             s.shape->setStrokeColor(Color::rgb(0, 0, 160));
             s.shape->setLineWidth(6);
             s.shape->setStrokeEnd(0.6);
         },
         InPart, Rect{2 * 80, 2 * 500, 2 * 290, 2 * 130}},
        // A window shown or taken away is drawn where it shows: a clear
        // window where its views are. The keyboard's stand-in sets its
        // level as it is made, before it shows, which draws nothing.
        {"the keyboard's stand-in shown",
         [&] {
             Keyboard::setStandInShown(true);
             Keyboard::show();
         },
         InPart, keyboardBand},
        {"a clear window with a banner shown, its foot beneath the keyboard's stand-in",
         [&] {
             overlay = std::make_shared<Window>();
             auto label = std::make_shared<Label>(Rect{20, 430, 150, 60});
             label->setText("新消息");
             label->setBackgroundColor(Color::rgb(250, 250, 200));
             overlay->addSubview(label);
             overlay->setHidden(false);
         },
         InPart, banner},
        // A window's level set while it shows draws where it shows: what it
        // comes to cover or uncovers (the banner's foot and the keyboard).
        {"the clear window raised above the keyboard's stand-in", [&] { overlay->setWindowLevel(WindowLevelAlert); },
         InPart, banner},
        {"the clear window put back beneath it", [&] { overlay->setWindowLevel(WindowLevelNormal); }, InPart, banner},
        {"the keyboard's stand-in gone", [&] { Keyboard::hide(); }, InPart, keyboardBand},
        {"the clear window hidden", [&] { overlay->setHidden(true); }, InPart, banner},
        // The level of a window that does not show, or the level it has.
        {"the hidden window's level set", [&] { overlay->setWindowLevel(WindowLevelStatusBar); }, Nothing},
        {"the clear window shown again", [&] { overlay->setHidden(false); }, InPart, banner},
        {"the clear window's level set as it is", [&] { overlay->setWindowLevel(WindowLevelStatusBar); }, Nothing},
        {"the clear window sent beneath the screen", [&] { overlay->setWindowLevel(-1); }, InPart, banner},
        {"the clear window brought above again", [&] { overlay->setWindowLevel(WindowLevelNormal); }, InPart, banner},
        {"the clear window dropped", [&] { overlay.reset(); }, InPart, banner},
        {"a window's background", [&] { s.window->setBackgroundColor(Color::rgb(30, 30, 30)); }, Whole},
    };
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    const Rect all{0, 0, 750, 1334};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        if (c.drawn == Nothing) {
            EXPECT_FALSE(partial.renderIfNeeded());
        } else {
            ASSERT_TRUE(partial.renderIfNeeded());
            if (c.drawn == Whole) {
                EXPECT_EQ(partial.lastDrawnPixels(), all);
            } else {
                EXPECT_NE(partial.lastDrawnPixels(), all);
                if (!c.within.isEmpty()) {
                    EXPECT_TRUE(c.within.insetBy(-2, -2).contains(partial.lastDrawnPixels()))
                        << "drawn " << partial.lastDrawnPixels().x() << "," << partial.lastDrawnPixels().y() << " "
                        << partial.lastDrawnPixels().width() << "x" << partial.lastDrawnPixels().height();
                }
            }
        }
        whole.forceRender();
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        size_t differ = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at pixel (" << first % 750 << ", " << first / 750 << ")";
        EXPECT_FALSE(partial.renderIfNeeded());
    }
    Keyboard::setStandInShown(false);
}

// A label of a long text from outside (a venue's address of 100,000
// characters, more than the laid-out texts' cache keeps beside any other) is
// laid out once: scrolled from frame to frame, with other texts laid out
// between the frames, it is drawn from the layout it keeps.
TEST_F(FrameTest, ALabelOfALongTextIsLaidOutOnceAcrossFrames) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    window->addSubview(scroll);
    std::string address;
    while (utf8Length(address) < 100000) address += "中山路一号浦东运动中心东门";
    address = utf8Prefix(address, 100000);
    auto label = std::make_shared<Label>(Rect{15, 15, 300, 0});
    label->setNumberOfLines(0);
    label->setFont(Font::systemFont(15));
    label->setText(address);
    const Size size = label->sizeThatFits({300, 0});
    ASSERT_GT(size.height, 20000);
    label->setFrame({15, 15, 300, size.height});
    scroll->addSubview(label);
    scroll->setContentSize({375, size.height + 30});
    FrameRenderer frame(2);
    frame.forceRender();
    const size_t laid = TextLayout::laidOutBytes();
    for (int i = 1; i <= 5; ++i) {
        TextMeasure::singleLineSize("第" + std::to_string(i) + "场", Font::systemFont(12));
        scroll->setContentOffset({0, 500.0 * i});
        frame.forceRender();
    }
    EXPECT_LT(TextLayout::laidOutBytes() - laid, address.size()) << "the address laid out again";
    // Of its thousands of lines those in the window are drawn (each band of
    // 20 points down the window holds some of their ink).
    cairo_surface_t* shown = frame.surface();
    for (int top = 0; top + 40 <= cairo_image_surface_get_height(shown); top += 40) {
        bool ink = false;
        for (int y = top; y < top + 40 && !ink; ++y)
            for (int x = 40; x < 620 && !ink; ++x) ink = pixel(shown, x, y) != pixel(shown, 2, 2);
        EXPECT_TRUE(ink) << "no text drawn at " << top / 2 << " points";
    }
    // A new width lays it out anew, then no more.
    label->setFrame({15, 15, 280, size.height});
    frame.forceRender();
    const size_t relaid = TextLayout::laidOutBytes();
    EXPECT_GE(relaid - laid, address.size());
    for (int i = 1; i <= 3; ++i) {
        TextMeasure::singleLineSize("第" + std::to_string(i) + "节", Font::systemFont(12));
        scroll->setContentOffset({0, 300.0 * i});
        frame.forceRender();
    }
    EXPECT_LT(TextLayout::laidOutBytes() - relaid, address.size());
}

// The keyboard's stand-in lays its texts out a moment after the host turns
// it on, drawing nothing: the frame it first shows in, over a field taking
// the focus, lays out no text (its first layouts look fonts up).
TEST_F(FrameTest, TheKeyboardsStandInLaysOutItsTextsBeforeItFirstShows) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto field = std::make_shared<TextField>(Rect{10, 50, 200, 30});
    window->addSubview(field);
    FrameRenderer frame(2);
    ASSERT_TRUE(frame.renderIfNeeded());
    Keyboard::setStandInShown(true);
    RunLoop::main().advance(1.5);
    EXPECT_FALSE(frame.renderIfNeeded());
    const size_t laid = TextLayout::laidOutBytes();
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_NE(Keyboard::standIn(), nullptr);
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(TextLayout::laidOutBytes(), laid);
    field->resignFirstResponder();
    Keyboard::setStandInShown(false);
}

// A background hidden by an opaque subview is not painted; where the
// subview covers only part of a pixel, the background still shows there.
TEST_F(FrameTest, ABackgroundShowsWhereAnOpaqueSubviewDoesNotCoverAWholePixel) {
    // The subview sits in a clear view of `holder` size (none: directly in
    // the parent) that clips it when `clips`.
    const struct {
        Rect frame;
        double cornerRadius;
        Rect holder;
        bool clips;
    } covers[] = {
        {{0, 0, 200, 200}, 0, {}, false},       // all of it
        {{0.25, 0, 199.5, 200}, 0, {}, false},  // all but a part of the edge pixels
        {{0, 0.25, 200, 150}, 0, {}, false},    // most of it
        {{20, 20, 50, 50}, 0, {}, false},       // a small part
        {{0, 0, 200, 180}, 12, {}, false},      // all but its rounded corners
        {{0, 0, 120, 200}, 30, {}, false},
        {{0, 0, 200, 200}, 0, {0, 0, 200, 200}, false},       // through a clear view
        {{0, 0, 200, 200}, 0, {0, 0.25, 200, 150.25}, true},  // cut by it
        {{0, 0, 200, 200}, 0, {0, 0, 200, 200.25}, true},
    };
    for (const auto& [cover, radius, holderFrame, clips] : covers) {
        SCOPED_TRACE(cover.x() + cover.y() + cover.height() + radius + holderFrame.height());
        Application::shared().reset();
        auto window = std::make_shared<Window>();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        auto parent = std::make_shared<View>(Rect{10, 10, 200, 200});
        parent->setBackgroundColor(Color::rgb(0, 255, 0));
        auto child = std::make_shared<View>(cover);
        child->setBackgroundColor(Color::rgb(0, 0, 255));
        child->layer()->setCornerRadius(radius);
        if (holderFrame.isEmpty()) {
            parent->addSubview(child);
        } else {
            auto holder = std::make_shared<View>(holderFrame);
            holder->setClipsToBounds(clips);
            holder->addSubview(child);
            parent->addSubview(holder);
        }
        window->addSubview(parent);
        FrameRenderer drawnBefore(2);
        drawnBefore.forceRender();
        parent->setBackgroundColor(Color::rgb(255, 0, 0));
        drawnBefore.forceRender();
        FrameRenderer fresh(2);
        fresh.forceRender();
        EXPECT_EQ(pixels(drawnBefore.surface()), pixels(fresh.surface()));
        // What the background shows: red, or red under part of the blue;
        // never the green drawn before nor the target's black.
        const auto px = pixels(fresh.surface());
        for (int y = 20; y < 420; y += 3)
            for (int x = 20; x < 420; x += 3) {
                const uint32_t p = px[size_t(y) * 750 + x];
                EXPECT_EQ((p >> 8) & 0xff, 0u) << x << ", " << y;
                EXPECT_EQ(((p >> 16) & 0xff) + (p & 0xff), 255u) << x << ", " << y;
            }
    }
}

// A layout that moves nothing draws nothing; one that moves a view draws
// where it was and where it is, before the frame is drawn (not a frame late).
class ShiftingView : public View {
public:
    std::shared_ptr<View> child = std::make_shared<View>(Rect{0, 0, 20, 20});
    double x = 0;
    ShiftingView() {
        child->setBackgroundColor(Color::rgb(255, 0, 0));
        addSubview(child);
    }
    void layoutSubviews() override { child->setFrame({x, 0, 20, 20}); }
};

TEST_F(FrameTest, LayoutIsDoneBeforeTheChangedAreaIsTold) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto shifting = std::make_shared<ShiftingView>();
    shifting->setFrame({0, 100, 300, 20});
    window->addSubview(shifting);
    FrameRenderer frame(2);
    frame.forceRender();
    const uint64_t frames = frame.framesDrawn();

    shifting->setNeedsLayout();
    EXPECT_FALSE(frame.renderIfNeeded());
    EXPECT_EQ(frame.framesDrawn(), frames);

    shifting->x = 100;
    shifting->setNeedsLayout();
    ASSERT_TRUE(frame.renderIfNeeded());
    // From x 0 to 120 points (with a point around), rows 100 to 120.
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 198, 242, 44}));
    EXPECT_FALSE(frame.renderIfNeeded());
}

// A page of many kinds of views for the slides: a title, a card with a
// custom drawing, a picture, a list that scrolls, a spinner that turns all
// the time, on a background of its own.
class SlidePage : public ViewController {
public:
    std::string name;
    Color background;
    std::shared_ptr<Label> title;
    std::shared_ptr<PaintView> card;
    std::shared_ptr<ImageView> picture;
    std::shared_ptr<ScrollView> list;
    std::vector<std::shared_ptr<Label>> rows;
    std::shared_ptr<View> spinner;

    SlidePage(std::string n, Color bg) : name(std::move(n)), background(bg) {}
    void viewDidLoad() override {
        auto root = view();
        root->setBackgroundColor(background);
        title = std::make_shared<Label>(Rect{20, 20, 300, 24});
        title->setText(name + " 比赛 12:30");
        title->setFont(Font::boldSystemFont(18));
        root->addSubview(title);
        card = std::make_shared<PaintView>();
        card->setFrame({20.25, 60, 150, 80});
        card->colour = Color::rgb(0, 120, 200);
        card->layer()->setCornerRadius(8);
        card->layer()->setMasksToBounds(true);
        root->addSubview(card);
        picture = std::make_shared<ImageView>(Rect{200, 60, 120, 80});
        picture->setImage(checkerboard(Color::rgb(255, 0, 0), Color::rgb(0, 0, 255)));
        root->addSubview(picture);
        list = std::make_shared<ScrollView>(Rect{20, 160, 335, 300});
        list->setBackgroundColor(Color::white());
        list->setContentSize({335, 1200});
        for (int i = 0; i < 40; ++i) {
            auto row = std::make_shared<Label>(Rect{8, 30.0 * i, 300, 28});
            row->setText(name + " 第" + std::to_string(i + 1) + "行");
            row->setBackgroundColor(i % 2 ? Color::rgb(230, 230, 255) : Color::white());
            list->addSubview(row);
            rows.push_back(row);
        }
        root->addSubview(list);
        spinner = std::make_shared<View>(Rect{300, 500, 30, 8});
        spinner->setBackgroundColor(Color::rgb(200, 0, 0));
        root->addSubview(spinner);
        auto turn = BasicAnimation::withKeyPath("transform.rotation.z");
        turn->fromValue = 0.0;
        turn->toValue = 6.283;
        turn->duration = 0.8;
        turn->repeatCount = HUGE_VAL;
        spinner->layer()->addAnimation(turn, "turn");
    }
};

// Each frame of a push, a pop, a modal presentation and its dismissal, and
// of small scrolls, drawn by a renderer that moves pages as pictures, must
// match the whole screen drawn afresh without them (the same views on the
// same whole pixels); a page that changes while it slides shows the change.
TEST_F(FrameTest, SlidesAndScrollsMatchTheWholeFrame) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto first = std::make_shared<SlidePage>("甲", Color::rgb(240, 240, 240));
    auto second = std::make_shared<SlidePage>("乙", Color::rgb(255, 250, 230));
    auto modal = std::make_shared<SlidePage>("丙", Color::rgb(230, 255, 240));
    auto nav = NavigationController::withRoot(first);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    // How often the second page's card was drawn by the renderer of pictures.
    int cardDrawn = 0;
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const int before = second->isViewLoaded() ? second->card->drawn : 0;
        partial.renderIfNeeded();
        if (second->isViewLoaded()) cardDrawn += second->card->drawn - before;
        const int beforeWhole = second->isViewLoaded() ? second->card->drawn : 0;
        whole.forceRender(PictureUse::Ignored);
        if (second->isViewLoaded()) second->card->drawn = beforeWhole;
        // A curve's edge (the card's rounded corner) is rasterised a hair
        // differently at another whole-pixel offset of the same drawing: its
        // antialiased pixels may differ by a few levels. Anything more is a
        // fault.
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        size_t differ = 0, at = got.size();
        for (size_t i = 0; i < got.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)));
            if (most > 8 && differ++ == 0) at = i;
        }
        EXPECT_EQ(differ, 0u) << "first at pixel (" << at % 750 << ", " << at / 750 << "): " << std::hex
                              << (at < got.size() ? got[at] : 0) << " for " << (at < got.size() ? want[at] : 0);
    };
    // The frames of a move of `seconds`, with `during` done halfway.
    auto frames = [&](const std::string& what, double seconds, const std::function<void()>& during = {}) {
        for (int i = 1; i * 0.05 < seconds + 0.1; ++i) {
            if (during && i == 4) during();
            RunLoop::main().advance(0.05);
            compare(what + " at " + std::to_string(i * 0.05) + " s");
        }
    };

    nav->pushViewController(second, true);
    // The page coming in is ready before the first frame of its slide:
    // laid out and drawn into its picture.
    EXPECT_EQ(second->card->drawn, 1);
    frames("push", 0.35, [&] { second->title->setText("乙 比赛结束 98 : 87"); });
    EXPECT_EQ(cardDrawn, 0) << "not drawn again while the page slid";
    EXPECT_FALSE(nav->isInTransition());
    compare("after the push");
    second->rows[2]->setText("乙 第三行 changed");
    compare("a row changed on the page at rest");
    for (double y : {4.0, 10.5, 30.0, 29.0, 200.0}) {
        second->list->setContentOffset({0, y});
        compare("scrolled to " + std::to_string(y));
    }
    nav->popViewControllerAnimated(true);
    frames("pop", 0.35, [&] {
        first->card->colour = Color::rgb(0, 0, 0);
        first->card->setNeedsDisplay();
    });
    compare("after the pop");
    nav->presentViewController(modal, true);
    frames("presented", 0.3, [&] { modal->rows[0]->removeFromSuperview(); });
    compare("after the presentation");
    modal->dismissViewControllerAnimated(true);
    frames("dismissed", 0.3);
    compare("after the dismissal");
    // The first scroll drops the page's picture; the next ones move the
    // pixels that stay and draw the strip uncovered, the indicator and the
    // rows that changed, each apart.
    for (double y : {2.0, 6.5, 7.0, 12.0, 9.0, 300.0, 298.0}) {
        first->list->setContentOffset({0, y});
        compare("first page scrolled to " + std::to_string(y));
        if (y == 2.0 || y == 300.0) continue;
        EXPECT_LT(partial.lastDrawnCount(), 0.25 * 670 * 600) << "scrolled to " << y;
    }
    first->rows[3]->setText("甲 第四行 changed");
    first->list->setContentOffset({0, 20});
    compare("a row changed and scrolled in one frame");
}

// A form that comes up with its field taking the focus (the keyboard's
// stand-in shown) and a title set once it is shown.
class FieldPage : public SlidePage {
public:
    std::shared_ptr<TextField> field;
    using SlidePage::SlidePage;
    void viewDidLoad() override {
        SlidePage::viewDidLoad();
        field = std::make_shared<TextField>(Rect{20, 470, 300, 30});
        field->setPlaceholder("手机号");
        field->setBackgroundColor(Color::white());
        view()->addSubview(field);
    }
    void viewWillAppear(bool animated) override {
        SlidePage::viewWillAppear(animated);
        field->becomeFirstResponder();
    }
    void viewDidAppear(bool animated) override {
        SlidePage::viewDidAppear(animated);
        title->setText(name + " 注册");
    }
};

// The number of pixels of two drawings of a 750-pixel-wide screen that
// differ by more than a curve's edge drawn at another whole-pixel offset
// does (a few levels), and where the first is.
size_t differingPixels(cairo_surface_t* a, cairo_surface_t* b, std::string& first) {
    const auto got = pixels(a), want = pixels(b);
    size_t differ = 0;
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
        int most = 0;
        for (int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)));
        if (most > 8 && differ++ == 0) first = std::to_string(i % 750) + ", " + std::to_string(i / 750);
    }
    return differ;
}

// Draws what is due on `partial`, then the whole screen on `whole` with no
// picture used, and expects the two the same; the pages' cards keep the
// count of the partial drawing.
void expectFrameLikeWhole(FrameRenderer& partial, FrameRenderer& whole, std::initializer_list<SlidePage*> pages) {
    partial.renderIfNeeded();
    std::vector<int> counts;
    for (auto* page : pages) counts.push_back(page->isViewLoaded() ? page->card->drawn : 0);
    whole.forceRender(PictureUse::Ignored);
    size_t k = 0;
    for (auto* page : pages) {
        if (page->isViewLoaded()) page->card->drawn = counts[k];
        ++k;
    }
    std::string at;
    EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
}

// A page at rest after its slide keeps its picture: a change inside it (a
// row, a drawing, a spinner turning) is drawn into the picture, that part
// alone, and put on the screen from there; the frames equal a whole
// drawing of the same state. A modal screen's first changes (its field
// taking the focus and the keyboard's stand-in as it comes up, its title
// once it is up) draw no whole page: no frame of a slide draws a page
// again, the preparation before it alone does.
TEST_F(FrameTest, APageAtRestKeepsItsPictureAndAModalsFirstChangesDrawNoWholePage) {
    Keyboard::setStandInShown(true);
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto first = std::make_shared<SlidePage>("甲", Color::rgb(240, 240, 240));
    auto second = std::make_shared<SlidePage>("乙", Color::rgb(255, 250, 230));
    auto form = std::make_shared<FieldPage>("丙", Color::rgb(230, 255, 240));
    auto nav = NavigationController::withRoot(first);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        expectFrameLikeWhole(partial, whole, {first.get(), second.get(), static_cast<SlidePage*>(form.get())});
    };
    // The frames of a slide: no page's drawing is drawn again in them.
    auto slide = [&](const std::string& what, SlidePage& page, int drawnBefore) {
        for (int i = 1; i * 0.05 < 0.45; ++i) {
            RunLoop::main().advance(0.05);
            compare(what + " at " + std::to_string(i * 0.05) + " s");
        }
        EXPECT_EQ(page.card->drawn, drawnBefore) << what << ": drawn again during the slide";
    };

    nav->pushViewController(second, true);
    slide("push", *second, 1);
    const auto picture = layerPicture(*second->view()->layer());
    ASSERT_TRUE(picture) << "kept after the push";
    EXPECT_TRUE(picture->atRest);
    constexpr double kScreen = 750.0 * 1334;
    struct Change {
        const char* what;
        std::function<void()> make;
        int cardDrawings;  // the card's drawings the change costs
    };
    const std::vector<Change> changes = {
        {"a row's text", [&] { second->rows[2]->setText("乙 第三行 changed"); }, 0},
        {"a row added to the list",
         [&] {
             auto row = std::make_shared<Label>(Rect{8, 60, 120, 12});
             row->setText("新");
             row->setBackgroundColor(Color::rgb(255, 200, 0));
             second->list->addSubview(row);
         },
         0},
        {"a row taken away", [&] { second->rows[4]->removeFromSuperview(); }, 0},
        {"the card drawn again",
         [&] {
             second->card->colour = Color::rgb(0, 160, 0);
             second->card->setNeedsDisplay();
         },
         1},
        {"the spinner turning alone", [&] { RunLoop::main().advance(0.05); }, 0},
        {"a part of the picture drawn again",
         [&] { second->picture->setImage(checkerboard(Color::rgb(0, 200, 0), Color::rgb(0, 0, 0))); }, 0},
    };
    for (const Change& change : changes) {
        const int drawn = second->card->drawn;
        change.make();
        compare(std::string("at rest: ") + change.what);
        EXPECT_EQ(layerPicture(*second->view()->layer()), picture) << change.what << ": the picture is kept";
        EXPECT_LT(partial.lastDrawnCount(), 0.1 * kScreen) << change.what << ": that part alone";
        EXPECT_EQ(second->card->drawn, drawn + change.cardDrawings) << change.what;
    }

    // The form comes up: its field takes the focus before its slide, the
    // keyboard's stand-in comes with it, the title changes after it.
    nav->presentViewController(form, true);
    EXPECT_TRUE(Keyboard::isVisible());
    slide("the form coming up", *form, 1);
    EXPECT_EQ(form->title->text(), "丙 注册");
    ASSERT_TRUE(layerPicture(*form->view()->layer())) << "the form kept its picture";
    form->field->insertText("138");
    compare("typed into the form");
    EXPECT_EQ(form->card->drawn, 1);
    form->field->resignFirstResponder();
    compare("the keyboard gone");
    form->dismissViewControllerAnimated(true);
    slide("the form going down", *second, second->card->drawn);
    compare("after the form");
    nav->popViewControllerAnimated(true);
    slide("pop", *first, first->card->drawn);
    Keyboard::setStandInShown(false);
}

// A page pushed whose content changes after the pages of the push were got
// ready and before the slide's first frame (its first answer come while
// they were): the change is drawn into its picture just before that frame,
// not in it, once; a page whose picture is on the screen is left to its
// frames. Every frame equals a whole drawing.
TEST_F(FrameTest, APageChangedBeforeItsSlideIsGotReadyAgainBeforeTheFirstFrame) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto first = std::make_shared<SlidePage>("甲", Color::rgb(240, 240, 240));
    auto second = std::make_shared<SlidePage>("乙", Color::rgb(255, 250, 230));
    auto nav = NavigationController::withRoot(first);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        expectFrameLikeWhole(partial, whole, {second.get()});
    };

    nav->pushViewController(second, true);
    ASSERT_EQ(second->card->drawn, 1) << "drawn into its picture as it was got ready";
    second->card->colour = Color::rgb(0, 160, 0);
    second->card->setNeedsDisplay();
    second->rows[1]->setText("乙 第二行 answered");
    EXPECT_TRUE(prepareMovingPagesBeforeFrame());
    EXPECT_EQ(second->card->drawn, 2) << "the change drawn into its picture before the frame";
    EXPECT_FALSE(prepareMovingPagesBeforeFrame()) << "once";
    compare("the slide's first frame");
    EXPECT_EQ(second->card->drawn, 2) << "drawn again in the frame";

    // On the screen now: a change is drawn by the slide's next frame.
    second->card->colour = Color::rgb(160, 0, 0);
    second->card->setNeedsDisplay();
    EXPECT_FALSE(prepareMovingPagesBeforeFrame());
    for (int i = 1; i * 0.05 < 0.45; ++i) {
        RunLoop::main().advance(0.05);
        compare("the slide at " + std::to_string(i * 0.05) + " s");
    }
    EXPECT_EQ(second->card->drawn, 3);
}

// A screen under a modal one that draws a little beyond its bounds where
// the screen ends (a tab bar whose last item is a point wider than the
// screen, a header's picture reaching below it) still moves as its
// picture: what lies beyond is off the screen. The frames of the slides
// up and down draw neither page again and equal a whole drawing.
TEST_F(FrameTest, APageReachingOffTheScreenUnderAModalIsDrawnFromItsPicture) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto tab = std::make_shared<SlidePage>("戊", Color::rgb(240, 240, 240));
    auto form = std::make_shared<SlidePage>("己", Color::rgb(230, 255, 240));
    window->setRootViewController(tab);
    auto header = std::make_shared<View>(Rect{0, 470, 375, 250});
    header->setBackgroundColor(Color::rgb(250, 220, 200));
    tab->view()->insertSubview(header, 0);
    auto bar = std::make_shared<View>(Rect{0, 617, 375, 50});
    bar->setBackgroundColor(Color::rgb(250, 250, 250));
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_shared<Label>(Rect{94.0 * i, 0, 94, 50});
        item->setText("栏" + std::to_string(i + 1));
        item->setBackgroundColor(i % 2 ? Color::rgb(240, 240, 255) : Color::white());
        bar->addSubview(item);
    }
    tab->view()->addSubview(bar);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto slide = [&](const std::string& what) {
        const int tabDrawn = tab->card->drawn, formDrawn = form->isViewLoaded() ? form->card->drawn : 1;
        for (int i = 1; i * 0.05 < 0.45; ++i) {
            SCOPED_TRACE(what + " at " + std::to_string(i * 0.05) + " s");
            RunLoop::main().advance(0.05);
            partial.renderIfNeeded();
            EXPECT_EQ(tab->card->drawn, tabDrawn) << "the page beneath drawn again";
            EXPECT_EQ(form->card->drawn, formDrawn) << "the modal page drawn again";
            whole.forceRender(PictureUse::Ignored);
            tab->card->drawn = tabDrawn;
            form->card->drawn = formDrawn;
            std::string at;
            EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
        }
    };
    tab->presentViewController(form, true);
    slide("coming up");
    form->dismissViewControllerAnimated(true);
    slide("going down");
    EXPECT_TRUE(layerPicture(*tab->view()->layer())) << "kept at rest after the modal went down";
}

// A tab's page whose bar's last item passes the screen's edge by a point
// and draws nothing there comes back in a pop as its picture: the frames
// of the slide do not draw it again and equal a whole drawing. Items that
// do not say where they draw keep the page from its picture (it is drawn
// at every frame, to the same pixels).
TEST_F(FrameTest, APopBringsBackATabWhoseBarPassesTheEdgeAsItsPicture) {
    for (const bool says : {true, false}) {
        SCOPED_TRACE(says ? "the items say where they draw" : "the items may draw anywhere in them");
        Application::shared().reset();
        auto window = std::make_shared<Window>();
        window->setBackgroundColor(Color::rgb(20, 20, 20));
        auto tab = std::make_shared<SlidePage>("庚", Color::rgb(240, 240, 240));
        auto page = std::make_shared<SlidePage>("辛", Color::rgb(255, 250, 230));
        auto nav = NavigationController::withRoot(tab);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto bar = std::make_shared<View>(Rect{0, 617, 375, 50});
        bar->setBackgroundColor(Color::rgb(34, 34, 34));
        for (int i = 0; i < 4; ++i) {
            auto item = std::make_shared<DotItem>();
            item->setFrame({94.0 * i, 0, 94, 50});
            item->says = says;
            bar->addSubview(item);
        }
        tab->view()->addSubview(bar);
        FrameRenderer partial(2), whole(2);
        partial.forceRender();
        nav->pushViewController(page, true);
        for (int i = 0; i < 10; ++i) {
            RunLoop::main().advance(0.05);
            partial.renderIfNeeded();
        }
        // The page is got ready (drawn into its picture) as the pop starts.
        nav->popViewControllerAnimated(true);
        const int drawn = tab->card->drawn;
        for (int i = 1; i * 0.05 < 0.45; ++i) {
            SCOPED_TRACE("the pop at " + std::to_string(i * 0.05) + " s");
            RunLoop::main().advance(0.05);
            partial.renderIfNeeded();
            const int before = tab->card->drawn;
            whole.forceRender(PictureUse::Ignored);
            tab->card->drawn = before;
            std::string at;
            EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
        }
        if (says) {
            EXPECT_EQ(tab->card->drawn, drawn) << "the tab's page drawn again in the pop";
        } else {
            EXPECT_GT(tab->card->drawn, drawn);
        }
    }
}

// A view whose drawing crosses its bounds (lines), for what lies behind a
// clear list.
class LinedView : public View {
public:
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        ctx.setStrokeColor(Color::rgb(0, 90, 160));
        ctx.setLineWidth(3);
        for (double y = 0; y < bounds().height(); y += 37) ctx.strokeRect({-10, y, bounds().width() + 20, 11});
    }
};

// A clear list scrolled a few points moves its pixels where what shows
// through it is one colour that stays (a page's background, through a
// clear view too) and draws only the strip uncovered and its indicator.
// Over anything else behind it (a picture, a view beneath it, a view that
// draws) it is drawn again. Every frame equals a whole drawing.
TEST_F(FrameTest, AClearListMovesItsPixelsOnlyOverOneStillColour) {
    const struct {
        const char* behind;
        bool moves;
    } cases[] = {
        {"a plain colour", true},
        {"a plain colour through a clear view", true},
        {"a plain colour, a button floating over it", true},
        {"a picture", false},
        {"a view beneath it", false},
        {"a view that draws", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behind);
        const std::string behind = c.behind;
        Application::shared().reset();
        auto window = std::make_shared<Window>();
        window->setBackgroundColor(Color::rgb(20, 20, 20));
        window->makeKeyAndVisible();
        auto page = std::make_shared<View>(Rect{0, 0, 375, 667});
        page->setBackgroundColor(Color::rgb(240, 240, 240));
        window->addSubview(page);
        std::shared_ptr<View> holder = page;
        if (behind == "a plain colour through a clear view") {
            holder = std::make_shared<View>(Rect{0, 40, 375, 600});
        } else if (behind == "a view that draws") {
            holder = std::make_shared<LinedView>();
            holder->setFrame({0, 40, 375, 600});
        } else if (behind == "a picture") {
            auto picture = std::make_shared<ImageView>(Rect{0, 0, 375, 667});
            picture->setImage(checkerboard(Color::rgb(60, 60, 60), Color::rgb(90, 90, 90)));
            page->addSubview(picture);
        } else if (behind == "a view beneath it") {
            auto beneath = std::make_shared<View>(Rect{100, 300, 60, 40});
            beneath->setBackgroundColor(Color::rgb(255, 0, 0));
            page->addSubview(beneath);
        }
        if (holder != page) page->addSubview(holder);
        auto list = std::make_shared<ScrollView>(Rect{20, 100, 335, 400});
        list->setContentSize({335, 1200});
        for (int i = 0; i < 40; ++i) {
            auto row = std::make_shared<Label>(Rect{8, 30.0 * i, 300, 24});
            row->setText("第" + std::to_string(i + 1) + "行 row");
            row->setBackgroundColor(Color::white());
            list->addSubview(row);
        }
        holder->addSubview(list);
        if (behind == "a plain colour, a button floating over it") {
            // Its pixels move with the list's and are drawn again where
            // they went.
            auto button = std::make_shared<View>(Rect{290, 430, 50, 50});
            button->setBackgroundColor(Color::rgb(255, 100, 100));
            button->layer()->setCornerRadius(25);
            page->addSubview(button);
        }
        FrameRenderer partial(2), whole(2);
        partial.forceRender();
        constexpr double kList = 670.0 * 800;
        for (double y : {3.0, 9.0, 15.0, 12.0, 40.0}) {
            SCOPED_TRACE("scrolled to " + std::to_string(y));
            list->setContentOffset({0, y});
            ASSERT_TRUE(partial.renderIfNeeded());
            if (c.moves) {
                EXPECT_LT(partial.lastDrawnCount(), 0.25 * kList);
            } else {
                EXPECT_GT(partial.lastDrawnCount(), 0.9 * kList);
            }
            whole.forceRender(PictureUse::Ignored);
            std::string at;
            EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
        }
    }
}

// A ring whose stroke grows (a team's record) draws each frame where its
// path reaches, not the whole screen, and each frame equals a whole
// drawing.
TEST_F(FrameTest, AGrowingRingDrawsWhereItsPathReaches) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto holder = std::make_shared<View>(Rect{100, 200, 80, 80});
    auto ring = ShapeLayer::make();
    BezierPath circle;
    circle.addArc({40, 40}, 35, -M_PI / 2, 3 * M_PI / 2, true);
    ring->setPath(circle);
    ring->setFillColor(Color::clear());
    ring->setStrokeColor(Color::rgb(255, 77, 77));
    ring->setLineWidth(6);
    ring->setStrokeEnd(0.1);
    holder->layer()->addSublayer(ring);
    window->addSubview(holder);
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto grow = BasicAnimation::withKeyPath("strokeEnd");
    grow->fromValue = 0.1;
    grow->toValue = 0.9;
    grow->duration = 0.5;
    ring->addAnimation(grow, "strokeEnd");
    ring->setStrokeEnd(0.9);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE("at " + std::to_string(0.05 * i) + " s");
        RunLoop::main().advance(0.05);
        // (This drawer draws the frame after an animation's last one whole.)
        const bool growing = AnimationClock::hasRunningAnimations();
        if (partial.renderIfNeeded() && growing) EXPECT_LT(partial.lastDrawnCount(), 0.1 * 750 * 1334);
        whole.forceRender(PictureUse::Ignored);
        std::string at;
        EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
    }
    EXPECT_FALSE(partial.renderIfNeeded());
}

// A turn of the phone draws the screen anew on a surface of the new size:
// the screen is got ready as the phone turns (laid out and drawn into its
// picture), the first turned frame puts the picture down without drawing
// the page again, and what changes after it (the player's new picture, the
// card here) is drawn into the picture alone; every frame equals a whole
// drawing of the turned screen, and so does the turn back.
TEST_F(FrameTest, ATurnPutsDownTheScreenPreparedAsThePhoneTurns) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto page = std::make_shared<SlidePage>("丁", Color::rgb(240, 240, 240));
    window->setRootViewController(page);
    // Turned, the list and the spinner lie below the page's bounds: the page
    // clips them, as a screen laid out for both ways shows only its bounds.
    page->view()->layer()->setMasksToBounds(true);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        partial.renderIfNeeded();
        const int drawn = page->card->drawn;
        whole.forceRender(PictureUse::Ignored);
        page->card->drawn = drawn;
        ASSERT_EQ(partial.pixelWidth(), whole.pixelWidth());
        std::string at;
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        size_t differ = 0;
        for (size_t i = 0; i < got.size() && i < want.size(); ++i)
            if (got[i] != want[i] && differ++ == 0) at = std::to_string(i);
        EXPECT_EQ(differ, 0u) << "first at pixel " << at;
    };
    for (auto [way, width] : {std::pair{DeviceOrientationLandscapeLeft, 1334}, {DeviceOrientationPortrait, 750}}) {
        const std::string name = width > 750 ? "turned" : "turned back";
        Application::shared().setDeviceOrientation(way);
        const int prepared = page->card->drawn;
        ASSERT_TRUE(layerPicture(*page->view()->layer())) << name << ": got ready as the phone turned";
        compare(name);
        EXPECT_EQ(partial.pixelWidth(), width);
        EXPECT_EQ(page->card->drawn, prepared) << name << ": the first frame draws no page";
        page->card->colour = Color::rgb(0, 0, width > 750 ? 200 : 100);
        page->card->setNeedsDisplay();
        compare(name + ", the card drawn again");
        EXPECT_EQ(page->card->drawn, prepared + 1);
        EXPECT_LT(partial.lastDrawnCount(), 0.1 * 750 * 1334) << name << ": the card alone";
        EXPECT_TRUE(layerPicture(*page->view()->layer()));
    }
}

// A black screen that shows a player in full screen, the phone held sideways.
class FullScreenHolder : public ViewController {
public:
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMaskLandscape; }
    void viewDidLoad() override { view()->setBackgroundColor(Color::black()); }
};

// A page with a player that goes into full screen when the phone turns, as
// the live game's page does: the turn presents the black screen at once,
// and its completion moves the player's view into it, sized to it.
class PlayerPage : public SlidePage {
public:
    std::shared_ptr<View> movie;
    std::shared_ptr<ImageView> video;
    std::shared_ptr<PaintView> controls;
    std::shared_ptr<Label> score;
    std::shared_ptr<FullScreenHolder> holder;
    ObserverToken turns;
    using SlidePage::SlidePage;
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMaskPortrait; }
    void viewDidLoad() override {
        SlidePage::viewDidLoad();
        movie = std::make_shared<View>(Rect{0, 470, 375, 190});
        movie->setBackgroundColor(Color::black());
        video = std::make_shared<ImageView>(movie->bounds());
        video->setImage(checkerboard(Color::rgb(0, 90, 0), Color::rgb(0, 40, 90)));
        movie->addSubview(video);
        controls = std::make_shared<PaintView>();
        controls->colour = Color::rgb(60, 60, 60);
        movie->addSubview(controls);
        score = std::make_shared<Label>();
        score->setText("雷霆 98 : 87 猛龙");
        score->setTextColor(Color::white());
        movie->addSubview(score);
        place(movie->bounds());
        view()->addSubview(movie);
        std::weak_ptr<ViewController> weak = shared_from_this();
        turns = ObserverToken(NotificationCenter::defaultCenter().addObserver(
            DeviceOrientationDidChangeNotification, nullptr, [this, weak](const Notification&) {
                if (weak.expired() || holder) return;
                if (!isLandscape(interfaceForDevice())) return;
                holder = std::make_shared<FullScreenHolder>();
                presentViewController(holder, false, [this] {
                    const Rect all = holder->view()->bounds();
                    movie->setFrame(all);
                    place(all);
                    holder->view()->addSubview(movie);
                });
            }));
    }
    static InterfaceOrientation interfaceForDevice() {
        const DeviceOrientation d = Application::shared().deviceOrientation();
        return d == DeviceOrientationLandscapeLeft    ? InterfaceOrientationLandscapeRight
               : d == DeviceOrientationLandscapeRight ? InterfaceOrientationLandscapeLeft
                                                      : InterfaceOrientationPortrait;
    }
    void place(const Rect& all) {
        video->setFrame(all);
        controls->setFrame({0, all.height() - 44, all.width(), 44});
        score->setFrame({12, 8, 200, 24});
    }
};

// The turn into full screen: the screen presented on the turn with the
// player moved into it is got ready before the first turned frame, so that
// frame draws none of the player's controls (they are in the screen's
// picture); the player's new pictures after it are drawn into the picture,
// and every frame equals a whole drawing of the turned screen.
TEST_F(FrameTest, ATurnIntoFullScreenGetsThePlayerReadyBeforeTheFirstTurnedFrame) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto page = std::make_shared<PlayerPage>("丁", Color::rgb(240, 240, 240));
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        partial.renderIfNeeded();
        const int drawn = page->controls->drawn, cardDrawn = page->card->drawn;
        whole.forceRender(PictureUse::Ignored);
        page->controls->drawn = drawn;
        page->card->drawn = cardDrawn;
        ASSERT_EQ(partial.pixelWidth(), whole.pixelWidth());
        std::string at;
        EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << "first at (" << at << ")";
    };
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    ASSERT_TRUE(page->holder) << "presented on the turn";
    ASSERT_EQ(page->movie->superviewPtr(), page->holder->view().get());
    ASSERT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    // What a drawer does before its frame: the windows laid out and the
    // turned screens got ready.
    Renderer::layoutScreen();
    const int controlsBefore = page->controls->drawn;
    compare("the first turned frame");
    EXPECT_EQ(partial.pixelWidth(), 1334);
    EXPECT_EQ(page->controls->drawn, controlsBefore) << "drawn into the picture before the frame, not in it";
    const auto picture = layerPicture(*page->holder->view()->layer());
    ASSERT_TRUE(picture) << "the full screen keeps its picture";
    EXPECT_TRUE(picture->atRest);
    const int prepared = page->controls->drawn;
    for (int i = 0; i < 3; ++i) {
        page->video->setImage(checkerboard(Color::rgb(0, 90 + 40 * i, 0), Color::rgb(0, 40, 90)));
        compare("the player's picture " + std::to_string(i + 1));
    }
    page->score->setText("雷霆 100 : 87 猛龙");
    compare("the score changed");
    EXPECT_LT(partial.lastDrawnCount(), 0.1 * 750 * 1334) << "the score alone";
    EXPECT_EQ(layerPicture(*page->holder->view()->layer()), picture);
    EXPECT_GE(page->controls->drawn, prepared);
    // The page beneath holds the window while it presents.
    page->dismissViewControllerAnimated(false);
}

// A screen's background drawn at two sizes (a form that comes up over a
// tab showing the same picture, each drawn into its own picture) keeps a
// resampled copy for each: drawing either again resamples nothing.
TEST_F(FrameTest, ABackgroundDrawnAtTwoSizesKeepsACopyForEach) {
    std::vector<uint32_t> px(375 * 127);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u % 0xffffff);
    const auto background = Image::fromPixels(375, 127, px, 1);
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto tab = std::make_shared<ImageView>(Rect{0, -50, 375, 717});
    tab->setImage(background);
    window->addSubview(tab);
    auto form = std::make_shared<ImageView>(Rect{0, 0, 375, 667});
    form->setImage(background);
    window->addSubview(form);
    FrameRenderer frame(2);
    frame.forceRender();
    const uint64_t made = scaledCopiesMade();
    for (int i = 0; i < 3; ++i) {
        frame.forceRender();
        tab->setNeedsDisplay();
        frame.renderIfNeeded();
    }
    EXPECT_EQ(scaledCopiesMade(), made) << "resampled again";
}

// A header's small picture stretched over the screen's width, moved a
// fraction of a pixel at a time as its list drags it: resampled once for
// its size, and every frame drawn in part equals a whole drawing.
TEST_F(FrameTest, APictureDrawnLargeIsResampledOnceWhereverItMoves) {
    std::vector<uint32_t> px(48 * 48);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u % 0xffffff);
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto header = std::make_shared<View>(Rect{0, 64, 375, 422});
    header->setBackgroundColor(Color::rgb(238, 238, 238));
    auto logo = std::make_shared<ImageView>(Rect{0, 0, 375, 375});
    logo->setImage(Image::fromPixels(48, 48, px, 1));
    logo->setContentMode(ContentMode::ScaleAspectFill);
    logo->setClipsToBounds(true);
    header->addSubview(logo);
    window->addSubview(header);
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    const uint64_t made = scaledCopiesMade();
    for (const double y : {63.3, 61.75, 58.1, 40.6, -12.45, -30.0, 12.2}) {
        SCOPED_TRACE(y);
        header->setFrame({0, y, 375, 422});
        ASSERT_TRUE(partial.renderIfNeeded());
        whole.forceRender(PictureUse::Ignored);
        EXPECT_TRUE(pixels(partial.surface()) == pixels(whole.surface())) << "the frame differs from a whole drawing";
    }
    EXPECT_EQ(scaledCopiesMade(), made) << "resampled again";
}

// Many pictures, each kept alive (as the picture cache keeps them) and
// drawn enlarged once: their resampled copies together stay within 32 MB,
// the least recently drawn going first, and the newest are drawn again
// without resampling.
TEST_F(FrameTest, ResampledCopiesOfAllPicturesStayWithinTheirBound) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto view = std::make_shared<ImageView>(Rect{0, 0, 120, 120});  // 240 x 240 pixels: 230 KB a copy
    window->addSubview(view);
    FrameRenderer frame(2);
    std::vector<ImagePtr> pictures;
    for (uint32_t n = 0; n < 200; ++n) {
        pictures.push_back(Image::fromPixels(16, 16, std::vector<uint32_t>(16 * 16, 0xff000000u | n), 1));
        view->setImage(pictures.back());
        frame.forceRender();
        EXPECT_LE(scaledCopiesKeptBytes(), (32u << 20) + 240u * 240u * 4u);
    }
    EXPECT_GE(scaledCopiesKeptBytes(), 30u << 20);
    const uint64_t made = scaledCopiesMade();
    for (size_t n = pictures.size() - 10; n < pictures.size(); ++n) {
        view->setImage(pictures[n]);
        frame.forceRender();
    }
    EXPECT_EQ(scaledCopiesMade(), made) << "a recent picture resampled again";
    view->setImage(pictures.front());
    frame.forceRender();
    EXPECT_EQ(scaledCopiesMade(), made + 1) << "the oldest copy was kept";
    pictures.clear();
    view->setImage(nullptr);
    EXPECT_LE(scaledCopiesKeptBytes(), 240u * 240u * 4u) << "copies outlived their pictures";
}

// A list row's small logo filled over its wide picture area, come in a
// frame of the screen: its copy at the drawn size (megabytes) is made on the
// pool, not in the frame, which shows the view's background there; a later
// frame draws its place alone with the copy, as a whole drawing does. The
// same picture at the same size elsewhere, and at another size once it has
// a large copy (a header stretched under a finger), is drawn at once.
TEST_F(FrameTest, APictureDrawnLargeIsResampledOffTheFrameTheFirstTime) {
    PictureDecoder::setOffFrame(true);
    std::vector<uint32_t> px(48 * 48);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u % 0xffffff);
    const auto logoPicture = Image::fromPixels(48, 48, px, 1);
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto logo = [&](const Rect& frame) {
        auto v = std::make_shared<ImageView>(frame);
        v->setBackgroundColor(Color::rgb(200, 200, 200));
        v->setImage(logoPicture);
        v->setContentMode(ContentMode::ScaleAspectFill);
        v->setClipsToBounds(true);
        window->addSubview(v);
        return v;
    };
    logo({0, 100, 375, 167});
    FrameRenderer frame(2);
    const uint64_t made = scaledCopiesMade();
    frame.forceRender();
    EXPECT_EQ(pixel(frame.surface(), 375, 2 * 100 + 40), 0xffc8c8c8u) << "the background shows in its place";
    ASSERT_TRUE(PictureDecoder::finishPending(5));
    EXPECT_EQ(scaledCopiesMade(), made + 1);
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 198, 750, 338})) << "the picture's place alone";
    FrameRenderer whole(2);
    whole.forceRender(PictureUse::Ignored);
    EXPECT_TRUE(pixels(frame.surface()) == pixels(whole.surface())) << "the frame differs from a whole drawing";

    // Drawn at once, the same size resampled no more, another size once.
    logo({0, 400, 375, 167});
    logo({20, 300, 300, 100});
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(PictureDecoder::pending(), 0u);
    EXPECT_EQ(scaledCopiesMade(), made + 2);
    whole.forceRender(PictureUse::Ignored);
    EXPECT_TRUE(pixels(frame.surface()) == pixels(whole.surface())) << "the frame differs from a whole drawing";
}
// Rows of text, each from a reused cell, with a section header.
class TextRows : public TableViewDataSource {
public:
    std::vector<std::string> rows;
    int configured = 0;
    int numberOfRowsInSection(TableView*, int) override { return static_cast<int>(rows.size()); }
    std::optional<std::string> titleForHeaderInSection(TableView*, int) override { return std::string("今天"); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* table, const IndexPath& ip) override {
        auto cell = table->dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText(rows[static_cast<size_t>(ip.row)]);
        ++configured;
        return cell;
    }
};

// An answer that fills a list again draws only the rows that changed: the
// same rows draw nothing, one row's new text that row alone, one row more
// at the end the place it takes; every frame equals a whole drawing.
TEST_F(FrameTest, AReloadDrawsOnlyTheRowsThatChanged) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto source = std::make_shared<TextRows>();
    for (int i = 0; i < 30; ++i) source->rows.push_back("第" + std::to_string(i + 1) + "场 雷霆 : 猛龙");
    auto table = std::make_shared<TableView>(Rect{0, 64, 375, 560});
    table->setDataSource(source);
    window->addSubview(table);
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    const int rowsShown = source->configured;
    ASSERT_GT(rowsShown, 8);
    auto compare = [&](const std::string& what) {
        whole.forceRender(PictureUse::Ignored);
        std::string at;
        EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << what << ": first at (" << at << ")";
    };
    table->reloadData();
    EXPECT_FALSE(partial.renderIfNeeded()) << "the same rows draw nothing";
    EXPECT_EQ(source->configured, 2 * rowsShown) << "every row shown configured again";
    compare("the same rows");

    source->rows[3] = "第4场 雷霆 98 : 87 猛龙";
    table->reloadData();
    ASSERT_TRUE(partial.renderIfNeeded());
    EXPECT_LE(partial.lastDrawnPixels().height(), 2 * (44 + 4)) << "the changed row alone";
    compare("one row changed");

    table->setContentOffset({0, 44 * 30 - 560 + 44});
    partial.renderIfNeeded();
    source->rows.push_back("第31场 新");
    table->reloadData();
    partial.renderIfNeeded();
    compare("a row added at the end");
    source->rows.assign(2, "只有两场");
    table->reloadData();
    partial.renderIfNeeded();
    compare("fewer rows");
}

// A page whose list is made when it first shows and filled by an answer,
// as the league list is: the table with its insets, then its rows.
class ListPage : public ViewController {
public:
    std::shared_ptr<TextRows> source = std::make_shared<TextRows>();
    std::shared_ptr<TableView> table;
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::rgb(245, 245, 245));
        auto title = std::make_shared<Label>(Rect{20, 20, 300, 24});
        title->setText("联赛 12:30");
        view()->addSubview(title);
    }
    void makeList() {
        table = std::make_shared<TableView>(Rect{0, 300, 375, 300});
        table->setBackgroundColor(Color::white());
        table->setContentInset(EdgeInsets(0, 0, 50, 0));
        table->setScrollIndicatorInsets(EdgeInsets(0, 0, 50, 0));
        table->setDataSource(source);
        view()->addSubview(table);
    }
    void answer(int rows) {
        source->rows.clear();
        for (int i = 0; i < rows; ++i) source->rows.push_back("第" + std::to_string(i + 1) + "届 联赛");
        table->reloadData();
    }
};

// On a page at rest, a list made and filled by an answer draws its own
// area alone and leaves the page's picture; its indicators' insets set
// again and a longer list whose rows shown stay the same draw nothing; an
// animated scroll's start and the release of a drag (its deceleration
// starting) draw no whole frame: only where the indicators show. Every
// frame equals a whole drawing.
TEST_F(FrameTest, AListOnAPageAtRestDrawsItsRowsAndItsScrollsStartWithNoWholeFrame) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto root = std::make_shared<ListPage>();
    auto page = std::make_shared<ListPage>();
    auto nav = NavigationController::withRoot(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto compare = [&](const std::string& what) {
        whole.forceRender(PictureUse::Ignored);
        std::string at;
        EXPECT_EQ(differingPixels(partial.surface(), whole.surface(), at), 0u) << what << ": first at (" << at << ")";
    };
    nav->pushViewController(page, true);
    for (int i = 0; i < 10; ++i) {
        RunLoop::main().advance(0.05);
        partial.renderIfNeeded();
    }
    const auto picture = layerPicture(*page->view()->layer());
    ASSERT_TRUE(picture && picture->atRest) << "kept after the push";
    constexpr double kScreen = 750.0 * 1334, kList = 750.0 * 600;

    page->makeList();
    page->answer(30);
    ASSERT_TRUE(partial.renderIfNeeded());
    EXPECT_LE(partial.lastDrawnCount(), kList + 750 * 8) << "the list made and filled: its area alone";
    EXPECT_EQ(layerPicture(*page->view()->layer()), picture) << "the page's picture kept";
    compare("the list made and filled");

    page->table->setScrollIndicatorInsets(EdgeInsets(0, 0, 60, 0));
    EXPECT_FALSE(partial.renderIfNeeded()) << "no indicator shows: nothing to draw";
    EXPECT_EQ(layerPicture(*page->view()->layer()), picture);

    page->answer(45);
    EXPECT_FALSE(partial.renderIfNeeded()) << "a longer list, the rows shown the same: nothing to draw";
    EXPECT_EQ(layerPicture(*page->view()->layer()), picture);
    compare("a longer list");

    page->table->setContentOffset({0, 200}, true);
    ASSERT_TRUE(partial.renderIfNeeded());
    EXPECT_LT(partial.lastDrawnCount(), 0.05 * kScreen) << "an animated scroll's start: its indicator alone";
    compare("an animated scroll's start");
    for (int i = 0; i < 8; ++i) {
        RunLoop::main().advance(0.05);
        partial.renderIfNeeded();
        compare("an animated scroll at " + std::to_string(0.05 * (i + 1)) + " s");
    }
    RunLoop::main().advance(1);
    partial.renderIfNeeded();

    window->sendTouch(TouchPhase::Began, {187, 560});
    for (int i = 1; i <= 5; ++i) {
        RunLoop::main().advance(0.02);
        window->sendTouch(TouchPhase::Moved, {187, 560 - 30.0 * i});
        partial.renderIfNeeded();
        compare("a drag, step " + std::to_string(i));
    }
    window->sendTouch(TouchPhase::Ended, {187, 410});
    ASSERT_TRUE(page->table->isScrollAnimating()) << "released with speed: it decelerates";
    if (partial.renderIfNeeded()) EXPECT_LT(partial.lastDrawnCount(), 0.05 * kScreen) << "the release: no whole frame";
    compare("the release");
    for (int i = 0; i < 10; ++i) {
        RunLoop::main().advance(0.05);
        partial.renderIfNeeded();
        compare("the deceleration at " + std::to_string(0.05 * (i + 1)) + " s");
    }
    EXPECT_EQ(page->source->rows.size(), 45u);
}

// A picture that is not decoded yet is not decoded inside a frame: the
// frame shows what lies beneath it, and a later frame draws the picture's
// rectangle once the pool has decoded it.
TEST_F(FrameTest, APictureIsDecodedOffTheFrameAndDrawnInALaterOne) {
    PictureDecoder::setOffFrame(true);
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    std::atomic<int> decoded{0};
    auto made = checkerboard(Color::rgb(255, 0, 0), Color::rgb(0, 0, 255));
    auto deferred = Image::deferred(16, 16, 1, [&decoded, made] {
        ++decoded;
        return made;
    });
    auto view = std::make_shared<ImageView>(Rect{40, 100, 64, 64});
    view->setBackgroundColor(Color::rgb(200, 200, 200));
    view->setImage(deferred);
    window->addSubview(view);
    FrameRenderer frame(2);
    const uint64_t onMain = picturesDecodedOnMainThread();
    frame.forceRender();
    EXPECT_EQ(picturesDecodedOnMainThread(), onMain) << "nothing decoded in the frame";
    EXPECT_EQ(pixel(frame.surface(), 2 * 40 + 4, 2 * 100 + 4), 0xffc8c8c8u) << "the placeholder shows";
    ASSERT_TRUE(PictureDecoder::finishPending(5));
    EXPECT_EQ(decoded.load(), 1);
    ASSERT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{78, 198, 132, 132})) << "the picture's place alone";
    EXPECT_EQ(picturesDecodedOnMainThread(), onMain);
    FrameRenderer fresh(2);
    PictureDecoder::setOffFrame(false);
    fresh.forceRender();
    EXPECT_EQ(pixels(frame.surface()), pixels(fresh.surface()));
    EXPECT_EQ(decoded.load(), 1);
}

// A still striped picture over the whole screen, which a clear list's
// pixels cannot be moved over.
std::shared_ptr<ImageView> stripedBackground() {
    std::vector<uint32_t> stripes(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) stripes[size_t(y * 16 + x)] = (x + y) % 8 < 4 ? 0xff304060u : 0xff8090a0u;
    auto background = std::make_shared<ImageView>(Rect{0, 0, 375, 667});
    background->setImage(Image::fromPixels(16, 16, stripes, 1));
    return background;
}

// A row of a list counting its drawings.
class CountedRow : public Label {
public:
    explicit CountedRow(const Rect& frame, int* drawn) : Label(frame), drawn_(drawn) {}
    void drawRect(GraphicsContext& ctx, const Rect& rect) override {
        ++*drawn_;
        Label::drawRect(ctx, rect);
    }

private:
    int* drawn_;
};

// A clear list over a still striped picture, with day headers that blur
// what lies behind them and a blurring bar over its top: as it scrolls by
// whole pixels, its rows are moved as a picture of their own and only the
// strip uncovered (and what changed) is drawn again, the headers blur the
// rows and the stripes behind them, and every frame equals a whole drawing
// of the same state, pixel for pixel.
TEST_F(FrameTest, AClearListOverAStillPictureMovesItsRowsUnderItsBlurringHeaders) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    window->makeKeyAndVisible();
    auto background = stripedBackground();
    window->addSubview(background);
    auto list = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    list->setContentSize({375, 3000});
    int rowsDrawn = 0;
    std::vector<std::shared_ptr<CountedRow>> rows;
    std::vector<std::shared_ptr<View>> headers;
    constexpr double kSection = 400, kHeader = 30, kRow = 45;
    for (int section = 0; section < 7; ++section) {
        for (int i = 0; i < 8; ++i) {
            auto row = std::make_shared<CountedRow>(Rect{0, section * kSection + kHeader + i * kRow, 375, 44},
                                                    &rowsDrawn);
            row->setText("第" + std::to_string(section * 8 + i + 1) + "场 12:30 主队 - 客队");
            row->setTextColor(Color::white());
            row->setBackgroundColor(Color(1, 1, 1, 0.3));
            list->addSubview(row);
            rows.push_back(row);
        }
    }
    for (int section = 0; section < 7; ++section) {
        auto header = std::make_shared<View>(Rect{0, section * kSection, 375, kHeader});
        header->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{0, 0, 375, kHeader}));
        auto cover = std::make_shared<View>(Rect{0, 0, 375, kHeader});
        cover->setBackgroundColor(Color(0, 0, 0, 0.7));
        header->addSubview(cover);
        auto day = std::make_shared<Label>(Rect{10, 5, 200, 20});
        day->setText("12月" + std::to_string(section + 16) + "日");
        day->setTextColor(Color::white());
        header->addSubview(day);
        list->addSubview(header);
        headers.push_back(header);
    }
    window->addSubview(list);
    window->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 0, 375, 64}));

    // Fifteen rows show. A move by whole pixels (less than half the list)
    // draws those in the strip it uncovered and under the pinned header; a
    // changed row is drawn besides, where it was and where it went, apart
    // from those; any other scroll draws them all (no limit).
    const struct {
        double offset;
        const char* change;
        int mostRowsDrawn;
    } steps[] = {
        {3, "", 3},      {9, "", 3},   {15.5, "a row's text", 10}, {12, "", 3},
        {12.25, "", 15}, {40, "", 15}, {46, "a row's colour", 10}, {380, "", 15},
        {395, "", 3},    {420, "", 3},
    };
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    for (const auto& step : steps) {
        SCOPED_TRACE("scrolled to " + std::to_string(step.offset) + " " + step.change);
        list->setContentOffset({0, step.offset});
        // The day header of the section at the top stays pinned there.
        for (size_t s = 0; s < headers.size(); ++s) {
            const double top = static_cast<double>(s) * kSection;
            const double y = std::clamp(step.offset, top, top + kSection - kHeader);
            headers[s]->setFrame({0, y, 375, kHeader});
        }
        const std::string change = step.change;
        const size_t shown = static_cast<size_t>((step.offset + 300) / kSection * 8);
        if (change == "a row's text") rows[shown]->setText("改期");
        if (change == "a row's colour") rows[shown]->setBackgroundColor(Color(1, 0.8, 0.8, 0.5));
        rowsDrawn = 0;
        ASSERT_TRUE(partial.renderIfNeeded());
        EXPECT_LE(rowsDrawn, step.mostRowsDrawn);
        whole.forceRender(PictureUse::Ignored);
        size_t differ = 0;
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace

namespace {

// A clear list of ten rows under two day headers that blur what lies
// behind them, its rows' texts ending in `word`.
std::shared_ptr<ScrollView> blurredHeadersList(const std::string& word) {
    auto list = std::make_shared<ScrollView>(Rect{0, 64, 375, 603});
    list->setContentSize({375, 1200});
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_shared<Label>(Rect{0, 30 + i * 45.0, 375, 44});
        row->setText("第" + std::to_string(i + 1) + "场 " + word);
        row->setTextColor(Color::white());
        row->setBackgroundColor(Color(1, 1, 1, 0.3));
        list->addSubview(row);
    }
    for (int i = 0; i < 2; ++i) {
        auto header = std::make_shared<View>(Rect{0, i * 500.0, 375, 30});
        header->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{0, 0, 375, 30}));
        list->addSubview(header);
    }
    return list;
}

}  // namespace

// The picture a clear list keeps of its rows lives with the list: it goes
// when the list leaves its window, a list made in place of a freed one
// draws its own rows, and a list whose blurring headers went draws its rows
// on the screen and keeps no picture. Every frame equals a whole drawing.
TEST_F(FrameTest, AListsRowsPictureGoesWithTheList) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto background = stripedBackground();
    window->addSubview(background);
    auto bar = std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 0, 375, 64});
    window->addSubview(bar);
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto frameMatchesWhole = [&](const std::string& when) {
        SCOPED_TRACE(when);
        partial.renderIfNeeded();
        whole.forceRender(PictureUse::Ignored);
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        size_t differ = 0;
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    };

    auto list = blurredHeadersList("甲");
    window->insertSubviewBelow(list, bar.get());
    frameMatchesWhole("shown");
    std::weak_ptr<void> kept = list->layer()->rowsPicture();
    ASSERT_FALSE(kept.expired());

    // Out of its window, the picture goes at once, with no frame drawn; back
    // in, the list makes another.
    list->removeFromSuperview();
    EXPECT_TRUE(kept.expired());
    frameMatchesWhole("taken away");
    window->insertSubviewBelow(list, bar.get());
    list->setContentOffset({0, 20});
    frameMatchesWhole("put back and scrolled");
    kept = list->layer()->rowsPicture();
    ASSERT_FALSE(kept.expired());

    // Freed, and another list made in its place, scrolled the same.
    list->removeFromSuperview();
    list.reset();
    EXPECT_TRUE(kept.expired());
    auto other = blurredHeadersList("乙");
    other->setContentOffset({0, 20});
    window->insertSubviewBelow(other, bar.get());
    frameMatchesWhole("another list in its place");
    other->setContentOffset({0, 40});
    frameMatchesWhole("the other list scrolled");
    kept = other->layer()->rowsPicture();
    ASSERT_FALSE(kept.expired());

    // Its headers gone, the list draws its rows on the screen, keeping no
    // picture; the frame after draws it again whole.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(other->subviews()))
        if (!dynamic_cast<Label*>(sub.get())) sub->removeFromSuperview();
    ASSERT_TRUE(partial.renderIfNeeded());
    EXPECT_TRUE(kept.expired());
    frameMatchesWhole("no headers");
    other->setContentOffset({0, 60});
    frameMatchesWhole("no headers, scrolled");
    EXPECT_EQ(other->layer()->rowsPicture(), nullptr);
}

// What a blurring bar keeps of its blur (its buffers and last result) lives
// with the bar: kept from frame to frame, gone when the bar leaves
// its window, made again when it comes back. Every frame equals a whole
// drawing.
TEST_F(FrameTest, ABlursBuffersGoWithItsView) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->addSubview(stripedBackground());
    auto bar = std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 0, 375, 64});
    window->addSubview(bar);
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    std::weak_ptr<void> kept = bar->blurBuffers();
    ASSERT_FALSE(kept.expired());
    auto frameMatchesWhole = [&](const std::string& when) {
        SCOPED_TRACE(when);
        partial.renderIfNeeded();
        whole.forceRender(PictureUse::Ignored);
        EXPECT_EQ(pixels(partial.surface()), pixels(whole.surface()));
    };
    bar->setFrame({0, 10, 375, 64});
    frameMatchesWhole("moved");
    EXPECT_EQ(kept.lock(), bar->blurBuffers());
    bar->removeFromSuperview();
    EXPECT_TRUE(kept.expired());
    frameMatchesWhole("taken away");
    window->addSubview(bar);
    frameMatchesWhole("put back");
    EXPECT_FALSE(bar->blurBuffers() == nullptr);
    kept = bar->blurBuffers();
    bar->removeFromSuperview();
    bar.reset();
    EXPECT_TRUE(kept.expired());
}

// A plain translucent view laid exactly over a blurring view (the bars'
// black: over it as its next sibling, or within it after its empty content
// view) has its colour laid by the blur as it puts its pixels back, its fill
// left out: the pixels are those of the fill, at both scales, drawn whole
// and in part, as those of the same bars whose black view holds an empty
// view (and so is drawn as any view).
TEST_F(FrameTest, ATintLaidByTheBlurBeneathIsItsFillsPixels) {
    for (const double scale : {2.0, 1.0}) {
        SCOPED_TRACE(scale);
        auto window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->addSubview(stripedBackground());
        auto holder = std::make_shared<View>(Rect{0, 0, 375, 64});
        holder->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{0, 0, 375, 64}));
        auto black = std::make_shared<View>(Rect{0, 0, 375, 64});
        black->setBackgroundColor(Color(0, 0, 0, 0.6));
        holder->addSubview(black);
        window->addSubview(holder);
        auto bar = std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 617, 375, 50});
        auto tint = std::make_shared<View>(Rect{0, 0, 375, 50});
        tint->setBackgroundColor(Color(0.2, 0.1, 0, 0.8));
        bar->addSubview(tint);
        window->addSubview(bar);
        auto item = std::make_shared<View>(Rect{200, 620, 40, 40});
        item->setBackgroundColor(Color::rgb(255, 0, 0));
        window->addSubview(item);

        FrameRenderer partial(scale), whole(scale), plain(scale);
        partial.forceRender();
        whole.forceRender(PictureUse::Ignored);
        EXPECT_EQ(pixels(partial.surface()), pixels(whole.surface()));
        const auto folded = pixels(whole.surface());
        // A change over the tab bar alone: drawn in part.
        item->setBackgroundColor(Color::rgb(0, 255, 0));
        partial.renderIfNeeded();
        whole.forceRender(PictureUse::Ignored);
        EXPECT_EQ(pixels(partial.surface()), pixels(whole.surface()));
        item->setBackgroundColor(Color::rgb(255, 0, 0));
        black->addSubview(std::make_shared<View>(Rect{0, 0, 1, 1}));
        tint->addSubview(std::make_shared<View>(Rect{0, 0, 1, 1}));
        plain.forceRender(PictureUse::Ignored);
        EXPECT_EQ(pixels(plain.surface()), folded);
        Application::shared().reset();
    }
}

namespace {

// A page as the games tab is: a striped picture behind a clear list, whose
// rows come with its first answer under day headers that blur what lies
// behind them, and a blurring bar over its top. Its rows count their
// drawings.
class StripedListPage : public ViewController {
public:
    std::shared_ptr<ScrollView> list;
    std::vector<std::shared_ptr<CountedRow>> rows;
    int rowsDrawn = 0;
    void viewDidLoad() override {
        auto background = stripedBackground();
        view()->addSubview(background);
        list = std::make_shared<ScrollView>(Rect{0, 64, 375, 603});
        list->setContentSize({375, 1200});
        view()->addSubview(list);
        view()->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 0, 375, 64}));
    }
    void answer() {
        for (int i = 0; i < 24; ++i) {
            auto row = std::make_shared<CountedRow>(Rect{0, 30 + i * 45.0, 375, 44}, &rowsDrawn);
            row->setText("第" + std::to_string(i + 1) + "场 19:30 主队 - 客队");
            row->setTextColor(Color::white());
            row->setBackgroundColor(Color(1, 1, 1, 0.3));
            list->addSubview(row);
            rows.push_back(row);
        }
        for (int i = 0; i < 2; ++i) {
            auto header = std::make_shared<View>(Rect{0, i * 600.0, 375, 30});
            header->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{0, 0, 375, 30}));
            list->addSubview(header);
        }
    }
};

}  // namespace

// A page kept at rest at the screen's origin draws its list's rows into the
// picture the list keeps of them, inside the page's own picture: the first
// answer draws each row shown once, and the first scroll (which drops the
// page's picture) moves them, drawing only the rows in the strip it
// uncovered. Brought back by a pop, the page draws its rows into their
// picture as it is got ready before the slide, so no frame of the slide
// draws a row and its first scroll moves them too. Every frame equals a
// whole drawing.
TEST_F(FrameTest, APageAtRestDrawsItsListsRowsIntoTheirPictureAndItsFirstScrollMovesThem) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::rgb(20, 20, 20));
    auto root = std::make_shared<ViewController>();
    auto page = std::make_shared<StripedListPage>();
    auto over = std::make_shared<ViewController>();
    for (const auto& plain : {root, over}) plain->view()->setBackgroundColor(Color::rgb(240, 240, 240));
    auto nav = NavigationController::withRoot(root);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    FrameRenderer partial(2), whole(2);
    partial.forceRender();
    auto frameMatchesWhole = [&](const std::string& when) {
        SCOPED_TRACE(when);
        partial.renderIfNeeded();
        const int drawn = page->rowsDrawn;
        whole.forceRender(PictureUse::Ignored);
        page->rowsDrawn = drawn;
        const auto got = pixels(partial.surface()), want = pixels(whole.surface());
        size_t differ = 0;
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    };
    // A blur near a sliding page's edge blurs the page's picture alone, not
    // the page beside it: the frames of a slide are not compared.
    auto slide = [&](const std::string& what) {
        for (int i = 1; i <= 9; ++i) {
            RunLoop::main().advance(0.05);
            partial.renderIfNeeded();
        }
        ASSERT_FALSE(nav->isInTransition());
        frameMatchesWhole(what + ": after it");
    };
    // Thirteen rows show in the list.
    constexpr int kShown = 13;

    nav->pushViewController(page, true);
    slide("the push");
    const auto picture = layerPicture(*page->view()->layer());
    ASSERT_TRUE(picture && picture->atRest);

    page->answer();
    ASSERT_TRUE(partial.renderIfNeeded());
    EXPECT_EQ(layerPicture(*page->view()->layer()), picture) << "the page's picture kept";
    EXPECT_NE(page->list->layer()->rowsPicture(), nullptr) << "the rows drawn into their own picture";
    EXPECT_LE(page->rowsDrawn, kShown) << "each row shown drawn once";
    frameMatchesWhole("the first answer");

    page->rowsDrawn = 0;
    page->list->setContentOffset({0, 3});
    frameMatchesWhole("the first scroll");
    EXPECT_EQ(layerPicture(*page->view()->layer()), nullptr) << "a scroll drops the page's picture";
    EXPECT_LE(page->rowsDrawn, 1) << "the rows moved: the strip uncovered alone drawn";
    RunLoop::main().advance(1);
    frameMatchesWhole("the indicators gone");

    // A change with no known place while the page slides out, then a row
    // changed in it: only that row (and those its part touches, a point
    // around it) is drawn again into the rows' picture.
    nav->pushViewController(over, true);
    RunLoop::main().advance(0.1);
    partial.renderIfNeeded();
    noteVisualChange();
    page->rows[2]->setText("改期");
    page->rowsDrawn = 0;
    RunLoop::main().advance(0.05);
    partial.renderIfNeeded();
    EXPECT_LE(page->rowsDrawn, 3) << "the row changed and those beside it";
    slide("another page pushed");
    EXPECT_EQ(page->list->layer()->rowsPicture(), nullptr) << "gone with the list out of its window";

    page->rowsDrawn = 0;
    nav->popViewControllerAnimated(true);
    EXPECT_NE(page->list->layer()->rowsPicture(), nullptr) << "drawn as the page was got ready";
    const int prepared = page->rowsDrawn;
    EXPECT_GE(prepared, 1);
    EXPECT_LE(prepared, kShown + 1);
    slide("the pop");
    EXPECT_EQ(page->rowsDrawn, prepared) << "no frame of the pop draws a row";
    ASSERT_TRUE(layerPicture(*page->view()->layer())) << "kept at rest after the pop";

    page->list->setContentOffset({0, 6});
    frameMatchesWhole("the first scroll after the pop");
    EXPECT_LE(page->rowsDrawn - prepared, 1) << "the rows moved";
    page->list->setContentOffset({0, 12.5});
    frameMatchesWhole("a scroll off whole pixels");
    page->list->setContentOffset({0, 40});
    frameMatchesWhole("a scroll on whole pixels again");
}
