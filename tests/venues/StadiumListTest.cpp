// The venue list hosted as the discovery tab hosts it, against the
// in-process loader: the request's parameters, paging, the footer's end,
// the error views and their retry, replaced requests, the saved filter,
// the county list, the row tap and leaving the page.

#include <memory>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/venues/VenuesTestSupport.h"
#include "rows/venues/KQStadiumCell.h"
#include "venues/KQStadiumViewController.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using namespace venuestest;

namespace {

// Hosts the list page with a known start: locating off, the city list loaded and city 330100
// chosen. The helpers wrap the steps that the tests repeat, each followed by settle() so that the
// answers have arrived before anything is checked.
class StadiumListTest : public VenuesTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the settings below are laid over its state.
        VenuesTest::SetUp();
        noLocating();
        loadCities();
        UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    }
    // The page with its first load answered by `first`.
    void open(const Json& first) {
        answerVenues(first);
        answerCounties(Json::array());
        makePage();
        page->loadDataWithReloadLocation();
        settle();
        page->tableView->layoutIfNeeded();
        advance(1);  // the footer comes to rest
    }
    // Saves a filter and announces it as the sheet does.
    void saveFilter(const Json& filter) {
        KQUtility::setFilterDic(filter);
        NotificationCenter::defaultCenter().post("REMOVEFILTERVIEW", nullptr, std::any(filter));
        settle();
    }
    void pullFooter() {
        QPRefresh::footerBeginRefreshing(page->tableView);
        settle();
    }
    bool errorShows(const std::string& tip) const { return page->errorView && containsTextPart(page->errorView, tip); }
    // Gives null when nothing was sent, so a test that expects a value fails on its comparison
    // instead of reading the back of an empty vector.
    Json lastBody() const {
        auto all = bodies(kList);
        return all.empty() ? Json() : all.back();
    }
};

// Checks the first request field by field. City ids travel as numbers, while the page index and
// the coordinates are text, the latter with six decimals.
TEST_F(StadiumListTest, FirstPageAsksForTheChosenCityNearestFirst) {
    KQUtility::setCurrentSportType("football");
    open(venuestest::venues(3));
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 330100);
    EXPECT_EQ(sent[0]["pageIndex"], "1");
    EXPECT_EQ(sent[0]["sportType"], "football");
    EXPECT_EQ(sent[0]["order"], "distance");
    EXPECT_EQ(sent[0]["lat"], "0.000000");
    EXPECT_EQ(sent[0]["lng"], "0.000000");
    // Without a filter these keys are left out altogether, not sent empty.
    EXPECT_FALSE(sent[0].contains("countyId"));
    EXPECT_FALSE(sent[0].contains("showAll"));
    EXPECT_EQ(page->stadiumDataArray.size(), 3u);
    EXPECT_EQ(page->tableView->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(containsTextPart(page->tableView, "场馆1"));
    EXPECT_EQ(page->lastChosenCityName(), "杭州市");
}

// Saves one filter after another on the same page and reads the last request. A county is sent
// only when its id is positive, so 0 and -3 leave it out. isLive 1 gives 直播 with IsReady "Y", 2
// gives 不直播, and 0, 7 or no value give an empty businessType. Test mode adds showAll "Y".
TEST_F(StadiumListTest, FilterParametersFollowCountyLiveAndTestMode) {
    struct Case {
        Json countyId, isLive;
        bool testMode;
        Json expectCounty, expectBusiness, expectReady, expectShowAll;
    };
    // A null expectation means that the key is absent: value() below falls back to null for a
    // missing key.
    const Json none;
    const std::vector<Case> cases = {
        {0, 0, false, none, "", none, none},       {330106, 1, false, 330106, "直播", "Y", none},
        {0, 2, false, none, "不直播", none, none}, {330108, none, true, 330108, "", none, "Y"},
        {-3, 7, false, none, "", none, none},
    };
    open(venuestest::venues(2));
    for (const auto& c : cases) {
        // Test mode is on when the stored text equals the expected code. It is written in each
        // round, so a row does not inherit the mode of the one before.
        UserDefaults::standard().setString("orcapilot", c.testMode ? KQUtility::kelvoTestExpectedCode() : "");
        Json filter = {{"cityName", "杭州市"},
                       {"cityId", 330100},
                       {"countriesNameArray", Json::array()},
                       {"countriesIdArray", Json::array()},
                       {"countyId", c.countyId}};
        if (!c.isLive.is_null()) filter["isLive"] = c.isLive;
        saveFilter(filter);
        Json b = lastBody();
        SCOPED_TRACE(filter.dump());
        EXPECT_EQ(b.value("countyId", Json()), c.expectCounty);
        EXPECT_EQ(b.value("businessType", Json()), c.expectBusiness);
        EXPECT_EQ(b.value("IsReady", Json()), c.expectReady);
        EXPECT_EQ(b.value("showAll", Json()), c.expectShowAll);
        // A new filter starts again at page 1, however far the list had been loaded.
        EXPECT_EQ(b["pageIndex"], "1");
    }
}

// A page of fewer than 20 venues ends the list: 19 end it, 20 do not. A pull after the end shows
// the closing text for a while and sends no request.
TEST_F(StadiumListTest, NineteenVenuesEndTheListAndThePullSendsNothing) {
    open(venuestest::venues(19));
    EXPECT_TRUE(page->atEnd());
    pullFooter();
    EXPECT_EQ(QPRefresh::footerRefreshingText(page->tableView), "没有更多场馆了");
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(page->tableView));
    advance(0.9);
    EXPECT_TRUE(QPRefresh::isFooterRefreshing(page->tableView)) << "shown for 1.0 s";
    // 0.9 + 1.0 = 1.9 s have passed in all, more than the 1.0 s of the text and the 0.7 s of the
    // return together.
    advance(1.0);  // then the footer's own return to rest (0.7 s)
    EXPECT_FALSE(QPRefresh::isFooterRefreshing(page->tableView));
    EXPECT_EQ(requestsTo(kList).size(), 1u) << "nothing sent";
}

TEST_F(StadiumListTest, TwentyVenuesAllowPageTwoAndAnEmptyPageEndsTheList) {
    open(venuestest::venues(20));
    EXPECT_FALSE(page->atEnd());
    // The second page starts at id 21, so the row at index 20 shows that it was appended after the
    // first 20 and did not replace them. Its 5 venues are too few for a full page, which ends the
    // list.
    answerVenues(venuestest::venues(5, 21));
    pullFooter();
    EXPECT_EQ(lastBody()["pageIndex"], "2");
    EXPECT_EQ(page->stadiumDataArray.size(), 25u);
    EXPECT_EQ(page->stadiumDataArray[20]->ID(), "21");
    EXPECT_TRUE(page->atEnd());
}

// An empty page is an answer, not a failure: 20 rows stay, the end is reached, and the view for an
// empty list must not cover them.
TEST_F(StadiumListTest, EmptySecondPageKeepsTheRows) {
    open(venuestest::venues(20));
    answerVenues(Json::array());
    pullFooter();
    EXPECT_EQ(page->stadiumDataArray.size(), 20u);
    EXPECT_TRUE(page->atEnd());
    EXPECT_FALSE(page->errorView);
}

// The page number may move on only after a page has arrived. Otherwise the pull after a time-out
// would ask for page 3, and the venues of page 2 would be missing from the list.
TEST_F(StadiumListTest, FailedLoadMoreAsksForTheSamePageAgain) {
    open(venuestest::venues(20));
    fail(kList, kURLErrorTimedOut);
    pullFooter();
    EXPECT_EQ(lastBody()["pageIndex"], "2");
    EXPECT_EQ(page->stadiumDataArray.size(), 20u) << "the rows stay";
    EXPECT_FALSE(page->errorView) << "no error view over rows";
    // The footer must be at rest before it can be pulled again.
    advance(1);
    EXPECT_FALSE(QPRefresh::isFooterRefreshing(page->tableView));
    answerVenues(venuestest::venues(3, 21));
    pullFooter();
    EXPECT_EQ(lastBody()["pageIndex"], "2") << "the same page again";
    EXPECT_EQ(page->stadiumDataArray.size(), 23u);
}

// With no rows loaded, each outcome has its own view: an empty answer, a failed one, or no
// network. The steps take the fixture as an argument, so the table needs no capture, and each row
// gets a new page.
TEST_F(StadiumListTest, EmptyAnswersAndFailuresShowTheirViews) {
    struct Case {
        std::string what;
        std::function<void(VenuesTest&)> arrange;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"no venues", [](VenuesTest& t) { t.answerVenues(Json::array()); }, "暂未发现任何场馆"},
        {"code 1",
         [](VenuesTest& t) {
             t.answer(kList, Json{{"code", "1"}, {"message", "x"}});
         },
         "场馆内容加载失败了"},
        // A code-"0" answer without data is an empty last page.
        {"no data",
         [](VenuesTest& t) {
             t.answer(kList, Json{{"code", "0"}});
         },
         "暂未发现任何场馆"},
        {"-1009", [](VenuesTest& t) { t.fail(kList, kURLErrorNotConnectedToInternet); }, "您的手机网络不太顺畅"},
        {"-1001", [](VenuesTest& t) { t.fail(kList, kURLErrorTimedOut); }, "场馆内容加载失败了"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        answerCounties(Json::array());
        makePage();
        page->loadDataWithReloadLocation();
        settle();
        EXPECT_TRUE(errorShows(c.tip));
        EXPECT_FALSE(page->activity);
    }
}

TEST_F(StadiumListTest, TapOnThePoorNetworkViewAsksForPageOneAgain) {
    fail(kList, kURLErrorNotConnectedToInternet);
    answerCounties(Json::array());
    makePage();
    page->loadDataWithReloadLocation();
    settle();
    // Asserted because the view is dereferenced for the tap below. The good answer is set before
    // that tap, since the tap sends the request.
    ASSERT_TRUE(errorShows("您的手机网络不太顺畅"));
    answerVenues(venuestest::venues(4));
    ASSERT_TRUE(tapView(*page->errorView));
    settle();
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["pageIndex"], "1");
    EXPECT_EQ(page->stadiumDataArray.size(), 4u);
    EXPECT_FALSE(page->errorView);
}

TEST_F(StadiumListTest, ReplacedRequestShowsNothingAndTheNewAnswerWins) {
    // The first answer takes 1.0 s, so settle() returns while the request is still open.
    answerVenues(venuestest::venues(2), 1.0);
    answerCounties(Json::array());
    makePage();
    page->loadDataWithReloadLocation();
    settle();
    // A filter saved while the first page is still loading.
    answerVenues(venuestest::venues(6, 100));
    saveFilter({{"cityName", "杭州市"}, {"cityId", 330100}, {"isLive", 1}, {"countyId", 0}});
    // Runs past the moment when the first answer was due. Had it not been dropped, its 2 venues
    // would replace the 6, or its cancelling would bring up an error view.
    advance(1.5);
    EXPECT_FALSE(page->errorView);
    ASSERT_EQ(page->stadiumDataArray.size(), 6u);
    EXPECT_EQ(page->stadiumDataArray[0]->ID(), "100");
}

// A notification without a filter must be ignored: no second request, and the rows stay.
TEST_F(StadiumListTest, RemoveFilterViewWithoutObjectChangesNothing) {
    open(venuestest::venues(3));
    NotificationCenter::defaultCenter().post("REMOVEFILTERVIEW");
    settle();
    EXPECT_EQ(requestsTo(kList).size(), 1u);
    EXPECT_EQ(page->stadiumDataArray.size(), 3u);
}

// The filter brings its own city, county names and county ids, and the page takes them over as
// they are. The ids keep their types, one a number and one text.
TEST_F(StadiumListTest, SavedFilterBringsItsCityAndCounties) {
    open(venuestest::venues(3));
    saveFilter({{"cityName", "上海市"},
                {"cityId", 310100},
                {"countriesNameArray", {"浦东新区", "徐汇区"}},
                {"countriesIdArray", {310115, "310104"}},
                {"isLive", 0},
                {"countyId", 310104}});
    Json b = lastBody();
    EXPECT_EQ(b["cityId"], 310100);
    EXPECT_EQ(b["countyId"], 310104);
    EXPECT_EQ(page->cityName(), "上海市");
    EXPECT_EQ(page->countriesArray(), (std::vector<std::string>{"浦东新区", "徐汇区"}));
    EXPECT_EQ(page->countriesIDArray(), Json({310115, "310104"}));

    // A filter without a city asks for 北京.
    saveFilter({{"isLive", 0}, {"countyId", 0}});
    // The fallback is a fixed city. Neither the 上海市 of the filter before nor the chosen 330100 is
    // used.
    EXPECT_EQ(lastBody()["cityId"], 110100);
}

TEST_F(StadiumListTest, NoKnownCitySendsNothingAndTheRetryAsksOnceOneIsKnown) {
    // The chosen id, the state held in memory and the stored city list are all cleared, so the
    // page has nowhere left to find a city.
    UserDefaults::standard().remove("user_selectedCityId_key");
    kqstate::resetCityMemory();
    UserDefaults::standard().remove("city_info_key");
    answerCounties(Json::array());
    makePage();
    page->loadDataWithReloadLocation();
    settle();
    // Without a city id there is nothing to ask for, but the user still gets the view with the
    // retry.
    EXPECT_TRUE(requestsTo(kList).empty());
    ASSERT_TRUE(errorShows("场馆内容加载失败了"));

    loadCities();
    answerVenues(venuestest::venues(2));
    page->ReStartRequest();
    settle();
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 110100);
    // The city used as the fallback is also stored as the chosen one, so later loads start from
    // it.
    EXPECT_EQ(UserDefaults::standard().object("user_selectedCityId_key"), 110100);
    EXPECT_EQ(page->stadiumDataArray.size(), 2u);
}

// An entry counts only with both a name and an id. Skipping the two broken ones in both arrays
// keeps the arrays equally long, so index 1 is 滨江区 in one and its id in the other. The ids keep
// the type they came with.
TEST_F(StadiumListTest, CountyListPairsNamesWithIdsAndSkipsBrokenEntries) {
    answerCounties(Json::array({{{"name", "西湖区"}, {"id", 330106}},
                                {{"name", "无编号"}},
                                {{"id", 1}},
                                {{"name", "滨江区"}, {"id", "330108"}}}));
    answerVenues(venuestest::venues(1));
    // No load call is needed here: making the page sends the county request.
    makePage();
    settle();
    auto sent = bodies(kCounties);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Json({{"cityId", 330100}, {"showAll", "N"}}));
    EXPECT_EQ(page->countriesArray(), (std::vector<std::string>{"西湖区", "滨江区"}));
    EXPECT_EQ(page->countriesIDArray(), Json({330106, "330108"}));

    // A failure keeps them.
    fail(kCounties, kURLErrorTimedOut);
    // A failed request must not empty the arrays, or the names already at hand would be lost.
    page->getCityCountriesArray();
    settle();
    EXPECT_EQ(page->countriesArray().size(), 2u);
}

TEST_F(StadiumListTest, RowOpensTheVenueDetailThroughItsSlot) {
    open(venuestest::venues(3));
    // Section 0, row 1, which is the second venue. Its id 2 and name come back through the slot
    // below.
    auto cell = page->tableView->cellForRowAtIndexPath(IndexPath{0, 1});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapView(*cell));
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQNoDataViewController>(navigation->topViewController()))
        << "the missing-content page until the detail exists";

    // Back to the list, so that the second tap opens from the same page as the first.
    navigation->popViewControllerAnimated(false);
    settle();
    std::string opened;
    // The slot is the seam between the list and the detail screen. The replacement notes what the
    // row hands over, the venue, its id and its name, and still returns a screen to push.
    KQShellScreens::stadiumDetail() = [&](const std::shared_ptr<Model>& venue, const std::string& id,
                                          const std::string& name) {
        opened = venue->ID() + "|" + id + "|" + name;
        return KQShellScreens::missingScreen();
    };
    ASSERT_TRUE(tapView(*cell));
    settle();
    EXPECT_EQ(opened, "2|2|场馆2");
}

// Both requests are under way when the page disappears. The list request must be cancelled, while
// the county request goes on and its answer is used.
TEST_F(StadiumListTest, LeavingThePageCancelsOnlyTheListRequest) {
    open(venuestest::venues(2));
    answerVenues(venuestest::venues(5, 10), 2.0);
    TableURLLoader::Answer counties;
    // The inner braces make data an array holding one county object, the shape that the county
    // list expects.
    counties.body = Json{{"code", "0"}, {"data", {{{"name", "西湖区"}, {"id", 330106}}}}}.dump();
    counties.delay = 2.0;
    answer(kCounties, counties);
    page->reloadStadiumData();
    page->getCityCountriesArray();
    settle();
    // Plays the page's disappearing without a navigation controller: the first false says that it
    // is going, the second that there is no animation.
    page->beginAppearanceTransition(false, false);
    page->endAppearanceTransition();
    // 3 s is beyond the 2 s delay of both answers, so the one that has not arrived by now was
    // cancelled and is not merely late.
    advance(3);
    EXPECT_TRUE(page->stadiumDataArray.empty()) << "the list answer was cancelled";
    EXPECT_FALSE(page->errorView) << "a cancelled request shows nothing";
    EXPECT_EQ(page->countriesArray(), std::vector<std::string>{"西湖区"}) << "the county request went on";
}

// The view appears once the list is scrolled further than four table heights; 4 * h + 1 is just
// past that mark. The scroll callback is called by hand after the offset is set.
TEST_F(StadiumListTest, BackToTopShowsPastFourTableHeights) {
    open(venuestest::venues(19));
    EXPECT_TRUE(page->upToTopView()->isHidden());
    const double h = page->tableView->frame().height();
    page->tableView->setContentOffset(Point(0, 4 * h + 1));
    page->scrollViewDidScroll(page->tableView.get());
    EXPECT_FALSE(page->upToTopView()->isHidden());
    page->upToTopPressed();
    // The top of this list lies at -108, not at 0, so the button has to return there.
    EXPECT_EQ(page->tableView->contentOffset().y, -108);
}

}  // namespace
