#pragma once
// The on-screen keyboard: shown while a text input is the first responder.
// Its coming and going are posted as the phone posts them, with the frames
// in userInfo ("UIKeyboardFrameBeginUserInfoKey" and
// "UIKeyboardFrameEndUserInfoKey" as [x, y, width, height],
// "UIKeyboardAnimationDurationUserInfoKey", "UIKeyboardAnimationCurveUserInfoKey")
// and a KeyboardInfo as the object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextEditing.h"

namespace platform {

class KeyboardWindow;

extern const char* const KeyboardWillShowNotification;
extern const char* const KeyboardDidShowNotification;
extern const char* const KeyboardWillHideNotification;
extern const char* const KeyboardDidHideNotification;
extern const char* const KeyboardWillChangeFrameNotification;

struct KeyboardInfo {
    Rect frameBegin;
    Rect frameEnd;
    double duration = 0.25;
    int curve = 7;
};

// The keyboard a text input asks for. The pads (number, decimal and phone
// pad) and the ASCII keyboard type only some characters, and a pad has no
// return key; the others type anything.
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
    Twitter,
    WebSearch
};

class Keyboard {
public:
    static constexpr double kHeight = 216;
    static bool isVisible();
    // The keyboard's frame on screen (below the screen when hidden).
    static Rect frame();
    // Text inputs call these when they gain and lose the focus.
    static void show();
    static void hide();
    // Back to hidden without notices, and the default input mode (between tests).
    static void reset();
    // Whether the keyboard's stand-in (KeyboardWindow) is drawn while the
    // keyboard is up; the host turns it on. A second after it is turned on,
    // or after the first text input comes into a window if none has yet,
    // the stand-in's texts are laid out (KeyboardWindow::prepareTexts): a
    // program that never shows an input never lays them out.
    static void setStandInShown(bool shown);
    // A text input came into a window (text fields and text views tell it).
    static void inputShown();
    // The stand-in while it is drawn (null otherwise).
    static std::shared_ptr<KeyboardWindow> standIn();
    // The primary language of the current input mode ("en-US" by default;
    // "zh-Hans" for a Chinese input method that composes characters).
    static std::string primaryLanguage();
    static void setPrimaryLanguage(const std::string& language);

    // Whether a keyboard of `type` has a key for `character`: digits on the
    // number pad, digits and "." on the decimal pad, digits and "+*#,;" on
    // the phone pad, printable ASCII (and the return key's line break) on
    // the ASCII keyboard, anything on the others.
    static bool keyTypes(KeyboardType type, char32_t character);
    // What a keyboard of `type` types of `text` (the characters it has keys
    // for), at most `room` characters of it: a megabyte pasted costs no more
    // than what fits.
    static std::string typedBy(KeyboardType type, const std::string& text, size_t room = SIZE_MAX);
    // A pad has no return key, as a phone's has none.
    static bool hasReturnKey(KeyboardType type);
};

// The kind of an input's return key, which names what the key does (the
// keyboard stand-in names it for every kind but the default).
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// What the desktop host types into: the first responder, when it is one.
//
// Typed text goes in at the caret, in place of the selection. An input
// method composes: its marked text stands at the caret, shown underlined,
// and changes as the user composes (each change is a change of the text,
// reported as typing is). Committing keeps it as typed text; typed text
// replaces it; giving up the focus or moving the caret commits it.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void insertText(const std::string& text) = 0;
    // Backspace: the selection, else the character before the caret.
    virtual void deleteBackward() = 0;
    // Delete: the selection, else the character after the caret.
    virtual void deleteForward() {}
    // The arrow keys, Home and End; `select` (Shift held) moves the caret
    // and keeps where the selection started.
    virtual void moveCaret(CaretMove move, bool select) {}
    virtual bool hasText() const = 0;
    // The return key, and its kind.
    virtual void insertNewline() = 0;
    virtual ReturnKeyType returnKey() const { return ReturnKeyType::Default; }
    // The keyboard the input asks for.
    virtual KeyboardType keyboard() const { return KeyboardType::Default; }
    // The composition: `marked` in place of the previous marked text (an
    // empty text drops it); unmarkText commits it.
    virtual void setMarkedText(const std::string& marked) = 0;
    virtual void unmarkText() = 0;
    virtual std::string markedText() const = 0;
    bool hasMarkedText() const { return !markedText().empty(); }
    // The primary language of the keyboard's input mode (Keyboard).
    std::string textInputModePrimaryLanguage() const;
};

}  // namespace platform
