/*
 * Builds the tab buttons and their underline once, then handles taps by moving the selected state
 * and the underline. The buttons carry tags counting up from kTagBase, and that tag is both how
 * the starting tab is found and what the listener receives. Only the buttons hold the selection;
 * no index is stored.
 */
#include "widgets/HeadTabView.h"

#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<HeadTabView> HeadTabView::initWithFrame(const Rect& frame, const std::vector<std::string>& titles,
                                                        Color bgcolor, Color normal, Color selected, Color labelColor,
                                                        bool leftBegin) {
    auto view = std::make_shared<HeadTabView>();
    view->setFrame(frame);
    view->setBackgroundColor(bgcolor);
    view->setUserInteractionEnabled(true);
    double s = Device::screenSize().width;
    double height = frame.height();
    // Without titles the full width stands in, which avoids dividing by zero. Three titles on a
    // 375 wide screen give tabs of 125 and an underline of 95, inset 15 on each side.
    double w = titles.empty() ? s : s / static_cast<double>(titles.size());
    double h = height - 1;
    // The view owns its buttons and they own their handlers, so a strong reference here would form
    // a cycle and keep the view alive for good.
    std::weak_ptr<HeadTabView> weak = view;
    for (size_t i = 0; i < titles.size(); ++i) {
        auto button = Button::withType(ButtonType::Custom);
        button->setFrame(Rect(static_cast<double>(i) * w, 0, w, h));
        button->setTitle(titles[i], ControlStateNormal);
        button->setTitle(titles[i], ControlStateSelected);
        button->titleLabel()->setFont(Font::systemFont(12));
        button->setTitleColor(normal, ControlStateNormal);
        button->setTitleColor(selected, ControlStateSelected);
        button->addTarget(
            view.get(),
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock()) self->selectIndex(*static_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        button->setTag(kTagBase + static_cast<int>(i));
        view->addSubview(button);
        if (i == 0) button->setSelected(true);
    }
    view->bottomLabel_ = std::make_shared<Label>(Rect(15, height - 1, w - 30, 1));
    view->bottomLabel_->setBackgroundColor(labelColor);
    view->addSubview(view->bottomLabel_);
    // The loop has already selected the first tab, so this moves the selection to the second. The
    // underline is placed by screen halves, which fits a row of two tabs: 202.5 on a 375 wide
    // screen.
    if (!leftBegin) {
        if (auto first = std::dynamic_pointer_cast<Button>(view->viewWithTag(kTagBase))) first->setSelected(false);
        if (auto second = std::dynamic_pointer_cast<Button>(view->viewWithTag(kTagBase + 1))) second->setSelected(true);
        view->bottomLabel_->setFrame(Rect(s / 2 + 15, height - 1, s / 2 - 30, 1));
    }
    return view;
}

void HeadTabView::selectIndex(Button& sender) {
    // Clearing every button first means the old tab need not be known, and a tap on the current
    // tab still ends with it selected.
    for (const auto& sub : subviews()) {
        if (auto button = std::dynamic_pointer_cast<Button>(sub)) button->setSelected(false);
    }
    sender.setSelected(true);
    Rect f = sender.frame();
    auto line = bottomLabel_;
    View::animate(0.2, [line, f] { line->setFrame(Rect(f.x() + 15, f.y() + f.height() - 1, f.width() - 30, 1)); });
    // The listener is told on each tap, the current tab included, without waiting for the slide to
    // end.
    if (auto d = delegate.lock()) d->scrollToNextPage(std::to_string(sender.tag()));
}
