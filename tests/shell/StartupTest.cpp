// Start-up: the first screen, the order of the start-up requests, the
// configuration answer, the sport-type table, the event-type tables and the
// session check.

#include "api/KQHttpHelper.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQSportTypeModel.h"
#include "api/models/KQStadiumSportTypeModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "shell/KQGuidanceViewController.h"
#include "shell/KQNavigationViewController.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Application.h"
#include "shell/KQRedDot.h"
#include "shell/KQTabBarController.h"
#include "shell/KQTabBar.h"
#include "shell/KQTabBarItem.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Taps.h"

using platform::Json;
using platform::UserDefaults;

namespace shelltest {
namespace {

// Launches the application delegate against canned server answers and checks what start-up leaves
// behind: the root screen, the requests sent, the values stored in the user defaults and in
// KQUtility. Tests first store the defaults and register the answers they need, then call
// launch(), then move the main run loop on so that answers and timers arrive. Order matters, since
// launching itself sends requests and reads the stored values. Table-driven tests call TearDown()
// and SetUp() by hand to start afresh for a new row. The sport-type conversions and the null
// filter are static functions and are tested without a launch.
class StartupTest : public ShellTest {};

// Nothing is stored beforehand, so the missing "launchedApp" mark selects the guidance. The mark
// is written during this same launch, and the tab bar controller is not yet made.
TEST_F(StartupTest, FirstLaunchShowsTheGuidanceAndRecordsIt) {
    launch();
    ASSERT_TRUE(app->window);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQGuidanceViewController>(app->window->rootViewController()));
    EXPECT_EQ(UserDefaults::standard().string("launchedApp"), "launchedApp");
    EXPECT_FALSE(app->tabBarController);
}

TEST_F(StartupTest, LaterLaunchShowsTheFourTabsInTheRootStack) {
    // The mark has to be in the defaults before launch(), because the choice between guidance and
    // tabs is made there.
    UserDefaults::standard().setString("launchedApp", "launchedApp");
    launch();
    auto stack = std::dynamic_pointer_cast<KQNavigationViewController>(app->window->rootViewController());
    ASSERT_TRUE(stack);
    EXPECT_TRUE(stack->isNavigationBarHidden());
    ASSERT_TRUE(app->tabBarController);
    // The tab bar controller is the bottom screen of the navigation stack, so a screen pushed on
    // that stack covers the bar as well.
    EXPECT_EQ(stack->viewControllers().front(), app->tabBarController);
    std::vector<std::string> titles;
    for (const auto& item : app->tabBarController->tabBar()->items()) titles.push_back(item->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"赛事", "球队", "发现", "我的"}));
    EXPECT_EQ(app->tabBarController->selectedIndex(), 0u);
}

// A finger on the games tab marks it chosen; another tab does not.
TEST_F(StartupTest, ChoosingTheGamesTabMarksItChosen) {
    UserDefaults::standard().setString("launchedApp", "launchedApp");
    // The mark lives in KQUtility, outside the application object, so it is cleared before the
    // launch to give the checks below a known start.
    KQUtility::setCompetitionTabSelected(false);
    launch();
    ASSERT_TRUE(app->tabBarController);
    app->window->layoutIfNeeded();
    const auto& items = app->tabBarController->tabBar()->items();
    ASSERT_EQ(items.size(), 4u);
    // Tab 0 is already selected after the launch. The finger goes to tab 2 first, which shows that
    // another tab leaves the mark alone and makes the later tap on tab 0 a real change.
    ASSERT_TRUE(kqtest::tapReaches(*app->window, *items[2]));
    // Gives the main run loop a moment to handle the tap before the selection is read.
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 2u);
    EXPECT_FALSE(KQUtility::competitionTabSelected());
    ASSERT_TRUE(kqtest::tapReaches(*app->window, *items[0]));
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(app->tabBarController->selectedIndex(), 0u);
    EXPECT_TRUE(KQUtility::competitionTabSelected());
    // Puts the shared mark back so that it does not carry over into another test.
    KQUtility::setCompetitionTabSelected(false);
}

// An address another application opens the program with reaches the
// social-sharing kit through the application delegate, with or without the
// sending application, and is taken exactly when the kit takes it.
TEST_F(StartupTest, AnIncomingAddressGoesToTheSharingKitInBothForms) {
    auto kit = std::make_shared<platform::LocalShareKit>();
    platform::ShareKit::setShared(kit);
    // The application id doubles as the address scheme the kit answers to: the addresses it takes
    // below begin with this very text.
    kit->setWXAppId("wx3c5e7a9b1d2f4e6a", "s", "u");
    platform::Application::shared().setDelegate(app);
    struct Case {
        std::string url;
        std::optional<std::string> source;
        bool taken;
    };
    // Whether an address is taken depends on its scheme, not on its sender: the matching scheme is
    // taken with and without a source, and "kelvo" is refused both ways.
    const Case cases[] = {{"wx3c5e7a9b1d2f4e6a://oauth?code=1", std::nullopt, true},
                          {"wx3c5e7a9b1d2f4e6a://oauth?code=2", "com.tencent.xin", true},
                          {"kelvo://open", "com.example.other", false},
                          {"kelvo://open", std::nullopt, false}};
    for (const Case& c : cases) EXPECT_EQ(platform::Application::shared().openIncomingURL(c.url, c.source), c.taken);
    // Refused addresses reach the kit too, so the log holds four entries for the four rows, and
    // the last one is the "kelvo" address of the fourth row.
    ASSERT_EQ(kit->log().count("handleOpenURL"), std::size(cases));
    EXPECT_EQ(kit->log().last("handleOpenURL")["url"], "kelvo://open");
    // The delegate's two entry points are also called directly: openURL carries the sending
    // application, handleOpenURL does not. Both hand back the kit's verdict, and a scheme made
    // from a different id is refused.
    EXPECT_EQ(app->openURL(nullptr, "wx3c5e7a9b1d2f4e6a://pay", "com.tencent.xin", ""), true);
    EXPECT_EQ(app->handleOpenURL(nullptr, "wx0000000000000000://oauth"), false);
    // The delegate and the kit are registered process-wide, so both are taken out again at the
    // end.
    platform::Application::shared().setDelegate(nullptr);
    platform::ShareKit::setShared(nullptr);
}

TEST_F(StartupTest, RequestsLeaveInTheOrderOfTheStartUp) {
    // The token belongs in the secure store, the user id in the standard one. Both must be there
    // before launch() for the token check and the unread count to be among the requests.
    UserDefaults::secure().setString("TOKEN", "tok");
    UserDefaults::standard().setString("USERID", "77");
    UserDefaults::standard().setString("launchedApp", "launchedApp");
    launch();
    // The whole list is compared, so an extra, missing or moved request fails here. Whoever adds a
    // start-up request has to place it in this list.
    EXPECT_EQ(paths(), (std::vector<std::string>{"Config/getConfig", "BaseData/getUsefullCityList",
                                                 "BaseData/getAllProCtiyCountys", "Auth/validateToken",
                                                 "my/getMyLatestVideo", "my/getPlayerGamesDataReddot",
                                                 "my/getPlayerGamesReddot", "Push/getMyUnreadMsgCount"}));
    Json config = body(requestsTo("Config/getConfig").at(0));
    EXPECT_EQ(config["appid"], "1000000");
    EXPECT_EQ(config["category"], "AppConfig");
    // The number of keys and both ends of the list are pinned; a key added, or moved to either
    // end, shows up here.
    EXPECT_EQ(config["keys"].size(), 10u);
    EXPECT_EQ(config["keys"][0], "ExceptionDelayTime");
    EXPECT_EQ(config["keys"][9], "needTips");
    EXPECT_EQ(body(requestsTo("Auth/validateToken").at(0))["token"], "tok");

    // The event-type requests wait two seconds after the launch: at 1.9 s none has left, and the
    // further 0.1 s brings them out.
    platform::RunLoop::main().advance(1.9);
    EXPECT_TRUE(requestsTo("getGameEventTypes").empty());
    platform::RunLoop::main().advance(0.1);
    auto events = requestsTo("QueryGameData/getGameEventTypes");
    // Three tables are asked for, not four: tips for basketball and football, and a description
    // for football alone.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(body(events[0]), (Json{{"moduleType", "app_game_event_tips"}, {"sportType", "basketball"}}));
    EXPECT_EQ(body(events[1]), (Json{{"moduleType", "app_game_event_tips"}, {"sportType", "football"}}));
    EXPECT_EQ(body(events[2]), (Json{{"moduleType", "app_game_event_description"}, {"sportType", "football"}}));
}

// A user who is not signed in gets neither the token check nor the unread count, while the latest
// video is still asked for, with empty texts in place of the user id and the access time.
TEST_F(StartupTest, WithoutATokenNoTokenCheckAndNoUnreadRequest) {
    launch();
    auto p = paths();
    EXPECT_EQ(std::count(p.begin(), p.end(), "Auth/validateToken"), 0);
    EXPECT_EQ(std::count(p.begin(), p.end(), "Push/getMyUnreadMsgCount"), 0);
    auto video = requestsTo("my/getMyLatestVideo");
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(body(video[0]), (Json{{"userId", ""}, {"accessTime", ""}}));
}

// The first launch finds no rule and writes the Wi-Fi one; the second finds the user's own choice
// and must leave it as it is.
TEST_F(StartupTest, MobileDataRuleIsSetOnlyWhenAbsent) {
    launch();
    EXPECT_EQ(UserDefaults::standard().string("user_netState_key"), "KQ_Allow_Wifi_PlayVideo");
    // Starts over inside one test. The other rule is stored between SetUp() and launch(), so that
    // the launch finds it in place.
    TearDown();
    SetUp();
    UserDefaults::standard().setString("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    launch();
    EXPECT_EQ(UserDefaults::standard().string("user_netState_key"), "KQ_Allow_WWAN_PlayVideo");
}

TEST_F(StartupTest, SportTypeTableHoldsTheTwentyTwoSports) {
    launch();
    Json table = UserDefaults::standard().object("allSportType");
    ASSERT_TRUE(table.is_object());
    // Size and samples together guard the table: a sport added or dropped changes the 22, and the
    // samples tie key words to names. Key words are case-sensitive, so "Yoga" needs its capital.
    EXPECT_EQ(table.size(), 22u);
    EXPECT_EQ(table["football"], "足球");
    EXPECT_EQ(table["taekwondo"], "跆拳道");
    EXPECT_EQ(table["Yoga"], "瑜伽");
}

// The two conversions into sport-type records: a case's list and the key
// word and name of each record made.
TEST(SportTypeConversionTest, ListsOfDictionariesBecomeRecords) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // firstKey is what convertToSportTypeModelArray gives, which takes a dictionary's first key
    // and its value. items is what convertToStadiumSportTypeModelArray gives, which reads the
    // fixed keys "itemKey" and "itemValue".
    struct Case {
        const char* what;
        Json list;
        Pairs firstKey, items;
    };
    // In the first row, {"football":"足球"} gives ("football", "足球") by first key but an empty pair
    // by item keys, while the "swim" dictionary gives ("itemKey", "swim") and ("swim", "游泳"). An
    // empty dictionary yields no record in the first conversion and an empty one in the second.
    // The number 7 becomes "7"; null and a list become "". Elements that are not dictionaries are
    // skipped by both.
    const Case cases[] = {
        {"normal",
         Json::parse(R"([{"football":"足球"},{"itemKey":"swim","itemValue":"游泳"}])"),
         {{"football", "足球"}, {"itemKey", "swim"}},
         {{"", ""}, {"swim", "游泳"}}},
        {"first key in key order", Json::parse(R"([{"b":"乙","a":"甲"}])"), {{"a", "甲"}}, {{"", ""}}},
        {"empty list", Json::array(), {}, {}},
        {"empty dictionary", Json::parse("[{}]"), {}, {{"", ""}}},
        {"missing keys",
         Json::parse(R"([{"itemKey":"golf"},{"itemValue":"网球"}])"),
         {{"itemKey", "golf"}, {"itemValue", "网球"}},
         {{"golf", ""}, {"", "网球"}}},
        {"values of other types",
         Json::parse(R"([{"itemKey":7,"itemValue":null},{"n":[1]}])"),
         {{"itemKey", "7"}, {"n", ""}},
         {{"7", ""}, {"", ""}}},
        {"elements that are not dictionaries", Json::parse(R"(["football",3,null,[{"a":"b"}]])"), {}, {}},
        {"not a list", Json::parse(R"({"football":"足球"})"), {}, {}},
    };
    // Both conversions run over the same list, so a row shows side by side where they differ in
    // the number of records as well as in their contents.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pairs first, items;
        for (const auto& r : AppDelegate::convertToSportTypeModelArray(c.list))
            first.emplace_back(r->sportType_EN(), r->sportType_CN());
        for (const auto& r : AppDelegate::convertToStadiumSportTypeModelArray(c.list))
            items.emplace_back(r->sportType_EN(), r->sportType_CN());
        EXPECT_EQ(first, c.firstKey);
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(StartupTest, ConfigurationAnswerSetsValuesAndAsksTheStore) {
    // A null prompt or delay means the value was never set by the answer; values that were set are
    // kept as the texts the answer carried.
    struct Case {
        const char* answer;
        Json prompt;  // AppEnableUpdatePrompt afterwards
        Json delay;   // ExceptionDelayTime afterwards
        bool storeLookup;
    };
    // The second row shows two rules: a "code" of "9" does not stop the values from being stored,
    // and of two entries with the same key the later one wins, so 4 gives way to 6. Its unknown
    // key "Other" is passed over. Just the row that switches the update prompt on leads to a store
    // lookup.
    const Case cases[] = {
        {R"({"data":{"keyValue":[{"key":"AppEnableUpdatePrompt","value":"1"}]}})", "1", nullptr, true},
        {R"({"code":"9","data":{"keyValue":[{"key":"ExceptionDelayTime","value":"4"},{"key":"ExceptionDelayTime","value":"6"},{"key":"Other","value":"x"}]}})",
         nullptr, "6", false},
        {R"({"data":{"keyValue":[]}})", nullptr, nullptr, false},
        {R"({"data":{}})", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        // Registered before launch(), because the configuration request leaves during the launch.
        answer("Config/getConfig", c.answer);
        launch();
        // Three steps: the main loop delivers the answer, the background queues run empty, and the
        // main loop then handles what they handed back. Without the last two, the lookup could be
        // checked too early.
        platform::RunLoop::main().runFor(0.01);
        platform::waitGlobalIdle();
        platform::RunLoop::main().runFor(0.01);
        EXPECT_EQ(KQUtility::appEnableUpdatePrompt(), c.prompt);
        EXPECT_EQ(KQUtility::exceptionDelayTime(), c.delay);
        bool lookup = false;
        // The lookup is recognised by a part of its address, wherever it stands among the recorded
        // requests.
        for (const auto& r : loader->requests()) lookup = lookup || r.url.find("/cn/lookup") != std::string::npos;
        EXPECT_EQ(lookup, c.storeLookup);
        // Both values are kept in KQUtility, so they are emptied here; otherwise the next row,
        // which expects null, could read this row's values.
        KQUtility::setAppEnableUpdatePrompt(nullptr);
        KQUtility::setExceptionDelayTime(nullptr);
    }
}

TEST_F(StartupTest, EventTypeTablesFromTheAnswerOrBuiltIn) {
    struct Case {
        const char* answer;  // nullptr: the request fails
        int groups;          // -1: the built-in group
    };
    // The line is drawn at "data": a failed request, a missing "data" or a null one falls back to
    // the built-in group, whereas a "data" object without any event types is believed and gives an
    // empty table.
    const Case cases[] = {
        {nullptr, -1},
        {R"({"code":"1"})", -1},
        {R"({"data":null})", -1},
        {R"({"data":{"eventTypes":[]}})", 0},
        {R"({"data":{}})", 0},
        {R"({"data":{"eventTypes":[{"id":"7","eventName":"n","eventTemplateIds":"3,4"},{"id":8}]}})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "failure");
        TearDown();
        SetUp();
        // One answer serves the three event-type requests, which is why the tables have equal
        // sizes in the rows with an answered list.
        if (c.answer) answer("QueryGameData/getGameEventTypes", c.answer);
        else fail("QueryGameData/getGameEventTypes");
        launch();
        // Goes past the two-second delay of these requests, with a little over for the answers to
        // come in.
        platform::RunLoop::main().advance(2.1);
        auto basketball = KQUtility::basketballEventTypes();
        auto football = KQUtility::footballEventTypes();
        auto description = KQUtility::footballDescription();
        // The tables are pointers, so their presence is settled before they are dereferenced
        // below.
        ASSERT_TRUE(basketball && football && description);
        if (c.groups < 0) {
            // Each built-in table is a single group with its own id and number of templates: 14
            // with 15, 13 with 9, and 12 with 17 ending in "83". Changing the built-in data means
            // changing these numbers.
            ASSERT_EQ(basketball->size(), 1u);
            EXPECT_EQ((*basketball)[0]->eventId(), 14);
            EXPECT_EQ((*basketball)[0]->eventTemplateIds().size(), 15u);
            EXPECT_EQ((*football)[0]->eventId(), 13);
            EXPECT_EQ((*football)[0]->eventTemplateIds().size(), 9u);
            EXPECT_EQ((*description)[0]->eventId(), 12);
            EXPECT_EQ((*description)[0]->eventTemplateIds().size(), 17u);
            EXPECT_EQ((*description)[0]->eventTemplateIds().back(), "83");
        } else {
            EXPECT_EQ(basketball->size(), static_cast<size_t>(c.groups));
            EXPECT_EQ(description->size(), static_cast<size_t>(c.groups));
            // The id "7" arrives as text and is read as the number 7, and "3,4" is split at the
            // comma into two template ids. The second entry has an id alone and still counts as a
            // group.
            if (c.groups == 2) {
                EXPECT_EQ((*basketball)[0]->eventId(), 7);
                EXPECT_EQ((*basketball)[0]->eventTemplateIds(), (std::vector<std::string>{"3", "4"}));
            }
        }
    }
}

class SessionCheckTest : public ShellTest {
protected:
    // Adds a signed-in user on top of the common set-up. The method is virtual, so a test that
    // calls SetUp() by hand to start over gets the session back too.
    void SetUp() override {
        ShellTest::SetUp();
        UserDefaults::secure().setString("TOKEN", "tok");
        UserDefaults::standard().setString("USERID", "77");
        UserDefaults::standard().setString("ISLOGINED", "1");
        UserDefaults::standard().setString("FAVORITESPORT", "football");
    }
};

TEST_F(SessionCheckTest, AUserIdBringsTheUserInformationAndTheRecordIndexes) {
    // The key "userId" is present though its value is null, and that is enough to keep the
    // session. Compare the empty "data" object further down, which ends it.
    answer("Auth/validateToken", R"({"data":{"userId":null}})");
    answer("my/getUserInfo", R"({"code":0,"data":{"nickName":null,"favoriteSportType":null,"age":"3"}})");
    answer("my/getPlayerRecordIndex", R"({"code":"1"})");
    launch();
    platform::RunLoop::main().runFor(0.01);
    auto info = requestsTo("my/getUserInfo");
    ASSERT_EQ(info.size(), 1u);
    // The account id comes from the stored "77", not from the null in the token answer.
    EXPECT_EQ(body(info[0]), (Json{{"accountId", "77"}, {"accountType", "1"}}));
    Json stored = KQUtility::userInfo();
    // Null fields are stored as empty texts; "age" passes through unchanged.
    EXPECT_EQ(stored["nickName"], "");
    EXPECT_EQ(stored["favoriteSportType"], "");
    EXPECT_EQ(stored["age"], "3");
    // An empty favourite sport in the answer does not overwrite the one already stored.
    EXPECT_EQ(UserDefaults::standard().string("FAVORITESPORT"), "football");
    auto indexes = requestsTo("my/getPlayerRecordIndex");
    // One request per sport, in a fixed order, though the answers here carry the code "1".
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_EQ(body(indexes[0])["sportType"], "basketball");
    EXPECT_EQ(body(indexes[1])["sportType"], "football");
    EXPECT_EQ(body(indexes[2])["sportType"], "other");
}

TEST_F(SessionCheckTest, UserInformationWithoutDataStoresAnEmptyRecordAndStillAsksTheIndexes) {
    // An older record is put in place first, so that the empty object checked below proves a
    // replacement and not merely an untouched start.
    KQUtility::setUserInfo(Json{{"nickName", "旧的"}});
    answer("Auth/validateToken", R"({"data":{"userId":"77"}})");
    answer("my/getUserInfo", R"({"code":"0"})");
    answer("my/getPlayerRecordIndex", R"({"code":"1"})");
    launch();
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(KQUtility::userInfo(), Json::object());
    EXPECT_EQ(UserDefaults::standard().string("FAVORITESPORT"), "football");
    EXPECT_EQ(requestsTo("my/getPlayerRecordIndex").size(), 3u);
}

TEST_F(StartupTest, RedDotAnswersSayNewUnlessTheirHasNewIsZero) {
    struct Case {
        const char* answer;
        bool isNew;
    };
    // The code counts as success both as the text "0" and as the number 0. After that, a missing
    // "data" or "hasNew" means new, and an explicit zero, here as text, means not new. Another
    // code reports nothing.
    const Case cases[] = {
        {R"({"code":"0"})", true},
        {R"({"code":"0","data":{}})", true},
        {R"({"code":0,"data":{"hasNew":1}})", true},
        {R"({"code":"0","data":{"hasNew":"0"}})", false},
        {R"({"code":"1"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        loader->clear();
        for (const char* path : {"my/getMyLatestVideo", "my/getPlayerGamesDataReddot", "my/getPlayerGamesReddot"})
            answer(path, c.answer);
        auto helper = KQHttpHelper::create();
        std::vector<bool> found;
        // The callback writes into a local list by reference, so the run loop has to deliver the
        // answers before this round of the loop ends.
        KQRedDot::askWhatIsNew(*helper, "77", "", [&found](bool showNow) { found.push_back(showNow); });
        platform::RunLoop::main().runFor(0.01);
        // The callback is called for news alone: three times when the three requests report it,
        // otherwise not at all. Its argument is true for just one of them.
        EXPECT_EQ(found.size(), c.isNew ? 3u : 0u);
        EXPECT_EQ(std::count(found.begin(), found.end(), true), c.isNew ? 1 : 0) << "the games' data shows it now";
    }
}

TEST_F(SessionCheckTest, NoUserIdEndsTheSessionAndAFailureKeepsIt) {
    // A successful answer without a "userId" ends the session: user id and token are emptied, but
    // the favourite sport stays.
    answer("Auth/validateToken", R"({"data":{}})");
    launch();
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(KQUtility::userId(), "");
    EXPECT_EQ(KQUtility::token(), "");
    EXPECT_EQ(UserDefaults::standard().string("FAVORITESPORT"), "football");

    TearDown();
    SetUp();
    // A request that fails says nothing about the token, so user id and token are kept. The user
    // information is not asked for either.
    fail("Auth/validateToken");
    launch();
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(KQUtility::userId(), "77");
    EXPECT_EQ(KQUtility::token(), "tok");
    EXPECT_TRUE(requestsTo("my/getUserInfo").empty());
}

TEST(FilterDicTest, NullsBecomeEmptyTextsAtTheTopLevelOnly) {
    // Holds a null at the top and another one level down. The first becomes "", the nested one
    // stays null, and the number is left as it is.
    Json in = {{"a", nullptr}, {"b", 1}, {"c", {{"d", nullptr}}}};
    Json out = AppDelegate::filterDic(in);
    EXPECT_EQ(out["a"], "");
    EXPECT_EQ(out["b"], 1);
    EXPECT_TRUE(out["c"]["d"].is_null());
    // A null in place of a dictionary is accepted and gives an empty result.
    EXPECT_TRUE(AppDelegate::filterDic(nullptr).empty());
}

}  // namespace
}  // namespace shelltest
