#include "account/KQAccountForm.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Rect;

namespace {
const Color kRed = Color::rgb(255, 60, 60);
}  // namespace

std::shared_ptr<platform::TextField> KQAccountForm::addRow(
    const std::shared_ptr<platform::View>& parent, const Rect& frame, int index, const Icons& icons, double fieldWidth,
    const std::string& placeholder, const std::shared_ptr<platform::TextFieldDelegate>& delegate) {
    auto row = std::make_shared<platform::View>(frame);
    row->setTag(kRowTag + index);
    row->setBackgroundColor(Color::black().withAlpha(0.1));
    row->layer()->setCornerRadius(22);
    row->layer()->setBorderColor(kRed);
    parent->addSubview(row);

    auto icon = std::make_shared<platform::ImageView>(Rect(25, 13, 18, 18));
    icon->setTag(kIconTag + index);
    icon->setImage(platform::Image::named(icons.plain));
    row->addSubview(icon);

    auto field = std::make_shared<platform::TextField>(Rect(53, 0, fieldWidth, 44));
    field->setTextColor(Color::rgb(221, 221, 221));
    field->setFont(platform::Font::systemFont(14));
    field->setPlaceholder(placeholder);
    platform::AttributedString hint(placeholder);
    hint.addFont(0, hint.length(), platform::Font::systemFont(14));
    hint.addColor(0, hint.length(), Color::rgb(85, 85, 85));
    field->attributedPlaceholder = hint;
    field->delegate = delegate;
    row->addSubview(field);
    return field;
}

void KQAccountForm::highlight(platform::View& parent, const std::vector<Icons>& icons, int active) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        bool on = i == active;
        if (auto row = parent.viewWithTag(kRowTag + i)) row->layer()->setBorderWidth(on ? 1 : 0);
        if (auto icon = std::dynamic_pointer_cast<platform::ImageView>(parent.viewWithTag(kIconTag + i))) {
            icon->setImage(platform::Image::named(on ? icons[i].selected : icons[i].plain));
        }
    }
}

void KQAccountForm::setReady(platform::Button& button, bool ready) {
    button.setBackgroundColor(ready ? kRed : Color::black().withAlpha(0.5));
    button.setTitleColor(ready ? Color::white() : Color::rgb(136, 136, 136), platform::ControlStateNormal);
}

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

KQAccountForm::CodeButtons KQAccountForm::addCodeButtons(platform::View& phoneRow, std::function<void()> tap) {
    CodeButtons buttons;
    buttons.button = platform::Button::withType(platform::ButtonType::Custom);
    buttons.button->setFrame(Rect(188, 12, 50, 20));
    buttons.button->setTitle("发验证码", platform::ControlStateNormal);
    buttons.button->titleLabel()->setFont(platform::Font::systemFont(10));
    buttons.button->layer()->setCornerRadius(10);
    buttons.button->setUserInteractionEnabled(false);
    phoneRow.addSubview(buttons.button);
    buttons.tapArea = platform::Button::withType(platform::ButtonType::Custom);
    buttons.tapArea->setFrame(Rect(189, 0, 50, 44));
    buttons.tapArea->setBackgroundColor(Color::clear());
    kqshell::onEvent(*buttons.tapArea, platform::ControlEventTouchUpInside, std::move(tap));
    phoneRow.addSubview(buttons.tapArea);
    return buttons;
}

void KQAccountForm::requestCode(KQHttpHelper& helper, const std::string& phone, const std::string& scenario,
                                std::weak_ptr<platform::View> view, unsigned toastSeconds,
                                std::function<bool()> notSent) {
    platform::Json params = {{"client_id", KQUtility::clientId()}, {"phone", phone}, {"businessScenario", scenario}};
    helper.send(
        kqop::getValidationCode, params,
        [notSent](int, platform::Json& answer) {
            if (platform::jsonText(answer, "code") == "0" || !notSent()) return;
            platform::AlertView::make("", platform::jsonText(answer, "message"), {}, "确定")->show();
        },
        [view, toastSeconds, notSent](int, const platform::URLError& error) {
            if (error.code == platform::kURLErrorCancelled || !notSent()) return;
            auto shown = view.lock();
            if (!shown) return;
            if (toastSeconds > 0) {
                ToastInfo::showInfo(shown, "网络出错", true, toastSeconds);
            } else {
                ToastInfo::showInfo(shown, "网络出错", true);
            }
        });
}
