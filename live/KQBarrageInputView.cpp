/*
 * Builds the comment bar and passes its events on. initWithFrame sets the frame before calling
 * initUI, which measures the bounds once to place the controls. Taps and the start of editing then
 * go to the weakly held delegate, and are dropped if it is gone.
 */
#include "live/KQBarrageInputView.h"

#include "live/KQLiveLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

std::shared_ptr<KQBarrageInputView> KQBarrageInputView::initWithFrame(const Rect& frame) {
    auto bar = std::make_shared<KQBarrageInputView>();
    bar->setFrame(frame);
    bar->setBackgroundColor(Color::clear());
    bar->initUI();
    return bar;
}

void KQBarrageInputView::initUI() {
    const double W = bounds().width(), H = bounds().height();
    auto background = std::make_shared<View>(Rect(0, 0, W, H));
    background->setBackgroundColor(Color::black());
    addSubview(background);

    // At a width of 360 the send button spans 286 to 350, the field 10 to 276 and the colour
    // button 244 to 266.
    sendButton_ = std::make_shared<Button>(Rect(W - 74, 8, 64, H - 16));
    sendButton_->setTitle("发送", ControlStateNormal);
    sendButton_->layer()->setCornerRadius(5);
    sendButton_->setBackgroundColor(Color::rgb(0, 114, 255));
    sendButton_->showsTouchWhenHighlighted = true;
    // Capturing a shared pointer here would make the bar and its button keep each other alive.
    sendButton_->addTarget(
        this, [this](Control* sender, unsigned) { sendBtnClicked(static_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
    addSubview(sendButton_);

    textField_ = std::make_shared<TextField>(Rect(10, 8, W - 94, H - 16));
    textField_->setBackgroundColor(Color::rgb(51, 51, 51));
    textField_->setBorderStyle(TextBorderStyle::RoundedRect);
    textField_->delegate = std::dynamic_pointer_cast<TextFieldDelegate>(shared_from_this());
    addSubview(textField_);

    colorButton_ = std::make_shared<Button>(Rect(W - 116, (H - 22) / 2, 22, 22));
    colorButton_->setBackgroundImage(Image::named("color.png"), ControlStateNormal);
    colorButton_->showsTouchWhenHighlighted = true;
    colorButton_->addTarget(
        this, [this](Control* sender, unsigned) { colorBtnClicked(static_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
    // Added after the field, so it lies on top and gets the tap.
    addSubview(colorButton_);
}

void KQBarrageInputView::sendBtnClicked(Button*) {
    const std::string text = textField_->text();
    // Nothing is trimmed, so a text of spaces alone counts as content and is passed on.
    if (text.empty()) return;
    if (auto d = delegate()) d->barrageSendBtnClickedWithContent(text);
}

void KQBarrageInputView::colorBtnClicked(Button*) {
    if (auto d = delegate()) d->barrageColorBtnClicked();
}

bool KQBarrageInputView::textFieldShouldBeginEditing(TextField*) {
    if (auto d = delegate()) d->barrageDidStartToInput();
    // Editing starts whether or not a delegate is listening.
    return true;
}
