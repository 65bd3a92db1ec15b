// Push registration and alias, and the routing of push messages: the request
// each kind makes, the alert with the message's own text, the screen "打开"
// opens (or the missing-content page), and the messages that wait for the
// tab interface.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/PushKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/core/UserDefaults.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQRootViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Taps.h"

using platform::Json;
using platform::RunLoop;
using Screen = std::shared_ptr<platform::ViewController>;

namespace shelltest {
namespace {

// Hands push messages to the app delegate, lets the run loop carry any request and its answer,
// taps the buttons of the resulting alert and looks at the screen on top of the navigation stack.
// The fixture prepares the answers before the tabs are launched, and a message sent earlier than
// that is held back. Some tests replace the screen factories in KQShellScreens to catch the
// arguments a screen is opened with. The rest covers the alias request, the comparison of version
// numbers and the store lookup that uses such versions.
class PushTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        answer(
            "QueryGameData/getGame",
            R"({"code":"0","data":{"game":{"gameId":"5","gameType":"league","homeTeam":{"teamName":"A","teamNameBrief":""},"guestTeam":{"teamNameBrief":""},"league":{"leagueId":"1"}}}})");
        answer(
            "QueryGameData/getTeamPlayerInfo",
            R"({"code":"0","data":{"player":{"playerId":"p1","playerName":"Li","team":{"teamId":"t1","teamName":"Red"}}}})");
        answer(
            "QueryGameData/getTeamPlayers",
            R"({"code":"0","data":{"players":[{"playerId":"p1","isManager":"1"},{"playerId":"p2","isManager":"0"}]}})");
    }
    // Half a second lets the start-up finish, including the point about 0.3 s in at which a
    // waiting message is routed. The start-up's requests are then forgotten, so a test sees only
    // those its message causes.
    void launchTabs() {
        launch();
        RunLoop::main().advance(0.5);
        loader->clearRequests();
    }
    // One payload carries the ids for all the kinds tested, so only "bizId" decides the route. The
    // default text is percent-encoded and must reach the alert decoded; an empty text leaves out
    // "aps" altogether.
    static Json message(const std::string& biz, const std::string& text = "%E6%B6%88%E6%81%AF") {
        Json payload = {{"bizId", biz},      {"gameId", "5"},    {"teamId", "t1"},
                        {"teamName", "Red"}, {"playerId", "p1"}, {"videoId", "v9"}};
        if (!text.empty()) payload["aps"] = {{"alert", text}};
        return payload;
    }
    // Gives null when there is no navigation stack or it is empty, so comparing two results also
    // works before any screen is up.
    Screen top() const {
        auto stack = app->navigationController;
        return stack && !stack->viewControllers().empty() ? stack->viewControllers().back() : nullptr;
    }
};

std::string messageOf(const platform::AlertView& alert) { return alert.message; }

// A finger on the alert's button (0 "取消", 1 "打开"), in the alert's window
// over the dimmed screen.
void tapButton(const std::shared_ptr<platform::AlertView>& alert, int index) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->isVisible());
    ASSERT_LT(static_cast<size_t>(index), alert->buttonViews().size());
    auto button = alert->buttonViews()[static_cast<size_t>(index)];
    ASSERT_NE(alert->window(), nullptr);
    // A null target means the coordinates of the window, which is where the tap is then made.
    platform::Point at = button->convertPoint(button->bounds().center(), nullptr);
    ASSERT_TRUE(kqtest::tapReaches(*alert->window(), at, *button));
}

struct RouteCase {
    const char* biz;
    const char* request;  // "" for none
    // A pointer to member, so the table can name which of the delegate's alert slots a kind fills;
    // it is read from the current app with .* each time.
    std::shared_ptr<platform::AlertView> AppDelegate::*alert;
};

// For each kind the message is sent twice: the first alert is cancelled and must change nothing,
// the second is opened.
TEST_F(PushTest, EachKindAsksTheUserAndOpensItsScreenOrTheMissingPage) {
    const RouteCase cases[] = {
        {"gameStart", "QueryGameData/getGame", &AppDelegate::pushAlert},
        {"gameAdd", "QueryGameData/getGame", &AppDelegate::pushAlert},
        {"gameEdit", "QueryGameData/getGame", &AppDelegate::pushAlert},
        {"videoOnShelf", "QueryGameData/getGame", &AppDelegate::pushAlert},
        {"joinTeam", "QueryGameData/getTeamPlayerInfo", &AppDelegate::pushAlert_playerDetail},
        {"quitTeam", "QueryGameData/getTeamPlayers", &AppDelegate::pushAlert_playersList},
        {"applyForAddTeam", "", &AppDelegate::pushAlert_playersManager},
        {"agreeForAddTeam", "", &AppDelegate::pushAlert_teamDetail_agree},
        {"refuseForAddTeam", "", &AppDelegate::pushAlert_teamDetail_refuse},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.biz);
        // A new app for each kind keeps alerts and requests of the one before out of the exact
        // comparisons below.
        TearDown();
        SetUp();
        launchTabs();
        app->receiveRemoteNotification(message(c.biz));
        RunLoop::main().runFor(0.01);
        // Compares the whole list of requests, so an extra one fails too. The last three kinds ask
        // nothing and build their alert from the message alone.
        EXPECT_EQ(paths(),
                  std::string(c.request).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request});
        auto alert = (*app).*(c.alert);
        ASSERT_TRUE(alert);
        EXPECT_EQ(messageOf(*alert), "消息");
        EXPECT_EQ(alert->title, "");
        ASSERT_EQ(alert->numberOfButtons(), 2);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "打开");
        // Exactly this alert is up; a second one, or one in another slot as well, would fail here.
        EXPECT_EQ(platform::AlertView::visibleAlerts(), std::vector<std::shared_ptr<platform::AlertView>>{alert});

        auto before = top();
        tapButton(alert, 0);  // "取消"
        EXPECT_EQ(top(), before);
        EXPECT_FALSE(alert->isVisible());
        app->receiveRemoteNotification(message(c.biz));  // the message again
        RunLoop::main().runFor(0.01);
        // The slot is read again because the repeated message made a new alert; the variable above
        // still holds the cancelled one.
        tapButton((*app).*(c.alert), 1);  // "打开"
        // This test sets no factory for the detail screens, so every kind ends on the
        // missing-content page.
        EXPECT_TRUE(std::dynamic_pointer_cast<KQNoDataViewController>(top()));
    }
}

// The push kit hands a message that asks for a background fetch to the
// fetch form, which routes it as any message and tells the kit new data came.
TEST_F(PushTest, AFetchMessageFromTheKitIsRoutedAndItsCompletionTold) {
    std::string inbox = kqtest::makeTempDir("shell-push-inbox");
    // The order matters: the inbox is set before the kit is made, and the kit is shared before the
    // launch, which sets it up.
    platform::Settings::shared().set("push.inboxDir", inbox);
    auto kit = std::make_shared<platform::LocalPushKit>();
    platform::PushKit::setShared(kit);
    launchTabs();
    ASSERT_TRUE(kit->isSetUp());
    Json payload = message("applyForAddTeam");
    // This key marks the message as one that asks for a background fetch.
    payload["aps"]["content-available"] = 1;
    ASSERT_TRUE(platform::writeFileAtomic(inbox + "/1.json", payload.dump()));
    // The kit's looks into its inbox, each handing over what it read on a
    // later pass.
    for (int look = 0; look < 50 && !app->pushAlert_playersManager; ++look) {
        kit->pollInbox();
        // The inbox is read away from the main thread; that work must be done before the main loop
        // is advanced to deliver what it found.
        platform::waitGlobalIdle();
        RunLoop::main().advance(0.1);
    }
    ASSERT_TRUE(app->pushAlert_playersManager);
    EXPECT_EQ(messageOf(*app->pushAlert_playersManager), "消息");
    EXPECT_EQ(kit->log().last("fetchCompleted")["result"], "newData");
    tapButton(app->pushAlert_playersManager, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQNoDataViewController>(top()));
    // The shared kit is global, so it is removed to keep later tests from launching with this one.
    platform::PushKit::setShared(nullptr);
}

TEST_F(PushTest, GameMessageOpensTheGameDetailWithTheFetchedGame) {
    std::shared_ptr<KQCompetitionModel> given;
    bool fromPush = false;
    int way = -1;
    // Replaces the factory of the detail screen to keep its arguments, and returns a screen titled
    // "detail" that can be recognised on top of the stack.
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>& game, bool push, int pushWay) {
        given = game;
        fromPush = push;
        way = pushWay;
        return KQShellScreens::plainScreen("detail");
    };
    launchTabs();
    app->receiveRemoteNotification(message("videoOnShelf"));
    RunLoop::main().runFor(0.01);
    EXPECT_EQ(body(requestsTo("QueryGameData/getGame").at(0))["gameId"], "5");
    tapButton(app->pushAlert, 1);
    ASSERT_TRUE(given);
    EXPECT_TRUE(fromPush);
    EXPECT_EQ(way, 0);
    // The home team has a name and an empty short name, and keeps "A". The guest team has neither,
    // so it gets a placeholder name.
    EXPECT_EQ(given->homeTeam()->teamName(), "A");
    EXPECT_EQ(given->guestTeam()->teamName(), "未知球队2");
    // In the answer "gameType" stands beside "league", not in it; the fetched game must have it
    // copied to its league.
    EXPECT_EQ(given->league()->gameType(), "league");
    EXPECT_EQ(top()->title(), "detail");
}

// The three cases are a null game with code 0, an empty game with code 1, and a failed request,
// for which the empty string stands. None may lead to an alert the user could open.
TEST_F(PushTest, AGameWithoutDataOrAFailedRequestShowsNoAlert) {
    for (const char* reply : {R"({"code":"0","data":{"game":null}})", R"({"code":"1","data":{"game":{}}})", ""}) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        // Drops the good answer the set-up gave for this request, so that the case's own reply is
        // the one used.
        loader->clear();
        if (*reply) answer("QueryGameData/getGame", reply);
        else fail("QueryGameData/getGame");
        launchTabs();
        app->receiveRemoteNotification(message("gameStart"));
        RunLoop::main().runFor(0.01);
        EXPECT_FALSE(app->pushAlert);
    }
}

TEST_F(PushTest, TeamScreensGetTheTeamOnly) {
    KQTeamProfileModel managementTeam;
    bool managementFromPush = false;
    KQTeamProfileModel squadTeam;
    size_t squadSize = 0;
    std::string teamPage;
    // Two alerts open the same team page, so the flags are collected in a list to tell the two
    // calls apart.
    std::vector<bool> teamPageIsMy;
    KQShellScreens::playerManagement() = [&](const KQTeamProfileModel& team, bool fromPush) {
        managementTeam = team;
        managementFromPush = fromPush;
        return KQShellScreens::plainScreen("management");
    };
    // Starts as false, so the true expected below can only have come from the factory call.
    std::optional<bool> squadManager = false;
    KQShellScreens::playersList() = [&](int, const std::vector<std::shared_ptr<KQPlayerModel>>& players,
                                        const KQTeamProfileModel& team, std::optional<bool> isManager) {
        squadManager = isManager;
        squadTeam = team;
        squadSize = players.size();
        return KQShellScreens::plainScreen("squad");
    };
    KQShellScreens::teamDetail() = [&](const std::string& id, bool isMy) {
        teamPage = id;
        teamPageIsMy.push_back(isMy);
        return KQShellScreens::plainScreen("team");
    };
    launchTabs();
    app->receiveRemoteNotification(message("applyForAddTeam"));
    tapButton(app->pushAlert_playersManager, 1);
    EXPECT_EQ(managementTeam.teamId(), "t1");
    // The message does carry the team name "Red", but the management screen gets the id without
    // it; the squad screen further down gets both.
    EXPECT_EQ(managementTeam.sentName(), "");
    EXPECT_TRUE(managementFromPush);

    app->receiveRemoteNotification(message("quitTeam"));
    // This kind fetches the players first, so its alert needs a pass of the run loop; the other
    // kinds here show theirs at once.
    RunLoop::main().runFor(0.01);
    tapButton(app->pushAlert_playersList, 1);
    EXPECT_EQ(squadTeam.teamId(), "t1");
    EXPECT_EQ(squadTeam.sentName(), "Red");
    EXPECT_EQ(squadSize, 2u);
    // In the prepared answer p1, the player the message names, is a manager and p2 is not.
    EXPECT_EQ(squadManager, std::optional<bool>(true)) << "a manager's list";

    app->receiveRemoteNotification(message("agreeForAddTeam"));
    tapButton(app->pushAlert_teamDetail_agree, 1);
    app->receiveRemoteNotification(message("refuseForAddTeam"));
    tapButton(app->pushAlert_teamDetail_refuse, 1);
    EXPECT_EQ(teamPage, "t1");
    // An accepted request opens the team page as the user's own team, a refused one does not.
    EXPECT_EQ(teamPageIsMy, (std::vector<bool>{true, false}));
}

// The text of the last message is kept in the delegate, so a message without one has to empty it,
// or the second alert would show "first".
TEST_F(PushTest, AMessageWithoutTextShowsNoEarlierText) {
    launchTabs();
    app->receiveRemoteNotification(message("applyForAddTeam", "first"));
    EXPECT_EQ(messageOf(*app->pushAlert_playersManager), "first");
    app->receiveRemoteNotification(message("agreeForAddTeam", ""));
    EXPECT_EQ(messageOf(*app->pushAlert_teamDetail_agree), "");
}

TEST_F(PushTest, AnUnknownKindOpensNothingButClearsTheBadge) {
    launchTabs();
    app->receiveRemoteNotification(message("somethingElse"));
    // This message has no "bizId" at all, which must be handled like an unknown one and not throw.
    app->receiveRemoteNotification(Json{{"aps", {{"alert", "x"}}}});
    RunLoop::main().runFor(0.01);
    EXPECT_TRUE(paths().empty());
    EXPECT_FALSE(app->pushAlert);
    // The text is taken over even when the kind leads nowhere, and it is that of the later
    // message.
    EXPECT_EQ(app->pushMsgContent, "x");
}

TEST_F(PushTest, AReplacedAlertOpensNothing) {
    launchTabs();
    app->receiveRemoteNotification(message("applyForAddTeam"));
    // Kept by hand, since the second message of the same kind puts its own alert into the slot.
    auto older = app->pushAlert_playersManager;
    app->receiveRemoteNotification(message("applyForAddTeam"));
    auto before = top();
    // The newer alert shows over the older; once it is cancelled the older
    // shows again, and its "打开" opens nothing.
    tapButton(app->pushAlert_playersManager, 0);
    tapButton(older, 1);
    EXPECT_EQ(top(), before);
}

// Before the tabs exist there is room for one waiting message, and a later one takes its place.
TEST_F(PushTest, MessagesBeforeTheTabsWaitAndOnlyTheLastIsRouted) {
    app->receiveRemoteNotification(message("applyForAddTeam", "one"));
    app->receiveRemoteNotification(message("gameStart", "two"));
    EXPECT_TRUE(app->pendingPushMessage());
    launch();  // tabs built on this pass
    // The waiting message is routed 0.3 s after the launch: no request at 0.29 s, one at 0.31 s.
    RunLoop::main().advance(0.29);
    EXPECT_TRUE(requestsTo("QueryGameData/getGame").empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(requestsTo("QueryGameData/getGame").size(), 1u);
    RunLoop::main().runFor(0.01);
    ASSERT_TRUE(app->pushAlert);
    EXPECT_EQ(messageOf(*app->pushAlert), "two");
    // The first message's kind needs no request, so the missing alert is the only sign that it was
    // dropped.
    EXPECT_FALSE(app->pushAlert_playersManager);
    // Once routed the message is no longer waiting; otherwise it could be routed a second time.
    EXPECT_FALSE(app->pendingPushMessage());
}

// The same callback is made twice, and only the stored login in between makes the difference.
TEST_F(PushTest, AliasIsBoundWithTheServiceOnlyForALoggedInUser) {
    app->tagsAliasCallback(6003, std::nullopt, std::nullopt);
    RunLoop::main().runFor(0.01);
    EXPECT_TRUE(requestsTo("Push/setAliasAndGroup").empty());

    platform::UserDefaults::standard().setString("ISLOGINED", "1");
    platform::UserDefaults::standard().setString("USERID", "77");
    app->tagsAliasCallback(6003, std::nullopt, std::nullopt);
    auto binds = requestsTo("Push/setAliasAndGroup");
    ASSERT_EQ(binds.size(), 1u);
    Json sent = body(binds[0]);
    EXPECT_EQ(sent["appName"], "青岚运动馆");
    EXPECT_EQ(sent["platforms"], Json::array({"IOS"}));
    EXPECT_EQ(sent["userId"], "77");
    EXPECT_EQ(sent["bindFlag"], "1");
    std::string alias = sent["alias"];
    EXPECT_EQ(alias.size(), 36u);
    // A UUID written with its hyphens is also 36 characters long, so the length alone would not
    // show that they were taken out.
    EXPECT_EQ(alias.find('-'), std::string::npos);
    // Asking again gives the same id, so the alias sent to the service stays the one the app uses.
    EXPECT_EQ(alias, KQUtility::uniqueIdForjPush());
}

TEST(VersionCompareTest, NumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {{"2.3.0", "2.3.1", -1}, {"2.3.9", "2.3.10", -1}, {"2.3.0", "2.3.0", 0},
                          {"2.3", "2.3.0", 0},    {"2.4", "2.3.9", 1},     {"10.0", "9.9.9", 1},
                          {"", "1", -1},          {"2.3.0", "2.3.0.1", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(AppDelegate::compareVersions(c.a, c.b), c.expected);
    }
}

class StoreCheckTest : public ShellTest {};

TEST_F(StoreCheckTest, ALaterStoreVersionIsOfferedOverHttpsWithoutTheServiceHeaders) {
    struct Case {
        const char* results;
        bool alert;
    };
    // Version 2.3.1 is offered and 2.3.0 is not. With 9.0 followed by 2.2 nothing is offered, so a
    // later version in the first result alone is not enough. An empty list and text that is not
    // JSON end quietly.
    const Case cases[] = {{R"({"results":[{"version":"2.3.1"}]})", true},
                          {R"({"results":[{"version":"2.3.0"}]})", false},
                          {R"({"results":[{"version":"9.0"},{"version":"2.2"}]})", false},
                          {R"({"results":[]})", false},
                          {"not json", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        TearDown();
        SetUp();
        std::string lookup = "https://itunes.apple.com/cn/lookup";
        platform::TableURLLoader::Answer a;
        a.body = c.results;
        loader->answer(lookup, a);
        // This switch lets the check run at all; it has to be set before the call.
        KQUtility::setAppEnableUpdatePrompt("1");
        app->checkAppUpdate();
        // The check does part of its work off the main thread, so that is waited for before the
        // main loop runs to handle the result.
        platform::waitGlobalIdle();
        RunLoop::main().runFor(0.01);
        ASSERT_EQ(loader->requests().size(), 1u);
        const auto& request = loader->requests()[0];
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the address.
        EXPECT_EQ(request.url.rfind("https://", 0), 0u);
        EXPECT_EQ(request.method, "POST");
        EXPECT_TRUE(request.headers.empty());
        EXPECT_EQ(static_cast<bool>(app->updateAlert), c.alert);
        // The switch is global and outlives the fixture, so each round puts it back.
        KQUtility::setAppEnableUpdatePrompt(nullptr);
    }
    // A new loader has no requests recorded, so the empty list below is the work of the switch
    // "0", which stops the check before it asks the store.
    TearDown();
    SetUp();
    KQUtility::setAppEnableUpdatePrompt("0");
    app->checkAppUpdate();
    platform::waitGlobalIdle();
    RunLoop::main().runFor(0.01);
    EXPECT_TRUE(loader->requests().empty());
    KQUtility::setAppEnableUpdatePrompt(nullptr);
}

}  // namespace
}  // namespace shelltest
