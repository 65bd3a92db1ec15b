#pragma once
// The management screen "管理球队": under its title bar a tab menu "球员管理" /
// "申请处理" and a paging area holding one page per tab (players,
// applications), each made the first time its tab is shown. A red dot beside
// "申请处理" tells that applications wait; a screen opened for a join
// application starts on that tab and does not ask for the dot.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Label;
class ScrollView;
class View;
}  // namespace platform
class KQHttpHelper;
class KQPlayerManagementViewController;

class KQAllPlayerManagementViewController : public KQRootViewController, public JHeaderMenuDelegate {
public:
    static std::shared_ptr<KQAllPlayerManagementViewController> initWithTeamDict(const KQTeamProfileModel& teamDict_,
                                                                                 bool isFromPush_);

    void viewDidLoad() override;
    void backButtonPressed();
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void createViewWithPageIndex();
    void requestApplyRedDot();

    long long currentPage = 0;
    std::shared_ptr<const platform::View> redDotView() const { return redDotView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<KQPlayerManagementViewController>& playersViewController() const {
        return playersViewController_;
    }
    const std::shared_ptr<KQPlayerManagementViewController>& applyViewController() const {
        return applyViewController_;
    }

private:
    void constructTitleInterface();
    void initHeadMenu();
    void initScrollView();
    std::shared_ptr<KQHttpHelper> helper_;

    KQTeamProfileModel teamDict_;
    bool isFromPush_ = false;
    std::vector<std::string> titleArray_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> headView_;
    std::shared_ptr<JHeaderMenu> headMenu_;
    std::shared_ptr<platform::View> redDotView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<KQPlayerManagementViewController> playersViewController_;
    std::shared_ptr<KQPlayerManagementViewController> applyViewController_;
};
