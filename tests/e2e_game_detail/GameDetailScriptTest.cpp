// Games of every sport and state opened from the games tab of the running
// application, against the local service over the network loader, driven by
// automation scripts: the header of the game's state, the tabs and the tab
// shown first, the introduction page (time, folding description, the venue,
// team and league rows opening their screens), the share panel and back.
// Between scripts the test brings the wanted game's row to the top of its
// list, as a person scrolling to it would.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_detail/KQTouchScrollView.h"
#include "game_events/KQGameEventsScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "live/KQLiveScreens.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/ShellLaunch.h"
#include "tests/e2e_game_detail/GameDetailAppTest.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class GameDetailScriptTest : public kqtest::HostedAppTest {
protected:
    GameDetailScriptTest() : HostedAppTest("game_detail") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        auto text = platform::readFile(kqtest::sourceDir() + "/tests/service/data/QueryGameData/getGame.byGameId.json");
        // The records as the service sends them (dates filled in).
        auto filled = text ? kqservice::LocalService::fillIn(*text, service->host(), service->worldNow())
                           : std::string();
        answers = platform::jsonParse(filled).value_or(Json::object());
    }

    void TearDown() override {
        RunLoop::main().runFor(0.5);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        HostedAppTest::TearDown();
    }

    void launch(const std::string& sport) {
        KQUtility::setCurrentSportType(sport);
        games::registerScreens();
        game_detail::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    }

    std::shared_ptr<Detail> shownDetail() const {
        auto app = AppDelegate::shared();
        if (!app || !app->navigationController) return nullptr;
        return std::dynamic_pointer_cast<Detail>(app->navigationController->topViewController());
    }

    // Brings the first listed game in one of `states` to the top of the
    // list (finished: the finished list) and gives the point of its row,
    // once the list has its first page and no screen moves (up to 10 s).
    std::optional<std::pair<std::string, std::string>> rowOf(bool finished, const std::set<std::string>& states) {
        auto list = settledGamesList(finished);
        if (!list) return std::nullopt;
        auto listed = [&] {
            for (const auto& g : list->dataArray)
                if (states.count(g->gameMixStatus())) return true;
            return false;
        };
        // Further down the list: the next pages, as pulling up loads them.
        for (int more = 0; more < 3 && !listed(); ++more) {
            const size_t before = list->dataArray.size();
            list->loadMoreData();
            RunLoop::main().runUntil([&] { return list->dataArray.size() > before; }, 5);
        }
        for (size_t s = 0; s < list->keysArray().size(); ++s) {
            const auto& rows = list->rowsDictionary().at(list->keysArray()[s]);
            for (size_t r = 0; r < rows.size(); ++r) {
                if (!states.count(rows[r]->gameMixStatus())) continue;
                platform::IndexPath ip(static_cast<int>(s), static_cast<int>(r));
                list->tableView()->scrollToRowAtIndexPath(ip, platform::TableViewScrollPosition::Top, false);
                list->tableView()->layoutIfNeeded();
                auto cell = list->tableView()->cellForRowAtIndexPath(ip);
                if (!cell) return std::nullopt;
                auto rect = cell->convertRect(cell->bounds(), nullptr);
                const std::string point = std::to_string(static_cast<int>(rect.midX())) + "," +
                                          std::to_string(static_cast<int>(rect.y() + 30));
                return std::make_pair(rows[r]->gameId(), point);
            }
        }
        return std::nullopt;
    }

    static std::string brief(const Json& team) {
        std::string b = platform::jsonText(team, "teamNameBrief");
        if (b.empty()) b = platform::jsonText(team, "teamName");
        return b;
    }

    // Opens the game at `point`, checks what its header and tabs show
    // against the service's record of it, and goes back.
    void openAndCheck(const std::string& name, const std::string& gameId, const std::string& point) {
        ASSERT_TRUE(answers.contains(gameId)) << gameId;
        const Json g = answers[gameId]["data"]["game"];
        const std::string code = platform::jsonText(g, "gameMixStatus");
        ASSERT_TRUE(run(name, "tap " + point +
                                  "\n"
                                  "expect \"" +
                                  brief(g["homeTeam"]) +
                                  "\" WITHIN 10\n"
                                  "expect \"" +
                                  brief(g["guestTeam"]) +
                                  "\"\n"
                                  "wait 1\n"
                                  "shot " +
                                  artefacts + "/e2e-" + name + ".png\n"));
        auto detail = shownDetail();
        ASSERT_TRUE(detail);
        ASSERT_EQ(detail->model->gameId(), gameId);
        ASSERT_TRUE(detail->isGetGameFinished());
        const unsigned long state = Detail::statusForGameMixStatus(code, true);
        EXPECT_EQ(detail->competitionStatus, state) << name;

        std::string expect;
        // A live game's score follows its events as the service releases
        // them, so only a finished game's stands as the data give it.
        if (state >= 4 && state <= 5) {
            const std::string a = platform::jsonText(g, "teamAScore"), b = platform::jsonText(g, "teamBScore");
            expect += "expect \"" + (a.empty() ? std::string("0") : a) + "\"\n";
            expect += "expect \"" + (b.empty() ? std::string("0") : b) + "\"\n";
        }
        if (state == 2 || state == 3) expect += "expect \"进行中\"\n";
        if (state == 4 || state == 5) {
            const bool replay = g.contains("playbackVideo") && g["playbackVideo"].is_object();
            expect += replay ? "expect \"全场回放\"\n" : "expect \"已结束\"\n";
        }
        // The tabs the state gives; the page of the first one is shown.
        detail->prepareHeaderCommonSize();
        const auto tabs = detail->tabs().menuTitleArray();
        if (model(g)->sportType() != "other" && tabs.size() > 1) {
            for (const auto& t : tabs) expect += "expect \"" + t + "\"\n";
        }
        if (!expect.empty()) {
            ASSERT_TRUE(run(name + "-header", expect));
        }
        if (model(g)->sportType() != "other") {
            EXPECT_EQ(detail->tabs().headerMenu()->frame().height(), tabs.size() > 1 ? 44 : 0);
            EXPECT_EQ(detail->tabs().containerScrollView()->contentOffset().x, detail->tabs().currentPage() * 375.0);
        }
        ASSERT_TRUE(run(name + "-back", "tap 22,42\nexpect \"未结束\" WITHIN 10\n"));
        EXPECT_FALSE(shownDetail());
    }

    static std::shared_ptr<KQCompetitionModel> model(const Json& g) {
        return KQCompetitionModel::initWithDictionary(g);
    }

    void openEveryState(const std::string& sport) {
        launch(sport);
        ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
        auto notStarted = rowOf(false, {"1", "2"});
        ASSERT_TRUE(notStarted);
        openAndCheck(sport + "-not-started", notStarted->first, notStarted->second);
        auto live = rowOf(false, {"11", "12", "13", "14"});
        ASSERT_TRUE(live);
        openAndCheck(sport + "-live", live->first, live->second);
        ASSERT_TRUE(run("finished", "tap \"已结束\"\n"));
        auto finished = rowOf(true, {"21", "22", "23"});
        ASSERT_TRUE(finished);
        openAndCheck(sport + "-finished", finished->first, finished->second);
        size_t games = 0;
        for (const auto& r : service->requestsTo("/api/QueryGameData/getGame")) {
            if (r.path != "/api/QueryGameData/getGame") continue;
            ++games;
            auto e = platform::jsonParse(r.body);
            ASSERT_TRUE(e);
            EXPECT_TRUE((*e)["head"].is_object());
            EXPECT_FALSE(platform::jsonText((*e)["body"], "gameId").empty());
        }
        EXPECT_EQ(games, 3u) << "one game request per opening";
    }

    Json answers;
};

// The events and statistics pages of a finished game, each dragged up by a
// finger, shrink the header through their own scroll notices to the game
// page, and dragged back down grow it again. (The discussion's three
// comments fit on its page, which a drag does not move.)
TEST_F(GameDetailScriptTest, DraggingEachTabsPageMovesTheHeader) {
    game_events::registerScreens();
    live::registerScreens();
    launch("basketball");
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\ntap \"已结束\"\n"));
    auto finished = rowOf(true, {"21"});
    ASSERT_TRUE(finished);
    ASSERT_TRUE(run("open", "tap " + finished->second + "\nwait 2\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->tabs().menuTitleArray().size(), 5u) << "introduction, events, statistics, clips, discussion";
    const double full = -(KQUtility::bgTopWHRatio() + 44);
    // The tabs' centres in the menu under the picture (five of 75 points).
    for (int tab : {1, 2}) {
        const std::string title = detail->tabs().menuTitleArray()[static_cast<size_t>(tab)];
        SCOPED_TRACE(title);
        const std::string menu = std::to_string(37 + 75 * tab) + "," + std::to_string(KQUtility::bgTopWHRatio() + 22);
        ASSERT_TRUE(run("page-" + std::to_string(tab), "tap " + menu + "\nwait 1\n"));
        ASSERT_EQ(detail->tabs().currentPage(), tab);
        auto list = detail->tabs().lastScrollView();
        ASSERT_TRUE(list);
        ASSERT_FALSE(detail->header().isHeaderSmall());
        ASSERT_TRUE(run("up-" + std::to_string(tab), "drag 187,600 187,300 0.4\n"));
        EXPECT_GT(list->contentOffset().y, full) << "the page moved under the finger";
        EXPECT_TRUE(detail->header().isHeaderSmall());
        EXPECT_LT(detail->header().bgImageView()->frame().y(), 0);
        ASSERT_TRUE(run("down-" + std::to_string(tab), "drag 187,300 187,650 0.3\nwait 1\n"));
        EXPECT_FALSE(detail->header().isHeaderSmall());
        EXPECT_DOUBLE_EQ(detail->header().bgImageView()->frame().y(), 0);
    }
}

TEST_F(GameDetailScriptTest, BasketballGamesOfEveryState) { openEveryState("basketball"); }
TEST_F(GameDetailScriptTest, FootballGamesOfEveryState) { openEveryState("football"); }
TEST_F(GameDetailScriptTest, OtherSportGamesOfEveryState) { openEveryState("other"); }

TEST_F(GameDetailScriptTest, TheIntroductionFoldsItsDescriptionAndItsRowsOpenTheirScreens) {
    launch("basketball");
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
    auto row = rowOf(false, {"1", "2"});
    ASSERT_TRUE(row);
    const Json g = answers[row->first]["data"]["game"];
    ASSERT_TRUE(run("open", "tap " + row->second +
                                "\n"
                                "expect \"比赛时间：\" WITHIN 10\n"
                                "wait 1\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto page = detail->tabs().competitionIntroduceVC();
    ASSERT_TRUE(page);
    auto time = KQUtility::getDateStringWithOldDate(platform::jsonText(g, "startTime").substr(0, 19),
                                                    "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日 HH:mm");
    ASSERT_TRUE(time);
    ASSERT_TRUE(run("texts", "expect \"" + *time +
                                 "\"\n"
                                 "expect \"比赛简介\"\n"
                                 "expect \"场馆信息\"\n"
                                 "expect \"" +
                                 platform::jsonText(g["stadiumInfo"], "stadiumName") +
                                 "\"\n"
                                 "expect \"球队介绍\"\n"
                                 "shot " +
                                 artefacts + "/e2e-introduce.png\n"));

    // The description: folded, then whole after 0.25 s.
    if (page->contentLabel() && page->contentLabel()->frame().height() < 4 * page->standardSize().height) {
        const double folded = page->IntroduceView()->frame().height();
        auto button = page->IntroduceView()->subviews();
        std::string tap;
        for (const auto& v : button) {
            if (dynamic_cast<platform::Button*>(v.get())) {
                auto r = v->convertRect(v->bounds(), nullptr);
                tap = std::to_string(static_cast<int>(r.midX())) + "," + std::to_string(static_cast<int>(r.midY()));
            }
        }
        if (!tap.empty()) {
            ASSERT_TRUE(run("fold", "tap " + tap + "\nwait 0.4\n"));
            EXPECT_TRUE(page->isContentShow());
            EXPECT_GT(page->IntroduceView()->frame().height(), folded);
        }
    }

    // The venue, team and league rows open their pages (missing for now).
    ASSERT_TRUE(page->stadiumCellView());
    ASSERT_TRUE(page->hostTeamView());
    for (const std::shared_ptr<const platform::View>& v :
         {page->stadiumCellView(), page->hostTeamView(), page->LeagueCellView()}) {
        if (!v) continue;  // a game without a league
        page->myScrollView->scrollRectToVisible(v->frame().offsetBy(0, v->superview()->frame().y()), false);
        page->myScrollView->layoutIfNeeded();
        auto r = v->convertRect(v->bounds(), nullptr);
        // In the middle of the row, clear of the praise control at the bottom right.
        const std::string at = std::to_string(static_cast<int>(r.midX())) + "," +
                               std::to_string(static_cast<int>(r.midY()));
        ASSERT_TRUE(run("row", "tap " + at +
                                   "\n"
                                   "expect \"再逛逛\" WITHIN 10\n"
                                   "tap \"再逛逛\"\n"
                                   "expect \"比赛时间：\" WITHIN 10\n"));
    }
    ASSERT_TRUE(run("share",
                    "tap 311,42\n"
                    "expect \"分享到\" WITHIN 10\n"
                    "shot " +
                        artefacts +
                        "/e2e-share.png\n"
                        "tap 187,100\n"
                        "expect-not \"分享到\" WITHIN 10\n"));
}

}  // namespace
