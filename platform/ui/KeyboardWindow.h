#pragma once
// The keyboard's stand-in on the desktop: while a text input has the focus,
// where the phone's keyboard stands (the bottom Keyboard::kHeight points of
// the screen, which the screens leave free for it) a panel says that the
// computer's keyboard types here, as a phone emulator shows its keyboard,
// naming the keyboard when it types only some characters ("数字键盘" for a
// number pad), and names the return key when it is not the default one (a
// pad has none), with what the phone's key says ("Enter 发送", "Enter 完成",
// "Enter 搜索"), and the copy and paste keys the focused input offers (none
// for a box that refuses the edit menu).
// It takes the touches that land on it, as the keyboard does. The host turns
// it on (Keyboard::setStandInShown); tests of single screens go without it.

#include <memory>
#include <string>

#include "platform/ui/Window.h"

namespace platform {

class Label;

// Above the screens and the status bar, below the alerts.
constexpr double WindowLevelKeyboard = 1500;

class KeyboardWindow : public Window {
public:
    KeyboardWindow();

    Ptr hitTest(Point p, const Event* event) override;
    bool pointInside(Point p, const Event* event) const override;
    // The title and the hint name what the current first responder offers.
    void updateHint();
    // The title: what the computer's keyboard types here, naming the
    // keyboard that types only some characters.
    std::string title() const;
    // The hint's text ("" when the input offers no edit key and its return
    // key is the default one).
    std::string hint() const;
    // Lays out the panel's texts (every title, the hint naming every key)
    // before its first showing: the first text in a font the program has
    // not used yet looks its fonts up (the title's symbol in a fallback
    // font), which would otherwise fall in the frame the panel first shows
    // in. Keyboard::setStandInShown has it done a moment after.
    static void prepareTexts();

private:
    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> hint_;
};

}  // namespace platform
