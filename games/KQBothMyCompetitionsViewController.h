#pragma once
// "我的比赛": the logged-in user's unfinished and finished games as two pages
// side by side in a paging scroll view, under a title bar with a back button
// and a two-button switcher ("未结束" tag 100, "已结束" tag 101) with a red
// line. The opener sets barIndex (1 unfinished, 2 finished) before the view
// loads. Each page is made the first time it comes into view and kept; the
// pages load and refresh their own lists.
//
// A tap on a switcher button marks it with the darker title colour; a swipe
// moves the line and changes the page but leaves the title colours as the
// last tap (or the load) set them.

#include <memory>

#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class KQMyCompetitionViewController;

class KQBothMyCompetitionsViewController : public KQRootViewController, public platform::ScrollViewDelegate {
public:
    static constexpr int kUnfinishedTag = 100;
    static constexpr int kFinishedTag = 101;

    static std::shared_ptr<KQBothMyCompetitionsViewController> init();

    void setBarIndex(long index) { barIndex_ = index; }

    void viewDidLoad() override;

    // The back button: pops this screen, animated.
    void leftButtonPressed();
    // The switcher buttons' action.
    void changeState(platform::Button& button);
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    void constructTitleInterface();
    void createHeaderView();
    void createScrollView();
    // Makes the page of the current index when it does not exist yet.
    void createView();

    // The switcher button of a tag (100 or 101), or null.
    std::shared_ptr<platform::Button> switcherButton(int tag) const;

    long barIndex() const { return barIndex_; }
    const std::shared_ptr<KQMyCompetitionViewController>& finishedCompetitionVC() const {
        return finishedCompetitionVC_;
    }
    std::shared_ptr<const platform::Label> lineLabel() const { return lineLabel_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<KQMyCompetitionViewController>& unFinishedCompetitionVC() const {
        return unFinishedCompetitionVC_;
    }

private:
    long barIndex_ = 1;
    std::shared_ptr<KQMyCompetitionViewController> unFinishedCompetitionVC_;
    std::shared_ptr<KQMyCompetitionViewController> finishedCompetitionVC_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::View> menuBgView_;
    std::shared_ptr<platform::Label> lineLabel_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
