#pragma once
// The look shared by the login, binding and recovery forms: rounded rows
// 250 x 44 (tags 200, 201, ...) holding an 18-point icon (tags 300, 301, ...)
// and a text field; the row being edited has a red border and its selected
// icon; a ready button reads white on red, one that is not ready grey on
// black at alpha 0.5. With them what the forms with a phone field share:
// the SMS-code button on the phone row and the code request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

class KQHttpHelper;

namespace platform {
class Button;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace platform

class KQAccountForm {
public:
    static constexpr int kRowTag = 200;
    static constexpr int kIconTag = 300;

    struct Icons {
        std::string plain;
        std::string selected;
    };

    // A row at `frame` in `parent` with its icon and a field at 53, 0 of
    // `fieldWidth` (placeholder in the system font 14, grey 85).
    static std::shared_ptr<platform::TextField> addRow(const std::shared_ptr<platform::View>& parent,
                                                       const platform::Rect& frame, int index, const Icons& icons,
                                                       double fieldWidth, const std::string& placeholder,
                                                       const std::shared_ptr<platform::TextFieldDelegate>& delegate);
    // Row `active` highlighted, every other row of `icons` plain (-1: none).
    static void highlight(platform::View& parent, const std::vector<Icons>& icons, int active);
    // The ready (white on red) or idle (grey on black 0.5) look of a button.
    static void setReady(platform::Button& button, bool ready);
    // The rounded main button of a form (250 x 44, radius 22), idle.
    static std::shared_ptr<platform::Button> mainButton(const platform::Rect& frame, const std::string& title);

    // The SMS-code button ("发验证码") and the transparent tap area over it
    // at the right end of a phone row; `tap` runs on a tap of the area. The
    // form's countdown (KQCodeCountdown) gives them their look.
    struct CodeButtons {
        std::shared_ptr<platform::Button> button;
        std::shared_ptr<platform::Button> tapArea;
    };
    static CodeButtons addCodeButtons(platform::View& phoneRow, std::function<void()> tap);

    // Asks the "Auth" service through `helper` to send an SMS code to `phone`
    // (digits) for `scenario` ("register", "resetPassword"). When no code
    // was sent `notSent` runs first (the form ends its countdown; false when
    // the form is gone, and nothing more happens): a refusal shows the
    // service's message in an alert, a failed request (not a cancelled one)
    // the toast "网络出错" on `view` for `toastSeconds` (0: the toast's own time).
    static void requestCode(KQHttpHelper& helper, const std::string& phone, const std::string& scenario,
                            std::weak_ptr<platform::View> view, unsigned toastSeconds, std::function<bool()> notSent);
};
