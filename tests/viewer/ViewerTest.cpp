// The venue camera viewer in a small host screen, driven through the view
// tree on the virtual clock: the court shown at entry, the controls and
// their timers, the picker and the page tip, network changes and the
// application resigning and becoming active. Cameras are addresses that
// never answer, so every player stays loading.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCourtListModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "viewer/VNMovieViewController.h"
#include "playback/VNPagesTipView.h"
#include "playback/PageCell.h"
#include "engine/MediaPlayer.h"
#include "tests/playback/SilentServer.h"
#include "tests/support/TestSupport.h"
#include "widgets/VNAlertView.h"
#include "widgets/VNScrollView.h"
#include "tests/support/Taps.h"

using platform::Json;
using platform::Rect;
using platform::RunLoop;

namespace {

// Addresses count from 0 and names from 1, so cameras(2) gives cam0 as "1号机位" and cam1 as "2号机位".
Json cameras(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(Json{{"livePath", playbacktest::SilentServer::shared().url("cam" + std::to_string(i))},
                            {"name", std::to_string(i + 1) + "号机位"}});
    return list;
}

// isMain is Json so that a test can pass a number or text. A null camera list leaves the key out,
// which differs from an empty array: the entry rules below treat the two differently.
std::shared_ptr<Model> court(const std::string& name, const Json& isMain, const Json& cameraList,
                             const std::string& sport = "篮球") {
    Json d{{"name", name}, {"sportType", sport}, {"isMain", isMain}};
    if (!cameraList.is_null()) d["cameraList"] = cameraList;
    return Model::initWithDictionary(d);
}

// Walks the view tree depth first, a parent before its subviews, and appends the views of type T
// to `out`. The starting view must not be null, because its subviews are read without a check.
template <class T, class V>
void collect(const std::shared_ptr<V>& v, std::vector<std::shared_ptr<T>>& out) {
    if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
    for (const auto& s : v->subviews()) collect(s, out);
}

std::string viewerImageName(const platform::ImagePtr& image) { return image ? image->name() : ""; }

struct ViewerTest : ::testing::Test {
    // Shared state is reset before the window exists, and the network is forced to status 2,
    // Wi-Fi, so the viewer opens without a network alert.
    void SetUp() override {
        kqtest::resetState();
        platform::Application::shared().reset();
        platform::Reachability::forceStatus(2);
        KelvoMediaPlayer::setCacheType(1);
        window = std::make_shared<platform::Window>();
        root = std::make_shared<platform::ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // The players are released before the viewer goes. The forced network status is lifted, and
    // the run loop is reset last so that no pending timer fires into the next test.
    void TearDown() override {
        if (viewer) viewer->releaseResource();
        viewer.reset();
        window.reset();
        root.reset();
        platform::Application::shared().reset();
        platform::Reachability::forceStatus(std::nullopt);
        KQUtility::setShouldOrientationAll(false);
        RunLoop::main().reset();
    }

    // Opens the viewer as the venue detail does.
    void open(const std::vector<std::shared_ptr<Model>>& courts, const Json& stadium = Json{{"networkType", "光纤"}}) {
        viewer = VNMovieViewController::initWithCourtArray(courts, "星光篮球馆", "",
                                                           *KQCourtStadiumModel::initWithDictionary(stadium));
        // The completion holds its own pointer, so it does not depend on the `viewer` field still
        // being set when it runs.
        auto v = viewer;
        // The status bar is hidden before presentFinished(), in the same order as the completion a
        // real presentation would run.
        root->presentViewController(viewer, false, [v] {
            platform::Application::shared().setStatusBarHidden(true);
            v->presentFinished();
        });
    }
    // The second court, index 1, is the main one, so the viewer opens with three cameras. Many
    // sizes below follow from this: three pages of 667 points and three players.
    void openThreeCourts() {
        open({court("1号场", 0, cameras(2)), court("2号场", 1, cameras(3), "足球"), court("3号场", 0, cameras(1))});
    }
    // Searches from the window down and returns the first visible alert, or null when there is
    // none.
    std::shared_ptr<VNAlertView> alert() {
        std::vector<std::shared_ptr<VNAlertView>> all;
        collect(window, all);
        for (auto& a : all)
            if (a->isVisible()) return a;
        return nullptr;
    }
    void post(const std::string& name, std::any object = {}) {
        platform::NotificationCenter::defaultCenter().post(name, nullptr, std::move(object));
    }
    // std::any keeps the exact type, so the status travels as an int. Only the notification
    // carries it; the forced Reachability status stays as it was.
    void checkNet(int status) { post("checkNet", std::any(status)); }
    // Reads the volume from the engine's player for that page. at() throws for a page without a
    // player, and the viewer must have a streaming engine at the time of the call.
    int volume(int page) {
        return engine::audio_get_volume(
            viewer->liveStreamingEngine()->mediaPlayerDic().at(page)->mediaplayer()->enginePlayer());
    }
    bool presented() { return root->presentedViewController() == viewer; }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<VNMovieViewController> viewer;
};

}  // namespace

// Pins the choice of court: the last main court with a camera list wins, and without a main court
// the first one is taken. The static courtAtEntry is checked by itself, then one case is repeated
// in a real viewer.
TEST_F(ViewerTest, CourtShownAtEntry) {
    Json none;  // no camera list
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Model>> courts;
        long selected;
        size_t cameraCount;
    } cases[] = {
        {"no court", {}, 0, 0},
        {"no main court: the first", {court("a", 0, cameras(2)), court("b", 0, cameras(3))}, 0, 2},
        {"third of four is main",
         {court("a", 0, cameras(1)), court("b", 0, cameras(2)), court("c", 1, cameras(3)), court("d", 0, cameras(4))},
         2,
         3},
        {"two main courts: the later", {court("a", 1, cameras(1)), court("b", 1, cameras(2))}, 1, 2},
        {"the only main court is empty", {court("a", 0, cameras(2)), court("b", 1, Json::array())}, 0, 0},
        {"main without list, then main with one",
         {court("a", 1, none), court("b", 0, cameras(1)), court("c", 1, cameras(2))},
         2,
         2},
        {"no main, first without cameras", {court("a", 0, none), court("b", 0, cameras(2))}, 0, 0},
        {"main as text", {court("a", 0, cameras(1)), court("b", "1", cameras(3))}, 1, 3},
    };
    // In "the only main court is empty" index and list come apart: the index is 0, yet the list is
    // empty although court 0 has two cameras. A main court with no list at all does not count
    // against a later one, so that case gives index 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [selected, list] = VNMovieViewController::courtAtEntry(c.courts);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(list.size(), c.cameraCount);
        EXPECT_EQ(VNMovieViewController::majorCameraIndex(list), 0) << "the first camera of any list";
    }
    // In the viewer: the pages, the players and the picker's highlight follow.
    open({court("a", 0, cameras(1)), court("b", 0, cameras(2)), court("c", 1, cameras(3)), court("d", 0, cameras(4))});
    EXPECT_EQ(viewer->selectedCourtIndex(), 2);
    EXPECT_EQ(viewer->courtArray().size(), 3u);
    // One player per camera of the chosen court, not of all four courts, which have ten cameras
    // together.
    EXPECT_EQ(viewer->liveStreamingEngine()->mediaPlayerDic().size(), 3u);
    ASSERT_TRUE(viewer->swithCamer());
    EXPECT_EQ(viewer->swithCamer()->selectedIndex, 2);
    EXPECT_EQ(viewer->scrollView()->contentOffset().x, 0);
}

// Fixes the geometry on a 667 by 375 landscape screen. Later tests tap at points worked out from
// these frames, so a changed frame here also moves their targets.
TEST_F(ViewerTest, LayoutOfThePresentedViewer) {
    openThreeCourts();
    EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(KQUtility::shouldOrientationAll());
    EXPECT_EQ(platform::Application::shared().statusBarOrientation(), platform::InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(viewer->view()->frame().size, (platform::Size{667, 375}));
    EXPECT_EQ(viewer->topViewBG()->frame(), (Rect{0, 0, 667, 50}));
    auto title = std::dynamic_pointer_cast<platform::Label>(
        viewer->topViewBG()->viewWithTag(VNMovieViewController::kTitleTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "星光篮球馆");
    // 50 points stay free on both sides: 667 - 2 * 50 = 567.
    EXPECT_EQ(title->frame(), (Rect{50, 15, 567, 20}));
    EXPECT_EQ(viewer->bottomViewBG()->frame(), (Rect{0, 325, 667, 50}));
    // Centred in the bottom bar: (667 - 40) / 2 = 313.5. The frame is relative to the bar, which
    // starts at 325, so the button's centre in the window is (333.5, 345), the point the other
    // tests tap.
    EXPECT_EQ(viewer->switchButton()->frame(), (Rect{313.5, 0, 40, 40}));
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_1");
    EXPECT_EQ(viewer->scrollView()->contentSize(), (platform::Size{667 * 3, 375}));
    // The tap surface covers the three pages and scrolls with them, so a tap reaches it whichever
    // page is showing.
    EXPECT_EQ(viewer->mediaControl()->frame(), (Rect{0, 0, 667 * 3, 375}));
    EXPECT_EQ(viewer->mediaControl()->superview(), viewer->scrollView());
    EXPECT_EQ(viewer->scrollView()->subviews().back(), viewer->mediaControl());  // above the cameras
    // The right edge stays 20 points from the screen's: 667 - 180 - 20 = 467. The height is 180 *
    // 9 / 16 = 101.25, centred at 136.875.
    EXPECT_EQ(viewer->networkInfoTextView()->frame(), (Rect{467, (375 - 101.25) / 2, 180, 101.25}));
    // Only the network type was given to open(), so both bandwidths read 未知.
    EXPECT_EQ(viewer->networkInfoTextView()->text(), "\r\n网络类型: 光纤\r\n上行带宽: 未知\r\n下行带宽: 未知");
    EXPECT_EQ(viewer->swithCamer()->frame(), (Rect{0, 0, 667, 375}));
    EXPECT_EQ(viewer->view()->subviews().back(), viewer->swithCamer());  // the picker on top
    // Its strip of courts stands 40 points above the viewer's vertical centre.
    EXPECT_EQ(viewer->swithCamer()->bgScrollView->frame(), (Rect{0, (375 - 155) / 2.0 - 40, 667, 155}));

    // A missing value, an empty text and a null are all shown as 未知, and a number is written out
    // as text.
    struct {
        Json dict;
        const char* text;
    } panels[] = {
        {Json(), "\r\n网络类型: 未知\r\n上行带宽: 未知\r\n下行带宽: 未知"},
        {Json{{"networkType", ""}, {"realityUplink", nullptr}, {"realityDownlink", "200M"}},
         "\r\n网络类型: 未知\r\n上行带宽: 未知\r\n下行带宽: 200M"},
        {Json{{"networkType", "4G"}, {"realityUplink", 100}, {"realityDownlink", "1G"}},
         "\r\n网络类型: 4G\r\n上行带宽: 100\r\n下行带宽: 1G"},
    };
    for (const auto& p : panels)
        EXPECT_EQ(VNMovieViewController::networkInfoText(*KQCourtStadiumModel::initWithDictionary(p.dict)), p.text);
}

// Follows one viewer through its hide timer: 2 s after loading, 5 s after a tap or a press of the
// switch button. The clock is stopped just short of the limit and then moved just past it, so both
// a timer that is too early and one that is too late fail.
TEST_F(ViewerTest, ControlsHideAfterTwoThenFiveSecondsAndThePickerFollowsTheButton) {
    openThreeCourts();
    EXPECT_TRUE(viewer->isPickerShown());
    RunLoop::main().advance(1.9);
    EXPECT_FALSE(viewer->mediaHide());
    RunLoop::main().advance(0.2);  // 2.0 s after loading
    EXPECT_TRUE(viewer->mediaHide());
    EXPECT_TRUE(viewer->topViewBG()->isHidden());
    EXPECT_TRUE(viewer->bottomViewBG()->isHidden());
    EXPECT_TRUE(viewer->networkInfoTextView()->isHidden());
    // The picker goes away with the controls and the button returns to its closed image; the two
    // must agree at every step below.
    EXPECT_FALSE(viewer->isPickerShown());
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_0");

    // tapReaches also checks which view receives the tap. The point lies between the bars, and
    // with the picker gone the tap surface is the one hit.
    ASSERT_TRUE(kqtest::tapReaches(*window, {300, 200}, *viewer->mediaControl()));  // the tap surface shows them
    EXPECT_FALSE(viewer->mediaHide());
    EXPECT_FALSE(viewer->topViewBG()->isHidden());
    RunLoop::main().advance(4.9);
    EXPECT_FALSE(viewer->mediaHide());
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(viewer->mediaHide());

    ASSERT_TRUE(kqtest::tapReaches(*window, {300, 200}, *viewer->mediaControl()));
    // 3 s pass before the press and 4.9 s after it, 7.9 s in total. The controls are still there
    // only because the press started the 5 s again.
    RunLoop::main().advance(3);
    ASSERT_TRUE(
        kqtest::tapReaches(*window, {333.5, 345}, *viewer->switchButton()));  // the switch button opens the picker
    EXPECT_TRUE(viewer->isPickerShown());
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_1");
    RunLoop::main().advance(4.9);  // the press restarted the 5 s
    EXPECT_FALSE(viewer->mediaHide());
    // Pressed again: the open picker lies over the button and closes.
    ASSERT_TRUE(kqtest::tapReaches(*window, {333.5, 345}, *viewer->swithCamer()));
    EXPECT_FALSE(viewer->isPickerShown());
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_0");
    // With the picker closed the same point reaches the button again.
    ASSERT_TRUE(kqtest::tapReaches(*window, {333.5, 345}, *viewer->switchButton()));
    EXPECT_TRUE(viewer->isPickerShown());
    // A tap beside the buttons closes the picker, and the button follows.
    ASSERT_TRUE(kqtest::tapReaches(*window, {30, 320}, *viewer->swithCamer()));
    EXPECT_FALSE(viewer->isPickerShown());
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_0");
    // A tap on the pages while shown hides the controls at once.
    ASSERT_TRUE(kqtest::tapReaches(*window, {300, 200}, *viewer->mediaControl()));
    EXPECT_TRUE(viewer->mediaHide());
}

TEST_F(ViewerTest, DraggingTheStripOfManyCourtsStopsTheHideTimer) {
    // Thirteen courts: four rows of buttons, more than the strip shows, so a
    // finger can move it.
    std::vector<std::shared_ptr<Model>> courts;
    // The first court is the main one, and one camera each keeps the number of players small.
    for (int i = 1; i <= 13; ++i) courts.push_back(court(std::to_string(i) + "号场", i == 1 ? 1 : 0, cameras(1)));
    open(courts);
    ASSERT_TRUE(viewer->isPickerShown());
    // Converting to a null view gives window coordinates, which simulateDrag needs.
    const Rect strip = viewer->swithCamer()->bgScrollView->convertRect(viewer->swithCamer()->bgScrollView->bounds(),
                                                                       nullptr);
    // From 10 points above the strip's lower edge to 10 below its upper edge: 215 up to 80, a move
    // of 135 points within the strip.
    window->simulateDrag({strip.midX(), strip.maxY() - 10}, {strip.midX(), strip.y() + 10}, 0.3, 10, true);
    // Longer than both the 2 s and the 5 s limit, so a timer still running would have hidden the
    // controls and the picker.
    RunLoop::main().advance(10);
    EXPECT_FALSE(viewer->mediaHide());
    EXPECT_TRUE(viewer->isPickerShown());
}

TEST_F(ViewerTest, PickerSwitchesCourtFromItsFirstCamera) {
    openThreeCourts();
    EXPECT_EQ(viewer->selectedCourtIndex(), 1);
    // Kept for comparison: changing the court must build a new engine, not reuse the old one with
    // other cameras.
    auto engineBefore = viewer->liveStreamingEngine();
    // The third court's button, by its name.
    std::vector<std::shared_ptr<const platform::Label>> labels;
    collect(viewer->swithCamer(), labels);
    std::shared_ptr<const platform::Label> third;
    // The buttons' names carry two leading spaces, so the text is matched with them.
    for (auto& l : labels)
        if (l->text() == "  3号场") third = l;
    ASSERT_TRUE(third);
    // A point inside the label, given in window coordinates for the tap.
    auto centre = third->convertPoint({60, 20}, window.get());
    ASSERT_TRUE(kqtest::tapReaches(*window, centre, *viewer->swithCamer()));
    // The third court has a single camera, so the players, the scrolling width and the tap surface
    // all shrink from three pages to one.
    EXPECT_EQ(viewer->selectedCourtIndex(), 2);
    EXPECT_EQ(viewer->courtArray().size(), 1u);
    EXPECT_FALSE(viewer->isPickerShown());
    EXPECT_EQ(viewerImageName(viewer->switchButton()->backgroundImageForState(0)), "icon_直播_0");
    EXPECT_NE(viewer->liveStreamingEngine(), engineBefore);
    EXPECT_EQ(viewer->liveStreamingEngine()->mediaPlayerDic().size(), 1u);
    EXPECT_EQ(viewer->scrollView()->contentSize(), (platform::Size{667, 375}));
    EXPECT_EQ(viewer->mediaControl()->frame(), (Rect{0, 0, 667, 375}));
    // The next picker highlights the new court.
    RunLoop::main().advance(0.5);
    // The picker was closed by the choice, so the button is reachable and opens it again.
    ASSERT_TRUE(kqtest::tapReaches(*window, {333.5, 345}, *viewer->switchButton()));
    EXPECT_EQ(viewer->swithCamer()->selectedIndex, 2);

    // A court index out of range keeps the cameras and still reloads from page 0.
    auto engine = viewer->liveStreamingEngine();
    // There are only courts 0 to 2. The index is ignored for the cameras, so the list keeps its
    // one entry, but the engine is still replaced.
    viewer->switchCamera(9);
    EXPECT_EQ(viewer->courtArray().size(), 1u);
    EXPECT_NE(viewer->liveStreamingEngine(), engine);
}

// Covers what happens when a page settles: the sound moves to the visible camera and the page tip
// appears for 3 s.
TEST_F(ViewerTest, PagingShowsTheTipAndOnlyTheVisibleCameraIsHeard) {
    openThreeCourts();             // the second court, three cameras
    RunLoop::main().advance(2.5);  // controls and picker gone
    auto pages = viewer->scrollView();
    // Moving the offset in code makes no gesture, so the settling callback is called by hand.
    // Offset 1334 is page 2, the last of three.
    pages->setContentOffset({667 * 2, 0});
    viewer->scrollViewDidEndDecelerating(pages.get());
    EXPECT_EQ(volume(0), 0);
    EXPECT_EQ(volume(1), 0);
    EXPECT_GT(volume(2), 0);
    auto tip = viewer->pagesTipView();
    ASSERT_TRUE(tip);
    // Centred across the screen: (667 - 475) / 2 = 96.
    EXPECT_EQ(tip->frame(), (Rect{96, 275, 475, 41}));
    EXPECT_EQ(tip->superview(), viewer->view());
    // Collects the numbers that can be seen, leaving out hidden and empty cells. On the last of
    // three pages these are the previous page and the current one.
    std::vector<std::string> shown;
    for (const auto& v : tip->subviews()) {
        auto cell = std::dynamic_pointer_cast<PageCell>(v);
        if (cell && !cell->isHidden() && !cell->titleLabel->text().empty()) shown.push_back(cell->titleLabel->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3"}));
    RunLoop::main().advance(2.9);
    EXPECT_TRUE(tip->superview());
    RunLoop::main().advance(0.2);  // 3 s
    // The tip must leave the view tree and the viewer must also drop it. The local pointer keeps
    // it alive for the first check.
    EXPECT_FALSE(tip->superview());
    EXPECT_FALSE(viewer->pagesTipView());

    // A drag that begins stops the tip's timer; the tip stays.
    viewer->scrollViewDidEndDecelerating(pages.get());
    viewer->scrollViewWillBeginDragging(pages.get());
    RunLoop::main().advance(5);
    EXPECT_TRUE(viewer->pagesTipView());

    // A real drag to the next page from the first.
    pages->setContentOffset({0, 0});
    // 400 points to the left from page 0 settle on page 1, at 667. The callbacks now come from the
    // scroll view itself, and the sound must follow without a call by hand.
    window->simulateDrag({500, 200}, {100, 200}, 0.3, 10);
    RunLoop::main().advance(2);
    EXPECT_EQ(pages->contentOffset().x, 667);
    EXPECT_GT(volume(1), 0);
    EXPECT_EQ(volume(0), 0);
}

// With one page there is nothing to scroll to, yet a swipe must still be answered with a tip, here
// holding a single cell.
TEST_F(ViewerTest, OneCameraShowsTheOnePageTipOnASwipe) {
    open({court("a", 1, cameras(1))});
    RunLoop::main().advance(2.5);
    window->simulateDrag({400, 200}, {200, 200}, 0.1, 5);
    auto tip = viewer->pagesTipView();
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->subviews().size(), 1u);
    RunLoop::main().advance(3.1);
    EXPECT_FALSE(viewer->pagesTipView());
    // The move callback: a touch more than 60 points from where the last ended.
    viewer->scrollView()->moveHandler(61);
    EXPECT_TRUE(viewer->pagesTipView());
}

// Runs the network notification against the stored playing rule. Wi-Fi reloads at once and no
// network only warns. Mobile data leaves when the rule is Wi-Fi only or missing, asks when mobile
// data is allowed, and does nothing for an unknown rule.
TEST_F(ViewerTest, NetworkChangesWithEveryRule) {
    struct Case {
        int status;
        const char* rule;     // "" nothing stored
        const char* message;  // "" no alert
        int answer;           // the button pressed; -1 none
        // `reloaded` expects a new engine that starts at page 0; `leaves` expects the viewer to be
        // dismissed once the alert is answered.
        bool reloaded, leaves;
    } cases[] = {
        {2, "KQ_Allow_Wifi_PlayVideo", "", -1, true, false},
        {0, "KQ_Allow_WWAN_PlayVideo", "未连接到互联网请检查网络", 0, false, false},
        {1, "KQ_Allow_Wifi_PlayVideo", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！", 0, false,
         true},
        {1, "", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！", 0, false, true},
        {1, "KQ_Allow_WWAN_PlayVideo", "当前网络无wifi，继续观看可能会被运营商收取流量费用", 1, true, false},
        {1, "KQ_Allow_WWAN_PlayVideo", "当前网络无wifi，继续观看可能会被运营商收取流量费用", 0, false, true},
        {1, "其他", "", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.rule + " answer " + std::to_string(c.answer));
        // Without a stored rule the key is removed, since a value from the previous case would
        // otherwise still apply.
        if (*c.rule) platform::UserDefaults::standard().setString("user_netState_key", c.rule);
        else platform::UserDefaults::standard().remove("user_netState_key");
        openThreeCourts();
        RunLoop::main().advance(2.5);
        // Moves off the first page, so that the return to offset 0 after a reload can be seen.
        viewer->scrollView()->setContentOffset({667 * 2, 0});  // on the third camera
        auto engine = viewer->liveStreamingEngine();
        checkNet(c.status);
        auto a = alert();
        if (*c.message) {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->titleLabel()->text(), "提示");
            EXPECT_EQ(a->messageLabel()->text(), c.message);
            // While the alert is up a settled drag plays nothing.
            viewer->scrollViewDidEndDecelerating(viewer->scrollView().get());
            // Settling on page 2 normally mutes pages 0 and 1, as the paging test shows. Both
            // still have sound, so the callback did nothing while the alert was up.
            EXPECT_GT(volume(0), 0);
            EXPECT_GT(volume(1), 0);
            if (c.status == 1 && std::string(c.rule) == "KQ_Allow_WWAN_PlayVideo") {
                EXPECT_EQ(a->buttons().size(), 2u);
            }
            // Button 1 continues on mobile data. Button 0 leaves the viewer there, but for the
            // lost connection it just closes the alert.
            a->dismissWithClickedButtonIndex(c.answer, false);
            RunLoop::main().advance(1);
        } else {
            EXPECT_FALSE(a);
        }
        // The engine must exist as well as differ: after leaving it is null, which also differs
        // from the old one but is no reload.
        EXPECT_EQ(viewer->liveStreamingEngine() && viewer->liveStreamingEngine() != engine, c.reloaded);
        if (c.reloaded) EXPECT_EQ(viewer->scrollView()->contentOffset().x, 0);
        EXPECT_EQ(presented(), !c.leaves);
        if (c.leaves) {
            // Leaving has to undo what opening set: the hidden status bar, the free orientation
            // and the players.
            EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
            EXPECT_FALSE(KQUtility::shouldOrientationAll());
            EXPECT_FALSE(viewer->liveStreamingEngine());
        } else {
            // Cases that stay are closed here, because the same root screen presents the next
            // viewer.
            viewer->doBack();
            RunLoop::main().advance(1);
        }
        viewer.reset();
    }
}

TEST_F(ViewerTest, ResignAndBecomeActive) {
    openThreeCourts();
    ASSERT_TRUE(viewer->liveStreamingEngine());
    // Resigning drops the players and remembers the network status, which the return is later
    // compared with.
    post("VN_APP_RESIGNACTIVE");
    EXPECT_FALSE(viewer->liveStreamingEngine());
    EXPECT_EQ(viewer->lastNetState(), 2);
    // On Wi-Fi this would reload, so the engine staying null shows that the notification is not
    // heard.
    checkNet(2);  // not observed while resigned
    EXPECT_FALSE(viewer->liveStreamingEngine());
    post("VN_APP_BECOMEACTIVE");
    // 0.9 s and then 0.2 s bracket the 1 s wait before playing resumes.
    RunLoop::main().advance(0.9);
    EXPECT_FALSE(viewer->liveStreamingEngine());
    RunLoop::main().advance(0.2);  // 1 s later: the same network, new players
    ASSERT_TRUE(viewer->liveStreamingEngine());
    EXPECT_EQ(viewer->liveStreamingEngine()->mediaPlayerDic().size(), 3u);
    auto engine = viewer->liveStreamingEngine();
    // The Wi-Fi status reloads, so a changed engine shows that the viewer is listening again.
    checkNet(2);  // observed again
    EXPECT_NE(viewer->liveStreamingEngine(), engine);

    // Back on mobile data after resigning on Wi-Fi: the confirmation first,
    // with no player running; "继续" starts new ones.
    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    post("VN_APP_RESIGNACTIVE");
    // The status changes between resigning and returning, so the viewer comes back to 1 while it
    // remembers 2.
    platform::Reachability::forceStatus(1);
    post("VN_APP_BECOMEACTIVE");
    RunLoop::main().advance(1.1);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_FALSE(viewer->liveStreamingEngine());
    // Button 1 is "继续"; until it is pressed no player exists.
    a->dismissWithClickedButtonIndex(1, false);
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(viewer->liveStreamingEngine());

    // Dismissed within the second: nothing starts.
    platform::Reachability::forceStatus(2);
    post("VN_APP_RESIGNACTIVE");
    post("VN_APP_BECOMEACTIVE");
    // Half of the 1 s wait. The delayed restart is still pending when the viewer is closed, and
    // the 2 s afterwards would let it fire if doBack() had not made it harmless.
    RunLoop::main().advance(0.5);
    viewer->doBack();
    RunLoop::main().advance(2);
    EXPECT_FALSE(presented());
    EXPECT_FALSE(viewer->liveStreamingEngine());
    EXPECT_FALSE(alert());
}

// An empty venue still gets an engine, just without players, and the tap surface keeps the width
// of one page instead of shrinking to nothing.
TEST_F(ViewerTest, NoCourtsNoPagesAndTheSwitchSaysSo) {
    open({});
    EXPECT_TRUE(viewer->courtArray().empty());
    EXPECT_TRUE(viewer->liveStreamingEngine()->mediaPlayerDic().empty());
    EXPECT_EQ(viewer->mediaControl()->frame(), (Rect{0, 0, 667, 375}));
    // The open (empty) picker, over the button, closes.
    ASSERT_TRUE(kqtest::tapReaches(*window, {333.5, 345}, *viewer->swithCamer()));
    // The first tap had to close the picker for this one to reach the button, which then shows a
    // message because there is no court to switch to.
    ASSERT_TRUE(kqtest::tapReaches(*window, {333.5, 345}, *viewer->switchButton()));
    std::vector<std::shared_ptr<platform::Label>> labels;
    collect(viewer->view(), labels);
    bool toast = false;
    // The message is found by its text among the labels in the viewer's own view tree.
    for (auto& l : labels) toast = toast || l->text() == "暂无切换数据";
    EXPECT_TRUE(toast);
}
