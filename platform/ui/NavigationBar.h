#pragma once
// The bar at the top of a navigation stack: the top screen's title (or title
// view) between its left and right items, and a back button.

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {

class Label;
class Button;
class NavigationItem;

class NavigationBar : public View {
public:
    NavigationBar();
    static constexpr double kHeight = 44;  // under a 20-point status bar

    void setBarTintColor(Color c);
    Color titleColor() const { return titleColor_; }
    void setTitleColor(Color c);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }

    // Shows a screen's item; `showsBack` adds the back button.
    void showItem(NavigationItem* item, bool showsBack);
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;

private:
    Color barTint_ = Color::rgb(247, 247, 247);
    Color titleColor_ = Color::black();
    bool translucent_ = true;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> left_;
    std::shared_ptr<View> right_;
    std::shared_ptr<View> separator_;
    std::function<void()> backAction_;
};

}  // namespace platform
