#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t semi = s.find(';', i);
        if (semi == std::string::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        std::string name = s.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name == "nbsp") out += ' ';
        else if (!name.empty() && name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const char* digits = name.data() + (hex ? 2 : 1);
            unsigned long cp = 0;
            auto [end, error] = std::from_chars(digits, name.data() + name.size(), cp, hex ? 16 : 10);
            if (error == std::errc() && end != digits && cp > 0) appendUtf8(out, cp);
        } else {
            out += s.substr(i, semi - i + 1);
        }
        i = semi;
    }
    return out;
}

std::string collapse(const std::string& s) {
    std::string out;
    bool space = false, newline = false;
    for (char c : s) {
        if (c == '\n') {
            newline = true;
            space = false;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
        } else {
            if (newline && !out.empty()) out += '\n';
            else if (space && !out.empty() && out.back() != '\n') out += ' ';
            newline = space = false;
            out += c;
        }
    }
    return out;
}

std::string attribute(const std::string& tag, const std::string& name) {
    std::string l = lower(tag);
    size_t p = 0;
    while ((p = l.find(name, p)) != std::string::npos) {
        size_t q = p + name.size();
        while (q < l.size() && std::isspace(static_cast<unsigned char>(l[q]))) ++q;
        if (q < l.size() && l[q] == '=' && (p == 0 || std::isspace(static_cast<unsigned char>(l[p - 1])))) {
            ++q;
            while (q < l.size() && std::isspace(static_cast<unsigned char>(l[q]))) ++q;
            if (q >= tag.size()) return {};
            char quote = tag[q];
            if (quote == '"' || quote == '\'') {
                size_t end = tag.find(quote, q + 1);
                return tag.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1);
            }
            size_t end = q;
            while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
            return tag.substr(q, end - q);
        }
        p = q;
    }
    return {};
}

}  // namespace

void WebView::parseHTML(const std::string& html, std::string& title, std::string& text,
                        std::vector<std::string>& links) {
    title.clear();
    links.clear();
    std::string raw;
    std::string skipUntil;
    bool inTitle = false;
    std::string titleRaw;
    size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            size_t next = html.find('<', i);
            std::string chunk = html.substr(i, next == std::string::npos ? std::string::npos : next - i);
            if (inTitle) titleRaw += chunk;
            else if (skipUntil.empty()) raw += chunk;
            i = next == std::string::npos ? html.size() : next;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        size_t end = html.find('>', i);
        if (end == std::string::npos) break;
        std::string tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        bool closing = !tag.empty() && tag[0] == '/';
        std::string name;
        for (size_t k = closing ? 1 : 0; k < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[k]))); ++k)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[k])));
        if (!skipUntil.empty()) {
            if (closing && name == skipUntil) skipUntil.clear();
            continue;
        }
        if (name == "script" || name == "style") {
            if (!closing) skipUntil = name;
            continue;
        }
        if (name == "title") {
            inTitle = !closing;
            continue;
        }
        if (name == "a" && !closing) {
            std::string href = attribute(tag, "href");
            if (!href.empty()) links.push_back(decodeEntities(href));
        }
        static const char* blocks[] = {"p", "br", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "section", "article"};
        for (const char* b : blocks)
            if (name == b) {
                raw += '\n';
                break;
            }
    }
    title = collapse(decodeEntities(titleRaw));
    std::replace(title.begin(), title.end(), '\n', ' ');
    text = collapse(decodeEntities(raw));
}

WebView::WebView() { setup(); }
WebView::WebView(const Rect& frame) : View(frame) { setup(); }

WebView::~WebView() {
    ++loadSerial_;
    if (task_) task_->cancel();
}

void WebView::setup() {
    setBackgroundColor(Color::white());
    scroll_ = std::make_shared<ScrollView>();
    label_ = std::make_shared<Label>();
    label_->setNumberOfLines(0);
    label_->setFont(Font::systemFont(16));
    scroll_->addSubview(label_);
    addSubview(scroll_);
}

void WebView::layoutSubviews() {
    Rect b = bounds();
    scroll_->setFrame(b);
    double w = std::max(0.0, b.width() - 16);
    Size s = label_->sizeThatFits({w, 0});
    label_->setFrame({8, 8, w, s.height});
    scroll_->setContentSize({b.width(), s.height + 16});
}

void WebView::show(const std::string& html) {
    parseHTML(html, title_, text_, links_);
    label_->setText(text_);
    setNeedsLayout();
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const {
    std::string s = script;
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ';'; }), s.end());
    if (s == "document.title") return title_;
    if (s == "navigator.userAgent") return userAgent();
    return {};
}

std::string WebView::userAgent() {
    std::string agent = UserDefaults::standard().string("UserAgent");
    return agent.empty() ? std::string(kSystemUserAgent) : agent;
}

void WebView::loadRequest(const URLRequest& request) { start(request, WebViewNavigationType::Other, true); }

void WebView::followLink(const std::string& url) {
    URLRequest r;
    r.url = url;
    start(r, WebViewNavigationType::LinkClicked, true);
}

void WebView::reload() {
    if (index_ >= 0) start(history_[static_cast<size_t>(index_)], WebViewNavigationType::Reload, false);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --index_;
    start(history_[static_cast<size_t>(index_)], WebViewNavigationType::BackForward, false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++index_;
    start(history_[static_cast<size_t>(index_)], WebViewNavigationType::BackForward, false);
}

void WebView::stopLoading() {
    ++loadSerial_;
    if (task_) {
        auto t = task_;
        task_.reset();
        t->cancel();
    }
}

void WebView::start(const URLRequest& request, WebViewNavigationType type, bool record) {
    auto keep = shared_from_this();
    if (auto d = delegate.lock())
        if (!d->shouldStartLoadWithRequest(this, request, type)) return;
    stopLoading();
    if (record) {
        if (index_ + 1 < static_cast<int>(history_.size())) history_.resize(static_cast<size_t>(index_ + 1));
        history_.push_back(request);
        index_ = static_cast<int>(history_.size()) - 1;
    }
    url_ = request.url;
    std::string scheme = lower(request.url.substr(0, request.url.find(':')));
    if (request.url == "about:blank") {
        if (auto d = delegate.lock()) d->webViewDidStartLoad(this);
        show("");
        if (auto d = delegate.lock()) d->webViewDidFinishLoad(this);
        return;
    }
    if (scheme != "http" && scheme != "https") {
        // Only web addresses load here (no local files, no other schemes).
        if (auto d = delegate.lock()) {
            d->webViewDidStartLoad(this);
            URLError e;
            e.code = kURLErrorUnsupportedURL;
            e.message = "unsupported URL";
            d->didFailLoadWithError(this, e);
        }
        return;
    }
    uint64_t serial = ++loadSerial_;
    std::weak_ptr<View> weak = weak_from_this();
    if (auto d = delegate.lock()) d->webViewDidStartLoad(this);
    auto loader = URLLoader::shared();
    if (!loader) return;
    URLRequest sent = request;
    bool hasAgent = false;
    for (const auto& field : sent.headers) hasAgent = hasAgent || lower(field.first) == "user-agent";
    if (!hasAgent) sent.headers.emplace_back("User-Agent", userAgent());
    auto task = loader->start(sent, [weak, serial](const URLResponse& r) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || serial != self->loadSerial_) return;
        self->task_.reset();
        if (r.error) {
            if (auto d = self->delegate.lock()) d->didFailLoadWithError(self.get(), *r.error);
            return;
        }
        self->show(r.body);
        if (auto d = self->delegate.lock()) d->webViewDidFinishLoad(self.get());
    });
    // A loader may answer at once; then nothing is loading any more.
    if (serial == loadSerial_ && task && !task->isFinished()) task_ = task;
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    auto keep = shared_from_this();
    stopLoading();
    url_ = baseURL.empty() ? "about:blank" : baseURL;
    if (auto d = delegate.lock()) d->webViewDidStartLoad(this);
    show(html);
    if (auto d = delegate.lock()) d->webViewDidFinishLoad(this);
}

}  // namespace platform
