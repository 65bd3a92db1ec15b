#include "platform/ui/WebView.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Clipboard.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SettingBound.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Seen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebEngine.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A character reference's code point in UTF-8; a half of a UTF-16 pair or a
// number past U+10FFFF, which no character has, is U+FFFD.
void appendUtf8(std::string& out, unsigned long cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp >= 0x110000) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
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

void WebView::parseHTML(const std::string& page, std::string& title, std::string& text,
                        std::vector<std::string>& links) {
    title.clear();
    links.clear();
    // The page's text is made valid where it enters (a Latin-1 byte is U+FFFD).
    const std::string html = validUtf8(page);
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
        static const char* blocks[] = {"p",  "br", "div", "li", "tr", "h1",    "h2",      "h3",
                                       "h4", "h5", "h6",  "ul", "ol", "table", "section", "article"};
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

// --- The engine ---

namespace {

bool engineWanted = false;

// The engine, opened once at the first page that wants it; null (said once
// in the log) where the module or the engine's libraries are missing.
WebEngine* openEngine() {
    static WebEngine* engine = nullptr;
    static bool tried = false;
    if (tried) return engine;
    tried = true;
    const char* override = std::getenv("KQ_WEB_ENGINE_MODULE");
    const std::string path = override && *override ? override : KQ_WEB_ENGINE_MODULE;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        logWarning("web view: no web engine (" + std::string(why ? why : path) + "); pages show as text");
        return nullptr;
    }
    auto open = reinterpret_cast<WebEngineOpen>(dlsym(handle, kWebEngineOpenSymbol));
    if (!open) {
        logWarning("web view: no web engine (" + path + " has no " + kWebEngineOpenSymbol + "); pages show as text");
        return nullptr;
    }
    static WebEngineHost host;
    host.post = [](std::function<void()> task) { RunLoop::main().post(std::move(task)); };
    host.after = [](double seconds, std::function<void()> task) {
        RunLoop::main().postAfter(seconds, std::move(task));
    };
    host.log = [](const std::string& line) { logInfo("web engine: " + line); };
    host.dataDir = joinPath(Paths::dataDir(), "WebKit");
    host.cacheDir = joinPath(Paths::cachesDir(), "WebKit");
    // The engine's folders are the user's alone, made before it starts.
    for (const auto* dir : {&host.dataDir, &host.cacheDir}) makeDirectories(*dir);
    host.plainHttpHosts = [] {
        std::vector<std::string> names;
        const Json hosts = Settings::shared().get("net.plainHttpHosts");
        if (hosts.is_array())
            for (const auto& h : hosts)
                if (h.is_string()) names.push_back(h.get<std::string>());
        return names;
    };
    host.processMemoryMB = settingBound("web.maxProcessMemoryMB");
    host.maxWebProcesses = [] { return settingBound("web.maxProcesses"); };
    host.maxAddressLength = [] { return settingBound("web.maxAddressLength"); };
    std::string error;
    engine = open(&host, &error);
    if (!engine) logWarning("web view: no web engine (" + error + "); pages show as text");
    else logInfo("web view: web engine opened");
    return engine;
}

WebViewNavigationType navigationType(WebEngineNavigation n) {
    switch (n) {
        case WebEngineNavigation::LinkClicked: return WebViewNavigationType::LinkClicked;
        case WebEngineNavigation::FormSubmitted: return WebViewNavigationType::FormSubmitted;
        case WebEngineNavigation::BackForward: return WebViewNavigationType::BackForward;
        case WebEngineNavigation::Reload: return WebViewNavigationType::Reload;
        case WebEngineNavigation::FormResubmitted: return WebViewNavigationType::FormResubmitted;
        default: return WebViewNavigationType::Other;
    }
}

// An address's scheme, in lower case ("" without one).
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : lower(url.substr(0, colon));
}

// Whether an address is the system's to open rather than a page's to load:
// one whose scheme names none of the web's (a telephone "tel:", a message
// "sms:", mail "mailto:", another application's own).
bool isSystemAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    static const char* web[] = {"http", "https", "ws",  "wss",        "about",     "data",
                                "blob", "file",  "ftp", "javascript", "filesystem"};
    return std::none_of(std::begin(web), std::end(web), [&](const char* w) { return scheme == w; });
}

// Whether a page may load an address at all: an https address, a plain
// http address the plain-http rule allows, or the page's own content (its
// content comes from the page: no rule holds it back).
bool isLoadableAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (isPagesOwnContent(url) || scheme == "https") return true;
    return scheme == "http" && plainHttpAllowed(url);
}

// The least time between two addresses a page hands to the system: a page
// that sends its frame to "tel:" every millisecond offers one call a second.
constexpr double kSystemAddressInterval = 1.0;

// A text as a script's string (a text that is not UTF-8 never throws).
std::string jsString(const std::string& text) { return jsonDumpReplacing(Json(text)); }

// The page's focused element, as an expression: within a web component's
// open shadow root the element focused there (the document names only the
// component). A closed root's is not seen from here: the component stands
// for it, and what is typed goes where the page's caret stands, as the
// engine's own editing puts it.
constexpr const char* kFocused =
    "(function () { var e = document.activeElement;"
    " while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement; return e; })()";

// Puts a text in the place of a composition's `previous` text before the
// caret of the page's focused field (a new one in place of the selection),
// telling the page as typing does
// (`composing`: it is still being composed; else it ends). A composition
// belongs to the field it began in: where the page moved its focus to
// another field since, or its caret (the text before it is not `previous`
// any more; inside a closed shadow root, which no script outside sees, the
// only sign), it ended there as it stood, and the text goes where typing
// goes, to the field that has the focus now, in place of its selection (a
// composition of its own there while `composing`). With no field focused
// nothing is put anywhere.
std::string composeInField(uint64_t composition, const std::string& previous, const std::string& text, bool composing) {
    return "(function (id, previous, text, composing) {"
           " var e = " +
           std::string(kFocused) +
           "; if (!e) { window.kqComposition = null; return; }"
           " var now = window.kqComposition, moved = !now || now.id !== id ? !!previous : now.field !== e;"
           " var input = typeof e.selectionStart === 'number' && typeof e.value === 'string' && e.setRangeText;"
           " if (moved || !previous) {"
           " } else if (input) {"
           "  var at = e.selectionStart;"
           "  moved = e.selectionEnd !== at || e.value.slice(Math.max(0, at - previous.length), at) !== previous;"
           " } else {"
           "  var selection = window.getSelection();"
           "  if (!selection.isCollapsed) moved = true;"
           "  else {"
           "   for (var c of previous) selection.modify('extend', 'backward', 'character');"
           "   var before = String(selection);"
           "   for (var c of before) selection.modify('extend', 'forward', 'character');"
           "   moved = before !== previous;"
           "  }"
           " }"
           " if (moved) previous = '';"
           " window.kqComposition = composing ? {id: id, field: e} : null;"
           " if (input) {"
           "  var at = e.selectionStart, to = previous ? at : e.selectionEnd;"
           "  e.setRangeText(text, Math.max(0, at - previous.length), to, 'end');"
           "  e.dispatchEvent(new InputEvent('input', {bubbles: true, data: text, isComposing: composing,"
           "   inputType: composing ? 'insertCompositionText' : 'insertText'}));"
           " } else {"
           "  for (var c of previous) document.execCommand('delete');"
           "  if (text) document.execCommand('insertText', false, text);"
           " }"
           "})(" +
           std::to_string(composition) + ", " + jsString(previous) + ", " + jsString(text) + ", " +
           (composing ? "true" : "false") + ")";
}

// What a copy (or a cut) takes from the page's focused field: its selection,
// or its whole text when nothing is selected, as the program's fields copy;
// nothing from a password field, the field's kind read as it is now (a page
// may turn a field into one after it took the focus). A field in a closed
// shadow root gives its selection as the page's caret holds it, or all its
// text (its caret then at its end); whether it is a password field only the
// engine knows there: it lets nothing be copied from one.
std::string takeFromField(bool cut) {
    return "(function (cut) {"
           " var e = " +
           std::string(kFocused) +
           "; if (!e || e.type === 'password') return '';"
           " if (typeof e.selectionStart === 'number' && typeof e.value === 'string') {"
           "  var a = e.selectionStart, b = e.selectionEnd; if (a === b) { a = 0; b = e.value.length; }"
           "  var t = e.value.slice(a, b);"
           "  if (cut && t) { e.setRangeText('', a, b, 'end');"
           "   e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'deleteByCut'})); }"
           "  return t;"
           " }"
           " var selection = window.getSelection(), s = String(selection), all = false;"
           " if (!s && !e.isContentEditable && document.queryCommandEnabled('insertText')) {"
           "  document.execCommand('selectAll'); s = String(selection); all = true;"
           " }"
           " if (s && !document.queryCommandEnabled('copy')) s = '';"
           " if (all && !(cut && s)) selection.modify('move', 'forward', 'character');"
           " if (cut && s) document.execCommand('delete'); return s;"
           "})(" +
           std::string(cut ? "true" : "false") + ")";
}

// The page's title, its text and its links, as one JSON text, with where
// it stands and its focused field. What comes back is bounded: at most
// MAX characters of text (a page of 50 MB would otherwise cross into the
// program whole after every picture), collected without laying out more
// than that, and the first 200 links; a lone half of a UTF-16 pair is
// replaced, so the text is valid once it is UTF-8, and a text is cut between
// characters, never inside a pair.
constexpr const char* kReadPageStart = R"JS((function (max) {
  function clean(t) {
    return String(t).replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g,
                             function (c) { return c.length === 2 ? c : '\uFFFD'; });
  }
  function cut(t, n) {
    t = clean(t);
    if (t.length <= n) return t;
    var last = t.charCodeAt(n - 1);
    return t.slice(0, last >= 0xD800 && last <= 0xDBFF ? n - 1 : n);
  }
  var body = document.body, text = '';
  if (body) {
    // The text nodes up to the bound: a page within it is read as it shows
    // (innerText, its lines as laid out), a larger one as its first texts.
    var walk = document.createTreeWalker(body, NodeFilter.SHOW_TEXT), parts = [], length = 0, node;
    while (length <= max && (node = walk.nextNode())) {
      var parent = node.parentNode ? node.parentNode.nodeName : '';
      if (parent === 'SCRIPT' || parent === 'STYLE') continue;
      var t = node.data.replace(/\s+/g, ' ');
      if (t === ' ') continue;
      parts.push(t);
      length += t.length + 1;
    }
    text = length <= max ? body.innerText : parts.join('\n');
  }
  var focused = )JS";
constexpr const char* kReadPageEnd = R"JS(;
  var field = !!focused && (focused.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(focused.tagName));
  // A field in a closed shadow root: the component holding it has the
  // focus, and the page's caret stands in editable text within it (seen
  // from the document, at the component).
  if (focused && !field && focused !== document.body && document.queryCommandEnabled('insertText')) {
    var selection = window.getSelection(), at = selection ? selection.focusNode : null;
    field = !!at && (at === focused || focused.contains(at) ||
                     (at === focused.parentNode && at.childNodes[selection.focusOffset] === focused));
  }
  var box = field ? focused.getBoundingClientRect() : null;
  return JSON.stringify([cut(document.title, 1000), cut(text, max),
    Array.from(document.links || []).slice(0, 200).map(function (a) { return cut(a.href, 4096); }),
    window.scrollY, window.innerHeight, document.documentElement ? document.documentElement.scrollHeight : 0,
    field, box ? box.bottom : 0,
    field && focused.tagName === 'INPUT' ? (focused.type === 'search' ? 'search' : focused.form ? 'go' : '') : '']);
}))JS";

constexpr double kTapSlop = 8;           // points a finger may move and still tap
constexpr double kSightCheck = 0.1;      // seconds between looks at whether a page with the keyboard is seen
constexpr double kIndicatorShown = 0.6;  // seconds the scroll indicator stays after a scroll

}  // namespace

void WebView::useEngine(bool on) { engineWanted = on; }

// The page the engine draws: its picture, the scroll indicator, and the
// finger turned into the engine's pointer and wheel. It types into the page
// while a field of the page has the focus.
class WebPageView : public View, public TextInput, public EditActionTarget {
public:
    explicit WebPageView(WebView* owner) : owner_(owner) {
        setBackgroundColor(Color::white());
        setUserInteractionEnabled(true);
    }
    std::string typeName() const override { return "WebPageView"; }

    void setPicture(ImagePtr picture) {
        picture_ = std::move(picture);
        setNeedsDisplay();
    }
    void drawRect(GraphicsContext& ctx, const Rect&) override;
    void showIndicator(double offset, double viewport, double content);

    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override { dragging_ = tracking_ = false; }

    // While a field of the page has the focus the page is a text input like
    // the program's fields: the keyboard shows (the page lifted above it
    // when the field would be under it), the computer's keys and the input
    // method's composition type into it, and the edit keys copy, cut and
    // paste through the desktop's clipboard.
    bool canBecomeFirstResponder() const override { return pageHasField_; }
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return true; }
    void insertNewline() override;
    ReturnKeyType returnKey() const override { return returnKey_; }
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;
    std::string markedText() const override { return marked_; }

    bool canPerformAction(const std::string& action) const override;
    // A page's field offers the three edit keys whatever the clipboard
    // holds now (the keyboard panel names them while the field has the focus).
    bool offersAction(const std::string& action) const override;
    void performAction(const std::string& action) override;

    // The page's field gives up the focus in the page too, so that the
    // page's next reading does not find it focused.
    void blurField();

    // While the page has the keyboard: whether a person still sees it; one
    // who does not (a view laid over it, a screen over its own) takes the
    // keyboard from it, so that nothing is typed into it unseen.
    bool keepsKeyboard();

    // How far the page stands lifted above its place, for the keyboard.
    double lift() const { return lift_; }
    void liftForKeyboard();

    bool pageHasField_ = false;
    // The bottom of the page's focused field, in points within the page.
    double fieldBottom_ = 0;
    // Counts the times the page's field was made to give up the focus: a
    // reading of the page asked before the last of them is stale about it.
    uint64_t blurs_ = 0;
    // The return key of the page's focused field.
    ReturnKeyType returnKey_ = ReturnKeyType::Default;

private:
    WebView* owner_;
    ImagePtr picture_;
    Point start_, last_;
    bool tracking_ = false, dragging_ = false;
    std::string marked_;
    // The composition the input method makes (each has its own number).
    uint64_t composition_ = 0;
    // Puts `text` in the composition's place in the field it began in (a
    // change of it while `composing`, else its end), or, where the page
    // moved its focus or caret away from it since, in the field that has the
    // focus now (composeInField).
    void compose(std::string text, bool composing);
    double lift_ = 0;
    Rect indicator_;
    uint64_t indicatorSerial_ = 0;
    uint64_t sightSerial_ = 0;
    // Looks again, soon, whether the page with the keyboard is still seen.
    void watchSight();
};

// The web view's side of the engine's page: the engine calls back here.
class WebEngineLink : public WebEnginePageClient {
public:
    WebEngineLink(WebView* owner, WebEngine& engine) : owner_(owner) { page = engine.createPage(*this); }

    bool decideNavigation(const std::string& url, WebEngineNavigation type, bool redirect) override;
    void openWindow(const std::string& url) override;
    void loadStarted() override;
    void loadRedirected() override;
    void loadCommitted() override;
    void loadFinished() override;
    void loadFailed(WebEngineFailure failure, const std::string& url, const std::string& message,
                    bool afterCommit) override;
    void processEnded(const std::string& why) override;
    void frameArrived() override;
    bool inView() override { return owner_->pageView_ && isSeen(*owner_->pageView_); }

    // Reads the page's title, text and links again, soon (once for many calls).
    void readPageSoon(double delay = 0.05);
    void readPage();
    void startTimeout(double seconds);
    // Tells the delegate the page is shown (once a load): when the engine
    // has drawn the committed page, or at the load's end if that comes
    // first. What the page still loads later is its own business.
    void tellShown();

    std::unique_ptr<WebEnginePage> page;
    // The navigation the web view started itself (asked already), and the
    // link it follows (asked as a link).
    std::string ownURL, linkURL;
    // Whether the view's own navigation shows an HTML text it was given.
    bool ownText = false;
    bool loading = false, failed = false, committed = false, told = false;
    // Whether a load the view started itself (timed) has not committed yet.
    bool ownPending = false;
    // Whether the engine drew the committed page yet: until it has, its
    // text is not what the page shows.
    bool pictured = false;
    uint64_t loadSerial = 0;
    // Where the page stood when last read (-1: a new page).
    double scrollY = -1;

private:
    WebView* owner_;
    bool readPending_ = false;
    double lastRead_ = -1;
};

bool WebEngineLink::decideNavigation(const std::string& url, WebEngineNavigation type, bool redirect) {
    auto keep = owner_->shared_from_this();
    const bool own = !redirect && url == ownURL;
    const bool link = !redirect && url == linkURL;
    const bool text = own && ownText;
    ownURL.clear();
    linkURL.clear();
    ownText = false;
    if (isPagesOwnContent(url) || text) return true;
    const WebViewNavigationType kind = link       ? WebViewNavigationType::LinkClicked
                                       : redirect ? WebViewNavigationType::Other
                                                  : navigationType(type);
    // Nothing the view does not load reaches the engine: a navigation the
    // engine starts to another site starts a new web process for it, which
    // an address it then cannot load (blocked by its copy of the transport
    // rule, or one it cannot show) left alive, one a navigation. A system's
    // address (a link, a script, a form, a redirect or a frame to "tel:")
    // is asked of the delegate and handed to the system; the page stays.
    if (isSystemAddress(url)) {
        owner_->openForPage(url, kind);
        return false;
    }
    // An address the transport rule refuses (another scheme, plain http to
    // a host it does not allow) is refused here: the program's own load of
    // it fails at once; a page's navigation or a redirect ends, and where it
    // was the main frame's the engine tells (loadFailed) and the page fails.
    if (!isLoadableAddress(url)) {
        if (own) owner_->failRefused(url);
        return false;
    }
    if (own) return true;
    if (auto d = owner_->delegate.lock()) {
        URLRequest r;
        r.url = url;
        if (!d->shouldStartLoadWithRequest(owner_, r, kind)) return false;
    }
    return true;
}

void WebEngineLink::openWindow(const std::string& url) {
    // The view opens no other window; a system's address goes to the system.
    if (isSystemAddress(url)) owner_->openForPage(url, WebViewNavigationType::Other);
}

void WebEngineLink::loadStarted() {
    auto keep = owner_->shared_from_this();
    loading = true;
    failed = committed = told = false;
    owner_->url_ = page->url();
    if (auto d = owner_->delegate.lock()) d->webViewDidStartLoad(owner_);
    if (auto d = owner_->delegate.lock()) d->didStartProvisionalNavigation(owner_);
}

void WebEngineLink::loadRedirected() {
    auto keep = owner_->shared_from_this();
    owner_->url_ = page->url();
    if (auto d = owner_->delegate.lock()) d->didReceiveServerRedirectForProvisionalNavigation(owner_);
}

void WebEngineLink::loadCommitted() {
    auto keep = owner_->shared_from_this();
    committed = true;
    ownPending = false;
    pictured = false;
    scrollY = -1;
    ++loadSerial;  // the time-out no longer applies
    owner_->url_ = page->url();
    owner_->pageView_->pageHasField_ = false;
    if (auto d = owner_->delegate.lock()) d->didCommitNavigation(owner_);
}

void WebEngineLink::loadFinished() {
    auto keep = owner_->shared_from_this();
    const bool wasLoading = loading;
    loading = false;
    // The engine ends a load it refused (a redirect the rules or the
    // delegate refused) with a finish: the view's own load that never
    // committed still fails at its time-out.
    if (!ownPending) ++loadSerial;
    if (failed || !wasLoading) return;
    owner_->url_ = page->url();
    owner_->title_ = page->title();
    readPage();
    tellShown();
}

void WebEngineLink::tellShown() {
    if (told) return;
    told = true;
    if (auto d = owner_->delegate.lock()) d->webViewDidFinishLoad(owner_);
}

void WebEngineLink::loadFailed(WebEngineFailure failure, const std::string& url, const std::string& message,
                               bool afterCommit) {
    // A page's navigation that went to the system (a redirect to "tel:")
    // ends without a failure: the page stays as it was. The view's own load
    // that ended there has no page to show: it fails (its delegate's
    // loading box goes), as a redirect to an address it does not load does.
    if (isSystemAddress(url)) {
        if (ownPending) {
            owner_->failRefused(url);
            return;
        }
        loading = false;
        failed = true;
        return;
    }
    // The transport rule refused the page's address, or a redirect's (the
    // view refused it before the engine started it, or the engine's copy of
    // the rule blocked it); a redirect the engine would not follow (to a
    // file) ends the load the same way.
    if (failure == WebEngineFailure::Blocked ||
        (!isLoadableAddress(url) &&
         (failure == WebEngineFailure::Refused || (failure == WebEngineFailure::Cancelled && loading)))) {
        owner_->failRefused(url);
        return;
    }
    // A load replaced by another, stopped, or one the delegate refused, is
    // no failure of the page.
    if (failure == WebEngineFailure::Cancelled || failure == WebEngineFailure::Refused) {
        loading = false;
        failed = true;
        return;
    }
    long code = kURLErrorUnknown;
    switch (failure) {
        case WebEngineFailure::HostNotFound: code = kURLErrorCannotFindHost; break;
        case WebEngineFailure::CannotConnect: code = kURLErrorCannotConnectToHost; break;
        case WebEngineFailure::TimedOut: code = kURLErrorTimedOut; break;
        case WebEngineFailure::ProcessEnded: code = kURLErrorNetworkConnectionLost; break;
        default: break;
    }
    // A load that failed after its page committed (the connection dropped
    // in the middle of the page) leaves what came of the page on screen;
    // an ended web process left nothing to show.
    owner_->fail(code, message, afterCommit && failure != WebEngineFailure::ProcessEnded);
}

void WebEngineLink::processEnded(const std::string& why) {
    logWarning("web view: " + why);
    owner_->fail(kURLErrorNetworkConnectionLost, why);
}

void WebEngineLink::frameArrived() {
    if (cairo_surface_t* s = page->surface()) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                        data + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
        // The engine's first picture of a page is often its bare background,
        // drawn before the page's content: a picture of one colour.
        if (committed && !pictured)
            pictured = std::any_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p != pixels[0]; });
        owner_->pageView_->setPicture(Image::fromPixels(w, h, std::move(pixels), 2));
        if (committed && pictured && loading && !failed) {
            auto keep = owner_->shared_from_this();
            tellShown();
        }
    }
    // What the page shows may have changed: its text too.
    readPageSoon(0.25);
}

void WebEngineLink::readPageSoon(double delay) {
    if (readPending_) return;
    readPending_ = true;
    std::weak_ptr<View> weak = owner_->weak_from_this();
    RunLoop::main().postAfter(delay, [weak] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->engine_) return;
        self->engine_->readPending_ = false;
        self->engine_->readPage();
    });
}

void WebEngineLink::readPage() {
    std::weak_ptr<View> weak = owner_->weak_from_this();
    const std::string max = std::to_string(static_cast<long long>(settingBound("web.maxPageTextCharacters")));
    const uint64_t blurs = owner_->pageView_->blurs_;
    const std::string read = std::string(kReadPageStart) + kFocused + kReadPageEnd + "(" + max + ")";
    page->evaluateOwn(read, [weak, blurs](bool ok, const std::string& value) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !ok) return;
        // A bad character in what the page holds never drops the answer.
        auto parsed = jsonParseReplacing(value);
        if (!parsed || !parsed->is_array() || parsed->size() < 8) return;
        const Json& a = *parsed;
        if (a[0].is_string()) self->title_ = a[0].get<std::string>();
        if (a[1].is_string()) self->text_ = a[1].get<std::string>();
        self->links_.clear();
        if (a[2].is_array())
            for (const auto& l : a[2])
                if (l.is_string()) self->links_.push_back(l.get<std::string>());
        // A reading asked before the page's field was made to give up the
        // focus says nothing of the focus now.
        const bool focusKnown = self->pageView_->blurs_ == blurs;
        if (focusKnown) {
            self->pageView_->pageHasField_ = a[6].is_boolean() && a[6].get<bool>();
            self->pageView_->fieldBottom_ = a[7].is_number() ? a[7].get<double>() : 0;
            // The phone's keyboard searches from a search field and goes
            // from a field of a form.
            const std::string kind = a.size() > 8 && a[8].is_string() ? a[8].get<std::string>() : "";
            const ReturnKeyType returnKey = kind == "search" ? ReturnKeyType::Search
                                            : kind == "go"   ? ReturnKeyType::Go
                                                             : ReturnKeyType::Default;
            if (returnKey != self->pageView_->returnKey_) {
                self->pageView_->returnKey_ = returnKey;
                // Another field of the page: the stand-in names its key.
                if (self->pageView_->isFirstResponder()) Keyboard::show();
            }
        }
        // A page that scrolled shows the platform's indicator for a moment.
        if (a[3].is_number() && a[4].is_number() && a[5].is_number()) {
            const double y = a[3].get<double>();
            if (self->engine_->scrollY >= 0 && y != self->engine_->scrollY)
                self->pageView_->showIndicator(y, a[4].get<double>(), a[5].get<double>());
            self->engine_->scrollY = y;
        }
        if (!focusKnown) return;
        // A field of the page took the focus (a tap, the page's script): the
        // keyboard comes for a page a person sees. A page out of sight (a
        // page of a pager scrolled away, one under another screen) gives the
        // focus up in the page: only a tap in its field brings it back.
        if (self->pageView_->pageHasField_) {
            if (!self->pageView_->isFirstResponder()) {
                if (isSeen(*self->pageView_)) self->pageView_->becomeFirstResponder();
                else self->pageView_->blurField();
            } else {
                self->pageView_->liftForKeyboard();
            }
        } else if (self->pageView_->isFirstResponder()) {
            self->pageView_->resignFirstResponder();
        }
    });
}

void WebEngineLink::startTimeout(double seconds) {
    ownPending = true;
    const uint64_t serial = ++loadSerial;
    std::weak_ptr<View> weak = owner_->weak_from_this();
    RunLoop::main().postAfter(seconds, [weak, serial] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->engine_ || self->engine_->loadSerial != serial) return;
        // No answer in time: the load stops and fails.
        self->engine_->page->stop();
        self->fail(kURLErrorTimedOut, "the request timed out");
    });
}

void WebPageView::drawRect(GraphicsContext& ctx, const Rect&) {
    if (picture_) ctx.drawImage(*picture_, {0, 0, picture_->size().width, picture_->size().height});
    if (owner_->engine_) owner_->engine_->page->frameShown();
    if (!indicator_.isEmpty()) {
        ctx.setFillColor(Color(0, 0, 0, 0.35));
        ctx.fillPath(BezierPath::withRoundedRect(indicator_, indicator_.width() / 2));
    }
}

void WebPageView::showIndicator(double offset, double viewport, double content) {
    if (content <= viewport + 1 || viewport <= 0) return;
    const Rect b = bounds();
    const double length = std::max(36.0, b.height() * viewport / content);
    const double top = (b.height() - length) * std::clamp(offset / (content - viewport), 0.0, 1.0);
    const Rect next{b.width() - 5.5, top, 2.5, length};
    if (!indicator_.isEmpty()) setNeedsDisplayInRect(indicator_.insetBy(-1, -1));
    indicator_ = next;
    setNeedsDisplayInRect(indicator_.insetBy(-1, -1));
    const uint64_t serial = ++indicatorSerial_;
    std::weak_ptr<View> weak = weak_from_this();
    RunLoop::main().postAfter(kIndicatorShown, [weak, serial] {
        auto self = std::static_pointer_cast<WebPageView>(weak.lock());
        if (!self || self->indicatorSerial_ != serial || self->indicator_.isEmpty()) return;
        self->setNeedsDisplayInRect(self->indicator_.insetBy(-1, -1));
        self->indicator_ = Rect();
    });
}

void WebPageView::touchesBegan(const TouchSet& touches, const Event*) {
    if (touches.empty() || !owner_->engine_) return;
    start_ = last_ = (*touches.begin())->locationInView(this);
    tracking_ = true;
    dragging_ = false;
}

void WebPageView::touchesMoved(const TouchSet& touches, const Event*) {
    if (touches.empty() || !tracking_ || !owner_->engine_) return;
    const Point p = (*touches.begin())->locationInView(this);
    if (!dragging_ && std::hypot(p.x - start_.x, p.y - start_.y) < kTapSlop) return;
    dragging_ = true;
    // The page follows the finger.
    owner_->engine_->page->wheel(p.x, p.y, last_.x - p.x, last_.y - p.y);
    last_ = p;
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::touchesEnded(const TouchSet& touches, const Event*) {
    if (touches.empty() || !tracking_ || !owner_->engine_) return;
    tracking_ = false;
    if (dragging_) return;
    const Point p = (*touches.begin())->locationInView(this);
    owner_->engine_->page->pointer(WebEnginePointer::Down, p.x, p.y);
    owner_->engine_->page->pointer(WebEnginePointer::Up, p.x, p.y);
    // A field may have taken the focus.
    owner_->engine_->readPageSoon(0.15);
}

void WebPageView::didBecomeFirstResponder() {
    Keyboard::show();
    liftForKeyboard();
    watchSight();
}

bool WebPageView::keepsKeyboard() {
    if (!isFirstResponder()) return false;
    if (isSeen(*this)) return true;
    resignFirstResponder();
    return false;
}

void WebPageView::watchSight() {
    const uint64_t serial = ++sightSerial_;
    std::weak_ptr<View> weak = weak_from_this();
    RunLoop::main().postAfter(kSightCheck, [weak, serial] {
        auto self = std::static_pointer_cast<WebPageView>(weak.lock());
        if (!self || self->sightSerial_ != serial) return;
        if (self->keepsKeyboard()) self->watchSight();
    });
}

void WebPageView::didResignFirstResponder() {
    ++sightSerial_;
    unmarkText();
    // The program took the focus from the page (another input took it, the
    // page left the window or its page of a pager was left): the page's
    // field gives it up too, or the page's next reading would take the
    // keyboard back.
    blurField();
    if (!dynamic_cast<TextInput*>(Responder::currentFirstResponder())) Keyboard::hide();
    if (lift_ != 0) {
        lift_ = 0;
        owner_->setNeedsLayout();
    }
}

void WebPageView::blurField() {
    if (!pageHasField_ || !owner_->engine_) return;
    pageHasField_ = false;
    ++blurs_;
    owner_->engine_->page->evaluateOwn(
        "(function () { var f = " + std::string(kFocused) + "; if (f && f.blur) f.blur(); return 1; })()", nullptr);
}

void WebPageView::liftForKeyboard() {
    // The keyboard's top within the web view, where the page stands unlifted.
    const Rect keyboard = Keyboard::frame();
    const double top = owner_->convertPointFrom({0, keyboard.y()}, nullptr).y - (frame().y() + lift_);
    const double lift = pageHasField_ && Keyboard::isVisible() ? std::max(0.0, fieldBottom_ + 8 - top) : 0;
    if (lift == lift_) return;
    lift_ = lift;
    owner_->setNeedsLayout();
}

void WebPageView::insertText(const std::string& text) {
    if (!owner_->engine_ || !keepsKeyboard()) return;
    if (!marked_.empty()) {
        // Typed text takes the composition's place.
        compose(text, false);
    } else {
        owner_->engine_->page->evaluateOwn("document.execCommand('insertText', false, " + jsString(text) + ")",
                                           nullptr);
    }
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::setMarkedText(const std::string& marked) {
    if (!owner_->engine_ || !keepsKeyboard()) return;
    if (marked_.empty() && marked.empty()) return;
    if (marked_.empty()) ++composition_;
    // The composition stands in the field as the page's own composition
    // would, and changes in place.
    compose(marked, !marked.empty());
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::unmarkText() {
    if (marked_.empty() || !owner_->engine_) return;
    // Committed: the text stays as it stood.
    compose(marked_, false);
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::compose(std::string text, bool composing) {
    const uint64_t composition = composition_;
    const std::string previous = marked_;
    marked_ = composing ? text : std::string();
    owner_->engine_->page->evaluateOwn(composeInField(composition, previous, text, composing), nullptr);
}

bool WebPageView::canPerformAction(const std::string& action) const {
    if (!owner_->engine_ || !pageHasField_) return false;
    if (action == "paste:") return Clipboard::hasText();
    return action == "copy:" || action == "cut:";
}

bool WebPageView::offersAction(const std::string& action) const {
    if (!owner_->engine_ || !pageHasField_) return false;
    return action == "copy:" || action == "cut:" || action == "paste:";
}

void WebPageView::performAction(const std::string& action) {
    if (!canPerformAction(action) || !keepsKeyboard()) return;
    if (action == "paste:") {
        unmarkText();
        insertText(Clipboard::text());
        return;
    }
    unmarkText();
    owner_->engine_->page->evaluateOwn(takeFromField(action == "cut:"), [](bool ok, const std::string& taken) {
        if (ok && !taken.empty()) Clipboard::setText(taken);
    });
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::deleteBackward() {
    if (!owner_->engine_ || !keepsKeyboard()) return;
    owner_->engine_->page->key(0xff08 /* BackSpace */, true);
    owner_->engine_->page->key(0xff08, false);
    owner_->engine_->readPageSoon(0.1);
}

void WebPageView::insertNewline() {
    if (!owner_->engine_ || !keepsKeyboard()) return;
    owner_->engine_->page->key(0xff0d /* Return */, true);
    owner_->engine_->page->key(0xff0d, false);
    owner_->engine_->readPageSoon(0.1);
}

void WebView::scrollPageBy(Point at, double dx, double dy) {
    if (!engine_) return;
    const Point p = pageView_->convertPointFrom(at, this);
    engine_->page->wheel(p.x, p.y, dx, dy);
    engine_->readPageSoon(0.1);
}

bool WebView::ensureEngine() {
    if (engine_) return true;
    if (!engineWanted) return false;
    WebEngine* engine = openEngine();
    if (!engine) return false;
    engine_ = std::make_shared<WebEngineLink>(this, *engine);
    pageView_ = std::make_shared<WebPageView>(this);
    scroll_->setHidden(true);
    addSubview(pageView_);
    return true;
}

bool WebView::startInEngine(const URLRequest& request) {
    if (!ensureEngine()) return false;
    // The screen may have set the scroll view's insets since.
    setNeedsLayout();
    layoutIfNeeded();
    engine_->page->setUserAgent(userAgent());
    engine_->ownURL = request.url;
    engine_->ownText = false;
    engine_->failed = false;
    engine_->page->loadURL(request.url);
    engine_->startTimeout(request.timeout > 0 ? request.timeout : 60);
    return true;
}

void WebView::fail(long code, const std::string& message, bool committed) {
    auto keep = shared_from_this();
    if (engine_) {
        engine_->loading = false;
        engine_->failed = true;
        engine_->ownPending = false;
        ++engine_->loadSerial;
    }
    URLError e;
    e.code = code;
    e.message = message;
    if (committed && engine_) {
        // The page stays as far as it came: its text is read as at a
        // finished load.
        logInfo("web view: the page failed after it committed (" + message + ")");
        url_ = engine_->page->url();
        title_ = engine_->page->title();
        engine_->readPage();
        if (auto d = delegate.lock()) d->didFailNavigation(this, e);
    } else if (auto d = delegate.lock()) {
        d->didFailLoadWithError(this, e);
    }
    // The screen may have laid its failure view over the page.
    if (pageView_) pageView_->keepsKeyboard();
}

void WebView::failRefused(const std::string& url) {
    if (schemeOf(url) == "http") fail(kURLErrorSecureConnectionRequired, "plain http to " + url + " is not allowed");
    else fail(kURLErrorUnsupportedURL, "unsupported URL");
}

void WebView::openForPage(const std::string& url, WebViewNavigationType type) {
    auto keep = shared_from_this();
    URLRequest r;
    r.url = url;
    if (auto d = delegate.lock())
        if (!d->shouldStartLoadWithRequest(this, r, type)) return;
    // One a second at most, whatever the pages do (for every web view).
    static double lastOpened = -kSystemAddressInterval;
    const double now = monotonicNow();
    if (now - lastOpened < kSystemAddressInterval && now >= lastOpened) return;
    lastOpened = now;
    Application::shared().openURL(url);
}

std::string WebView::visibleText() const {
    if (!engine_) return text_;
    // The dump shows the page's title and address before its text.
    std::string out = title_;
    if (!url_.empty()) out += (out.empty() ? "" : "\n") + url_;
    // The page's text shows once the engine has drawn the page.
    if (!text_.empty() && engine_->pictured) out += "\n" + text_;
    return out;
}

bool WebView::canGoBack() const { return engine_ ? engine_->page->canGoBack() : index_ > 0; }
bool WebView::canGoForward() const {
    return engine_ ? engine_->page->canGoForward() : index_ + 1 < static_cast<int>(history_.size());
}
bool WebView::isLoading() const { return engine_ ? engine_->loading : task_ != nullptr; }

void WebView::evaluateJavaScript(const std::string& script, std::function<void(const std::string&)> done) {
    if (!engine_) {
        if (done) done("");
        return;
    }
    engine_->page->evaluate(script, [done](bool, const std::string& value) {
        if (done) done(value);
    });
}

WebView::WebView() { setup(); }
WebView::WebView(const Rect& frame) : View(frame) { setup(); }

WebView::~WebView() {
    ++loadSerial_;
    if (task_) task_->cancel();
    if (engine_) {
        engine_->page->stop();
        engine_.reset();
    }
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
    if (pageView_) {
        // The page stands inside the scroll view's insets (under the bars
        // a screen lays over it).
        const EdgeInsets in = scroll_->contentInset();
        const Rect page{b.x() + in.left, b.y() + in.top - pageView_->lift(),
                        std::max(1.0, b.width() - in.left - in.right), std::max(1.0, b.height() - in.top - in.bottom)};
        pageView_->setFrame(page);
        engine_->page->setSize(static_cast<int>(page.width()), static_cast<int>(page.height()));
    }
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
    if (engine_) engine_->page->evaluate(script, nullptr);
    std::string s = script;
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ';'; }),
            s.end());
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
    if (engine_) {
        // As a tap on the link: the page asks (decideNavigation).
        engine_->ownURL.clear();
        engine_->linkURL = url;
        engine_->page->loadURL(url);
        engine_->startTimeout(r.timeout);
        return;
    }
    start(r, WebViewNavigationType::LinkClicked, true);
}

void WebView::reload() {
    if (engine_) {
        engine_->page->reload();
        return;
    }
    if (index_ >= 0) start(history_[static_cast<size_t>(index_)], WebViewNavigationType::Reload, false);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    if (engine_) {
        engine_->page->goBack();
        return;
    }
    --index_;
    start(history_[static_cast<size_t>(index_)], WebViewNavigationType::BackForward, false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    if (engine_) {
        engine_->page->goForward();
        return;
    }
    ++index_;
    start(history_[static_cast<size_t>(index_)], WebViewNavigationType::BackForward, false);
}

void WebView::stopLoading() {
    ++loadSerial_;
    if (engine_ && engine_->loading) {
        ++engine_->loadSerial;
        engine_->loading = false;
        engine_->page->stop();
    }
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
    // A system's address (a telephone, a message, another application) goes
    // to the system, and the page stays as it is.
    if (isSystemAddress(request.url)) {
        Application::shared().openURL(request.url);
        return;
    }
    stopLoading();
    if (record) {
        if (index_ + 1 < static_cast<int>(history_.size())) history_.resize(static_cast<size_t>(index_ + 1));
        history_.push_back(request);
        index_ = static_cast<int>(history_.size()) - 1;
    }
    url_ = request.url;
    std::string scheme = lower(request.url.substr(0, request.url.find(':')));
    if ((scheme == "http" || scheme == "https") && startInEngine(request)) return;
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
    if (ensureEngine()) {
        setNeedsLayout();
        layoutIfNeeded();
        engine_->page->setUserAgent(userAgent());
        engine_->ownURL = baseURL.empty() ? "about:blank" : baseURL;
        engine_->ownText = true;
        engine_->failed = false;
        engine_->page->loadHTML(html, baseURL);
        return;
    }
    url_ = baseURL.empty() ? "about:blank" : baseURL;
    if (auto d = delegate.lock()) d->webViewDidStartLoad(this);
    show(html);
    if (auto d = delegate.lock()) d->webViewDidFinishLoad(this);
}

}  // namespace platform
