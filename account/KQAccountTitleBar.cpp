#include "account/KQAccountTitleBar.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/KQShellUI.h"

using platform::Rect;

KQAccountTitleBar KQAccountTitleBar::make(const std::shared_ptr<platform::View>& view, const std::string& title,
                                          const std::string& leftImage, const std::string& leftTitle,
                                          platform::Color background, std::function<void()> leftPressed) {
    KQAccountTitleBar bar;
    bar.titleBgView = std::make_shared<platform::View>(Rect());
    bar.titleBgView->setBackgroundColor(background);
    view->addSubview(bar.titleBgView);

    bar.titleLabel = std::make_shared<platform::Label>(Rect());
    bar.titleLabel->setText(title);
    bar.titleLabel->setTextAlignment(platform::TextAlignment::Center);
    bar.titleLabel->setTextColor(platform::Color::white());
    bar.titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    bar.titleLabel->setBackgroundColor(platform::Color::clear());
    bar.titleBgView->addSubview(bar.titleLabel);

    bar.leftItem = platform::Button::withType(platform::ButtonType::Custom);
    if (!leftImage.empty()) {
        bar.leftItem->setImage(platform::Image::named(leftImage), platform::ControlStateNormal);
    } else {
        bar.leftItem->setTitle(leftTitle, platform::ControlStateNormal);
        bar.leftItem->setTitleColor(platform::Color::rgb(136, 136, 136), platform::ControlStateNormal);
        bar.leftItem->titleLabel()->setFont(platform::Font::systemFont(15));
    }
    kqshell::onEvent(*bar.leftItem, platform::ControlEventTouchUpInside, std::move(leftPressed));
    bar.titleBgView->addSubview(bar.leftItem);
    bar.layout(view->bounds().width());
    return bar;
}

void KQAccountTitleBar::layout(double viewWidth) const {
    double W = platform::Device::screenSize().width;
    titleBgView->setFrame(Rect(0, 0, W, 64));
    double h = titleBgView->frame().height();
    titleLabel->setFrame(Rect(0, 20, viewWidth, h - 20));
    leftItem->setFrame(Rect(10, 10, 44, h));
}
