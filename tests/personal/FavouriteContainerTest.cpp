// The favourites container: tabs and pages by sport, the edit button shown
// by the lists' reports, edit mode for the shown page only and ended when
// the page changes, the first appearance loading the games once, and a
// list leaving edit mode by itself (a row tapped; not the last row removed).

#include <gtest/gtest.h>

#include "personal/KQAllCollectViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/FavouriteTestSupport.h"
#include "widgets/JHeaderMenu.h"

using namespace favtest;
using platform::Json;
using L = KQCollectViewController;

namespace {

// Every test here opens the container with open() on the host's navigation controller and then
// acts through the screen itself. Tabs are changed by tapping a title, so the header menu's own
// handling of disabled titles is tested as well.
class FavouriteContainerTest : public FavouriteTest {
protected:
    // The sport reaches the container through the stored setting alone, since init() takes no
    // argument, so it must be written before the screen is made. settle() comes before the return
    // so that a caller can count the first requests at once.
    KQAllCollectViewController::Ptr open(const std::string& sport = "basketball") {
        platform::UserDefaults::standard().setString("FAVORITESPORT", sport);
        auto screen = KQAllCollectViewController::init();
        host->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // A finger on the tab's title in the header menu.
    void selectTab(const KQAllCollectViewController::Ptr& screen, long long index) {
        // The title must be tappable: calling this for the tab already shown fails, because its
        // title is disabled. A failed ASSERT in this helper leaves the helper only, and the
        // calling test goes on.
        ASSERT_TRUE(tapTitled(*screen->headerMenu(), screen->titleArray().at(static_cast<size_t>(index))));
        advance(0.2);
    }
    // The button's title is the visible sign of the mode: "编辑" outside edit mode and "完成" in it.
    static std::string editTitle(const KQAllCollectViewController::Ptr& screen) {
        return screen->editButton()->titleLabel()->text();
    }
};

TEST_F(FavouriteContainerTest, TabsAndPagesBySport) {
    // titles and kinds run in parallel: entry i of both describes page i.
    struct Case {
        const char* sport;
        std::vector<std::string> titles;
        std::vector<unsigned long> kinds;
    };
    for (const Case& c : {Case{"basketball",
                               {"比赛", "联赛", "视频", "球队", "场馆"},
                               {L::Games, L::Leagues, L::Videos, L::Teams, L::Stadiums}},
                          Case{"other", {"比赛", "视频", "场馆"}, {L::Games, L::Videos, L::Stadiums}}}) {
        SCOPED_TRACE(c.sport);
        auto screen = open(c.sport);
        EXPECT_EQ(screen->titleArray(), c.titles);
        // One page of 375 points for each tab: five tabs give 1875, three give 1125.
        EXPECT_DOUBLE_EQ(screen->scrollView()->contentSize().width, 375.0 * c.titles.size());
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            // The first tab is shown on opening: its title (disabled) takes no tap.
            if (i > 0) selectTab(screen, static_cast<long long>(i));
            // A page's index is its place among the tabs, not its kind: page 1 holds leagues for
            // basketball but videos for the other sport.
            auto& list = screen->listOfPage(static_cast<long long>(i));
            ASSERT_TRUE(list);
            EXPECT_EQ(list->collectType, c.kinds[i]);
            // Showing a page for the first time must ask for its list exactly once, the first page
            // on opening and the others when their tab is tapped.
            EXPECT_EQ(requestsTo(listPath(c.kinds[i])).size(), 1u);
            EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x, 375.0 * i);
        }
        // Without tabs of their own, the league and team lists are not made at all and their
        // accessors stay null.
        if (std::string(c.sport) == "other") {
            EXPECT_FALSE(screen->leagueCollectVC());
            EXPECT_FALSE(screen->teamCollectVC());
            EXPECT_TRUE(requestsTo(listPath(L::Leagues)).empty());
        }
        // The next case starts from the bare host with nothing recorded. If the requests were
        // kept, the games would count 2 in the second case instead of the expected 1.
        host->navigationController()->popToViewController(host.get(), false);
        settle();
        loader->clear();
        loader->clearRequests();
    }
}

TEST_F(FavouriteContainerTest, TheEditButtonFollowsTheListsReports) {
    // An empty list and a filled one side by side, so that the button has to change with each tab.
    answer(listPath(L::Games), page(L::Games, Json::array()));
    answer(listPath(L::Leagues), page(L::Leagues, entries(L::Leagues, 1)));
    auto screen = open();
    EXPECT_TRUE(screen->editButton()->isHidden());
    EXPECT_TRUE(kqtest::containsText(screen->view(), "您还没有收藏任何比赛"));
    selectTab(screen, 1);
    EXPECT_FALSE(screen->editButton()->isHidden());
    selectTab(screen, 0);  // an existing list: shown by its rows
    EXPECT_TRUE(screen->editButton()->isHidden());
}

TEST_F(FavouriteContainerTest, EditModeIsTheShownPagesAndEndsWhenThePageChanges) {
    for (unsigned long kind : {L::Games, L::Leagues, L::Videos, L::Teams, L::Stadiums})
        answer(listPath(kind), page(kind, entries(kind, 2)));
    auto screen = open();
    // The venues are visited so that a second list exists when edit mode starts. Its flag staying
    // false shows that the mode goes to the shown page and not to every list made so far.
    selectTab(screen, 4);  // venues made first
    selectTab(screen, 3);
    screen->editOrfinish();
    EXPECT_EQ(editTitle(screen), "完成");
    EXPECT_TRUE(screen->teamCollectVC()->isEdit);
    EXPECT_FALSE(screen->stadiumCollectVC()->isEdit);
    // The tab already shown keeps edit mode: its title is disabled and a
    // finger on it reaches no button.
    EXPECT_FALSE(tapTitled(*screen->headerMenu(), "球队"));
    advance(0.2);
    EXPECT_TRUE(screen->isEdit());
    EXPECT_TRUE(screen->teamCollectVC()->isEdit);
    // Another tab: the old page leaves it first, the new one opens out of it.
    selectTab(screen, 1);
    // The container's flag, the button's title and both lists must agree, otherwise the next press
    // of the button would turn the mode the wrong way.
    EXPECT_FALSE(screen->isEdit());
    EXPECT_EQ(editTitle(screen), "编辑");
    EXPECT_FALSE(screen->teamCollectVC()->isEdit);
    EXPECT_FALSE(screen->leagueCollectVC()->isEdit);
}

TEST_F(FavouriteContainerTest, TheGamesLoadOnceAtFirstAndTheShownListReloadsOnEachReturn) {
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 1)));
    answer(listPath(L::Videos), page(L::Videos, entries(L::Videos, 1)));
    auto screen = open();
    // The first appearance must not also count as a return, which would make this 2.
    EXPECT_EQ(requestsTo(listPath(L::Games)).size(), 1u);
    auto pushed = std::make_shared<platform::ViewController>();
    host->navigationController()->pushViewController(pushed, false);
    settle();
    host->navigationController()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(requestsTo(listPath(L::Games)).size(), 2u);
    selectTab(screen, 2);
    host->navigationController()->pushViewController(std::make_shared<platform::ViewController>(), false);
    settle();
    host->navigationController()->popViewControllerAnimated(false);
    settle();
    // Videos were asked once when the tab was tapped and once on the return. The games stay at 2
    // because a hidden page is not reloaded.
    EXPECT_EQ(requestsTo(listPath(L::Videos)).size(), 2u);
    EXPECT_EQ(requestsTo(listPath(L::Games)).size(), 2u);
}

TEST_F(FavouriteContainerTest, ARowTappedWhileEditingEndsEditModeAndOpensTheRow) {
    answer(listPath(L::Teams), page(L::Teams, entries(L::Teams, 2)));
    std::string opened;
    KQShellScreens::teamDetail() = [&](const std::string& id, bool) {
        opened = id;
        return std::make_shared<platform::ViewController>();
    };
    auto screen = open();
    selectTab(screen, 3);
    screen->editOrfinish();
    auto& list = screen->teamCollectVC();
    // Rows count from 0, so row 1 is the second entry and its id is "t2".
    list->didSelectRowAtIndexPath(list->tableView.get(), {0, 1});
    settle();
    // Nothing calls editOrfinish() a second time: the list drops the mode on the tap, and the
    // container's flag and title have to follow it.
    EXPECT_FALSE(list->isEdit);
    EXPECT_FALSE(screen->isEdit());
    EXPECT_EQ(editTitle(screen), "编辑");
    EXPECT_EQ(opened, "t2");
}

TEST_F(FavouriteContainerTest, RemovingTheLastRowShowsTheEmptyViewAndStaysInEditMode) {
    answer(listPath(L::Games), page(L::Games, entries(L::Games, 1)));
    answer(listPath(L::Leagues), page(L::Leagues, entries(L::Leagues, 1)));
    answer(kRemovePath, {{"code", 0}});
    auto screen = open();
    selectTab(screen, 1);
    screen->editOrfinish();
    tapDelete(screen->leagueCollectVC(), 0);
    settle();
    EXPECT_TRUE(screen->leagueCollectVC()->dataArray.empty());
    EXPECT_TRUE(kqtest::containsText(screen->view(), "您还没有收藏任何联赛"));
    EXPECT_EQ(editTitle(screen), "完成");
    // A list that is empty when shown hides the button, but here it has to stay, as it is the way
    // out of the mode that is still on.
    EXPECT_FALSE(screen->editButton()->isHidden());
    EXPECT_TRUE(screen->leagueCollectVC()->isEdit);
    EXPECT_TRUE(screen->isEdit());
    // The button still ends edit mode.
    screen->editOrfinish();
    EXPECT_FALSE(screen->leagueCollectVC()->isEdit);
    EXPECT_EQ(editTitle(screen), "编辑");
}

}  // namespace
