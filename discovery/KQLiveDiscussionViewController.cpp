/*
 * Runs one web view inside a tab page and keeps the loading view, the error view and a floating
 * reload button in step with it. viewDidLoad fixes the frames, then either calls setupWebKit or
 * shows the error view. setupWebKit drops an earlier web view, builds a new one and starts the
 * load; ReStartRequest goes through it again. The finish and failure callbacks take the loading
 * view down and ignore a web view that is no longer webView_. The loading and error views share
 * tipOrErrorViewFrame_, so viewDidLoad must set it before either is shown.
 */
#include "discovery/KQLiveDiscussionViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
double discussionW() { return Device::screenSize().width; }
double discussionH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQLiveDiscussionViewController> KQLiveDiscussionViewController::init() {
    return std::make_shared<KQLiveDiscussionViewController>();
}

std::string KQLiveDiscussionViewController::boardUrl() { return Settings::shared().string("discovery.forumUrl"); }

bool KQLiveDiscussionViewController::hasConnection() const {
    return Reachability::localWiFi().currentStatus() != Reachability::NotReachable;
}

void KQLiveDiscussionViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    // Both layouts leave the same area free, 108 points at the top and 50 at the bottom (together
    // 158). Here the view fills the screen and the tip frame starts at 108; in the other branch
    // the view itself starts at 108, so the tip frame, counted from the view, starts at 0. On a
    // screen 667 high the tip area is 509 high either way.
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->setFrame(Rect(0, 0, discussionW(), discussionH()));
        tipOrErrorViewFrame_ = Rect(0, 108, discussionW(), discussionH() - 158);
    } else {
        view()->setFrame(Rect(0, 108, discussionW(), discussionH() - 158));
        tipOrErrorViewFrame_ = Rect(0, 0, discussionW(), discussionH() - 158);
    }
    tipTop_ = 55;
    if (hasConnection()) setupWebKit();
    else showErrorView(true);
}

void KQLiveDiscussionViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // Paired with the end call in viewDidDisappear; both must pass the same page name.
    KQUtility::pageStatisticsBeginLogPageView("combat_discussion");
}

void KQLiveDiscussionViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("combat_discussion");
}

void KQLiveDiscussionViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    setupWebKit();
}

// Reads the address at each load, so a changed setting takes effect at the next load without a new
// set-up. Before the first setupWebKit there is no web view and nothing happens.
void KQLiveDiscussionViewController::loadBoard() {
    if (webView_) webView_->loadRequest(URLRequest{boardUrl()});
}

void KQLiveDiscussionViewController::setupWebKit() {
    newerKind_ = Device::systemVersionNumber() >= 8.0;
    if (webView_) {
        // The delegate goes first, so that stopping the old load cannot report back to this screen
        // as a failure of the new one.
        webView_->delegate.reset();
        webView_->stopLoading();
        webView_->removeFromSuperview();
    }
    const Rect bounds = view()->bounds();
    webView_ = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height()));
    webView_->delegate = std::static_pointer_cast<WebViewDelegate>(
        std::static_pointer_cast<KQLiveDiscussionViewController>(shared_from_this()));
    view()->addSubview(webView_);
    if (KQUtility::isSystemBiggerThenEight()) {
        // The web view runs the full height here, so the insets keep the page's ends clear of the
        // top 108 and bottom 50 points. The offset of -108 makes the page start below the top
        // inset instead of under it.
        webView_->scrollView()->setContentInset(EdgeInsets(108, 0, 50, 0));
        webView_->scrollView()->setScrollIndicatorInsets(EdgeInsets(108, 0, 50, 0));
        webView_->scrollView()->setContentOffset(Point(0, -108));
        if (newerKind_) webView_->scrollView()->setBackgroundColor(Color::clear());
    }
    loadBoard();

    std::weak_ptr<KQLiveDiscussionViewController> weak = std::static_pointer_cast<KQLiveDiscussionViewController>(
        shared_from_this());
    // The weak pointer lets the screen go away during the second of waiting; the block then does
    // nothing.
    dispatchMainAfter(1.0, [weak] {
        if (auto me = weak.lock()) me->createUPToHomeView();
    });
    addActivityOnSuperView(view(), tipOrErrorViewFrame_);
}

// May run once per set-up, so the earlier control is removed first. The new one also replaces a
// control that a failed load had hidden.
void KQLiveDiscussionViewController::createUPToHomeView() {
    if (backToHomeView_) backToHomeView_->removeFromSuperview();
    const double height = view()->bounds().height();
    // Gives the same place on the screen in both layouts. With a screen 667 high, the full-height
    // view gives 667 - 93 = 574; the shorter view gives 509 - 43 = 466, which is 574 again once
    // its own top of 108 is added.
    const double y = KQUtility::isSystemBiggerThenEight() ? height - 93 : height - 43;
    backToHomeView_ = std::make_shared<View>(Rect(discussionW() - 48, y, 38, 38));
    backToHomeView_->setBackgroundColor(Color::clear());
    // Half of the side of 38, which makes the square a circle; clipping cuts the button's image to
    // it.
    backToHomeView_->layer()->setCornerRadius(19);
    backToHomeView_->setClipsToBounds(true);
    backToHomeButton_ = std::make_shared<Button>(Rect(0, 0, 38, 38));
    backToHomeButton_->setTitle("");
    backToHomeButton_->setBackgroundImage(Image::named("backtohome.png"));
    std::weak_ptr<KQLiveDiscussionViewController> weak = std::static_pointer_cast<KQLiveDiscussionViewController>(
        shared_from_this());
    backToHomeButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto me = weak.lock()) me->backToHomeButtonPressed();
        },
        ControlEventTouchUpInside);
    backToHomeView_->addSubview(backToHomeButton_);
    view()->addSubview(backToHomeView_);
}

void KQLiveDiscussionViewController::backToHomeButtonPressed() {
    if (!hasConnection()) {
        showErrorView(true);
        return;
    }
    loadBoard();
    // Stays until webViewDidFinishLoad or one of the failure callbacks removes it.
    addActivityOnSuperView(view(), tipOrErrorViewFrame_);
}

void KQLiveDiscussionViewController::showErrorView(bool deepBackground) {
    addErrorViewWithType(ErrorType::PoorNetwork, view(), tipOrErrorViewFrame_, tipTop_, deepBackground, kTip);
    // The light view stands for the page it covers, on a light background
    // of its own: the page's text does not show through it.
    if (!deepBackground && errorView) errorView->setBackgroundColor(Color::white());
}

void KQLiveDiscussionViewController::didStartProvisionalNavigation(WebView*) {}

void KQLiveDiscussionViewController::didReceiveServerRedirectForProvisionalNavigation(WebView*) {}

void KQLiveDiscussionViewController::didCommitNavigation(WebView*) {}

void KQLiveDiscussionViewController::webViewDidFinishLoad(WebView* web) {
    if (web != webView_.get()) return;
    removeActivityView();
    removeErrorView();
}

void KQLiveDiscussionViewController::didFailLoadWithError(WebView* web, const URLError&) {
    if (web != webView_.get()) return;
    // A failure before the page committed: the newer kind's failed
    // provisional navigation (light view), the older kind's failed load
    // (dark view).
    removeActivityView();
    // The control is built a second after the set-up, so an early failure can find none.
    if (backToHomeView_) backToHomeView_->setHidden(true);
    showErrorView(!newerKind_);
}

void KQLiveDiscussionViewController::didFailNavigation(WebView* web, const URLError& error) {
    if (web != webView_.get()) return;
    // The older kind tells no failure apart: a failed load.
    if (!newerKind_) {
        didFailLoadWithError(web, error);
        return;
    }
    // The newer kind's failure after the page committed is a finished load:
    // the page stays as far as it came, with no message.
    removeActivityView();
    removeErrorView();
}
