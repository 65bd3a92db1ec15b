// The game detail screen: the game request, the state it decides, the tabs
// the state gives, the header's frames and the live poller's changes.

#include <gtest/gtest.h>

#include <set>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQShellScreens.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using namespace detailtest;
using Screen = KQCompetitionDetailViewController;

namespace {

// The state expected for a code the screen does not know, and for a screen that never got a
// record.
constexpr unsigned long kUnknown = Screen::kUnknownState;

class DetailScreenTest : public DetailTest {};

// ---- The state decision ------------------------------------------------------

TEST_F(DetailScreenTest, StateOfEachCodeWhenTheRequestSucceedsFailsOrIsRefused) {
    // Failed is a request that ends with a network error, Refused an answer that arrives but
    // carries a code other than 0.
    enum Outcome { Ok, Failed, Refused };
    struct Case {
        const char* code;
        unsigned long ok, failed, refused;
    };
    // The live codes 11, 13 and 14 are the ones whose state depends on the outcome: 2 after a good
    // answer, else 3. The other codes keep their state even when the request brings nothing.
    const Case cases[] = {{"1", 0, 0, 0},
                          {"2", 1, 1, 1},
                          {"11", 2, 3, 3},
                          {"13", 2, 3, 3},
                          {"14", 2, 3, 3},
                          {"12", 3, 3, 3},
                          {"21", 4, 4, 4},
                          {"22", 5, 5, 5},
                          {"23", 5, 5, 5},
                          {"3", kUnknown, kUnknown, kUnknown},
                          {"", kUnknown, kUnknown, kUnknown}};
    for (const Case& c : cases) {
        for (Outcome outcome : {Ok, Failed, Refused}) {
            SCOPED_TRACE(std::string("code ") + c.code + " outcome " + std::to_string(outcome));
            // Without this the answer or failure set up for the previous round could serve this
            // one.
            loader->clear();
            Json g = game("7", c.code);
            g["livePullUrlHi"] = "";  // no live area before the answer
            if (outcome == Ok) answerGame(g);
            if (outcome == Failed) fail("QueryGameData/getGame", kURLErrorTimedOut);
            if (outcome == Refused) answer("QueryGameData/getGame", Json{{"code", "1"}, {"message", "比赛不存在"}});
            auto screen = open(g);
            // The request counts as finished after an error or a refusal too, not just after a
            // good answer.
            EXPECT_TRUE(screen->isGetGameFinished());
            unsigned long want = outcome == Ok ? c.ok : outcome == Failed ? c.failed : c.refused;
            EXPECT_EQ(screen->competitionStatus, want);
            const bool liveCode = std::string(c.code) == "11" || std::string(c.code) == "13" ||
                                  std::string(c.code) == "14";
            // A live game that falls back to state 3 must also have its video marked as paused;
            // the collapse of the header depends on that flag.
            if (outcome != Ok && liveCode) {
                EXPECT_TRUE(screen->isVideoPause);
            }
            nav->popViewControllerAnimated(false);
            settle();
        }
    }
}

TEST_F(DetailScreenTest, TheRequestCarriesTheGameAndTheAnswerReplacesTheRecord) {
    Json fresh = game("42", "21");
    // The home team has neither name, as an empty text and as null, while the guest team has both,
    // so one answer covers both ends of the fallback.
    fresh["homeTeam"] = {{"teamId", "1"}, {"teamName", ""}, {"teamNameBrief", nullptr}};
    fresh["guestTeam"] = {{"teamId", "2"}, {"teamName", "西湖飓风篮球队"}, {"teamNameBrief", "飓风"}};
    fresh["league"] = {{"leagueId", "301"}, {"leagueName", "杭州城市篮球联赛"}};
    fresh["gameType"] = "常规赛";
    // The score comes as a number here, and the header must show it as text all the same.
    fresh["teamAScore"] = 78;
    answerGame(fresh);
    // The opener's record says not started and the answer says finished, so state 4 below can come
    // only from the answer.
    auto screen = open(game("42", "1"));

    auto requests = requestsTo("QueryGameData/getGame");
    ASSERT_EQ(requests.size(), 1u);
    // The request body is an envelope: the parameters sit under "body", next to a "head".
    Json envelope = *jsonParse(std::string(requests[0].body.begin(), requests[0].body.end()));
    EXPECT_TRUE(envelope.contains("head"));
    EXPECT_EQ(envelope["body"]["gameId"], "42");
    EXPECT_EQ(envelope["body"]["clientId"], KQUtility::clientId());

    EXPECT_EQ(screen->competitionStatus, 4u);
    EXPECT_EQ(screen->model->homeTeam()->teamName(), "未知球队1") << "no name and no brief name";
    EXPECT_EQ(screen->model->guestTeam()->teamName(), "飓风") << "the brief name first";
    // The game type is a member of the game in the answer, yet it is read from the league's
    // record.
    EXPECT_EQ(screen->model->league()->gameType(), "常规赛");
    EXPECT_EQ(screen->header().leftScore()->visibleText(), "78");
    EXPECT_TRUE(containsText(screen->view(), "已结束")) << "no full replay: the grey box";
}

TEST_F(DetailScreenTest, AnAnswerWithoutTheGameKeepsTheRecordAndAPushOpeningSendsNothing) {
    // The code is a number here, where other answers carry it as text, and the data is null.
    answer("QueryGameData/getGame", Json{{"code", 0}, {"data", nullptr}});
    auto screen = open(game("8", "22"));
    EXPECT_EQ(screen->competitionStatus, 5u) << "a numeric code 0 is success";
    EXPECT_EQ(screen->model->gameId(), "8");
    nav->popViewControllerAnimated(false);
    settle();

    // Drops the first opening's request, so that the empty list below speaks for the push opening
    // alone.
    loader->clearRequests();
    // Opened from a push, the screen takes the given record as it is: code 21 gives state 4, and
    // the tabs are built without a request.
    auto pushed = open(game("9", "21"), /*fromPush=*/true);
    EXPECT_TRUE(requestsTo("QueryGameData/getGame").empty());
    EXPECT_EQ(pushed->competitionStatus, 4u);
    EXPECT_FALSE(pushed->tabs().menuTitleArray().empty());
}

TEST_F(DetailScreenTest, EveryAnswerWithoutAGameObjectKeepsTheRecordAsASuccess) {
    // No member, null, a text and an array: a "game" that is not an object is treated like an
    // absent one, not as a failure.
    const Json datas[] = {Json::object(), Json{{"game", nullptr}}, Json{{"game", "8"}}, Json{{"game", Json::array()}}};
    for (const Json& data : datas) {
        SCOPED_TRACE(data.dump());
        loader->clear();
        answer("QueryGameData/getGame", Json{{"code", "0"}, {"data", data}});
        auto screen = open(game("8", "22"));
        EXPECT_EQ(screen->competitionStatus, 5u);
        EXPECT_EQ(screen->model->gameId(), "8");
        // Guards against a partly read answer wiping the teams while the id and the state still
        // look right.
        EXPECT_EQ(screen->model->homeTeam()->teamName(), "星光雷霆篮球队") << "the opener's record, unchanged";
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DetailScreenTest, TheAnswersTeamsShowTheirBriefNameElseTheirNameElseTheUnknownTeam) {
    struct Case {
        Json team;
        const char *home, *guest;
    };
    // The same team goes to both sides, because the last fallback differs by side. Null, empty and
    // absent all count as no name.
    const Case cases[] = {
        {Json{{"teamName", "西湖飓风篮球队"}, {"teamNameBrief", "飓风"}}, "飓风", "飓风"},
        {Json{{"teamName", "西湖飓风篮球队"}, {"teamNameBrief", ""}}, "西湖飓风篮球队", "西湖飓风篮球队"},
        {Json{{"teamName", "西湖飓风篮球队"}, {"teamNameBrief", nullptr}}, "西湖飓风篮球队", "西湖飓风篮球队"},
        {Json{{"teamName", ""}, {"teamNameBrief", ""}}, "未知球队1", "未知球队2"},
        {Json{{"teamName", nullptr}}, "未知球队1", "未知球队2"},
        {Json{{"teamId", "1"}}, "未知球队1", "未知球队2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team.dump());
        loader->clear();
        Json fresh = game("42", "21");
        fresh["homeTeam"] = c.team;
        fresh["guestTeam"] = c.team;
        answerGame(fresh);
        auto screen = open(game("42", "1"));
        EXPECT_EQ(screen->model->homeTeam()->teamName(), c.home);
        EXPECT_EQ(screen->model->guestTeam()->teamName(), c.guest);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DetailScreenTest, ALiveGameShowsItsHeaderBeforeTheAnswerAndTheAnswerRebuildsIt) {
    // The answer is held back for a second and contradicts the opener's record, which makes the
    // states before and after it tell apart.
    Json finished = game("5", "21");
    finished["playbackVideo"] = {{"id", 50050}, {"title", "全场回放"}};
    answerGame(finished, /*delay=*/1.0);
    auto screen = open(game("5", "11"));
    // Before the answer: the live header, no loading view.
    EXPECT_EQ(screen->competitionStatus, 2u);
    EXPECT_FALSE(screen->activity);
    ASSERT_TRUE(screen->header().startButton());
    EXPECT_TRUE(containsText(screen->view(), "进行中"));
    // Runs past the delay, so the answer arrives and the header is built again for state 4.
    advance(1.0);
    EXPECT_EQ(screen->competitionStatus, 4u);
    EXPECT_FALSE(screen->header().startButton()) << "the start button went with the live header";
    EXPECT_TRUE(screen->liveStreamingFinished());
    EXPECT_TRUE(screen->header().playBackView()) << "a finished game with its replay";
    EXPECT_TRUE(containsText(screen->view(), "全场回放"));
}

// ---- Tabs ------------------------------------------------------------------------

TEST_F(DetailScreenTest, TabsAndTheFirstTabByStateModelClipsAndComments) {
    const std::string I = KQGameDetailTabPlan::introduceTitle(), E = KQGameDetailTabPlan::eventTitle(),
                      S = KQGameDetailTabPlan::statisticsTitle(), V = KQGameDetailTabPlan::videoTitle(),
                      Hl = KQGameDetailTabPlan::hotLineTitle();
    ASSERT_FALSE(I.empty());
    std::set<std::string> distinct = {I, E, S, V, Hl};
    // Two equal titles would also let a wrong tab pass in the table below.
    ASSERT_EQ(distinct.size(), 5u) << "the screen compares titles as texts";
    struct Case {
        unsigned long state;
        const char* gameModel;
        const char* hasVideo;
        const char* comments;
        std::vector<std::string> tabs;
        // The index of the tab opened first: the discussion in states 2 and 3, the clips in 4. In
        // state 5 it is the statistics if there are any, else the introduction.
        long long first;
    };
    // States 0, 1 and unknown have the introduction alone. Elsewhere game model "0" adds events
    // and statistics. Clips show in state 2 if hasVideo is "1", in state 4 whatever hasVideo says,
    // and not in 3 or 5. States 4 and 5 need a comment count above zero for the discussion, and
    // "x" counts as none.
    const Case cases[] = {
        {0, "0", "1", "3", {I}, 0},
        {1, "1", "1", "3", {I}, 0},
        {2, "0", "1", "0", {I, E, S, V, Hl}, 4},
        {2, "1", "1", "0", {I, V, Hl}, 2},
        {2, "0", "0", "5", {I, E, S, Hl}, 3},
        {2, "0", "", "5", {I, E, S, Hl}, 3},
        {2, "1", "0", "5", {I, Hl}, 1},
        {3, "0", "1", "5", {I, E, S, Hl}, 3},
        {3, "1", "1", "5", {I, Hl}, 1},
        {4, "0", "0", "1", {I, E, S, V, Hl}, 3},
        {4, "0", "1", "0", {I, E, S, V}, 3},
        {4, "1", "0", "x", {I, V}, 1},
        {5, "0", "1", "2", {I, E, S, Hl}, 2},
        {5, "1", "1", "0", {I}, 0},
        {5, "1", "1", "1", {I, Hl}, 0},
        {kUnknown, "0", "1", "9", {I}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " gameModel " + c.gameModel + " hasVideo " + c.hasVideo +
                     " comments " + c.comments);
        // The screen is never shown, so no request takes part: the plan comes from the model and
        // the state set here.
        Screen screen;
        screen.model = std::make_shared<KQCompetitionModel>();
        screen.model->setGameModel(c.gameModel);
        screen.model->setHasVideo(c.hasVideo);
        screen.model->setCommentCount(c.comments);
        screen.competitionStatus = c.state;
        // Builds the tabs, and reads the model and the state to do so, which is why both are set
        // before it.
        screen.prepareHeaderCommonSize();
        EXPECT_EQ(screen.tabs().menuTitleArray(), c.tabs);
        EXPECT_EQ(screen.tabs().currentPage(), c.first);
    }
}

TEST_F(DetailScreenTest, OneTabHasNoMenuAndPagesAreMadeOnceEmptyWhileTheirSlotsAreEmpty) {
    Json g = game("3", "22");
    // In state 5, game model "1" takes away events and statistics and a count of 0 the discussion,
    // which leaves one tab.
    g["gameModel"] = "1";
    g["commentCount"] = "0";
    answerGame(g);
    auto single = open(g);
    EXPECT_EQ(single->tabs().menuTitleArray().size(), 1u);
    EXPECT_EQ(single->tabs().headerMenu()->frame().height(), 0);
    ASSERT_TRUE(single->tabs().competitionIntroduceVC());
    // The page's own scroll view must be known to the tabs even when there is no menu to select it
    // with.
    EXPECT_EQ(single->tabs().lastScrollView(), single->tabs().competitionIntroduceVC()->myScrollView);
    nav->popViewControllerAnimated(false);
    settle();

    // Code 12 gives state 3: introduction, events, statistics and discussion, with the discussion,
    // index 3, opened first.
    Json live = game("4", "12");
    answerGame(live);
    auto screen = open(live);
    ASSERT_EQ(screen->tabs().menuTitleArray().size(), 4u);
    EXPECT_EQ(screen->tabs().currentPage(), 3);
    EXPECT_EQ(screen->tabs().headerMenu()->frame().height(), 44);
    EXPECT_EQ(screen->tabs().menuBgView()->frame().y(), KQUtility::bgTopWHRatio());
    ASSERT_TRUE(screen->tabs().hotLineVC()) << "an empty page stands for the discussion";
    // Pages are made when they are first shown, so the introduction does not exist yet although it
    // has a tab.
    EXPECT_FALSE(screen->tabs().competitionIntroduceVC());
    // The pages lie side by side, each as wide as the screen, so page 3 starts at 1125.
    EXPECT_EQ(screen->tabs().containerScrollView()->contentOffset().x, 3 * 375);

    screen->JHeaderMenuSelectedAtIndex(2);
    // Lets the slide to the new page end before the offsets are read.
    advance(0.3);
    auto statistics = screen->tabs().basketballStatisticsVC();
    ASSERT_TRUE(statistics);
    EXPECT_EQ(screen->tabs().containerScrollView()->contentOffset().x, 2 * 375);
    ASSERT_TRUE(screen->tabs().lastScrollView());
    // A new page starts under the full header: at width 375 its offset is -(210 + 44) = -254.
    EXPECT_EQ(screen->tabs().lastScrollView()->contentOffset().y, -(KQUtility::bgTopWHRatio() + 44)) << "at its top";
    screen->JHeaderMenuSelectedAtIndex(0);
    // Leaving the page and coming back must give the same object, or the page would lose what it
    // has loaded.
    screen->JHeaderMenuSelectedAtIndex(2);
    advance(0.3);
    EXPECT_EQ(screen->tabs().basketballStatisticsVC(), statistics) << "made once";
    EXPECT_TRUE(screen->tabs().competitionIntroduceVC());
}

// A statistics page that hears the live events, filling the slot.
class StatisticsPage : public KQRootViewController, public KQGameDetailPage {
public:
    // The ids of the events the page was told to reload at, in order, so that a test sees both how
    // often and with which event.
    std::vector<int64_t> reloads;
    void reloadWithLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& e) override {
        reloads.push_back(e->autoId());
    }
    // The event its first request is to ask at, and whether it came before
    // the page loaded.
    std::vector<int64_t> startedAt;
    bool startedBeforeLoading = false;
    void startAtLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& e) override {
        startedAt.push_back(e->autoId());
        // An unloaded view proves that the event was handed over before the page could send its
        // first request.
        startedBeforeLoading = !isViewLoaded();
    }
};

// A poller the test drives.
class FakePoller : public KQLiveEventPoller {
public:
    // The screen's two callbacks are kept here, and the test calls them in place of a timer and a
    // network answer.
    KQShellScreens::LiveEventHandler events;
    NodeHandler node;
    // Counted rather than kept as flags; the tests ask for at least one call, so repeated starts
    // or ends are allowed.
    int starts = 0, ends = 0;
    void setNodeDurationHandler(NodeHandler h) override { node = std::move(h); }
    void startAppEventDescripsRefresh() override { ++starts; }
    void endAppEventDescripsRefresh() override { ++ends; }
    // There is no history to offer, so what the screen knows of events comes from the callbacks
    // alone.
    Events totalAviableEventArray() const override { return {}; }
};

// Scores are texts in an event, as the header shows them.
std::shared_ptr<KQGameEventDescripsModel> event(int64_t id, const std::string& a, const std::string& b) {
    auto e = std::make_shared<KQGameEventDescripsModel>();
    e->setAutoId(id);
    e->setTeamAScore(a);
    e->setTeamBScore(b);
    return e;
}

TEST_F(DetailScreenTest, LiveEventsUpdateTheScoresTheShownStatisticsAndAFinishStopsThePoller) {
    auto poller = std::make_shared<FakePoller>();
    // Must be in place before the screen is opened, because the screen gets its poller, and hands
    // over its event handler, through this hook.
    KQShellScreens::liveEventPoller() = [poller](const std::shared_ptr<KQCompetitionModel>&,
                                                 KQShellScreens::LiveEventHandler h) {
        poller->events = std::move(h);
        return poller;
    };
    std::shared_ptr<StatisticsPage> page;
    // Keeps hold of the page the screen gets, and stays null until the statistics tab is first
    // shown.
    KQShellScreens::basketballStatisticsPage() = [&page](const std::shared_ptr<KQCompetitionModel>&) {
        page = std::make_shared<StatisticsPage>();
        return page;
    };
    Json live = game("6", "12");
    answerGame(live);
    auto screen = open(live);
    EXPECT_GE(poller->starts, 1);
    ASSERT_EQ(screen->tabs().currentPage(), 3) << "the discussion first";

    // An event while another tab is shown: scores, but no statistics reload.
    poller->events({event(1, "14", "10")}, {event(1, "14", "10")}, {});
    // The node carries the newest events and the game's code. Code 12 again means state 3, so the
    // scores change and the state does not.
    poller->node({event(1, "14", "10")}, "12");
    EXPECT_EQ(screen->header().leftScore()->visibleText(), "14");
    EXPECT_EQ(screen->competitionStatus, 3u);
    // Shows the statistics for the first time, after event 1 has already come in.
    screen->JHeaderMenuSelectedAtIndex(2);
    advance(0.3);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->reloads.empty()) << "a new page loads by itself";
    // ... asking at the event whose score the page shows, so that its
    // periods add up to that score from its first answer.
    EXPECT_EQ(page->startedAt, std::vector<int64_t>{1});
    // The event must be there before loading, since it decides what the first request asks for.
    EXPECT_TRUE(page->startedBeforeLoading);
    // Now the statistics are on screen, so the event reaches the page at once.
    poller->events({event(2, "16", "10")}, {event(2, "16", "10")}, {});
    EXPECT_EQ(page->reloads, std::vector<int64_t>{2});
    screen->JHeaderMenuSelectedAtIndex(0);
    // Nothing new has come in, yet the page is told of event 2 again, as it may have missed events
    // while hidden.
    screen->JHeaderMenuSelectedAtIndex(2);
    EXPECT_EQ(page->reloads, (std::vector<int64_t>{2, 2})) << "shown again: the newest event";

    // The game ends: the finished header, the poller stops, the tabs stay.
    const auto tabs = screen->tabs().menuTitleArray();
    // Code 21 moves the screen from state 3 to 4 without a new game request.
    poller->node({event(3, "20", "18")}, "21");
    EXPECT_EQ(screen->competitionStatus, 4u);
    EXPECT_GE(poller->ends, 1);
    // A fresh opening in state 4 would plan a clips tab. The tabs are left as they are so that the
    // page in use does not change under the user.
    EXPECT_EQ(screen->tabs().menuTitleArray(), tabs);
    EXPECT_EQ(screen->header().leftScore()->visibleText(), "20");
    // Which of the two shows depends on whether the record has a full replay; either one marks the
    // finished header.
    EXPECT_TRUE(containsText(screen->view(), "已结束") || screen->header().playBackView());
    EXPECT_FALSE(containsText(screen->view(), "进行中"));
}

TEST_F(DetailScreenTest, ANotStartedGameThatGoesLiveLosesItsTimeViews) {
    auto poller = std::make_shared<FakePoller>();
    KQShellScreens::liveEventPoller() = [poller](const std::shared_ptr<KQCompetitionModel>&,
                                                 KQShellScreens::LiveEventHandler h) {
        poller->events = std::move(h);
        return poller;
    };
    Json g = game("10", "1");
    // A start on another day gives the header its separate date label, one of the views that must
    // go.
    g["startTime"] = "2030-01-02 19:30:00";
    answerGame(g);
    auto screen = open(g);
    EXPECT_EQ(screen->competitionStatus, 0u);
    ASSERT_TRUE(screen->header().timeLabel_unToday());
    EXPECT_TRUE(screen->header().livingImageView_dark());
    // The node alone is called, with no event before it: its code 13 is enough to turn state 0
    // into 2, and its event sets the score.
    poller->node({event(1, "2", "0")}, "13");
    EXPECT_EQ(screen->competitionStatus, 2u);
    // The header may still hold the old views, so the test asks whether they have left the screen,
    // not whether they are null.
    EXPECT_FALSE(screen->header().timeLabel_unToday()->superview());
    EXPECT_FALSE(screen->header().livingImageView_dark()->superview());
    EXPECT_TRUE(screen->header().startButton());
    EXPECT_EQ(screen->header().leftScore()->visibleText(), "2");
}

// ---- Header frames ----------------------------------------------------------------

TEST_F(DetailScreenTest, HeaderFramesScaleWithTheScreenWidth) {
    struct Case {
        double width, header;
    };
    // The picture's height is 210 at width 375, scaled and rounded to a whole point: 320 gives
    // 179.2 and so 179, 414 gives 231.84 and so 232.
    for (const Case& c : {Case{320, 179}, Case{375, 210}, Case{414, 232}}) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        Settings::shared().set("screen.width", c.width);
        // Positions are given for a width of 375 and multiplied by s. The picture's height is the
        // rounded one, so frames tied to its bottom edge use c.header.
        const double s = c.width / 375;
        auto expectRect = [](const Rect& got, const Rect& want) {
            EXPECT_NEAR(got.x(), want.x(), 1e-6);
            EXPECT_NEAR(got.y(), want.y(), 1e-6);
            EXPECT_NEAR(got.width(), want.width(), 1e-6);
            EXPECT_NEAR(got.height(), want.height(), 1e-6);
        };
        // Live with a stream: scores, dots, start button and its line.
        Json live = game("20", "11");
        answerGame(live);
        auto screen = open(live);
        EXPECT_EQ(screen->header().bgImageView()->frame().height(), c.header);
        expectRect(screen->header().typeBgImageView()->frame(), Rect(0, c.header - 50 * s, c.width, 50 * s));
        expectRect(screen->header().leftIcon()->frame(), Rect(25 * s, 75 * s, 70 * s, 70 * s));
        // Mirrors the left icon: 25 from the edge and 70 wide make 95 from the right.
        expectRect(screen->header().rightIcon()->frame(), Rect(c.width - 95 * s, 75 * s, 70 * s, 70 * s));
        // The names' height stays 20 at every width; only their place and width scale.
        expectRect(screen->header().leftName()->frame(), Rect(0, 155 * s, 120 * s, 20));
        expectRect(screen->header().rightName()->frame(), Rect(c.width - 120 * s, 155 * s, 120 * s, 20));
        expectRect(screen->header().leftScore()->frame(), Rect(120 * s, 79 * s, 50 * s, 46 * s));
        expectRect(screen->header().rightScore()->frame(), Rect(c.width - 170 * s, 79 * s, 50 * s, 46 * s));
        // Basketball has its dots one above the other in a box of 4 by 12. Football, further down,
        // has them side by side in 12 by 4.
        expectRect(screen->header().pointView()->frame(), Rect((c.width - 4 * s) / 2, 96 * s, 4 * s, 12 * s));
        expectRect(screen->header().startButton()->frame(), Rect((c.width - 32 * s) / 2, 130 * s, 32 * s, 32 * s));
        nav->popViewControllerAnimated(false);
        settle();

        // Finished with its replay: the entry stays 100 points wide.
        Json done = game("21", "21", "football");
        done["playbackVideo"] = {{"id", 9001}, {"title", "全场回放"}};
        answerGame(done);
        screen = open(done);
        ASSERT_TRUE(screen->header().playBackView());
        // The width is not scaled, so only the centring depends on the screen: at 320 the entry
        // starts at 110.
        expectRect(screen->header().playBackView()->frame(), Rect((c.width - 100) / 2, 130 * s, 100, 42 * s + 15 * s));
        expectRect(screen->header().pointView()->frame(), Rect((c.width - 12 * s) / 2, 100 * s, 12 * s, 4 * s));
        nav->popViewControllerAnimated(false);
        settle();

        // Not started, another day: the date and the box with the picture.
        Json later = game("22", "1");
        later["startTime"] = "2030-03-05 19:30:00";
        answerGame(later);
        screen = open(later);
        expectRect(screen->header().stateView()->frame(), Rect((c.width - 60 * s) / 2, 140 * s, 60 * s, 20 * s));
        expectRect(screen->header().stateLabel()->frame(),
                   Rect((c.width - 60 * s) / 2 + 22 * s, 140 * s, 32 * s, 20 * s));
        // The picture and the time share the box: 7 before the picture, 12 for it and 3 up to the
        // time at 22. Its height of 7 is centred in 20, which gives 140 + 6.5.
        expectRect(screen->header().livingImageView_dark()->frame(),
                   Rect((c.width - 60 * s) / 2 + 7 * s, 146.5 * s, 12 * s, 7 * s));
        // The margins of 95 are the icons' 25 + 70, so the date fills the space between the two
        // icons.
        expectRect(screen->header().timeLabel_unToday()->frame(), Rect(95 * s, 94 * s, c.width - 190 * s, 22.5 * s));
        // On another day the box holds the time of day, and the date has its own label.
        EXPECT_EQ(screen->header().stateLabel()->visibleText(), "19:30");
        EXPECT_EQ(screen->header().timeLabel_unToday()->visibleText(), "2030年3月5日");
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DetailScreenTest, StateTextsOfTheHeader) {
    struct Case {
        std::string code;
        std::string startTime;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const std::string today = KQUtility::todayDate();
    const std::string tomorrow = KQUtility::tomorrowDate();
    // A game not started whose day is long past must not be announced as coming, while one dated
    // today is, even though its hour, midnight, has passed. The third row also has a fraction
    // after the seconds, which must not spoil the time.
    const Case cases[] = {
        {"1", "2001-01-01 08:00:00", {}, {"即将开始"}},
        {"2", today + " 00:00:00", {"即将开始"}, {}},
        {"1", tomorrow + " 20:15:00.0", {"明天", "20:15"}, {}},
        {"12", "2016-04-07 19:30:00", {"进行中", "12", "10"}, {"全场回放"}},
        {"23", "2016-04-07 19:30:00", {"已结束"}, {"进行中"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.startTime);
        Json g = game("30", c.code);
        g["startTime"] = c.startTime;
        answerGame(g);
        auto screen = open(g);
        // Searched in the picture alone, so the same words on a page below do not count.
        for (const auto& t : c.shown) EXPECT_TRUE(containsText(screen->header().bgImageView(), t)) << t;
        for (const auto& t : c.notShown) EXPECT_FALSE(containsText(screen->header().bgImageView(), t)) << t;
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DetailScreenTest, AnUnknownStateShowsTheTeamsOnlyAndOneIntroduceTab) {
    fail("QueryGameData/getGame", kURLErrorNotConnectedToInternet);
    // Opened by id alone, the screen has no code to fall back on when the request fails, which
    // leaves the unknown state.
    auto screen = KQCompetitionDetailViewController::initWithGameId("55");
    nav->pushViewController(screen, false);
    advance(0.5);
    EXPECT_EQ(screen->competitionStatus, kUnknown);
    EXPECT_EQ(screen->tabs().menuTitleArray(), std::vector<std::string>{KQGameDetailTabPlan::introduceTitle()});
    // Without a known state there is nothing to say about time or score, so neither view is made.
    EXPECT_FALSE(screen->header().stateView());
    EXPECT_FALSE(screen->header().leftScore());
    EXPECT_TRUE(screen->header().leftIcon());
    // The id is the one thing known about the game, and it must still reach the request.
    EXPECT_EQ(body(requestsTo("QueryGameData/getGame").at(0))["gameId"], "55");
}

TEST_F(DetailScreenTest, ALongHomeNameLosesCharactersAtItsEnd) {
    // The team part of the header is built from the opener's record.
    Json g = game("40", "21");
    // Twenty characters, far more than the 120 points of the name label can hold.
    g["homeTeam"]["teamName"] = "一二三四五六七八九十一二三四五六七八九十";
    answerGame(g);
    auto screen = open(g);
    const std::string shown = screen->header().leftName()->visibleText();

    // Sizes are in bytes, three for each of these characters, so a smaller size means that at
    // least one character went.
    EXPECT_LT(shown.size(), std::string("一二三四五六七八九十一二三四五六七八九十").size());
    // Searching from position 0 backwards can match only at the start, so this is a test for a
    // prefix; an added ellipsis would fail it.
    EXPECT_EQ(std::string("一二三四五六七八九十一二三四五六七八九十").rfind(shown, 0), 0u)
        << "a beginning, no ellipsis";
}

// A score of three figures wider than its box is drawn smaller, every
// figure in the box; two figures keep the full score font.
TEST_F(DetailScreenTest, AThreeFigureScoreShrinksIntoItsBoxAndTwoFiguresDoNot) {
    Json g = game("41", "21");
    g["teamAScore"] = "108";
    g["teamBScore"] = "99";
    answerGame(g);
    auto screen = open(g);
    const auto& left = screen->header().leftScore();
    const auto& right = screen->header().rightScore();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->visibleText(), "108");
    const double box = left->bounds().width();
    // Shows that the case is a real one: at the set font the text does not fit, so the next check
    // cannot pass without shrinking.
    EXPECT_GT(platform::TextMeasure::singleLineWidth("108", left->font()), box) << "wider than the box at full size";
    // effectiveFont is the font after fitting, font the one that was set. The small margin allows
    // for rounding in the measured width.
    EXPECT_LE(platform::TextMeasure::singleLineWidth("108", left->effectiveFont()), box + 0.01)
        << "every figure within the box";
    // Each score is fitted by itself: the home score's shrinking must not carry over to the
    // guest's.
    EXPECT_DOUBLE_EQ(right->effectiveFont().pointSize(), right->font().pointSize());
}

// ---- Leaving and pages opened ----------------------------------------------------------

TEST_F(DetailScreenTest, BackPopsAndALateAnswerChangesNothing) {
    answerGame(game("50", "21"), /*delay=*/2.0);
    std::weak_ptr<Screen> weak;
    {
        // Held in an inner block so that the test's own reference is gone when the answer arrives;
        // after that only a leftover owner could keep the screen alive.
        auto screen = open(game("50", "1"));
        weak = screen;
        screen->doBack();
        advance(0.5);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
    // The answer was due after 2 seconds and 0.5 have passed, so it arrives within this step, when
    // the screen is already closed.
    advance(3);
    EXPECT_FALSE(weak.lock()) << "the answer does not keep a closed screen";
}

TEST_F(DetailScreenTest, StartAndReplayOpenTheMissingPageUntilThePlayersExist) {
    Json done = game("60", "21");
    // The video has an id but no title, which is enough for the header to offer the replay.
    done["playbackVideo"] = {{"id", 9002}};
    answerGame(done);
    auto screen = open(done);
    auto depth = nav->viewControllers().size();

    // Without a network the gate's notice shows and nothing opens.
    platform::Reachability::forceStatus(0);
    ASSERT_TRUE(screen->header().playBackView());
    ASSERT_TRUE(tapView(*screen->header().playBackView()));
    advance(0.5);
    // The flag is set by the tap even though nothing opened, and the second tap below must work in
    // spite of it.
    EXPECT_TRUE(screen->isChanging);
    EXPECT_EQ(nav->viewControllers().size(), depth);
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "当前没有网络");
    // Closes the notice, so that it does not lie over the replay entry at the next tap.
    alerts[0]->dismissWithClickedButtonIndex(0, false);

    // On Wi-Fi the replay opens at once.
    platform::Reachability::forceStatus(2);
    ASSERT_TRUE(tapView(*screen->header().playBackView()));
    advance(0.5);
    // Gives up the forced status, which is shared by the whole process and would reach later
    // tests.
    platform::Reachability::forceStatus(std::nullopt);
    // The list's first screen, the game and the page just opened, one more than before the tap.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_TRUE(containsText(nav->topViewController()->view(), "比赛详情"));
}

// The full replay is presented over the game; the presentation's completion
// hides the status bar and starts the player.
TEST_F(DetailScreenTest, TheReplaysPresentationStartsIt) {
    Json done = game("61", "21");
    done["playbackVideo"] = {{"id", 9003}};
    answerGame(done);
    auto screen = open(done);
    // A bare controller is enough as a player, since the test looks at who is presented and when,
    // not at what plays.
    auto player = std::make_shared<platform::ViewController>();
    std::string gameAsked;
    KQShellScreens::replayPlayer() = [&](const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId) {
        gameAsked = gameId;
        return player;
    };
    std::vector<KQShellScreens::Screen> started;
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen& presented) {
        // Checked inside the hook, because the order matters: the status bar must be hidden by the
        // time the player is started.
        EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
        started.push_back(presented);
    };
    platform::Reachability::forceStatus(2);
    ASSERT_TRUE(tapView(*screen->header().playBackView()));
    advance(0.5);
    platform::Reachability::forceStatus(std::nullopt);
    EXPECT_EQ(gameAsked, "61");
    // The player is presented over the stack, not pushed onto it, unlike the page in the test
    // before.
    EXPECT_EQ(nav->presentedViewController(), player);
    // Comparing the whole list shows that the hook ran exactly once, and with the same controller
    // that the factory returned.
    EXPECT_EQ(started, std::vector<KQShellScreens::Screen>{player});
}

}  // namespace
