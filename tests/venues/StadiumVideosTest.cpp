// The venue's videos page: paging by 20, the no-more state, error views and
// the retry, the request's parameters, and a tap through the network gate
// into the replay player.

#include <gtest/gtest.h>

#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "replay/KQRecoderViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/venues/DetailTestSupport.h"
#include "venues/KQStadiumDetailViewController.h"
#include "venues/KQStadiumVideosViewController.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using namespace venuestest;
using Videos = KQStadiumVideosViewController;

namespace {

Json videoPage(const Json& videos) { return Json{{"code", "0"}, {"data", {{"videos", videos}}}}; }

class StadiumVideosTest : public DetailTest {
public:
    // Opens the venue page and picks its second menu entry, which builds the videos page and sends
    // its first request. A test that wants its own first page must call answer() or fail()
    // beforehand; without that, the list comes up with 20 videos.
    std::shared_ptr<Videos> openVideos() {
        open(detailVenue(true));
        detail->JHeaderMenuSelectedAtIndex(1);
        finishAnimations();
        return detail->stadiumVideosViewController;
    }
};

TEST_F(StadiumVideosTest, PagesOfTwentyThenAShortPageThenNoMore) {
    answer(kVideos, videoPage(venueVideos(20)));
    auto tab = openVideos();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->myTableView->numberOfRowsInSection(0), 20);
    EXPECT_EQ(tab->pageToAsk(), 2);
    EXPECT_FALSE(tab->atEnd());
    // The list starts below a 16:9 area at width 375 plus 44 points: 210.9375 + 44 = 254.9375.
    EXPECT_NEAR(tab->myTableView->contentInset().top, 375.0 * 9 / 16 + 44, 1e-9);

    // Seven videos with ids from 21. Fewer than the page size of 20 means the end, so the list
    // grows to 27 and index 20 holds the first new one.
    answer(kVideos, videoPage(venueVideos(7, 21)));
    tab->loadMoreData();
    settle();
    EXPECT_EQ(tab->dataArray.size(), 27u);
    EXPECT_EQ(tab->dataArray[20]->ID(), "21");
    EXPECT_TRUE(tab->atEnd());
    // At the end, a further load only changes the footer text. The clock then runs on for 1.1 s,
    // so that a request sent late would still be counted below.
    tab->loadMoreData();
    EXPECT_EQ(QPRefresh::footerRefreshingText(tab->myTableView), "没有更多视频了");
    advance(1.1);
    auto sent = bodies(kVideos);
    ASSERT_EQ(sent.size(), 2u) << "no request once there is no more";
    // The whole body is compared, so an extra parameter would fail here too. A user who is not
    // logged in sends these four and no userId.
    EXPECT_EQ(
        sent[0],
        (Json{{"stadiumId", "103"}, {"pageSize", "20"}, {"pageIndex", "1"}, {"clientId", KQUtility::clientId()}}));
    EXPECT_EQ(sent[1]["pageIndex"], "2");
}

TEST_F(StadiumVideosTest, AnEmptyPageAfterAFullOneChangesNothing) {
    auto tab = openVideos();
    // Null instead of a list, with the code as a number. The page to ask must stay 2, otherwise
    // the next load would skip a page that was not received.
    answer(kVideos, Json{{"code", 0}, {"data", {{"videos", nullptr}}}});
    tab->loadMoreData();
    settle();
    EXPECT_EQ(tab->dataArray.size(), 20u);
    EXPECT_EQ(tab->pageToAsk(), 2);
    EXPECT_FALSE(tab->atEnd());
    // A refused page with videos listed: nothing shown.
    answer(kVideos, Json{{"code", "1"}});
    tab->loadMoreData();
    settle();
    EXPECT_FALSE(tab->errorView);
    // Neither the empty answer nor the refusal moved the paging on, so page 2 was asked again.
    EXPECT_EQ(bodies(kVideos).back()["pageIndex"], "2");
}

TEST_F(StadiumVideosTest, ErrorViewsOnAnEmptyListAndTheRetry) {
    struct Case {
        const char* name;
        Json answer;  // null: a failure with `error`
        long error;
        const char* tip;
    };
    // A null answer selects fail() with the error code, and a null tip means that no error view
    // may appear. A cancelled request stays silent, while a refusal and a timeout share one text
    // and a lost connection has its own.
    const Case cases[] = {
        {"no videos", videoPage(Json::array()), 0, "暂时没有场馆视频，请耐心等待"},
        {"videos missing", Json{{"code", "0"}, {"data", Json::object()}}, 0, "暂时没有场馆视频，请耐心等待"},
        {"code 1", Json{{"code", "1"}}, 0, "场馆视频加载失败了\n请点击重试"},
        {"no internet", Json(), -1009, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
        {"cancelled", Json(), -999, nullptr},
        {"timed out", Json(), -1001, "场馆视频加载失败了\n请点击重试"},
    };
    // A fresh venue page is opened and closed for every case, so no list or error view carries
    // over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clearRequests();
        if (c.answer.is_null()) fail(kVideos, c.error);
        else answer(kVideos, c.answer);
        auto tab = openVideos();
        EXPECT_FALSE(tab->activity);
        if (!c.tip) {
            EXPECT_FALSE(tab->errorView);
        } else {
            ASSERT_TRUE(tab->errorView);
            EXPECT_TRUE(containsTextPart(tab->errorView, c.tip));
            // The new answer must be in place before the retry, because ReStartRequest sends the
            // request at once and shows the activity view until settle() delivers the reply.
            answer(kVideos, videoPage(venueVideos(3)));
            tab->ReStartRequest();
            EXPECT_TRUE(tab->activity);
            settle();
            EXPECT_EQ(tab->dataArray.size(), 3u);
            EXPECT_FALSE(tab->errorView);
            // Nothing was loaded before, so the retry asks for page 1 again.
            EXPECT_EQ(bodies(kVideos).back()["pageIndex"], "1");
        }
        close();
    }
}

TEST_F(StadiumVideosTest, ALoggedInUsersRequestHasFiveParameters) {
    // The login has to be set before the page opens, since the request is built while opening.
    KQUtility::setLogined("1");
    KQUtility::setUseId("90001");
    openVideos();
    auto sent = bodies(kVideos);
    ASSERT_EQ(sent.size(), 1u);
    // The four parameters of a guest's request plus userId.
    EXPECT_EQ(sent[0].size(), 5u);
    EXPECT_EQ(sent[0]["userId"], "90001");
}

// Needs no screen: playerModelFor is static and builds the record from the video and the venue id
// alone. The text id becomes a number, so "8001" gives 8001 and "x12" gives 0.
TEST(StadiumVideosRules, ThePlayersRecordOfAVideo) {
    auto video = KQVideosModel::initWithDictionary(
        {{"id", "x12"},
         {"path", "http://h/v.mp4"},
         {"title", "全场"},
         {"date", "2026-12-01"},
         {"snapshot", "s"},
         {"timeLength", "02:00:00"},
         {"videoPaths", {{{"resolution", "720p"}, {"videoPath", "http://h/h.mp4"}}}}});
    auto record = Videos::playerModelFor(*video, "103");
    EXPECT_EQ(record->videoID(), Json(0)) << "an id that is not a number gives 0";
    EXPECT_EQ(record->path(), "http://h/v.mp4");
    EXPECT_EQ(record->stadiumId(), "103");
    EXPECT_EQ(record->videoPaths().size(), 1u);
    video->setID("8001");
    EXPECT_EQ(Videos::playerModelFor(*video, "")->videoID(), Json(8001));
}

// A tap plays through the gate; the presentation's completion hides the
// status bar and starts the player.
TEST_F(StadiumVideosTest, ATapPlaysThroughTheGate) {
    std::vector<KQShellScreens::Screen> started;
    // The capture copies the handler installed before, ahead of the assignment. Calling that copy
    // keeps the normal start of the player; calling replayPresented() inside would run this same
    // handler again.
    KQShellScreens::replayPresented() =
        [&, start = KQShellScreens::replayPresented()](const KQShellScreens::Screen& screen) {
            // Checked inside the handler to pin the order: the status bar is already hidden when
            // the player is started.
            EXPECT_TRUE(Application::shared().isStatusBarHidden());
            started.push_back(screen);
            if (start) start(screen);
        };
    auto tab = openVideos();
    // Mobile data, playing allowed: the gate asks first.
    Reachability::forceStatus(1);
    // Row 3 holds id "4", as the ids count from 1. Nothing may be presented until the question is
    // answered.
    tab->didSelectRowAtIndexPath(tab->myTableView.get(), IndexPath(0, 3));
    EXPECT_FALSE(navigation->presentedViewController());
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "是否观看");
    // Button 1 agrees to watch, and only then is the player presented.
    alerts[0]->dismissWithClickedButtonIndex(1, false);
    finishAnimations();
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(navigation->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(tab->currentModel()->ID(), "4");
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    // The handler ran once, with the very player that is on screen.
    EXPECT_EQ(started, std::vector<KQShellScreens::Screen>{player});
    // The player must be gone before the next step, or the check that nothing opens would find
    // this one.
    player->dismissViewControllerAnimated(false);
    finishAnimations();
    // No network: a notice, nothing opens.
    Reachability::forceStatus(0);
    tab->didSelectRowAtIndexPath(tab->myTableView.get(), IndexPath(0, 0));
    finishAnimations();
    EXPECT_FALSE(navigation->presentedViewController());
    // Closes the notice, so it is not left over the Wi-Fi step.
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    // Wi-Fi: at once.
    Reachability::forceStatus(2);
    tab->didSelectRowAtIndexPath(tab->myTableView.get(), IndexPath(0, 0));
    finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<KQRecoderViewController>(navigation->presentedViewController()));
    navigation->presentedViewController()->dismissViewControllerAnimated(false);
    finishAnimations();
}

}  // namespace
