// The leagues in the running application, driven by automation scripts
// against the local service: the games tab's "联赛" page paging by the
// league-id cursor, a league page with its tabs (from the info answer or,
// when that fails, from the list's record), the statistics tab with two
// groups whose columns move together, a ranking and back without a second
// request, the favourite on and off, and the share link.

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQGamesScreens.h"
#include "leagues/KQLeagueMatchDetailViewController.h"
#include "leagues/KQLeagueMatchStatisticViewController.h"
#include "leagues/KQLeaguesScreens.h"
#include "leagues/KQSegementControl.h"
#include "leagues/KQTeamStatisticTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "replay/KQReplayScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/LaunchedAppTest.h"
#include "tests/support/PhoneNetwork.h"
#include "widgets/KQShareView.h"

using platform::Json;
using platform::RunLoop;

namespace {

class LeaguesScriptTest : public kqtest::LaunchedAppTest {
protected:
    LeaguesScriptTest() : LaunchedAppTest("leagues") {}

    void launch(const std::string& sport) {
        LaunchedAppTest::launch(sport, {games::registerScreens, leagues::registerScreens, replay::registerScreens});
    }

    std::shared_ptr<KQLeagueMatchDetailViewController> leaguePage() const {
        return std::dynamic_pointer_cast<KQLeagueMatchDetailViewController>(topScreen());
    }

    // The step that taps the games tab's menu item "联赛", found in the tab's
    // menu: the game rows show league names that hold the word, and the
    // item's title lies under its button, so a tap on the text would not
    // reach it.
    std::string leagueTab() {
        if (!run("games tab", "expect \"联赛\" WITHIN 10\n")) return "expect \"联赛 in the menu\"\n";
        auto tab = std::dynamic_pointer_cast<KQAllCompetitonViewController>(competitionTab());
        std::shared_ptr<const platform::View> item;
        std::function<void(const std::shared_ptr<const platform::View>&)> find =
            [&](const std::shared_ptr<const platform::View>& v) {
                if (item) return;
                if (v->visibleText() == "联赛") item = v;
                for (const auto& sub : v->subviews()) find(sub);
            };
        if (tab && tab->headerMenu()) find(tab->headerMenu());
        if (!item) return "expect \"联赛 in the menu\"\n";
        const platform::Rect r = inWindow(*item);
        return "tap " + std::to_string(static_cast<int>(r.midX())) + "," + std::to_string(static_cast<int>(r.midY())) +
               "\n";
    }

    // The window rectangle of a view.
    static platform::Rect inWindow(const platform::View& v) { return v.convertRect(v.bounds(), nullptr); }
};

TEST_F(LeaguesScriptTest, TheLeagueListPagesByTheLastLeaguesId) {
    launch("basketball");
    std::string flicks;
    for (int i = 0; i < 14; ++i) flicks += "drag 187,560 187,120 0.15\nwait 0.4\n";
    ASSERT_TRUE(run("list", leagueTab() +
                                "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 10\n"
                                "expect \"有1场正在进行的比赛\"\n"
                                "expect-not \"西湖足球超级联赛\"\n"
                                // The leagues' pictures.
                                "wait 1\n" +
                                shot("league-list") + flicks +
                                "drag 187,560 187,200 0.6\n"
                                "expect \"杭州社区篮球联赛第22站\" WITHIN 10\n"));
    auto sent = bodies("/api/QueryLeagueData/getLeagueList");
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Json{{"sportType", "basketball"}, {"pageSize", "20"}, {"pageIndex", "1"}, {"leagueId", "0"}}));
    // The first page ends with the 19th more league (id 328).
    EXPECT_EQ(sent[1],
              (Json{{"sportType", "basketball"}, {"pageSize", "20"}, {"pageIndex", "2"}, {"leagueId", "328"}}));
}

TEST_F(LeaguesScriptTest, ALeagueWhoseInfoFailsTakesItsTabsFromTheList) {
    service->setAnswer("/api/QueryLeagueData/getLeagueInfo", {500, "{}", "application/json", 0});
    launch("basketball");
    ASSERT_TRUE(run("published", leagueTab() +
                                     "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 10\n"
                                     "tap \"杭州城市篮球联赛 (常规赛)\"\n"
                                     "expect \"参赛球队\" WITHIN 10\n"
                                     "expect \"视频\"\n" +
                                     shot("league-page") +
                                     "tap 22,42\n"
                                     "expect-not \"参赛球队\" WITHIN 10\n"
                                     "tap \"杭州社区篮球联赛第1站 (社区赛)\"\n"
                                     "expect \"参赛球队\" WITHIN 10\n"
                                     "expect \"统计\"\n"
                                     "expect-not \"视频\"\n"));
    EXPECT_EQ(bodies("/api/QueryLeagueData/getLeagueInfo").size(), 2u);
}

TEST_F(LeaguesScriptTest, StandingsMoveTogetherRankingsAreKeptFavouriteAndShare) {
    launch("football");
    const double W = 375;
    ASSERT_TRUE(run("open", leagueTab() +
                                "expect \"西湖足球超级联赛 (小组赛)\" WITHIN 10\n"
                                "tap \"西湖足球超级联赛 (小组赛)\"\n"
                                "expect \"统计\" WITHIN 10\n"
                                "tap \"统计\"\n"
                                "expect \"B组\" WITHIN 10\n"
                                "expect \"A组\"\n"
                                "expect \"西湖联足球队\"\n" +
                                shot("league-statistics")));
    auto page = leaguePage();
    ASSERT_TRUE(page && page->statisticsViewController());
    auto tab = page->statisticsViewController();
    auto header = tab->tableView()->headerViewForSection(0);
    ASSERT_TRUE(header);
    std::shared_ptr<platform::CollectionView> titles;
    for (const auto& v : header->subviews())
        if (auto c = std::dynamic_pointer_cast<platform::CollectionView>(v)) titles = c;
    ASSERT_TRUE(titles);
    const platform::Rect r = inWindow(*titles);
    const int y = static_cast<int>(r.y() + r.height() / 2);
    // Six football columns (264 points) in 255: a drag to the left shows the last.
    ASSERT_TRUE(run("drag", "drag " + std::to_string(static_cast<int>(W - 20)) + "," + std::to_string(y) + " " +
                                std::to_string(static_cast<int>(W - 220)) + "," + std::to_string(y) + " 0.5\nwait 1\n" +
                                shot("league-statistics-sideways")));
    EXPECT_GT(tab->contentOfSetX(), 0);
    for (int s = 0; s < tab->tableView()->numberOfSections(); ++s) {
        auto h = tab->tableView()->headerViewForSection(s);
        if (!h) continue;
        for (const auto& v : h->subviews()) {
            if (auto c = std::dynamic_pointer_cast<platform::CollectionView>(v)) {
                EXPECT_DOUBLE_EQ(c->contentOffset().x, tab->contentOfSetX()) << "header " << s;
            }
        }
    }
    int rows = 0;
    for (const auto& cell : tab->tableView()->visibleCells()) {
        if (auto row = std::dynamic_pointer_cast<KQTeamStatisticTableViewCell>(cell)) {
            EXPECT_DOUBLE_EQ(row->collectionView()->contentOffset().x, tab->contentOfSetX());
            ++rows;
        }
    }
    EXPECT_EQ(rows, 3);

    // A ranking, back to the standings and to the ranking (tapped twice, the
    // second time on the selected segment): one request each. The segments'
    // titles lie under their buttons, so the steps tap their places.
    const platform::Rect seg = inWindow(*tab->segmentControl());
    auto segment = [&seg](int i) {
        const double w = seg.width() / 3 + 1;
        return "tap " + std::to_string(static_cast<int>(seg.x() + (i + 0.5) * w)) + "," +
               std::to_string(static_cast<int>(seg.y() + seg.height() / 2)) + "\n";
    };
    ASSERT_TRUE(run("ranking", segment(1) +
                                   "expect \"01\" WITHIN 10\n"
                                   "expect \"西湖联足球队\"\n" +
                                   shot("league-ranking") + segment(0) + "expect \"B组\" WITHIN 10\n" + segment(1) +
                                   "expect \"01\" WITHIN 10\n" + segment(1) + "wait 0.5\n"));
    EXPECT_EQ(service->requestsTo("/api//QueryGameData/getLeagueTeamStatistics").size(), 1u);
    auto ranking = service->requestsTo("/api//QueryGameData/getLeaguePlayerStatistics");
    EXPECT_EQ(ranking.size(), 1u);

    // The favourite: off (the check says so: the sample user's favourite
    // league is another), on, off again.
    ASSERT_TRUE(run("favourite", "tap " + std::to_string(static_cast<int>(W - 22)) +
                                     ",42\n"
                                     "expect \"收藏成功\" WITHIN 10\n"
                                     // A tap while the toast shows takes the toast away.
                                     "expect-not \"收藏成功\" WITHIN 10\n"
                                     "tap " +
                                     std::to_string(static_cast<int>(W - 22)) +
                                     ",42\n"
                                     "expect \"取消收藏\" WITHIN 10\n"));
    auto check = bodies("/api/Favourite/checkIsFavorite");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0]["bizType"], Json("5"));
    auto removed = bodies("/api/Favourite/removeBizFavorite");
    auto added = bodies("/api/Favourite/addBizFavorite");
    ASSERT_EQ(removed.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(removed[0]["bizType"], Json(5));
    EXPECT_EQ(added[0]["bizId"], Json("302"));
    EXPECT_FALSE(page->isCollectLeague());

    // The share panel with the league's link.
    ASSERT_TRUE(run("share",
                    "expect-not \"取消收藏\" WITHIN 10\n"
                    "tap " +
                        std::to_string(static_cast<int>(W - 66)) +
                        ",42\n"
                        "expect \"分享到\" WITHIN 10\n" +
                        shot("league-share")));
    ASSERT_TRUE(page->sharePanel());
    EXPECT_EQ(page->shortUrl(), "https://m.kelvo.example/league/302?h_source=2");
    EXPECT_EQ(page->sharePanel()->linkUrl, page->shortUrl());
    EXPECT_EQ(page->sharePanel()->qqTitle, "西湖足球超级联赛");
}

}  // namespace
