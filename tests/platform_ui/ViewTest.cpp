/*
 * Checks the view tree from geometry to teardown: how frame, bounds, centre and transform derive
 * from each other, how parents order, own and resize their children, when layout runs, and how
 * points convert between views. Most tests build small trees with round numbers and compare exact
 * results. The last one uses a real window with a focused field, and destroys the window while its
 * views are still held by the test.
 */
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class ViewTest : public uitest::UiTest {};

TEST_F(ViewTest, FrameBoundsCenterAndTransformStayConsistent) {
    auto v = std::make_shared<View>(Rect{10, 20, 100, 50});
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));
    // The centre is the frame's origin plus half its size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(v->center(), Point(60, 45));
    v->setCenter({100, 100});
    EXPECT_EQ(v->frame(), Rect(50, 75, 100, 50));
    // Scaling works about the centre, so 100 by 50 becomes 200 by 100 around (100, 100), which
    // puts the corner at (0, 50).
    v->setTransform(AffineTransform::makeScale(2, 2));
    // The frame is the box around the transformed bounds; bounds stay.
    EXPECT_EQ(v->frame(), Rect(0, 50, 200, 100));
    EXPECT_EQ(v->bounds().size, Size(100, 50));
    v->setTransform(AffineTransform());
    // New bounds keep the centre at (100, 100), so the corner lands at 100 - 40 / 2 = 80. The
    // transform is cleared first, or the frame would be the doubled box.
    v->setBounds({0, 0, 40, 40});
    EXPECT_EQ(v->frame(), Rect(80, 80, 40, 40));
}

TEST_F(ViewTest, HierarchyOperationsKeepOneOwnerAndOrder) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    root->addSubview(a);
    root->addSubview(b);
    // The order, back to front, is now c, a, b; the moves below make it a, b, c, then b, a, c,
    // then b, c, a.
    root->insertSubview(c, 0);
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], c);
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(root->subviews().back(), c);
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(root->subviews().front(), b);
    root->insertSubviewAbove(a, c.get());  // moves a to the top
    EXPECT_EQ(root->subviews().back(), a);
    // Adding to another parent moves the view.
    auto other = std::make_shared<View>();
    other->addSubview(a);
    EXPECT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(a->superview(), other);
    // A view cannot become its own ancestor.
    a->addSubview(other);
    // The request was ignored, not half done: a stays inside other, and other gains no parent.
    EXPECT_EQ(other->superview(), nullptr);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_TRUE(other->subviews().empty());
}

TEST_F(ViewTest, SuperviewIsNotOwned) {
    std::weak_ptr<View> weakParent;
    auto child = std::make_shared<View>();
    {
        // The block holds the only owning reference to the parent. Were the child to own its
        // parent as well, the two would keep each other alive and the weak pointer would not
        // expire.
        auto parent = std::make_shared<View>();
        parent->addSubview(child);
        weakParent = parent;
    }
    EXPECT_TRUE(weakParent.expired());
    EXPECT_EQ(child->superview(), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = std::make_shared<View>();
    root->setTag(1);
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), deep = std::make_shared<View>();
    a->setTag(7);
    deep->setTag(7);
    b->addSubview(deep);
    // Added before a, so its whole subtree is searched first. A search level by level would find a
    // instead, as both carry tag 7.
    root->addSubview(b);
    root->addSubview(a);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(7), deep);  // b's subtree comes before a
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST_F(ViewTest, AutoresizingDistributesTheChange) {
    auto parent = std::make_shared<View>(Rect{0, 0, 200, 100});
    auto fill = std::make_shared<View>(Rect{10, 10, 180, 80});
    fill->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto right = std::make_shared<View>(Rect{150, 0, 40, 20});
    right->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    auto fixed = std::make_shared<View>(Rect{5, 5, 10, 10});
    parent->addSubview(fill);
    parent->addSubview(right);
    parent->addSubview(fixed);
    // The parent grows by 100 across and 50 down. Flexible sizes take it all (180 + 100, 80 + 50),
    // a flexible left margin moves the view from 150 to 250, and a view with no mask stays put.
    parent->setFrame({0, 0, 300, 150});
    EXPECT_EQ(fill->frame(), Rect(10, 10, 280, 130));
    EXPECT_EQ(right->frame(), Rect(250, 0, 40, 20));
    EXPECT_EQ(fixed->frame(), Rect(5, 5, 10, 10));
}

class CountingView : public View {
public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST_F(ViewTest, LayoutRunsOnceWhenAskedFor) {
    auto v = std::make_shared<CountingView>();
    // A new view starts out needing layout, so the first call runs a pass with nothing having
    // changed; the second finds the request used up.
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 1);
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 1);
    v->setFrame({0, 0, 10, 10});  // a size change asks for layout
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
    v->setCenter({50, 50});  // moving does not
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
}

TEST_F(ViewTest, ConvertsPointsThroughTransformsAndScrolledBounds) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto mid = std::make_shared<View>(Rect{100, 100, 100, 100});
    mid->setTransform(AffineTransform::makeScale(2, 2));  // now covers 50..250
    auto leaf = std::make_shared<View>(Rect{10, 10, 20, 20});
    root->addSubview(mid);
    mid->addSubview(leaf);
    // Leaf's corner is (10, 10) in mid, 40 short of mid's centre at 50; doubled that is 80 short
    // of 150 in root, hence 70.
    Point p = leaf->convertPoint({0, 0}, root.get());
    EXPECT_DOUBLE_EQ(p.x, 70);
    EXPECT_DOUBLE_EQ(p.y, 70);
    Point back = leaf->convertPointFrom({70, 70}, root.get());
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // A bounds origin shifts what the subviews show.
    mid->setBounds({0, 10, 100, 100});
    // The bounds' middle is now at y = 60, so the corner lies 50 above it, 100 after scaling: 150
    // - 100 = 50.
    EXPECT_NEAR(leaf->convertPoint({0, 0}, root.get()).y, 50, 1e-9);
}

// A view that changes what it draws as it leaves its window.
class Restless : public View {
public:
    using View::View;
    void willMoveToWindow(Window* window) override {
        if (!window) setBackgroundColor(Color::red());
    }
    void didMoveToWindow() override {
        // Arrivals are ignored; only a departure, when the window is already null, changes the
        // view and is counted.
        if (window()) return;
        setBackgroundColor(Color::blue());
        setNeedsDisplay();
        ++left;
    }
    int left = 0;
};

TEST_F(ViewTest, AWindowGoneWhileItsViewsStillChangeWhatTheyDrawOutlivesNothingOfIt) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto outer = std::make_shared<Restless>(Rect{0, 200, 375, 100});
    auto inner = std::make_shared<Restless>(Rect{10, 10, 50, 50});
    outer->addSubview(inner);
    window->addSubview(outer);
    window->addSubview(field);
    window->layoutIfNeeded();
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(Keyboard::isVisible());
    // Held weakly, so that the test itself does not keep the window's damage record alive past the
    // reset.
    std::weak_ptr<Damage> damage = window->sharedDamage();

    // The window's end: the focus is given up and every view is told it
    // left, each change marking the window as it goes.
    window.reset();
    EXPECT_TRUE(damage.expired());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(outer->left, 1);
    // A nested view is told once as well, though it leaves only because its parent does.
    EXPECT_EQ(inner->left, 1);
    EXPECT_EQ(outer->superview(), nullptr);
    EXPECT_EQ(inner->window(), nullptr);

    // The views outlive it: what they change now reaches no window.
    outer->setBackgroundColor(Color::green());
    inner->setFrame({5, 5, 20, 20});
    field->setText("赛事");
    EXPECT_EQ(outer->backgroundColor(), Color::green());
}

}  // namespace
