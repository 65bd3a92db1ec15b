/*
 * Builds the edit bubble afresh each time it is shown, out of the commands the first responder
 * accepts at that moment. A caller gives the rectangle and its view first and then asks for the
 * menu, since showing reads both. The bubble is added to the view's window, and a tap on a button
 * goes through perform, which looks the responder up again.
 */
#include "platform/ui/MenuController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double kItemWidth = 56;
constexpr double kHeight = 36;
constexpr double kGap = 6;

// Null both when nothing is first responder and when the responder takes no edit commands.
EditActionTarget* currentTarget() { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); }
}  // namespace

MenuController& MenuController::shared() {
    static MenuController menu;
    return menu;
}

const std::vector<std::pair<std::string, std::string>>& MenuController::commands() {
    static const std::vector<std::pair<std::string, std::string>> list = {
        {"cut:", "剪切"}, {"copy:", "拷贝"}, {"paste:", "粘贴"}, {"select:", "选择"}, {"selectAll:", "全选"}};
    return list;
}

// The view is held weakly and the rectangle stays in its coordinates until the menu is shown, so a
// view gone by then means no menu.
void MenuController::setTargetRect(const Rect& rect, const std::shared_ptr<View>& inView) {
    targetRect_ = rect;
    targetView_ = inView;
}

// The bubble can be held here yet taken out of its window by other code, so its superview counts
// too.
bool MenuController::isMenuVisible() const { return menu_ && menu_->superviewPtr(); }

// The old bubble goes first, so showing again rebuilds it, and an early return below leaves no
// menu.
void MenuController::setMenuVisible(bool visible, bool) {
    if (menu_) {
        menu_->removeFromSuperview();
        menu_.reset();
    }
    if (!visible) return;
    auto view = targetView_.lock();
    EditActionTarget* target = currentTarget();
    if (!view || !view->window() || !target) return;
    std::vector<std::pair<std::string, std::string>> items;
    for (const auto& command : commands())
        if (target->canPerformAction(command.first)) items.push_back(command);
    if (items.empty()) return;

    Window* window = view->window();
    const Rect inWindow = view->convertRect(targetRect_, nullptr);
    const double width = kItemWidth * static_cast<double>(items.size());
    double x = inWindow.midX() - width / 2;
    const double windowWidth = window->bounds().width();
    // Three commands make 168 points: centred on x 300 in a 320 wide window, x falls from 216 to
    // 148. The left margin is checked last and so wins if both fail.
    if (x + width > windowWidth - 4) x = windowWidth - 4 - width;
    if (x < 4) x = 4;
    double y = inWindow.y() - kHeight - kGap;
    // A rectangle at y 50 would put the bubble at 8, so it goes below instead; at y 100 it stays
    // above, at 58.
    if (y < 20) y = inWindow.maxY() + kGap;

    auto bubble = std::make_shared<View>(Rect(x, y, width, kHeight));
    bubble->setBackgroundColor(Color(0.1, 0.1, 0.1, 0.92));
    bubble->layer()->setCornerRadius(6);
    for (size_t i = 0; i < items.size(); ++i) {
        auto button = std::make_shared<Button>(Rect(kItemWidth * static_cast<double>(i), 0, kItemWidth, kHeight));
        button->setTitle(items[i].second);
        button->setTitleColor(Color::white());
        button->titleLabel()->setFont(Font::systemFont(14));
        const std::string action = items[i].first;
        button->addTarget(
            button.get(), [this, action](Control*, unsigned) { perform(action); }, ControlEventTouchUpInside);
        bubble->addSubview(button);
    }
    window->addSubview(bubble);
    menu_ = bubble;
}

void MenuController::perform(const std::string& action) {
    EditActionTarget* target = currentTarget();
    // Hidden before the action runs, so a menu the action itself shows stays up.
    setMenuVisible(false, false);
    if (target && target->canPerformAction(action)) target->performAction(action);
}

}  // namespace platform
