#pragma once
// The discovery tab ("发现"): a title bar with the search button, a tab strip
// and a paged strip of pages for the current sport: all teams (not for sport
// "other"), the venue list of one city, the seven-day video chart and the
// forum. Each page is made the first time it is shown and kept for the
// tab's life; the page shown is brought up to the current sport after every
// change of page or sport. While the venue page is shown, a city button in
// the title bar opens the venue filter sheet.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"
#include "shell/KQStadiumListPage.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQFindViewController : public KQRootViewController,
                             public JHeaderMenuDelegate,
                             public platform::ScrollViewDelegate,
                             public StadiumDelegate {
public:
    enum class Page { Teams, Stadium, VideoChart, Forum, None };

    static std::shared_ptr<KQFindViewController> init();

    // The tab titles of a sport, in page order (three for "other").
    static std::vector<std::string> initTitleArrayWithSportType(const std::string& sportType);
    // The page at an index for a sport (None past the last).
    static Page pageAt(long index, const std::string& sportType);
    // The search type the search button opens for a page (-1: no search).
    static int searchTypeForPage(Page page);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Makes a page current as a tab tap does, and selects its tab.
    void switchToPage(long index);
    void updateCityName(const std::string& cityName) override;
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;
    void changeFilterButton(const platform::Notification& notification);
    void searchButtonPressed();
    void filterButtonPressed();

    // The current page object (null before it is first shown).
    std::shared_ptr<platform::ViewController> currentPageObject() const;

    long currentIndex() const { return currentIndex_; }
    std::shared_ptr<const platform::Button> filterButton() const { return filterButton_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<const platform::Button> searchButton() const { return searchButton_; }
    std::shared_ptr<const platform::View> stadiumRightNavigationView() const { return stadiumRightNavigationView_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<KQFindViewController> self();
    KQStadiumListPage* stadiumPage() const;
    void createContentView();
    void removeContentView();
    void createTitleView();
    void initTabBarView();
    void initScrollView();
    void createViewWithPageIndex();
    void placePage(const std::shared_ptr<platform::ViewController>& page, bool created);
    void createTeamPage();
    void createStadiumPage();
    void createHotVideoPage();
    void createLiveDisscussionPage();
    void createStadiumNavigationItem();
    void removeStadiumBar();
    void applySearchButtonRule();
    // Ends editing in the page strip when the page at `index` replaces the current one.
    void leavePageFor(long index);
    void reloadData();
    void showTitleLabelAndSearchButton();

    platform::ObserverToken filterObserver_;
    std::string sportType_;
    std::vector<std::string> titleArray_;
    long currentIndex_ = 0;
    bool needReAddSubviews_ = false;
    std::shared_ptr<platform::ViewController> teamViewController_;
    std::shared_ptr<platform::ViewController> stadiumViewController_;
    std::shared_ptr<platform::ViewController> videoChartViewController_;
    std::shared_ptr<platform::ViewController> liveDisucussionViewController_;
    std::shared_ptr<platform::View> titleView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    std::shared_ptr<platform::View> headView_;
    std::shared_ptr<JHeaderMenu> headMenu_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> stadiumRightNavigationView_;
    std::shared_ptr<platform::Button> filterButton_;
};
