// The management screen and its pages on the virtual clock: which tab opens,
// the red dot, the applications with their approval, the players page with
// its invitation, and the application row's texts.

#include <gtest/gtest.h>

#include "api/models/KQApplyListModel.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "players/KQPlayerDetailViewController.h"
#include "players/KQPlayersScreens.h"
#include "players/KQPlayersViewController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQSquadPage.h"
#include "team_management/KQAllPlayerManagementViewController.h"
#include "team_management/KQPlayerApplicationManagementTableViewCell.h"
#include "team_management/KQPlayerManagementViewController.h"
#include "tests/team_management/TeamManagementFixture.h"
#include "widgets/KQShareView.h"

using namespace platform;
using kqtest::containsText;

namespace {

constexpr const char* kRedDot = "QueryGameData/getApplyRedDotByTeamId";
constexpr const char* kApplyList = "QueryGameData/getApplyListByTeamId";
constexpr const char* kApprove = "GameCommand/agreeOrRefuseApply";
constexpr const char* kPlayers = "QueryGameData/getTeamPlayers";

// Tests shape the service through the answers and failures tables, keyed by path. open() calls
// serve() before it makes the screen, so entries are changed before open(); a change made while a
// screen is already open needs another serve().
class ManagementTest : public kqtest::TeamManagementTest {
protected:
    void SetUp() override {
        TeamManagementTest::SetUp();
        KQUtility::setUseId("9001");
        // Two players and two applications cover both sides of each rule: 徐伟 is the user's own
        // entry and 孙军 somebody else's, while one application still waits with the number 0 and
        // the other is approved with the string "1".
        answers[kPlayers] = ok(
            {{"players", Json::array({member("1", "徐伟", "10", "1", true), member("2", "孙军", "3")})}});
        answers[kApplyList] = ok({{"applyList", Json::array({application("90011", "新球员阿杰", "13911110001", 0),
                                                             application("90012", "小周", "13911110002", "1")})}});
        answers[kRedDot] = ok({{"result", "1"}});
        answers[kApprove] = Json{{"code", "0"}};
        // The players page comes out of a shell slot, so the players folder has to fill that slot
        // before open() makes the screen.
        players::registerScreens();
    }
    // Passing true for fromPush opens the screen as a join application does. The navigation stack
    // is kept in a member because pushedPlayer() looks at its top screen later.
    std::shared_ptr<KQAllPlayerManagementViewController> open(bool fromPush, Json team = Json{{"teamId", "42"}}) {
        serve();
        auto screen = KQAllPlayerManagementViewController::initWithTeamDict(this->team(team), fromPush);
        navigation = host(screen);
        settle();
        return screen;
    }
    // The team player list standing in the players page.
    // The player page the last tap pushed.
    std::shared_ptr<KQPlayerDetailViewController> pushedPlayer() {
        // Null when the top screen is of another type, so a check on the result also proves that
        // the push took place.
        return std::dynamic_pointer_cast<KQPlayerDetailViewController>(navigation->topViewController());
    }
    std::shared_ptr<NavigationController> navigation;
    // Needs the players tab to have been made already, since its page is dereferenced. The cast
    // gives null when the slot holds another kind of list, such as Squad further down.
    static std::shared_ptr<KQPlayersViewController> playersOf(const KQAllPlayerManagementViewController& screen) {
        return std::dynamic_pointer_cast<KQPlayersViewController>(screen.playersViewController()->playersList);
    }
};

// Only the page of the opening tab is made: the players page exists and the applications page does
// not, which is why its list has not been requested yet.
TEST_F(ManagementTest, FromTheTeamsTabOpensOnPlayersAndAsksOnceForTheRedDot) {
    auto screen = open(false);
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 0);
    ASSERT_TRUE(screen->playersViewController());
    EXPECT_FALSE(screen->applyViewController());
    EXPECT_TRUE(containsText(screen->view(), "徐伟"));
    EXPECT_TRUE(containsText(screen->view(), "邀请球员"));
    auto dots = requestsTo(kRedDot);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(body(dots[0])["userId"], "9001");
    EXPECT_EQ(body(dots[0])["teamId"], "42");
    EXPECT_FALSE(screen->redDotView()->isHidden());
    EXPECT_TRUE(requestsTo(kApplyList).empty()) << "the applications page waits for its tab";
}

// The number 1 and the string "1" both show the dot. A missing result does not, and a code other
// than "0" keeps the dot hidden even when the data says "1".
TEST_F(ManagementTest, RedDotShowsOnlyForResultOne) {
    struct Case {
        Json answer;
        bool shown;
    } cases[] = {
        {ok({{"result", 1}}), true},
        {ok({{"result", "1"}}), true},
        {ok({{"result", "0"}}), false},
        {ok(Json::object()), false},
        {Json{{"code", "1"}, {"data", {{"result", "1"}}}}, false},
    };
    for (const auto& c : cases) {
        // The squad is empty and the same in each round, so the red dot's answer is the one thing
        // that differs between the cases.
        answers[kPlayers] = ok({{"players", Json::array()}});
        answers[kRedDot] = c.answer;
        auto screen = open(false);
        EXPECT_EQ(!screen->redDotView()->isHidden(), c.shown) << c.answer.dump();
    }
}

TEST_F(ManagementTest, AJoinApplicationOpensOnApplicationsWithoutTheRedDot) {
    auto screen = open(true);
    EXPECT_EQ(screen->currentPage, 1);
    // The pages lie side by side, each as wide as the 375-point window, so page 1 begins at offset
    // 375.
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 375);
    EXPECT_TRUE(requestsTo(kRedDot).empty());
    ASSERT_EQ(requestsTo(kApplyList).size(), 1u);
    EXPECT_EQ(body(requestsTo(kApplyList)[0])["teamId"], "42");
    EXPECT_TRUE(containsText(screen->view(), "新球员阿杰"));
    EXPECT_TRUE(containsText(screen->view(), "139****0001"));
    // containsText compares whole texts, so "通过" can only be the waiting row's button and is not
    // satisfied by the "已通过" of the approved row.
    EXPECT_TRUE(containsText(screen->view(), "通过"));
    EXPECT_TRUE(containsText(screen->view(), "已通过"));
    EXPECT_FALSE(screen->playersViewController());
}

TEST_F(ManagementTest, SelectingTheOtherTabMakesItsPageAfterTheAnimationAndHidesTheDot) {
    auto screen = open(false);
    // The dot is checked before settle() because it must go with the selection itself, whereas the
    // page is checked afterwards, once the animation has ended.
    screen->JHeaderMenuSelectedAtIndex(1);
    EXPECT_TRUE(screen->redDotView()->isHidden()) << "hidden at once";
    settle();
    ASSERT_TRUE(screen->applyViewController());
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 375);
    // Leaving the tab and coming back would send a second list request if the page were built
    // again.
    screen->JHeaderMenuSelectedAtIndex(0);
    settle();
    screen->JHeaderMenuSelectedAtIndex(1);
    settle();
    EXPECT_EQ(requestsTo(kApplyList).size(), 1u) << "a page is made once";
    EXPECT_TRUE(screen->redDotView()->isHidden());
    EXPECT_FALSE(screen->scrollView()->isScrollEnabled());
}

TEST_F(ManagementTest, ApprovalSendsTheNumberOneAndTurnsTheRow) {
    auto screen = open(true);
    auto approve = button(screen->view(), "通过");
    tapButton(approve);
    settle();
    auto sent = requestsTo(kApprove);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the state as the number 1, while the row's model reads it back as the
    // string "1" below.
    EXPECT_EQ(body(sent[0]), (Json{{"userId", "90011"}, {"teamId", "42"}, {"applyState", 1}}));
    // The other row already says "已通过", so no button with the title "通过" may remain after the
    // approval.
    EXPECT_FALSE(button(screen->view(), "通过"));
    EXPECT_EQ(screen->applyViewController()->applications[0]->applyState(), "1");
    EXPECT_EQ(requestsTo(kApplyList).size(), 1u) << "the list is not asked again";
}

// An approval asks nothing more: each page asked for its list once, and
// switching tabs reloads nothing (the players page shows the squad it has).
TEST_F(ManagementTest, AnApprovalAsksForNoListAgain) {
    auto screen = open(false);
    EXPECT_TRUE(containsText(screen->view(), "徐伟"));
    // These taps go through the window instead of calling the menu's method, so they also fail
    // when another view covers the tab or the button.
    EXPECT_TRUE(tapTitled(*screen->view(), "申请处理"));
    settle();
    ASSERT_TRUE(screen->applyViewController());
    auto approve = button(screen->applyViewController()->view(), "通过");
    ASSERT_TRUE(approve);
    EXPECT_TRUE(tapView(*approve));
    settle();
    EXPECT_TRUE(tapTitled(*screen->view(), "球员管理"));
    settle();
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_EQ(requestsTo(kPlayers).size(), 1u);
    EXPECT_EQ(requestsTo(kApplyList).size(), 1u);
}

// The two outcomes differ in what the user is told: an answer with code "1" keeps the button
// without a toast, while a request that fails keeps the button and shows "通过失败".
TEST_F(ManagementTest, ApprovalRefusedOrFailedKeepsTheRow) {
    answers[kApprove] = Json{{"code", "1"}};
    auto screen = open(true);
    tapButton(button(screen->view(), "通过"));
    settle();
    EXPECT_TRUE(button(screen->view(), "通过"));
    EXPECT_TRUE(kqtest::toastText(screen->applyViewController()->view()).empty());

    // The screen is already open, so the new failure has to be served by hand before the same
    // button is tapped again.
    failures[kApprove] = kURLErrorTimedOut;
    serve();
    tapButton(button(screen->view(), "通过"));
    settle();
    EXPECT_TRUE(button(screen->view(), "通过"));
    EXPECT_EQ(kqtest::toastText(screen->applyViewController()->view()), "通过失败");
}

// The blocks run in order and share the tables, so an entry set in one is still there in the next.
// That is why the connection failure is cleared inside its own block, before the retry.
TEST_F(ManagementTest, ListOutcomes) {
    {
        answers[kApplyList] = ok({{"applyList", Json::array()}});
        auto screen = open(true);
        EXPECT_TRUE(containsText(screen->view(), "暂无球员申请"));
        // The text stands in place of the list: with no applications, no table is made at all.
        EXPECT_FALSE(screen->applyViewController()->tableView);
    }
    {
        failures[kApplyList] = kURLErrorNotConnectedToInternet;
        auto screen = open(true);
        EXPECT_TRUE(containsText(screen->view(), "您的手机网络不太顺畅\n请检查网络设置或点击重试"));
        failures.clear();
        answers[kApplyList] = ok({{"applyList", Json::array({application("90011", "阿杰", "139", 0)})}});
        serve();
        // The retry runs on the page that failed, so the good answer has to be served before this
        // call.
        screen->applyViewController()->ReStartRequest();
        settle();
        EXPECT_TRUE(containsText(screen->view(), "阿杰"));
    }
    {
        // Here an answer does arrive but carries a code other than "0", and the page shows its own
        // loading message instead of the one about the network.
        answers[kPlayers] = Json{{"code", "2"}};
        answers[kRedDot] = ok();
        auto screen = open(false);
        EXPECT_TRUE(containsText(screen->view(), "球员列表加载失败了\n请点击重试"));
    }
    {
        answers[kPlayers] = ok({{"players", Json::array()}});
        auto screen = open(false);
        EXPECT_TRUE(playersOf(*screen)->tableView()) << "an empty table, not an error";
        EXPECT_TRUE(containsText(screen->view(), "邀请球员"));
    }
}

TEST_F(ManagementTest, PlayersOpenedForAJoinApplicationHaveNoInvitation) {
    auto screen = open(true);
    screen->JHeaderMenuSelectedAtIndex(0);
    settle();
    ASSERT_TRUE(screen->playersViewController());
    EXPECT_TRUE(containsText(screen->view(), "孙军"));
    EXPECT_FALSE(containsText(screen->view(), "邀请球员"));
    // 667 - 108 - 50 is 509: the table stops where the invitation button would begin, although
    // there is no button on this page.
    EXPECT_EQ(playersOf(*screen)->tableView()->frame().size.height, 667 - 108 - 50);
}

TEST_F(ManagementTest, InvitationRefusesOnlyWithoutAnyNetwork) {
    KQUtility::setUserInfo(Json{{"userName", "老王"}});
    // The logo is null on purpose: the panel is then expected to carry the site's 72_72.png as its
    // picture.
    auto screen = open(false, Json{{"teamId", "42"}, {"teamName", "雷霆"}, {"logoUrl", nullptr}});
    // Status 0 means no network at all. The refusal must come before anything is built, so the
    // panel stays null and the invitation address stays empty.
    Reachability::forceStatus(0);
    tapButton(button(screen->view(), "邀请球员"));
    settle();
    ASSERT_EQ(kqtest::alerts().size(), 0u) << "the alert is a view on the page, not a system alert";
    auto page = screen->playersViewController();
    EXPECT_TRUE(containsText(page->view(), "未连接到互联网，请检查网络配置"));
    EXPECT_FALSE(page->shareView);
    EXPECT_EQ(page->inviteUrl(), "");

    Reachability::forceStatus(1);  // mobile data only
    tapButton(button(screen->view(), "邀请球员"));
    settle();
    // The same page is tapped a second time, which shows that the earlier refusal leaves nothing
    // behind that blocks the invitation.
    auto panel = page->shareView;
    ASSERT_TRUE(panel);
    EXPECT_EQ(page->inviteUrl(), KQUtility::mobileSiteUrl("team/42?h_source=2&isinvite=1"));
    EXPECT_TRUE(panel->isPlayerInvitation());
    EXPECT_EQ(panel->superview(), screen->view()) << "the panel covers the whole screen";
    EXPECT_EQ(panel->linkUrl, KQUtility::mobileSiteUrl("team/42?h_source=2&isinvite=1"));
    EXPECT_EQ(panel->shareImageUrl(), KQUtility::mobileSiteUrl("style/img/72_72.png"));
    EXPECT_EQ(panel->wechatTitle, "老王邀请您加入球队");
    EXPECT_EQ(panel->qqContext, "雷霆正在火热招募中，老王邀请您加入");
}

TEST_F(ManagementTest, PlayerRowOpensThePlayerPageWithTheViewersRole) {
    auto screen = open(false);
    auto page = playersOf(*screen);
    ASSERT_TRUE(page);
    // Row 1 is 孙军 with the id "2". He is not the user's own entry, so the page opens with the
    // Manager type.
    page->didSelectRowAtIndexPath(page->tableView().get(), IndexPath::forRow(1, 0));
    settle();
    auto player = pushedPlayer();
    ASSERT_TRUE(player) << "pushed on the management screen's stack";
    EXPECT_EQ(player->type(), KQPlayerDetailViewController::Manager);
    EXPECT_EQ(player->playerIdsArray(), std::vector<std::string>{"2"});
    ASSERT_TRUE(player->delPlayerSuccess);
    // Plays the part of a successful removal by calling the callback the list gave to the player
    // page; the list then has to drop the row from its own array.
    player->delPlayerSuccess(true);
    settle();
    ASSERT_EQ(page->playersArray.size(), 1u);
    EXPECT_EQ(requestsTo(kPlayers).size(), 1u) << "a removal asks nothing";
    // The first player page is popped so that pushedPlayer() cannot mistake it for the one the
    // next tap pushes.
    navigation->popViewControllerAnimated(false);
    settle();
    // With 孙军 gone, row 0 is the user's own entry 徐伟, and the type changes to Self.
    page->didSelectRowAtIndexPath(page->tableView().get(), IndexPath::forRow(0, 0));
    settle();
    ASSERT_TRUE(pushedPlayer());
    EXPECT_EQ(pushedPlayer()->type(), KQPlayerDetailViewController::Self) << "the user's own entry";
}

// The players page keeps the squad its list shows and the invitation button
// under it: built after each load (not for a join application), kept after a
// removal, dropped while the list loads again after an edit.
namespace {
// A squad list standing in for the players folder's: it counts the rows it
// was asked to open.
struct Squad : KQListViewController, KQSquadPage {
    std::vector<int> opened;
    // One object plays both parts, the page that the slot hands out and the list inside it.
    KQListViewController& squadList() override { return *this; }
    void openPlayerAtIndexPath(TableView*, const IndexPath& indexPath) override { opened.push_back(indexPath.row); }
};
}  // namespace

TEST_F(ManagementTest, PlayersPageFollowsItsListsSquadWithItsOwnButton) {
    // Receives the listener that the page passes to the slot. The test can then act as the list
    // and report a loaded, shortened or dropped squad at moments of its choosing.
    KQShellScreens::SquadListener heard;
    auto list = std::make_shared<Squad>();
    KQShellScreens::teamPlayersPage() = [&heard, list](const KQTeamProfileModel&, std::weak_ptr<ViewController>,
                                                       KQShellScreens::SquadListener listener) {
        heard = std::move(listener);
        return list;
    };
    auto squad = [](int n) {
        std::vector<std::shared_ptr<KQPlayerModel>> players;
        for (int i = 0; i < n; ++i) players.push_back(std::make_shared<KQPlayerModel>());
        return players;
    };
    for (bool fromPush : {false, true}) {
        SCOPED_TRACE(fromPush);
        auto page = KQPlayerManagementViewController::initWithTeamDict(team(Json{{"teamId", "42"}}), 0, fromPush, {});
        ASSERT_TRUE(page->view());
        ASSERT_TRUE(heard.squadShown && heard.squadDropped);
        EXPECT_FALSE(page->inviteButton()) << "nothing before the squad is in";

        // The second argument separates a load (true) from a removal (false); the squad is stored
        // in both cases.
        heard.squadShown(squad(3), true);
        EXPECT_EQ(page->dataArray.size(), 3u);
        ASSERT_EQ(static_cast<bool>(page->inviteButton()), !fromPush);
        // A join application has no button, so the checks on its frame, reuse and removal apply to
        // the other case alone.
        if (fromPush) continue;
        const auto button = page->inviteButton();
        EXPECT_EQ(button->superview(), page->view());
        EXPECT_EQ(button->frame(), Rect(0, 667 - 108 - 50, 375, 50));
        EXPECT_EQ(button->currentTitle(), "邀请球员");

        heard.squadShown(squad(2), false);  // a removed player
        EXPECT_EQ(page->dataArray.size(), 2u);
        EXPECT_EQ(page->inviteButton(), button) << "a removal keeps the button";

        heard.squadDropped();  // an edited player: the list loads again
        // Two things must happen on a drop: the page forgets the button, and the button leaves the
        // view tree. Checking one would miss a button that is forgotten but still on screen.
        EXPECT_FALSE(page->inviteButton());
        EXPECT_FALSE(button->superview());
        heard.squadShown(squad(2), true);
        ASSERT_TRUE(page->inviteButton());
        EXPECT_NE(page->inviteButton(), button);
    }
    // The slot's lambda refers to the local variable heard, so the players folder's own page is
    // registered again before that variable goes away.
    players::registerScreens();
}

// The players page's row tap has the list it hosts open the player; a tap on
// that list's table comes to the page first. The applications page's does
// nothing.
TEST_F(ManagementTest, ThePlayersPagesRowTapHasItsListOpenThePlayer) {
    KQShellScreens::SquadListener heard;
    auto list = std::make_shared<Squad>();
    KQShellScreens::teamPlayersPage() = [&heard, list](const KQTeamProfileModel&, std::weak_ptr<ViewController>,
                                                       KQShellScreens::SquadListener listener) {
        heard = std::move(listener);
        return list;
    };
    auto page = KQPlayerManagementViewController::initWithTeamDict(team(Json{{"teamId", "42"}}), 0, false, {});
    ASSERT_TRUE(page->view());
    // A null table is enough because Squad ignores it. This call goes from the page to the list;
    // heard.rowSelected below takes the longer way from the list to the page and back, which adds
    // row 1 after row 2.
    page->didSelectRowAtIndexPath(nullptr, IndexPath::forRow(2, 0));
    EXPECT_EQ(list->opened, std::vector<int>{2});
    ASSERT_TRUE(heard.rowSelected);
    heard.rowSelected(nullptr, IndexPath::forRow(1, 0));
    EXPECT_EQ(list->opened, (std::vector<int>{2, 1}));
    auto applications = KQPlayerManagementViewController::initWithTeamDict(team(Json{{"teamId", "42"}}), 1, false, {});
    // The list is put in by hand so that the tap has something it could open; the unchanged count
    // then shows that the page's kind stops it, not a missing list.
    applications->playersList = list;
    applications->didSelectRowAtIndexPath(nullptr, IndexPath::forRow(0, 0));
    EXPECT_EQ(list->opened.size(), 2u) << "the applications page's tap does nothing";
    players::registerScreens();
}

// The first three digits stay, the next four become stars and the rest is kept. With seven digits
// nothing follows the stars, and with six the number is left unchanged.
TEST(ApplicationRowTest, PhoneMask) {
    using Cell = KQPlayerApplicationManagementTableViewCell;
    EXPECT_EQ(Cell::maskedPhone("13911110001"), "139****0001");
    EXPECT_EQ(Cell::maskedPhone("1234567"), "123****");
    EXPECT_EQ(Cell::maskedPhone("123456"), "123456") << "too short to mask";
    EXPECT_EQ(Cell::maskedPhone(""), "");
}

TEST(ApplicationRowTest, ApplyTime) {
    using Cell = KQPlayerApplicationManagementTableViewCell;
    // The year is left out of the text when it is the current one, so it is asked for here instead
    // of being written down, and the test holds in any year. Month and day lose their leading
    // zeros while the hour keeps its own.
    const std::string year = KQUtility::currentYear();
    EXPECT_EQ(Cell::getApplyTime(year + "-03-05 09:07:00"), "3月5日 09:07");
    EXPECT_EQ(Cell::getApplyTime("2015-12-31 23:59:00"), "2015年12月31日 23:59");
    EXPECT_EQ(Cell::getApplyTime(""), "");
    EXPECT_EQ(Cell::getApplyTime("yesterday"), "");
}

TEST_F(ManagementTest, ApplicationRowStatesAndReuse) {
    // One row is filled four times, as a table does when it reuses a cell, so texts or callbacks
    // left from an earlier application would show.
    KQPlayerApplicationManagementTableViewCell row;
    int clicks = 0;
    auto waiting = KQApplyListModel::initWithDictionary(application("1", "甲", "13900001111", 0));
    // Adding the bool counts approvals alone: true adds one and false adds nothing.
    row.createContentViewWithModel(waiting, [&](bool yes) { clicks += yes; });
    EXPECT_EQ(row.stateButton()->currentTitle(), "通过");
    tapButton(button(row.contentView(), "通过"));
    EXPECT_EQ(clicks, 1);
    // Of these three states only "1" reads as approved; "2" and a null state both read as refused.
    for (Json state : {Json("1"), Json("2"), Json()}) {
        auto done = KQApplyListModel::initWithDictionary(application("2", "乙", "13900002222", state));
        row.createContentViewWithModel(done, [&](bool yes) { clicks += yes; });
        const std::string shown = state == Json("1") ? "已通过" : "已拒绝";
        EXPECT_EQ(row.stateButton()->currentTitle(), shown) << state.dump();
        tapButton(button(row.contentView(), shown));
        EXPECT_FALSE(containsText(row.contentView(), "甲")) << "a reused row shows only its new application";
    }
    // Still the one click from the waiting row: tapping the button of a decided row must not
    // report an approval.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
