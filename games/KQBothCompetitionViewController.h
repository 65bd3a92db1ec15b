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

    // The page shown: 0 unfinished, 1 finished.
    long currentPage() const { return currentPage_; }

    const std::shared_ptr<KQCommonCompetitionViewController>& finishedCompetitionVC() const {
        return finishedCompetitionVC_;
    }
    const std::shared_ptr<KQCommonCompetitionViewController>& unFinishedCompetitionVC() const {
        return unFinishedCompetitionVC_;
    }

private:
    void createVCWithIndex();
    std::shared_ptr<KQCommonCompetitionViewController> makeList(unsigned long status);

    std::weak_ptr<platform::ViewController> superViewController_;
    std::vector<std::string> titleArray_;
    long currentPage_ = 0;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<KQCommonCompetitionViewController> unFinishedCompetitionVC_;
    std::shared_ptr<KQCommonCompetitionViewController> finishedCompetitionVC_;
};
