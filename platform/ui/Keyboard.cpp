#include "platform/ui/Keyboard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardWindow.h"

namespace platform {

const char* const KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char* const KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char* const KeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";

namespace {
bool gVisible = false;
uint64_t gSerial = 0;
bool gStandInShown = false;
std::shared_ptr<KeyboardWindow> gStandIn;
// The stand-in's texts are laid out a moment after it is turned on and an
// input has come into a window (not in the program's first frames, nor in
// the frames the input's screen appears in), before the input is likely to
// take the focus.
constexpr double kPrepareStandInAfter = 1.0;
bool gInputShown = false;    // a text input has been in a window
bool gPrepareAsked = false;  // since the stand-in was turned on

void prepareStandInSoon() {
    if (!gStandInShown || !gInputShown || gPrepareAsked) return;
    gPrepareAsked = true;
    RunLoop::main().postAfter(kPrepareStandInAfter, [] {
        if (gStandInShown && !gStandIn) KeyboardWindow::prepareTexts();
    });
}

// The stand-in follows the keyboard: there while it is up.
void placeStandIn() {
    const bool want = gVisible && gStandInShown;
    if (want == (gStandIn != nullptr)) return;
    if (!want) {
        gStandIn.reset();  // the window leaves the application as it goes
        return;
    }
    gStandIn = std::make_shared<KeyboardWindow>();
    gStandIn->setHidden(false);
}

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
    if (gVisible) {
        // Another input took the focus: the stand-in names what it offers.
        if (gStandIn) gStandIn->updateHint();
        return;
    }
    gVisible = true;
    placeStandIn();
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
    placeStandIn();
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
    gInputShown = false;
    placeStandIn();
    ++gSerial;
    inputLanguage() = kDefaultLanguage;
}

void Keyboard::setStandInShown(bool shown) {
    const bool turnedOn = shown && !gStandInShown;
    gStandInShown = shown;
    placeStandIn();
    if (!turnedOn) return;
    gPrepareAsked = false;
    prepareStandInSoon();
}

void Keyboard::inputShown() {
    gInputShown = true;
    prepareStandInSoon();
}

std::shared_ptr<KeyboardWindow> Keyboard::standIn() { return gStandIn; }

std::string Keyboard::primaryLanguage() { return inputLanguage(); }

void Keyboard::setPrimaryLanguage(const std::string& language) { inputLanguage() = language; }

std::string TextInput::textInputModePrimaryLanguage() const { return Keyboard::primaryLanguage(); }

}  // namespace platform
