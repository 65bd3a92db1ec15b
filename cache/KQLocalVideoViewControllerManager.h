#pragma once
// The local videos screen "本地视频": two tabs, the finished downloads
// ("已下载") and those under way ("下载中"), each a cache list
// (KQMyVideoViewController in cache mode) in a pager moved only by the tab
// menu; the title bar with back/cancel and edit/delete; and a storage bar
// with the space the cached videos take and the space that is free.

#include <memory>
#include <string>

#include "cache/KQMyVideoViewController.h"
#include "platform/ui/ViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Label;
class ScrollView;
}  // namespace platform

class KQLocalVideoViewControllerManager : public platform::ViewController,
                                          public KQMyVideoViewControllerDelegate,
                                          public JHeaderMenuDelegate {
public:
    using Ptr = std::shared_ptr<KQLocalVideoViewControllerManager>;
    static Ptr init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool shouldAutorotate() const override { return false; }

    void deleteCount(KQMyVideoViewController& list, long count) override;
    void hiddenEditButton(bool hide) override;
    void changeEditState(bool editing) override;
    void updateMemoryLabelTip() override;
    void JHeaderMenuSelectedAtIndex(long long index) override;

    void leftButtonPressed();
    void rightItemPressed();
    void changeHeaderButtonsState();

    // "%.1fG" of megabytes / 1024 from 1024 on, else "%.1fM".
    static std::string memoryText(double megabytes);
    // The darker part's width: screen width x used / (used + free), within
    // the bar; 0 when nothing is used.
    static double usedBarWidth(double screenWidth, double used, double free);

    bool isEditing = false;
    long currentPageIndex = 0;
    KQMyVideoViewController::Ptr cachedVideoViewController;
    KQMyVideoViewController::Ptr cachingVideoViewController;
    std::shared_ptr<JHeaderMenu> headerMenu;
    std::shared_ptr<platform::ScrollView> bgScrollView;
    std::shared_ptr<platform::View> titleBgView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;
    std::shared_ptr<platform::Button> rightItem;
    std::shared_ptr<platform::View> memoryBar;
    std::shared_ptr<platform::View> usedMemoryBar;
    std::shared_ptr<platform::Label> usedMemoryLabel;
    std::shared_ptr<platform::Label> canUsedMemoryLabel;

private:
    Ptr self();
    KQMyVideoViewController::Ptr visibleList() const;
    void setupListOfTab(long index);
    void buildMemoryBar();
};
