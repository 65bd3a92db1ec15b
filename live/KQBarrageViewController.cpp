/*
 * Swaps the keyboard and a colour board at the bottom of the screen and keeps the input bar
 * directly above the one in use. Keyboard notifications and the bar's delegate calls drive the
 * swap, and boardShown_ tells them whether the board is up. The order matters when leaving the
 * keyboard: the flag is set before the field gives up focus, because keyboardWillHide reads it to
 * decide whether the bar drops. A chosen colour is applied to the text field at once.
 */
#include "live/KQBarrageViewController.h"

#include "live/KQColorButton.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"

using namespace platform;

std::shared_ptr<KQBarrageViewController> KQBarrageViewController::init() {
    return std::make_shared<KQBarrageViewController>();
}

void KQBarrageViewController::viewDidLoad() {
    const Size2 screen = Device::screenSize();
    view()->setBackgroundColor(Color::clear());
    inputView_ = KQBarrageInputView::initWithFrame(Rect(0, screen.height - kBarHeight, screen.width, kBarHeight));
    auto self = std::dynamic_pointer_cast<KQBarrageViewController>(shared_from_this());
    inputView_->setDelegate(self);
    view()->addSubview(inputView_);

    // The board starts hidden and just below the screen, at y equal to the screen height.
    colorBoard_ = KQColorBoardView::initWithFrame(
        Rect(0, screen.height, screen.width, Keyboard::kHeight),
        {Color::red(), Color(0, 1, 1, 1), Color::blue(), Color::green(), Color::orange()});
    colorBoard_->setDelegate(self);
    colorBoard_->setHidden(true);
    view()->addSubview(colorBoard_);
    // Gives the field its starting colour, white if the board has no chosen button. The input bar
    // must exist by now.
    colorButtonClicked(colorBoard_->chooseBtn() ? colorBoard_->chooseBtn()->backgroundColor() : Color::white());

    // The notification centre holds these handlers, so a strong pointer in them would keep the
    // controller alive.
    std::weak_ptr<KQBarrageViewController> weak = self;
    showObserver_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        KeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            auto s = weak.lock();
            if (!s) return;
            // The fallback is a full-width keyboard at the bottom edge. The pointer form of
            // any_cast returns null instead of throwing when the notification carries no
            // KeyboardInfo.
            Rect frame(0, Device::screenSize().height - Keyboard::kHeight, Device::screenSize().width,
                       Keyboard::kHeight);
            if (auto info = std::any_cast<KeyboardInfo>(&n.object)) frame = info->frameEnd;
            s->keyboardWillShow(frame);
        }));
    hideObserver_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(KeyboardWillHideNotification, nullptr,
                                                                                  [weak](const Notification&) {
                                                                                      if (auto s = weak.lock())
                                                                                          s->keyboardWillHide();
                                                                                  }));
}

void KQBarrageViewController::keyboardWillShow(const Rect& keyboardFrame) {
    // The board takes the keyboard's place, ready for the colour button.
    colorBoard_->resetFrameWithFrame(view()->convertRectFrom(keyboardFrame, nullptr));
    colorBoard_->setHidden(true);
    boardShown_ = false;
    Rect bar = inputView_->frame();
    // The bar's bottom edge meets the board's top, so the board has to be moved first.
    inputView_->setFrame(Rect(bar.minX(), colorBoard_->frame().minY() - kBarHeight, bar.width(), kBarHeight));
    showColorButtonImage("color.png");
}

void KQBarrageViewController::keyboardWillHide() {
    // The keyboard is making way for the board, so the bar must stay above it instead of dropping
    // to the bottom.
    if (boardShown_) return;
    Rect bar = inputView_->frame();
    inputView_->setFrame(Rect(bar.minX(), view()->bounds().height() - kBarHeight, bar.width(), kBarHeight));
}

void KQBarrageViewController::barrageDidStartToInput() {
    colorBoard_->setHidden(true);
    boardShown_ = false;
    showColorButtonImage("color.png");
}

void KQBarrageViewController::barrageColorBtnClicked() {
    if (boardShown_) {
        // Back to the keyboard.
        inputView_->textField()->becomeFirstResponder();
        // The flag is left alone here, since barrageDidStartToInput and keyboardWillShow clear it
        // when editing starts.
        return;
    }
    // Must come before resignFirstResponder below, or keyboardWillHide would still see false and
    // lower the bar.
    boardShown_ = true;
    // With the keyboard up, keyboardWillShow has already put the board and the bar in place.
    if (!Keyboard::isVisible()) {
        // No keyboard to take the place of: the board rises where it would be.
        const Rect b = view()->bounds();
        colorBoard_->resetFrameWithFrame(Rect(0, b.height() - Keyboard::kHeight, b.width(), Keyboard::kHeight));
        inputView_->setFrame(Rect(0, colorBoard_->frame().minY() - kBarHeight, b.width(), kBarHeight));
    }
    colorBoard_->setHidden(false);
    showColorButtonImage("keyboard.png");
    inputView_->textField()->resignFirstResponder();
}

void KQBarrageViewController::colorButtonClicked(Color color) {
    inputView_->textField()->setTextColor(color);
    inputView_->textField()->tintColorForCaret = color;
    inputView_->textField()->setTintColor(color);
}

// The picture shows where the next tap leads: the keyboard while the board is up, the colours
// otherwise.
void KQBarrageViewController::showColorButtonImage(const std::string& name) {
    inputView_->colorButton()->setBackgroundImage(Image::named(name), ControlStateNormal);
}
