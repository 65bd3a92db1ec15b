/*
 * Builds a plain page saying that the content is gone, with two buttons that both lead back. Once
 * the view loads, the title bar fills the top 64 points and the content area takes the rest of the
 * screen. The picture, text and button sit in a holder that is centred in that area only after the
 * text has been measured. Positions are computed once from the screen size and are not laid out
 * again here.
 */
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellUI.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using platform::Color;
using platform::Rect;

KQNoDataViewController::KQNoDataViewController() = default;

void KQNoDataViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(240, 240, 240));
    constructTitle();
    constructContentView();
}

void KQNoDataViewController::constructTitle() {
    double W = platform::Device::screenSize().width;
    auto bar = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(Color::rgb(34, 34, 34));
    view()->addSubview(bar);

    auto back = platform::Button::withType(platform::ButtonType::Custom);
    back->setFrame(Rect(0, 0, 100, 64));
    back->setImage(platform::Image::named("icon_back.png"), platform::ControlStateNormal);
    // The top inset of 20 brings the arrow level with the title, which spans 20 to 64; the
    // negative left inset pulls it towards the edge while the whole 100 by 64 area stays tappable.
    back->setImageEdgeInsets(platform::EdgeInsets(20, -54, 0, 0));
    // The handler holds the controller weakly, because the button lives in the controller's own
    // view tree and a strong capture would close a cycle. shared_from_this() also needs the
    // controller to be owned by a shared_ptr.
    std::weak_ptr<KQNoDataViewController> weak = std::static_pointer_cast<KQNoDataViewController>(shared_from_this());
    kqshell::onEvent(*back, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->backButtonPressed();
    });
    bar->addSubview(back);

    // Leaving 100 points on both sides keeps the text centred on the bar and clear of the back
    // button: at W = 375 it spans 100 to 275.
    auto title = std::make_shared<platform::Label>(Rect(100, 20, W - 200, 44));
    title->setText("比赛详情");
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextColor(Color::white());
    title->setTextAlignment(platform::TextAlignment::Center);
    bar->addSubview(title);
}

void KQNoDataViewController::constructContentView() {
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    auto content = std::make_shared<platform::View>(Rect(0, 64, W, H - 64));
    content->setBackgroundColor(Color::rgb(240, 240, 240));
    view()->addSubview(content);
    // The height stays 0 until the text height is known; the last lines of this method set the
    // real frame.
    auto holder = std::make_shared<platform::View>(Rect(0, 0, W, 0));
    holder->setBackgroundColor(Color::clear());
    content->addSubview(holder);

    auto picture = std::make_shared<platform::ImageView>(Rect((W - 110) / 2, 0, 110, 110));
    picture->setImage(platform::Image::named("内容不存在.png"));
    holder->addSubview(picture);

    platform::Font font = platform::Font::systemFont(14);
    // Two characters are enough to measure the height of one line, so the label has room for a
    // single line only. Its top at 125 leaves 15 points below the 110 point picture.
    double t = KQUtility::textRectToCalculateHeightWith("您查", font, static_cast<int>(W)).height;
    auto label = std::make_shared<platform::Label>(Rect(0, 125, W, t));
    label->setText("您查找的内容已不存在");
    label->setFont(font);
    label->setTextColor(Color(0.6, 0.6, 0.6, 1));
    label->setTextAlignment(platform::TextAlignment::Center);
    holder->addSubview(label);

    auto again = platform::Button::withType(platform::ButtonType::Custom);
    again->setFrame(Rect((W - 145) / 2, label->frame().maxY() + 22, 145, 35));
    again->setBackgroundColor(Color(217.0 / 255, 0, 0, 1));
    again->setTitle("再逛逛", platform::ControlStateNormal);
    again->titleLabel()->setFont(platform::Font::systemFont(16));
    again->setTitleColor(Color::white(), platform::ControlStateNormal);
    again->layer()->setCornerRadius(5);
    std::weak_ptr<KQNoDataViewController> weak = std::static_pointer_cast<KQNoDataViewController>(shared_from_this());
    kqshell::onEvent(*again, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->backButtonPressed();
    });
    holder->addSubview(again);

    // This sum must match the positions above. With t = 17 the button runs from 164 to 199 and
    // block is 199; on a screen 667 high the content is 603 high, so the holder starts at 202.
    double block = t + 125 + 22 + 35;
    holder->setFrame(Rect(0, (content->frame().height() - block) / 2, W, block));
}

void KQNoDataViewController::backButtonPressed() {
    // Without a navigation stack the press does nothing.
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}
