#pragma once
// QPRefreshHeaderView: a pull-down header above the first row with a frame
// animation; pulling past it and releasing starts refreshing. It keeps the
// time of the last completed refresh in the user defaults.

#include <memory>
#include <optional>

#include "widgets/QPRefreshBaseView.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class QPRefreshHeaderView : public QPRefreshBaseView {
public:
    static std::shared_ptr<QPRefreshHeaderView> header();

    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    void willMoveToSuperview(platform::View* newSuperview) override;
    void observeValueForKeyPath(const std::string& keyPath) override;
    void setState(int state) override;
    void adjustStateWithContentOffset();

    // Built on first access, with the animation view.
    std::shared_ptr<platform::Label> lastUpdateTimeLabel();
    const std::shared_ptr<platform::ImageView>& animationImageView() const { return animationImageView_; }

    // Seconds since 1970.
    std::optional<double> lastUpdateTime() const { return lastUpdateTime_; }
    void setLastUpdateTime(std::optional<double> time);
    void updateTimeLabel();

    // A header on a venue's page keeps the list's inset when its refreshing
    // ends.
    bool isStadiumRefreshHeader() const { return isStadiumRefreshHeader_; }
    void setIsStadiumRefreshHeader(bool s) { isStadiumRefreshHeader_ = s; }

private:
    bool isStadiumRefreshHeader_ = false;
    std::optional<double> lastUpdateTime_;
    std::weak_ptr<platform::Label> lastUpdateTimeLabel_;
    std::shared_ptr<platform::ImageView> animationImageView_;
};
