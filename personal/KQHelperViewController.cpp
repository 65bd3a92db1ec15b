#include "personal/KQHelperViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
constexpr double kStatusBarHeight = 20;
}  // namespace

std::shared_ptr<KQHelperViewController> KQHelperViewController::init() {
    return std::make_shared<KQHelperViewController>();
}

std::string KQHelperViewController::helpUrl() { return KQUtility::mobileSiteUrl("help"); }

void KQHelperViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    constructTitleInterface();
    modifyUserAgent();
    const auto screen = Device::screenSize();
    tipOrErrorViewFrame = Rect(0, kStatusBarHeight + 44, screen.width, screen.height - 44 - kStatusBarHeight);
    const int status = Reachability::localWiFi().currentStatus();
    if (status != Reachability::NotReachable && status != -1) setupWebKit();
    else showPoorNetwork();
}

void KQHelperViewController::constructTitleInterface() {
    const double w = view()->frame().width();
    titleBgView = std::make_shared<View>(Rect(0, 0, Device::screenSize().width, 64));
    titleBgView->setBackgroundColor(KQUtility::navigationBarColor());
    titleLabel = std::make_shared<Label>(Rect(0, 20, w, 44));
    titleLabel->setText("帮助");
    titleLabel->setTextColor(Color::white());
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel->setBackgroundColor(Color::clear());
    titleBgView->addSubview(titleLabel);
    leftItem = std::make_shared<Button>(Rect(10, 10, 44, 64));
    leftItem->setImage(Image::named("icon_back.png"));
    std::weak_ptr<KQHelperViewController> weak = std::static_pointer_cast<KQHelperViewController>(shared_from_this());
    leftItem->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView->addSubview(leftItem);
    view()->addSubview(titleBgView);
}

void KQHelperViewController::modifyUserAgent() {
    // The system agent comes from a throw-away web view: the registered value
    // is not stored and lasts until the process ends. Each opening starts
    // again from the system's own agent, so the suffix never doubles.
    auto& defaults = UserDefaults::standard();
    defaults.registerDefaults(Json{{"UserAgent", nullptr}});
    std::string agent;
    {
        auto probe = std::make_shared<WebView>(Rect(0, 0, 0, 0));
        agent = probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    }
    defaults.registerDefaults(Json{{"UserAgent", agent + kAgentSuffixFormat + kVersion}});
}

void KQHelperViewController::setupWebKit() {
    webView = std::make_shared<WebView>(
        Rect(0, kStatusBarHeight + 44, view()->frame().width(), Device::screenSize().height - 44 - kStatusBarHeight));
    URLRequest request;
    request.url = helpUrl();
    webView->delegate = std::static_pointer_cast<WebViewDelegate>(
        std::static_pointer_cast<KQHelperViewController>(shared_from_this()));
    view()->addSubview(webView);
    webView->loadRequest(request);
}

void KQHelperViewController::showPoorNetwork() {
    addErrorViewWithType(ErrorType::PoorNetwork, view(), tipOrErrorViewFrame, Device::screenSize().height / 4, false,
                         kPoorNetworkTip);
}

void KQHelperViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQHelperViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    if (webView) webView->removeFromSuperview();
    setupWebKit();
}

bool KQHelperViewController::shouldStartLoadWithRequest(WebView*, const URLRequest& request, WebViewNavigationType) {
    logDebug("help page: " + request.url);
    return true;
}

void KQHelperViewController::webViewDidFinishLoad(WebView*) {
    removeActivityView();
    removeErrorView();
}

void KQHelperViewController::didFailLoadWithError(WebView*, const URLError&) {
    removeActivityView();
    showPoorNetwork();
}
