#pragma once
// QPRefreshFooterView: the load-more strip directly below the last row of a
// table or collection view. Dragging the list up past the strip and
// releasing starts refreshing. It shows its status label only.

#include <memory>

#include "widgets/QPRefreshBaseView.h"

namespace platform {
class ImageView;
}

class QPRefreshFooterView : public QPRefreshBaseView {
public:
    static std::shared_ptr<QPRefreshFooterView> footer();

    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    void willMoveToSuperview(platform::View* newSuperview) override;
    void observeValueForKeyPath(const std::string& keyPath) override;
    void setState(int state) override;

    void adjustFrameWithContentSize();
    void adjustStateWithContentOffset();
    int totalDataCountInScrollView() const;
    // Content height beyond the visible area (negative when it fits).
    double heightForContentBreakView() const;
    // The vertical offset at which the footer starts to come into view.
    double happenOffsetY() const;

    int lastRefreshCount() const { return lastRefreshCount_; }
    void setLastRefreshCount(int count) { lastRefreshCount_ = count; }
    // Never created by the footer: stays null unless an owner sets one.
    const std::shared_ptr<platform::ImageView>& animationImageView() const { return animationImageView_; }
    void setAnimationImageView(std::shared_ptr<platform::ImageView> view) { animationImageView_ = std::move(view); }

private:
    int lastRefreshCount_ = 0;
    std::shared_ptr<platform::ImageView> animationImageView_;
};
