#pragma once
// ULMRefreshTableHeaderView: the pull-down refresh of the list screens.
// Pulling a list down reveals a strip above its first row in which a ball
// follows the finger; when the pull reaches the header height of the current
// sport the header holds the list open, plays its frame animation and asks
// its delegate to reload. When the data source reports the end of loading
// the header shows the given text and closes.
//
// The screen forwards its scroll view's did-scroll and did-end-dragging
// calls, and reports the end of loading with a short text. The header holds
// neither the screen nor the list.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

class ULMRefreshTableHeaderView;

class ULMRefreshTableHeaderDelegate {
public:
    virtual ~ULMRefreshTableHeaderDelegate() = default;
    virtual void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) = 0;
};

class ULMRefreshTableHeaderView : public platform::View {
public:
    enum State : int { Idle = 0, Loading = 1 };

    // The values of one sport's look.
    struct SportLook {
        double height = 0;  // H, the maximum pull
        double labelY = 0;
        platform::Rect animationFrame;  // for a header width W
        platform::Rect ballFrame;       // at creation, for a header width W
        std::string ballImage;
        std::string stillImage;         // creation and reset
        std::string loadingStillImage;  // while loading (unchanged when empty)
        std::string goalImage;
        bool hasGoalView = true;
        double animationDuration = 2;
        int repeatCount = 1;  // 0: endless
        double labelDelay = 2.1;
        double ballStartLine = 0;  // L
        double ballRestY = 0;      // R
    };
    // The look of a sport for a header of width `width`.
    static SportLook lookForSport(const std::string& sportType, double width);
    // The frame images of a sport's animation.
    static std::vector<platform::ImagePtr> animationImages(const std::string& sportType);

    static std::shared_ptr<ULMRefreshTableHeaderView> initWithFrame(const platform::Rect& frame);
    // Puts a new header `width` wide on `table` in place of `header` (taken
    // off its list first): the table's content inset as its resting inset,
    // `delegate` asked to reload, no background.
    static void replaceOn(std::shared_ptr<ULMRefreshTableHeaderView>& header,
                          const std::shared_ptr<platform::ScrollView>& table, double width,
                          const std::weak_ptr<ULMRefreshTableHeaderDelegate>& delegate);

    ULMRefreshTableHeaderView();
    ~ULMRefreshTableHeaderView() override;

    int state() const { return state_; }
    // No test for an unchanged state: every call runs in full.
    void setState(int state);
    void showStateLabel();
    void finisheHeaderRefresh();

    void ulmRefreshScrollViewDidScroll(platform::ScrollView& scrollView);
    void ulmRefreshScrollViewDidEndDragging(platform::ScrollView& scrollView);
    // A null title leaves the status label empty.
    void ulmRefreshScrollViewDataSourceDidFinishedLoading(platform::ScrollView& scrollView,
                                                          const std::optional<std::string>& stateTitle);

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::ImageView>& animationImageView() const { return animationImageView_; }
    std::shared_ptr<const platform::ImageView> ballImageView() const { return ballImageView_; }
    std::shared_ptr<const platform::ImageView> goalImageView() const { return goalImageView_; }
    const std::string& oldSportType() const { return oldSportType_; }

    std::weak_ptr<ULMRefreshTableHeaderDelegate> delegate;
    std::weak_ptr<platform::ScrollView> scrollView;
    platform::EdgeInsets defaultEdgInsets;
    bool isDataLoading = false;
    bool isWaitToBack = false;

private:
    void build(const platform::Rect& frame);
    void resetStillImage();

    int state_ = Idle;
    // The finger that is down has started a refresh: it starts no other
    // until it lifts, however long it holds the pull.
    bool pullRefreshed_ = false;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::ImageView> animationImageView_;
    std::shared_ptr<platform::ImageView> ballImageView_;
    std::shared_ptr<platform::ImageView> goalImageView_;
    std::string oldSportType_;
};
