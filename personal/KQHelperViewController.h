#pragma once
// "帮助": the service's help page (the mobile site's "/help") in a web view
// under the title bar. Before loading it registers the application's user
// agent (the system agent followed by " KelvoApp/2.3.0") under "UserAgent"
// for the life of the process. Without a local Wi-Fi connection, or when a
// load fails, the poor-network view covers the area; its tap loads again in
// a fresh web view.

#include <memory>
#include <string>

#include "platform/ui/WebView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQHelperViewController : public KQRootViewController, public platform::WebViewDelegate {
public:
    static constexpr const char* kPoorNetworkTip = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
    static constexpr const char* kAgentSuffixFormat = " KelvoApp/";
    static constexpr const char* kVersion = "2.3.0";

    static std::shared_ptr<KQHelperViewController> init();

    void viewDidLoad() override;
    void constructTitleInterface();
    void modifyUserAgent();
    void setupWebKit();
    void showPoorNetwork();
    void leftButtonPressed();
    void ReStartRequest() override;
    // The help page's address.
    static std::string helpUrl();

    bool shouldStartLoadWithRequest(platform::WebView* web, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView* web) override;
    void didFailLoadWithError(platform::WebView* web, const platform::URLError& error) override;

    std::shared_ptr<const platform::WebView> webView() const { return webView_; }

private:
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::WebView> webView_;
    platform::Rect tipOrErrorViewFrame_;
};
