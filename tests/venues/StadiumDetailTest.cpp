// The venue screen: the tab rule, the header's collapse, favourite, the
// court list and the camera viewer in the venue-live mode, and the visit
// record with its upload.

#include <gtest/gtest.h>

#include <cmath>

#include "api/KQLogUpload.h"
#include "api/models/KQCourtListModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "viewer/VNMovieViewController.h"
#include "shell/KQStadiumGamesPage.h"
#include "tests/venues/DetailTestSupport.h"
#include "venues/KQStadiumDetailViewController.h"

using namespace platform;
using namespace venuestest;
using Detail = KQStadiumDetailViewController;

namespace {

// A missing button or image yields an empty name, so a comparison fails with a readable message
// instead of the test crashing on a null pointer.
std::string imageName(const std::shared_ptr<const Button>& button) {
    auto image = button ? button->imageForState(ControlStateNormal) : nullptr;
    return image ? image->name() : std::string();
}

// The three tabs depend on one entry being both "直播" and ready, with either isReady or hasReady
// equal to 1. The entries are searched beyond the first, and a recording that is ready does not
// count.
TEST(StadiumDetailRules, TheTabRuleReadsTheLiveEntriesOfBusinessList) {
    struct Case {
        const char* name;
        Json list;
        bool live;
    };
    const Case cases[] = {
        {"ready", Json::array({{{"businessType", "直播"}, {"isReady", "1"}}}), true},
        {"has ready only", Json::array({{{"businessType", "直播"}, {"isReady", "0"}, {"hasReady", "1"}}}), true},
        {"number 1", Json::array({{{"businessType", "直播"}, {"isReady", 1}}}), true},
        {"second entry",
         Json::array({{{"businessType", "回放"}, {"isReady", "1"}}, {{"businessType", "直播"}, {"hasReady", 1}}}),
         true},
        {"not ready", Json::array({{{"businessType", "直播"}, {"isReady", "0"}, {"hasReady", "0"}}}), false},
        {"no readiness", Json::array({{{"businessType", "直播"}}}), false},
        {"another kind", Json::array({{{"businessType", "回放"}, {"isReady", "1"}}}), false},
        {"empty", Json::array(), false},
        {"null", Json(), false},
        {"not a list", Json("直播"), false},
        {"entry not a dictionary", Json::array({"直播", 1}), false},
    };
    for (const auto& c : cases) {
        Json venue = Json::object();
        // A null list leaves the key out altogether, so the "null" case stands for a venue record
        // that has no businessList.
        if (!c.list.is_null()) venue["businessList"] = c.list;
        EXPECT_EQ(Detail::stadiumSupportLive(Model::initWithDictionary(venue)), c.live) << c.name;
    }
    EXPECT_FALSE(Detail::stadiumSupportLive(nullptr));
}

TEST(StadiumDetailRules, HeaderCollapsesFromOpenToTheBarAtEveryWidth) {
    for (double W : {320.0, 375.0, 414.0}) {
        for (double M : {0.0, 44.0}) {
            SCOPED_TRACE("W " + std::to_string(W) + " M " + std::to_string(M));
            const double I = W * 9 / 16;
            const double R = std::round(W * 0.56);
            const Size name(120, 22);
            // A page at rest is offset by the full picture and menu, a little beyond the open
            // bound of -R - M: at 375 with a menu that is -254.9375 against -254. Both must give
            // the same open header, and so must pulling 80 points further down.
            const double atRest = -(I + M);
            // Open: at rest and pulled down past it.
            for (double y : {atRest, atRest - 80}) {
                auto open = Detail::headerLayoutFor(W, R, M, name, Point(0, y));
                EXPECT_NEAR(open.pictureTop, R - I, 1e-3);
                EXPECT_NEAR(open.menuTop, R, 1e-3);
                EXPECT_NEAR(open.strip.x(), 15, 1e-3);
                EXPECT_NEAR(open.strip.y(), I - 22 - 15, 1e-3);
                EXPECT_NEAR(open.strip.width(), W - 30, 1e-3);
                EXPECT_NEAR(open.label.x(), 0, 1e-3);
            }
            // The range is the distance the header travels while collapsing, 210 - 64 = 146 points
            // at 375 wide.
            EXPECT_NEAR(Detail::headerLayoutFor(W, R, M, name, Point(0, -R - M)).range, R - 64, 1e-3);
            // Scrolled 40 points past the open bound: the picture moves by 40.
            auto part = Detail::headerLayoutFor(W, R, M, name, Point(0, -R - M + 40));
            EXPECT_NEAR(part.pictureTop, R - I - 40, 1e-3);
            EXPECT_NEAR(part.progress, 40, 1e-3);
            // Collapsed, and further scrolling keeps it so.
            for (double y : {-64 - M, -64 - M + 300}) {
                // The offset -64 - M lies exactly R - 64 past the open bound, which is where the
                // range is used up. The extra 300 points prove that the layout is clamped there
                // and the bar does not slide off the top.
                auto closed = Detail::headerLayoutFor(W, R, M, name, Point(0, y));
                EXPECT_NEAR(closed.pictureTop + I, 64, 1e-3);
                EXPECT_NEAR(closed.menuTop, 64, 1e-3);
                EXPECT_NEAR(closed.strip.x(), 45, 1e-3);
                EXPECT_NEAR(closed.strip.y(), 27, 1e-3);
                EXPECT_NEAR(closed.strip.width(), W - 90, 1e-3);
                // The name starts at the left of the strip when open and ends centred in the
                // narrower one: at 375 wide the strip is 285, which puts a 120-point name at 82.5.
                EXPECT_NEAR(closed.label.x(), (W - 90 - 120) / 2, 1e-3);
            }
        }
    }
    // The worked example: 375 wide with three tabs.
    auto rest = Detail::headerLayoutFor(375, 210, 44, Size(0, 0), Point(0, -254.9375));
    EXPECT_NEAR(rest.pictureTop, -0.9375, 1e-4);
    // With a menu of 44 the collapse ends at -108, so -50 is already past it and the picture's top
    // stays at 64 - 210.9375 = -146.9375.
    EXPECT_NEAR(Detail::headerLayoutFor(375, 210, 44, Size(0, 0), Point(0, -50)).pictureTop, -146.9375, 1e-4);
    // A name wider than the strip stays at the strip's left.
    EXPECT_EQ(Detail::headerLayoutFor(375, 210, 44, Size(400, 22), Point(0, -108)).label.x(), 0);
}

// The StadiumDetailRules tests call static functions with no screen; the tests on this fixture
// open the whole screen against prepared answers and read back the requests it made.
class StadiumDetailTest : public DetailTest {};

// Everything sized by the tabs follows the same live rule: the menu's 44 points plus a 3-point
// shadow make 47, the pages fill 3 * 375 across, and the introduction reserves I + 44 above its
// content. Without live all of the menu's sizes are 0, so no empty strip remains under the
// picture.
TEST_F(StadiumDetailTest, ALiveVenueHasThreeTabsAndOthersTheIntroductionAlone) {
    for (bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "not live");
        auto screen = open(detailVenue(live));
        ASSERT_TRUE(screen);
        const double W = 375, I = W * 9 / 16;
        EXPECT_EQ(screen->titles(), live ? std::vector<std::string>({"场馆介绍", "场馆视频", "场馆比赛"})
                                         : std::vector<std::string>({"场馆介绍"}));
        EXPECT_EQ(screen->HeaderMenuHeight(), live ? 44 : 0);
        EXPECT_EQ(screen->HeaderMenuShadowHeight(), live ? 3 : 0);
        EXPECT_EQ(screen->myScrollView()->contentSize().width, live ? 3 * W : W);
        EXPECT_EQ(screen->menuBgView()->frame().height(), live ? 47 : 0);
        ASSERT_TRUE(screen->stadiumIntroduceViewController);
        EXPECT_EQ(screen->stadiumIntroduceViewController->headerHeight(), I + (live ? 44 : 0));
        // The introduction at rest: the header fully open.
        EXPECT_NEAR(screen->icon()->frame().y(), KQUtility::bgTopWHRatio() - I, 1e-3);
        // The back and favourite pictures cast a shadow all round.
        for (const auto& button : {screen->backBtn(), screen->collectBtn()}) {
            EXPECT_EQ(button->layer()->shadowOpacity(), 1);
            EXPECT_EQ(button->layer()->shadowOffset(), Size(0, 0));
        }
        close();
    }
    // A venue record without businessList (as a game's may be).
    auto screen = open(Json{{"stadiumId", "103"}});
    EXPECT_EQ(screen->titles().size(), 1u);
}

// The header belongs to whichever page is shown. Each page keeps its own offset, and a tab switch
// has to lay the header out again from the new page's offset, or a collapsed header would stay
// over a page that is at rest.
TEST_F(StadiumDetailTest, ScrollingAPageMovesTheHeaderAndSwitchingTabsFollowsTheShownPage) {
    auto screen = open(detailVenue(true));
    const double I = 375.0 * 9 / 16, R = KQUtility::bgTopWHRatio();
    auto intro = screen->stadiumIntroduceViewController->mainScrollView;
    // The open bound with the menu is -R - 44, so this offset is 60 points into the collapse, and
    // the picture and the menu both move up by those 60.
    intro->setContentOffset(Point(0, -R - 44 + 60));
    EXPECT_NEAR(screen->icon()->frame().y(), R - I - 60, 1e-3);
    EXPECT_NEAR(screen->menuBgView()->frame().y(), R - 60, 1e-3);
    intro->setContentOffset(Point(0, 500));
    EXPECT_NEAR(screen->icon()->frame().maxY(), 64, 1e-3);
    EXPECT_NEAR(screen->stadiumNameScrollview()->frame().y(), 27, 1e-3);

    // The videos page is at rest: the header opens again for it.
    screen->JHeaderMenuSelectedAtIndex(1);
    finishAnimations();
    ASSERT_TRUE(screen->stadiumVideosViewController);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(screen->myScrollView()->contentOffset().x, 375);
    // The introduction had left the header collapsed; it is open here only because lastScrollView
    // now points to the videos table, which has not been scrolled.
    EXPECT_NEAR(screen->icon()->frame().y(), R - I, 1e-3);
    EXPECT_EQ(screen->lastScrollView(), screen->stadiumVideosViewController->myTableView);
    // Back on the introduction: its own offset, kept where it stopped.
    screen->JHeaderMenuSelectedAtIndex(0);
    finishAnimations();
    EXPECT_NEAR(screen->icon()->frame().maxY(), 64, 1e-3);
    EXPECT_EQ(intro->contentOffset().y, 500);
    // The games page: the venue's games, asked for once.
    screen->JHeaderMenuSelectedAtIndex(2);
    finishAnimations();
    // The screen holds this page under a more general type, so the cast is what shows that the
    // slot supplied the real games list and not some other controller.
    auto gamesPage = std::dynamic_pointer_cast<KQStadiumGamesPage>(screen->stadiumCompetitionViewController);
    ASSERT_TRUE(gamesPage) << "the games list through the shell's slot";
    EXPECT_EQ(screen->lastScrollView(), gamesPage->gamesTableView());
    auto games = bodies(kGames);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["stadiumId"], "103");
    // Its list tells the venue screen of its scrolling.
    gamesPage->gamesTableView()->setContentOffset(Point(0, 500));
    EXPECT_NEAR(screen->icon()->frame().maxY(), 64, 1e-3);
    // Selecting the tab that is already shown must not ask for the games again, so the count of
    // requests stays at 1.
    screen->JHeaderMenuSelectedAtIndex(2);
    finishAnimations();
    EXPECT_EQ(bodies(kGames).size(), 1u);
}

// The two kinds of answer are read differently: the check accepts "code" as the text "0", while
// adding and removing count as done only with the number 0. The star and isCollectStadium change
// only after a successful answer, so a refusal or a failed request leaves them as they were.
TEST_F(StadiumDetailTest, FavouriteFollowsTheCheckAndTheNumberZeroCode) {
    answer(kCheckFavourite, Json{{"code", "0"}, {"data", {{"hasFavorite", "1"}}}});
    auto screen = open(detailVenue(true));
    EXPECT_TRUE(screen->isCollectStadium);
    EXPECT_EQ(imageName(screen->collectBtn()), "收藏_on.png");
    auto check = bodies(kCheckFavourite);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0], (Json{{"bizId", "103"}, {"bizType", "0"}, {"clientId", KQUtility::clientId()}}));

    // Removal with "code" the text "0": refused.
    answer(kRemoveFavourite, Json{{"code", "0"}});
    screen->clickCollect();
    settle();
    EXPECT_TRUE(screen->isCollectStadium);
    EXPECT_TRUE(containsTextPart(screen->view(), "取消收藏失败"));
    // Time moves on between the steps because the messages overlap as text: "取消收藏失败" contains the
    // "取消收藏" looked for next, and "未收藏成功" contains "收藏成功". A message still on screen could satisfy
    // the following check.
    advance(4);
    answer(kRemoveFavourite, Json{{"code", 0}});
    screen->clickCollect();
    settle();
    EXPECT_FALSE(screen->isCollectStadium);
    EXPECT_EQ(imageName(screen->collectBtn()), "收藏_off.png");
    EXPECT_TRUE(containsTextPart(screen->view(), "取消收藏"));
    advance(4);
    // Logged in: the addition carries the user.
    KQUtility::setLogined("1");
    KQUtility::setUseId("90001");
    // The request itself fails here, unlike the refusal above, where an answer arrived. The venue
    // must stay unmarked in this case too.
    fail(kAddFavourite, -1001);
    screen->clickCollect();
    settle();
    EXPECT_FALSE(screen->isCollectStadium);
    EXPECT_TRUE(containsTextPart(screen->view(), "未收藏成功"));
    advance(4);
    answer(kAddFavourite, Json{{"code", 0}});
    screen->clickCollect();
    settle();
    EXPECT_TRUE(screen->isCollectStadium);
    EXPECT_EQ(imageName(screen->collectBtn()), "收藏_on.png");
    EXPECT_TRUE(containsTextPart(screen->view(), "收藏成功"));
    auto adds = bodies(kAddFavourite);
    // The failed attempt was sent as well and is counted, which makes index 1 the successful one.
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[1]["userId"], "90001");
}

// The venue is live on purpose: being live brings the tabs, but the play button and the badges
// also need the separate mode, and without it they are never created.
TEST_F(StadiumDetailTest, WithoutTheVenueLiveModeThereIsNoPlayButtonNorBadge) {
    auto screen = open(detailVenue(true));
    EXPECT_FALSE(screen->playButton());
    EXPECT_FALSE(screen->operationImageView());
    EXPECT_FALSE(screen->enableHardwareImageView());
}

// The venue-live badges read their words ("运营中", "直播设备"): white ink in
// a run for each character or more, across most of the pill.
TEST_F(StadiumDetailTest, TheVenueLiveBadgesReadTheirWords) {
    for (const char* name : {"ico_秘籍_启用运营.png", "ico_秘籍.png"}) {
        auto badge = Image::named(name);
        ASSERT_TRUE(badge) << name;
        const auto ink = kqtest::whiteInkColumns(*badge);
        const int w = badge->pixelWidth();
        // Three is the number of characters in the shorter word. A character whose strokes stand
        // apart gives more than one run, so only a lower limit can be checked.
        EXPECT_GE(ink.runs, 3) << name << ": a word, not a single mark";
        EXPECT_GT(ink.last - ink.first, w / 2)
            << name << ": ink from " << ink.first << " to " << ink.last << " of " << w;
    }
}

TEST_F(StadiumDetailTest, InTheVenueLiveModeThePlayButtonOpensTheViewerWithTheCourtsThatHaveCameras) {
    // The mode is switched on through a stored setting, which has to be in place before the screen
    // opens because the play button and the badges are decided by then.
    UserDefaults::standard().setString("dunefrog", KQUtility::kelvoVIPExpectedCode());
    ASSERT_TRUE(KQUtility::kelvoVIP());
    Json camera = {{"id", 1}, {"livePath", "http://127.0.0.1:9/static/live/index.m3u8"}};
    // The three courts cover a filled camera list, an empty one and none at all. Only the first
    // may reach stadiumArray, since the viewer has nothing to show for the others.
    const Json courts = {{"stadium", {{"networkType", "光纤"}}},
                         {"courtList",
                          {{{"id", 1}, {"name", "1号场"}, {"cameraList", {camera}}},
                           {{"id", 2}, {"name", "2号场"}, {"cameraList", Json::array()}},
                           {{"id", 3}, {"name", "3号场"}}}}};
    // The courts are read whatever the answer's code; an answer without
    // data holds none.
    replaceAnswers = true;
    for (const Json& data : {Json(courts), Json()}) {
        answer(kCourts, Json{{"code", "1"}, {"data", data}});
        auto refused = open(detailVenue(true));
        EXPECT_EQ(refused->stadiumArray.size(), data.is_null() ? 0u : 1u);
        EXPECT_EQ(static_cast<bool>(refused->stadiumDic()), !data.is_null());
        close();
    }

    answer(kCourts, Json{{"code", "0"}, {"data", courts}});
    auto screen = open(detailVenue(true));
    ASSERT_EQ(screen->stadiumArray.size(), 1u) << "courts without cameras skipped";
    EXPECT_EQ(screen->stadiumArray[0]->name(), "1号场");
    ASSERT_TRUE(screen->stadiumDic());
    EXPECT_EQ(screen->stadiumDic()->networkType(), "光纤");
    ASSERT_TRUE(screen->playButton());
    EXPECT_EQ(imageName(screen->playButton()), "icon_videotop_play.png");
    ASSERT_TRUE(screen->operationImageView());
    ASSERT_TRUE(screen->enableHardwareImageView());
    EXPECT_EQ(screen->enableHardwareImageView()->frame().x(), screen->operationImageView()->frame().maxX() + 10);
    // Two screens in the loop and this one make three requests, so each opening reads the courts
    // exactly once.
    EXPECT_EQ(requestsTo(kCourts).size(), 3u);

    screen->playMovie();
    // The presentation has to finish before the viewer can be examined: its camera pages are laid
    // out only once it is told that it is on screen.
    finishAnimations();
    auto viewer = std::dynamic_pointer_cast<VNMovieViewController>(navigation->presentedViewController());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    EXPECT_TRUE(viewer->scrollView()) << "told its presentation completed: the camera pages are laid out";
    viewer->dismissViewControllerAnimated(false);
    finishAnimations();
}

TEST_F(StadiumDetailTest, BackBeginsTheOpenersPageAgainAndPops) {
    auto screen = open(detailVenue(false));
    screen->pageName = "favorite";
    screen->backHome();
    // The pop is animated, so the top of the navigation stack is compared only after it has ended.
    finishAnimations();
    EXPECT_NE(navigation->topViewController(), screen);
}

// ---- Visit records ------------------------------------------------------------------------

Json pending() { return UserDefaults::standard().object(KQLogUpload::kVisitStatisticsKey); }

// Opening the screen appends a visit to the pending list and, on Wi-Fi, uploads the whole list at
// once. The five keys are recordtype, appid, dataid, clientid and visittime; userid is added only
// for a logged-in user. Comparing the number of keys also catches one that should not be there.
TEST_F(StadiumDetailTest, AVisitIsRecordedAndUploadedInTheVenueForm) {
    struct Case {
        const char* name;
        bool logged;
        size_t keys;
    };
    // The logged-out case has to run first: the login set by the other case is not undone within
    // the loop and would add a userid to this one.
    for (const Case& c : {Case{"logged out", false, 5}, Case{"logged in", true, 6}}) {
        SCOPED_TRACE(c.name);
        // Without this the second pass would also count the upload of the first, and the check for
        // exactly one would fail.
        loader->clearRequests();
        if (c.logged) {
            KQUtility::setLogined("1");
            KQUtility::setUseId("90001");
        }
        // A game's record already pending goes along.
        UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey,
                                     Json::array({{{"recordtype", "game"}, {"dataid", "5001"}}}));
        // The status is forced before the screen opens because the decision to upload is taken
        // during opening; 2 stands for Wi-Fi and 1 for a connection without it.
        Reachability::forceStatus(2);
        open(detailVenue(false));
        auto uploads = requestsTo(kLogUpload);
        ASSERT_EQ(uploads.size(), 1u);
        auto body = jsonParse(std::string(uploads[0].body.begin(), uploads[0].body.end()));
        ASSERT_TRUE(body);
        ASSERT_EQ(body->size(), 1u) << body->dump();
        const Json& records = (*body)["visitRecords"];
        ASSERT_EQ(records.size(), 2u);
        // The new visit is appended behind the records already waiting, so the game's record keeps
        // index 0 and the venue's own is at index 1.
        EXPECT_EQ(records[0]["recordtype"], "game");
        const Json& record = records[1];
        EXPECT_EQ(record.size(), c.keys);
        EXPECT_EQ(record["recordtype"], "stadium");
        EXPECT_EQ(record["appid"], "1000000");
        EXPECT_EQ(record["dataid"], "103");
        EXPECT_EQ(record["clientid"], KQUtility::clientId());
        // The time differs with every run, so only the length of its text is checked.
        EXPECT_EQ(jsonText(record, "visittime").size(), 19u);
        if (c.logged) {
            EXPECT_EQ(record["userid"], "90001");
        }
        EXPECT_FALSE(record.contains("@timestamp"));
        EXPECT_TRUE(pending().is_null()) << "code 0 empties the list";
        close();
    }
}

TEST_F(StadiumDetailTest, OffWiFiVisitsWaitAndWithoutAVenueIdNothingIsRecorded) {
    // Visits off Wi-Fi are still recorded but held back, so the ids 100, 101 and 102 gather in
    // order without an upload.
    Reachability::forceStatus(1);
    for (int k = 0; k < 3; ++k) {
        open(detailVenue(false), "10" + std::to_string(k));
        close();
    }
    EXPECT_TRUE(requestsTo(kLogUpload).empty());
    ASSERT_EQ(pending().size(), 3u);
    EXPECT_EQ(pending()[2]["dataid"], "102");
    // An empty id stops both the visit record and the favourite check: the pending list stays at
    // 3, and the 3 checks are those of the earlier openings.
    open(detailVenue(false), "");
    EXPECT_EQ(pending().size(), 3u);
    EXPECT_TRUE(requestsTo(kCheckFavourite).size() == 3u) << "no favourite check without an id";
    close();
    Reachability::forceStatus(2);
    // Back on Wi-Fi, the next visit takes the waiting ones along: 3 held back plus this one make 4
    // records in a single upload.
    open(detailVenue(false), "109");
    auto uploads = requestsTo(kLogUpload);
    ASSERT_EQ(uploads.size(), 1u);
    auto body = jsonParse(std::string(uploads[0].body.begin(), uploads[0].body.end()));
    EXPECT_EQ((*body)["visitRecords"].size(), 4u);
}

TEST_F(StadiumDetailTest, TheUploadSendsTheRecordsItIsGiven) {
    // Off Wi-Fi the visit waits in the pending list.
    Reachability::forceStatus(1);
    open(detailVenue(false));
    ASSERT_EQ(pending().size(), 1u);
    ASSERT_TRUE(requestsTo(kLogUpload).empty());
    const Json given = Json::array({{{"recordtype", "stadium"}, {"dataid", "777"}}});
    // The network status is still 1 here and the upload goes out all the same, so the Wi-Fi
    // condition belongs to the caller and not to this method. The id 777 differs from the pending
    // 103, which makes it clear whose records were sent.
    detail->uploadStadiumVisitStatisticsData(given);
    auto uploads = requestsTo(kLogUpload);
    ASSERT_EQ(uploads.size(), 1u);
    auto body = jsonParse(std::string(uploads[0].body.begin(), uploads[0].body.end()));
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["visitRecords"], given) << "the list given, not the pending one";
    // A successful upload takes only the records it sent off the pending list. Clearing the list
    // outright would lose a visit that never reached the service.
    EXPECT_EQ(pending().size(), 1u) << "the pending record was not sent and stays";
}

TEST_F(StadiumDetailTest, ARecordAppendedDuringAnUploadSurvivesItAndAFailureKeepsTheList) {
    // The answer is held back for 2 seconds. The record is still pending after the screen opens,
    // because it is removed when the answer arrives and not when the request is sent.
    answer(kLogUpload, Json{{"code", "0"}}, 2.0);
    open(detailVenue(false));
    ASSERT_EQ(pending().size(), 1u);
    // Another screen appends while the upload is on its way.
    Json list = pending();
    list.push_back({{"recordtype", "video"}, {"dataid", "8001"}});
    UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, list);
    // Moving on 2.5 seconds passes the delayed answer. By then the list holds the sent venue visit
    // and the newer video record, and only the first may go.
    advance(2.5);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0]["recordtype"], "video");

    answer(kLogUpload, Json{{"code", "1"}});
    close();
    open(detailVenue(false));
    // The video record and the new venue visit are the two that remain, ready to go with a later
    // upload.
    EXPECT_EQ(pending().size(), 2u) << "a refused upload keeps the list";
}

}  // namespace
