#pragma once
// The look shared by the login, binding and recovery forms: rounded rows
// 250 x 44 (tags 200, 201, ...) holding an 18-point icon (tags 300, 301, ...)
// and a text field; the row being edited has a red border and its selected
// icon; a ready button reads white on red, one that is not ready grey on
// black at alpha 0.5. With them what the forms with a phone field share:
// the phone grouping as the user types, and the sign-in entries of the
// login and registration screens, and the alert of a refused request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

struct KQApiError;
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
    // `fieldWidth` (placeholder in the system font 14, grey 85, one point
    // below the baseline).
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

    // The first steps of a form's text-field question for an edit of
    // `edited` (the phone field or another field) with `replacement`: false
    // when it types into a full phone field; otherwise the phone text takes
    // its grouping (KQPhoneGrouping) before the edit lands, and true.
    static bool groupPhone(platform::TextField& phone, const platform::TextField* edited,
                           const std::string& replacement);
    // The text `field` will hold after that edit: the predicted text of the
    // edited field, the present text of the others.
    static std::string expected(const platform::TextField& field, const platform::TextField* edited,
                                const std::string& replacement);

    // A tap anywhere on `view` runs `tapped`; the touch still reaches the
    // view under it.
    static void onBackgroundTap(platform::View& view, std::function<void()> tapped);

    // The sign-in entries under a form: two hairlines at `lineY` with "or"
    // in `orFrame` between them, then for each entry a 60-point button at
    // (x, lineY + 15) with its 36-point icon and its tag, and its caption
    // (grey 153, system font 12) at `captionY` below the button's top; a
    // tap runs `tapped` with the entry's tag.
    struct SignInEntry {
        const char* image;
        const char* title;
        int tag;
        double x;
    };
    static void addSignInEntries(platform::View& view, double viewWidth, double lineY, const platform::Rect& orFrame,
                                 const std::vector<SignInEntry>& entries, double captionY,
                                 std::function<void(int tag)> tapped);

    // The service's words of a refusal; none for an answer that is not the
    // service's envelope.
    static std::string refusalText(const KQApiError& error);
    // The alert of a refusal with the single button "确定": the service's
    // words as its message, or as its title when `asTitle`.
    static void refusalAlert(const KQApiError& error, bool asTitle);
};
