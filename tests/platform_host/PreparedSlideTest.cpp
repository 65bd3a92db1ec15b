// A page pushed on a stack is laid out, its pictures decoded and drawn into
// its picture before its slide starts, so the frames of the slide (and of
// the back gesture that takes it away again) lay nothing out and decode
// nothing: counted by the frame record (KQ_FRAME_LOG) of the headless host
// driven by a script, as the program runs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform_host/HostedScreen.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// A view that counts its layouts and lays its label out.
class CountingView : public View {
public:
    std::atomic<int>* layouts = nullptr;
    std::shared_ptr<Label> label = std::make_shared<Label>();
    CountingView() { addSubview(label); }
    void layoutSubviews() override {
        if (layouts) ++*layouts;
        label->setFrame(bounds().insetBy(10, 10));
    }
};

// A 32 x 32 picture made (decoded) when first drawn, counting its makings.
ImagePtr countedPicture(std::atomic<int>& decoded) {
    return Image::deferred(32, 32, 1, [&decoded] {
        ++decoded;
        return Image::withColor(Color::rgb(0, 160, 80), {32, 32});
    });
}

class Opener : public ViewController {
public:
    std::atomic<int> layouts{0};
    std::atomic<int> decoded{0};
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        auto open = Button::withType(ButtonType::Custom);
        open->setFrame({20, 400, 335, 44});
        open->setTitle("下一页");
        open->setTitleColor(Color::white());
        open->setBackgroundColor(Color::rgb(110, 174, 45));
        open->addTarget(
            nullptr,
            [this](Control*, unsigned) {
                auto next = std::make_shared<ViewController>();
                next->view()->setBackgroundColor(Color::rgb(250, 250, 250));
                auto counted = std::make_shared<CountingView>();
                counted->layouts = &layouts;
                counted->setFrame({20, 100, 335, 60});
                counted->label->setText("第二页");
                next->view()->addSubview(counted);
                auto picture = std::make_shared<ImageView>(Rect{20, 200, 64, 64});
                picture->setImage(countedPicture(decoded));
                next->view()->addSubview(picture);
                navigationController()->pushViewController(next, true);
            },
            ControlEventTouchUpInside);
        view()->addSubview(open);
    }
};

TEST(PreparedSlide, APushAndTheBackGestureLayOutAndDecodeNothingInTheirFrames) {
    const std::string file = kqtest::makeTempDir("prepared-slide") + "/frames.log";
    ::setenv("KQ_FRAME_LOG", file.c_str(), 1);
    auto opener = std::make_shared<Opener>();
    auto nav = NavigationController::withRoot(opener);
    nav->setNavigationBarHidden(true);
    kqtest::HostedScreen hosted(nav);
    ASSERT_TRUE(hosted.opened) << hosted.error;
    const uint64_t decodedOnMain = picturesDecodedOnMainThread();
    auto outcome = hosted.run(
        "wait 0.2\n"
        "tap \"下一页\"\n"
        "expect \"第二页\" WITHIN 3\n"
        "wait 0.6\n"
        "drag 2,300 330,300 0.4\n"
        "wait 0.6\n"
        "expect-not \"第二页\"\n",
        "slide.txt");
    EXPECT_TRUE(outcome.ok) << outcome.message;
    hosted.host->close();
    ::unsetenv("KQ_FRAME_LOG");
    EXPECT_EQ(opener->layouts.load(), 1) << "laid out once, before its slide";
    EXPECT_EQ(opener->decoded.load(), 1);
    EXPECT_EQ(picturesDecodedOnMainThread(), decodedOnMain) << "decoded on the pool";

    // From the push's preparation on: the slide's frames, the page at rest,
    // the gesture's preparation and frames.
    const auto lines = kqtest::recordLines(file);
    size_t prepares = 0, framesAfter = 0;
    for (const auto& w : lines) {
        if (w[0] == "prepare") ++prepares;
        if (w[0] != "frame" || prepares == 0) continue;
        ASSERT_EQ(w.size(), 8u);
        ++framesAfter;
        EXPECT_EQ(w[6], "0") << "a view laid out in the frame at " << w[1];
        EXPECT_EQ(w[7], "0") << "a picture decoded in the frame at " << w[1];
    }
    EXPECT_GE(prepares, 4u) << "both pages of the push and of the gesture";
    EXPECT_GE(framesAfter, 10u) << readFile(file).value_or("");
}

}  // namespace
