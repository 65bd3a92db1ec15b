#pragma once
// The screen fixture for the live overlays: a window of the chosen size with
// a host view, a delegate that records what it hears, makers of the records
// the overlays read, and readers of frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "live/KQPasterViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/screens/ScreenTest.h"

namespace livetest {

using kqtest::containsText;
using kqtest::Hidden;
using kqtest::texts;

class LiveTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A window of `width` x `height` points (portrait 375 x 667 by default)
    // holding the host view the overlays go into.
    void useScreen(double width, double height);

    std::shared_ptr<platform::View> host;
};

// Records the overlay's messages in order.
class RecordingDelegate : public KQPasterViewDelegate {
public:
    void getTeamsPlayers() override { heard.push_back("getTeamsPlayers"); }
    void removePasterView() override { heard.push_back("removePasterView"); }
    void backHalfScreen() override { heard.push_back("backHalfScreen"); }
    std::vector<std::string> heard;
};

std::shared_ptr<KQGameEventDescripsModel> event(const std::string& a, const std::string& b, const std::string& node,
                                                const std::string& text = "");
std::shared_ptr<Model> game(const std::string& home = "猛龙队", const std::string& guest = "飞鹰队",
                            const std::string& league = "城市篮球联赛");

// The first label under the view that shows the text.
std::shared_ptr<platform::Label> labelWithText(const std::shared_ptr<platform::View>& view, const std::string& text);
// The frame of a view in the coordinates of `ancestor`.
platform::Rect frameIn(const std::shared_ptr<platform::View>& view, const std::shared_ptr<platform::View>& ancestor);

// Whether `top` is drawn over `under`: `top` lies inside it, or its branch
// comes after `under`'s among the subviews of the nearest view holding both.
::testing::AssertionResult drawnOver(const std::shared_ptr<const platform::View>& top,
                                     const std::shared_ptr<const platform::View>& under);

// Rectangles equal to within a millionth of a point.
::testing::AssertionResult rectNear(const platform::Rect& a, const platform::Rect& b);

// The live player's controls as a person finds them in the window, shown or
// hidden: a button by what it says to a reader ("返回", "暂停", "赞", "收藏",
// "分享", "小屏", "锁屏", "对战双方"); the quality title button (the button
// of text beside the quality arrow on the top bar) and a quality's entry ("超清", "高清", "标清")
// of the quality list; the volume slider and the volume picture (sound or
// none). Null when none.
std::shared_ptr<const platform::Button> liveButton(const std::shared_ptr<platform::View>& root,
                                                   const std::string& label);
std::shared_ptr<const platform::Button> qualityTitle(const std::shared_ptr<platform::View>& root);
std::shared_ptr<const platform::Button> qualityEntry(const std::shared_ptr<platform::View>& root,
                                                     const std::string& quality);
std::shared_ptr<const platform::Slider> volumeSlider(const std::shared_ptr<platform::View>& root);
std::shared_ptr<const platform::ImageView> volumePicture(const std::shared_ptr<platform::View>& root);
// Whether the controls show: the back-to-half-screen button and every view
// it lies in are shown.
bool controlsShown(const std::shared_ptr<platform::View>& root);

// What lies over the live player's picture, as found in the window (a score
// strip of a type, the open head-to-head board).
using kqtest::viewOf;
// Whether the first-use tip's picture is up.
bool tipShown(const std::shared_ptr<platform::View>& root);

// Writes the view (drawn at scale 2) as PNG under the build's artifacts/live.
std::string writeSnapshot(const std::shared_ptr<platform::View>& view, const std::string& name);

}  // namespace livetest
