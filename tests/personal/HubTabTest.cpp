// The personal tab on the virtual clock: the requests of an appearance, the
// rows and heights per sport and login, the unread badge, the header, the
// row taps and what the entries open.

#include "api/models/KQPlayerRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "personal/KQAllCollectViewController.h"
#include "personal/KQMyLoginCell.h"
#include "personal/KQMyMessageViewController.h"
#include "personal/KQSetViewController.h"
#include "personal/KQMyViewController.h"
#include "personal/KQSportSelectButton.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/HubTestSupport.h"
#include "widgets/KQImageView.h"
#include "tests/support/Taps.h"

using namespace platform;
using kqtest::containsText;
using kqtest::texts;

namespace {
constexpr const char* kRecord = "my/getPlayerRecordIndex";
constexpr const char* kUnread = "Push/getMyUnreadMsgCount";
constexpr const char* kFavorite = "Favourite/checkIsFavorite";
constexpr const char* kUpdate = "my/updateUserInfo";

// Gives "" for a null view, a view of another type or an image view without an image, so callers
// can pass the result of viewWithTag() directly.
std::string imageName(const std::shared_ptr<View>& view) {
    auto image = std::dynamic_pointer_cast<ImageView>(view);
    return image && image->image() ? image->image()->name() : std::string();
}

// Fires the button's action without a touch, so a view lying over the button or a position off
// screen makes no difference. A failed ASSERT leaves only this helper; the calling test goes on.
void tapButton(const std::shared_ptr<View>& view) {
    auto button = std::dynamic_pointer_cast<Button>(view);
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(ControlEventTouchUpInside);
}
}  // namespace

class HubTabTest : public HubTest {
protected:
    // Builds the cell through the tab's own data source methods, whether or not the row is on
    // screen. The cell gets the height the tab reports for its row and is then laid out, so its
    // subviews and texts can be read.
    std::shared_ptr<TableViewCell> row(int section) {
        auto cell = tab->cellForRowAtIndexPath(tab->userTableView().get(), IndexPath(section, 0));
        cell->setFrame(
            Rect(0, 0, 375, *tab->heightForRowAtIndexPath(tab->userTableView().get(), IndexPath(section, 0))));
        cell->layoutIfNeeded();
        return cell;
    }
    double height(int section) {
        return *tab->heightForRowAtIndexPath(tab->userTableView().get(), IndexPath(section, 0));
    }
    std::shared_ptr<View> entry(int tag) { return tab->view()->viewWithTag(tag); }
};

TEST_F(HubTabTest, AnAppearanceAsksForTheRecordTheUnreadCountAndTheFavourites) {
    login();
    KQUtility::setCurrentSportType("football");
    answerRecord(recordJson(1, 2));
    // The counts and flags come as strings here and as a number in the guest test below; the tab
    // must read both forms.
    answer(kUnread, hubAnswer({{"totalCount", "3"}}));
    answer(kFavorite, hubAnswer({{"hasFavorite", "1"}}));
    showTab();
    auto record = bodies(kRecord);
    ASSERT_EQ(record.size(), 1u);
    // Comparing the whole body also shows that nothing but the user and the sport is sent.
    EXPECT_EQ(record[0], (Json{{"userId", "90001"}, {"sportType", "football"}}));
    auto favorite = bodies(kFavorite);
    ASSERT_EQ(favorite.size(), 1u);
    EXPECT_EQ(favorite[0]["bizId"], "0");
    EXPECT_EQ(favorite[0]["bizType"], "-1");
    EXPECT_EQ(favorite[0]["userId"], "90001");
    EXPECT_EQ(favorite[0]["sportType"], "football");
    EXPECT_EQ(favorite[0]["clientId"], KQUtility::clientId());
    // The header is built before the record arrives and again after it.
    EXPECT_EQ(bodies(kUnread).size(), 2u);
    EXPECT_EQ(bodies(kUnread)[0], (Json{{"userId", "90001"}}));
    EXPECT_EQ(imageName(tab->view()->viewWithTag(302)), "我的-收藏1.png");
    EXPECT_EQ(UserDefaults::standard().string("VISITTIME").size(), 19u);
    EXPECT_EQ(tab->sportSelectButton()->nameLabel()->text(), "足球");
    EXPECT_TRUE(tab->userTableView());
    // The login buttons belong to the guest's tab. They may never have been made or may have been
    // taken down again; both pass.
    EXPECT_FALSE(tab->buttonsBGView() && tab->buttonsBGView()->superview());
}

TEST_F(HubTabTest, AGuestGetsTheLoginButtonsAndNoUnreadRequest) {
    answerRecord(recordJson(1, 2));
    answer(kFavorite, hubAnswer({{"hasFavorite", 0}}));
    showTab();
    // A guest's requests carry an empty userId and don't leave the field out.
    EXPECT_EQ(bodies(kRecord).at(0)["userId"], "");
    EXPECT_EQ(bodies(kFavorite).at(0)["userId"], "");
    EXPECT_TRUE(requestsTo(kUnread).empty());
    // The record was answered with games, yet a guest gets no table: the login state decides the
    // layout, not the data.
    EXPECT_FALSE(tab->userTableView());
    ASSERT_TRUE(tab->buttonsBGView());
    for (const char* title :
         {"登录/注册", "我的战绩", "我的比赛", "我的球队", "我的视频", "消息", "本地视频", "我的收藏"})
        EXPECT_TRUE(containsText(tab->view(), title)) << title;
    EXPECT_EQ(imageName(tab->view()->viewWithTag(302)), "我的-收藏2.png");

    // Every way in but the favourites leads to the login screen.
    for (auto tap : std::vector<std::function<void()>>{[&] { tapButton(tab->view()->viewWithTag(100)); },
                                                       [&] { tapButton(tab->view()->viewWithTag(103)); },
                                                       [&] { tapButton(entry(KQMyViewController::kMessageTag)); },
                                                       [&] { tapButton(entry(KQMyViewController::kLocalVideoTag)); }}) {
        opened.clear();
        tap();
        settle();
        EXPECT_EQ(opened, std::vector<std::string>{"login"});
        // The login is presented over the navigation, not pushed, so it has to be dismissed before
        // the next way in is tried.
        ASSERT_TRUE(navigation->presentedViewController());
        navigation->dismissViewControllerAnimated(false);
        settle();
    }
    opened.clear();
    tapButton(entry(KQMyViewController::kFavoriteTag));
    settle();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(navigation->presentedViewController());
    // The favourites are pushed and need no login. Their screen is the real one, so it is
    // recognised by its type and leaves no name in opened.
    EXPECT_TRUE(std::dynamic_pointer_cast<KQAllCollectViewController>(top()));
}

TEST_F(HubTabTest, RowsAndHeightsPerSportAndRecord) {
    struct Case {
        const char* sport;
        Json record;  // null: no record kept
        std::vector<double> heights;
        std::vector<std::string> shown;  // a text of each row
    };
    // Basketball and football have four sections (record, games, teams, videos), the other sports
    // just games and videos. The games row is 120 high with games and 137 without, and its count
    // is the sum: 3 unfinished and 2 finished give "5场". The videos row is 180 high only when both
    // the count and the list have something: a count of 0 with two listed videos gives 50, and so
    // does a count of 3 with an empty list.
    const Case cases[] = {
        {"basketball",
         Json(),
         {210, 137, 50, 50},
         {"我的战绩", "我的比赛", "期待您的第一支球队", "还没有发现您的比赛视频"}},
        {"basketball", recordJson(3, 2, 2, 3, 2), {210, 120, 50, 180}, {"场次", "5场", "2支", "3个"}},
        {"football",
         recordJson(0, "0", 0, 0, 2),
         {210, 137, 50, 50},
         {"首发/上场", "联系", "期待您的第一支球队", "还没有发现您的比赛视频"}},
        {"football",
         recordJson("4", "0", "3", 3, 0),
         {210, 120, 50, 50},
         {"上场时间", "4场", "3支", "还没有发现您的比赛视频"}},
        {"other", recordJson(0, 0), {137, 50}, {"我的比赛", "还没有发现您的比赛视频"}},
        {"other", recordJson(0, 1, 0, 7, 7), {120, 180}, {"1场", "7个"}},
        // A type the record index is not kept for shows the empty rows.
        {"somethingelse", recordJson(0, 1), {137, 50}, {"我的比赛", "我的视频"}},
    };
    login();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " " + c.record.dump());
        // Drops what the previous case left in memory, so a failed request really leaves no
        // record. The login made before the loop outlasts it, as the table asserted below exists
        // only for a logged-in user.
        kqstate::resetAllMemory();
        loader->clear();
        KQUtility::setCurrentSportType(c.sport);
        if (c.record.is_null()) fail(kRecord, -1001);
        else answerRecord(c.record);
        showTab();
        ASSERT_TRUE(tab->userTableView());
        ASSERT_EQ(tab->numberOfSectionsInTableView(tab->userTableView().get()), static_cast<int>(c.heights.size()));
        for (size_t s = 0; s < c.heights.size(); ++s) {
            // The cell is built before the height is checked, because building it is how the tab
            // learns whether the games row is empty.
            auto cell = row(static_cast<int>(s));
            EXPECT_EQ(height(static_cast<int>(s)), c.heights[s]) << "section " << s;
            EXPECT_TRUE(kqtest::containsTextPart(cell, c.shown[s]))
                << "section " << s << ": " << testing::PrintToString(texts(cell));
        }
        EXPECT_EQ(*tab->heightForHeaderInSection(tab->userTableView().get(), 0), 10);
        EXPECT_EQ(*tab->heightForHeaderInSection(tab->userTableView().get(), 1), 0.1);
        // The tab is popped so that the next showTab() pushes a fresh one onto the bare root.
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HubTabTest, RowTapsOpenTheRecordGamesTeamsAndVideos) {
    struct Case {
        const char* sport;
        Json record;
        int section;
        std::string opens;  // "" nothing; "toast" the toast "暂无视频"
    };
    // The games row opens page 2 only when finished games stand alone: (0, 5) gives "games2",
    // while (2, 0) and (2, 5) give "games1". With no games at all the basketball row does nothing,
    // but the row of "other" still opens "games1". The videos row goes by the count alone, unlike
    // its height: a count of 3 with an empty list opens the videos, a count of 0 with two listed
    // shows the toast. Sections shift with the sport, so games are section 1 in basketball and 0
    // in "other".
    const Case cases[] = {
        {"basketball", recordJson(0, 5), 1, "games2"},        {"basketball", recordJson(2, 0), 1, "games1"},
        {"football", recordJson(2, 5), 1, "games1"},          {"basketball", recordJson(0, 0), 1, ""},
        {"other", recordJson(0, "0"), 0, "games1"},           {"basketball", recordJson(1, 1, 2), 0, "record"},
        {"basketball", recordJson(1, 1, 2), 2, "teams"},      {"basketball", recordJson(1, 1, 0, 0, 2), 3, "toast"},
        {"football", recordJson(1, 1, 0, 3, 0), 3, "videos"}, {"other", recordJson(1, 1, 0, 0, 0), 1, "toast"},
        {"other", recordJson(1, 1, 0, 2, 2), 1, "videos"},
    };
    login();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sport) + " section " + std::to_string(c.section) + " " + c.record.dump());
        kqstate::resetAllMemory();
        loader->clear();
        opened.clear();
        KQUtility::setCurrentSportType(c.sport);
        answerRecord(c.record);
        showTab();
        row(c.section);  // the table learns whether its games row is empty
        // The delegate method is called directly, so views lying over the row play no part here;
        // the test of the covered record row uses real touches.
        tab->didSelectRowAtIndexPath(tab->userTableView().get(), IndexPath(c.section, 0));
        settle();
        if (c.opens == "toast") {
            EXPECT_EQ(kqtest::toastText(tab->view()), "暂无视频");
            EXPECT_TRUE(opened.empty());
        } else if (c.opens.empty()) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(top(), tab);
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        }
        // Gives the toast time to leave before the next case starts.
        settle(4);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

// The steps run on one tab in order, as each badge check depends on what the step before left
// behind.
TEST_F(HubTabTest, TheUnreadBadge) {
    struct Step {
        long long count;
        std::string icon;
        std::string text;  // "" no badge
        double width;
    };
    // One digit gives a width of 17, anything longer 24. 99 is the last count written out and 100
    // the first to read "99+". Zero and negative counts remove the badge, and the 3 after the 0
    // shows that it comes back at the narrow width.
    const Step steps[] = {
        {7, "message_on.png", "7", 17},     {15, "message_on.png", "15", 24},    {99, "message_on.png", "99", 24},
        {100, "message_on.png", "99+", 24}, {2048, "message_on.png", "99+", 24}, {0, "message_off.png", "", 0},
        {3, "message_on.png", "3", 17},     {-2, "message_off.png", "", 0},
    };
    login();
    showTab();
    auto message = entry(KQMyViewController::kMessageTag);
    std::shared_ptr<const View> firstBadge;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        tab->setMessageButtonWithCount(s.count);
        EXPECT_EQ(imageName(message->viewWithTag(300)), s.icon);
        if (s.text.empty()) {
            EXPECT_FALSE(tab->redIconView());
            EXPECT_FALSE(containsText(message, "0"));
            // Removal ends the reuse: the next positive count may make a new badge, so the
            // remembered one is dropped.
            firstBadge.reset();
            continue;
        }
        ASSERT_TRUE(tab->redIconView());
        EXPECT_EQ(tab->redIconView()->superview(), message);
        EXPECT_EQ(tab->redIconView()->frame(), Rect(28, -8, s.width, 17));
        EXPECT_EQ(tab->numLabel()->frame(), Rect(0, 0, s.width, 17));
        EXPECT_EQ(tab->numLabel()->text(), s.text);
        // The badge is made once and then reused, widened or narrowed.
        if (firstBadge) EXPECT_EQ(firstBadge, tab->redIconView());
        firstBadge = tab->redIconView();
    }
    // The count from the service.
    answer(kUnread, hubAnswer({{"totalCount", "120"}}));
    tab->getMyUnreadMsg();
    settle();
    EXPECT_EQ(tab->numLabel()->text(), "99+");
    // An answer with a code other than "0" and no data leaves the badge as it was, without
    // clearing it.
    answer(kUnread, Json{{"code", "1"}});
    tab->getMyUnreadMsg();
    settle();
    EXPECT_EQ(tab->numLabel()->text(), "99+");
}

TEST_F(HubTabTest, TheHeaderOfALoggedInUser) {
    struct Case {
        Json profile;
        std::string avatar;
        bool wide;
    };
    const std::string longAlias = "一个很长很长很长很长的昵称";
    // The picture depends on the role list: "1" and "2" together give the player's, while 1 alone
    // or no list at all gives the visitor's. The roles appear once as strings and once as a
    // number.
    const Case cases[] = {
        {{{"alias", "小王"}, {"roleIdList", {"1", "2"}}}, "球员默认头像_男.png", false},
        {{{"alias", "小王"}, {"roleIdList", {1}}}, "游客默认头像_男.png", false},
        {{{"alias", longAlias}}, "游客默认头像_男.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        login(c.profile);
        showTab();
        EXPECT_EQ(tab->userImageView()->imageView()->image()->name(), c.avatar);
        const std::string alias = c.profile["alias"];
        std::shared_ptr<Button> name;
        // The name button is found by its title, because the header's subviews include other views
        // and this test has no tag to go by.
        for (const auto& v : tab->topImageView()->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(v); b && b->currentTitle() == alias) name = b;
        ASSERT_TRUE(name);
        // The name button is 70 wide at the least and centred on the 375-point screen: 152.5 + 35
        // = 187.5. A longer alias widens it to both sides, so the centre stays while the left edge
        // moves.
        if (c.wide) {
            EXPECT_GT(name->frame().width(), 70);
            EXPECT_NEAR(name->frame().midX(), 187.5, 0.01);
        } else {
            EXPECT_EQ(name->frame(), Rect(152.5, 85, 70, 20));
        }
        opened.clear();
        tapButton(name);
        settle();
        EXPECT_EQ(opened, std::vector<std::string>{"profile"});
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // The height is a share of the screen height less 64, and the share falls on taller screens:
    // 0.45 at 480 gives 152, 0.39 at 568 gives 157.52, and 0.35 gives 169.45 at 667 and 220.2 at
    // 812. The last three are compared with a tolerance because the products aren't exact in
    // floating point.
    EXPECT_EQ(KQMyViewController::topViewHeight(480), 480 * 0.45 - 64);
    EXPECT_NEAR(KQMyViewController::topViewHeight(568), 157.52, 1e-9);
    EXPECT_NEAR(KQMyViewController::topViewHeight(667), 169.45, 1e-9);
    EXPECT_NEAR(KQMyViewController::topViewHeight(812), 220.2, 1e-9);
}

TEST_F(HubTabTest, PullingTheTableHidesTheHeaderShadow) {
    login();
    answerRecord(recordJson(1, 1));
    showTab();
    auto shadow = std::dynamic_pointer_cast<ImageView>(tab->view()->viewWithTag(KQMyViewController::kShadowTag));
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->image());
    // A negative offset is a table pulled down past its top. Only the shadow's image is taken
    // away; the view stays in place and gets its image back at offset 0.
    tab->userTableView()->setContentOffset(Point(0, -30));
    // The delegate method is called by hand, so the check doesn't rest on the table reporting its
    // own offset change.
    tab->scrollViewDidScroll(tab->userTableView().get());
    EXPECT_FALSE(shadow->image());
    tab->userTableView()->setContentOffset(Point(0, 0));
    tab->scrollViewDidScroll(tab->userTableView().get());
    EXPECT_TRUE(shadow->image());
}

TEST_F(HubTabTest, ALogoutElsewhereLeavesAGuestTabAtTheNextAppearance) {
    login();
    answerRecord(recordJson(1, 1));
    showTab();
    ASSERT_TRUE(tab->userTableView());
    navigation->pushViewController(KQShellScreens::plainScreen("away"), false);
    settle();
    // The logout happens while another screen covers the tab, so the tab has to notice it when it
    // appears again. The same tab object is used throughout: its table must go and the guest's
    // buttons must come.
    KQUtility::quitLogin();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(tab->userTableView());
    EXPECT_TRUE(containsText(tab->view(), "登录/注册"));
    EXPECT_TRUE(tab->buttonsBGView() && tab->buttonsBGView()->superview());
}

TEST_F(HubTabTest, LocalVideosOpenOnALightBackground) {
    login();
    showTab();
    tapButton(entry(KQMyViewController::kLocalVideoTag));
    settle();
    EXPECT_EQ(opened, std::vector<std::string>{"local"});
    EXPECT_EQ(top()->view()->backgroundColor(), Color::white(0.94));
}

TEST_F(HubTabTest, TheSettingsButtonAndTheMessagesEntryPushTheirScreens) {
    // The guest goes first, since a login outlasts resetAllMemory() and would turn a later guest
    // round into a logged-in one.
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        kqstate::resetAllMemory();
        if (loggedIn) login();
        showTab();
        // The settings button, for a guest and a user alike.
        ASSERT_TRUE(tapView(*tab->rightItem()));
        settle();
        EXPECT_TRUE(std::dynamic_pointer_cast<KQSetViewController>(top()));
        // The root, the tab and the settings make three, so the settings are pushed over the tab.
        // Going back stops at the tab, which the second half still needs.
        EXPECT_EQ(navigation->viewControllers().size(), 3u);
        navigation->popToViewController(tab.get(), false);
        settle();
        ASSERT_EQ(top(), tab);
        // The messages entry: the list for a user, the login for a guest.
        opened.clear();
        tapButton(entry(KQMyViewController::kMessageTag));
        settle();
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<KQMyMessageViewController>(top())), loggedIn);
        // The message list is a real screen and leaves no name here, so opened stays empty for a
        // user; only the guest's login is recorded.
        EXPECT_EQ(opened, loggedIn ? std::vector<std::string>{} : std::vector<std::string>{"login"});
        // The guest's login lies over the navigation and must be dismissed before the stack is
        // popped.
        if (navigation->presentedViewController()) navigation->dismissViewControllerAnimated(false);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HubTabTest, TheCoveredRecordRowSwallowsTaps) {
    login();
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played);
        kqstate::resetAllMemory();
        loader->clear();
        opened.clear();
        Json record = recordJson(1, 1);
        // A goOnSum of 0 leaves the record row covered, and a touch on it must open nothing. With
        // 5 the same touch opens the record.
        record["basketballCareerMax"] = {{"goOnSum", played ? 5 : 0}};
        answerRecord(record);
        showTab();
        // The middle of the record row, below the header.
        const double y = tab->userTableView()->frame().y() + 10 + 105;
        // A real touch is needed, because the cover does its work in hit testing; calling the
        // delegate method would pass it by.
        ASSERT_TRUE(kqtest::tapReaches(*window, Point(187, y), *tab->userTableView()));
        settle();
        EXPECT_EQ(opened, played ? std::vector<std::string>{"record"} : std::vector<std::string>{});
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HubTabTest, AVideoTilePassesTheNetworkGateAndPresentsThePlayer) {
    login();
    // Both the count and the list hold two videos, as the tiles are shown only when neither is
    // empty.
    answerRecord(recordJson(1, 1, 0, 2, 2));
    showTab();
    // The strip's first tile, in view at the end of the table.
    auto firstTile = [&] {
        auto& table = *tab->userTableView();
        table.setContentOffset(table.maximumContentOffset());
        window->layoutIfNeeded();
        std::shared_ptr<Button> tile;
        for (const auto& cell : table.visibleCells())
            if (auto row = std::dynamic_pointer_cast<KQMyLoginCell>(cell); row && !row->videoPlayModelArray().empty())
                tile = std::dynamic_pointer_cast<Button>(
                    row->contentView()->viewWithTag(KQMyLoginCell::kFirstVideoTag));
        return tile;
    };
    // The player's presentation, once complete, hides the status bar and
    // starts it.
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen&) {
        opened.push_back(Application::shared().isStatusBarHidden() ? "started" : "started, the bar shown");
    };

    struct Case {
        int network;
        std::string rule;
        int confirm;  // -1 no question; else the button pressed
        bool plays;
    };
    // Status 2 plays at once and status 0 doesn't play. With status 1 the stored rule decides: the
    // "Wifi" rule refuses without a question, the "All" rule asks first, and only button 1 starts
    // the player.
    const Case cases[] = {
        {2, "", -1, true},
        {0, "", -1, false},
        {1, "KQ_Allow_Wifi_PlayVideo", -1, false},
        {1, "KQ_Allow_All_PlayVideo", 0, false},
        {1, "KQ_Allow_All_PlayVideo", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.network) + " " + c.rule + " " + std::to_string(c.confirm));
        opened.clear();
        Reachability::forceStatus(c.network);
        UserDefaults::standard().setString("user_netState_key", c.rule);
        auto tile = firstTile();
        ASSERT_TRUE(tile);
        tile->sendActionsForControlEvents(ControlEventTouchUpInside);
        settle();
        // The alerts are taken before the refresh below, so the alert answered there is the one
        // the tap opened. Its answer must still reach the player after the rows have been
        // reloaded.
        auto shown = AlertView::visibleAlerts();
        if (c.confirm >= 0) {
            // A refresh of the rows while the question is open keeps it.
            tab->reloadMyViewController();
            settle();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->title, "是否观看");
            EXPECT_EQ(shown[0]->buttonTitleAtIndex(c.confirm), c.confirm ? "确定" : "取消");
            shown[0]->dismissWithClickedButtonIndex(c.confirm, false);
            settle();
        } else {
            // Closes whatever notice a refusal put up, so that the next case finds only its own
            // question.
            for (const auto& alert : shown) alert->dismissWithClickedButtonIndex(0, false);
        }
        const std::vector<std::string> played = {"player", "started"};
        EXPECT_EQ(opened, c.plays ? played : std::vector<std::string>{});
        EXPECT_EQ(static_cast<bool>(navigation->presentedViewController()), c.plays);
        if (navigation->presentedViewController()) navigation->dismissViewControllerAnimated(false);
        settle();
    }
    // The status is forced outside the fixture, so it is put back to 2, the one that plays without
    // asking.
    Reachability::forceStatus(2);
}
