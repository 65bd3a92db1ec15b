/*
 * Builds the bar from two kinds of parts. The title label, back button and separator are made once
 * in the constructor and stay, while the title view and the left and right views come from the
 * current item and are swapped by showItem. That call settles which views are present and hidden,
 * then requests a layout; layoutSubviews places them from the bar's bounds and the sizes they
 * already have.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

NavigationBar::NavigationBar() {
    setBackgroundColor(barTint_);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    backButton_ = std::make_shared<Button>();
    backButton_->setTitle("‹");
    backButton_->titleLabel()->setFont(Font::systemFont(34));
    backButton_->setTitleColor(Color::systemBlue());
    backButton_->setHidden(true);
    // backAction_ is looked up at tap time, so it can be set or replaced after construction; while
    // it is empty a tap does nothing.
    backButton_->addTarget(
        this,
        [this](Control*, unsigned) {
            if (backAction_) backAction_();
        },
        ControlEventTouchUpInside);
    addSubview(backButton_);
    separator_ = std::make_shared<View>();
    separator_->setBackgroundColor(Color::white(0.7));
    addSubview(separator_);
}

void NavigationBar::setBarTintColor(Color c) {
    barTint_ = c;
    setBackgroundColor(c);
}

void NavigationBar::setTitleColor(Color c) {
    titleColor_ = c;
    titleLabel_->setTextColor(c);
}

namespace {
std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item) {
    if (!item) return nullptr;
    // A custom view is used as it is, with its own frame size; the item's title, image, action and
    // enabled flag are then not applied.
    if (item->customView) return item->customView;
    auto b = std::make_shared<Button>();
    if (item->image) b->setImage(item->image);
    b->setTitle(item->title);
    b->setTitleColor(Color::systemBlue());
    b->titleLabel()->setFont(Font::systemFont(17));
    b->setEnabled(item->enabled);
    auto action = item->action;
    b->addTarget(
        nullptr,
        [action](Control*, unsigned) {
            if (action) action();
        },
        ControlEventTouchUpInside);
    Size s = b->sizeThatFits({});
    // Keeps a short title easy to hit: a measured width of 30 becomes 44, while 70 stays 70.
    b->setFrame({0, 0, std::max(44.0, s.width), 44});
    return b;
}
}  // namespace

void NavigationBar::showItem(NavigationItem* item, bool showsBack) {
    if (titleView_) titleView_->removeFromSuperview();
    if (left_) left_->removeFromSuperview();
    if (right_) right_->removeFromSuperview();
    titleView_ = left_ = right_ = nullptr;
    titleLabel_->setText(item ? item->title : "");
    if (item && item->titleView) {
        titleView_ = item->titleView;
        addSubview(titleView_);
    }
    if (item) {
        left_ = viewForItem(item->leftBarButtonItem);
        right_ = viewForItem(item->rightBarButtonItem);
    }
    if (left_) addSubview(left_);
    if (right_) addSubview(right_);
    // A left item takes the back button's place, since both sit at the left edge.
    backButton_->setHidden(!showsBack || left_ || (item && item->hidesBackButton));
    titleLabel_->setHidden(titleView_ != nullptr);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    Rect b = bounds();
    // Content hangs from the bottom edge: in a bar 64 high, top is 20 and the strip above stays
    // empty.
    double top = b.height() - kHeight;
    titleLabel_->setFrame({80, top, b.width() - 160, kHeight});
    if (titleView_) {
        Size s = titleView_->frame().size;
        titleView_->setFrame({(b.width() - s.width) / 2, top + (kHeight - s.height) / 2, s.width, s.height});
    }
    backButton_->setFrame({0, top, 44, kHeight});
    if (left_) {
        Size s = left_->frame().size;
        left_->setFrame({8, top + (kHeight - s.height) / 2, s.width, s.height});
    }
    if (right_) {
        Size s = right_->frame().size;
        right_->setFrame({b.width() - 8 - s.width, top + (kHeight - s.height) / 2, s.width, s.height});
    }
    separator_->setFrame({0, b.height() - 0.5, b.width(), 0.5});
}

}  // namespace platform
