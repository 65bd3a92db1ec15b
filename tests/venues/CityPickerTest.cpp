// The city picker: sections by pinyin initial in the city list's order, the
// hot section, the ticks, a choice (handler, stored city, listener after the
// dismissal), the located row, and locating without an opener's text.

#include <memory>

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/venues/VenuesTestSupport.h"
#include "venues/KQCityTableViewCell.h"
#include "venues/KQCityViewController.h"

using namespace platform;
using namespace venuestest;

namespace {

// Stands for the screen that opened the picker. It counts the calls and notes, at the moment of
// the call, whether the picker had already left the presenter; checking afterwards could not tell
// the two orders apart.
class Opener : public ChooseCityDelegate {
public:
    int finished = 0;
    bool pickerGoneFirst = false;
    std::shared_ptr<ViewController> presenter;
    void chooseCityFinished() override {
        ++finished;
        // Stays false without a presenter, or while the presenter still shows something.
        pickerGoneFirst = presenter && !presenter->presentedViewController();
    }
};

class CityPickerTest : public VenuesTest {
protected:
    void SetUp() override {
        VenuesTest::SetUp();
        // The three H cities are out of alphabetical order (Hangzhou, Hefei, Haikou), so a picker
        // that sorted them would be noticed. The ball has no pinyin initial and belongs under "#",
        // and 北京 is spelled without its suffix for the located row's test. The second array is the
        // hot list, in an order of its own.
        loadCities(Json::array({{{"id", 1}, {"name", "杭州市"}},
                                {{"id", 2}, {"name", "合肥市"}},
                                {{"id", 3}, {"name", "北京"}},
                                {{"id", 4}, {"name", "海口市"}},
                                {{"id", 5}, {"name", "🏀"}},
                                {{"id", 6}, {"name", "上海市"}}}),
                   Json::array({{{"id", 6}, {"name", "上海市"}}, {{"id", 1}, {"name", "杭州市"}}}));
        host = std::make_shared<ViewController>();
        navigation = std::make_shared<NavigationController>(host);
        navigation->setNavigationBarHidden(true);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        settle();
    }
    // Presents a new picker with a new opener, so the opener's count starts at 0 on each call,
    // while chosen keeps growing until a test clears it. A null text means that the opener knows
    // no city and the picker has to locate by itself.
    std::shared_ptr<KQCityViewController> open(const std::optional<std::string>& located) {
        picker = KQCityViewController::initWithCitySelectedHandler(
            [this](const std::string& name, long long id) { chosen.emplace_back(name, id); }, located);
        opener = std::make_shared<Opener>();
        // The host presents the picker, but the tests look for it on the navigation controller
        // around the host, so that is the presenter to watch.
        opener->presenter = navigation;
        picker->delegate = opener;
        host->presentViewController(picker, true);
        // Ends the opening animation, so that a later close starts from a fully presented picker.
        AnimationClock::finishAll();
        settle();
        return picker;
    }
    std::shared_ptr<KQCityTableViewCell> row(int section, int r) {
        auto table = picker->cityTableView();
        // The row is scrolled into view and laid out first, so that there is a cell to return. The
        // result is null if the cell is of another class.
        table->scrollToRowAtIndexPath(IndexPath{section, r}, TableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<KQCityTableViewCell>(table->cellForRowAtIndexPath(IndexPath{section, r}));
    }
    void tap(int section, int r) {
        auto cell = row(section, r);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapView(*cell));
        // The closing animation has to end before the opener's count is read, because the opener
        // is told after the dismissal.
        AnimationClock::finishAll();
        settle();
    }

    std::shared_ptr<KQCityViewController> picker;
    std::shared_ptr<Opener> opener;
    std::vector<std::pair<std::string, long long>> chosen;
};

TEST_F(CityPickerTest, SectionsFollowThePinyinInitialInListOrder) {
    open(std::string("杭州市"));
    // The two named sections come first, then "#", then the initials. The section numbers used by
    // the other tests follow from this order: 0 is the located city, 1 the hot cities, 2 "#", 3 B,
    // 4 H and 5 S.
    EXPECT_EQ(picker->sortArray, (std::vector<std::string>{"定位城市", "热门城市", "#", "B", "H", "S"}));
    EXPECT_EQ(picker->cityDic().at("H"), (std::vector<std::string>{"杭州市", "合肥市", "海口市"})) << "not sorted";
    EXPECT_EQ(picker->cityDic().at("#"), std::vector<std::string>{"🏀"});
    EXPECT_EQ(picker->cityDic().at("热门城市"), (std::vector<std::string>{"上海市", "杭州市"}));
    EXPECT_EQ(picker->cityDic().at("定位城市"), std::vector<std::string>{"杭州市"});
    EXPECT_TRUE(picker->supportedCity());
    EXPECT_TRUE(containsTextPart(picker->view(), "城市选择"));
}

TEST_F(CityPickerTest, WithoutHotCitiesThereIsNoHotSection) {
    // SetUp has already loaded a hot list, so both the one in memory and the stored one are
    // dropped before the cities are loaded again with an empty hot list.
    kqstate::resetCityMemory();
    UserDefaults::standard().remove("hot_city_info_key");
    loadCities(sampleCities(), Json::array());
    open(std::string("杭州市"));
    EXPECT_EQ(picker->sortArray, (std::vector<std::string>{"定位城市", "B", "H", "N", "S"}));
}

TEST_F(CityPickerTest, ChosenCityIsTickedInHotAndInitialSections) {
    // City 1 is 杭州市, which appears three times: as the located row, as the second hot city (1, 1)
    // and as the first H city (4, 0). The tick is expected in the last two places and not on their
    // neighbours.
    UserDefaults::standard().setInteger("user_selectedCityId_key", 1);
    open(std::string("杭州市"));
    EXPECT_FALSE(row(0, 0)->isChosen()) << "the located row never shows the tick";
    EXPECT_TRUE(row(1, 1)->isChosen());
    EXPECT_FALSE(row(1, 0)->isChosen());
    EXPECT_TRUE(row(4, 0)->isChosen());
    EXPECT_FALSE(row(4, 1)->isChosen());
}

TEST_F(CityPickerTest, ChoiceCallsTheHandlerStoresItAndTellsTheOpenerAfterClosing) {
    open(std::string("杭州市"));
    // Section 4 is H and its second row is 合肥市, whose id is 2.
    tap(4, 1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(std::string("合肥市"), 2LL));
    EXPECT_EQ(UserDefaults::standard().object("user_selectedCityId_key"), 2);
    EXPECT_TRUE(UserDefaults::standard().boolean("Has_user_selectedCity_key"));
    EXPECT_EQ(opener->finished, 1);
    EXPECT_TRUE(opener->pickerGoneFirst);
}

TEST_F(CityPickerTest, LocatedRowFollowsWhetherTheCityIsUsable) {
    struct Case {
        std::string given, shown;
        bool tappable;
        size_t handlerCalls;
    };
    // The three outcomes: a listed city calls the handler and closes the picker; a city not in the
    // list gets a suffix and does not react; 北京市 is accepted although the list spells it 北京, so
    // the picker closes and tells the opener, but the handler is not called.
    for (const auto& c : {Case{"杭州市", "杭州市", true, 1}, Case{"青岛市", "青岛市(暂不支持)", false, 0},
                          Case{"北京市", "北京市", true, 0}}) {
        SCOPED_TRACE(c.given);
        // The choices of the case before would otherwise be counted again.
        chosen.clear();
        open(c.given);
        EXPECT_EQ(row(0, 0)->contentTextLabel()->text(), c.shown);
        tap(0, 0);
        EXPECT_EQ(chosen.size(), c.handlerCalls);
        EXPECT_EQ(opener->finished, c.tappable ? 1 : 0);
        // A row that does not react leaves the picker open, so it is closed by hand before the
        // next case presents another one.
        if (!c.tappable) {
            EXPECT_EQ(navigation->presentedViewController(), picker) << "not tappable";
            picker->leftButtonPressed();
            AnimationClock::finishAll();
            settle();
        }
    }
}

TEST_F(CityPickerTest, CloseButtonStoresNothingAndCallsNoOne) {
    open(std::string("杭州市"));
    ASSERT_TRUE(tapView(*picker->leftItem()));
    AnimationClock::finishAll();
    settle();
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(opener->finished, 0);
    // The key must be absent altogether, not merely hold an old value.
    EXPECT_FALSE(UserDefaults::standard().has("user_selectedCityId_key"));
}

TEST_F(CityPickerTest, WithoutATextThePickerLocatesWhenItMay) {
    struct Case {
        std::string what;
        int network;
        std::string city;
        std::string shown;
    };
    // Network status 2 is the one that locates here; 0 and 1 both end in the failure text, even
    // though 上海市 is in the list. A located name without its suffix, 杭州, leaves the row at its
    // waiting text instead of being matched to 杭州市.
    for (const auto& c :
         {Case{"no network", 0, "杭州市", "定位失败"}, Case{"usable", 2, "杭州市", "杭州市"},
          Case{"short name", 2, "杭州", "正在定位"}, Case{"unsupported", 2, "青岛市", "青岛市(暂不支持)"},
          Case{"mobile data", 1, "上海市", "定位失败"}}) {
        SCOPED_TRACE(c.what);
        // The network and the position are arranged before the picker opens, since it has no text
        // to show and starts from these.
        Reachability::forceStatus(c.network);
        locateAt(30.27, 120.15, c.city);
        open(std::nullopt);
        // Gives the located answer time to arrive before the row is read.
        advance(1);
        EXPECT_EQ(row(0, 0)->contentTextLabel()->text(), c.shown);
        picker->leftButtonPressed();
        AnimationClock::finishAll();
        settle();
    }
}

}  // namespace
