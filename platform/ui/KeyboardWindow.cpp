#include "platform/ui/KeyboardWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"

namespace platform {

namespace {
// The light grey of the phone's keyboard, and its keys' dark text.
constexpr Color kPanelColor = Color::rgb(210, 213, 219);
constexpr Color kTextColor = Color::rgb(60, 60, 67);
constexpr Color kHintColor = Color::rgb(110, 110, 118);
}  // namespace

KeyboardWindow::KeyboardWindow() {
    setWindowLevel(WindowLevelKeyboard);
    setBackgroundColor(Color::clear());
    const Rect b = bounds();
    panel_ = std::make_shared<View>(Rect(0, b.height() - Keyboard::kHeight, b.width(), Keyboard::kHeight));
    panel_->setBackgroundColor(kPanelColor);
    panel_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    addSubview(panel_);

    auto line = std::make_shared<View>(Rect(0, 0, b.width(), 0.5));
    line->setBackgroundColor(Color::rgb(180, 182, 188));
    line->setAutoresizingMask(AutoresizingFlexibleWidth);
    panel_->addSubview(line);

    const double middle = Keyboard::kHeight / 2;
    auto title = std::make_shared<Label>(Rect(10, middle - 34, b.width() - 20, 26));
    title->setText("⌨ 请用电脑键盘输入");
    title->setFont(Font::systemFont(18));
    title->setTextColor(kTextColor);
    title->setTextAlignment(TextAlignment::Center);
    title->setAutoresizingMask(AutoresizingFlexibleWidth);
    panel_->addSubview(title);

    hint_ = std::make_shared<Label>(Rect(10, middle + 4, b.width() - 20, 20));
    hint_->setFont(Font::systemFont(13));
    hint_->setTextColor(kHintColor);
    hint_->setTextAlignment(TextAlignment::Center);
    hint_->setAutoresizingMask(AutoresizingFlexibleWidth);
    panel_->addSubview(hint_);
    updateHint();
}

void KeyboardWindow::updateHint() {
    static const std::pair<const char*, const char*> keys[] = {
        {"copy:", "Ctrl+C 复制"}, {"cut:", "Ctrl+X 剪切"}, {"paste:", "Ctrl+V 粘贴"}};
    std::string text;
    if (auto* target = dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder())) {
        for (const auto& [action, key] : keys) {
            if (!target->offersAction(action)) continue;
            if (!text.empty()) text += "　";
            text += key;
        }
    }
    hint_->setText(text);
}

std::string KeyboardWindow::hint() const { return hint_->text(); }

View::Ptr KeyboardWindow::hitTest(Point p, const Event* event) {
    // Only the panel takes touches; the rest of the screen is the screens'.
    auto hit = Window::hitTest(p, event);
    return hit.get() == this ? nullptr : hit;
}

bool KeyboardWindow::pointInside(Point p, const Event*) const { return panel_->frame().contains(p); }

}  // namespace platform
