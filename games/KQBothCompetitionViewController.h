#pragma once
// The games page of the games tab: the unfinished ("未结束") and finished
// ("已结束") lists of the current sport side by side under a tab menu, each
// made the first time it is shown. It turns to the finished list once when
// the unfinished list's first answer is empty, and passes the tab's refresh
// and reload requests on to its lists.

#include <memory>
#include <string>
#include <vector>

#include "games/KQCommonCompetitionViewController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

class KQBothCompetitionViewController : public KQRootViewController,
                                        public JHeaderMenuDelegate,
                                        public platform::ScrollViewDelegate,
                                        public stadiumComeptitionDelegate {
public:
    static std::shared_ptr<KQBothCompetitionViewController> initWithSuperViewController(
        const std::shared_ptr<platform::ViewController>& superViewController);

    void viewDidLoad() override;

    void reloadAllCompetitionData();
    void updateTodayGamesOrReloadData();
    void updateTodayGames();

    void switchToFinishedTap() override;
    void stadiumCompetitionScrollWithContentOffSet(platform::Point) override {}
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    std::weak_ptr<platform::ViewController> superViewController;
    std::vector<std::string> titleArray;
    long currentPage = 0;
    std::shared_ptr<JHeaderMenu> headerMenu;
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<KQCommonCompetitionViewController> unFinishedCompetitionVC;
    std::shared_ptr<KQCommonCompetitionViewController> finishedCompetitionVC;

private:
    void createVCWithIndex();
    std::shared_ptr<KQCommonCompetitionViewController> makeList(unsigned long status);
};
