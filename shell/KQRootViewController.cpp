/*
 * Gives derived screens a shared way to show that a request is running or has failed. The loading
 * view and the error view each live in one member, and adding either first removes both, so at
 * most one of them is up at a time. A tap on a retryable error view goes through the virtual
 * ReStartRequest, which is how a derived screen gets to repeat its own request. The alert on
 * loading and the modal presentation work apart from these two views.
 */
#include "shell/KQRootViewController.h"
#include "shell/KQShellUI.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalTransitionAnimator.h"
#include "platform/ui/View.h"
#include "shell/AppDelegate.h"
#include "widgets/VNAlertView.h"
#include "platform/core/Device.h"

using platform::Color;
using platform::Rect;

KQRootViewController::KQRootViewController() = default;
KQRootViewController::~KQRootViewController() = default;

// The alert is opt-in: `canShowNoNetAlert` starts false, so a screen has to set it before its view
// loads, and setting it later has no effect here. The network check runs only for screens that
// opted in. Without an app delegate the alert is asked for with a null window.
void KQRootViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    if (!canShowNoNetAlert || !isNoNet()) return;
    auto delegate = AppDelegate::shared();
    std::shared_ptr<platform::View> window = delegate ? delegate->window : nullptr;
    auto alert = VNAlertView::showAlertWithTitle("", "您的手机网络不太顺畅！\n请检查网络设置或点击重试",
                                                 std::optional<std::string>("网络设置"),
                                                 std::vector<std::string>{"取消"}, window, [](bool, long long index) {
                                                     // The first button opens the Wi-Fi settings; the others only
                                                     // close.
                                                     if (index == 0)
                                                         platform::Application::shared().openURL("prefs:root=WIFI");
                                                 });
    if (alert) alert->setBackgroundColor(Color(0, 0, 0, 0.2));
}

bool KQRootViewController::isNoNet() { return !KQUtility::isWifi(); }

std::string KQRootViewController::errorImageName(ErrorType type, bool dark) {
    switch (type) {
        case ErrorType::NoData: return dark ? "bg_无数据_深色底" : "ico_无数据_浅色底";
        case ErrorType::LoadFailed: return dark ? "ico_加载失败_深色底" : "ico_加载失败_浅色底";
        case ErrorType::PoorNetwork: return dark ? "ico_网络不流畅_深色底" : "ico_网络不流畅_浅色底";
        // The loading picture is the one kind that ignores `dark`.
        case ErrorType::Loading: return "ico_数据加载";
        case ErrorType::NoSearchResult: return dark ? "ico_搜索无结果_深色底" : "ico_搜索无结果_浅色底";
        default: return "";
    }
}

void KQRootViewController::addFailureView(const KQApiError& error, const std::shared_ptr<platform::View>& superView,
                                          const platform::Rect& frame, double imageTop, bool isDeepBackground,
                                          const std::string& failedTip, const std::string& poorNetworkTip) {
    // The choice rests on the error of the request itself, not on isNoNet(), so a request that
    // failed for another reason shows `failedTip` even when the phone has no Wi-Fi.
    if (error.noNetwork())
        addErrorViewWithType(ErrorType::PoorNetwork, superView, frame, imageTop, isDeepBackground, poorNetworkTip);
    else addErrorViewWithType(ErrorType::LoadFailed, superView, frame, imageTop, isDeepBackground, failedTip);
}

// Builds a new view on each call: a container at `frame`, the picture at `imageTop` inside it and
// the tip below. The old error and loading views go first, even when `superView` is null, so a
// call with null only clears the screen. `imageTop` counts from the top of `frame`, not of
// `superView`.
void KQRootViewController::addErrorViewWithType(ErrorType type, const std::shared_ptr<platform::View>& superView,
                                                const Rect& frame, double imageTop, bool isDeepBackground,
                                                const std::string& tip) {
    removeErrorView();
    removeActivityView();
    if (!superView) return;
    double width = frame.width();
    errorView = std::make_shared<platform::View>(frame);
    errorView->setBackgroundColor(Color::clear());
    superView->addSubview(errorView);

    std::string imageName = errorImageName(type, isDeepBackground);
    if (type == ErrorType::LoadFailed || type == ErrorType::PoorNetwork) {
        // The screen owns the error view, which owns the recognizer and its handler; a strong
        // pointer in the handler would close that ring and keep the screen alive.
        // shared_from_this() also requires that the screen is already held by a shared_ptr.
        std::weak_ptr<KQRootViewController> weak = std::static_pointer_cast<KQRootViewController>(shared_from_this());
        errorView->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
                if (auto self = weak.lock()) self->ReStartRequest();
            }));
    }
    Color textColor = isDeepBackground ? Color::rgb(187, 187, 187) : Color::rgb(85, 85, 85);

    // Centres the 100 by 100 picture: a frame 375 wide puts it at x 137.5. With `imageTop` 80 the
    // picture ends at 180 and the tip starts at 200.
    auto picture = std::make_shared<platform::ImageView>(Rect((width - 100) / 2, imageTop, 100, 100));
    // An empty name skips the lookup, but the picture view keeps its place above the tip.
    if (!imageName.empty()) picture->setImage(platform::Image::named(imageName));
    picture->setUserInteractionEnabled(true);
    errorView->addSubview(picture);

    platform::Font font = KQUtility::fontWithName("PingFangSC-Light", 14);
    double textHeight = KQUtility::getStringSizeWithTextFont(font, platform::Device::screenSize().width, tip).height;
    auto label = std::make_shared<platform::Label>(Rect(0, imageTop + 100 + 20, width, textHeight));
    label->setText(tip);
    label->setFont(font);
    label->setTextColor(textColor);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(0);
    errorView->addSubview(label);

    superView->bringSubviewToFront(errorView.get());
}

// Dropping the pointer as well as the view makes a second call do nothing, so callers need not
// check whether an error is showing.
void KQRootViewController::removeErrorView() {
    if (!errorView) return;
    errorView->removeFromSuperview();
    errorView.reset();
}

// Like the error view, it clears both old views before it looks at `superView`. The vertical place
// includes the top of `frame`: at y 64 and 600 high, the view starts at 64 + 250 = 314.
void KQRootViewController::addActivityOnSuperView(const std::shared_ptr<platform::View>& superView, const Rect& frame) {
    removeErrorView();
    removeActivityView();
    if (!superView) return;
    activity = std::make_shared<platform::View>(
        Rect((frame.width() - 100) / 2, frame.y() + (frame.height() - 100) / 2, 100, 100));
    activity->setBackgroundColor(Color::clear());
    superView->addSubview(activity);
    superView->bringSubviewToFront(activity.get());

    // Added before the animated pictures, so the dark rounded square lies behind them.
    auto square = std::make_shared<platform::View>(Rect(10, 15, 80, 80));
    square->setBackgroundColor(Color(0, 0, 0, 0.6));
    square->layer()->setCornerRadius(5);
    activity->addSubview(square);

    auto frames = std::make_shared<platform::ImageView>(Rect(0, 0, 100, 100));
    std::string sport = KQUtility::getCurrentSportType();
    if (sport == "basketball") {
        frames->setAnimationImages(KQUtility::getBasketballViewAnimationImageArray());
        frames->setAnimationDuration(1.64);
    } else if (sport == "football") {
        frames->setAnimationImages(KQUtility::getFootballViewAnimationImageArray());
        frames->setAnimationDuration(1.48);
    } else if (sport == "other") {
        // A sport that matches none of the three names gets no pictures; the square alone then
        // shows that something is loading.
        frames->setAnimationImages(KQUtility::getOtherViewAnimationImageArray());
        frames->setAnimationDuration(1.52);
    }
    activity->addSubview(frames);
    frames->startAnimating();
}

void KQRootViewController::removeActivityView() {
    if (!activity) return;
    activity->removeFromSuperview();
    activity.reset();
}

void KQRootViewController::ReStartRequest() {}

// A null value is answered here; for any other value the helper decides whether there is text.
std::optional<std::string> KQRootViewController::dataWithDict(const platform::Json& dictionary) {
    if (dictionary.is_null()) return std::nullopt;
    return KQHttpHelper::dataWithDict(&dictionary);
}

// The animator, its direction and the custom style are set before presenting, because the
// presentation uses them. Each call replaces the animator kept from the one before; a null screen
// leaves it untouched.
void KQRootViewController::doAnimationPresent(const std::shared_ptr<platform::ViewController>& viewController) {
    if (!viewController) return;
    animator = platform::ModalTransitionAnimator::initWithModalViewController(viewController);
    animator->bounces = false;
    animator->direction = platform::ModalTransitionDirection::Right;
    viewController->transitioningDelegate = animator;
    viewController->modalPresentationStyle = platform::ModalPresentationStyle::Custom;
    presentViewController(viewController, true);
}

// Together with shouldAutorotate() returning false this holds the screen upright; a derived screen
// meant for landscape has to override it.
unsigned KQRootViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMaskPortrait;
}
