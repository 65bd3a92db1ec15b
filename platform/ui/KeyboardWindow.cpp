#include "platform/ui/KeyboardWindow.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
    title_ = std::make_shared<Label>(Rect(10, middle - 34, b.width() - 20, 26));
    title_->setFont(Font::systemFont(18));
    title_->setTextColor(kTextColor);
    title_->setTextAlignment(TextAlignment::Center);
    title_->setAutoresizingMask(AutoresizingFlexibleWidth);
    panel_->addSubview(title_);

    hint_ = std::make_shared<Label>(Rect(10, middle + 4, b.width() - 20, 20));
    hint_->setFont(Font::systemFont(13));
    hint_->setTextColor(kHintColor);
    hint_->setTextAlignment(TextAlignment::Center);
    hint_->setAutoresizingMask(AutoresizingFlexibleWidth);
    panel_->addSubview(hint_);
    updateHint();
}

namespace {
// The edit keys the hint may name, for the action each stands for.
constexpr std::pair<const char*, const char*> kEditKeys[] = {
    {"copy:", "Ctrl+C 复制"}, {"cut:", "Ctrl+X 剪切"}, {"paste:", "Ctrl+V 粘贴"}};
// What the phone's keyboard writes on its return key, for each kind but
// the default (whose key types a line break or does nothing).
constexpr std::pair<ReturnKeyType, const char*> kReturnKeys[] = {
    {ReturnKeyType::Go, "Enter 前往"},    {ReturnKeyType::Google, "Enter 搜索"},
    {ReturnKeyType::Join, "Enter 加入"},  {ReturnKeyType::Next, "Enter 下一项"},
    {ReturnKeyType::Route, "Enter 路线"}, {ReturnKeyType::Search, "Enter 搜索"},
    {ReturnKeyType::Send, "Enter 发送"},  {ReturnKeyType::Yahoo, "Enter 搜索"},
    {ReturnKeyType::Done, "Enter 完成"},  {ReturnKeyType::EmergencyCall, "Enter 紧急呼叫"}};

// The panel's title for each keyboard that types only some characters,
// naming it as the phone shows it; the others' is kTitle.
constexpr const char* kTitle = "⌨ 请用电脑键盘输入";
constexpr std::pair<KeyboardType, const char*> kKeypadTitles[] = {
    {KeyboardType::NumberPad, "⌨ 数字键盘：请用电脑键盘输入数字"},
    {KeyboardType::DecimalPad, "⌨ 数字键盘：请用电脑键盘输入小数"},
    {KeyboardType::PhonePad, "⌨ 电话键盘：请用电脑键盘输入号码"},
    {KeyboardType::ASCIICapable, "⌨ 英文键盘：请用电脑键盘输入"}};

const char* titleFor(KeyboardType kind) {
    for (const auto& [k, title] : kKeypadTitles)
        if (k == kind) return title;
    return kTitle;
}

const char* returnKeyName(ReturnKeyType kind) {
    for (const auto& [k, name] : kReturnKeys)
        if (k == kind) return name;
    return "";
}

// The hint naming the return key (`returnKey`, "" for none), then the keys
// of the actions `offers` allows.
template <typename Offers>
std::string hintFor(const std::string& returnKey, const Offers& offers) {
    std::string text = returnKey;
    for (const auto& [action, key] : kEditKeys) {
        if (!offers(action)) continue;
        if (!text.empty()) text += "　";
        text += key;
    }
    return text;
}
}  // namespace

void KeyboardWindow::updateHint() {
    Responder* responder = Responder::currentFirstResponder();
    auto* input = dynamic_cast<TextInput*>(responder);
    const KeyboardType keyboard = input ? input->keyboard() : KeyboardType::Default;
    title_->setText(titleFor(keyboard));
    const std::string returnKey = input && Keyboard::hasReturnKey(keyboard) ? returnKeyName(input->returnKey()) : "";
    auto* target = dynamic_cast<EditActionTarget*>(responder);
    hint_->setText(hintFor(returnKey, [target](const char* action) { return target && target->offersAction(action); }));
}

void KeyboardWindow::prepareTexts() {
    // A stand-in never shown: its labels' layouts, the title's and the
    // hint's for every input, are kept by the text layouts' cache, where
    // the shown one's drawing finds them.
    auto unshown = std::make_shared<KeyboardWindow>();
    unshown->title_->textLayout();
    for (const auto& [kind, title] : kKeypadTitles) {
        unshown->title_->setText(title);
        unshown->title_->textLayout();
    }
    constexpr unsigned kHints = 1u << std::size(kEditKeys);
    std::vector<std::string> returnKeys{""};
    for (const auto& [kind, name] : kReturnKeys)
        if (std::find(returnKeys.begin(), returnKeys.end(), name) == returnKeys.end()) returnKeys.push_back(name);
    for (const std::string& returnKey : returnKeys) {
        for (unsigned offered = returnKey.empty() ? 1 : 0; offered < kHints; ++offered) {
            size_t at = 0;
            unshown->hint_->setText(hintFor(returnKey, [&](const char*) { return (offered >> at++ & 1u) != 0; }));
            unshown->hint_->textLayout();
        }
    }
}

std::string KeyboardWindow::hint() const { return hint_->text(); }

std::string KeyboardWindow::title() const { return title_->text(); }

View::Ptr KeyboardWindow::hitTest(Point p, const Event* event) {
    // Only the panel takes touches; the rest of the screen is the screens'.
    auto hit = Window::hitTest(p, event);
    return hit.get() == this ? nullptr : hit;
}

bool KeyboardWindow::pointInside(Point p, const Event*) const { return panel_->frame().contains(p); }

}  // namespace platform
