// The toolkit's screens driven through the headless host by a script, the
// way the end-to-end tests drive the program: a tap focuses a text field and
// typing fills it, a button acts, a drag moves a view through its pan
// gesture, Escape leaves a pushed screen; the dump and the picture show what
// is on the screen. An input method's composition is marked in a field and
// a text view; turning the phone turns the screens that allow it.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceHold.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform_host/HostedScreen.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using kqtest::HostedScreen;

namespace {

std::shared_ptr<Label> makeLabel(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFont(15));
    return label;
}

std::shared_ptr<Button> makeButton(const Rect& frame, const std::string& title, std::function<void()> action) {
    auto button = Button::withType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(Color::rgb(110, 174, 45));
    button->addTarget(
        nullptr, [action = std::move(action)](Control*, unsigned) { action(); }, ControlEventTouchUpInside);
    return button;
}

// A field, a button that copies what was typed into a label, a square that
// follows a drag, and a button that pushes a second screen.
class FormScreen : public ViewController {
public:
    void viewDidLoad() override {
        auto root = view();
        root->setBackgroundColor(Color::white());
        field = std::make_shared<TextField>(Rect(20, 80, 335, 40));
        field->setPlaceholder("请输入文字");
        root->addSubview(field);
        root->addSubview(makeButton(Rect(20, 130, 335, 44), "发送", [this] {
            typed->setText("你输入了：" + field->text());
            field->resignFirstResponder();
        }));
        typed = makeLabel(Rect(20, 184, 335, 24), "");
        root->addSubview(typed);

        square = std::make_shared<View>(Rect(20, 260, 80, 80));
        square->setBackgroundColor(Color::rgb(30, 144, 255));
        auto pan = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& g) {
            auto& p = static_cast<PanGestureRecognizer&>(g);
            Point t = p.translationInView(square->superviewPtr());
            Rect f = square->frame();
            square->setFrame(Rect(f.x() + t.x, f.y() + t.y, f.width(), f.height()));
            p.setTranslation(Point(0, 0), square->superviewPtr());
        });
        square->addGestureRecognizer(pan);
        root->addSubview(square);

        root->addSubview(makeButton(Rect(20, 400, 335, 44), "下一页", [this] {
            auto next = std::make_shared<ViewController>();
            next->view()->setBackgroundColor(Color::white());
            next->view()->addSubview(makeLabel(Rect(20, 30, 335, 30), "第二页"));
            navigationController()->pushViewController(next, true);
        }));
    }

    std::shared_ptr<TextField> field;
    std::shared_ptr<Label> typed;
    std::shared_ptr<View> square;
};

struct Rgb {
    int r = -1, g = -1, b = -1;
};

Rgb rgbAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const unsigned char* d = cairo_image_surface_get_data(s);
    uint32_t p = *reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s) + x * 4);
    cairo_surface_destroy(s);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

bool near(const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) <= 6 && std::abs(c.g - g) <= 6 && std::abs(c.b - b) <= 6;
}

// The first node (depth first) showing `text`.
const Json* nodeWithText(const Json& node, const std::string& text) {
    if (node.value("text", "") == text) return &node;
    for (const auto& key : {"windows", "children"}) {
        if (!node.contains(key)) continue;
        for (const auto& child : node[key]) {
            if (const Json* found = nodeWithText(child, text)) return found;
        }
    }
    return nullptr;
}

TEST(ScriptedScreen, ScriptTypesActsDragsAndGoesBackAndTheDumpAndPictureShowIt) {
    auto screen = std::make_shared<FormScreen>();
    auto nav = NavigationController::withRoot(screen);
    nav->setNavigationBarHidden(true);
    HostedScreen hosted(nav);
    ASSERT_TRUE(hosted.opened) << hosted.error;

    const std::string dir = kqtest::makeTempDir("scripted");
    auto outcome = hosted.run(
        "tap \"请输入文字\"\n"
        "type \"你好 kelvo\"\n"
        "key BACKSPACE\n"
        "tap \"发送\"\n"
        "expect \"你输入了：你好 kelv\"\n"
        "drag 60,300 260,500 0.5\n"
        "dump " +
            dir +
            "/tree.json\n"
            "shot " +
            dir +
            "/screen.png\n"
            "tap \"下一页\"\n"
            "expect \"第二页\" WITHIN 3\n"
            "wait 0.5\n"
            "key ESCAPE\n"
            "expect-not \"第二页\" WITHIN 3\n"
            "expect \"发送\"\n",
        "s.txt");
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(screen->field->text(), "你好 kelv");

    // The square followed the drag (200, 200 points).
    EXPECT_NEAR(screen->square->frame().x(), 220, 12);
    EXPECT_NEAR(screen->square->frame().y(), 460, 12);

    auto text = readFile(dir + "/tree.json");
    ASSERT_TRUE(text);
    auto dump = jsonParse(*text);
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["screen"]["width"], 375);
    EXPECT_EQ((*dump)["screen"]["height"], 667);
    const Json* typed = nodeWithText(*dump, "你输入了：你好 kelv");
    ASSERT_TRUE(typed);
    EXPECT_NE((*typed)["class"].get<std::string>().find("Label"), std::string::npos);
    EXPECT_EQ((*typed)["frame"], Json::array({20, 184, 335, 24}));
    const Json* field = nodeWithText(*dump, "你好 kelv");
    ASSERT_TRUE(field);
    EXPECT_NE((*field)["class"].get<std::string>().find("TextField"), std::string::npos);

    // The picture: the window at scale 2, the green button, the blue square
    // where the drag left it, white elsewhere.
    const std::string png = dir + "/screen.png";
    const Rect square = screen->square->frame();
    EXPECT_TRUE(near(rgbAt(png, 2 * 30, 2 * 135), 110, 174, 45));
    EXPECT_TRUE(
        near(rgbAt(png, static_cast<int>(2 * (square.x() + 5)), static_cast<int>(2 * (square.y() + 5))), 30, 144, 255));
    EXPECT_TRUE(near(rgbAt(png, 2 * 300, 2 * 600), 255, 255, 255));
}

// A white page whose wide button pushes a blue page; each page has a wide
// button at the same place that counts its taps.
class PushingScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        view()->addSubview(makeButton(Rect(0, 300, 375, 60), "第一页的按钮", [this] { ++firstTaps; }));
        view()->addSubview(makeButton(Rect(20, 500, 335, 44), "下一页", [this] {
            auto next = std::make_shared<ViewController>();
            next->view()->setBackgroundColor(Color::rgb(30, 144, 255));
            next->view()->addSubview(makeLabel(Rect(20, 30, 335, 30), "第二页"));
            next->view()->addSubview(makeButton(Rect(0, 300, 375, 60), "第二页的按钮", [this] { ++secondTaps; }));
            navigationController()->pushViewController(next, true);
        }));
    }
    int firstTaps = 0, secondTaps = 0;
};

TEST(ScriptedScreen, StepsRightAfterAPushWaitForTheSlideThenReachAndShowThePushedPage) {
    auto screen = std::make_shared<PushingScreen>();
    auto nav = NavigationController::withRoot(screen);
    nav->setNavigationBarHidden(true);
    HostedScreen hosted(nav);
    ASSERT_TRUE(hosted.opened);
    const std::string dir = kqtest::makeTempDir("scripted-push");
    // No wait between the push and the steps after it.
    auto out = hosted.run("tap \"下一页\"\ntap 187,330\nshot " + dir + "/pushed.png\nkey ESCAPE\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(screen->secondTaps, 1) << "the tap reached the pushed page";
    EXPECT_EQ(screen->firstTaps, 0);
    // The picture shows the pushed page whole, from its left edge on.
    for (int x : {4, 300, 740}) EXPECT_TRUE(near(rgbAt(dir + "/pushed.png", x, 1200), 30, 144, 255)) << x;
    // The back gesture came after the slide, so it went back.
    out = hosted.run("expect-not \"第二页\" WITHIN 3\ntap 187,330\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(screen->firstTaps, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A blue square that a button slides across, a strip of two pages (red,
// then green) that a button turns with an animated offset, and what moves
// for ever or later: a spinner, a pulsing view, and a grey bar that fades
// out after a delay when asked.
class AnimatingScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        square = std::make_shared<View>(Rect(0, 100, 50, 50));
        square->setBackgroundColor(Color::rgb(30, 144, 255));
        view()->addSubview(square);
        view()->addSubview(makeButton(Rect(20, 500, 335, 44), "滑动", [this] {
            View::animate(0.6, [this] { square->setFrame(Rect(300, 100, 50, 50)); });
        }));
        pages = std::make_shared<ScrollView>(Rect(0, 200, 375, 100));
        pages->setContentSize({750, 100});
        for (int i = 0; i < 2; ++i) {
            auto page = std::make_shared<View>(Rect(375 * i, 0, 375, 100));
            page->setBackgroundColor(i == 0 ? Color::rgb(220, 40, 40) : Color::rgb(40, 180, 60));
            pages->addSubview(page);
        }
        view()->addSubview(pages);
        view()->addSubview(makeButton(Rect(20, 560, 335, 44), "翻页", [this] {
            pages->setContentOffset({375, 0}, true);
        }));
        spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
        spinner->setCenter({30, 30});
        view()->addSubview(spinner);
        spinner->startAnimating();
        auto pulse = std::make_shared<View>(Rect(300, 20, 40, 40));
        pulse->setBackgroundColor(Color::rgb(40, 180, 60));
        view()->addSubview(pulse);
        View::animate(0.5, 0, AnimationOptionRepeat | AnimationOptionAutoreverse, [pulse] { pulse->setAlpha(0.3); });
        bar = std::make_shared<View>(Rect(0, 400, 375, 40));
        bar->setBackgroundColor(Color::rgb(128, 128, 128));
        view()->addSubview(bar);
    }
    void fadeBarLater() {
        View::animate(0.3, 2, AnimationOptionNone, [this] { bar->setAlpha(0); });
    }
    std::shared_ptr<View> square, bar;
    std::shared_ptr<ScrollView> pages;
    std::shared_ptr<ActivityIndicatorView> spinner;
};

TEST(ScriptedScreen, APictureRightAfterAnAnimationStartsShowsItsEndButSpinnersAndDelaysHoldNothing) {
    auto screen = std::make_shared<AnimatingScreen>();
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    const std::string dir = kqtest::makeTempDir("scripted-animations");
    // No wait between the start of a slide and the picture.
    auto out = hosted.run("tap \"滑动\"\nshot " + dir + "/slid.png\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_TRUE(near(rgbAt(dir + "/slid.png", 650, 250), 30, 144, 255)) << "the square at the end of its slide";
    for (int x : {50, 300, 500}) EXPECT_TRUE(near(rgbAt(dir + "/slid.png", x, 250), 255, 255, 255)) << x;
    // An offset given with animation: the picture shows the second page.
    out = hosted.run("tap \"翻页\"\nshot " + dir + "/paged.png\n");
    ASSERT_TRUE(out.ok) << out.message;
    for (int x : {4, 374, 746}) EXPECT_TRUE(near(rgbAt(dir + "/paged.png", x, 500), 40, 180, 60)) << x;

    // A spinner, a view pulsing for ever and a fade in its delay: the picture
    // waits for none of them, and shows the bar before its fade.
    screen->fadeBarLater();
    ASSERT_TRUE(AnimationClock::hasRunningAnimations());
    ASSERT_TRUE(screen->spinner->isAnimating());
    const double before = monotonicNow();
    out = hosted.run("shot " + dir + "/spinning.png\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_LT(monotonicNow() - before, ScriptRunner::kPollSeconds) << "the picture did not wait";
    EXPECT_TRUE(near(rgbAt(dir + "/spinning.png", 374, 840), 128, 128, 128));
}

// A one-line field and a text view, each noting its text and composition at
// every change it reports.
class ComposeScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        field = std::make_shared<TextField>(Rect(20, 80, 335, 40));
        field->setFont(Font::systemFont(20));
        view()->addSubview(field);
        area = std::make_shared<TextView>(Rect(20, 160, 335, 120));
        area->setFont(Font::systemFont(20));
        view()->addSubview(area);
        auto& center = NotificationCenter::defaultCenter();
        tokens.emplace_back(center.addObserver(
            TextFieldTextDidChangeNotification, field.get(),
            [this](const Notification&) { fieldChanges.push_back(field->text() + "|" + field->markedText()); }));
        tokens.emplace_back(center.addObserver(
            TextViewTextDidChangeNotification, area.get(),
            [this](const Notification&) { areaChanges.push_back(area->text() + "|" + area->markedText()); }));
    }
    std::shared_ptr<TextField> field;
    std::shared_ptr<TextView> area;
    std::vector<std::string> fieldChanges, areaChanges;
    std::vector<ObserverToken> tokens;
};

// The pixels of two pictures of one size that differ, as a bounding box in
// pixels (empty when none does).
Rect differingPixels(const std::string& a, const std::string& b) {
    cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    EXPECT_EQ(w, cairo_image_surface_get_width(sb));
    EXPECT_EQ(h, cairo_image_surface_get_height(sb));
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sa) +
                                                           y * cairo_image_surface_get_stride(sa));
        const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sb) +
                                                           y * cairo_image_surface_get_stride(sb));
        for (int x = 0; x < w; ++x) {
            if (ra[x] == rb[x]) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    cairo_surface_destroy(sa);
    cairo_surface_destroy(sb);
    return x1 < 0 ? Rect() : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST(ScriptedScreen, ACompositionIsMarkedUnderlinedInPlaceUntilCommittedTypedOverOrLeft) {
    auto screen = std::make_shared<ComposeScreen>();
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    const std::string dir = kqtest::artifactsDir("platform_host");
    auto out = hosted.run(
        "tap 187,100\n"
        "type \"队\"\n"
        "compose \"qiu\"\n"
        "dump " +
        dir +
        "/compose.json\n"
        "compose \"球\"\n"
        "shot " +
        dir +
        "/compose-marked.png\n"
        "commit\n"
        "shot " +
        dir +
        "/compose-committed.png\n"
        "compose \"x\"\n"
        "type \"好\"\n"
        "compose \"yz\"\n"
        "key BACKSPACE\n"
        "key BACKSPACE\n"
        "compose \"员\"\n"
        "compose \"\"\n"
        "tap 187,200\n"
        "compose \"球队\"\n"
        "key RETURN\n"
        "compose \"员\"\n");
    ASSERT_TRUE(out.ok) << out.message;
    // Each composition is a change; typing replaces it, the back key shortens
    // it, an empty one drops it.
    EXPECT_EQ(screen->fieldChanges,
              (std::vector<std::string>{"队|", "队qiu|qiu", "队球|球", "队球|", "队球x|x", "队球好|", "队球好yz|yz",
                                        "队球好y|y", "队球好|", "队球好员|员", "队球好|"}));
    EXPECT_EQ(Keyboard::primaryLanguage(), "zh-Hans");
    auto dumped = jsonParse(readFile(dir + "/compose.json").value_or(""));
    ASSERT_TRUE(dumped);
    const Json* field = nodeWithText(*dumped, "队qiu");
    ASSERT_TRUE(field);
    EXPECT_EQ((*field)["marked"], "qiu");

    // The marked text is underlined: the committed picture differs only
    // there, in the field's lower half.
    Rect changed = differingPixels(dir + "/compose-marked.png", dir + "/compose-committed.png");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(Rect(2 * 20, 2 * 100, 2 * 335, 2 * 20).contains(changed)) << changed.x() << "," << changed.y();

    // The text view: the return key commits before its line break; leaving
    // the view commits what is composed.
    EXPECT_EQ(screen->area->text(), "球队\n员");
    EXPECT_TRUE(screen->area->hasMarkedText());
    screen->area->resignFirstResponder();
    EXPECT_EQ(screen->area->text(), "球队\n员");
    EXPECT_FALSE(screen->area->hasMarkedText());
    EXPECT_EQ(screen->areaChanges,
              (std::vector<std::string>{"球队|球队", "球队|", "球队\n|", "球队\n员|员", "球队\n员|"}));
    out = hosted.run("commit\n");
    EXPECT_EQ(out.message, "s.txt:1: commit: no text field has the focus");
}

// Allows every orientation but upside down, and counts the device's notices.
class TurningScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        token = ObserverToken(NotificationCenter::defaultCenter().addObserver(
            DeviceOrientationDidChangeNotification, nullptr,
            [this](const Notification&) { seen.push_back(Application::shared().deviceOrientation()); }));
    }
    unsigned supportedInterfaceOrientations() const override { return mask; }
    unsigned mask = InterfaceOrientationMaskAllButUpsideDown;
    std::vector<DeviceOrientation> seen;
    ObserverToken token;
};

TEST(ScriptedScreen, TurningThePhoneTurnsTheScreenItAllowsAndTheWindowWithIt) {
    auto screen = std::make_shared<TurningScreen>();
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    const std::string dir = kqtest::makeTempDir("turn");
    struct Step {
        const char* turn;
        const char* orientation;  // the interface's, in the dump
        double width;             // the screen's, in points
    };
    const Step steps[] = {
        {"left", "landscape-right", 667},  // turned anticlockwise: the home button on the right
        {"right", "landscape-left", 667},
        {"right", "landscape-left", 667},  // already held so: no notice
        {"portrait", "portrait", 375},
    };
    for (const auto& step : steps) {
        auto out = hosted.run(std::string("turn ") + step.turn + "\ndump " + dir + "/t.json\n");
        ASSERT_TRUE(out.ok) << out.message;
        auto dumped = jsonParse(readFile(dir + "/t.json").value_or(""));
        ASSERT_TRUE(dumped);
        EXPECT_EQ((*dumped)["screen"]["orientation"], step.orientation) << step.turn;
        EXPECT_EQ((*dumped)["screen"]["width"], step.width) << step.turn;
        EXPECT_EQ(hosted.host->screenSize().x, step.width) << step.turn;
        EXPECT_EQ(screen->view()->frame().width(), step.width) << step.turn;
    }
    EXPECT_EQ(screen->seen,
              (std::vector<DeviceOrientation>{DeviceOrientationLandscapeLeft, DeviceOrientationLandscapeRight,
                                              DeviceOrientationPortrait}));

    // A quarter turn at a time (the window's Ctrl+Left and Ctrl+Right) goes
    // round every way of holding it; a portrait screen stays upright, and
    // so does the window.
    screen->seen.clear();
    screen->mask = InterfaceOrientationMaskPortrait;
    for (int i = 0; i < 4; ++i) hosted.client.turnDevice(DeviceTurn::QuarterLeft);
    hosted.client.turnDevice(DeviceTurn::QuarterRight);
    EXPECT_EQ(screen->seen,
              (std::vector<DeviceOrientation>{DeviceOrientationLandscapeLeft, DeviceOrientationPortraitUpsideDown,
                                              DeviceOrientationLandscapeRight, DeviceOrientationPortrait,
                                              DeviceOrientationLandscapeRight}));
    ASSERT_TRUE(hosted.run("shot " + dir + "/portrait.png\n").ok);
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientationPortrait);
    EXPECT_EQ(hosted.host->screenSize().x, 375);
}

TEST(ScriptedScreen, AQuarterTurnGoesFromWhereThePhoneIsHeldNotFromWhatAScreenMadeTheDeviceSay) {
    auto screen = std::make_shared<TurningScreen>();
    screen->mask = InterfaceOrientationMaskPortrait;
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    auto& app = Application::shared();
    // Held turned left on a screen that refuses to turn; then that screen
    // turns the device upright (the game's page does as it appears).
    hosted.client.turnDevice(DeviceTurn::QuarterLeft);
    app.setDeviceOrientation(DeviceOrientationPortrait);
    EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationLandscapeLeft);
    // A quarter to the right from turned left is upright: the device says so
    // already, so nothing is reported; the next quarter is turned right.
    hosted.client.turnDevice(DeviceTurn::QuarterRight);
    EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationPortrait);
    hosted.client.turnDevice(DeviceTurn::QuarterRight);
    EXPECT_EQ(screen->seen, (std::vector<DeviceOrientation>{DeviceOrientationLandscapeLeft, DeviceOrientationPortrait,
                                                            DeviceOrientationLandscapeRight}));
    // The script's turns are held positions too.
    ASSERT_TRUE(hosted.run("turn left\n").ok);
    EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationLandscapeLeft);

    // A turn the screen in view refused counts while that screen stays in
    // view, not once another screen has come: a screen that can turn comes
    // upright, as the window stood, and its first quarter to the left turns
    // it, though the device still says turned left.
    auto second = std::make_shared<TurningScreen>();
    screen->presentViewController(second, false);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationPortrait);
    EXPECT_EQ(DeviceHold::orientation(), DeviceOrientationPortrait);
    hosted.client.turnDevice(DeviceTurn::QuarterLeft);
    ASSERT_FALSE(second->seen.empty());
    EXPECT_EQ(second->seen.back(), DeviceOrientationLandscapeLeft);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientationLandscapeRight);
    ASSERT_TRUE(hosted.run("wait 0.1\n").ok);
    EXPECT_EQ(hosted.host->screenSize().x, 667);
}

// A field at the top, a text view, and a button where the keyboard stands.
class KeyboardScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        field = std::make_shared<TextField>(Rect(20, 80, 335, 40));
        field->setPlaceholder("手机号码");
        view()->addSubview(field);
        area = std::make_shared<TextView>(Rect(20, 160, 335, 120));
        view()->addSubview(area);
        view()->addSubview(makeButton(Rect(20, 300, 335, 44), "收起", [this] { view()->endEditing(true); }));
        view()->addSubview(makeButton(Rect(20, 560, 335, 44), "底部", [this] { ++bottomTaps; }));
    }
    std::shared_ptr<TextField> field;
    std::shared_ptr<TextView> area;
    int bottomTaps = 0;
};

TEST(ScriptedScreen, TheKeyboardsStandInStandsWhereTheKeyboardWouldWhileAFieldHasTheFocus) {
    auto screen = std::make_shared<KeyboardScreen>();
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    const std::string dir = kqtest::artifactsDir("platform_host");
    auto out = hosted.run(
        "expect-not \"请用电脑键盘输入\"\n"
        "tap \"底部\"\n"
        "tap \"手机号码\"\n"
        "expect \"请用电脑键盘输入\"\n"
        "expect \"Ctrl+V 粘贴\"\n"
        "dump " +
        dir +
        "/keyboard.json\n"
        "shot " +
        dir +
        "/keyboard.png\n"
        // The panel takes the touches on it, as the keyboard does.
        "tap 187,582\n"
        "type \"13800138000\"\n"
        "tap \"收起\"\n"
        "expect-not \"请用电脑键盘输入\"\n"
        "shot " +
        dir +
        "/keyboard-gone.png\n"
        "tap \"底部\"\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(screen->bottomTaps, 2) << "before and after the keyboard, not through it";
    EXPECT_EQ(screen->field->text(), "13800138000");

    auto dumped = jsonParse(readFile(dir + "/keyboard.json").value_or(""));
    ASSERT_TRUE(dumped);
    const Json* panelText = nodeWithText(*dumped, "⌨ 请用电脑键盘输入");
    ASSERT_TRUE(panelText);
    const Json& windows = (*dumped)["windows"];
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]["class"], "KeyboardWindow");
    EXPECT_EQ(windows[1]["children"][0]["frame"], Json::array({0, 667 - 216, 375, 216}));
    // The picture: the keyboard's grey in the band, the bottom button under
    // it only once the keyboard went.
    EXPECT_TRUE(near(rgbAt(dir + "/keyboard.png", 2 * 30, 2 * 640), 210, 213, 219));
    EXPECT_TRUE(near(rgbAt(dir + "/keyboard-gone.png", 2 * 30, 2 * 565), 110, 174, 45));

    // Turned, the panel stays along the bottom, as wide as the screen.
    ASSERT_TRUE(hosted.run("tap 187,200\nturn left\n").ok);
    ASSERT_TRUE(screen->area->isFirstResponder());
    auto windowsNow = Application::shared().windowsByLevel();
    ASSERT_EQ(windowsNow.size(), 2u);
    const Rect panel = windowsNow[1]->subviews()[0]->frame();
    EXPECT_EQ(panel, Rect(0, 375 - 216, 667, 216));
}

TEST(ScriptedScreen, CopyCutAndPasteWithTheKeysAndTheDesktopsClipboard) {
    auto screen = std::make_shared<KeyboardScreen>();
    HostedScreen hosted(screen);
    ASSERT_TRUE(hosted.opened);
    auto out = hosted.run(
        "clipboard \"138 0013 8000\"\n"
        "tap \"手机号码\"\n"
        "key CTRL+V\n"
        "expect \"138 0013 8000\"\n"
        "type \"1\"\n"
        "key CTRL+C\n"
        "expect-clipboard \"138 0013 80001\"\n"
        "key CTRL+X\n"
        "expect \"手机号码\"\n"
        "tap 187,200\n"
        "key CTRL+V\n"
        "key CTRL+V\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(screen->field->text(), "");
    EXPECT_EQ(screen->area->text(), "138 0013 80001138 0013 80001");

    out = hosted.run("tap \"收起\"\nkey CTRL+V\n");
    EXPECT_EQ(out.message, "s.txt:2: key CTRL+V: nothing has the focus to copy from or paste into");
    out = hosted.run("expect-clipboard \"другое\"\n");
    EXPECT_EQ(out.message, "s.txt:1: expect-clipboard \"другое\": the clipboard holds \"138 0013 80001\"");
}

}  // namespace

namespace {
// An application that records the addresses it is opened with.
class OpenedApplication : public ApplicationDelegate {
public:
    bool handleOpenURL(Application*, const std::string& url) override {
        opened.push_back("handle " + url);
        return url.rfind("wx", 0) == 0;
    }
    bool openURL(Application*, const std::string& url, const std::string& sourceApplication,
                 const std::string&) override {
        opened.push_back("open " + url + " from " + sourceApplication);
        return true;
    }
    std::vector<std::string> opened;
};
}  // namespace

// Another application opening the program with an address: the address
// reaches the delegate's handleOpenURL, or its openURL when the script names
// the sending application; an address nothing takes fails no step.
TEST(ScriptedScreen, AnAddressOpenedFromOutsideReachesTheApplicationDelegate) {
    HostedScreen hosted(std::make_shared<ViewController>());
    ASSERT_TRUE(hosted.opened);
    auto app = std::make_shared<OpenedApplication>();
    Application::shared().setDelegate(app);
    auto out = hosted.run(
        "open \"wx1234://oauth?code=1\"\n"
        "open \"tencent100://share\" FROM \"com.tencent.mqq\"\n"
        "open \"nothing://here\"\n");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(app->opened,
              (std::vector<std::string>{"handle wx1234://oauth?code=1", "open tencent100://share from com.tencent.mqq",
                                        "handle nothing://here"}));
    Application::shared().setDelegate(nullptr);
}
