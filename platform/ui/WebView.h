#pragma once
// A web page view: it loads an address (or takes an HTML text), asks its
// delegate before each navigation, tells it of the start, the finish and
// failures (one after the page committed apart from one before), and shows
// the page.
//
// Where the program turns the web engine on (useEngine), the page is drawn
// by the engine (platform/ui/WebEngine.h, a module opened at the first page):
// styles and scripts, links, taps, drags and the wheel, typing into the
// page's fields. Plain http obeys the program's rule (plainHttpAllowed) for
// every navigation and redirect, every navigation of a page is asked of the
// delegate, and a load that has not answered within the request's time-out,
// or whose web process ends, fails. Otherwise (the engine is off, or its
// module or libraries are missing: the log says so once) the page is fetched
// through the URL loader and shown as its title and text in a scroll view,
// without running scripts. A system's address ("tel:", "sms:", "mailto:",
// another application's) is not loaded: asked of the delegate, it goes to
// the system (Application::openURL), as on the phone, where the telephone
// offers the call; a page's (a link, a script, a form, a redirect, a new
// window, a frame) at most one a second. A page's navigation to an address
// the view does not load is refused before the engine starts anything.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/URLLoader.h"
#include "platform/ui/View.h"

namespace platform {

class WebView;
class ScrollView;
class Label;
class WebEngineLink;
class WebPageView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView* web, const URLRequest& request, WebViewNavigationType type) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView* web) {}
    // A page the engine draws: its main frame's load started (before its
    // page came), its server redirected it, its page committed (the page's
    // first bytes replaced the last page). Told in that order, each after
    // the web view's own step; the text view tells none of them.
    virtual void didStartProvisionalNavigation(WebView* web) {}
    virtual void didReceiveServerRedirectForProvisionalNavigation(WebView* web) {}
    virtual void didCommitNavigation(WebView* web) {}
    virtual void webViewDidFinishLoad(WebView* web) {}
    // The load failed before its page was shown (or the web process ended).
    virtual void didFailLoadWithError(WebView* web, const URLError& error) {}
    // The load failed after its page committed: what came of the page stays
    // on screen. Unless the delegate tells it apart, a failure as any other.
    virtual void didFailNavigation(WebView* web, const URLError& error) { didFailLoadWithError(web, error); }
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
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const;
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
    // scripts give "" (in a page the engine shows they run, later).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;
    // Runs a script in the engine's page; `done` gets its value as text
    // ("" without the engine or on an exception).
    void evaluateJavaScript(const std::string& script, std::function<void(const std::string&)> done);
    bool scalesPageToFit = false;
    const std::shared_ptr<ScrollView>& scrollView() const { return scroll_; }

    void layoutSubviews() override;
    std::string visibleText() const override;

    // The program turns the engine on at start; off (the default, and in
    // tests that answer pages from a table), pages show as text.
    static void useEngine(bool on);
    // Whether this view's page is the engine's.
    bool showsEnginePage() const { return engine_ != nullptr; }
    // The wheel over the page, in points (positive dy shows what is below).
    void scrollPageBy(Point at, double dx, double dy);

    // Pulls title, text and links out of an HTML text (also for tests), each
    // valid UTF-8 (U+FFFD for ill-formed bytes and references to no character).
    static void parseHTML(const std::string& html, std::string& title, std::string& text,
                          std::vector<std::string>& links);

private:
    friend class WebEngineLink;
    friend class WebPageView;
    void setup();
    bool ensureEngine();
    bool startInEngine(const URLRequest& request);
    // Ends the load as failed and tells the delegate: didFailNavigation
    // where the page had committed, didFailLoadWithError otherwise.
    void fail(long code, const std::string& message, bool committed = false);
    // Fails a load of an address the transport rule refuses.
    void failRefused(const std::string& url);
    // A page's navigation (or window) to a system's address: asked of the
    // delegate, then handed to the system (Application::openURL), one a
    // second at most.
    void openForPage(const std::string& url, WebViewNavigationType type);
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
    std::shared_ptr<WebEngineLink> engine_;
    std::shared_ptr<WebPageView> pageView_;
};

}  // namespace platform
