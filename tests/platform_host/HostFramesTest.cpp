// The frames the headless host draws as the screen changes, read from its
// frame record (KQ_FRAME_LOG): what changes where nothing of it shows (a
// view in no window or beyond the screen's edge, a layout that moves
// nothing) draws no frame, and a change on the screen draws its part alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/platform_host/HostedScreen.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// The record's frame lines, each as its words.
std::vector<std::vector<std::string>> frameLines(const std::string& file) {
    auto frames = kqtest::recordLines(file);
    frames.erase(std::remove_if(frames.begin(), frames.end(), [](const auto& w) { return w[0] != "frame"; }),
                 frames.end());
    return frames;
}

TEST(HostFrames, AChangeThatShowsNowhereDrawsNoFrame) {
    const std::string file = kqtest::makeTempDir("host-frames") + "/frames.log";
    ::setenv("KQ_FRAME_LOG", file.c_str(), 1);
    kqtest::HostedScreen hosted;
    ASSERT_TRUE(hosted.opened) << hosted.error;
    auto& window = *hosted.window;
    auto& host = *hosted.host;
    window.setBackgroundColor(Color::white());
    auto shown = std::make_shared<Label>(Rect{20, 100, 200, 30});
    shown->setText("比分 0 : 0");
    window.addSubview(shown);
    auto beyond = std::make_shared<Label>(Rect{400, 100, 200, 30});
    beyond->setText("屏幕外");
    window.addSubview(beyond);
    auto loose = std::make_shared<Label>(Rect{20, 200, 200, 30});
    loose->setText("不在窗口里");
    host.runFor(0.1);
    const size_t first = frameLines(file).size();
    ASSERT_GE(first, 1u);

    const struct {
        const char* what;
        std::function<void()> change;
    } nowhere[] = {
        {"a view in no window", [&] { loose->setText("还是不在窗口里"); }},
        {"a view beyond the screen's edge", [&] { beyond->setText("仍在屏幕外"); }},
        {"a layout that moves nothing", [&] { window.setNeedsLayout(); }},
    };
    for (const auto& c : nowhere) {
        c.change();
        host.runFor(0.1);
        EXPECT_EQ(frameLines(file).size(), first) << c.what << ": no frame";
        EXPECT_FALSE(hosted.client.needsDisplay()) << c.what << ": taken as drawn";
    }

    shown->setText("比分 1 : 0");
    host.runFor(0.1);
    host.close();
    ::unsetenv("KQ_FRAME_LOG");
    const auto frames = frameLines(file);
    ASSERT_EQ(frames.size(), first + 1);
    EXPECT_NE(frames.back()[2], "whole") << "the label's part alone";
}

}  // namespace
