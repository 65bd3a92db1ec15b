// The teams tab on the virtual clock: the record-index request and its
// answers, the home team per sport, the sport "other", the menu's debounce
// and the create flow.

#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQShellScreens.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "teams/KQHomeTeamsViewController.h"
#include "teams/KQNoHomeTeamCompetitionCountLabel.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/teams/TeamsTestSupport.h"

using namespace platform;

namespace {
constexpr const char* kIndex = "QueryGameData/getPlayerTeamsAndTeamRecordIndex";
constexpr const char* kCount = "QueryGameData/getPlayerCreateTeamsCount";

Json teamsAnswer(Json teams, Json isManager = "1") {
    Json team = teams.empty() ? Json::object() : teams[0];
    team["isManager"] = isManager;
    if (isManager.is_null()) team.erase("isManager");
    return okAnswer(
        Json{{"playerTeams", {{"teams", teams}}},
             {"teamRecordIndex",
              {{"team", team},
               {"teamRecordSum", {{"totalRonda", 12}, {"winRonda", 8}, {"loseRonda", 4}, {"winRate", 66.7}}},
               {"games", Json::array()},
               {"gamesCountEnd", 4},
               {"gamesCountUnEnd", 5},
               {"videoTotalCount", 0}}}});
}
}  // namespace

class TeamsTabTest : public TeamsTest {
protected:
    std::shared_ptr<KQHomeTeamsViewController> showTab() {
        tab = KQHomeTeamsViewController::init();
        push(tab);
        return tab;
    }
    std::shared_ptr<KQHomeTeamsViewController> tab;
};

TEST_F(TeamsTabTest, AnswersAsATable) {
    struct Case {
        const char* name;
        bool fails;
        Json answer;
        bool table;
        std::string count;
        bool manager;
        bool keepsTeam;  // the team shown first stays the tab's team
    };
    const Json two = Json::array({teamJson("201", "星光雷霆"), teamJson("204", "钱江火箭")});
    const Case cases[] = {
        {"teams, manager", false, teamsAnswer(two, "1"), true, "", true, true},
        {"manager number 1", false, teamsAnswer(two, 1), true, "", true, true},
        {"not a manager", false, teamsAnswer(two, "0"), true, "", false, true},
        {"no isManager", false, teamsAnswer(two, Json()), true, "", false, true},
        {"isManager 2", false, teamsAnswer(two, "2"), true, "", true, true},
        {"no team", false, okAnswer({{"playerTeams", {{"teams", Json::array()}}}, {"gamesCount", 2316}}), false, "2316",
         false, false},
        {"no playerTeams", false, okAnswer({{"gamesCount", "17"}}), false, "17", false, false},
        {"code 1", false, Json{{"code", "1"}, {"message", "x"}}, false, "--", true, true},
        {"failure", true, Json(), false, "--", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        // A team shown first: an answer without a team clears its record and
        // right, a failure keeps them; the id stays for the next request.
        answer(kIndex, teamsAnswer(two, "1"));
        if (c.fails) fail(kIndex, -1001);
        else answer(kIndex, c.answer);
        showTab();
        tab->viewWillAppear(false);
        settle();
        EXPECT_EQ(tab->tableView() != nullptr, c.table);
        EXPECT_EQ(tab->noTeamBgView() != nullptr, !c.table);
        if (!c.table) {
            ASSERT_TRUE(tab->competitionCountLabel());
            EXPECT_TRUE(kqtest::containsText(tab->view(), c.count));
            EXPECT_TRUE(tab->titleLabel() && !tab->titleLabel()->isHidden());
        } else {
            EXPECT_TRUE(tab->titleLabel()->isHidden());
        }
        EXPECT_EQ(tab->isManager(), c.manager);
        EXPECT_EQ(tab->teamId(), "201");
        EXPECT_EQ(!tab->teamDict().teamId().empty() && tab->recordIndexModel(), c.keepsTeam);
        // The next appearance asks for the team shown last.
        loader->clear();
        answer(kIndex, teamsAnswer(two, "1"));
        tab->viewWillAppear(false);
        settle();
        EXPECT_EQ(bodies(kIndex).back().value("teamId", ""), "201");
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

// The schedule's count is the unfinished and finished games together; at the
// edges of the integer range each is clamped and the sum does not overflow.
TEST_F(TeamsTabTest, ScheduleCountsAtTheLimitsAddWithoutOverflow) {
    const std::string most = "9223372036854775807场";
    struct Case {
        const char* name;
        Json unEnded, ended;
        std::string shown;  // "" when the count is hidden
    };
    const Case cases[] = {
        {"an ordinary answer", Json(5), Json(4), "9场"},
        {"two at the maximum", Json(INT64_MAX), Json(INT64_MAX), most},
        {"1e308 twice", Json(1e308), Json(1e308), most},
        {"above the range", Json(18446744073709551615ULL), Json(2), most},
        {"-1e308 and a few", Json(-1e308), Json(5), ""},
    };
    const Json one = Json::array({teamJson("201", "星光雷霆")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        Json answerEnvelope = teamsAnswer(one);
        answerEnvelope["data"]["teamRecordIndex"]["gamesCountUnEnd"] = c.unEnded;
        answerEnvelope["data"]["teamRecordIndex"]["gamesCountEnd"] = c.ended;
        answer(kIndex, answerEnvelope);
        showTab();
        ASSERT_TRUE(tab->tableView());
        auto header = tab->viewForHeaderInSection(tab->tableView().get(), 0);
        if (c.shown.empty()) EXPECT_FALSE(kqtest::containsTextPart(header, "场"));
        else EXPECT_TRUE(kqtest::containsText(header, c.shown));
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

// A section's header: 60 high for the team form's section, 40 for the
// others, with its title and, unless its arrow is hidden, the tap control
// tagged 100 + section; none past the five sections.
TEST_F(TeamsTabTest, SectionHeadersOfTheFiveTitles) {
    answer(kIndex, teamsAnswer(Json::array({teamJson("201", "星光雷霆")})));
    showTab();
    struct Case {
        int section;
        double height;
        const char* title;
        bool arrow;
    };
    const Case cases[] = {{0, 40, "比赛日程", true}, {3, 40, "球队球员", false}, {4, 60, "球队资料", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto header = tab->sectionHeaderView(c.section, "3场", !c.arrow);
        ASSERT_TRUE(header);
        EXPECT_DOUBLE_EQ(header->frame().height(), c.height);
        EXPECT_TRUE(kqtest::containsText(header, c.title));
        EXPECT_EQ(header->viewWithTag(100 + c.section) != nullptr, c.arrow);
    }
    EXPECT_FALSE(tab->sectionHeaderView(5, "", false));
    EXPECT_FALSE(tab->sectionHeaderView(-1, "", false));
}

TEST_F(TeamsTabTest, FirstLaunchSendsNoTeamIdAndStoresNothing) {
    answer(kIndex, teamsAnswer(Json::array({teamJson("201", "星光雷霆")})));
    showTab();
    auto sent = bodies(kIndex);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].contains("teamId"));
    EXPECT_EQ(sent[0]["userId"], "");
    EXPECT_EQ(sent[0]["sportType"], "basketball");
    EXPECT_EQ(sent[0]["pageSize"], "20");
    EXPECT_EQ(tab->teamId(), "201");
    EXPECT_FALSE(UserDefaults::standard().has("homeTeam_Id_Basketball"));
    // One team: the name is not a switcher.
    EXPECT_FALSE(tab->header().teamNameButton()->isEnabled());
}

TEST_F(TeamsTabTest, SwitcherStoresTheHomeTeamAndASportChangeAsksForTheOther) {
    const Json two = Json::array({teamJson("201", "星光雷霆"), teamJson("204", "钱江火箭")});
    answer(kIndex, teamsAnswer(two));
    std::function<void(const std::string&)> picked;
    KQShellScreens::teamSwitcher() = [&](const std::vector<std::shared_ptr<KQTeamProfileModel>>& teams,
                                         const std::string& current, std::function<void(const std::string&)> selected) {
        EXPECT_EQ(teams.size(), 2u);
        EXPECT_EQ(current, "201");
        picked = selected;
        return KQShellScreens::plainScreen("switcher");
    };
    showTab();
    ASSERT_TRUE(tab->header().teamNameButton()->isEnabled());
    ASSERT_TRUE(tapView(*tab->header().teamNameButton()));
    settle();
    ASSERT_TRUE(picked);
    picked("204");
    EXPECT_EQ(UserDefaults::standard().string("homeTeam_Id_Basketball"), "204");
    tab->viewWillAppear(false);
    settle();
    EXPECT_EQ(bodies(kIndex).back()["teamId"], "204");

    // The sport changes elsewhere: the football home team (none stored) is asked for.
    UserDefaults::standard().setString("FAVORITESPORT", "football");
    tab->viewWillAppear(false);
    settle();
    EXPECT_EQ(bodies(kIndex).back()["sportType"], "football");
    EXPECT_FALSE(bodies(kIndex).back().contains("teamId"));
    EXPECT_EQ(UserDefaults::standard().string("homeTeam_Id_Basketball"), "204");
}

TEST_F(TeamsTabTest, OtherSportShowsTheNoticeWithoutARequest) {
    UserDefaults::standard().setString("FAVORITESPORT", "other");
    showTab();
    EXPECT_TRUE(bodies(kIndex).empty());
    EXPECT_TRUE(kqtest::containsText(tab->view(), "抱歉，其它运动类型的球队功能尚未开通"));
    EXPECT_FALSE(tab->tableView());
}

TEST_F(TeamsTabTest, MenuIgnoresASecondTapWithinAQuarterSecond) {
    answer(kIndex, teamsAnswer(Json::array({teamJson("201", "星光雷霆")}), "1"));
    showTab();
    auto add = tab->manageTeamButton();
    ASSERT_TRUE(add);
    tab->createTeamManagerPopView();
    EXPECT_FALSE(add->isUserInteractionEnabled());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(add->isUserInteractionEnabled()) << "a tap now does not reach the button";
    RunLoop::main().advance(0.06);
    EXPECT_TRUE(add->isUserInteractionEnabled());
    settle();
    // A manager of the shown team sees both items.
    EXPECT_TRUE(kqtest::containsText(tab->view(), "创建球队"));
    EXPECT_TRUE(kqtest::containsText(tab->view(), "管理球队"));
    tab->createTeamManagerPopView();
    settle();
    EXPECT_FALSE(tab->isPopImageViewShow());
    EXPECT_FALSE(kqtest::containsText(tab->view(), "管理球队"));
}

TEST_F(TeamsTabTest, CreateFlowAsksForALoginThenTheCount) {
    answer(kIndex, okAnswer({{"playerTeams", {{"teams", Json::array()}}}, {"gamesCount", 3}}));
    answer(kCount, okAnswer({{"remaindCreateTeamsCount", "0"}}));
    answer(kCount, okAnswer({{"remaindCreateTeamsCount", 2}}));
    fail(kCount, -1001);
    showTab();
    tab->navigateToTeamCreate();
    settle();
    ASSERT_EQ(opened, std::vector<std::string>{"login"});
    EXPECT_TRUE(bodies(kCount).empty());
    // The login succeeds: the count is asked at once.
    KQUtility::setUseId("90001");
    KQUtility::setLogined("1");
    loginHandler(true);
    settle();
    ASSERT_EQ(bodies(kCount).size(), 1u);
    EXPECT_EQ(bodies(kCount)[0]["userId"], "90001");
    EXPECT_TRUE(kqtest::containsText(tab->view(), "抱歉，无法继续创建，您最多可创建10个球队。"));
    settle(2.1);
    EXPECT_FALSE(kqtest::containsText(tab->view(), "抱歉，无法继续创建，您最多可创建10个球队。"));
    tab->navigateToTeamCreate();
    settle();
    ASSERT_EQ(opened.back(), "form0");
    createdHandler("210");
    EXPECT_EQ(UserDefaults::standard().string("homeTeam_Id_Basketball"), "210");
    EXPECT_EQ(tab->teamId(), "210");
    tab->navigateToTeamCreate();
    settle(0.1);
    EXPECT_TRUE(kqtest::containsText(tab->view(), "网络出错"));
}

// "管理球队" is offered for the team the tab holds: after a failure that is
// still the team shown last; after a sport change it is the other sport's
// home team, which the user is not known to manage.
TEST_F(TeamsTabTest, TheManageItemIsForTheTeamTheTabHolds) {
    answer(kIndex, teamsAnswer(Json::array({teamJson("201", "星光雷霆")}), "1"));
    fail(kIndex, -1001);
    showTab();
    tab->viewWillAppear(false);
    settle();
    ASSERT_TRUE(tab->noTeamBgView());
    auto menuOffersManage = [&] {
        tab->createTeamManagerPopView();
        settle();
        const bool shown = kqtest::containsText(tab->view(), "管理球队");
        tab->removePopImageView();
        settle();
        return shown;
    };
    EXPECT_TRUE(menuOffersManage()) << "after a failure";
    UserDefaults::standard().setString("FAVORITESPORT", "football");
    UserDefaults::standard().setString("homeTeam_Id_Football", "205");
    tab->viewWillAppear(false);
    settle();
    EXPECT_EQ(bodies(kIndex).back()["teamId"], "205");
    EXPECT_FALSE(menuOffersManage()) << "after a sport change";
}

// The header stands where the list's offset puts it also after the tab
// reloads its team (back from a pushed screen), and the switcher's name
// keeps its title insets.
TEST_F(TeamsTabTest, TheHeaderFollowsTheListsOffsetAfterAReload) {
    answer(kIndex, teamsAnswer(Json::array({teamJson("201", "星光雷霆"), teamJson("204", "钱江火箭")})));
    showTab();
    ASSERT_TRUE(tab->tableView());
    tab->tableView()->setContentOffset(Point(0, -64));
    settle();
    ASSERT_DOUBLE_EQ(tab->header().teamNameButton()->frame().y(), 20);
    tab->viewWillAppear(false);
    settle();
    EXPECT_DOUBLE_EQ(tab->header().teamNameButton()->frame().y(), 20) << "the name in the title bar, not over the ring";
    EXPECT_DOUBLE_EQ(tab->header().teamImage()->frame().y(), 0);
    EXPECT_DOUBLE_EQ(tab->header().headBgView()->frame().y(), -146);
    EXPECT_EQ(tab->header().teamNameButton()->titleEdgeInsets(), EdgeInsets(16, -10, 14, 10));
    EXPECT_TRUE(tab->header().teamNameButton()->imageForState(ControlStateNormal)) << "the switcher's arrow";
    EXPECT_TRUE(tab->header().shareButton()->imageForState(ControlStateNormal)) << "the share picture";
}

// The switcher's team opens at its top, its header whole; the same team
// reloaded (back from a screen it opened) stays where it was.
TEST_F(TeamsTabTest, AnotherTeamFromTheSwitcherOpensAtItsTop) {
    const Json two = Json::array({teamJson("201", "星光雷霆"), teamJson("204", "钱江火箭")});
    replaceAnswers = true;
    answer(kIndex, teamsAnswer(two));
    std::function<void(const std::string&)> picked;
    KQShellScreens::teamSwitcher() = [&](const std::vector<std::shared_ptr<KQTeamProfileModel>>&, const std::string&,
                                         std::function<void(const std::string&)> selected) {
        picked = selected;
        return KQShellScreens::plainScreen("switcher");
    };
    showTab();
    ASSERT_TRUE(tab->tableView());
    tab->tableView()->setContentOffset(Point(0, -64));
    settle();
    tab->viewWillAppear(false);
    settle();
    EXPECT_DOUBLE_EQ(tab->tableView()->contentOffset().y, -64) << "the same team stays where it was";

    ASSERT_TRUE(tapView(*tab->header().teamNameButton()));
    settle();
    ASSERT_TRUE(picked);
    picked("204");
    Json other = teamsAnswer(Json::array({teamJson("204", "钱江火箭"), teamJson("201", "星光雷霆")}));
    answer(kIndex, other);
    tab->viewWillAppear(false);
    settle();
    ASSERT_EQ(tab->teamId(), "204");
    EXPECT_DOUBLE_EQ(tab->tableView()->contentOffset().y, -210) << "the other team at its top";
    EXPECT_DOUBLE_EQ(tab->header().headBgView()->frame().y(), 0) << "its header whole";
}

// Whatever brings another team to the tab (a team just created, which
// becomes the home team; the other sport's team) shows it at its top with
// its header whole; the same team shown again keeps the list's place.
TEST_F(TeamsTabTest, AnotherTeamOpensAtItsTopTheSameTeamKeepsItsPlace) {
    struct Step {
        const char* name;
        const char* sport;
        Json teams;
        double offset;  // where the list stands after the answer
    };
    const Json mine = teamJson("201", "星光雷霆"), created = teamJson("301", "新建球队"),
               football = teamJson("205", "钱江FC");
    const Step steps[] = {
        {"the same team again", "basketball", Json::array({mine}), -64},
        {"a team just created", "basketball", Json::array({created, mine}), -210},
        {"the created team again", "basketball", Json::array({created, mine}), -64},
        {"the other sport's team", "football", Json::array({football}), -210},
    };
    replaceAnswers = true;
    answer(kIndex, teamsAnswer(Json::array({mine})));
    showTab();
    ASSERT_TRUE(tab->tableView());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Scrolled down, the header folded into the title bar.
        tab->tableView()->setContentOffset(Point(0, -64));
        settle();
        ASSERT_DOUBLE_EQ(tab->header().headBgView()->frame().y(), -146);
        UserDefaults::standard().setString("FAVORITESPORT", s.sport);
        answer(kIndex, teamsAnswer(s.teams));
        tab->viewWillAppear(false);
        settle();
        ASSERT_TRUE(tab->tableView());
        EXPECT_EQ(tab->teamId(), s.teams[0]["teamId"].get<std::string>());
        EXPECT_DOUBLE_EQ(tab->tableView()->contentOffset().y, s.offset);
        EXPECT_DOUBLE_EQ(tab->header().headBgView()->frame().y(), s.offset == -210 ? 0 : -146);
    }
}
