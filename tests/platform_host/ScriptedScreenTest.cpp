// The toolkit's screens driven through the headless host by a script, the
// way the end-to-end tests drive the program: a tap focuses a text field and
// typing fills it, a button acts, a drag moves a view through its pan
// gesture, Escape leaves a pushed screen; the dump and the picture show what
// is on the screen.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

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
    button->addTarget(nullptr, [action = std::move(action)](Control*, unsigned) { action(); },
                      ControlEventTouchUpInside);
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

Rgb pixelAt(const std::string& png, int x, int y) {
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
    AnimationClock::finishAll();
    kqtest::resetState();
    Application::shared().reset();
    auto screen = std::make_shared<FormScreen>();
    auto nav = NavigationController::withRoot(screen);
    nav->setNavigationBarHidden(true);
    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();

    ApplicationHostClient client;
    HostConfig config;
    config.headless = true;
    client.setDrawScale(config.scale);
    DesktopHost host(config, client);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;

    const std::string dir = kqtest::makeTempDir("scripted");
    ScriptRunner runner(host);
    auto outcome = runner.runText("tap \"请输入文字\"\n"
                                  "type \"你好 kelvo\"\n"
                                  "key BACKSPACE\n"
                                  "tap \"发送\"\n"
                                  "expect \"你输入了：你好 kelv\"\n"
                                  "drag 60,300 260,500 0.5\n"
                                  "dump " + dir + "/tree.json\n"
                                  "shot " + dir + "/screen.png\n"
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
    EXPECT_TRUE(near(pixelAt(png, 2 * 30, 2 * 135), 110, 174, 45));
    EXPECT_TRUE(near(pixelAt(png, static_cast<int>(2 * (square.x() + 5)), static_cast<int>(2 * (square.y() + 5))),
                     30, 144, 255));
    EXPECT_TRUE(near(pixelAt(png, 2 * 300, 2 * 600), 255, 255, 255));

    host.close();
    window.reset();
    AnimationClock::finishAll();
    Application::shared().reset();
    kqtest::resetState();
}

}  // namespace
