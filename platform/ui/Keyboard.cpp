#include "platform/ui/Keyboard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardWindow.h"
#include "platform/ui/Text.h"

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
    const bool moved = gVisible;
    KeyboardInfo info{moved ? shownFrame() : hiddenFrame(), shownFrame()};
    if (moved) {
        // Another input took the focus while the keyboard is up: the
        // stand-in names what it offers, and the will-show notice comes
        // again with the keyboard where it stands, as a phone posts it, so
        // a screen that moves its form out of the way does so for this
        // input too.
        if (gStandIn) gStandIn->updateHint();
    } else {
        gVisible = true;
        placeStandIn();
        post(KeyboardWillChangeFrameNotification, info);
    }
    uint64_t serial = ++gSerial;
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

bool Keyboard::keyTypes(KeyboardType type, char32_t c) {
    const bool digit = c >= '0' && c <= '9';
    switch (type) {
        case KeyboardType::NumberPad: return digit;
        case KeyboardType::DecimalPad: return digit || c == '.';
        case KeyboardType::PhonePad: return digit || c == '+' || c == '*' || c == '#' || c == ',' || c == ';';
        case KeyboardType::ASCIICapable: return (c >= 0x20 && c < 0x7F) || c == '\n';
        default: return true;
    }
}

std::string Keyboard::typedBy(KeyboardType type, const std::string& text, size_t room) {
    const bool any = type != KeyboardType::NumberPad && type != KeyboardType::DecimalPad &&
                     type != KeyboardType::PhonePad && type != KeyboardType::ASCIICapable;
    if (any && room >= text.size()) return text;  // no more characters than bytes
    std::string out;
    // Character by character, up to the room.
    for (size_t i = 0; i < text.size() && room > 0;) {
        const size_t next = utf8NextBoundary(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = lead;
        if (lead >= 0xC0) {
            c = lead & (lead >= 0xF0 ? 0x07 : lead >= 0xE0 ? 0x0F : 0x1F);
            for (size_t k = i + 1; k < next; ++k) c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
        }
        if (keyTypes(type, c)) {
            out.append(text, i, next - i);
            --room;
        }
        i = next;
    }
    return out;
}

bool Keyboard::hasReturnKey(KeyboardType type) {
    return type != KeyboardType::NumberPad && type != KeyboardType::DecimalPad && type != KeyboardType::PhonePad;
}

std::string TextInput::textInputModePrimaryLanguage() const { return Keyboard::primaryLanguage(); }

}  // namespace platform
