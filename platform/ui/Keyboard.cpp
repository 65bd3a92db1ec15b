#include "platform/ui/Keyboard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"

namespace platform {

const char* const KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char* const KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char* const KeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";

namespace {
bool gVisible = false;
uint64_t gSerial = 0;

Rect shownFrame() {
    Rect s = Application::shared().screenBounds();
    return {0, s.height() - Keyboard::kHeight, s.width(), Keyboard::kHeight};
}
Rect hiddenFrame() {
    Rect s = Application::shared().screenBounds();
    return {0, s.height(), s.width(), Keyboard::kHeight};
}
Json rectJson(const Rect& r) { return Json::array({r.x(), r.y(), r.width(), r.height()}); }

void post(const char* name, const KeyboardInfo& info) {
    Json user = {{"UIKeyboardFrameBeginUserInfoKey", rectJson(info.frameBegin)},
                 {"UIKeyboardFrameEndUserInfoKey", rectJson(info.frameEnd)},
                 {"UIKeyboardAnimationDurationUserInfoKey", info.duration},
                 {"UIKeyboardAnimationCurveUserInfoKey", info.curve}};
    NotificationCenter::defaultCenter().post(name, nullptr, info, user);
}
}  // namespace

namespace {
constexpr const char* kDefaultLanguage = "en-US";
std::string& inputLanguage() {
    static std::string language = kDefaultLanguage;
    return language;
}
}  // namespace

bool Keyboard::isVisible() { return gVisible; }
Rect Keyboard::frame() { return gVisible ? shownFrame() : hiddenFrame(); }

void Keyboard::show() {
    if (gVisible) return;
    gVisible = true;
    KeyboardInfo info{hiddenFrame(), shownFrame()};
    uint64_t serial = ++gSerial;
    post(KeyboardWillChangeFrameNotification, info);
    post(KeyboardWillShowNotification, info);
    RunLoop::main().postAfter(info.duration, [info, serial] {
        if (serial == gSerial && gVisible) post(KeyboardDidShowNotification, info);
    });
}

void Keyboard::hide() {
    if (!gVisible) return;
    gVisible = false;
    KeyboardInfo info{shownFrame(), hiddenFrame()};
    uint64_t serial = ++gSerial;
    post(KeyboardWillChangeFrameNotification, info);
    post(KeyboardWillHideNotification, info);
    RunLoop::main().postAfter(info.duration, [info, serial] {
        if (serial == gSerial && !gVisible) post(KeyboardDidHideNotification, info);
    });
}

void Keyboard::reset() {
    gVisible = false;
    ++gSerial;
    inputLanguage() = kDefaultLanguage;
}

std::string Keyboard::primaryLanguage() { return inputLanguage(); }

void Keyboard::setPrimaryLanguage(const std::string& language) { inputLanguage() = language; }

std::string TextInput::textInputModePrimaryLanguage() const { return Keyboard::primaryLanguage(); }

}  // namespace platform
