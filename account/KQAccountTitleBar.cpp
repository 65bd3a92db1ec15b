/*
 * Builds a bar of three views and hands back a small object that shares ownership of them, so
 * copies of it move the same views. make creates the views with empty or unset frames and lets
 * layout place them; the owning screen calls layout again in its own layout passes.
 */
#include "account/KQAccountTitleBar.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/KQShellUI.h"

using platform::Rect;

// The button keeps `leftPressed` for as long as it lives, so the handler should hold its screen
// weakly. A non-empty `leftImage` wins, and `leftTitle` is then ignored.
KQAccountTitleBar KQAccountTitleBar::make(const std::shared_ptr<platform::View>& view, const std::string& title,
                                          const std::string& leftImage, const std::string& leftTitle,
                                          platform::Color background, std::function<void()> leftPressed) {
    KQAccountTitleBar bar;
    bar.titleBgView_ = std::make_shared<platform::View>(Rect());
    bar.titleBgView_->setBackgroundColor(background);
    view->addSubview(bar.titleBgView_);

    bar.titleLabel_ = std::make_shared<platform::Label>(Rect());
    bar.titleLabel_->setText(title);
    bar.titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    bar.titleLabel_->setTextColor(platform::Color::white());
    bar.titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    bar.titleLabel_->setBackgroundColor(platform::Color::clear());
    bar.titleBgView_->addSubview(bar.titleLabel_);

    bar.leftItem_ = platform::Button::withType(platform::ButtonType::Custom);
    if (!leftImage.empty()) {
        bar.leftItem_->setImage(platform::Image::named(leftImage), platform::ControlStateNormal);
    } else {
        bar.leftItem_->setTitle(leftTitle, platform::ControlStateNormal);
        bar.leftItem_->setTitleColor(platform::Color::rgb(136, 136, 136), platform::ControlStateNormal);
        bar.leftItem_->titleLabel()->setFont(platform::Font::systemFont(15));
    }
    kqshell::onEvent(*bar.leftItem_, platform::ControlEventTouchUpInside, std::move(leftPressed));
    bar.titleBgView_->addSubview(bar.leftItem_);
    bar.layout(view->bounds().width());
    return bar;
}

void KQAccountTitleBar::layout(double viewWidth) const {
    // A screen may be laid out before its bar is made; the default-built bar then has no views to
    // place.
    if (!titleBgView_) return;
    double W = platform::Device::screenSize().width;
    titleBgView_->setFrame(Rect(0, 0, W, 64));
    double h = titleBgView_->frame().height();
    titleLabel_->setFrame(Rect(0, 20, viewWidth, h - 20));
    // The button is as high as the bar but starts at 10, which puts its middle at 10 + 64 / 2 =
    // 42, level with the title's middle at 20 + 44 / 2 = 42.
    leftItem_->setFrame(Rect(10, 10, 44, h));
}
