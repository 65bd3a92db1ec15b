// The discovery tab with stand-in pages: its pages per sport and the index
// shift to and from "other", pages made once and restarted for a new sport
// only when current, the search type of each page and the hidden button on
// the forum, the venue bar and its filter.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQVenueFilterModel.h"
#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQFindViewController.h"
#include "discovery/KQLiveDiscussionViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/UsageStatistics.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/discovery/DiscoveryTestSupport.h"

using namespace platform;
using namespace discoverytest;

namespace {

class FindTabTest : public DiscoveryTest {
protected:
    void go(long index) {
        tab->switchToPage(index);
        advance(0.2);
    }
    // The kind of the tab's current page ("forum" for the forum page).
    std::string currentKind() const {
        auto page = tab->currentPageObject();
        if (std::dynamic_pointer_cast<KQLiveDiscussionViewController>(page)) return "forum";
        auto fake = std::dynamic_pointer_cast<FakePage>(page);
        return fake ? fake->kind : "";
    }
    std::shared_ptr<FakePage> page(const std::string& kind) const {
        for (const auto& p : made)
            if (p->kind == kind) return p;
        return nullptr;
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& p : made) n += p->kind == kind;
        return n;
    }
    bool venueBarShown() const {
        return tab->stadiumRightNavigationView() && tab->stadiumRightNavigationView()->superview();
    }
};

TEST_F(FindTabTest, EachSportHasItsPagesAndOpensOnTheFirst) {
    struct Case {
        const char* sport;
        std::vector<std::string> titles;
        const char* first;
    };
    const Case cases[] = {
        {"basketball", {"球队", "场馆", "视频榜", "论坛"}, "teams"},
        {"football", {"球队", "场馆", "视频榜", "论坛"}, "teams"},
        {"other", {"场馆", "视频榜", "论坛"}, "stadium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        made.clear();
        KQUtility::setCurrentSportType(c.sport);
        openTab();
        EXPECT_EQ(tab->titleArray(), c.titles);
        EXPECT_EQ(tab->currentIndex(), 0);
        EXPECT_EQ(currentKind(), c.first);
        EXPECT_EQ(made.size(), 1u) << "only the first page is made";
        EXPECT_EQ(venueBarShown(), std::string(c.first) == "stadium");
        EXPECT_TRUE(containsText(tab->view(), "发现"));
    }
}

TEST_F(FindTabTest, EachPageOpensTheSearchOnItsKindAndTheForumHidesTheButton) {
    KQUtility::setCurrentSportType("basketball");
    openTab();
    const struct {
        long index;
        const char* kind;
        int searchType;
    } pages[] = {{1, "stadium", 4}, {2, "chart1", 2}, {3, "forum", -1}, {0, "teams", 3}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.kind);
        go(p.index);
        EXPECT_EQ(currentKind(), p.kind);
        EXPECT_EQ(venueBarShown(), std::string(p.kind) == "stadium");
        EXPECT_EQ(tab->searchButton()->isHidden(), p.searchType < 0);
        tab->searchButtonPressed();
        settle();
        auto search = std::dynamic_pointer_cast<KQAllSearchViewController>(topScreen());
        if (p.searchType < 0) {
            EXPECT_FALSE(search);
            continue;
        }
        ASSERT_TRUE(search);
        EXPECT_EQ(search->entryType(), p.searchType);
        nav->popViewControllerAnimated(false);
        settle();
    }
    // Every page was made once and kept; the venue page loaded once.
    EXPECT_EQ(count("teams"), 1);
    EXPECT_EQ(count("stadium"), 1);
    EXPECT_EQ(count("chart1"), 1);
    EXPECT_EQ(std::static_pointer_cast<FakeStadiumPage>(page("stadium"))->loads, 1);

    // A swipe that comes to rest on the forum hides the button too.
    go(0);
    tab->scrollView()->setContentOffset(Point(375 * 3, 0));
    tab->scrollViewDidEndDecelerating(tab->scrollView().get());
    settle();
    EXPECT_EQ(tab->currentIndex(), 3);
    EXPECT_TRUE(tab->searchButton()->isHidden());
}

TEST_F(FindTabTest, ChangingToAndFromOtherKeepsTheCurrentPage) {
    const struct {
        long from;
        const char* kindBefore;
        long shifted;
        const char* kindAfter;
        long back;
    } cases[] = {
        {0, "teams", 0, "stadium", 1},  // "other" has no teams page: the venue page gives way
        {1, "stadium", 0, "stadium", 1},
        {2, "chart1", 1, "chart1", 2},
        {3, "forum", 2, "forum", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kindBefore);
        made.clear();
        KQUtility::setCurrentSportType("basketball");
        openTab();
        go(c.from);
        ASSERT_EQ(currentKind(), c.kindBefore);
        changeSport("other");
        EXPECT_EQ(tab->currentIndex(), c.shifted);
        EXPECT_EQ(currentKind(), c.kindAfter);
        EXPECT_EQ(tab->titleArray().size(), 3u);
        EXPECT_EQ(tab->searchButton()->isHidden(), std::string(c.kindAfter) == "forum");
        // The page's view sits in the new strip at its new place.
        auto current = tab->currentPageObject();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->view()->superview(), tab->scrollView());
        EXPECT_DOUBLE_EQ(current->view()->frame().x(), 375.0 * static_cast<double>(c.shifted));
        changeSport("basketball");
        EXPECT_EQ(tab->currentIndex(), c.back);
        EXPECT_EQ(tab->titleArray().size(), 4u);
    }
}

TEST_F(FindTabTest, ANewBallSportRestartsTheCurrentPageAndTheOthersWhenShown) {
    KQUtility::setCurrentSportType("basketball");
    openTab();
    go(2);  // the chart
    go(0);  // back to the teams
    changeSport("football");
    EXPECT_EQ(tab->titleArray().size(), 4u);
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(page("teams")->reloads, 1);
    EXPECT_EQ(page("teams")->sport, "football");
    EXPECT_EQ(page("chart1")->reloads, 0) << "restarted only when it is next shown";
    go(2);
    EXPECT_EQ(page("chart1")->reloads, 1);
    go(0);
    EXPECT_EQ(page("teams")->reloads, 1) << "a page whose sport matches keeps its list";
    go(1);
    EXPECT_EQ(page("stadium")->reloads, 0) << "made for football: nothing to restart";
}

TEST_F(FindTabTest, TheFilterHidesTheTitleUntilTheSheetCloses) {
    KQUtility::setCurrentSportType("basketball");
    openTab();
    go(1);
    ASSERT_TRUE(tab->filterButton());
    EXPECT_EQ(tab->filterButton()->currentTitle(), "杭州");
    tab->filterButtonPressed();
    auto venues = std::static_pointer_cast<FakeStadiumPage>(page("stadium"));
    EXPECT_EQ(venues->filterOpens, 1);
    EXPECT_TRUE(tab->titleLabel()->isHidden());
    EXPECT_TRUE(tab->searchButton()->isHidden());

    // Closed without saving: the city stays; the title returns 0.25 s later.
    NotificationCenter::defaultCenter().post("REMOVEFILTERVIEW");
    advance(0.2);
    EXPECT_TRUE(tab->titleLabel()->isHidden());
    advance(0.1);
    EXPECT_FALSE(tab->titleLabel()->isHidden());
    EXPECT_FALSE(tab->searchButton()->isHidden());
    EXPECT_EQ(tab->filterButton()->currentTitle(), "杭州");

    // Saved: the chosen city names the button.
    tab->filterButtonPressed();
    NotificationCenter::defaultCenter().post(
        "REMOVEFILTERVIEW", nullptr, std::any(KQVenueFilterModel::initWithDictionary(Json{{"cityName", "上海"}})));
    advance(0.3);
    EXPECT_EQ(tab->filterButton()->currentTitle(), "上海");
    // The located city told by the page does the same.
    ASSERT_TRUE(venues->delegate.lock());
    venues->delegate.lock()->updateCityName("北京");
    EXPECT_EQ(tab->filterButton()->currentTitle(), "北京");
}

TEST_F(FindTabTest, TheTeamsPageReportsItsViewsAndTheTabItsOwn) {
    auto kit = std::make_shared<LocalUsageStatistics>();
    UsageStatistics::setShared(kit);
    KQUtility::setCurrentSportType("basketball");
    openTab();
    EXPECT_EQ(kit->openViews("find"), 1);
    EXPECT_EQ(kit->openViews("team_list"), 1);
    go(1);
    EXPECT_EQ(kit->openViews("team_list"), 0);
    go(0);
    EXPECT_EQ(kit->openViews("team_list"), 1);
    UsageStatistics::setShared(nullptr);
}

TEST_F(FindTabTest, WithoutAConnectionTheTabLoadsWithTheNoNetworkAlert) {
    Reachability::forceStatus(0);
    KQUtility::setCurrentSportType("basketball");
    openTab();
    advance(0.5);
    bool shown = false;
    for (const auto& w : Application::shared().windows())
        shown = shown || kqtest::containsTextPart(w, "您的手机网络不太顺畅！");
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {
// The pages stay in the strip when another is shown: a field of the page
// left gives up the keyboard, by a tap on a title or a swipe; a tap on the
// current page's own title leaves it be.
TEST_F(FindTabTest, AFieldOfThePageLeftGivesUpTheKeyboard) {
    KQUtility::setCurrentSportType("basketball");
    openTab();
    go(3);
    ASSERT_EQ(currentKind(), "forum");
    auto field = std::make_shared<TextField>(Rect(20, 200, 300, 40));
    tab->currentPageObject()->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(Keyboard::isVisible());
    go(3);
    EXPECT_TRUE(field->isFirstResponder()) << "the same page";
    go(0);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible()) << "no keyboard over the teams page";

    go(3);
    ASSERT_TRUE(field->becomeFirstResponder());
    tab->scrollView()->setContentOffset(Point(375 * 2, 0));
    tab->scrollViewDidEndDecelerating(tab->scrollView().get());
    settle();
    EXPECT_EQ(currentKind(), "chart1");
    EXPECT_FALSE(Keyboard::isVisible()) << "swiped away";
}
}  // namespace
