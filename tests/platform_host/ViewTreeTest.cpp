// The host's view of the application's windows: which texts show, where a
// text is tapped, the dump, and the client's input (wheel, keys, text,
// back gesture, lifecycle).

#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

std::shared_ptr<Label> label(const Rect& r, const std::string& text) {
    auto l = std::make_shared<Label>(r);
    l->setText(text);
    return l;
}

// The frame is set after creation because withType takes only the button's type. A Custom button
// is used throughout, with the title as the text to be found.
std::shared_ptr<Button> button(const Rect& r, const std::string& title) {
    auto b = Button::withType(ButtonType::Custom);
    b->setFrame(r);
    b->setTitle(title);
    return b;
}

// Each test gets a fresh fixture object, but the application, the animation clock and the test
// support state are reached through static calls and outlive it. They are therefore put back both
// before and after each test, so that neither a leftover from elsewhere nor a failed test reaches
// the next one.
class ViewTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationClock::finishAll();
        kqtest::resetState();
        Application::shared().reset();
        window = std::make_shared<Window>();
        // The root sits at the window's origin, so a frame given to a direct child of it is
        // already in window points.
        root = std::make_shared<View>(Rect(0, 0, 375, 667));
        window->addSubview(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        AnimationClock::finishAll();
        // The fixture's hold on the window is dropped before the application is reset; root and
        // client last until the fixture itself is destroyed.
        window.reset();
        Application::shared().reset();
        kqtest::resetState();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
    ApplicationHostClient client;
};

TEST_F(ViewTreeTest, WhatShowsAndWhereATextIsTapped) {
    root->addSubview(label(Rect(10, 10, 100, 20), "标题"));
    auto hidden = label(Rect(10, 40, 100, 20), "隐藏");
    hidden->setHidden(true);
    root->addSubview(hidden);
    auto faded = label(Rect(10, 70, 100, 20), "透明");
    faded->setAlpha(0);
    root->addSubview(faded);
    // The root ends at y 667, so a label starting at 700 lies wholly below it.
    root->addSubview(label(Rect(10, 700, 100, 20), "屏幕外"));

    auto scroll = std::make_shared<ScrollView>(Rect(0, 100, 375, 200));
    scroll->setContentSize(Size(375, 2000));
    // The view shows 200 points of its 2000 point content. With the offset at 0, the label at
    // content y 10 is at window y 110, while the one at 1000 falls outside the clip.
    scroll->setClipsToBounds(true);
    scroll->addSubview(label(Rect(10, 10, 100, 20), "看得见"));
    scroll->addSubview(label(Rect(10, 1000, 100, 20), "滚出去了"));
    root->addSubview(scroll);

    root->addSubview(button(Rect(10, 320, 100, 40), "被盖住"));
    // Added after the button, the cover lies over it: y 310 to 370 against 320 to 360. It draws
    // nothing of its own, so the title still counts as showing while the tap is refused.
    auto cover = std::make_shared<View>(Rect(0, 310, 375, 60));
    root->addSubview(cover);

    // A row whose label does not take touches: the tap reaches the row.
    auto row = std::make_shared<View>(Rect(0, 400, 375, 44));
    auto rowLabel = label(Rect(20, 0, 200, 44), "行文字");
    rowLabel->setUserInteractionEnabled(false);
    row->addSubview(rowLabel);
    root->addSubview(row);

    // The longer title comes first in the tree on purpose. A search that took the first text
    // containing the wanted one would answer (60, 480) instead of the exact match's (250, 480).
    root->addSubview(button(Rect(10, 460, 100, 40), "确定吗"));
    root->addSubview(button(Rect(200, 460, 100, 40), "确定"));

    struct Case {
        const char* text;
        bool shows;
        // The centre of the text's view in window points, or empty where no tap can reach it. For
        // the first label that is 10 + 100 / 2 = 60 and 10 + 20 / 2 = 20; for the row's label, 20
        // + 100 = 120 and 400 + 22 = 422.
        std::optional<Point> tap;
    };
    const Case cases[] = {
        {"标题", true, Point(60, 20)},     {"标", true, Point(60, 20)},  // a part of a text
        {"隐藏", false, std::nullopt},     {"透明", false, std::nullopt},
        {"屏幕外", false, std::nullopt},   {"看得见", true, Point(60, 120)},
        {"滚出去了", false, std::nullopt}, {"被盖住", true, std::nullopt},  // seen, but a touch there reaches the cover
        {"行文字", true, Point(120, 422)}, {"确定", true, Point(250, 480)},  // the exact text before a longer one
        {"没有", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(client.showsText(c.text), c.shows) << c.text;
        auto at = client.locateText(c.text);
        EXPECT_EQ(at.has_value(), c.tap.has_value()) << c.text;
        // The check above does not stop the test on a mismatch, so both sides must hold a point
        // before either is read.
        if (at && c.tap) {
            EXPECT_DOUBLE_EQ(at->x, c.tap->x) << c.text;
            EXPECT_DOUBLE_EQ(at->y, c.tap->y) << c.text;
        }
    }

    // Scrolled with the wheel, the far label comes into view.
    client.scroll({100, 150}, 0, 950);
    // The wheel is turned at (100, 150), inside the scroll view's y 100 to 300. At offset 950 the
    // far label sits 1000 - 950 = 50 points below the view's top, and the near one 940 above it.
    EXPECT_EQ(scroll->contentOffset().y, 950);
    EXPECT_TRUE(client.showsText("滚出去了"));
    EXPECT_FALSE(client.showsText("看得见"));
    client.scroll({100, 150}, 0, 5000);
    // The largest offset is the content height less the view's height: 2000 - 200 = 1800.
    EXPECT_EQ(scroll->contentOffset().y, 1800) << "not beyond the end";
    client.scroll({100, 150}, 0, -9000);
    EXPECT_EQ(scroll->contentOffset().y, 0) << "not above the top";
}

TEST_F(ViewTreeTest, DumpGivesClassFrameInWindowPointsStateAndTexts) {
    auto box = std::make_shared<View>(Rect(10, 20, 200, 100));
    box->setAlpha(0.5);
    auto inner = label(Rect(5, 6, 50, 20), "里面");
    box->addSubview(inner);
    auto gone = button(Rect(0, 50, 60, 30), "按钮");
    gone->setHidden(true);
    box->addSubview(gone);
    root->addSubview(box);

    Json dump = client.dumpTree();
    EXPECT_EQ(dump["screen"]["width"], 375);
    EXPECT_EQ(dump["screen"]["scale"], 2);
    // This must stop the test on failure, since the lines below index into the first window.
    ASSERT_EQ(dump["windows"].size(), 1u);
    const Json& w = dump["windows"][0];
    EXPECT_EQ(w["class"], "Window");
    // The first step down is the fixture's root, the second the box added to it.
    const Json& b = w["children"][0]["children"][0];
    EXPECT_EQ(b["frame"], Json::array({10, 20, 200, 100}));
    EXPECT_EQ(b["alpha"], 0.5);
    EXPECT_FALSE(b.contains("text"));
    const Json& in = b["children"][0];
    EXPECT_EQ(in["class"], "Label");
    EXPECT_EQ(in["text"], "里面");
    // Frames in the dump are not relative to the parent: the box's origin is added, 10 + 5 = 15
    // and 20 + 6 = 26.
    EXPECT_EQ(in["frame"], Json::array({15, 26, 50, 20}));
    const Json& g = b["children"][1];
    EXPECT_EQ(g["text"], "按钮");
    // A hidden view stays in the dump and is marked as such, though showsText passes over it.
    EXPECT_EQ(g["hidden"], true);
}

TEST_F(ViewTreeTest, TextGoesToTheFocusedFieldOnly) {
    std::string error;
    EXPECT_FALSE(client.wantsTextInput());
    EXPECT_FALSE(client.insertText("x", error));
    EXPECT_EQ(error, "no text field has the focus");
    EXPECT_FALSE(client.key(HostKey::Backspace, error));

    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    root->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(client.wantsTextInput());
    ASSERT_TRUE(client.insertText("张三", error));
    ASSERT_TRUE(client.insertText("ab", error));
    ASSERT_TRUE(client.key(HostKey::Backspace, error));
    // The two insertions add up to 张三ab, and the backspace takes the b.
    EXPECT_EQ(field->text(), "张三a");
    ASSERT_TRUE(client.key(HostKey::Backspace, error));
    ASSERT_TRUE(client.key(HostKey::Backspace, error));
    // The two further backspaces take the a and then 三, which is three bytes in UTF-8; removing a
    // single byte would leave a broken string.
    EXPECT_EQ(field->text(), "张") << "a backspace takes a whole character";
    field->resignFirstResponder();
    EXPECT_FALSE(client.wantsTextInput());
}

// What the input method composes and commits is made valid UTF-8 as it
// enters: bytes that are not become U+FFFD.
TEST_F(ViewTreeTest, TheInputMethodsTextEntersAsValidUtf8) {
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    root->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    std::string error;
    ASSERT_TRUE(client.setMarkedText("zh\xFF", error));
    // The byte FF occurs nowhere in valid UTF-8, and EF BF BD is U+FFFD encoded. The field's text
    // includes the marked text before it is committed.
    EXPECT_EQ(field->text(), "zh\xEF\xBF\xBD");
    // Empty marked text ends the composition and takes zh with it, so the insertion below starts
    // from an empty field.
    ASSERT_TRUE(client.setMarkedText("", error));
    ASSERT_TRUE(client.insertText("caf\xE9", error));
    // E9 opens a three-byte sequence that the string ends before completing, so it becomes a
    // single replacement character.
    EXPECT_EQ(field->text(), "caf\xEF\xBF\xBD");
    field->resignFirstResponder();
}

TEST_F(ViewTreeTest, TheScriptsCaretKeysReachTheFocusedField) {
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    root->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    std::string error;
    ASSERT_TRUE(client.insertText("球队简介", error));
    // Each step the script's name for a key; the text and the selection after it.
    struct Case {
        const char* key;
        const char* text;
        size_t selectionStart, selectionLength;
    };
    // The rows run in order on one field, each starting where the last one left off, so they
    // cannot be reordered. Positions count characters, not bytes: the caret starts at 4, LEFT
    // gives 3, and SHIFT+LEFT then selects from 2 with the anchor kept at 3. RIGHT with a
    // selection only collapses it to its end, and UP and DOWN go to the start and end of the text.
    const Case cases[] = {
        {"LEFT", "球队简介", 3, 0},      {"SHIFT+LEFT", "球队简介", 2, 1}, {"SHIFT+HOME", "球队简介", 0, 3},
        {"RIGHT", "球队简介", 3, 0},     {"HOME", "球队简介", 0, 0},       {"DELETE", "队简介", 0, 0},
        {"SHIFT+RIGHT", "队简介", 0, 1}, {"BACKSPACE", "简介", 0, 0},      {"END", "简介", 2, 0},
        {"SHIFT+UP", "简介", 0, 2},      {"DOWN", "简介", 2, 0},           {"UP", "简介", 0, 0},
        {"SHIFT+END", "简介", 0, 2},     {"SHIFT+DOWN", "简介", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto key = scriptKey(c.key);
        // An unknown key name gives an empty result, which must not be dereferenced below.
        ASSERT_TRUE(key);
        ASSERT_TRUE(client.key(*key, error)) << error;
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->selectionStartIndex(), c.selectionStart);
        EXPECT_EQ(field->selectionLength(), c.selectionLength);
    }
    field->resignFirstResponder();
    EXPECT_FALSE(client.key(HostKey::Left, error)) << "no field has the focus";
}

TEST_F(ViewTreeTest, EscapePopsTheTopScreenAndNothingAtTheRoot) {
    auto first = std::make_shared<ViewController>();
    auto nav = NavigationController::withRoot(first);
    window->setRootViewController(nav);
    std::string error;
    EXPECT_TRUE(client.key(HostKey::Escape, error));  // nothing to go back to: no failure
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // Pushed without animation; the run loop is then advanced by hand so the push has settled
    // before its count is checked.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    RunLoop::main().advance(0.1);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(client.key(HostKey::Escape, error));
    RunLoop::main().advance(1);
    // Any transition still running after the pop is brought to its end before the controllers are
    // counted.
    AnimationClock::finishAll();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ViewTreeTest, LifecycleReachesTheApplicationAndDrawingFollowsChanges) {
    std::vector<std::string> seen;
    auto& nc = NotificationCenter::defaultCenter();
    std::vector<NotificationCenter::Token> tokens;
    for (const char* name : {ApplicationWillResignActiveNotification, ApplicationDidEnterBackgroundNotification,
                             ApplicationWillEnterForegroundNotification, ApplicationDidBecomeActiveNotification,
                             ApplicationWillTerminateNotification}) {
        // The observer writes to seen by reference, so its token is kept to remove it before seen
        // goes out of scope.
        tokens.push_back(nc.addObserver(name, nullptr, [&](const Notification& n) { seen.push_back(n.name); }));
    }
    for (auto e : {AppLifecycle::WillResignActive, AppLifecycle::DidEnterBackground, AppLifecycle::WillEnterForeground,
                   AppLifecycle::DidBecomeActive, AppLifecycle::WillTerminate}) {
        client.lifecycle(e);
    }
    for (auto t : tokens) nc.removeObserver(t);
    // Comparing whole lists checks the order too, and that each of the five events posts its
    // notification exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        ApplicationWillResignActiveNotification, ApplicationDidEnterBackgroundNotification,
                        ApplicationWillEnterForegroundNotification, ApplicationDidBecomeActiveNotification,
                        ApplicationWillTerminateNotification}));

    auto l = label(Rect(10, 10, 100, 20), "一");
    root->addSubview(l);
    // The 375 by 667 point screen at scale 2 is 750 by 1334 pixels; the scaling below lets the
    // client draw in points.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 2, 2);
    EXPECT_TRUE(client.needsDisplay());
    client.draw(cr, 375, 667);
    EXPECT_FALSE(client.needsDisplay());
    l->setText("二");
    // Drawing cleared the need to draw, so only the changed text can have raised it again.
    EXPECT_TRUE(client.needsDisplay());
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
