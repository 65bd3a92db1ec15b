#pragma once
// A stand-in for a web page view: it loads an address through the URL loader
// (or takes an HTML text), asks its delegate before each load, tells it of
// the start, the finish and failures, and shows the page's title and text in
// a scroll view. Scripts do not run.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/URLLoader.h"
#include "platform/ui/View.h"

namespace platform {

class WebView;
class ScrollView;
class Label;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView* web, const URLRequest& request, WebViewNavigationType type) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView* web) {}
    virtual void webViewDidFinishLoad(WebView* web) {}
    virtual void didFailLoadWithError(WebView* web, const URLError& error) {}
};

class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;

    std::weak_ptr<WebViewDelegate> delegate;
    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void stopLoading();
    void reload();
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < static_cast<int>(history_.size()); }
    void goBack();
    void goForward();
    bool isLoading() const { return task_ != nullptr; }
    // The address shown (or being loaded).
    const std::string& currentURL() const { return url_; }
    const std::string& title() const { return title_; }
    // The page's text without its markup.
    const std::string& pageText() const { return text_; }
    // The page's links (href values), in order.
    const std::vector<std::string>& links() const { return links_; }
    // As a tap on a link would: asks the delegate, then loads.
    void followLink(const std::string& url);
    // The agent every web view sends: the user default "UserAgent" when one
    // is stored or registered, otherwise the system's own (kSystemUserAgent).
    static constexpr const char* kSystemUserAgent =
        "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) Mobile/13E233";
    static std::string userAgent();
    // Only "document.title" and "navigator.userAgent" have an answer; other
    // scripts give "".
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;
    bool scalesPageToFit = false;
    const std::shared_ptr<ScrollView>& scrollView() const { return scroll_; }

    void layoutSubviews() override;
    std::string visibleText() const override { return text_; }

    // Pulls title, text and links out of an HTML text (also for tests).
    static void parseHTML(const std::string& html, std::string& title, std::string& text,
                          std::vector<std::string>& links);

private:
    void setup();
    void start(const URLRequest& request, WebViewNavigationType type, bool record);
    void show(const std::string& html);
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<URLTask> task_;
    uint64_t loadSerial_ = 0;
    std::string url_, title_, text_;
    std::vector<std::string> links_;
    std::vector<URLRequest> history_;
    int index_ = -1;
};

}  // namespace platform
