/*
 * Builds a title bar in one of two ways and sends its back button's tap to the handler given.
 * create fills the bar through constructInterface, and layoutSubviews then fits the parts to the
 * bar's size; navigationBar makes the parts itself with fixed frames. The flags constructed_ and
 * placed_ tell the two apart, so layout neither builds the parts twice nor moves those already
 * placed.
 */
#include "shell/KQTitleBar.h"
#include "shell/KQShellUI.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::Rect;

// Adds no subviews yet, because constructInterface needs shared_from_this and so a shared_ptr that
// owns the bar. A bar made directly gets its parts at its first layout.
KQTitleBar::KQTitleBar(const Rect& frame, const std::string& text, std::function<void()> left,
                       std::function<void()> right)
    : platform::View(frame), title(text), leftItemHandler(std::move(left)), rightItemHandler(std::move(right)) {}

std::shared_ptr<KQTitleBar> KQTitleBar::create(const Rect& frame, const std::string& title, std::function<void()> left,
                                               std::function<void()> right) {
    auto bar = std::make_shared<KQTitleBar>(frame, title, std::move(left), std::move(right));
    bar->constructInterface();
    return bar;
}

std::shared_ptr<KQTitleBar> KQTitleBar::navigationBar(double width, const std::string& title, const Rect& titleFrame,
                                                      const Rect& backFrame, std::function<void()> backPressed) {
    auto bar = std::make_shared<KQTitleBar>(Rect(0, 0, width, 64), title, std::move(backPressed), nullptr);
    // Both flags are set because the parts are made here: without constructed_ layout would add a
    // second label and button, and without placed_ it would overwrite the given frames.
    bar->constructed_ = true;
    bar->placed_ = true;
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    bar->titleLabel = std::make_shared<platform::Label>(titleFrame);
    bar->titleLabel->setText(title);
    bar->titleLabel->setTextColor(platform::Color::white());
    bar->titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    bar->titleLabel->setTextAlignment(platform::TextAlignment::Center);
    bar->addSubview(bar->titleLabel);
    bar->leftItem = std::make_shared<platform::Button>(backFrame);
    bar->leftItem->setImage(platform::Image::named("icon_back.png"));
    // The bar owns the button and the button its handler, so a strong pointer to the bar would
    // keep it alive for good.
    std::weak_ptr<KQTitleBar> weak = bar;
    kqshell::onEvent(*bar->leftItem, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->leftButtonPressed();
    });
    bar->addSubview(bar->leftItem);
    return bar;
}

void KQTitleBar::constructInterface() {
    if (constructed_) return;
    constructed_ = true;
    titleLabel = std::make_shared<platform::Label>(Rect());
    titleLabel->setText(title);
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    titleLabel->setTextColor(platform::Color::white());
    addSubview(titleLabel);

    leftItem = platform::Button::withType(platform::ButtonType::Custom);
    leftItem->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    std::weak_ptr<KQTitleBar> weak = std::static_pointer_cast<KQTitleBar>(shared_from_this());
    kqshell::onEvent(*leftItem, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->leftButtonPressed();
    });
    addSubview(leftItem);
}

void KQTitleBar::layoutSubviews() {
    platform::View::layoutSubviews();
    // Does nothing if the parts exist; otherwise it makes them, so that the frames below have a
    // label and a button to go to.
    constructInterface();
    if (placed_) return;
    double W = frame().width(), H = frame().height();
    // The title spans the full width so that it centres on the bar and not on the space beside the
    // button. The button was added later and lies above it.
    titleLabel->setFrame(Rect(0, 0, W, H));
    leftItem->setFrame(Rect(0, 0, 40, H));
}

void KQTitleBar::leftButtonPressed() {
    if (leftItemHandler) leftItemHandler();
}
