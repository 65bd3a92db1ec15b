#pragma once
// The forum page, the discovery tab's last page: one board of the outside
// web forum (its address is the setting "discovery.forumUrl") in a web view,
// with the base screen's loading and error views and, a second after each
// set-up, a small round control that loads the board's start page again.
// Without a local Wi-Fi connection it shows the poor-network view and loads
// nothing until that view is tapped.

#include <memory>
#include <string>

#include "platform/ui/WebView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
}  // namespace platform

class KQLiveDiscussionViewController : public KQRootViewController, public platform::WebViewDelegate {
public:
    static constexpr const char* kTip = "您的手机网络不太顺畅\n请检查网络设置或点击重试";

    static std::shared_ptr<KQLiveDiscussionViewController> init();
    // The board's address (the setting).
    static std::string boardUrl();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    void setupWebKit();
    void createUPToHomeView();
    void backToHomeButtonPressed();

    // The start of a load, its server's redirects and its commit: nothing
    // (the loading view stays until the load finishes or fails).
    void didStartProvisionalNavigation(platform::WebView* web) override;
    void didReceiveServerRedirectForProvisionalNavigation(platform::WebView* web) override;
    void didCommitNavigation(platform::WebView* web) override;
    void webViewDidFinishLoad(platform::WebView* web) override;
    void didFailLoadWithError(platform::WebView* web, const platform::URLError& error) override;
    void didFailNavigation(platform::WebView* web, const platform::URLError& error) override;

    std::shared_ptr<const platform::View> backToHomeView() const { return backToHomeView_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

private:
    bool hasConnection() const;
    void loadBoard();
    void showErrorView(bool deepBackground);
    // The newer web view kind is used from system 8.0 on; the platform has
    // one web view, which stands for both kinds.
    std::shared_ptr<platform::WebView> webView_;
    bool newerKind_ = true;
    std::shared_ptr<platform::View> backToHomeView_;
    std::shared_ptr<platform::Button> backToHomeButton_;
    platform::Rect tipOrErrorViewFrame_;
    double tipTop_ = 55;
};
