// The team player list and the player page on the virtual clock, with the
// in-process loader answering: jersey texts, the viewer's role, the number
// change and the removal with what the list does after each.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQPlayerModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "players/KQPlayerDetailViewController.h"
#include "rows/players/KQPlayerTableViewCell.h"
#include "players/KQPlayersScreens.h"
#include "players/KQPlayersViewController.h"
#include "widgets/KQShareView.h"
#include "shell/KQShellScreens.h"
#include "tests/players/PlayersScreenTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

using namespace platform;

namespace {

// Answers are registered under this prefix, while SetUp and bodies() use kqtest::kApiBase. The two
// must be the same text, or the screens would ask at addresses nobody answers.
constexpr const char* kApiBase = "http://127.0.0.1:9/api/";
constexpr const char* kPlayers = "QueryGameData/getTeamPlayers";
constexpr const char* kInfo = "QueryGameData/getTeamPlayerInfo";
constexpr const char* kUpdate = "QueryGameData/updatePlayerInfo";
constexpr const char* kDelete = "GameCommand/deleteTeamPlayer";

// One entry of a squad as the service sends it. isManager is a Json so that a test can pass it as
// a text or as a number, and the phone number is derived from the id: "p2" gives "139p2".
Json member(const std::string& id, const std::string& name, const std::string& number, Json isManager = "0",
            bool isMe = false) {
    return Json{{"playerId", id},         {"playerName", name},   {"playerNumber", number},   {"logoUrl", ""},
                {"isManager", isManager}, {"isMe", isMe ? 1 : 0}, {"phoneNumber", "139" + id}};
}

// Keeps the order of the list, so row i of a screen stands for entry i.
std::vector<std::shared_ptr<KQPlayerModel>> models(const Json& list) {
    std::vector<std::shared_ptr<KQPlayerModel>> out;
    for (const auto& each : list) out.push_back(KQPlayerModel::initWithDictionary(each));
    return out;
}

// A team record read from a team object.
KQTeamProfileModel teamOf(const Json& object) { return *KQTeamProfileModel::initWithDictionary(object); }

bool shows(const std::shared_ptr<View>& view, const std::string& text) { return kqtest::containsText(view, text); }

// The buttons of the page that take touches.
std::vector<const Button*> enabledButtons(const std::shared_ptr<View>& view) {
    // Depth first, a button before its subviews, so two results compare equal as long as the same
    // buttons are enabled in an unchanged tree. The plain pointers keep nothing alive and serve
    // for comparison only; the view must not be null.
    std::vector<const Button*> out;
    if (auto button = std::dynamic_pointer_cast<Button>(view); button && button->isEnabled())
        out.push_back(button.get());
    for (const auto& sub : view->subviews()) {
        auto more = enabledButtons(sub);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Depth-first search that returns the first match, or null when the view is null or has no such
// button. On the player page the tests use tag 501 for the name row and 502 for the number row.
std::shared_ptr<Button> buttonTagged(const std::shared_ptr<View>& view, int tag) {
    if (!view) return nullptr;
    if (auto b = std::dynamic_pointer_cast<Button>(view); b && b->tag() == tag) return b;
    for (const auto& sub : view->subviews())
        if (auto found = buttonTagged(sub, tag)) return found;
    return nullptr;
}

// Where the one-line input screen will be: keeps what the page asks for and
// lets the test "save" a text.
struct InputStandIn {
    // The text the page hands over for editing, such as the stored number "7".
    std::string content;
    // What is being edited, as the page passes it: the number row asks with 4, the name row with
    // 3.
    int type = 0;
    // The page's own callback. It stays callable after the input screen is popped, so one opening
    // can serve several saves.
    KQShellScreens::AliasSaved saved;
    int opened = 0;
};

class PlayersTest : public PlayersScreenTest {
protected:
    void SetUp() override {
        PlayersScreenTest::SetUp();
        // Has to come after the base SetUp, which resets the slots. The lambda holds this
        // fixture's address; the base TearDown resets the slots again, so it is not left behind
        // for the next test.
        KQShellScreens::aliasInput() = [this](const std::string& content, int type, KQShellScreens::AliasSaved saved) {
            input.content = content;
            input.type = type;
            input.saved = std::move(saved);
            ++input.opened;
            return KQShellScreens::plainScreen("input");
        };
    }
    // Replaces the answer for one path and keeps the others: the loader is cleared and the whole
    // map registered anew. The log of requests survives this, which is why the removal test can
    // count two requests with a new answer set in between.
    void answer(const std::string& path, const Json& envelope) {
        answers[path] = envelope;
        loader->clear();
        for (const auto& [p, e] : answers) loader->answerJson(std::string(kApiBase) + p, e.dump());
    }
    // Not kept in the answers map, so the next answer() does not register the failure again. Where
    // the same path already has an answer, the tests drop it from both the map and the loader
    // first.
    void fail(const std::string& path, long code) { loader->fail(std::string(kApiBase) + path, code); }

    // A list of a manager's team (team 7) given its members: the user
    // (manager) first, then two others.
    std::shared_ptr<KQPlayersViewController> managersList() {
        squad = Json::array(
            {member("u1", "我自己", "3", "1", true), member("p2", "张三", "7"), member("p3", "李四", "23", 1)});
        // The last argument, the opener's manager flag, is left out and the team record has no
        // isManager either. The right to manage can therefore only come from the user's own entry,
        // u1 with isManager "1".
        auto make = KQShellScreens::playersList();
        auto list = std::dynamic_pointer_cast<KQPlayersViewController>(
            make(0, models(squad), teamOf(Json{{"teamId", "7"}, {"teamName", "红队"}, {"logoUrl", ""}}), std::nullopt));
        push(list);
        return list;
    }

    // The latest envelope for each path, kept because answer() has to register all of them again
    // after clearing the loader.
    std::map<std::string, Json> answers;
    InputStandIn input;
    Json squad;
};

// The leading zero depends on the value, not on the length of the text: "7" becomes "07号", but
// "07" is also below ten and becomes "007号". From "10" on the text is left as it is, and an empty
// number stays empty, without the "号".
TEST(PlayerRow, JerseyTexts) {
    const std::pair<const char*, const char*> cases[] = {{"7", "07号"},  {"07", "007号"}, {"0", "00号"}, {"", ""},
                                                         {"10", "10号"}, {"23", "23号"},  {"99", "99号"}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(KQPlayerTableViewCell::jerseyText(stored), shown) << stored;
}

TEST(PlayerPage, RoleTable) {
    struct Case {
        bool isMe;
        bool manages;
        int role;
    };
    // Being the player oneself comes first: role 1 whether or not the user manages the team. For
    // another member the role is 0 for a manager and 2 for a plain viewer.
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 1}, Case{false, true, 0}, Case{false, false, 2}})
        EXPECT_EQ(KQPlayerDetailViewController::roleFor(c.isMe, c.manages), c.role) << c.isMe << c.manages;

    // Only the value 1 counts as manager, as a text or as a number. "2", a text that is no number,
    // a missing key and a null record all give false.
    const std::pair<Json, bool> teams[] = {{Json{{"isManager", "1"}}, true},  {Json{{"isManager", 1}}, true},
                                           {Json{{"isManager", "0"}}, false}, {Json{{"isManager", 0}}, false},
                                           {Json{{"isManager", "2"}}, false}, {Json{{"isManager", "no"}}, false},
                                           {Json::object(), false},           {Json(), false}};
    for (const auto& [team, manager] : teams)
        EXPECT_EQ(KQPlayerDetailViewController::teamSaysManager(*KQTeamProfileModel::initWithDictionary(team)), manager)
            << team.dump();
}

TEST_F(PlayersTest, DeleteButtonOnlyForAManagerLookingAtAnotherMember) {
    struct Case {
        Json isManager;
        bool isMe;
        bool byIds;
        bool button;
    };
    const Case cases[] = {{"1", false, false, true},  {1, false, false, true},       {"1", true, false, false},
                          {"0", false, false, false}, {Json(), false, false, false}, {"1", false, true, false}};
    // Serves the page opened by ids. It names the user manager on purpose, so that the missing
    // delete button in that case cannot be put down to a missing right.
    answer(kInfo, Json{{"code", "0"},
                       {"data",
                        {{"player", Json{{"playerId", "p2"},
                                         {"playerName", "张三"},
                                         {"team", {{"teamId", "7"}, {"teamName", "红队"}, {"isManager", "1"}}}}}}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isManager.dump() + (c.isMe ? " me" : "") + (c.byIds ? " ids" : ""));
        Json team = {{"teamId", "7"}, {"teamName", "红队"}};
        // A null in the table means a team record without the key, not one holding a null.
        if (!c.isManager.is_null()) team["isManager"] = c.isManager;
        auto player = KQPlayerModel::initWithDictionary(member("p2", "张三", "7", "0", c.isMe));
        // Each page made from a model gets the manager's role 0, so what differs between those
        // cases is the team's own isManager and the player's isMe. The role alone does not bring
        // the button: with "0" or no flag it stays away.
        auto page = c.byIds ? KQPlayerDetailViewController::initWithTeamId("7", "p2")
                            : KQPlayerDetailViewController::initWithModel(player, teamOf(team), 0);
        push(page);
        EXPECT_EQ(shows(page->view(), "删除"), c.button);
        // The team name proves that the answer arrived and was shown; even so, a page opened by
        // ids offers neither the name row nor the number row for editing.
        if (c.byIds) {
            EXPECT_TRUE(shows(page->view(), "红队"));
            EXPECT_FALSE(buttonTagged(page->view(), 501));
            EXPECT_FALSE(buttonTagged(page->view(), 502));
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PlayersTest, PageWithATeamNameShowsAtOnceOtherwiseAsksTheService) {
    // The names carry the prefix "服务", so a text on the page tells whether it came from the
    // service or from the record passed in.
    answer(kInfo, Json{{"code", "0"},
                       {"data",
                        {{"player", Json{{"playerId", "p2"},
                                         {"playerName", "服务张三"},
                                         {"playerNumber", "7"},
                                         {"team", {{"teamId", "7"}, {"teamName", "服务红队"}}}}}}}});
    auto player = KQPlayerModel::initWithDictionary(member("p2", "张三", "7"));
    auto page = KQPlayerDetailViewController::initWithModel(player, teamOf(Json{{"teamId", "7"}, {"teamName", "红队"}}),
                                                            2);
    push(page);
    // A team name in the record is enough for the page to show what it was given, without a
    // request.
    EXPECT_TRUE(bodies(kInfo).empty());
    EXPECT_TRUE(shows(page->view(), "张三"));
    EXPECT_TRUE(shows(page->view(), "7")) << "the number as stored, without a leading zero";
    EXPECT_TRUE(shows(page->view(), "139p2"));
    EXPECT_FALSE(buttonTagged(page->view(), 501)) << "a viewer's rows are read only";

    // An empty, a missing and a null team name are treated alike: the page asks the service, and
    // the name from the answer takes its place.
    for (Json team : {Json{{"teamId", "7"}, {"teamName", ""}}, Json{{"teamId", "7"}},
                      Json{{"teamId", "7"}, {"teamName", nullptr}}}) {
        SCOPED_TRACE(team.dump());
        // The log outlives the popped page, so without this the second round would count two
        // requests instead of one.
        loader->clearRequests();
        auto asking = KQPlayerDetailViewController::initWithModel(player, teamOf(team), 2);
        push(asking);
        ASSERT_EQ(bodies(kInfo).size(), 1u);
        EXPECT_EQ(bodies(kInfo)[0]["teamId"], "7");
        EXPECT_EQ(bodies(kInfo)[0]["playerId"], "p2");
        EXPECT_TRUE(shows(asking->view(), "服务红队"));
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PlayersTest, PlayerInformationErrors) {
    struct Case {
        bool failed;
        Json reply;
        long code;
        const char* tip;
    };
    // Code 503 has a text of its own, and other service codes get the general one. Among failures
    // of the connection only -1009 points to the network settings; -1001 shares the general text
    // with code "1".
    const Case cases[] = {{false, Json{{"code", "503"}, {"data", nullptr}}, 0, "球队内未找到该球员"},
                          {false, Json{{"code", "1"}}, 0, "球员详情加载失败了\n请点击重试"},
                          {true, Json(), -1009, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
                          {true, Json(), -1001, "球员详情加载失败了\n请点击重试"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // Both are emptied because each round needs either a reply or a failure for the same path,
        // and the previous round's must not remain beside it.
        answers.clear();
        loader->clear();
        if (c.failed) fail(kInfo, c.code);
        else answer(kInfo, c.reply);
        auto page = KQPlayerDetailViewController::initWithTeamId("7", "p9");
        push(page);
        ASSERT_TRUE(page->errorView);
        EXPECT_TRUE(shows(page->errorView, c.tip));
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PlayersTest, ListOfAManagerHasTheInviteButtonAndBadges) {
    auto list = managersList();
    ASSERT_TRUE(list->isManager()) << "the user's own entry says he manages the team";
    ASSERT_TRUE(list->tableView());
    // The manager's table is 553 points high, against 603 in the list without the invite button
    // further down; the 50 points between them are given up when the button is there.
    EXPECT_DOUBLE_EQ(list->tableView()->frame().size.height, 667 - 114);
    ASSERT_TRUE(list->inviteButton());
    EXPECT_TRUE(shows(list->view(), "邀请球员"));
    EXPECT_TRUE(shows(list->view(), "张三"));
    EXPECT_TRUE(shows(list->view(), "07号"));
    EXPECT_TRUE(shows(list->view(), "23号"));
    // Gives the row's cell, or null if there is none or it is of another class.
    auto row = [&](int i) {
        return std::dynamic_pointer_cast<KQPlayerTableViewCell>(
            list->tableView()->cellForRowAtIndexPath(IndexPath(0, i)));
    };
    ASSERT_TRUE(row(2));
    EXPECT_FALSE(row(0)->managerLogo->isHidden());
    EXPECT_TRUE(row(1)->managerLogo->isHidden());
    EXPECT_FALSE(row(2)->managerLogo->isHidden()) << "isManager as the number 1";

    // A squad whose own entry is not a manager (or that has none) gives neither.
    for (const Json& mine : {Json::array({member("u1", "我", "3", "0", true), member("p2", "张三", "7", "1")}),
                             Json::array({member("p2", "张三", "7", "1")})}) {
        // The team record calls the user manager, and so does the entry of p2, but with no flag
        // passed only the entry marked isMe counts. In the second squad there is no such entry, so
        // the right is missing as well.
        auto other = std::dynamic_pointer_cast<KQPlayersViewController>(KQShellScreens::playersList()(
            0, models(mine), teamOf(Json{{"teamId", "8"}, {"isManager", "1"}}), std::nullopt));
        push(other);
        EXPECT_FALSE(other->inviteButton());
        EXPECT_DOUBLE_EQ(other->tableView()->frame().size.height, 667 - 64);
    }
}

// Each opener's own manager flag decides the invitation; only a squad the
// opener fetched by the team's id takes the right from its own entry.
TEST_F(PlayersTest, TheOpenersManagerFlagDecidesTheInvitation) {
    // The two squads differ only in the user's own entry. In the cases with a flag the squad says
    // the opposite of the flag, so a list that looked at the entry would give the wrong result.
    const Json managers = Json::array({member("u1", "我", "3", "1", true), member("p2", "张三", "7")});
    const Json members = Json::array({member("u1", "我", "3", "0", true), member("p2", "张三", "7")});
    struct Case {
        const char* what;
        int type;
        Json squad;
        // Three states: true and false are the opener's word and final, while std::nullopt leaves
        // the decision to the user's entry in the squad.
        std::optional<bool> flag;
        bool manager;
    };
    const Case cases[] = {
        {"the teams tab of a manager", 0, members, true, true},
        {"the teams tab of a member", 0, managers, false, false},
        {"a team page", 1, managers, false, false},
        {"a fetched squad naming the user manager", 0, managers, std::nullopt, true},
        {"a fetched squad naming the user member", 0, members, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = std::dynamic_pointer_cast<KQPlayersViewController>(
            KQShellScreens::playersList()(c.type, models(c.squad), teamOf(Json{{"teamId", "7"}}), c.flag));
        ASSERT_TRUE(list);
        push(list);
        EXPECT_EQ(list->isManager(), c.manager);
        EXPECT_EQ(list->inviteButton() != nullptr, c.manager);
        EXPECT_EQ(list->type(), c.type);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PlayersTest, ReusedRowHidesTheBadgeAndTypeOneRowsDoNothing) {
    KQPlayerTableViewCell cell;
    auto list = KQPlayersViewController::initWithPlayerType(1);
    // Filled before the push, as the table reads its rows from this array when the screen is laid
    // out.
    list->playersArray = models(Json::array({member("p1", "甲", "1", "1"), member("p2", "乙", "2")}));
    push(list);
    auto first = std::dynamic_pointer_cast<KQPlayerTableViewCell>(
        list->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->managerLogo->isHidden());
    // Rows of a type 1 list lead nowhere, as the tap below shows, so they carry no arrow.
    EXPECT_TRUE(first->arrowImage->isHidden());
    // The same cell filled for a plain member.
    auto again = list->cellForRowAtIndexPath(list->tableView().get(), IndexPath(0, 1));
    auto reused = std::dynamic_pointer_cast<KQPlayerTableViewCell>(again);
    ASSERT_TRUE(reused);
    // The fill has to hide the badge explicitly, not just show it for managers; a cell that last
    // served a manager's row would otherwise keep it.
    EXPECT_TRUE(reused->managerLogo->isHidden());
    EXPECT_EQ(reused->playerNoLabel->text(), "02号");

    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 0));
    settle();
    EXPECT_EQ(top(), list);
}

TEST_F(PlayersTest, RowOpensThePageWithTheRoleAndTheIds) {
    auto list = managersList();
    struct Case {
        int row;
        int role;
    };
    // Row 0 is the user himself, hence role 1; row 1 is another member seen by a manager, hence
    // role 0.
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, c.row));
        settle();
        auto page = std::dynamic_pointer_cast<KQPlayerDetailViewController>(top());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->type(), c.role);
        // Compares pointers, not contents. Because page and list share the record, a number
        // changed on the page is at once the list's number too.
        EXPECT_EQ(page->playerMode(), list->playersArray[c.row]) << "the list's own record";
        EXPECT_EQ(page->playerIdsArray(), std::vector<std::string>{list->playersArray[c.row]->playerId()});
        navigation->popViewControllerAnimated(false);
        settle();
    }
    // A non-manager's list gives the other members' pages role 2.
    auto plain = KQPlayersViewController::initWithPlayerType(0);
    // No entry is marked isMe, so the list finds no right to manage and its rows open as a plain
    // viewer's pages.
    plain->playersArray = models(Json::array({member("p2", "张三", "7")}));
    push(plain);
    plain->didSelectRowAtIndexPath(plain->tableView().get(), IndexPath(0, 0));
    settle();
    EXPECT_EQ(std::dynamic_pointer_cast<KQPlayerDetailViewController>(top())->type(), 2);
}

TEST_F(PlayersTest, NumberChangeAnswersAndTheListReloadsOnBack) {
    auto list = managersList();
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 1));
    settle();
    auto page = std::dynamic_pointer_cast<KQPlayerDetailViewController>(top());
    ASSERT_TRUE(page);
    auto numberRow = buttonTagged(page->view(), 502);
    ASSERT_TRUE(numberRow);
    // The tap area covers the row, grey while pressed; the row's arrow sits
    // 15 points from the right edge, centred.
    EXPECT_EQ(numberRow->frame(), Rect(0, 0, 375, 50));
    EXPECT_TRUE(numberRow->backgroundImageForState(ControlStateHighlighted));
    size_t arrows = 0;
    // Looks among the siblings of the button, since the arrow lies beside the tap area and not
    // inside it.
    for (const auto& v : numberRow->superview()->subviews())
        if (auto image = std::dynamic_pointer_cast<ImageView>(v);
            image && image->image() && image->image()->name() == "icon_arrow.png") {
            ++arrows;
            // 28 is the margin of 15 plus the arrow's width of 13, which puts its left edge at
            // 347. The top is half of what the 50-point row leaves over: (50 - 13) / 2 = 18.5.
            EXPECT_EQ(image->frame(), Rect(375 - 28, 18.5, 13, 13));
        }
    EXPECT_EQ(arrows, 1u);

    // 701: the service's message, the number stays.
    answer(kUpdate, Json{{"code", "701"}, {"message", "号码已被占用"}});
    numberRow->sendActionsForControlEvents(ControlEventTouchUpInside);
    settle();
    EXPECT_EQ(input.type, 4);
    // The input gets the number as stored, not the jersey text "07号" of the list.
    EXPECT_EQ(input.content, "7");
    navigation->popViewControllerAnimated(false);
    // While the change is on its way the back button is off, and on again
    // once the answer came.
    const auto buttonsOn = enabledButtons(page->view());
    input.saved(4, "23");
    // Taken before the clock moves, so the request is still waiting. Exactly one button fewer is
    // enabled at this point.
    const auto buttonsDuring = enabledButtons(page->view());
    EXPECT_EQ(buttonsDuring.size() + 1, buttonsOn.size());
    // Short enough for the answer to arrive while the message is still on screen; the longer
    // settle(3) calls further down let a message go.
    settle(0.1);
    EXPECT_EQ(enabledButtons(page->view()), buttonsOn);
    EXPECT_TRUE(shows(page->view(), "号码已被占用"));
    EXPECT_EQ(page->playerNoLabel()->text(), "7");
    // A refused change must not touch the shared record, or the list would show 23 although the
    // service kept 7.
    EXPECT_EQ(list->playersArray[1]->playerNumber(), "7");
    ASSERT_EQ(bodies(kUpdate).size(), 1u);
    EXPECT_EQ(bodies(kUpdate)[0]["teamId"], "7");
    EXPECT_EQ(bodies(kUpdate)[0]["playerNum"], "23");
    EXPECT_EQ(bodies(kUpdate)[0]["playerId"], "p2");

    // Other codes and failures.
    answer(kUpdate, Json{{"code", "1"}, {"message", "x"}});
    input.saved(4, "24");
    settle(0.1);
    EXPECT_TRUE(shows(page->view(), "球员号码更新失败"));
    // The next failure shows the same text. If the old message were still up, the check after it
    // would pass without a new one.
    settle(3);
    // The reply with code "1" has to be gone from the map and the loader before the failure is set
    // for the same path.
    answers.erase(kUpdate);
    loader->clear();
    fail(kUpdate, -1001);
    input.saved(4, "25");
    settle(0.1);
    EXPECT_TRUE(shows(page->view(), "球员号码更新失败"));
    EXPECT_EQ(page->playerNoLabel()->text(), "7");
    settle(3);

    // Success twice: the row, the shared record, one reload on back.
    answer(kUpdate, Json{{"code", "0"}, {"message", "修改成功"}});
    input.saved(4, "8");
    settle(0.1);
    EXPECT_TRUE(shows(page->view(), "球员号码更新成功"));
    EXPECT_EQ(page->playerNoLabel()->text(), "8");
    // The record is already changed here, before the list has asked the service for anything.
    EXPECT_EQ(list->playersArray[1]->playerNumber(), "8");
    // A second success, so that the single request counted after going back shows the list
    // reloading once and not once for each change.
    input.saved(4, "9");
    settle(3);

    // The name input saves nothing here.
    auto nameRow = buttonTagged(page->view(), 501);
    ASSERT_TRUE(nameRow);
    nameRow->sendActionsForControlEvents(ControlEventTouchUpInside);
    settle();
    EXPECT_EQ(input.type, 3);
    navigation->popViewControllerAnimated(false);
    // The callback for type 3 is there and can be called, but the page neither shows the text nor
    // keeps it.
    input.saved(3, "新名字");
    settle();
    EXPECT_FALSE(shows(page->view(), "新名字"));

    // Only two players come back where the list had three, so the size checked below shows that
    // the answer replaced the old rows.
    answer(kPlayers,
           Json{{"code", "0"},
                {"data",
                 {{"players", Json::array({member("u1", "我自己", "3", "1", true), member("p2", "张三", "9")})}}}});
    // Empties the log so that the count below covers only what going back sets off.
    loader->clearRequests();
    page->leftButtonClicked();
    settle();
    EXPECT_EQ(top(), list);
    ASSERT_EQ(bodies(kPlayers).size(), 1u) << "one reload after two changes";
    EXPECT_EQ(bodies(kPlayers)[0]["teamId"], "7");
    ASSERT_EQ(list->playersArray.size(), 2u);
    EXPECT_TRUE(shows(list->view(), "09号"));
    // The right to manage survives the reload because the user's entry in the answer still has
    // isManager "1".
    EXPECT_TRUE(list->inviteButton());
}

TEST_F(PlayersTest, BackWithoutAChangeLeavesTheListAlone) {
    auto list = managersList();
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 1));
    settle();
    auto page = std::dynamic_pointer_cast<KQPlayerDetailViewController>(top());
    page->leftButtonClicked();
    settle();
    EXPECT_EQ(top(), list);
    // With nothing changed the list sends no request and keeps its three records.
    EXPECT_TRUE(bodies(kPlayers).empty());
    EXPECT_EQ(list->playersArray.size(), 3u);
}

TEST_F(PlayersTest, RemovalAsksThenDropsTheRowWithoutAsking) {
    auto list = managersList();
    list->didSelectRowAtIndexPath(list->tableView().get(), IndexPath(0, 1));
    settle();
    auto page = std::dynamic_pointer_cast<KQPlayerDetailViewController>(top());
    ASSERT_TRUE(page);

    // Cancelled: nothing sent.
    page->rightButtonClicked();
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "确认删除球员“张三”吗？");
    // Button 0 cancels and button 1 confirms, here and in the alerts below.
    alerts[0]->dismissWithClickedButtonIndex(0, false);
    settle();
    EXPECT_TRUE(bodies(kDelete).empty());

    // Refused: "删除失败", the page stays.
    answer(kDelete, Json{{"code", "1"}});
    page->rightButtonClicked();
    AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(1, false);
    settle(0.1);
    EXPECT_TRUE(shows(page->view(), "删除失败"));
    EXPECT_EQ(top(), page);
    // Lets the refusal message go before the next attempt.
    settle(3);

    // Confirmed: the list learns before the page goes.
    answer(kDelete, Json{{"code", "0"}});
    bool listKnewFirst = false;
    // The callback the list installed is kept and called from the wrapper; without that call the
    // list would never drop its row. It is captured by value because delPlayerSuccess itself is
    // overwritten on the next line.
    auto told = page->delPlayerSuccess;
    page->delPlayerSuccess = [&, told](bool done) {
        // True only if the page is still on top when the callback runs, which is the order the
        // test is after: the list is told first, then the page is popped.
        listKnewFirst = top() == page;
        told(done);
    };
    page->rightButtonClicked();
    AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(1, false);
    settle();
    EXPECT_TRUE(listKnewFirst);
    // One request refused and one confirmed; the cancelled attempt sent none. The entry at index 1
    // is therefore the confirmed one.
    ASSERT_EQ(bodies(kDelete).size(), 2u);
    EXPECT_EQ(bodies(kDelete)[1]["teamId"], "7");
    // The id travels as an array even for a single player.
    EXPECT_EQ(bodies(kDelete)[1]["playerIds"], Json::array({"p2"}));
    EXPECT_EQ(top(), list);
    EXPECT_EQ(list->playersArray.size(), 2u);
    EXPECT_FALSE(shows(list->view(), "张三"));
    // The list takes the row out of its own array, going from three to two, without fetching the
    // squad again.
    EXPECT_TRUE(bodies(kPlayers).empty());
}

TEST_F(PlayersTest, ListOpenedByIdsTakesTheRightFromItsAnswer) {
    answer(kPlayers, Json{{"code", "0"}, {"data", {{"players", Json::array({member("u1", "我", "3", 1, true)})}}}});
    auto list = KQPlayersViewController::initWithTeamId("7", "红队");
    push(list);
    // at() throws when nothing was sent, so a missing request fails the test here instead of
    // reading past the end.
    EXPECT_EQ(bodies(kPlayers).at(0)["teamId"], "7");
    EXPECT_TRUE(list->inviteButton());

    // Same ids and the same way of opening; only the user's isManager differs, so the missing
    // button follows from the answer.
    answer(kPlayers, Json{{"code", "0"}, {"data", {{"players", Json::array({member("u1", "我", "3", "0", true)})}}}});
    auto plain = KQPlayersViewController::initWithTeamId("7", "红队");
    push(plain);
    EXPECT_FALSE(plain->inviteButton());
    EXPECT_TRUE(shows(plain->view(), "03号"));

    // An answer with an error code brings no squad, and so no right to invite: the list shows the
    // load error and no button.
    answer(kPlayers, Json{{"code", "2"}});
    auto broken = KQPlayersViewController::initWithTeamId("7", "红队");
    push(broken);
    EXPECT_FALSE(broken->inviteButton());
    ASSERT_TRUE(broken->errorView);
    EXPECT_TRUE(shows(broken->errorView, "球员列表加载失败了\n请点击重试"));
}

TEST_F(PlayersTest, InvitationLinkTextsAndNoConnection) {
    // The site ends in a slash and the paths are appended to it: "team/7" with the id of the
    // list's team for the link, "style/img/72_72.png" for the picture.
    Settings::shared().set("share.mobileSite", "https://m.example.org/");
    // The user's name goes into both the title and the text of the invitation.
    KQUtility::setUserInfo(Json{{"userName", "老王"}});
    auto list = managersList();
    list->invitePlayer();
    settle();
    EXPECT_EQ(list->inviteUrl(), "https://m.example.org/team/7?h_source=2&isinvite=1");
    ASSERT_TRUE(list->shareView);
    EXPECT_EQ(list->shareView->shareImageUrl(), "https://m.example.org/style/img/72_72.png");
    EXPECT_EQ(list->shareView->wechatTitle, "老王邀请您加入球队");
    EXPECT_EQ(list->shareView->qqContext, "红队正在火热招募中，老王邀请您加入");
    list->shareView->removeFromSuperview();
    // Cleared by hand so that the check without a connection can tell that no new share view was
    // made.
    list->shareView.reset();

    // Takes the place of the Wi-Fi status from SetUp. Without a connection invitePlayer() stops at
    // a message and opens nothing to share.
    Reachability::forceStatus(0);
    list->invitePlayer();
    settle();
    EXPECT_FALSE(list->shareView);
    EXPECT_TRUE(shows(list->view(), "未连接到互联网，请检查网络配置"));
    // Settings are shared by the whole process, so the site address is taken out again before the
    // next test.
    Settings::shared().set("share.mobileSite", Json());
}

}  // namespace
