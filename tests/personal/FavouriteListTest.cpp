// The favourites lists: each kind's request, its last-page rule and what a
// refresh keeps, paging that moves on only when a page arrives, the empty,
// failed and poor-network views, the rows' heights, taps that open the
// favourite; removal: each kind's parameters, the number 0 as the only
// success, the row found by its id when the answer comes, no request
// without a connection, and edit mode kept after the last row goes.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/Model.h"
#include "personal/KQCollectLeagueCell.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "rows/venues/KQStadiumCell.h"
#include "foundation/KQUtility.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/FavouriteTestSupport.h"
#include "widgets/QPRefresh.h"
#include "widgets/QPRefreshFooterView.h"
#include "widgets/VNAlertView.h"

using namespace favtest;
using platform::Json;
using L = KQCollectViewController;

namespace {

// The tap test expects its log in this order, so a reordering here changes the expected sequence
// there.
constexpr unsigned long kAllKinds[] = {L::Stadiums, L::Games, L::Videos, L::Leagues, L::Teams};

// These tests open one list at a time with openList(), without the container and its tabs, and
// call the list's own methods for refreshing, paging and tapping rows.
class FavouriteListTest : public FavouriteTest {
protected:
    // Bodies come back in the order the requests were sent, so index 0 is the first request and
    // back() the latest one.
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : requestsTo(path)) out.push_back(body(r));
        return out;
    }
    // Searches the view trees of all windows depth first, because an alert need not lie under the
    // list's own view. The message has to match in full.
    bool showsAlert(const std::string& message) {
        // The lambda calls itself for the subviews, so it needs a named std::function that it can
        // capture by reference.
        std::function<bool(const std::shared_ptr<platform::View>&)> walk =
            [&](const std::shared_ptr<platform::View>& v) {
                if (!v) return false;
                if (auto alert = std::dynamic_pointer_cast<VNAlertView>(v))
                    if (alert->messageLabel() && alert->messageLabel()->text() == message) return true;
                for (const auto& sub : v->subviews())
                    if (walk(sub)) return true;
                return false;
            };
        for (const auto& w : platform::Application::shared().windows())
            if (walk(w)) return true;
        return false;
    }
};

TEST_F(FavouriteListTest, EachKindAsksItsOperationWithTheListParameters) {
    // The sport is set to a value of the test's own, so that finding it in the request shows that
    // it was read from the setting.
    platform::UserDefaults::standard().setString("FAVORITESPORT", "football");
    for (unsigned long kind : kAllKinds) {
        SCOPED_TRACE(kind);
        answer(listPath(kind), page(kind, entries(kind, 2)));
        auto list = openList(kind);
        auto sent = bodies(listPath(kind));
        ASSERT_EQ(sent.size(), 1u);
        // The page number and size travel as strings. The comparison is between Json values, so a
        // number 1 would not equal "1" and the test would fail.
        EXPECT_EQ(sent[0]["pageIndex"], "1");
        EXPECT_EQ(sent[0]["pageSize"], "20");
        EXPECT_EQ(sent[0]["userId"], "90001");
        EXPECT_EQ(sent[0]["sportType"], "football");
        EXPECT_EQ(sent[0]["clientId"], KQUtility::clientId());
        EXPECT_EQ(rowNames(list), (std::vector<std::string>{nameOf(kind, 1), nameOf(kind, 2)}));
        // The name is looked for as part of a text, since a row may show it within a longer label.
        EXPECT_TRUE(kqtest::containsTextPart(list->view(), nameOf(kind, 1)));
    }
}

TEST_F(FavouriteListTest, AGuestSendsNoUserId) {
    KQUtility::quitLogin();
    answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 1)));
    openList(L::Teams);
    // For a guest the key itself must be absent; an empty userId would fail here too.
    EXPECT_FALSE(bodies(listPath(L::Teams)).at(0).contains("userId"));
}

// The last-page rule of every kind: which answers end paging, and whether
// the next pull-up asks for page 2.
TEST_F(FavouriteListTest, EachKindsLastPageRule) {
    // ends serves twice: it is the expected atEnd(), and it decides whether the pull-up below may
    // send a second request.
    struct Case {
        unsigned long kind;
        const char* what;
        Json data;  // "data" of the answer
        bool ends;
    };
    // Each kind reads its favourites from a key of its own inside "data", so the key is taken from
    // kindOf() and not written out here.
    const auto with = [](unsigned long kind, int count) {
        return Json{{L::kindOf(kind).listKey, entries(kind, count)}};
    };
    std::vector<Case> cases;
    for (unsigned long kind : kAllKinds) {
        // The page size is 20, so the pair stands on either side of the limit: 20 entries may have
        // more behind them, while 19 show that the page was the last.
        cases.push_back({kind, "a full page", with(kind, 20), false});
        cases.push_back({kind, "19 entries", with(kind, 19), true});
    }
    // An empty video page leaves paging open; for leagues an absent list ends it.
    cases.push_back({L::Videos, "no videos", with(L::Videos, 0), false});
    cases.push_back({L::Videos, "no list", Json::object(), false});
    cases.push_back({L::Leagues, "no list", Json::object(), true});
    cases.push_back({L::Teams, "no list", Json::object(), true});
    cases.push_back({L::Teams, "a null list", Json{{"teams", nullptr}}, true});
    // Venues and games without "data" (or games with an empty one) read nothing and keep paging open.
    cases.push_back({L::Stadiums, "null data", nullptr, false});
    cases.push_back({L::Games, "empty data", Json::object(), false});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + c.what);
        loader->clear();
        loader->clearRequests();
        // Lists are answered with the string "0" as their success code, unlike removals, where the
        // number 0 is needed.
        answer(listPath(c.kind), {{"code", "0"}, {"data", c.data}});
        auto list = openList(c.kind);
        EXPECT_EQ(list->atEnd(), c.ends);
        list->loadMoreData();
        settle();
        auto sent = bodies(listPath(c.kind));
        if (c.ends) {
            // At the end a pull-up sends nothing, so the count stays at the one request made on
            // opening, and the footer shows the kind's own closing text.
            EXPECT_EQ(sent.size(), 1u);
            EXPECT_EQ(QPRefresh::footer(list->tableView)->refreshingText(), L::noMoreText(c.kind));
        } else {
            ASSERT_EQ(sent.size(), 2u);
            // A page that brought no favourite is asked for again.
            EXPECT_EQ(sent[1]["pageIndex"], list->dataArray.empty() ? "1" : "2");
        }
        list->view()->removeFromSuperview();
    }
}

TEST_F(FavouriteListTest, MoreThanTwentyTeamsLoadTheSecondPageOnAPullUp) {
    // Two answers for one path are used in turn: the first request gets teams 1 to 20, the second
    // gets three more starting at number 21.
    answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 20)));
    answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 3, 21)));
    auto list = openList(L::Teams);
    list->loadMoreData();
    advance(1.0);
    ASSERT_EQ(list->dataArray.size(), 23u);
    EXPECT_EQ(rowNames(list).back(), "球队23");
    EXPECT_TRUE(list->atEnd());
    // The page number moves on with every page that brings favourites, even a last one: page 2
    // arrived with 3 entries, so 3 would be next although paging has ended.
    EXPECT_EQ(list->pageToAsk(), 3);
}

TEST_F(FavouriteListTest, APageNumberMovesOnOnlyWhenThePageArrives) {
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 20)));
    auto list = openList(L::Games);
    loader->clear();
    loader->clearRequests();
    // Page 1 has arrived, so page 2 is due. The timeout must leave both the number 2 and the 20
    // rows as they were.
    fail(listPath(L::Games), platform::kURLErrorTimedOut);
    list->loadMoreData();
    advance(1.0);
    EXPECT_EQ(list->pageToAsk(), 2);
    EXPECT_EQ(list->dataArray.size(), 20u);
    // clear() drops the prepared answers but not the recorded requests, which is why both attempts
    // at page 2 are counted below.
    loader->clear();
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 5, 21)));
    list->loadMoreData();
    advance(1.0);
    auto sent = bodies(listPath(L::Games));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["pageIndex"], "2");
    EXPECT_EQ(sent[1]["pageIndex"], "2");  // the failed page is asked again, not skipped
    EXPECT_EQ(list->dataArray.size(), 25u);
    // Now that page 2 has come, the rows grow from 20 to 25 and the number goes from 2 to 3.
    EXPECT_EQ(list->pageToAsk(), 3);
}

TEST_F(FavouriteListTest, ARefreshWithoutDataEmptiesLeaguesAndVideosAndKeepsTheOthers) {
    for (unsigned long kind : kAllKinds) {
        SCOPED_TRACE(kind);
        loader->clear();
        loader->clearRequests();
        answer(listPath(kind), page(kind, entries(kind, 3)));
        // The second answer, used by the refresh, reports success but has no "data" at all, which
        // is not the same as an empty list.
        answer(listPath(kind), {{"code", "0"}});
        auto list = openList(kind);
        list->refreshData();
        settle();
        // These two kinds take missing data as having no favourites, so their 3 rows go and the
        // empty view appears. The others keep their 3 rows and must not show the empty text.
        const bool empties = kind == L::Leagues || kind == L::Videos;
        EXPECT_EQ(list->dataArray.size(), empties ? 0u : 3u);
        EXPECT_EQ(kqtest::containsText(list->view(), L::emptyText(kind)), empties);
        list->view()->removeFromSuperview();
    }
}

TEST_F(FavouriteListTest, EmptyFailedAndPoorNetworkViewsAndTheRetry) {
    struct Case {
        unsigned long kind;
        int how;  // 0 empty page, 1 refused, 2 not connected, 3 timed out
        std::string text;
    };
    for (const Case& c :
         {Case{L::Stadiums, 0, "您还没有收藏任何场馆"}, Case{L::Leagues, 0, "您还没有收藏任何联赛"},
          Case{L::Games, 1, "收藏的比赛加载失败了\n请点击重试"}, Case{L::Videos, 2, L::kPoorNetworkText},
          Case{L::Teams, 3, "收藏的球队加载失败了\n请点击重试"}}) {
        SCOPED_TRACE(c.text);
        loader->clear();
        loader->clearRequests();
        if (c.how == 0) answer(listPath(c.kind), page(c.kind, Json::array()));
        // The server's message "x" is not what the view shows: a refusal gives the kind's own
        // failure text, the same wording pattern as a timeout. Only the missing connection gives
        // the poor-network text.
        if (c.how == 1) answer(listPath(c.kind), {{"code", "1"}, {"message", "x"}});
        if (c.how == 2) fail(listPath(c.kind), platform::kURLErrorNotConnectedToInternet);
        if (c.how == 3) fail(listPath(c.kind), platform::kURLErrorTimedOut);
        auto list = openList(c.kind);
        EXPECT_TRUE(kqtest::containsText(list->view(), c.text));
        // The table is hidden while one of these views is up, and the retry below has to bring it
        // back.
        EXPECT_TRUE(list->tableView->isHidden());
        // A tap on the view: the empty one takes none, the others ask again from page 1.
        loader->clear();
        // The earlier failure was cleared first, so that the retry meets this answer with one
        // entry.
        answer(listPath(c.kind), page(c.kind, entries(c.kind, 1)));
        if (c.how != 0) {
            list->ReStartRequest();
            settle();
            EXPECT_FALSE(list->tableView->isHidden());
            EXPECT_FALSE(kqtest::containsText(list->view(), c.text));
            EXPECT_EQ(list->dataArray.size(), 1u);
            // The first request is still recorded, so back() is needed to look at the retry's own
            // page number.
            EXPECT_EQ(bodies(listPath(c.kind)).back()["pageIndex"], "1");
        }
        list->view()->removeFromSuperview();
    }
}

TEST_F(FavouriteListTest, RowHeightsByKindAndALeaguesDatesInChinese) {
    // Two games that differ in having a league name, as the name adds a line to the row and so
    // decides its height.
    Json withLeague = entry(L::Games, 1);
    withLeague["league"] = {{"leagueName", "城市联赛"}};
    answer(listPath(L::Games), page(L::Games, Json::array({entry(L::Games, 2), withLeague})));
    auto games = openList(L::Games);
    EXPECT_DOUBLE_EQ(*games->heightForRowAtIndexPath(nullptr, {0, 0}), 93);
    // Checked by itself, because a name height of 0 would also satisfy the sum below.
    EXPECT_GT(games->LeagueNameHeight, 10);
    // With a league name the row is 107 points plus the measured height of the name, so a name 20
    // points high would give 127. Without one it is a fixed 93.
    EXPECT_DOUBLE_EQ(*games->heightForRowAtIndexPath(nullptr, {0, 1}), 107 + games->LeagueNameHeight);

    Json odd = entry(L::Leagues, 2);
    // A date written with slashes is not in the form the list can read. It ends up as an empty
    // string in the model, not as the raw text.
    odd["startDate"] = "2016/03/05";
    answer(listPath(L::Leagues), page(L::Leagues, Json::array({entry(L::Leagues, 1), odd})));
    auto leagues = openList(L::Leagues);
    EXPECT_DOUBLE_EQ(*leagues->heightForRowAtIndexPath(nullptr, {0, 0}), 114);
    // The row shortens the dates further, of the current year only.
    EXPECT_EQ(leagues->dataArray[0]->league->startDate(), "2015年3月5日");
    EXPECT_TRUE(kqtest::containsText(leagues->view(), "2015年3月5日-2015年5月20日"));
    EXPECT_EQ(leagues->dataArray[1]->league->startDate(), "");
    // The time of day is dropped and leading zeros go: "2016-03-05 09:00:00" gives month 3 and day
    // 5.
    EXPECT_EQ(*leagues->getChineseDateStringWithOldDate("2016-03-05 09:00:00"), "2016年3月5日");
}

TEST_F(FavouriteListTest, ATapOpensTheFavouriteOfItsKind) {
    // All the hooks write to this one log, so the final comparison checks the order of the calls
    // as well as their arguments.
    std::vector<std::string> opened;
    KQShellScreens::stadiumDetail() = [&](const std::shared_ptr<Model>&, const std::string& id,
                                          const std::string& name) {
        opened.push_back("venue " + id + " " + name);
        return std::make_shared<platform::ViewController>();
    };
    // Called for a venue after its screen has been made, which is why "named favorite" follows the
    // venue's entry in the log.
    KQShellScreens::stadiumDetailPageName() = [&](const KQShellScreens::Screen&, const std::string& name) {
        opened.push_back("named " + name);
    };
    // A " push" in the log would mean that the game was opened as if from a notification flag; the
    // expected entry is plain "game", so fromPush has to be false.
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>&, bool fromPush, int) {
        opened.push_back(std::string("game") + (fromPush ? " push" : ""));
        return std::make_shared<platform::ViewController>();
    };
    KQShellScreens::leagueDetail() = [&](const std::shared_ptr<KQLeagueModel>& league) {
        opened.push_back("league " + league->leagueId());
        return std::make_shared<platform::ViewController>();
    };
    // The suffix " mine" would show up if the list passed true, so the plain "team t1" also checks
    // that flag.
    KQShellScreens::teamDetail() = [&](const std::string& id, bool isMy) {
        opened.push_back("team " + id + (isMy ? " mine" : ""));
        return std::make_shared<platform::ViewController>();
    };
    KQShellScreens::videoPlayer() = [&](const std::shared_ptr<Model>& video, KQShellScreens::VideoPlayerMode mode,
                                        KQShellScreens::VideoFavorite) {
        EXPECT_EQ(mode, KQShellScreens::VideoPlayerMode::Favourite);
        opened.push_back("video " + platform::jsonText(video->videoID()));
        return std::make_shared<platform::ViewController>();
    };
    // The video's presentation, once complete, hides the status bar and
    // starts the player.
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen&) {
        // The text depends on the status bar at the moment of the call, so a player started before
        // the bar is hidden logs a different entry and fails the comparison.
        opened.push_back(platform::Application::shared().isStatusBarHidden() ? "started" : "started, the bar shown");
    };
    for (unsigned long kind : kAllKinds) {
        answer(listPath(kind), page(kind, entries(kind, 1)));
        auto list = openList(kind);
        list->didSelectRowAtIndexPath(list->tableView.get(), {0, 0});
        settle();
        // Most kinds push their screen while the video is presented, so both ways are undone here.
        // Otherwise the next kind would open its screen on top of the last one.
        if (auto* nav = host->navigationController(); nav && nav->topViewController() != host)
            nav->popToViewController(host.get(), false);
        if (host->presentedViewController()) host->dismissViewControllerAnimated(false);
        settle();
        list->view()->removeFromSuperview();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"venue 101 场馆1", "named favorite", "game", "video v1", "started",
                                                "league l1", "team t1"}));
}

TEST_F(FavouriteListTest, ADeletedGameOpensTheMissingContentPage) {
    Json gone = entry(L::Games, 1);
    // This mark on the entry is what turns the tap away from the game's own screen.
    gone["isDel"] = "1";
    answer(listPath(L::Games), page(L::Games, Json::array({gone})));
    auto list = openList(L::Games);
    list->didSelectRowAtIndexPath(list->tableView.get(), {0, 0});
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<KQNoDataViewController>(host->navigationController()->topViewController()));
    // Rows must take taps again afterwards, or the list would be dead once the user comes back
    // from the missing content page.
    EXPECT_TRUE(list->isCellCanTouch);
}

// ---- Removal ----------------------------------------------------------------------------------------

TEST_F(FavouriteListTest, EachKindsRemovalParameters) {
    struct Case {
        unsigned long kind;
        // Both are Json and not strings so that the type is compared too: the number 5 and the
        // string "5" are different values.
        Json bizId, bizType;
    };
    for (const Case& c : {Case{L::Stadiums, "101", "0"}, Case{L::Games, "g1", "3"}, Case{L::Videos, "v1", "2"},
                          Case{L::Leagues, "l1", 5}, Case{L::Teams, "t1", "4"}}) {
        SCOPED_TRACE(c.kind);
        loader->clear();
        loader->clearRequests();
        answer(listPath(c.kind), page(c.kind, entries(c.kind, 2)));
        answer(kRemovePath, {{"code", 0}});
        auto list = openList(c.kind);
        list->deleteCollectCellWithEditingState(true);
        settle();
        tapDelete(list, 0);
        settle();
        auto sent = bodies(kRemovePath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["bizId"], c.bizId);
        EXPECT_EQ(sent[0]["bizType"], c.bizType);  // the league's as the number 5
        EXPECT_EQ(sent[0]["clientId"], KQUtility::clientId());
        EXPECT_EQ(sent[0]["userId"], "90001");
        // Row 0 held the first favourite, so after a successful removal the second one is all that
        // is left.
        EXPECT_EQ(rowNames(list), std::vector<std::string>{nameOf(c.kind, 2)});
        list->view()->removeFromSuperview();
    }
}

// Each kind has its removal: with a row's cell it removes that row's
// favourite; another kind's removal on the list sends nothing.
TEST_F(FavouriteListTest, EachKindsRemovalActsOnItsOwnListOnly) {
    using Removal = void (KQCollectViewController::*)(const platform::TableViewCell*);
    // Pointers to the methods let the loop below call each kind's removal on each kind's list, 25
    // pairs in all.
    const std::pair<unsigned long, Removal> removals[] = {
        {L::Stadiums, &KQCollectViewController::deleteCollectStadium},
        {L::Games, &KQCollectViewController::deleteCollect},
        {L::Videos, &KQCollectViewController::deleteWonderfulVideo},
        {L::Leagues, &KQCollectViewController::deleteCollectLeagueMatch},
        {L::Teams, &KQCollectViewController::deleteTeam},
    };
    for (const auto& [kind, own] : removals) {
        SCOPED_TRACE(kind);
        loader->clear();
        loader->clearRequests();
        answer(listPath(kind), page(kind, entries(kind, 2)));
        answer(kRemovePath, {{"code", 0}});
        auto list = openList(kind);
        // The table makes its cells during layout, so without this there might be no cell yet for
        // row 1.
        list->tableView->layoutIfNeeded();
        auto cell = list->tableView->cellForRowAtIndexPath(platform::IndexPath{0, 1});
        ASSERT_TRUE(cell);
        // The four removals of the other kinds are given a real cell of this list, so what stops
        // them is the kind of the list and not a missing row.
        for (const auto& [other, removal] : removals)
            if (other != kind) (list.get()->*removal)(cell.get());
        settle();
        EXPECT_TRUE(requestsTo(kRemovePath).empty());
        (list.get()->*own)(cell.get());
        settle();
        EXPECT_EQ(bodies(kRemovePath).size(), 1u);
        // The cell came from row 1, so the second favourite goes and the first stays. This shows
        // that the row is found from the cell.
        EXPECT_EQ(rowNames(list), std::vector<std::string>{nameOf(kind, 1)});
        list->view()->removeFromSuperview();
    }
}

TEST_F(FavouriteListTest, AVideoOrLeagueWithoutItsIdSendsNothing) {
    for (unsigned long kind : {L::Videos, L::Leagues}) {
        SCOPED_TRACE(kind);
        Json e = entry(kind, 1);
        e.erase(kind == L::Videos ? "videoId" : "leagueId");
        // A video's entry can carry an id under two keys, so both are erased to leave it without
        // one.
        if (kind == L::Videos) e.erase("id");
        answer(listPath(kind), page(kind, Json::array({e})));
        auto list = openList(kind);
        list->deleteCollectCellWithEditingState(true);
        tapDelete(list, 0);
        settle();
        EXPECT_TRUE(requestsTo(kRemovePath).empty());
        // With nothing sent there is no answer to act on, so the row has to stay.
        EXPECT_EQ(list->dataArray.size(), 1u);
        list->view()->removeFromSuperview();
    }
}

TEST_F(FavouriteListTest, OnlyTheNumberZeroRemovesTheRow) {
    struct Case {
        Json answer;
        bool removed;
    };
    // The string "0" is a failure here although it means success for a list. A missing code and an
    // answer that is not an object count as failures too, so the row goes in the first case alone.
    for (const Case& c : {Case{{{"code", 0}}, true}, Case{{{"code", "0"}}, false}, Case{{{"code", 1}}, false},
                          Case{{{"message", "x"}}, false}, Case{"not an object", false}}) {
        SCOPED_TRACE(c.answer.dump());
        loader->clear();
        loader->clearRequests();
        answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 2)));
        answer(kRemovePath, c.answer);
        auto list = openList(L::Teams);
        list->deleteCollectCellWithEditingState(true);
        tapDelete(list, 1);
        settle();
        EXPECT_EQ(list->dataArray.size(), c.removed ? 1u : 2u);
        // The activity notice, not a toast.
        EXPECT_EQ(kqtest::noticeText(list->view()), c.removed ? "" : "移除收藏失败");
        EXPECT_EQ(kqtest::toastText(list->view()), "");
        // Edit mode does not depend on the outcome: the user can go on deleting after a success
        // and try again after a failure.
        EXPECT_TRUE(list->isEdit);
        // Longer than the notice stays up, so it is gone before the next case begins.
        advance(3);
        list->view()->removeFromSuperview();
    }
    // No answer at all: the toast, the rows kept.
    loader->clear();
    loader->clearRequests();
    answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 2)));
    fail(kRemovePath, platform::kURLErrorTimedOut);
    auto list = openList(L::Teams);
    tapDelete(list, 0);
    settle();
    // A removal without an answer ends in the same text as one that was refused.
    EXPECT_EQ(kqtest::noticeText(list->view()), "移除收藏失败");
    EXPECT_EQ(list->dataArray.size(), 2u);
    advance(2.5);
    EXPECT_EQ(kqtest::noticeText(list->view()), "") << "the notice is gone after 2 s";
}

TEST_F(FavouriteListTest, TheRemovalFindsItsRowByIdWhenTheAnswerArrives) {
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 3)));
    // The refresh that lands while the removal is under way brings a new favourite first.
    answer(
        listPath(L::Games),
        page(L::Games, Json::array({entry(L::Games, 9), entry(L::Games, 1), entry(L::Games, 2), entry(L::Games, 3)})));
    // The answer is held back for half a second, which leaves time for the refresh to land between
    // the tap and the removal.
    answer(kRemovePath, {{"code", 0}}, 0.5);
    auto list = openList(L::Games);
    list->deleteCollectCellWithEditingState(true);
    tapDelete(list, 1);  // 主队2
    // When the removal is answered the rows are 9, 1, 2, 3. The tapped row 1 now holds 主队1, so
    // removing by position would take the wrong game; looking up the id of 主队2 leaves 9, 1, 3.
    list->refreshData();
    advance(1);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"主队9", "主队1", "主队3"}));
    // An id no longer listed removes nothing.
    loader->clear();
    answer(kRemovePath, {{"code", 0}}, 0.5);
    // Row 2 of 9, 1, 3 is 主队3. The refresh then brings 1 and 2 only, so the id is gone when the
    // answer comes and both rows must remain.
    tapDelete(list, 2);
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 2)));
    list->refreshData();
    advance(1);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"主队1", "主队2"}));
}

TEST_F(FavouriteListTest, WithoutAConnectionTheDeleteButtonOnlySaysSo) {
    answer(listPath(L::Leagues), page(L::Leagues, entries(L::Leagues, 1)));
    auto list = openList(L::Leagues);
    list->deleteCollectCellWithEditingState(true);
    // The connection is cut after the list has loaded, so that there is a row whose button can be
    // tapped.
    platform::Reachability::forceStatus(0);
    tapDelete(list, 0);
    settle();
    EXPECT_TRUE(showsAlert("当前没有网络"));
    // The check for a connection comes before the request: the alert alone is not enough, nothing
    // may have been sent either.
    EXPECT_TRUE(requestsTo(kRemovePath).empty());
    EXPECT_EQ(list->dataArray.size(), 1u);
}

// Each kind's panel moves where its row lays it out: venues and teams to
// 68 points, games, videos and leagues to 70.
TEST_F(FavouriteListTest, EditModeMovesThePanelsAndShowsTheDeleteButtons) {
    struct Case {
        unsigned long kind;
        double x;
    };
    for (const Case& c :
         {Case{L::Stadiums, 68}, Case{L::Games, 70}, Case{L::Videos, 70}, Case{L::Leagues, 70}, Case{L::Teams, 68}}) {
        SCOPED_TRACE(c.kind);
        // gtest sets the fixture up once for the whole test, so each kind rebuilds it here. The
        // calls stay paired, as gtest's own TearDown() closes the last SetUp().
        TearDown();
        SetUp();
        answer(listPath(c.kind), page(c.kind, entries(c.kind, 2)));
        auto list = openList(c.kind);
        // The row's panel and its delete button.
        auto rowAt = [&](int row) -> std::pair<std::shared_ptr<platform::View>, std::shared_ptr<platform::Button>> {
            // Layout runs first so that the cell exists and has its panel where the current mode
            // puts it.
            list->tableView->layoutIfNeeded();
            auto cell = list->tableView->cellForRowAtIndexPath({0, row});
            // The five row classes are tried in turn, because the panel is a member of each class
            // and has another name in the games' row. A cell of no known class gives a pair of
            // nulls, which the ASSERT after each call catches.
            if (auto v = std::dynamic_pointer_cast<KQStadiumCell>(cell)) return {v->bgView, v->deleteButton};
            if (auto g = std::dynamic_pointer_cast<KQCompetitionViewCell>(cell))
                return {g->bottomView, g->deleteButton};
            if (auto v = std::dynamic_pointer_cast<KQWonderfullVideoCell>(cell)) return {v->bgView, v->deleteButton};
            if (auto l = std::dynamic_pointer_cast<KQCollectLeagueCell>(cell)) return {l->bgView, l->deleteButton};
            if (auto t = std::dynamic_pointer_cast<KQTeamTableViewCell>(cell)) return {t->bgView, t->deleteButton};
            return {};
        };
        auto [panel, button] = rowAt(0);
        ASSERT_TRUE(panel && button);
        EXPECT_DOUBLE_EQ(panel->frame().x(), 0);
        EXPECT_TRUE(button->isHidden());
        list->deleteCollectCellWithEditingState(true);
        // The pair is read afresh after the switch, and from the other row, so the check covers
        // more than the row looked at before.
        std::tie(panel, button) = rowAt(1);
        ASSERT_TRUE(panel && button);
        // The panel has moved right from 0 to make room, and the delete button that was hidden is
        // now shown.
        EXPECT_DOUBLE_EQ(panel->frame().x(), c.x);
        EXPECT_FALSE(button->isHidden());
    }
}

}  // namespace
