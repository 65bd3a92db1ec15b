#pragma once
// The full video-chart screen: a title bar "视频排行" with a back button, a
// tab menu of the three-day and the weekly chart and a horizontally paged
// area with one chart list per tab, each made the first time its page
// shows. No screen of this version opens it.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

class KQCommonVideoChartViewController;

class KQVisualChartViewController : public KQRootViewController,
                                    public JHeaderMenuDelegate,
                                    public platform::ScrollViewDelegate {
public:
    using Ptr = std::shared_ptr<KQVisualChartViewController>;

    static Ptr initWithChartType(long chartType);

    KQVisualChartViewController();
    ~KQVisualChartViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backSetView();
    void initTabBarView();
    void initScrollView();
    void createViewWithPageIndex();
    void createView(const std::shared_ptr<KQCommonVideoChartViewController>& list);
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    // The page shown and the two charts (read by the tests).
    long currentPage() const { return currentPage_; }
    const std::shared_ptr<KQCommonVideoChartViewController>& ThreeDaysChartVC() const { return ThreeDaysChartVC_; }
    const std::shared_ptr<KQCommonVideoChartViewController>& SevenDaysChartVC() const { return SevenDaysChartVC_; }

private:
    Ptr self();
    long chartType_ = 0;
    long currentPage_ = 0;
    std::vector<std::string> titleArray_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<KQCommonVideoChartViewController> ThreeDaysChartVC_;
    std::shared_ptr<KQCommonVideoChartViewController> SevenDaysChartVC_;
    static constexpr const char* kPageName = "wonderful_video";
};
