/*
 * Builds the empty-list panel and carries out its two contact offers. A button tap reaches
 * contactus, which tells the buttons apart by tag and shows an alert or a sheet with the panel as
 * delegate. The delegate methods then call openQQ or callServicePhone. The offers and actions are
 * static and read the settings on each call, so they work without a panel.
 */
#include "widgets/KQFailView.h"

#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
const Color kGrey85 = Color::rgb(85, 85, 85, 1);

std::shared_ptr<Button> contactButton(const Rect& frame, const std::string& title, const std::string& image) {
    auto button = Button::withType(ButtonType::Custom);
    button->setFrame(frame);
    button->setClipsToBounds(true);
    button->layer()->setMasksToBounds(true);
    button->layer()->setCornerRadius(8);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(Color::black().withAlpha(0.1));
    button->setBackgroundColor(Color::clear());
    button->titleLabel()->setFont(Font::systemFont(13));
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(kGrey85, ControlStateNormal);
    button->setImage(Image::named(image), ControlStateNormal);
    // The negative left inset shifts the image 10 to the left, away from the title.
    button->setImageEdgeInsets(EdgeInsets(0, -10, 0, 0));
    return button;
}
}  // namespace

std::string KQFailView::qqGroupNumber() { return Settings::shared().string("contact.qqGroup"); }

std::string KQFailView::servicePhoneNumber() { return Settings::shared().string("contact.servicePhone"); }

std::shared_ptr<KQFailView> KQFailView::initWithFrame(const Rect& frame, const std::string& text) {
    auto view = std::make_shared<KQFailView>();
    view->setFrame(frame);
    view->createUI(text);
    return view;
}

// The tag is what removeFrom later searches for, so it should be unique among the parent's
// children.
std::shared_ptr<KQFailView> KQFailView::addTo(View& parent, const Rect& frame, const std::string& text, int tag) {
    auto fail = initWithFrame(frame, text);
    fail->setTag(tag);
    parent.addSubview(fail);
    return fail;
}

void KQFailView::removeFrom(View& parent, int tag) {
    for (const auto& sub : parent.subviews()) {
        if (sub->tag() == tag) {
            sub->removeFromSuperview();
            // Leaves the loop right after the removal, because the parent's list of children has
            // just changed. Another child with the same tag stays.
            return;
        }
    }
}

// Places everything by the screen's width, not the frame's. It needs a shared_ptr owner already,
// because of shared_from_this, and so runs after construction.
void KQFailView::createUI(const std::string& text) {
    double sw = Device::screenSize().width;
    imageView_ = std::make_shared<ImageView>(Rect((sw - 100) / 2, 60, 100, 100));
    imageView_->setImage(Image::named("ico_无数据_浅色底.png"));
    addSubview(imageView_);

    textLabel_ = std::make_shared<Label>(Rect((sw - 258) / 2, 205, 258, 40));
    textLabel_->setTextColor(kGrey85);
    textLabel_->setTextAlignment(TextAlignment::Center);
    textLabel_->setFont(Font::systemFont(12));
    textLabel_->setNumberOfLines(2);
    textLabel_->setText(text);
    addSubview(textLabel_);

    // Both buttons belong to the panel and store this action; a weak pointer avoids a cycle that
    // would keep the panel alive.
    std::weak_ptr<KQFailView> weak = std::static_pointer_cast<KQFailView>(shared_from_this());
    auto action = [weak](Control* sender, unsigned) {
        if (auto self = weak.lock()) self->contactus(*sender);
    };
    qqButton_ = contactButton(Rect((sw - 300) / 2, 255, 140, 35), qqGroupNumber(), "icon_QQ.png");
    qqButton_->setTag(kQQButtonTag);
    qqButton_->addTarget(this, action, ControlEventTouchUpInside);
    addSubview(qqButton_);

    // Two buttons of 140 with a gap of 20 make up the centred 300: on a 375 wide screen they start
    // at 37.5 and 197.5.
    phoneButton_ = contactButton(Rect((sw - 300) / 2 + 160, 255, 140, 35), servicePhoneNumber(), "icon_phone.png");
    phoneButton_->setTag(kPhoneButtonTag);
    phoneButton_->addTarget(this, action, ControlEventTouchUpInside);
    addSubview(phoneButton_);

    setBackgroundColor(Color::rgb(238, 238, 238, 1));
}

void KQFailView::offerQQ(std::shared_ptr<AlertViewDelegate> delegate) {
    AlertView::make("", "@QQ群号码已复制", std::move(delegate), "", {"打开QQ", "取消"})->show();
}

void KQFailView::offerServicePhone(std::shared_ptr<ActionSheetDelegate> delegate, std::shared_ptr<View> over) {
    // The number is the sheet's one extra button, which is why actionSheetClickedButtonAtIndex
    // compares with firstOtherButtonIndex.
    auto sheet = std::make_shared<ActionSheet>("拨打电话咨询", std::move(delegate), "取消", "",
                                               std::vector<std::string>{servicePhoneNumber()});
    sheet->showInView(std::move(over));
}

void KQFailView::openQQ() {
    // Copied before the app switch, so the number is ready to paste once QQ is in front.
    Pasteboard::general().setString(qqGroupNumber());
    Application::shared().openURL("mqq://");
}

void KQFailView::callServicePhone() {
    std::string digits;
    for (char c : servicePhoneNumber()) {
        if (c != ' ') digits += c;
    }
    Application::shared().openURL("tel://" + digits);
}

void KQFailView::contactus(const View& sender) {
    auto self = std::static_pointer_cast<KQFailView>(shared_from_this());
    // The sheet is shown over the parent if there is one, otherwise over the panel itself. A
    // sender with neither tag does nothing.
    if (sender.tag() == kQQButtonTag) offerQQ(self);
    else if (sender.tag() == kPhoneButtonTag) offerServicePhone(self, superview() ? superview() : self);
}

void KQFailView::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {
    // Compares the title, not the index, so this text must stay equal to the one in offerQQ; the
    // cancel button falls through.
    if (alert && alert->buttonTitleAtIndex(buttonIndex) == "打开QQ") openQQ();
}

void KQFailView::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {
    if (sheet && buttonIndex == sheet->firstOtherButtonIndex()) callServicePhone();
}
