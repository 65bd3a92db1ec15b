#pragma once
// The page of one league: a bar with back, the league's name, share and
// favourite; a header with the league's picture, the tab menu and a shadow
// strip, laid over a paging area of tabs: the schedule, the teams, the
// statistics and, when the league's videos are published, the videos. The
// header slides up with the shown tab's list until only the menu is left;
// each tab keeps its own offset and the header follows the tab shown. Tabs
// are made when first shown.
//
// The league share refuses only without any network (status 0); its link's
// host is the setting "share.mobileSite".

#include <memory>
#include <string>
#include <vector>

#include "leagues/KQLeagueMatchStatisticViewController.h"
#include "leagues/KQLeagueTeamsViewController.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQLeagueSchedulePage.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class ImageView;
class ScrollView;
}  // namespace platform
class KQHttpHelper;
class KQLeagueModel;
class KQShareView;

class KQLeagueMatchDetailViewController : public KQRootViewController,
                                          public JHeaderMenuDelegate,
                                          public AgendaTableViewDelegate,
                                          public LeagueTeamsDelegate,
                                          public statisticsDelegate,
                                          public KQGameDetailPageListener {
public:
    static std::shared_ptr<KQLeagueMatchDetailViewController> initWithLeagueModel(
        const std::shared_ptr<KQLeagueModel>& model_);
    KQLeagueMatchDetailViewController();
    ~KQLeagueMatchDetailViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    unsigned supportedInterfaceOrientations() const override;

    void JHeaderMenuSelectedAtIndex(long long index) override;
    void agendaTableViewScrollWithContentOffSet(platform::Point offset) override;
    void leagueTeamsTableViewScrollWithContentOffSet(platform::Point offset) override;
    void statisticsTableScrollWithContentOffSet(platform::Point offset) override;
    // The videos tab's scroll notice, heard through the game pages' listener:
    // it places the header.
    void videoScrollViewScrollWithContentOffSet(platform::Point offset) override;

    void leftButtonClicked();
    void rightButtonClicked();
    void collectBtnClicked();
    void showSharePanel();

    void requestLeagueInfo();
    void checkLeaguehasFavorited();
    void createHeaderMenu();
    void createItemWithPageIndex(long index);
    // Places a new tab screen's view in a holder at its page of the paging
    // area; placing it loads it.
    void createSubView(const std::shared_ptr<platform::ViewController>& tab, long index);
    // Places the header for a list's vertical offset.
    void headerAnimationWithContentOfSet(double y);
    void changeCollectButtonState(bool isCollect);

    // The share link of a league: SITE/league/ID?h_source=2.
    static std::string leagueShareUrl(const std::string& leagueId);
    // The date range D of the share texts in `year`: each date up to its
    // first blank, without its first five characters when it holds the year.
    static std::string shareDateRange(const std::string& startDate, const std::string& endDate,
                                      const std::string& year);
    // The tab titles for a league.
    static std::vector<std::string> tabTitles(const KQLeagueModel& league);

    const std::shared_ptr<KQLeagueModel>& model() const { return model_; }
    std::shared_ptr<const platform::View> headerView() const { return headerView_; }
    std::shared_ptr<const JHeaderMenu> headerMenu() const { return headerMenu_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    std::shared_ptr<const platform::ScrollView> myScrollView() const { return myScrollView_; }
    // The schedule tab (a KQLeagueSchedulePage from the leagueSchedule slot,
    // or the missing-content page while the slot is empty).
    const std::shared_ptr<platform::ViewController>& AgendaViewController() const { return AgendaViewController_; }
    const std::shared_ptr<KQLeagueMatchStatisticViewController>& statisticsViewController() const {
        return statisticsViewController_;
    }
    bool isCollectLeague() const { return isCollectLeague_; }
    const std::string& shortUrl() const { return shortUrl_; }
    const std::shared_ptr<KQShareView>& sharePanel() const { return sharePanel_; }

private:
    std::shared_ptr<KQLeagueMatchDetailViewController> self();
    void createScrollView();
    void createHeaderLeagueImageViewAndTabBarView();
    void createHeaderView();
    platform::Json favouriteParameters(bool bizTypeAsText) const;
    // The schedule tab as a schedule (null while it is the missing page).
    KQLeagueSchedulePage* schedule() const;
    // The scrolling list of tab `index` (null before it exists).
    std::shared_ptr<platform::ScrollView> listOfTab(long index) const;

    std::shared_ptr<KQLeagueModel> model_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::ImageView> leagueImageView_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::vector<std::string> titleArray_;
    std::shared_ptr<platform::ScrollView> myScrollView_;
    std::shared_ptr<platform::ViewController> AgendaViewController_;
    std::shared_ptr<KQLeagueTeamsViewController> LeagueTeamsViewController_;
    std::shared_ptr<KQLeagueMatchStatisticViewController> statisticsViewController_;
    std::shared_ptr<platform::ViewController> videoViewController_;
    std::shared_ptr<platform::ScrollView> lastScrollView_;
    std::shared_ptr<platform::Button> collectBtn_;
    bool isCollectLeague_ = false;
    std::shared_ptr<KQHttpHelper> collectHelper_;
    std::string shortUrl_;
    std::shared_ptr<KQShareView> sharePanel_;
};
