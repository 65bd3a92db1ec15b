// The video charts against the in-process loader: the request, pairs and
// ranks, the empty and failed charts with their retry, a sport change, the
// tap that opens the player and the gate's refusal; the chart screen's
// lazily made lists; snapshots of the clip list and the seven-day chart.

#include <memory>
#include <string>
#include <vector>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/core/RunLoop.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "replay/KQCommonVideoChartViewController.h"
#include "replay/KQCommonVideoViewController.h"
#include "replay/KQHotVideoTableViewCell.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQVisualChartViewController.h"
#include "tests/replay/ClipTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using namespace cliptest;

namespace {

// Drives one chart controller with canned answers and checks the requests it sends, the rows it
// builds and the screens it opens. Answers are queued on the loader first, because hosting the
// controller already sends its first request; the results are then read from the public state of
// `chart`. open() replaces that member, so a test that hosts a second chart takes the old view off
// the screen beforehand. Later steps that start requests or animations are followed by settle() or
// AnimationClock::finishAll() before the checks.
const char* kChart = "ClipInfo/getVideoClipsByDay";

// Numbers run on from `first`, so entries(3) gives 1, 2 and 3; the tests use them to tell which
// entry landed in which tile.
Json entries(int count, int first = 1) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(chartEntry(first + i));
    return list;
}

class ChartTest : public ClipTest {
protected:
    // Type 1 asks for seven days and type 0 for three. A second call drops the fixture's hold on
    // the earlier chart, so its view has to be removed before the call.
    std::shared_ptr<KQCommonVideoChartViewController> open(unsigned long type = 1) {
        chart = KQCommonVideoChartViewController::initWithChartType(type, hostScreen);
        host(chart);
        return chart;
    }
    void answerChart(const Json& list) { answerData(kChart, {{"clipVideoDTOList", list}}); }
    // Asks the controller as the table's data source, so a row can be inspected without being
    // scrolled into view. A cell of another class comes back as null.
    std::shared_ptr<KQHotVideoTableViewCell> row(int r) {
        auto cell = chart->cellForRowAtIndexPath(chart->tableView.get(), IndexPath(0, r));
        return std::dynamic_pointer_cast<KQHotVideoTableViewCell>(cell);
    }
    // Gives the first non-empty text of the error view. A view that exists but has left the
    // hierarchy counts as no error, which is how the retry check sees that it was taken down.
    std::string errorTip() const {
        if (!chart->errorView || !chart->errorView->superview()) return "";
        for (const auto& t : texts(chart->errorView))
            if (!t.empty()) return t;
        return "";
    }
    std::shared_ptr<KQCommonVideoChartViewController> chart;
};

TEST_F(ChartTest, TheRequestAsksTheDaysOfTheChartForTheCurrentSport) {
    KQUtility::setCurrentSportType("football");
    answerChart(entries(3));
    open(0);
    auto sent = requestsTo(kChart);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(body(sent[0]), (Json{{"day", "3"}, {"pageSize", "20"}, {"sportType", "football"}, {"pageIndex", "1"}}));
    // Three entries are fewer than the page size of 20, yet the page still moves on; an empty page
    // leaves it at 1.
    EXPECT_EQ(chart->pageToAsk(), 2);
    chart->view()->removeFromSuperview();
    open(1);
    EXPECT_EQ(body(requestsTo(kChart).back())["day"], "7");
}

TEST_F(ChartTest, EntriesPairUpWithRankBadgesAndTexts) {
    answerChart(entries(3));
    open();
    // Two entries share a row, so three need two rows and the last row has no right tile.
    ASSERT_EQ(chart->tableView->numberOfRowsInSection(0), 2);
    auto first = row(0), second = row(1);
    EXPECT_TRUE(showsText(first->contentView(), "排行视频 1"));
    EXPECT_TRUE(showsText(first->contentView(), "排行视频 2"));
    EXPECT_EQ(first->leftRankLabel()->text(), "01");
    EXPECT_EQ(first->rightRankLabel()->text(), "02");
    EXPECT_TRUE(showsText(second->contentView(), "排行视频 3"));
    EXPECT_EQ(second->leftRankLabel()->text(), "03");
    EXPECT_EQ(second->contentView()->subviews().size(), 1u) << "no right tile";

    // Badges and texts by row and rank.
    struct Case {
        // Ranks count from 1 and rows from 0: the left tile has rank row * 2 + 1 and the right one
        // row * 2 + 2, so row 4 holds ranks 9 and 10.
        long row, rank;
        bool left;
        const char* badge;
        const char* text;
    };
    // The cases sit at the edges of the badge rule: rank 6 has the top06 picture, ranks 7 and 20
    // still share it, and rank 21 gets an empty name. Ranks below 10 are padded to two digits.
    const Case cases[] = {{0, 1, true, "pic_video_top01.png", "01"},
                          {2, 6, false, "pic_video_top06.png", "06"},
                          {3, 7, true, "pic_video_top06.png", "07"},
                          {3, 8, false, "pic_video_top06.png", "08"},
                          {4, 9, true, "pic_video_top06.png", "09"},
                          {4, 10, false, "pic_video_top06.png", "10"},
                          {5, 11, true, "pic_video_top06.png", "11"},
                          {9, 20, false, "pic_video_top06.png", "20"},
                          {10, 21, true, "", "21"},
                          {11, 24, false, "", "24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(KQCommonVideoChartViewController::badgeImageName(c.row, c.rank), c.badge);
        EXPECT_EQ(KQCommonVideoChartViewController::rankText(c.row, c.rank, c.left), c.text);
    }

    // In the table: ranks past 20 have no badge.
    loader->clear();
    answerChart(entries(24));
    chart->startRequest();
    settle();
    // Entries 1 to 3 are not doubled by the second answer: added to the first three, 24 more would
    // make 27 entries and 14 rows.
    ASSERT_EQ(chart->tableView->numberOfRowsInSection(0), 12);
    auto top = row(1);
    EXPECT_FALSE(top->leftRankImage()->isHidden());
    EXPECT_EQ(top->leftRankImage()->image()->name().find("pic_video_top03"), 0u);
    auto late = row(10);
    EXPECT_TRUE(late->leftRankImage()->isHidden());
    EXPECT_EQ(late->leftRankLabel()->text(), "21");
    EXPECT_EQ(chart->tableView->rectForRowAtIndexPath(IndexPath(0, 1)).height(), 145.5);
}

TEST_F(ChartTest, EmptyAndFailedChartsAndTheRetry) {
    answerChart(Json::array());
    open();
    EXPECT_EQ(errorTip(), "我们正在加紧视频处理，请耐心等待");
    EXPECT_EQ(chart->pageToAsk(), 1);
    chart->view()->removeFromSuperview();

    loader->clear();
    answer(kChart, Json{{"code", "0"}, {"data", Json::object()}});
    open();
    EXPECT_EQ(errorTip(), "我们正在加紧视频处理，请耐心等待") << "no list counts as an empty page";
    chart->view()->removeFromSuperview();

    loader->clear();
    // Code "1" is a refusal although the transport worked, so it gets the load-failed tip and not
    // the one for an empty chart.
    answer(kChart, Json{{"code", "1"}, {"data", Json::object()}});
    open();
    EXPECT_EQ(errorTip(), "视频排行加载失败了\n请点击重试");
    chart->view()->removeFromSuperview();

    loader->clear();
    fail(kChart, kURLErrorNotConnectedToInternet);
    open();
    EXPECT_EQ(errorTip(), "您的手机网络不太顺畅\n请检查网络设置或点击重试");
    loader->clear();
    // An answer that does not come keeps the retry in flight, which is the state checked below:
    // page 1 asked, loading view on, error view off.
    TableURLLoader::Answer never;
    never.never = true;
    loader->answer(std::string(kApiBase) + kChart, never);
    chart->ReStartRequest();
    settle();
    EXPECT_EQ(body(requestsTo(kChart).back())["pageIndex"], "1");
    EXPECT_TRUE(chart->activity && chart->activity->superview());
    EXPECT_EQ(errorTip(), "");
}

TEST_F(ChartTest, AFailureWithEntriesKeepsThemAndASportChangeStartsAgain) {
    answerChart(entries(4));
    // Answers are used in the order they are queued: the request made by open() gets the four
    // entries and the one from startRequest() times out.
    fail(kChart, kURLErrorTimedOut);
    open();
    chart->startRequest();
    settle();
    EXPECT_EQ(chart->videoDataArray.size(), 4u);
    EXPECT_EQ(errorTip(), "");

    loader->clear();
    TableURLLoader::Answer never;
    never.never = true;
    // With no answer to come, the empty table must be the work of reloadVideoData() itself and not
    // of a new page.
    loader->answer(std::string(kApiBase) + kChart, never);
    KQUtility::setCurrentSportType("football");
    chart->sportType = "football";
    chart->reloadVideoData();
    settle();
    EXPECT_EQ(chart->tableView->numberOfRowsInSection(0), 0) << "the table empties at once";
    EXPECT_TRUE(chart->activity && chart->activity->superview());
    Json b = body(requestsTo(kChart).back());
    EXPECT_EQ(b["sportType"], "football");
    EXPECT_EQ(b["pageIndex"], "1");
}

TEST_F(ChartTest, ATapOnTheRightOfRowFourOpensTheTenthEntry) {
    // Twelve entries fill rows 0 to 5, so row 4 has both tiles; its right one is index 4 * 2 + 1 =
    // 9, the tenth entry.
    answerChart(entries(12));
    open();
    chart->tableView->layoutIfNeeded();
    // The table's own cell of row 4, tapped through its right tile.
    chart->tableView->scrollToRowAtIndexPath(IndexPath(0, 4), TableViewScrollPosition::Top, false);
    // The tap needs the cell that the table itself holds, not one that row() gets from the data
    // source, so the layout runs after the scroll and before the lookup.
    chart->tableView->layoutIfNeeded();
    auto shown = std::dynamic_pointer_cast<KQHotVideoTableViewCell>(
        chart->tableView->cellForRowAtIndexPath(IndexPath(0, 4)));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tapView(*shown->rightButton()));
    // The clock is run out before the checks, since presentationFinished() below expects the
    // presentation to be over.
    AnimationClock::finishAll();
    settle();
    auto player = std::dynamic_pointer_cast<KQRecoderViewController>(hostScreen->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->origin(), 0u);
    EXPECT_EQ(player->videoModel(), chart->videoDataArray[9]);
    EXPECT_TRUE(player->presentationFinished());
    player->releaseResource();
}

TEST_F(ChartTest, OnMobileDataWithOnlyWiFiAllowedATapOpensNothing) {
    answerChart(entries(2));
    open();
    Reachability::forceStatus(1);
    // The refusal rests on the forced status and this stored preference together, so both are in
    // place before the player is asked for.
    UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    chart->pushToMoviePlayer(chart->videoDataArray[0]);
    AnimationClock::finishAll();
    settle();
    EXPECT_FALSE(hostScreen->presentedViewController());
    // The gate object exists even after a refusal, which shows that the call got as far as the
    // check.
    EXPECT_TRUE(chart->checkNetForMediaPlayer);
}

TEST_F(ChartTest, TheChartScreenMakesEachListOnceWhenItsPageShows) {
    answerChart(entries(2));
    auto screen = KQVisualChartViewController::initWithChartType(0);
    // hostScreen becomes the root of the stack, so backSetView() has a screen to return to and the
    // last check can compare against it.
    auto nav = std::make_shared<NavigationController>(hostScreen);
    window->setRootViewController(nav);
    nav->pushViewController(screen, false);
    settle();
    EXPECT_TRUE(showsText(screen->view(), "视频排行"));
    ASSERT_TRUE(screen->ThreeDaysChartVC());
    EXPECT_FALSE(screen->SevenDaysChartVC());
    EXPECT_EQ(body(requestsTo(kChart).back())["day"], "3");
    screen->JHeaderMenuSelectedAtIndex(1);
    AnimationClock::finishAll();
    settle();
    ASSERT_TRUE(screen->SevenDaysChartVC());
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(body(requestsTo(kChart).back())["day"], "7");
    auto seven = screen->SevenDaysChartVC();
    screen->JHeaderMenuSelectedAtIndex(0);
    AnimationClock::finishAll();
    screen->JHeaderMenuSelectedAtIndex(1);
    AnimationClock::finishAll();
    settle();
    // The pointer taken before the round trip shows that the list was kept, and two requests in
    // total, one per list, show that coming back does not load again.
    EXPECT_EQ(screen->SevenDaysChartVC(), seven);
    EXPECT_EQ(requestsTo(kChart).size(), 2u);
    screen->backSetView();
    AnimationClock::finishAll();
    settle();
    EXPECT_EQ(nav->topViewController(), hostScreen);
}

TEST_F(ChartTest, SnapshotsOfTheClipListAndTheSevenDayChart) {
    const std::string dir = kqtest::artifactsDir("replay");
    answerPictures();
    Json chartList = Json::array();
    // The counts lie on both sides of 10000, with 9999 just below it, so the picture shows how
    // short and long counts are written.
    const char* counts[] = {"28600", "15300", "12345", "9999", "4210", "2875", "980", "640"};
    for (int i = 0; i < 8; ++i) {
        Json e = chartEntry(i + 1, i == 0 ? "雷霆 vs 飓风 第四节压哨三分，全场沸腾" : "", counts[i]);
        e["snapshot"] = std::string("http://127.0.0.1:9/static/img/clip") + std::to_string(i % 3 + 1) + ".png";
        e["sportType"] = i % 2 ? "football" : "basketball";
        chartList.push_back(e);
    }
    answerChart(chartList);
    open();
    // Pictures load on their own time, so the snapshot waits until the image loader has nothing
    // running; drawn earlier, tiles could lack their pictures.
    auto picturesIn = [] { return ImageLoader::shared().runningCount() == 0; };
    EXPECT_TRUE(RunLoop::main().runUntil(picturesIn, 5));
    AnimationClock::finishAll();
    settle();
    const std::string chartFile = dir + "/seven-day-chart.png";
    // Success here means that the file was written; its pixels are not compared with a reference.
    ASSERT_TRUE(writeViewPNG(*hostScreen->view(), chartFile));
    EXPECT_TRUE(fileExists(chartFile));
    chart->view()->removeFromSuperview();

    Json videos = Json::array();
    const char* clipCounts[] = {"9", "10", "9999", "12345", "320"};
    for (int i = 0; i < 5; ++i) {
        Json v = gameVideo(i + 1, i == 0 ? "第四节最后两分钟的逆转：连续三次快攻得手，替补后卫命中制胜三分" : "",
                           clipCounts[i]);
        v["screenshot"] = std::string("http://127.0.0.1:9/static/img/clip") + std::to_string(i % 3 + 1) + ".png";
        // Clips at odd positions get a makeType, so rows with and without it appear in one
        // picture.
        if (i % 2) v["makeType"] = "1";
        videos.push_back(v);
    }
    answerData("ClipInfo/getGameOverVideoClips", {{"videoList", videos}});
    auto list = KQCommonVideoViewController::initWithVideoType(0, "5011");
    host(list);
    EXPECT_TRUE(RunLoop::main().runUntil(picturesIn, 5));
    settle();
    const std::string listFile = dir + "/clip-list-rows.png";
    ASSERT_TRUE(writeViewPNG(*hostScreen->view(), listFile));
    EXPECT_TRUE(fileExists(listFile));
}

}  // namespace
