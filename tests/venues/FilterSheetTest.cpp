// The filter sheet over the host's view: saving stores "FILTERDIC" before
// announcing it, the county grid's size, the chosen county, closing by
// touch, picking a city, and the sheet opened without a network.

#include <memory>

#include "api/models/KQVenueFilterModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "tests/venues/VenuesTestSupport.h"
#include "venues/KQCityViewController.h"
#include "venues/KQFilterStadiumView.h"
#include "venues/KQStadiumViewController.h"
#include "tests/support/Taps.h"

using namespace platform;
using namespace venuestest;

namespace {

// County i is named 区i and has the id 1000 + i. Its button in the sheet has the tag 200 + i, so
// tag 201 stands for 区1 with the id 1001.
Json counties(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"name", "区" + std::to_string(i)}, {"id", 1000 + i}});
    return list;
}

// Opens the sheet the way the program does, through the venue list, so the tests cover what passes
// between the two: the sheet takes its city from the list, and the list loads again after a save.
class FilterSheetTest : public VenuesTest {
protected:
    void SetUp() override {
        VenuesTest::SetUp();
        // Without locating, the list goes straight to the stored city and no prompt gets in the
        // way.
        noLocating();
        loadCities();
        UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    }
    // The list settled on 杭州市 with `n` counties, then the sheet opened.
    std::shared_ptr<KQFilterStadiumView> openSheet(int n) {
        // The answers are in place before the page loads. Each call makes a new page, so a test
        // can open sheets with different counties one after another.
        answerCounties(counties(n));
        answerVenues(venuestest::venues(3));
        makePage();
        page->loadDataWithReloadLocation();
        // The list must have settled on its city before the sheet is created, because the sheet
        // shows that city.
        settle();
        page->creatFilterView();
        AnimationClock::finishAll();
        settle();
        return shownSheet();
    }
    // The sheet as it lies over the host's view.
    std::shared_ptr<KQFilterStadiumView> shownSheet() {
        // Searches the host's view instead of asking the page, which also proves that the sheet is
        // really on screen. Null when there is none.
        return std::dynamic_pointer_cast<KQFilterStadiumView>(kqtest::findView(host->view(), "KQFilterStadiumView"));
    }
    // Needs a county area, which is missing after a failed county request or for a city without an
    // id.
    std::shared_ptr<const Button> areaButton(const std::shared_ptr<KQFilterStadiumView>& sheet, int tag) {
        return std::dynamic_pointer_cast<const Button>(sheet->areaBgView()->viewWithTag(tag));
    }
    bool chosen(const std::shared_ptr<const Button>& b) {
        // The title colour is the visible mark of the choice. A missing button counts as not
        // chosen.
        return b && b->currentTitleColor() == Color::rgb(255, 60, 60);
    }
    void tapAndSettle(const std::shared_ptr<const View>& v) {
        ASSERT_TRUE(tapView(*v));
        settle();
    }
};

TEST_F(FilterSheetTest, SheetShowsTheListsCityAndItsCounties) {
    auto sheet = openSheet(4);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), host->view());
    // The sheet starts 20 below the top and reaches the bottom of the window: 20 + 647 = 667.
    EXPECT_EQ(sheet->frame(), Rect(0, 20, 375, 647));
    EXPECT_EQ(sheet->cityName(), "杭州市");
    EXPECT_EQ(sheet->cityId(), 330100);
    EXPECT_TRUE(containsTextPart(sheet, "筛选"));
    EXPECT_TRUE(containsTextPart(sheet, "支持赛事直播"));
    EXPECT_TRUE(containsTextPart(sheet, "区3"));
    EXPECT_TRUE(chosen(areaButton(sheet, KQFilterStadiumView::kAllTag)));
    EXPECT_FALSE(sheet->liveSwitch()->isOn());
    // A second call while the sheet is open must leave it in place and not lay another over it.
    page->creatFilterView();
    EXPECT_EQ(page->filterView(), sheet) << "one sheet at a time";
}

TEST_F(FilterSheetTest, CountyGridGrowsByFiftyARow) {
    struct Case {
        int counties;
        double height;
    };
    // The height is 106 plus 50 for each row of up to three counties: 3 counties fill one row
    // (156), 4 need a second (206) and 7 a third (256). With no county the 106 remain.
    for (const auto& c : {Case{0, 106}, Case{3, 156}, Case{4, 206}, Case{7, 256}}) {
        auto sheet = openSheet(c.counties);
        SCOPED_TRACE(c.counties);
        EXPECT_EQ(sheet->areaBgView()->frame().height(), c.height);
        EXPECT_EQ(sheet->bgScrollView()->contentSize().height, c.height + 120);
        // The content is shown in full until it would pass 667 - 174 = 493, and scrolls beyond
        // that. The tallest case here needs 256 + 120 = 376. The save button sits directly below
        // the visible part.
        const double visible = std::min(c.height + 120, 667.0 - 174);
        EXPECT_EQ(sheet->bgScrollView()->frame().height(), visible);
        EXPECT_EQ(sheet->saveButton()->frame(), Rect(15, visible, 345, 45));
        if (c.counties == 7) {
            // Tag 206 is the seventh county, index 6, so it is in the first column of the third
            // row, at y = 106 + 2 * 50 = 206.
            auto last = areaButton(sheet, 206);
            ASSERT_TRUE(last);
            EXPECT_EQ(last->frame(), Rect(20, 206, 90, 35)) << "the seventh starts the third row";
            // Three buttons of 90 and two margins of 20 take 310 of the 375, and the remaining 65
            // make two gaps of 32.5. The third column therefore starts at 20 + 2 * 122.5 = 265 and
            // ends at 355, 20 from the edge.
            EXPECT_EQ(areaButton(sheet, 202)->frame().x(), 20 + 2 * (90 + (375 - 310) / 2.0));
        }
        // The sheet is taken away and its animation ended, so the next case starts with none on
        // screen.
        page->removeFilterView();
        AnimationClock::finishAll();
        settle();
    }
}

TEST_F(FilterSheetTest, SaveStoresTheFilterBeforeAnnouncingIt) {
    auto sheet = openSheet(3);
    tapAndSettle(sheet->liveSwitch());
    EXPECT_TRUE(sheet->liveSwitch()->isOn());
    tapAndSettle(areaButton(sheet, 201));
    EXPECT_TRUE(chosen(areaButton(sheet, 201)));
    EXPECT_FALSE(chosen(areaButton(sheet, KQFilterStadiumView::kAllTag)));

    Json seenStored;
    std::shared_ptr<KQVenueFilterModel> seenObject;
    // The observer reads the stored filter while the notification is being delivered. If the sheet
    // stored it after posting, this would pick up the old value, which a check after the tap could
    // not show.
    auto token = NotificationCenter::defaultCenter().addObserver(
        "REMOVEFILTERVIEW", nullptr, [&](const Notification& n) {
            seenStored = KQUtility::filterDic();
            // The cast throws if the notification carries anything other than a filter model.
            seenObject = std::any_cast<std::shared_ptr<KQVenueFilterModel>>(n.object);
        });
    // Saving makes the list load again, so its answer is set before the tap.
    answerVenues(venuestest::venues(1));
    tapAndSettle(sheet->saveButton());
    NotificationCenter::defaultCenter().removeObserver(token);
    // The two arrays run in parallel: the name and the id of a county share an index. The switch
    // is stored as the number 1, and countyId is the id of the chosen county, not its index or
    // tag.
    const Json expected = {{"cityName", "杭州市"},
                           {"cityId", 330100},
                           {"countriesNameArray", {"区0", "区1", "区2"}},
                           {"countriesIdArray", {1000, 1001, 1002}},
                           {"isLive", 1},
                           {"countyId", 1001}};
    EXPECT_EQ(seenStored, expected);
    ASSERT_TRUE(seenObject);
    EXPECT_EQ(seenObject->cityName(), std::optional<std::string>("杭州市"));
    EXPECT_EQ(seenObject->cityId(), std::optional<long long>(330100));
    EXPECT_EQ(seenObject->countriesNameArray(), (std::vector<std::string>{"区0", "区1", "区2"}));
    EXPECT_EQ(seenObject->countriesIdArray(), expected["countriesIdArray"]);
    EXPECT_EQ(seenObject->isLive(), std::optional<long long>(1));
    EXPECT_EQ(seenObject->countyId(), std::optional<long long>(1001));
    EXPECT_EQ(UserDefaults::standard().object("user_selectedCityId_key"), 330100);
    EXPECT_TRUE(UserDefaults::standard().boolean("Has_user_selectedCity_key"));
    // The last list request is the one the save caused; it must carry both choices, with the
    // switch turned into a business type.
    auto b = bodies(kList).back();
    EXPECT_EQ(b["countyId"], 1001);
    EXPECT_EQ(b["businessType"], "直播");
    AnimationClock::finishAll();
    settle();
    EXPECT_FALSE(page->filterView());
    EXPECT_FALSE(sheet->superview());
}

TEST_F(FilterSheetTest, StoredFilterOpensAsSavedAndAnUnknownCountyBecomesAll) {
    // This stored filter names no city; the sheet still gets its city from the list. It has to be
    // stored before the sheet is created.
    KQUtility::setFilterDic({{"isLive", 1}, {"countyId", 1001}});
    auto sheet = openSheet(3);
    EXPECT_TRUE(sheet->liveSwitch()->isOn());
    EXPECT_TRUE(chosen(areaButton(sheet, 201)));
    EXPECT_EQ(sheet->countyId(), 1001);
    page->removeFilterView();
    AnimationClock::finishAll();

    // 4242 is not among 1000 to 1002. The sheet falls back to the button for all counties, and its
    // id becomes 0 too, so a save cannot write back a county that the user does not see as chosen.
    KQUtility::setFilterDic({{"isLive", 0}, {"countyId", 4242}});
    sheet = openSheet(3);
    EXPECT_TRUE(chosen(areaButton(sheet, KQFilterStadiumView::kAllTag)));
    EXPECT_EQ(sheet->countyId(), 0) << "as shown";
    EXPECT_EQ(sheet->filterDictionary()["countyId"], 0);
}

TEST_F(FilterSheetTest, TouchOutsideClosesWithoutSaving) {
    // Includes a city name so that a rewrite of the stored filter would show in the comparison
    // below.
    KQUtility::setFilterDic({{"isLive", 0}, {"countyId", 0}, {"cityName", "杭州市"}});
    auto sheet = openSheet(2);
    int posts = 0;
    bool withObject = true;
    // Closing posts the same notification as saving; the absent object is what tells the two
    // apart.
    auto token = NotificationCenter::defaultCenter().addObserver("REMOVEFILTERVIEW", nullptr,
                                                                 [&](const Notification& n) {
                                                                     ++posts;
                                                                     withObject = n.object.has_value();
                                                                 });
    // An equal count afterwards proves that closing did not load the list again.
    const size_t before = requestsTo(kList).size();
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(187, 640), *page->filterView()));  // below the content
    NotificationCenter::defaultCenter().removeObserver(token);
    AnimationClock::finishAll();
    settle();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(withObject);
    EXPECT_EQ(KQUtility::filterDic(), Json({{"isLive", 0}, {"countyId", 0}, {"cityName", "杭州市"}}));
    EXPECT_EQ(requestsTo(kList).size(), before);
    EXPECT_FALSE(page->filterView());
}

TEST_F(FilterSheetTest, PickingACityClearsTheCountiesBeforeAskingForTheNewOnes) {
    auto sheet = openSheet(3);
    // A county is chosen first, so that there is something for the change of city to clear.
    tapAndSettle(areaButton(sheet, 202));
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(200, 20 + 44 + 90), *sheet));  // the city row, right of its label
    settle();
    auto picker = sheet->cityPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(navigation->presentedViewController(), picker);
    AnimationClock::finishAll();
    settle();

    // With the county request failing, no new counties can replace the old ones. Whatever the
    // filter holds afterwards is what the change of city itself left there, which shows that the
    // clearing does not depend on an answer.
    fail(kCounties, kURLErrorTimedOut);
    // Calls the handler directly, as a tap on a city in the picker would.
    picker->citySelectedHandler()("上海市", 310100);
    settle();
    EXPECT_EQ(bodies(kCounties).back()["cityId"], 310100);
    EXPECT_EQ(sheet->countyId(), 0);
    EXPECT_FALSE(sheet->areaBgView()) << "a failed request on a network builds no county area";
    // The button moves up into the place of the missing county area. An area with no counties
    // would still put it at 106 + 120 = 226.
    EXPECT_EQ(sheet->saveButton()->frame().y(), 170);
    Json saved = sheet->filterDictionary();
    EXPECT_EQ(saved["countriesNameArray"], Json::array()) << "never another city's counties";
    EXPECT_EQ(saved["countriesIdArray"], Json::array());
    EXPECT_EQ(saved["cityName"], "上海市");

    answerCounties(Json::array({{{"name", "浦东新区"}, {"id", 310115}}}));
    // Picking the same city again repeats the request, so a failed one can be made good this way.
    picker->citySelectedHandler()("上海市", 310100);
    settle();
    EXPECT_TRUE(containsTextPart(sheet, "浦东新区"));
    // Tells the sheet that the picker has closed; it is called by hand because the choice was too.
    sheet->chooseCityFinished();
    EXPECT_EQ(sheet->cityLabel()->text(), "上海市");
}

TEST_F(FilterSheetTest, OffTheNetworkRowsAreBuiltAndTheFailViewRetries) {
    answerCounties(counties(2));
    answerVenues(venuestest::venues(3));
    makePage();
    page->loadDataWithReloadLocation();
    settle();
    // The network goes away after the list has loaded, so the page has a city and the sheet alone
    // meets the failure.
    Reachability::forceStatus(0);
    fail(kCounties, kURLErrorNotConnectedToInternet);
    // From here on the county requests counted are the sheet's own.
    loader->clearRequests();
    page->creatFilterView();
    settle();
    auto sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(page->filterView(), sheet);
    EXPECT_FALSE(sheet->isReachable());
    EXPECT_TRUE(sheet->cityLabel()) << "the city row is built off the network too";
    // The request is sent even though the network is known to be down.
    EXPECT_EQ(bodies(kCounties).size(), 1u);
    ASSERT_TRUE(sheet->failView());
    EXPECT_TRUE(containsTextPart(sheet, "您的手机网络不太顺畅"));

    // The answer and the network are both back before the tap, since the retry uses them at once.
    answerCounties(counties(2));
    Reachability::forceStatus(2);
    // The last subview of the fail view is the one that takes the tap.
    tapAndSettle(sheet->failView()->subviews().back());
    AnimationClock::finishAll();
    settle();
    EXPECT_EQ(bodies(kCounties).size(), 2u) << "the tap repeats the county request";
    EXPECT_FALSE(sheet->failView());
    EXPECT_FALSE(containsTextPart(sheet, "您的手机网络不太顺畅"));
    EXPECT_TRUE(containsTextPart(sheet, "区1"));
    EXPECT_TRUE(sheet->saveButton());
}

TEST_F(FilterSheetTest, CityIdZeroSendsNoCountyRequest) {
    // Opens with two counties, so that the missing area at the end shows that it was removed and
    // not that it was never built.
    auto sheet = openSheet(2);
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(200, 20 + 44 + 90), *sheet));  // the city row
    settle();
    auto picker = sheet->cityPicker();
    ASSERT_TRUE(picker);
    AnimationClock::finishAll();
    settle();
    // Drops the request made for the first city, so that an empty list below speaks for the new
    // one.
    loader->clearRequests();
    picker->citySelectedHandler()("上海市", 0);  // a city without its id
    settle();
    EXPECT_EQ(sheet->cityId(), 0);
    EXPECT_TRUE(bodies(kCounties).empty());
    EXPECT_FALSE(sheet->areaBgView());
}

}  // namespace
