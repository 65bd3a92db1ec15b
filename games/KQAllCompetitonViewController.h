#pragma once
// The games tab ("赛事"): for basketball and football a tab menu "比赛" /
// "联赛" over two pages (the games page and the league list); for sport
// "other" a plain title "比赛" over the games page alone. Each time it comes
// into view it compares the current sport with the one its layout was built
// for and rebuilds, reloads, or refreshes today's unfinished games.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class KQBothCompetitionViewController;

class KQAllCompetitonViewController : public KQRootViewController,
                                      public JHeaderMenuDelegate,
                                      public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<KQAllCompetitonViewController> initCompetitionWithIndex(long index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;
    void searchButtonClicked();

    void createNavgationBar();
    void createBallCompetition();
    void createOtherCompetition();
    void createOtherSportCompetition();
    void createViewWithIndex();
    void changeTodayGameState();

    const std::shared_ptr<KQBothCompetitionViewController>& bothCompVC() const { return bothCompVC_; }
    const std::shared_ptr<KQBothCompetitionViewController>& bothOtherCompVC() const { return bothOtherCompVC_; }

    std::shared_ptr<const JHeaderMenu> headerMenu() const { return headerMenu_; }

    long currentPage() const { return currentPage_; }
    bool isLeagueNeedReloadData() const { return isLeagueNeedReloadData_; }
    const std::shared_ptr<platform::ViewController>& leagueVC() const { return leagueVC_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<platform::ScrollView> scrollArea();
    std::shared_ptr<platform::View> addHolder(long page);
    std::shared_ptr<KQBothCompetitionViewController> activeGamesPage() const;
    void reloadLeaguePage();

    long currentPage_ = 0;
    std::vector<std::string> titleArray_;
    std::string oldTypeString_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    std::shared_ptr<platform::ScrollView> myScrollView_;
    std::shared_ptr<KQBothCompetitionViewController> bothCompVC_;
    std::shared_ptr<KQBothCompetitionViewController> bothOtherCompVC_;
    // The league page (the leagues work fills its slot in KQShellScreens).
    std::shared_ptr<platform::ViewController> leagueVC_;
    bool isCompetitionNeedReloadData_ = false;
    bool isLeagueNeedReloadData_ = false;
};
