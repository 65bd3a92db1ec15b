// A frame drawn again only where views changed must match, pixel for pixel,
// the whole frame drawn afresh: a screen of many kinds of views goes through
// a sequence of changes, each drawn in part by one renderer and whole by
// another.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Puts views on screen, changes them, and compares the pixels a FrameRenderer leaves behind with
// those of another renderer that draws the same views in full. The renderers are given a scale but
// no window, so they reach the scene through the shared Application; a window has to be made key
// and visible before a frame is drawn, and the application is reset around each test. One renderer
// keeps its surface from change to change, so a spot it fails to redraw shows up as a stale pixel.
// Further tests use leftover colours to catch a background that was skipped, and exact rectangles
// to catch an area reported before layout has run.
class PartialFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Application::shared().reset();
    }
    void TearDown() override {
        // The animation clock is shared by the whole process, so what still runs is finished
        // before the views' application is reset, and nothing moves during the next test.
        AnimationClock::finishAll();
        Application::shared().reset();
    }
};

// Paints its bounds in a colour the test changes (told by setNeedsDisplay).
class PaintView : public View {
public:
    // A plain field: assigning it marks nothing as changed, so setNeedsDisplay has to follow, as
    // in the "a custom drawing" change.
    Color colour = Color::rgb(200, 40, 40);
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        ctx.setFillColor(colour);
        // The rectangle handed in is ignored and the same area is filled each time, so keeping a
        // partial redraw inside its changed area is left to the renderer. The 2 points left out at
        // the edge are not painted here.
        ctx.fillRect(bounds().insetBy(2, 2));
    }
};

// Squares of 4 pixels on a 16 by 16 picture: pixel (5, 0) gives 1 + 0, which is odd, and takes
// `a`; pixel (0, 0) gives 0 and takes `b`. Sharp edges make a picture redrawn with a slight shift
// easy to notice.
ImagePtr checkerboard(Color a, Color b) {
    std::vector<uint32_t> px(16 * 16);
    auto argb = [](Color c) {
        // Packs an opaque ARGB pixel; the colour's own alpha is ignored. The products are cut off,
        // not rounded, which is exact for the components of 0 and 255 used in this test.
        return 0xff000000u | uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px[size_t(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? argb(a) : argb(b);
    return Image::fromPixels(16, 16, px, 1);
}

// One of each kind of thing the renderer draws, spread over the screen.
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
    // Filled by the constructor in list order, so a change can reach a single row by its index.
    std::vector<std::shared_ptr<Label>> rows;
    std::shared_ptr<View> withLayers = std::make_shared<View>(Rect{20, 400, 140, 70});
    std::shared_ptr<GradientLayer> gradient = GradientLayer::make();
    // Lies wholly inside the blur's frame (x 200 to 260 within 180 to 350, y 430 to 470 within 410
    // to 500), so moving it changes what is seen through the blur.
    std::shared_ptr<View> behindBlur = std::make_shared<View>(Rect{200, 430, 60, 40});
    std::shared_ptr<VisualEffectView> blur =
        std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{180, 410, 170, 90});
    std::shared_ptr<View> masked = std::make_shared<View>(Rect{20, 500, 100, 100});
    std::shared_ptr<Layer> mask = Layer::make();
    std::shared_ptr<PaintView> spare = std::make_shared<PaintView>();
    std::shared_ptr<View> shapeHolder = std::make_shared<View>(Rect{200, 520, 120, 100});
    std::shared_ptr<ShapeLayer> shape = ShapeLayer::make();

    // The order of adding is the stacking order, later views above earlier ones. `behindBlur`
    // therefore has to go in before `blur`, or there would be nothing of it to blur.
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
        // In the card's coordinates: with the card at (20, 70) this lands at (30, 80) on the
        // screen, and it travels along when the card is moved.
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
        // It reaches x 180 and y 100 in a parent of 150 by 80, sticking out 30 points to the right
        // and 20 below. Redrawing just the parent's rectangle when its alpha changes would leave
        // old pixels in that overhang.
        inFaded->setFrame({100, 40, 80, 60});  // beyond its parent, which does not clip
        faded->addSubview(inFaded);
        window->addSubview(faded);

        turned->setBackgroundColor(Color::rgb(120, 0, 160));
        // Once turned, the view reaches outside its untransformed rectangle, so the area to redraw
        // has to be worked out from the transformed corners.
        turned->setTransform(AffineTransform::makeRotation(0.4));
        window->addSubview(turned);

        picture->setImage(checkerboard(Color::rgb(255, 0, 0), Color::rgb(0, 0, 255)));
        window->addSubview(picture);

        scroller->setBackgroundColor(Color::white());
        // 20 rows of 30 points make the 600. The scroller is 120 high, so about four rows show at
        // a time and the others must not add pixels outside it.
        scroller->setContentSize({170, 600});
        for (int i = 0; i < 20; ++i) {
            // Rows are 28 high at a step of 30, which leaves 2-point gaps where the scroller's own
            // background has to be redrawn after scrolling.
            auto row = std::make_shared<Label>(Rect{8, 30.0 * i, 150, 28});
            row->setText("第" + std::to_string(i + 1) + "行 row");
            row->setBackgroundColor(i % 2 ? Color::rgb(230, 230, 255) : Color::white());
            scroller->addSubview(row);
            // Row index 4 starts at 120; once the list is scrolled by 95 it sits at 25 inside the
            // 120-point scroller, so its later change of text is visible.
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

        masked->setBackgroundColor(Color::rgb(0, 200, 200));
        mask->setFrame({0, 0, 100, 100});
        // Half the side of the 100-point mask, which makes its outline a circle. The later change
        // to 10 alters the mask alone, yet the pixels of the view using it must change.
        mask->setCornerRadius(50);
        masked->layer()->setMask(mask);
        window->addSubview(masked);

        // Given a frame but no parent: it stays out of the tree until the "a view added" change.
        spare->setFrame({40, 620, 100, 40});

        shape->setPath(BezierPath::withOvalInRect({10, 10, 60, 60}));
        shape->setFillColor(Color::rgb(255, 100, 0));
        // The shape gets a path but no frame. Its later path runs from x -30 to 170 in a holder
        // 120 wide, and the two changes that touch the shape or its holder are listed as redrawing
        // the whole screen.
        shapeHolder->layer()->addSublayer(shape);
        window->addSubview(shapeHolder);
    }
};

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    // Cairo may still hold drawing that has not reached the image's memory; the flush is needed
    // before its bytes are read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Rows are copied without the padding a stride may add, so two results can be compared element
    // by element. Four bytes a pixel are assumed.
    std::vector<uint32_t> out(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * w], cairo_image_surface_get_data(s) + size_t(y) * stride, size_t(w) * 4);
    return out;
}

TEST_F(PartialFrameTest, EachKindOfChangeDrawnInPartMatchesTheWholeFrame) {
    Screen s;
    struct Change {
        const char* what;
        std::function<void()> make;
        bool partial;  // drawn in part (false: the whole screen)
    };
    // The changes add up: each starts from the state the one before left, so the order matters.
    // "shown again" needs "hidden", "a view brought behind" needs the view added just before, and
    // after "a subview removed and dropped" `inCard` is null and must not be used again.
    const std::vector<Change> changes = {
        {"a label's text", [&] { s.title->setText("比赛结束 全场 98 : 87"); }, true},
        {"a shorter text", [&] { s.title->setText("完"); }, true},
        {"a background colour", [&] { s.card->setBackgroundColor(Color::rgb(255, 240, 200)); }, true},
        {"a custom drawing", [&] { s.inCard->colour = Color::rgb(0, 0, 0); s.inCard->setNeedsDisplay(); }, true},
        {"a view moved", [&] { s.inCard->setFrame({80, 30, 60, 40}); }, true},
        {"a view with subviews moved", [&] { s.card->setFrame({30, 75, 160, 90}); }, true},
        {"a view resized", [&] { s.card->setBounds({0, 0, 120, 70}); }, true},
        {"corner and border", [&] { s.card->layer()->setCornerRadius(2); s.card->layer()->setBorderWidth(5); }, true},
        {"a shadow's offset", [&] { s.shadowed->layer()->setShadowOffset({-6, 8}); }, true},
        {"a shadowed view moved", [&] { s.shadowed->setCenter({260, 120}); }, true},
        {"opacity", [&] { s.faded->setAlpha(0.8); }, true},
        {"a child of a translucent view", [&] { s.inFaded->setFrame({20, 10, 40, 40}); }, true},
        {"hidden", [&] { s.inFaded->setHidden(true); }, true},
        {"shown again", [&] { s.inFaded->setHidden(false); }, true},
        {"a transform", [&] { s.turned->setTransform(AffineTransform::makeRotation(-0.9).scale(1.3, 1.3)); }, true},
        {"a turned view's colour", [&] { s.turned->setBackgroundColor(Color::rgb(0, 0, 0)); }, true},
        {"a new picture", [&] { s.picture->setImage(checkerboard(Color::rgb(0, 255, 0), Color::rgb(0, 0, 0))); }, true},
        {"scrolled", [&] { s.scroller->setContentOffset({0, 95}); }, true},
        {"a row's text in the scrolled list", [&] { s.rows[4]->setText("第五行 changed"); }, true},
        {"a sublayer's colours", [&] { s.gradient->setColors({Color::rgb(0, 255, 0), Color::rgb(255, 255, 0)}); }, true},
        {"a sublayer moved", [&] { s.gradient->setFrame({40, 20, 60, 30}); }, true},
        {"a view added", [&] { s.window->addSubview(s.spare); }, true},
        {"a view brought behind", [&] { s.window->sendSubviewToBack(s.spare.get()); }, true},
        {"a view removed", [&] { s.spare->removeFromSuperview(); }, true},
        {"a subview removed and dropped", [&] { s.inCard->removeFromSuperview(); s.inCard.reset(); }, true},
        {"something behind a blur", [&] { s.behindBlur->setFrame({300, 470, 40, 20}); }, true},
        {"a mask", [&] { s.mask->setCornerRadius(10); }, true},
        {"a shape's path", [&] { s.shape->setPath(BezierPath::withRect({-30, -20, 200, 40})); }, false},
        {"a shape's holder moved", [&] { s.shapeHolder->setFrame({150, 560, 120, 100}); }, false},
        {"a window's background", [&] { s.window->setBackgroundColor(Color::rgb(30, 30, 30)); }, false},
    };
    FrameRenderer partial(2), whole(2);
    // A first whole frame gives the partial renderer the pixels that later partial frames build
    // on.
    partial.forceRender();
    // The whole surface in pixels: 375 by 667 points at scale 2.
    const Rect all{0, 0, 750, 1334};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        ASSERT_TRUE(partial.renderIfNeeded());
        if (c.partial) {
            // If the whole screen had been redrawn, equal pixels would say nothing about partial
            // drawing, so falling back to it fails the test as well.
            EXPECT_NE(partial.lastDrawnPixels(), all);
        } else {
            EXPECT_EQ(partial.lastDrawnPixels(), all);
        }
        whole.forceRender();
        const auto got = pixelsOf(partial.surface()), want = pixelsOf(whole.surface());
        // `first` starts one past the end and is set at the first mismatch only, while `differ`
        // goes on counting. Index 1510 would be reported as (10, 2), since a row has 750 pixels.
        size_t differ = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at pixel (" << first % 750 << ", " << first / 750 << ")";
        // Drawing must use up the change: asked again with nothing altered, the renderer has no
        // frame to draw.
        EXPECT_FALSE(partial.renderIfNeeded());
    }
}

// A background hidden by an opaque subview is not painted; where the
// subview covers only part of a pixel, the background still shows there.
TEST_F(PartialFrameTest, ABackgroundShowsWhereAnOpaqueSubviewDoesNotCoverAWholePixel) {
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
        {{0, 0, 200, 200}, 0, {0, 0, 200, 200}, false},     // through a clear view
        {{0, 0, 200, 200}, 0, {0, 0.25, 200, 150.25}, true},  // cut by it
        {{0, 0, 200, 200}, 0, {0, 0, 200, 200.25}, true},
    };
    // The fixture runs once for the whole test, so each case builds its own window and tree from
    // nothing.
    for (const auto& [cover, radius, holderFrame, clips] : covers) {
        // The sum serves as a label and differs from case to case: the second gives 200.25, the
        // eighth 200 + 150.25 = 350.25.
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
        // An empty holder rectangle stands for no holder at all.
        if (holderFrame.isEmpty()) {
            parent->addSubview(child);
        } else {
            auto holder = std::make_shared<View>(holderFrame);
            // When clipping, the holder limits what the child covers. With a top of 0.25 the cut
            // falls at 10.25 points on the screen, pixel 20.5, so pixel row 20 is only half
            // covered and the parent's background must show in it.
            holder->setClipsToBounds(clips);
            holder->addSubview(child);
            parent->addSubview(holder);
        }
        window->addSubview(parent);
        FrameRenderer drawnBefore(2);
        drawnBefore.forceRender();
        // The same surface has just been drawn with a green background. Where the renderer wrongly
        // takes the new red one to be hidden, the old green stays and gives it away.
        parent->setBackgroundColor(Color::rgb(255, 0, 0));
        drawnBefore.forceRender();
        // A renderer with no earlier frame: what is wrongly left unpainted here shows the empty
        // target instead of green.
        FrameRenderer fresh(2);
        fresh.forceRender();
        EXPECT_EQ(pixelsOf(drawnBefore.surface()), pixelsOf(fresh.surface()));
        // What the background shows: red, or red under part of the blue;
        // never the green drawn before nor the target's black.
        const auto px = pixelsOf(fresh.surface());
        // The parent's 10 to 210 points are pixels 20 to 419. Steps of 3 from 20 also hit 419, so
        // both partly covered edge columns of the second case are sampled.
        for (int y = 20; y < 420; y += 3)
            for (int x = 20; x < 420; x += 3) {
                // Green sits in bits 8 to 15, red in 16 to 23 and blue in 0 to 7. Blue laid over
                // red keeps their sum at 255, for example 127 + 128 at half cover, while black
                // showing through would lower it.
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
    // Takes effect at the next layout, not when assigned.
    double x = 0;
    ShiftingView() {
        child->setBackgroundColor(Color::rgb(255, 0, 0));
        addSubview(child);
    }
    // Sets the frame on each layout, even to the value it already has; the test relies on such a
    // repeat not counting as a change.
    void layoutSubviews() override { child->setFrame({x, 0, 20, 20}); }
};

TEST_F(PartialFrameTest, LayoutIsDoneBeforeTheChangedAreaIsTold) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto shifting = std::make_shared<ShiftingView>();
    shifting->setFrame({0, 100, 300, 20});
    window->addSubview(shifting);
    FrameRenderer frame(2);
    frame.forceRender();
    // Remembered so that the layout without movement can be shown to add no frame, besides
    // returning false.
    const uint64_t frames = frame.framesDrawn();

    // `x` is still 0, so this layout puts the child back exactly where it was.
    shifting->setNeedsLayout();
    EXPECT_FALSE(frame.renderIfNeeded());
    EXPECT_EQ(frame.framesDrawn(), frames);

    shifting->x = 100;
    shifting->setNeedsLayout();
    // The child goes from 0-20 to 100-120, and one rectangle spans both places. A point is added
    // around it, and the screen's edge cuts the one on the left: 121 points make 242 pixels, and
    // rows 99 to 121 give a top of 198 and a height of 44.
    ASSERT_TRUE(frame.renderIfNeeded());
    // From x 0 to 120 points (with a point around), rows 100 to 120.
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 198, 242, 44}));
    EXPECT_FALSE(frame.renderIfNeeded());
}

}  // namespace
