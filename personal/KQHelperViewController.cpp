/*
 * Loads the service's help page in a web view under a hand-built title bar and puts up a
 * poor-network view when it cannot. viewDidLoad builds the bar, registers the user agent and then,
 * by the connection status, starts the page or shows the error. The web view reports back through
 * the delegate methods, which clear the activity and error views or bring the error up;
 * ReStartRequest leads from there into another load. The agent has to be registered before the
 * page's web view is made.
 */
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
    // Set before the branch below because showPoorNetwork reads it; a 320 by 568 screen gives (0,
    // 64, 320, 504).
    tipOrErrorViewFrame_ = Rect(0, kStatusBarHeight + 44, screen.width, screen.height - 44 - kStatusBarHeight);
    // A status of -1 is handled like NotReachable: no request is made and the error view appears
    // at once.
    const int status = Reachability::localWiFi().currentStatus();
    if (status != Reachability::NotReachable && status != -1) setupWebKit();
    else showPoorNetwork();
}

void KQHelperViewController::constructTitleInterface() {
    const double w = view()->frame().width();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, Device::screenSize().width, 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    titleLabel_ = std::make_shared<Label>(Rect(0, 20, w, 44));
    titleLabel_->setText("帮助");
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setBackgroundColor(Color::clear());
    titleBgView_->addSubview(titleLabel_);
    leftItem_ = std::make_shared<Button>(Rect(10, 10, 44, 64));
    leftItem_->setImage(Image::named("icon_back.png"));
    // The controller owns the button, so a strong pointer in the handler would keep both alive in
    // a cycle. shared_from_this relies on the shared_ptr that init creates.
    std::weak_ptr<KQHelperViewController> weak = std::static_pointer_cast<KQHelperViewController>(shared_from_this());
    leftItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(leftItem_);
    view()->addSubview(titleBgView_);
}

void KQHelperViewController::modifyUserAgent() {
    // The system agent comes from a throw-away web view: the registered value
    // is not stored and lasts until the process ends. Each opening starts
    // again from the system's own agent, so the suffix never doubles.
    auto& defaults = UserDefaults::standard();
    defaults.registerDefaults(Json{{"UserAgent", nullptr}});
    std::string agent;
    {
        // Only the agent text leaves this block; the probe is released before the new value is
        // registered.
        auto probe = std::make_shared<WebView>(Rect(0, 0, 0, 0));
        agent = probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    }
    defaults.registerDefaults(Json{{"UserAgent", agent + kAgentSuffixFormat + kVersion}});
}

void KQHelperViewController::setupWebKit() {
    webView_ = std::make_shared<WebView>(
        Rect(0, kStatusBarHeight + 44, view()->frame().width(), Device::screenSize().height - 44 - kStatusBarHeight));
    URLRequest request;
    request.url = helpUrl();
    // Set before loadRequest so that no callback of the load is missed.
    webView_->delegate = std::static_pointer_cast<WebViewDelegate>(
        std::static_pointer_cast<KQHelperViewController>(shared_from_this()));
    view()->addSubview(webView_);
    webView_->loadRequest(request);
}

void KQHelperViewController::showPoorNetwork() {
    addErrorViewWithType(ErrorType::PoorNetwork, view(), tipOrErrorViewFrame_, Device::screenSize().height / 4, false,
                         kPoorNetworkTip);
    // It stands for the page: the page's text does not show through it.
    if (errorView) errorView->setBackgroundColor(view()->backgroundColor());
}

void KQHelperViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// The old web view has to go first, as setupWebKit makes and adds a new one each time. webView_ is
// null when the opening found no connection. The status is not checked again here: a load that
// fails comes back through didFailLoadWithError.
void KQHelperViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    if (webView_) webView_->removeFromSuperview();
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
