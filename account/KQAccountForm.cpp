/*
 * Builds and restyles the widgets of the account forms without keeping anything itself: the state
 * lives in the views. addRow gives a row and its icon tags made from one index, and highlight
 * later finds both by these tags, so a form's indexes must follow the order of the Icons list it
 * passes to highlight. While the user types, groupPhone comes first because it may rewrite the
 * phone text, and expected then tells what a field is about to hold, from which a form can choose
 * the look that setReady applies. The rest builds the sign-in entries and words the alert of a
 * refusal.
 */
#include "account/KQAccountForm.h"

#include "account/KQPhoneGrouping.h"
#include "api/KQApiError.h"
#include "foundation/KQUtility.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellUI.h"

using platform::Color;
using platform::Rect;

namespace {
const Color kRed = Color::rgb(255, 60, 60);
}  // namespace

// The index only feeds the tags: index 1 gives row 201 and icon 301. The two ranges stay apart as
// long as a form has fewer than 100 rows. The numbers fit a row 44 points high: the icon is
// centred by (44 - 18) / 2 = 13, and the field starts 10 points after the icon's right edge, 25 +
// 18 + 10 = 53.
std::shared_ptr<platform::TextField> KQAccountForm::addRow(
    const std::shared_ptr<platform::View>& parent, const Rect& frame, int index, const Icons& icons, double fieldWidth,
    const std::string& placeholder, const std::shared_ptr<platform::TextFieldDelegate>& delegate) {
    auto row = std::make_shared<platform::View>(frame);
    row->setTag(kRowTag + index);
    row->setBackgroundColor(Color::black().withAlpha(0.1));
    row->layer()->setCornerRadius(22);
    // Only the colour is set here; highlight turns the border on and off through its width.
    row->layer()->setBorderColor(kRed);
    parent->addSubview(row);

    auto icon = std::make_shared<platform::ImageView>(Rect(25, 13, 18, 18));
    icon->setTag(kIconTag + index);
    icon->setImage(platform::Image::named(icons.plain));
    row->addSubview(icon);

    auto field = std::make_shared<platform::TextField>(Rect(53, 0, fieldWidth, 44));
    field->setTextColor(Color::rgb(221, 221, 221));
    field->setFont(platform::Font::systemFont(14));
    KQUtility::setPlaceholder(*field, placeholder, platform::Font::systemFont(14), Color::rgb(85, 85, 85), -1);
    field->delegate = delegate;
    row->addSubview(field);
    return field;
}

// The loop runs over `icons`, not over the views, so a row past the end of the list keeps its
// look. With two entries and `active` 1, row 200 gets width 0 and its plain icon, row 201 width 1
// and its selected icon. An `active` of -1 equals no index, which clears them all. A tag with no
// view is skipped.
void KQAccountForm::highlight(platform::View& parent, const std::vector<Icons>& icons, int active) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        bool on = i == active;
        if (auto row = parent.viewWithTag(kRowTag + i)) row->layer()->setBorderWidth(on ? 1 : 0);
        if (auto icon = std::dynamic_pointer_cast<platform::ImageView>(parent.viewWithTag(kIconTag + i))) {
            icon->setImage(platform::Image::named(on ? icons[i].selected : icons[i].plain));
        }
    }
}

// Changes colours only. The button stays as tappable as it was, so its handler has to check the
// input itself.
void KQAccountForm::setReady(platform::Button& button, bool ready) {
    button.setBackgroundColor(ready ? kRed : Color::black().withAlpha(0.5));
    button.setTitleColor(ready ? Color::white() : Color::rgb(136, 136, 136), platform::ControlStateNormal);
}

// The corner radius 22 is half of the usual height of 44, which makes the ends round; a frame of
// another height needs another radius. No handler is attached here.
std::shared_ptr<platform::Button> KQAccountForm::mainButton(const Rect& frame, const std::string& title) {
    auto button = platform::Button::withType(platform::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, platform::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(16));
    button->layer()->setCornerRadius(22);
    button->layer()->setMasksToBounds(true);
    setReady(*button, false);
    return button;
}

bool KQAccountForm::groupPhone(platform::TextField& phone, const platform::TextField* edited,
                               const std::string& replacement) {
    // The refusal is decided before anything is written, so a refused edit leaves the phone text
    // as it was. An edit of another field is not refused here.
    if (edited == &phone && KQPhoneGrouping::refusesTyping(phone.text(), replacement)) return false;
    std::string grouped = KQPhoneGrouping::group(phone.text(), replacement);
    if (grouped != phone.text()) phone.setText(grouped);
    return true;
}

// Fields are told apart by address, not by content. A null `edited` matches no field, so the
// present text is returned.
std::string KQAccountForm::expected(const platform::TextField& field, const platform::TextField* edited,
                                    const std::string& replacement) {
    return &field == edited ? KQPhoneGrouping::predicted(field.text(), replacement) : field.text();
}

// The recognizer owns `tapped`, so a handler that needs the screen should hold it weakly; a strong
// reference would let the view and its screen keep each other alive.
void KQAccountForm::onBackgroundTap(platform::View& view, std::function<void()> tapped) {
    auto tap = std::make_shared<platform::TapGestureRecognizer>(
        [tapped = std::move(tapped)](platform::GestureRecognizer&) { tapped(); });
    tap->cancelsTouchesInView = false;
    view.addGestureRecognizer(tap);
}

void KQAccountForm::addSignInEntries(platform::View& view, double viewWidth, double lineY, const Rect& orFrame,
                                     const std::vector<SignInEntry>& entries, double captionY,
                                     std::function<void(int tag)> tapped) {
    double W = viewWidth;
    // Both hairlines are W / 2 - 45 long and leave 25 points at the outer edges and 40 in the
    // middle. For W = 320 they run from 25 to 140 and from 180 to 295.
    for (double x : {25.0, W / 2 + 20}) {
        auto line = std::make_shared<platform::View>(Rect(x, lineY, W / 2 - 45, 0.5));
        line->setBackgroundColor(Color::rgb(136, 136, 136));
        view.addSubview(line);
    }
    auto orLabel = std::make_shared<platform::Label>(orFrame);
    orLabel->setText("or");
    orLabel->setTextAlignment(platform::TextAlignment::Center);
    orLabel->setTextColor(Color::rgb(122, 122, 122));
    view.addSubview(orLabel);

    for (const SignInEntry& entry : entries) {
        auto button = platform::Button::withType(platform::ButtonType::Custom);
        button->setFrame(Rect(entry.x, lineY + 15, 60, 60));
        button->setTag(entry.tag);
        auto icon = std::make_shared<platform::ImageView>(Rect(12, 12, 36, 36));
        icon->setImage(platform::Image::named(entry.image));
        // Touches pass through the icon to the button that contains it.
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        // Each button gets its own copy of `tapped`, so it must not be moved inside the loop. The
        // tag is copied too, because `entry` refers to the caller's list, which may be gone when
        // the tap comes.
        kqshell::onEvent(*button, platform::ControlEventTouchUpInside, [tapped, tag = entry.tag] { tapped(tag); });
        view.addSubview(button);

        // The caption belongs to `view`, not to the button. With lineY 400 and captionY 60 the
        // button starts at 415 and the caption at 475.
        auto label = std::make_shared<platform::Label>(Rect(entry.x, lineY + 15 + captionY, 60, 16));
        label->setText(entry.title);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setFont(platform::Font::systemFont(12));
        label->setTextColor(Color::rgb(153, 153, 153));
        view.addSubview(label);
    }
}

std::string KQAccountForm::refusalText(const KQApiError& error) {
    return error.kind == KQErrorKind::Refused ? error.message : std::string();
}

// The words go into one of the two places and the other stays empty. An error of another kind than
// Refused has no words here, and the alert is shown all the same.
void KQAccountForm::refusalAlert(const KQApiError& error, bool asTitle) {
    const std::string words = refusalText(error);
    platform::AlertView::make(asTitle ? words : std::string(), asTitle ? std::string() : words, {}, "确定")->show();
}
