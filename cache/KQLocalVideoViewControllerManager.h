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

    bool isEditing() const { return isEditing_; }
    const KQMyVideoViewController::Ptr& cachedVideoViewController() const { return cachedVideoViewController_; }
    const KQMyVideoViewController::Ptr& cachingVideoViewController() const { return cachingVideoViewController_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<const platform::Button> leftItem() const { return leftItem_; }
    std::shared_ptr<const platform::Button> rightItem() const { return rightItem_; }
    std::shared_ptr<const platform::View> usedMemoryBar() const { return usedMemoryBar_; }
    std::shared_ptr<const platform::Label> usedMemoryLabel() const { return usedMemoryLabel_; }
    std::shared_ptr<const platform::Label> canUsedMemoryLabel() const { return canUsedMemoryLabel_; }

private:
    Ptr self();
    KQMyVideoViewController::Ptr visibleList() const;
    void setupListOfTab(long index);
    void buildMemoryBar();

    bool isEditing_ = false;
    long currentPageIndex_ = 0;
    KQMyVideoViewController::Ptr cachedVideoViewController_;
    KQMyVideoViewController::Ptr cachingVideoViewController_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::ScrollView> bgScrollView_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::Button> rightItem_;
    std::shared_ptr<platform::View> memoryBar_;
    std::shared_ptr<platform::View> usedMemoryBar_;
    std::shared_ptr<platform::Label> usedMemoryLabel_;
    std::shared_ptr<platform::Label> canUsedMemoryLabel_;
};
