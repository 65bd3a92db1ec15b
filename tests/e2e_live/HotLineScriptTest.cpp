// The game discussion page of the running application, against the local
// service over the network, driven by automation scripts from where a person
// opens it: the games tab, a game's row, the game detail's "热线" tab.
//
// A live game: the page asks at once and then every 5 s while other viewers
// add comments; posting shows "发送成功" and the new comment, a refused word
// its toast; new comments scroll into view only while the end of the list is
// in view. A finished game: the comments load once and more come by pulling
// up. Pictures go to artifacts/e2e_live/.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_events/KQGameEventsScreens.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "live/KQHotLineViewController.h"
#include "live/KQLiveScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/LaunchedAppTest.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class HotLineScriptTest : public kqtest::LaunchedAppTest {
protected:
    HotLineScriptTest() : LaunchedAppTest("e2e_live") {}

    void launch(const std::string& sport) {
        LaunchedAppTest::launch(sport, {games::registerScreens, game_detail::registerScreens,
                                        game_events::registerScreens, live::registerScreens});
    }

    std::shared_ptr<Detail> shownDetail() const { return std::dynamic_pointer_cast<Detail>(topScreen()); }

    // Brings the first listed game in one of `states` to the top of its list
    // and gives the point of its row; `gameId` becomes its id.
    std::optional<std::string> rowOf(bool finished, const std::set<std::string>& states,
                                     std::string* gameId = nullptr) {
        return kqtest::gamesTabRowPoint<KQAllCompetitonViewController>(competitionTab(), finished, states, gameId);
    }

    std::vector<Json> bodiesTo(const std::string& method) const { return bodies("/api/Comment/" + method); }

    std::shared_ptr<KQHotLineViewController> openHotLine(const std::optional<std::string>& point) {
        EXPECT_TRUE(point);
        if (!point) return nullptr;
        EXPECT_TRUE(run("open", "tap " + *point + "\nexpect \"热线\" WITHIN 10\ntap \"热线\"\n"));
        auto detail = shownDetail();
        EXPECT_TRUE(detail);
        return detail ? std::dynamic_pointer_cast<KQHotLineViewController>(detail->tabs().hotLineVC()) : nullptr;
    }

    // The pill "我也来评论" lies under its button: a tap at its centre.
    std::string tapPill() const {
        auto detail = shownDetail();
        auto page = detail ? std::dynamic_pointer_cast<KQHotLineViewController>(detail->tabs().hotLineVC()) : nullptr;
        if (!page || !page->normalContentView()) return "tap 0,0\n";
        auto r = page->normalContentView()->convertRect(page->normalContentView()->bounds(), nullptr);
        return "tap " + std::to_string(static_cast<int>(r.midX())) + "," + std::to_string(static_cast<int>(r.midY())) +
               "\n";
    }

    static bool lastRowVisible(const KQHotLineViewController& page) {
        const auto rows = page.commentTableView()->indexPathsForVisibleRows();
        return !rows.empty() && rows.back().row == static_cast<int>(page.dataArray().size()) - 1;
    }
};

TEST_F(HotLineScriptTest, ALiveGamesDiscussionPollsPostsAndFollowsTheEnd) {
    launch("basketball");
    // The unfinished games are in.
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\nexpect \"正在比赛\" WITHIN 10\n"));
    auto page = openHotLine(rowOf(false, {"13"}));
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->isCompetitionFinished());
    const std::string gameId = page->model()->gameId();

    // The first poll goes out at once and brings the game's comments.
    ASSERT_TRUE(run("first", "expect \"这个三分太准了！\" WITHIN 10\nexpect \"我也来评论\"\n"));
    auto polls = bodiesTo("getComments");
    ASSERT_GE(polls.size(), 1u);
    EXPECT_EQ(polls[0], (Json{{"bizId", gameId},
                              {"commentType", "3"},
                              {"Updown", "Down"},
                              {"commentId", "0"},
                              {"pageSize", "100"},
                              {"pageIndex", "1"}}));
    ASSERT_FALSE(page->dataArray().empty());
    const std::string sampleLast = page->dataArray().back()->commentId();

    // Another viewer comments: the next poll, within 5 s, brings it.
    const size_t asked = polls.size();
    const long long first = service->addComment(gameId, "老李", "这球传得漂亮");
    ASSERT_TRUE(run("arrives", "expect \"这球传得漂亮\" WITHIN 10\n"));
    polls = bodiesTo("getComments");
    ASSERT_GT(polls.size(), asked);
    EXPECT_EQ(polls[asked]["commentId"], sampleLast) << "after the last comment held";

    // Posting: the pill opens the field, the return key sends (the
    // keyboard's panel says so). (The input bar rises with the keyboard
    // before the shot.)
    ASSERT_TRUE(run("post", tapPill() + "expect \"Enter 发送\" WITHIN 5\ntype \"主队加油\"\nwait 0.3\n" +
                                shot("hotline-typing") +
                                "key RETURN\nexpect \"发送成功\" WITHIN 10\nexpect \"主队加油\" WITHIN 10\n"));
    auto posts = bodiesTo("addComments");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["content"], "主队加油");
    EXPECT_EQ(posts[0]["bizId"], gameId);
    EXPECT_EQ(posts[0]["commentType"], "3");
    EXPECT_EQ(posts[0]["bizName"],
              page->model()->homeTeam()->teamName() + " vs " + page->model()->guestTeam()->teamName());
    EXPECT_FALSE(posts[0].contains("alias")) << "logged out";
    polls = bodiesTo("getComments");
    EXPECT_TRUE(std::any_of(polls.begin() + static_cast<long>(asked), polls.end(), [&](const Json& b) {
        return b["commentId"] == std::to_string(first);
    })) << "a poll after the post, from the cursor taken at sending";
    EXPECT_TRUE(page->inputTextField()->text().empty());

    // A refused word: its toast, and the text stays for correction.
    // Once the toast has gone and the pill is back.
    ASSERT_TRUE(run("refused", "expect-not \"发送成功\" WITHIN 10\nexpect \"我也来评论\" WITHIN 10\n" + tapPill() +
                                   "type \"敏感词\"\nkey RETURN\n"
                                   "expect \"您发布的评论内容包换敏感词，请更改后再发送\" WITHIN 10\n"));
    EXPECT_EQ(page->inputTextField()->text(), "敏感词");
    page->inputTextField()->setText("");

    // Enough comments to scroll; the list follows its end.
    for (int i = 0; i < 12; ++i)
        service->addComment(gameId, "球迷" + std::to_string(i), "第" + std::to_string(i) + "条评论");
    page->startHotLineTimer();
    // The list's scroll to its end and the avatars (no text says when).
    ASSERT_TRUE(run("many", "expect \"第11条评论\" WITHIN 10\nwait 0.5\n" + shot("hotline-live")));
    EXPECT_TRUE(lastRowVisible(*page));

    // Scrolled up to older comments, the list stays where the user is.
    page->commentTableView()->setContentOffset(platform::Point(0, -page->commentTableView()->contentInset().top));
    ASSERT_TRUE(run("up", "expect-not \"第11条评论\" WITHIN 10\n"));
    EXPECT_FALSE(page->isNeedScrollToBottom());
    const double offset = page->commentTableView()->contentOffset().y;
    const size_t before = page->dataArray().size();
    service->addComment(gameId, "老王", "上面的评论我看了");
    page->startHotLineTimer();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->dataArray().size() == before + 1; }, 10));
    // A moment more: the list does not move to it.
    ASSERT_TRUE(run("kept", "wait 1\n"));
    ASSERT_EQ(page->dataArray().size(), before + 1);
    EXPECT_EQ(page->commentTableView()->contentOffset().y, offset);
    EXPECT_FALSE(lastRowVisible(*page));

    // Back at the end, the next comment scrolls into view.
    page->commentTableView()->scrollToRowAtIndexPath(platform::IndexPath(0, static_cast<int>(before)),
                                                     platform::TableViewScrollPosition::Bottom, false);
    ASSERT_TRUE(run("end", "expect \"上面的评论我看了\" WITHIN 10\n"));
    EXPECT_TRUE(page->isNeedScrollToBottom());
    service->addComment(gameId, "老王", "最新一条");
    page->startHotLineTimer();
    ASSERT_TRUE(run("follows", "expect \"最新一条\" WITHIN 10\n"));
    EXPECT_TRUE(lastRowVisible(*page));
}

TEST_F(HotLineScriptTest, AFinishedGamesDiscussionLoadsOnceAndPagesByPullUp) {
    launch("basketball");
    // The unfinished games' page slides away; then the finished games are in.
    ASSERT_TRUE(run("tab", "expect \"未开始\" WITHIN 10\ntap \"已结束\"\nexpect-not \"未开始\" WITHIN 10\n"));
    std::string gameId;
    std::optional<std::string> point;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            point = rowOf(true, {"21", "22", "23"}, &gameId);
            return point.has_value();
        },
        10));
    ASSERT_FALSE(gameId.empty());
    for (int i = 0; i < 20; ++i) service->addComment(gameId, "看客", "赛后第" + std::to_string(i) + "条");
    auto page = openHotLine(point);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isCompetitionFinished());
    // The avatars load (no text says when).
    ASSERT_TRUE(run("load", "expect \"赛后第0条\" WITHIN 10\nwait 0.5\n" + shot("hotline-finished")));
    EXPECT_FALSE(page->inputTextField()) << "no input bar once the game is over";
    EXPECT_FALSE(page->hotLineTimer());
    ASSERT_EQ(page->dataArray().size(), 20u);

    // No poll: still one request after more than 5 s.
    const long long later = service->addComment(gameId, "看客", "迟到的评论");
    ASSERT_TRUE(run("still", "wait 5.5\nexpect-not \"迟到的评论\"\n"));
    auto asked = bodiesTo("getComments");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["commentId"], "0");

    // Pulling up at the end asks for what follows the last comment.
    const std::string last = page->dataArray().back()->commentId();
    auto& table = *page->commentTableView();
    table.setContentOffset(platform::Point(0, table.contentSize().height - table.bounds().height()));
    ASSERT_TRUE(run("more", "drag 187,600 187,300 0.5\n"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->dataArray().size() == 21; }, 10));
    asked = bodiesTo("getComments");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]["commentId"], last);
    ASSERT_EQ(page->dataArray().size(), 21u);
    EXPECT_EQ(page->dataArray().back()->commentId(), std::to_string(later));
}

}  // namespace
