// The web view on the web engine, against the local service on the real
// clock: the forum's page with what its script wrote, a link and the way
// back, the agent sent, the engine's own folders below the program's; the
// program's plain-http rule held for loads and redirects and for every load
// a page makes (a refused frame failing alone), a redirect the engine
// refuses failing at once, a page that never answers and a web process that
// dies both failing, and a reload after; a committed page that trickles on
// shown, one whose connection drops told apart as a failure after commit and
// left shown, one whose web process dies failing; a page's text read back
// within its bound; a field of the page typed, composed, copied and pasted
// into as the program's fields are (one inside a web component's open or
// closed shadow root too), a composition ending where it began when the
// page moves its focus and what is typed after going to the field that has
// the focus, a password field giving nothing to a copy (its kind as it is
// at the copy), and
// taking the keyboard only while a person sees its page, and giving it up
// under a view laid over it; a link tapped to an address that cannot be
// reached failing; the system's addresses a page hands going to the
// system, one a second; the engine mapped only once a page loads. The
// corpus of ordinary and hostile pages is WebPageCorpusTest.cpp.

#include <gtest/gtest.h>

#include "tests/platform_web/WebEngineFixture.h"

namespace {

// A page that commits and trickles: its text at once, then a blank every
// 0.3 s, without end.
OnePageServer::Answer trickle() {
    return [](int client, const std::atomic<bool>& stop) {
        OnePageServer::send(
            client, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        OnePageServer::chunk("<html><head><title>慢慢来</title></head><body style='background:#fff'>"
                                             "<h1 style='color:#000'>读得到的页面</h1><p>" +
                                             std::string(2048, 'x') + "</p>"));
        while (!stop && OnePageServer::send(client, OnePageServer::chunk(" ")))
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
}

// The first part of a page under a longer Content-Length, then the
// connection dropped once `drop` is set (the test sets it when it has seen
// what it waits for, so no margin of the clock decides the order).
OnePageServer::Answer cutOff(std::shared_ptr<std::atomic<bool>> drop) {
    return [drop](int client, const std::atomic<bool>& stop) {
        const std::string part =
            "<html><head><title>半页</title></head><body style='background:#fff'>"
            "<h1 style='color:#000'>读到一半的页面</h1><p>" +
            std::string(2048, 'x') + "</p>";
        OnePageServer::send(client, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                        std::to_string(part.size() + 100000) + "\r\n\r\n" + part);
        while (!*drop && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
}

TEST_F(WebEngineTest, TheEngineIsMappedOnlyWhenTheFirstPageLoads) {
    EXPECT_FALSE(mapsEngine()) << "a web view without a page opens nothing";
    web->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    EXPECT_FALSE(mapsEngine());
    load(service->host() + "/static/bbs/63");
    EXPECT_TRUE(mapsEngine());
    ASSERT_TRUE(until([&] { return journal->finished > 0; }));
    EXPECT_TRUE(web->showsEnginePage());
}

TEST_F(WebEngineTest, APictureArrivingAfterItsPageWentIsLetGo) {
    // Pages closed while they load and draw: the engine's next picture of
    // each arrives when the page is gone.
    for (int round = 0; round < 8; ++round) {
        auto page = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        window->rootViewController()->view()->addSubview(page);
        URLRequest r;
        r.url = service->host() + "/static/bbs/63";
        page->loadRequest(r);
        until([&] { return false; }, 0.05 * round);
        // A script's answer still owed keeps the engine's view alive a
        // while after the page.
        page->evaluateJavaScript("new Promise(r => setTimeout(() => r(document.title), 100))",
                                 [](const std::string&) {});
        page->setFrame(Rect{0, 0, 300, 500});
        page->removeFromSuperview();
        page.reset();
        RunLoop::main().runFor(0.3);
    }
    load(service->host() + "/static/bbs/63");
    EXPECT_TRUE(until([&] { return journal->finished > 0; })) << "the engine goes on";
}

TEST_F(WebEngineTest, TheForumShowsWhatItsScriptWroteFollowsALinkAndGoesBack) {
    UserDefaults::standard().registerDefaults(Json{{"UserAgent", "KelvoTest/1.0"}});
    const std::string board = service->host() + "/static/bbs/63";
    load(board);
    // The script fills the list from threads.json after the page's load.
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); })) << web->visibleText();
    // Its text shows once the page is drawn: the board's blue header.
    EXPECT_EQ(colourAt(20, 10), 0x1d8ae0u) << std::hex << colourAt(20, 10);
    EXPECT_TRUE(textHas("周末约球：星光篮球馆 3 对 3，欢迎报名"));
    EXPECT_EQ(web->title(), "约战论坛");
    EXPECT_EQ(web->currentURL(), board);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"ask " + board + " 5", "start", "finish"}))
        << "its own load is asked once, before it starts";
    ASSERT_FALSE(web->links().empty());
    EXPECT_EQ(web->links()[0], service->host() + "/static/bbs/thread/1");
    for (const auto& r : service->requestsTo("/static/bbs/"))
        EXPECT_EQ(r.header("User-Agent"), "KelvoTest/1.0") << r.path;
    EXPECT_FALSE(service->requestsTo("/static/bbs/forum.css").empty());
    EXPECT_FALSE(service->requestsTo("/static/bbs/threads.json").empty());

    journal->events.clear();
    web->followLink(web->links()[0]);
    ASSERT_TRUE(until([&] { return textHas("还差两个人"); })) << web->visibleText();
    EXPECT_EQ(journal->events[0], "ask " + service->host() + "/static/bbs/thread/1 0") << "a link is asked as a link";
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    ASSERT_TRUE(until([&] { return web->currentURL() == board && textHas("共 12 个帖子"); }));
    EXPECT_FALSE(web->canGoBack());

    // The engine keeps what it needs of its own in the program's folders,
    // not below HOME; pages keep nothing on disk.
    EXPECT_TRUE(fileExists(joinPath(Paths::cachesDir(), "WebKit/ContentRules")));
    EXPECT_FALSE(fileExists(joinPath(Paths::cachesDir(), "WebKit/WebKitCache")));
    EXPECT_FALSE(fileExists(joinPath(Paths::dataDir(), "WebKit/wpe/storage")));
    EXPECT_FALSE(fileExists(joinPath(home, ".local/share/wpe")));
    UserDefaults::standard().registerDefaults(Json{{"UserAgent", nullptr}});
}

TEST_F(WebEngineTest, PlainHttpToAnotherHostIsRefusedAndSoIsARedirectThere) {
    load("http://bbs.kelvo.example/bbs/63");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 5));
    EXPECT_EQ(journal->failures[0], kURLErrorSecureConnectionRequired);

    journal->failures.clear();
    service->setAnswer("/static/moved", {302, "", "text/plain", 0, {{"Location", "http://bbs.kelvo.example/bbs/63"}}});
    load(service->host() + "/static/moved");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorSecureConnectionRequired);
    EXPECT_EQ(journal->finished, 0);

    // A named host may be reached over plain http (here it does not exist).
    journal->failures.clear();
    Settings::shared().set("net.plainHttpHosts", Json::array({"nowhere.invalid"}));
    load("http://nowhere.invalid/");
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 15));
    EXPECT_NE(journal->failures[0], kURLErrorSecureConnectionRequired);
    Settings::shared().set("net.plainHttpHosts", Json());
}

TEST_F(WebEngineTest, ADelegateThatRefusesALinkKeepsThePage) {
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    journal->refuse = "/thread/";
    web->followLink(web->links()[1]);
    until([] { return false; }, 1.0);
    EXPECT_EQ(web->currentURL(), service->host() + "/static/bbs/63");
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_TRUE(service->requestsTo("/static/bbs/thread/2").empty());
}

TEST_F(WebEngineTest, APageThatNeverAnswersFailsWithinTheRequestTimeOut) {
    service->setAnswer("/static/silent", {200, "<html></html>", "text/html", 3600});
    const double began = monotonicNow();
    load(service->host() + "/static/silent", 1.5);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorTimedOut);
    // Its own time-out ended it (the service would answer in an hour), not
    // before that time; how much later depends on the machine's load.
    EXPECT_GE(monotonicNow() - began, 1.4);
    EXPECT_FALSE(web->isLoading());
    // Nothing more comes of it.
    until([] { return false; }, 0.5);
    EXPECT_EQ(journal->failures.size(), 1u);
    EXPECT_EQ(journal->finished, 0);
}

TEST_F(WebEngineTest, ADeadWebProcessFailsThePageAndAReloadLoadsItAgain) {
    load(service->host() + "/static/bbs/63");
    ASSERT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
    auto processes = kqtest::descendantProcesses(getpid(), "WPEWebProcess");
    ASSERT_EQ(processes.size(), 1u);
    ::kill(processes[0], SIGKILL);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorNetworkConnectionLost);

    const int before = journal->finished;
    web->reload();
    ASSERT_TRUE(until([&] { return journal->finished > before; }, 15));
    EXPECT_TRUE(until([&] { return textHas("共 12 个帖子"); }));
}

TEST_F(WebEngineTest, AnHtmlTextShowsInThePageAndScriptsAnswerLater) {
    web->loadHTMLString(
        "<html><head><title>说明</title></head><body><p id=p>一</p>"
        "<script>document.getElementById('p').textContent = '二';</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("二"); }));
    EXPECT_EQ(web->title(), "说明");
    std::string answer;
    web->evaluateJavaScript("1 + 2", [&](const std::string& v) { answer = v; });
    ASSERT_TRUE(until([&] { return !answer.empty(); }, 5));
    EXPECT_EQ(answer, "3");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "说明");
}

TEST_F(WebEngineTest, APageLoadsNothingFromARefusedHostAndARefusedFrameFailsAlone) {
    // The same service on an address the plain-http rule refuses (an
    // IPv4-mapped loopback address is not loopback to it).
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    const std::string ws = "ws" + refused.substr(4);
    service->setAnswer("/refused/script.js", {200, "document.title = 'ran';", "text/javascript"});
    service->setAnswer("/static/worker.js", {200,
                                             "fetch('" + refused +
                                                 "/refused/in-worker').catch(function () {});"
                                                 "try { importScripts('" +
                                                 refused + "/refused/imported.js'); } catch (e) {}",
                                             "text/javascript"});
    service->setAnswer(
        "/static/hostile",
        {200,
         "<html><head><title>页面</title><link rel=stylesheet href='" + refused +
             "/refused/style.css'>"
             "<script src='" +
             refused +
             "/refused/script.js'></script></head><body>"
             "<p id=p>页面还在</p><img src='" +
             refused +
             "/refused/picture.png'>"
             "<iframe src='" +
             refused +
             "/refused/frame'></iframe><iframe src='unknown-scheme://frame'></iframe>"
             "<script>"
             "fetch('" +
             refused +
             "/refused/fetch').catch(function () {});"
             "var x = new XMLHttpRequest(); x.open('GET', '" +
             refused +
             "/refused/xhr'); x.send();"
             "try { new WebSocket('" +
             ws +
             "/refused/socket'); } catch (e) {}"
             "navigator.sendBeacon('" +
             refused +
             "/refused/beacon', 'x');"
             "new Worker('/static/worker.js');"
             "fetch('file:///etc/passwd').then(function (r) { return r.text(); })"
             ".then(function (t) { document.getElementById('p').textContent = 'file read'; }).catch(function () {});"
             "setTimeout(function () { document.getElementById('p').textContent += '，一秒后'; }, 1000);"
             "</script></body></html>",
         "text/html; charset=utf-8"});
    load(service->host() + "/static/hostile");
    ASSERT_TRUE(until([&] { return textHas("页面还在，一秒后"); })) << web->visibleText();
    // The worker's loads come a moment after its script.
    EXPECT_TRUE(until([&] { return !service->requestsTo("/static/worker.js").empty(); }, 5));
    until([] { return false; }, 1.0);
    for (const auto& r : service->requestsTo("/refused/")) ADD_FAILURE() << "reached the refused host: " << r.path;
    EXPECT_NE(web->title(), "ran") << "the refused host's script ran";
    // The frames failed alone: the page stays, with no failure.
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_EQ(journal->finished, 1);
    EXPECT_FALSE(textHas("file read"));
}

TEST_F(WebEngineTest, ARedirectTheEngineRefusesFailsAtOnce) {
    service->setAnswer("/static/to-file", {302, "", "text/plain", 0, {{"Location", "file:///etc/passwd"}}});
    load(service->host() + "/static/to-file");
    // Long before the request's own time-out.
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10));
    EXPECT_EQ(journal->failures[0], kURLErrorUnsupportedURL);
    EXPECT_EQ(journal->finished, 0);
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebEngineTest, ACommittedPageThatTricklesOnIsShown) {
    OnePageServer server(trickle());
    load(server.url(), 60);
    // Its text is on screen while its load goes on: the delegate hears the
    // page is shown (the screen takes its loading box away).
    ASSERT_TRUE(until([&] { return journal->finished > 0; }, 30)) << web->visibleText();
    EXPECT_TRUE(until([&] { return textHas("读得到的页面"); }, 10)) << web->visibleText();
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(journal->failures.empty());
    web->stopLoading();
}

// A page whose connection drops after it committed (a body shorter than its
// Content-Length, dropped a second after the page showed or at once): the
// delegate hears a failure after commit, not a failed load, and what came
// of the page stays shown. (A chunked body cut off is no failure to the
// engine: the page's load finishes.)
TEST_F(WebEngineTest, APageWhoseConnectionDropsAfterItCommittedFailsAfterCommitAndStays) {
    struct Case {
        const char* how;
        bool hold;
    };
    for (const Case& c : {Case{"dropped after the page showed", true}, Case{"dropped at once", false}}) {
        SCOPED_TRACE(c.how);
        auto drop = std::make_shared<std::atomic<bool>>(!c.hold);
        OnePageServer server(cutOff(drop));
        journal->events.clear();
        journal->finished = 0;
        load(server.url(), 60);
        if (c.hold) {
            ASSERT_TRUE(until([&] { return journal->finished > 0; }, 30)) << ::testing::PrintToString(journal->events);
            *drop = true;
        }
        ASSERT_TRUE(until([&] { return !journal->failuresAfterCommit.empty() || !journal->failures.empty(); }, 15))
            << ::testing::PrintToString(journal->events);
        EXPECT_TRUE(journal->failures.empty()) << "a failed load: " << journal->failures[0];
        EXPECT_EQ(journal->failuresAfterCommit.size(), 1u);
        EXPECT_FALSE(web->isLoading());
        EXPECT_TRUE(until([&] { return textHas("读到一半的页面"); }, 5)) << web->visibleText();
        EXPECT_EQ(web->title(), "半页");
        EXPECT_EQ(web->currentURL(), server.url());
        ASSERT_FALSE(journal->events.empty());
        EXPECT_EQ(journal->events.back().rfind("fail after commit ", 0), 0u) << journal->events.back();
        // Held, the page was shown before it failed.
        if (c.hold)
            EXPECT_EQ(std::vector<std::string>(journal->events.begin(), journal->events.end() - 1),
                      (std::vector<std::string>{"ask " + server.url() + " 5", "start", "finish"}));
        // Nothing more comes of it.
        until([] { return false; }, 0.5);
        EXPECT_EQ(journal->failuresAfterCommit.size(), 1u);
        EXPECT_TRUE(journal->failures.empty());
        journal->failuresAfterCommit.clear();
    }
}

// The web process of a committed page still loading dies: a failed load
// (the screen's failure view), not a failure after commit.
TEST_F(WebEngineTest, AWebProcessThatDiesWhileACommittedPageLoadsFailsTheLoad) {
    OnePageServer server(trickle());
    load(server.url(), 60);
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("读得到的页面"); }, 15)) << web->visibleText();
    ASSERT_TRUE(web->isLoading());
    auto processes = kqtest::descendantProcesses(getpid(), "WPEWebProcess");
    ASSERT_EQ(processes.size(), 1u);
    ::kill(processes[0], SIGKILL);
    ASSERT_TRUE(until([&] { return !journal->failures.empty(); }, 10)) << ::testing::PrintToString(journal->events);
    EXPECT_EQ(journal->failures[0], kURLErrorNetworkConnectionLost);
    until([] { return false; }, 1.0);
    EXPECT_EQ(journal->events.back(), "fail " + std::to_string(kURLErrorNetworkConnectionLost))
        << ::testing::PrintToString(journal->events);
    EXPECT_TRUE(journal->failuresAfterCommit.empty());
}

TEST_F(WebEngineTest, APagesTextIsReadBackWithinItsBound) {
    // Some 4 MB of paragraphs: what comes back is the bound's worth of
    // their first texts.
    std::string html = "<html><head><title>长页</title></head><body>";
    for (int i = 0; html.size() < (4u << 20); ++i)
        html += "<p>第 " + std::to_string(i) + " 段 " + std::string(200, 'x') + "</p>";
    html += "</body></html>";
    service->setAnswer("/static/long", {200, html, "text/html; charset=utf-8"});
    load(service->host() + "/static/long");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("第 0 段"); }, 30))
        << web->visibleText().substr(0, 100);
    until([] { return false; }, 1.0);
    const double bound = Settings::shared().number("web.maxPageTextCharacters");
    EXPECT_LE(web->pageText().size(), static_cast<size_t>((bound > 0 ? bound : 65536) * 3));
    EXPECT_GT(web->pageText().size(), 1000u);
    EXPECT_EQ(web->title(), "长页");
}

TEST_F(WebEngineTest, AFieldOfThePageTakesTheKeyboardThePasteAndTheComposition) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='margin-top:480px;width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }));
    EXPECT_FALSE(Keyboard::isVisible());
    // A tap in the field: the page's field has the focus, and so has the page.
    auto target = [] { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); };
    web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
    ASSERT_TRUE(until([&] { return target() != nullptr; }, 5));
    EXPECT_TRUE(Keyboard::isVisible());
    // The field would be under the keyboard: the page stands lifted above it.
    auto page = [&] { return web->subviews().back(); };
    ASSERT_EQ(page()->typeName(), "WebPageView");
    const double keyboardTop = Keyboard::frame().y();
    EXPECT_TRUE(until([&] { return page()->frame().y() < 0; }, 5));
    EXPECT_LE(page()->convertPoint({0, 560}, nullptr).y, keyboardTop) << page()->frame().y();

    Clipboard::setText("约球");
    ASSERT_TRUE(target()->canPerformAction("paste:"));
    target()->performAction("paste:");
    ASSERT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();

    // A composition stands in the field as it changes, and stays committed.
    auto* input = dynamic_cast<TextInput*>(Responder::currentFirstResponder());
    ASSERT_NE(input, nullptr);
    input->setMarkedText("z");
    input->setMarkedText("中");
    ASSERT_TRUE(until([&] { return textHas("值:约球中"); }, 5)) << web->visibleText();
    input->unmarkText();
    input->insertText("文");
    ASSERT_TRUE(until([&] { return textHas("值:约球中文"); }, 5)) << web->visibleText();

    // A copy takes the field's text to the desktop's clipboard; a cut empties it.
    Clipboard::setText("");
    target()->performAction("cut:");
    ASSERT_TRUE(until([&] { return Clipboard::text() == "约球中文"; }, 5)) << Clipboard::text();
    ASSERT_TRUE(until([&] { return textHas("值:") && !textHas("值:约"); }, 5)) << web->visibleText();

    // The page's focus leaves: the keyboard goes.
    web->evaluateJavaScript("document.getElementById('f').blur(); 1", nullptr);
    EXPECT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    EXPECT_TRUE(until([&] { return page()->frame().y() == 0; }, 5)) << page()->frame().y();
}

// A field inside a web component, in an open shadow root and in a closed
// one, takes the keyboard, the typing, the composition and the copy and
// cut as an ordinary field of the page does: the document names only the
// component as focused.
TEST_F(WebEngineTest, AFieldInsideAWebComponentTakesTheKeyboardAndTheTyping) {
    for (const char* mode : {"open", "closed"}) {
        SCOPED_TRACE(mode);
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body style='margin:0'><p id=out>空</p><kq-field id=c></kq-field>"
            "<script>customElements.define('kq-field', class extends HTMLElement {"
            " constructor() { super(); var root = this.attachShadow({mode: '" +
                std::string(mode) +
                "'});"
                "  root.innerHTML = \"<input style='width:300px;height:40px'>\";"
                "  var f = root.querySelector('input');"
                "  f.addEventListener('input', function () {"
                "   document.getElementById('out').textContent = '值:' + f.value; });"
                "  this.focusField = function () { f.focus(); }; } });"
                "</script></body></html>",
            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("空"); }));
        auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
        auto target = [] { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); };
        EXPECT_TRUE(staysDown()) << "the keyboard came with no field focused";
        web->evaluateJavaScript("document.getElementById('c').focusField(); 1", nullptr);
        ASSERT_TRUE(until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5))
            << "no keyboard for the component's field";

        input()->insertText("约");
        ASSERT_TRUE(until([&] { return textHas("值:约"); }, 5)) << web->visibleText();
        input()->setMarkedText("q");
        input()->setMarkedText("球");
        ASSERT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();
        input()->unmarkText();
        Clipboard::setText("吧");
        ASSERT_TRUE(target()->canPerformAction("paste:"));
        target()->performAction("paste:");
        ASSERT_TRUE(until([&] { return textHas("值:约球吧"); }, 5)) << web->visibleText();

        // Nothing selected: a copy takes the whole text, a cut empties the field.
        Clipboard::setText("");
        target()->performAction("copy:");
        ASSERT_TRUE(until([&] { return Clipboard::text() == "约球吧"; }, 5)) << Clipboard::text();
        input()->insertText("!");
        ASSERT_TRUE(until([&] { return textHas("值:约球吧!"); }, 5)) << "the caret stays at the text's end";
        Clipboard::setText("");
        target()->performAction("cut:");
        ASSERT_TRUE(until([&] { return Clipboard::text() == "约球吧!"; }, 5)) << Clipboard::text();
        ASSERT_TRUE(until([&] { return textHas("值:") && !textHas("值:约"); }, 5)) << web->visibleText();

        // The component's field gives up the focus: the keyboard goes.
        web->evaluateJavaScript("document.activeElement.blur(); 1", nullptr);
        EXPECT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    }
}

// Two fields of a page, in the document or in a web component's open or
// closed shadow root; `fields` their markup. The page's window.values()
// gives their values, focusField(id) focuses one, focused() names it.
std::string twoFieldPage(const std::string& where, const std::string& fields) {
    return "<html><body style='margin:0'><kq-form id=c></kq-form><script>"
           "var root = document, host = document.getElementById('c');"
           "if ('" +
           where + "' !== 'document') root = host.attachShadow({mode: '" + where +
           "'});"
           "if (root === document) document.body.insertAdjacentHTML('beforeend', \"" +
           fields + "\"); else root.innerHTML = \"" + fields +
           "\";"
           "function field(id) { return root === document ? document.getElementById(id) : root.getElementById(id); }"
           "window.values = function () { return Array.prototype.map.call("
           " (root === document ? document.body : root).querySelectorAll('input'),"
           " function (f) { return f.value; }).join('|'); };"
           "window.focusField = function (id) { field(id).focus(); return 1; };"
           "window.focused = function () { var e = root === document ? document.activeElement :"
           " root.activeElement; return e ? e.id : '-'; };"
           "</script></body></html>";
}

// An input method's composition belongs to the field it began in: the page
// moving its focus to another field ends it there as it stood, and what
// the input method sends after that goes where typing goes, to the field
// that has the focus (in place of its selection, all of it as the page
// focused it): text typed at once, or the composition going on and its
// commit. Fields of the document, and of a web component's open and closed
// shadow roots.
TEST_F(WebEngineTest, TextTypedAfterThePageMovedItsFocusFromACompositionGoesToTheFocusedField) {
    auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
    auto ask = [&](const std::string& script) {
        auto answer = std::make_shared<std::string>("?");
        web->evaluateJavaScript(script, [answer](const std::string& v) { *answer = v; });
        until([&] { return *answer != "?"; }, 5);
        return *answer;
    };
    struct Case {
        const char* what;
        std::function<void(TextInput&)> after;
        const char* values;
    };
    const Case cases[] = {
        {"typed at once", [](TextInput& in) { in.insertText("ab"), in.insertText("cd"); }, "ni|abcd"},
        {"the composition going on, then its commit",
         [](TextInput& in) { in.setMarkedText("nihao"), in.insertText("你好"); }, "ni|你好"},
        {"the composition going on, then committed as it stands",
         [](TextInput& in) { in.setMarkedText("nihao"), in.unmarkText(), in.insertText("!"); }, "ni|nihao!"},
    };
    for (const char* where : {"document", "open", "closed"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where) + ", " + c.what);
            window->endEditing(true);
            journal->finished = 0;
            web->loadHTMLString(twoFieldPage(where,
                                             "<input id=a style='width:300px;height:40px'>"
                                             "<input id=b value=KEEPB style='width:300px;height:40px'>"),
                                service->host() + "/");
            ASSERT_TRUE(until([&] { return journal->finished > 0; }));
            web->evaluateJavaScript("focusField('a')", nullptr);
            ASSERT_TRUE(until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5));
            input()->setMarkedText("n");
            input()->setMarkedText("ni");
            ASSERT_TRUE(until([&] { return ask("values()") == "ni|KEEPB"; }, 5)) << ask("values()");
            // The page moves its focus to the other field.
            ASSERT_EQ(ask("focusField('b'), focused()"), "b");
            ASSERT_NE(input(), nullptr);
            c.after(*input());
            EXPECT_TRUE(until([&] { return ask("values()") == c.values; }, 5)) << ask("values()");
        }
    }
}

// A password field gives nothing to a copy or a cut, wherever it stands: in
// the document, and inside a web component's open or closed shadow root
// (which no script outside sees into); the clipboard and the field stay as
// they were. The field's kind is the one it has at the copy: a text field
// the page turned into a password field after it took the focus gives
// nothing, and a password field turned into a text field (a page's "show
// the password") gives its text as any text field does.
TEST_F(WebEngineTest, APasswordFieldGivesNothingToACopyOrACutWhereverItStands) {
    auto target = [] { return dynamic_cast<EditActionTarget*>(Responder::currentFirstResponder()); };
    auto secret = [&] {
        auto answer = std::make_shared<std::string>("?");
        web->evaluateJavaScript("values()", [answer](const std::string& v) { *answer = v; });
        until([&] { return *answer != "?"; }, 5);
        return *answer;
    };
    struct Case {
        const char* focused;  // the field's kind as it takes the focus
        const char* copied;   // and as it is copied from
    };
    for (const char* where : {"document", "open", "closed"}) {
        for (const Case& c : {Case{"password", "password"}, Case{"text", "password"}, Case{"password", "text"}}) {
            SCOPED_TRACE(std::string(where) + ", " + c.focused + " at the focus, " + c.copied + " at the copy");
            window->endEditing(true);
            journal->finished = 0;
            web->loadHTMLString(
                twoFieldPage(where, "<input id=p type=" + std::string(c.focused) + " style='width:300px;height:40px'>"),
                service->host() + "/");
            ASSERT_TRUE(until([&] { return journal->finished > 0; }));
            web->evaluateJavaScript("focusField('p')", nullptr);
            ASSERT_TRUE(until([&] { return target() != nullptr && Keyboard::isVisible(); }, 5));
            dynamic_cast<TextInput*>(Responder::currentFirstResponder())->insertText("secret");
            ASSERT_TRUE(until([&] { return secret() == "secret"; }, 5)) << secret();
            web->evaluateJavaScript("field('p').type = '" + std::string(c.copied) + "'; 1", nullptr);
            const bool gives = std::string(c.copied) == "text";
            for (const char* action : {"copy:", "cut:"}) {
                SCOPED_TRACE(action);
                Clipboard::setText("mine");
                target()->performAction(action);
                if (gives) {
                    EXPECT_TRUE(until([&] { return Clipboard::text() == "secret"; }, 5)) << Clipboard::text();
                    if (std::string(action) == "cut:")
                        EXPECT_TRUE(until([&] { return secret().empty(); }, 5)) << secret();
                    continue;
                }
                until([] { return false; }, 0.5);
                EXPECT_EQ(Clipboard::text(), "mine");
                EXPECT_EQ(secret(), "secret");
            }
        }
    }
}

// The program takes the focus from a page's field (another page of a pager
// shown, a touch elsewhere) or the page leaves the window (another tab)
// right after a key: the field gives up the focus in the page too, and the
// page's later readings (its caret's pictures, the key's) do not bring the
// keyboard back; a tap in the field does.
TEST_F(WebEngineTest, AFieldThatLeavesTheScreenGivesUpTheKeyboardForGood) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }));
    auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
    auto focusField = [&] {
        web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
        return until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5);
    };

    // Ended in the window: the page stays, the focus goes.
    ASSERT_TRUE(focusField());
    input()->insertText("约");
    ASSERT_TRUE(until([&] { return textHas("值:约"); }, 5));
    input()->insertText("球");
    window->endEditing(true);
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_TRUE(staysDown()) << "the page's reading took the keyboard back";
    EXPECT_EQ(activeId(), "-");
    EXPECT_TRUE(textHas("值:约球")) << "what was typed stays";

    // Out of the window right after a key.
    ASSERT_TRUE(focusField());
    input()->insertText("吧");
    web->removeFromSuperview();
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_TRUE(staysDown()) << "a page out of the window took the keyboard";
    window->rootViewController()->view()->addSubview(web);
    EXPECT_TRUE(staysDown()) << "back in the window, the keyboard waits for a tap";
    EXPECT_EQ(activeId(), "-");
}

// A page a person does not see (a page of a pager scrolled away, one under
// a screen presented over it) that focuses its own field as it loads takes
// no keyboard, and its field gives the focus up in the page; in sight again
// the keyboard waits for a tap in the field, which brings it.
TEST_F(WebEngineTest, APageOutOfSightThatFocusesItsOwnFieldTakesNoKeyboard) {
    // The page as the second page of a pager that shows its first.
    auto strip = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    strip->setContentSize({750, 667});
    web->removeFromSuperview();
    web->setFrame({375, 0, 375, 600});
    strip->addSubview(web);
    window->rootViewController()->view()->addSubview(strip);
    auto loadFocusing = [&] {
        journal->finished = 0;
        web->loadHTMLString(
            "<html><body style='margin:0'><p>空</p>"
            "<input id=f style='position:absolute;left:0;top:100px;width:300px;height:40px'>"
            "<script>document.getElementById('f').focus();</script></body></html>",
            service->host() + "/");
        return until([&] { return journal->finished > 0 && textHas("空"); });
    };
    auto tapField = [&] {
        EXPECT_TRUE(kqtest::tapReaches(*window, {150, 120}, *web));
        return until([&] { return Keyboard::isVisible() && Responder::currentFirstResponder(); }, 5);
    };

    ASSERT_TRUE(loadFocusing());
    EXPECT_TRUE(staysDown()) << "a page scrolled away took the keyboard";
    EXPECT_EQ(activeId(), "-") << "the field kept the focus in the page";
    strip->setContentOffset({375, 0});
    EXPECT_TRUE(staysDown()) << "scrolled in, the page took the keyboard without a tap";
    EXPECT_TRUE(tapField());

    // Under a screen presented over it.
    window->endEditing(true);
    ASSERT_TRUE(until([&] { return !Keyboard::isVisible(); }, 5));
    auto over = std::make_shared<ViewController>();
    over->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    window->rootViewController()->presentViewController(over, false);
    ASSERT_TRUE(loadFocusing());
    EXPECT_TRUE(staysDown()) << "a page under another screen took the keyboard";
    over->dismissViewControllerAnimated(false);
    EXPECT_TRUE(staysDown());
    EXPECT_TRUE(tapField());
}

TEST_F(WebEngineTest, TextFromAPageIsValidUtf8) {
    // Lone halves of UTF-16 pairs in the page's title and text.
    web->loadHTMLString(
        "<html><head><meta charset=utf-8></head><body><p id=p></p><script>"
        "document.title = '标题\\uD800';"
        "document.getElementById('p').textContent = '正文\\uDC00尾';"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("尾"); })) << web->visibleText();
    std::string out;
    for (const std::string& text : {web->title(), web->pageText(), web->visibleText()})
        EXPECT_TRUE(jsonDump(Json(text), out)) << "not UTF-8: " << text;
    EXPECT_EQ(web->title(), "标题\uFFFD");
}

// A title whose bound falls inside a character (999 letters, then a pair of
// UTF-16 halves) is cut before it; the page's text is read back and its
// field still gets the keyboard.
TEST_F(WebEngineTest, ALongTitleIsCutBetweenCharactersAndThePageIsReadBack) {
    web->loadHTMLString("<html><head><meta charset=utf-8><title>" + std::string(999, 'a') +
                            "\U0001F600</title></head><body><p>标题之后的正文</p><input id=f autofocus>"
                            "<script>document.getElementById('f').focus();</script></body></html>",
                        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("标题之后的正文"); }))
        << web->visibleText().substr(0, 100);
    EXPECT_EQ(web->title(), std::string(999, 'a'));
    EXPECT_TRUE(until([&] { return Keyboard::isVisible(); }, 5));
}

// What a page hands the view that is the system's (a telephone, a message,
// mail, another application) goes to the system once the delegate agreed,
// however the page hands it: a link, a script, a form, a redirect, a new
// window, a frame. The page stays, nothing fails, and a page that hands
// one every few milliseconds gets one opened a second.
TEST_F(WebEngineTest, SystemAddressesAPageHandsGoToTheSystemOneASecond) {
    recordOpened();
    service->setAnswer("/static/to-mail", {302, "", "text/plain", 0, {{"Location", "mailto:help@kelvo.example"}}});
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=p>页面</p><a id=a href='tel:10086'>拨打</a>"
        "<form id=f action='sms:10087' method=get></form>"
        "<button id=b style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"window.open('weixin://dl/chat')\">聊天</button></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    struct Case {
        const char* how;
        std::string url;
        std::function<void()> hand;
    };
    auto script = [&](const std::string& js) { return [&, js] { web->evaluateJavaScript(js, nullptr); }; };
    const Case cases[] = {
        {"a link", "tel:10086", script("document.getElementById('a').click()")},
        {"a script", "tel:10088", script("location.href = 'tel:10088'")},
        {"a form", "sms:10087?", script("document.getElementById('f').submit()")},
        {"a redirect", "mailto:help@kelvo.example", script("location.href = '/static/to-mail'")},
        {"a new window", "weixin://dl/chat",
         [&] {
             EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
         }},
        {"a frame", "tel:10089",
         script("var f = document.createElement('iframe'); f.src = 'tel:10089'; document.body.appendChild(f)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // One a second at most.
        until([] { return false; }, 1.1);
        opened.clear();
        journal->events.clear();
        c.hand();
        ASSERT_TRUE(until([&] { return !opened.empty(); }, 5));
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
        EXPECT_NE(std::find_if(journal->events.begin(), journal->events.end(),
                               [&](const std::string& e) { return e.rfind("ask " + c.url, 0) == 0; }),
                  journal->events.end())
            << "the delegate was not asked";
        until([] { return false; }, 0.3);
        EXPECT_TRUE(journal->failures.empty()) << "the page failed";
        EXPECT_TRUE(textHas("页面")) << web->visibleText();
    }

    // The delegate may refuse it.
    until([] { return false; }, 1.1);
    opened.clear();
    journal->refuse = "tel:";
    web->evaluateJavaScript("location.href = 'tel:10090'", nullptr);
    until([] { return false; }, 0.5);
    EXPECT_TRUE(opened.empty());
    journal->refuse.clear();

    // A storm of them for 1.5 s: one, then one a second (counted over the
    // time that really passed, which a loaded machine stretches).
    until([] { return false; }, 1.1);
    opened.clear();
    const auto stormStart = std::chrono::steady_clock::now();
    web->evaluateJavaScript(
        "var n = 0, t = setInterval(function () { location.href = 'tel:' + (10000 + n);"
        " if (++n >= 1500) clearInterval(t); }, 1); 1",
        nullptr);
    until([] { return false; }, 2);
    const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - stormStart).count();
    EXPECT_GE(opened.size(), 1u);
    EXPECT_LE(opened.size(), 1u + static_cast<size_t>(passed)) << passed << " s";
    EXPECT_TRUE(journal->failures.empty());
    EXPECT_TRUE(textHas("页面"));
}

// The program's own load redirected to a system's address: the address goes
// to the system and the load ends for the delegate at once, a failure, not
// at the load's time-out.
TEST_F(WebEngineTest, AnOwnLoadRedirectedToASystemAddressEndsAtOnce) {
    recordOpened();
    service->setAnswer("/static/to-tel", {302, "", "text/plain", 0, {{"Location", "tel:10086"}}});
    load(service->host() + "/static/to-tel", 60);
    EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 10)) << "the load still runs";
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10086"});
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(journal->finished, 0);
}

// A page that replaced the URL the engine's script for window.open uses, as
// polyfills do, still hands window.open("tel:…") to the system.
TEST_F(WebEngineTest, WindowOpenOfASystemAddressSurvivesThePagesOwnURL) {
    recordOpened();
    web->loadHTMLString(
        "<html><body style='margin:0'><p>页面</p>"
        "<button style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"window.open('tel:10091')\">拨打</button><script>"
        "window.URL = function () { throw new Error('polyfill'); };"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("页面"); }));
    until([] { return false; }, 1.0);
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
    EXPECT_TRUE(until([&] { return !opened.empty(); }, 5));
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10091"});
    EXPECT_TRUE(textHas("页面"));
}

// A page that replaces what scripts use (as polyfills and hostile pages
// do) changes nothing of what the view reads of it or types into it.
TEST_F(WebEngineTest, ThePagesOwnReplacementsChangeNothingTheViewReadsOrTypes) {
    web->loadHTMLString(
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<button style='position:absolute;left:0;top:300px;width:375px;height:200px'"
        " onclick=\"document.getElementById('out').textContent = '按过'\">按钮</button>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "String = function () { return ''; }; String.prototype.replace = function () { return ''; };"
        "RegExp.prototype.test = function () { return false; }; RegExp.prototype.exec = function () { return null; };"
        "JSON.stringify = function () { return '[]'; }; Array.from = function () { return []; };"
        "Array.prototype.map = function () { return []; };"
        "Document.prototype.createTreeWalker = function () { throw new Error('replaced'); };"
        "Element.prototype.getBoundingClientRect = function () { throw new Error('replaced'); };"
        "document.execCommand = function () { return false; };"
        "</script></body></html>",
        service->host() + "/");
    ASSERT_TRUE(until([&] { return textHas("空"); }, 10)) << web->visibleText();
    until([] { return false; }, 1.0);
    EXPECT_TRUE(kqtest::tapReaches(*window, {187, 400}, *web));
    EXPECT_TRUE(until([&] { return textHas("按过"); }, 5)) << "a tap reaches the page's button";
    web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
    ASSERT_TRUE(until([&] { return Keyboard::isVisible(); }, 5)) << "the page's field is found";
    auto* input = dynamic_cast<TextInput*>(Responder::currentFirstResponder());
    ASSERT_NE(input, nullptr);
    input->insertText("约");
    input->insertText("球");
    EXPECT_TRUE(until([&] { return textHas("值:约球"); }, 5)) << web->visibleText();
}

// A link a person taps to an address that cannot be reached fails the
// load, the delegate hearing it as of any failed load (the screen shows its
// failure view): where nothing answers (a closed port of the page's own
// site, of another), a host that does not exist, and a port the web never
// connects to (127.0.0.1:9, which the engine refuses without a word). A
// frame of such a port fails alone.
TEST_F(WebEngineTest, ALinkTappedToAnAddressThatCannotBeReachedFails) {
    const int closed = kqtest::closedLoopbackPort();
    for (const std::string& target :
         {std::string("http://127.0.0.1:9/nothing"), "http://127.0.0.1:" + std::to_string(closed) + "/x",
          "http://127.0.0.2:" + std::to_string(closed) + "/x", std::string("https://nowhere.invalid/x")}) {
        SCOPED_TRACE(target);
        journal->finished = 0;
        journal->failures.clear();
        web->loadHTMLString(
            "<html><body style='margin:0'><iframe src='http://127.0.0.1:9/frame'"
            " style='height:40px'></iframe><a href='" +
                target + "' style='display:block;height:400px'>链接</a></body></html>",
            service->host() + "/");
        ASSERT_TRUE(until([&] { return journal->finished > 0 && textHas("链接"); }));
        until([] { return false; }, 0.5);
        EXPECT_TRUE(journal->failures.empty()) << "the frame failed the page";
        EXPECT_TRUE(kqtest::tapReaches(*window, {187, 250}, *web));
        EXPECT_TRUE(until([&] { return !journal->failures.empty(); }, 20)) << web->visibleText();
        EXPECT_FALSE(web->isLoading());
    }
}

// A page whose field has the keyboard gives it up as soon as a view laid
// over it hides it (the screen's failure view, when the page's own frame
// is redirected to an address the view refuses): the keyboard goes, the field gives
// up the focus, and keys typed then go nowhere.
TEST_F(WebEngineTest, APageHiddenUnderAViewLaidOverItGivesUpTheKeyboard) {
    class Cover : public Journal {
    public:
        void didFailLoadWithError(WebView* w, const URLError& e) override {
            Journal::didFailLoadWithError(w, e);
            // As the screens lay their failure view over the page.
            failure = std::make_shared<View>(w->frame());
            w->superview()->addSubview(failure);
        }
        std::shared_ptr<View> failure;
    };
    auto cover = std::make_shared<Cover>();
    web->delegate = cover;
    std::string refused = service->host();
    refused.replace(refused.find("127.0.0.1"), 9, "[::ffff:127.0.0.1]");
    const std::string page =
        "<html><body style='margin:0'><p id=out>空</p><input id=f style='width:300px;height:40px'>"
        "<script>var f = document.getElementById('f');"
        "f.addEventListener('input', function () { document.getElementById('out').textContent = '值:' + f.value; });"
        "</script></body></html>";
    service->setAnswer("/static/to-refused", {302, "", "text/plain", 0, {{"Location", refused + "/refused/page"}}});
    auto input = [] { return dynamic_cast<TextInput*>(Responder::currentFirstResponder()); };
    // The page sends its frame to an address that redirects to a refused
    // host, and the screen's failure view comes; or the program lays a view over the page as it stands.
    for (const bool byThePage : {true, false}) {
        SCOPED_TRACE(byThePage ? "the failure view" : "a view the program laid over it");
        if (cover->failure) cover->failure->removeFromSuperview();
        cover->failure.reset();
        cover->finished = 0;
        web->loadHTMLString(page, service->host() + "/");
        ASSERT_TRUE(until([&] { return cover->finished > 0 && textHas("空"); }));
        web->evaluateJavaScript("document.getElementById('f').focus(); 1", nullptr);
        ASSERT_TRUE(until([&] { return input() != nullptr && Keyboard::isVisible(); }, 5));
        input()->insertText("a");
        ASSERT_TRUE(until([&] { return textHas("值:a"); }, 5));
        if (byThePage) {
            web->evaluateJavaScript("location.href = '/static/to-refused'", nullptr);
        } else {
            cover->failure = std::make_shared<View>(web->frame());
            window->rootViewController()->view()->addSubview(cover->failure);
        }
        ASSERT_TRUE(until([&] { return cover->failure != nullptr; }, 5));
        EXPECT_TRUE(until([] { return !Keyboard::isVisible(); }, 1)) << "the keyboard stayed over the failure view";
        if (auto* still = input()) still->insertText("bc");
        until([] { return false; }, 0.5);
        EXPECT_EQ(activeId(), "-") << "the hidden field kept the focus";
        EXPECT_FALSE(textHas("值:abc")) << "what was typed went into the hidden page";
        EXPECT_TRUE(staysDown());
    }
}

// The web view tells its delegate each step of a load the engine draws:
// the start, each server redirect, the commit, the finish.
TEST_F(WebEngineTest, TheDelegateHearsTheStartTheRedirectsAndTheCommit) {
    class Steps : public WebViewDelegate {
    public:
        void webViewDidStartLoad(WebView*) override { steps.push_back("start"); }
        void didStartProvisionalNavigation(WebView*) override { steps.push_back("provisional"); }
        void didReceiveServerRedirectForProvisionalNavigation(WebView*) override { steps.push_back("redirect"); }
        void didCommitNavigation(WebView*) override { steps.push_back("commit"); }
        void webViewDidFinishLoad(WebView*) override { steps.push_back("finish"); }
        std::vector<std::string> steps;
    };
    auto steps = std::make_shared<Steps>();
    web->delegate = steps;
    service->setAnswer("/static/hop2", {302, "", "text/plain", 0, {{"Location", "/static/hop1"}}});
    service->setAnswer("/static/hop1", {302, "", "text/plain", 0, {{"Location", "/static/bbs/63"}}});
    load(service->host() + "/static/hop2");
    ASSERT_TRUE(until([&] { return !steps->steps.empty() && steps->steps.back() == "finish"; }));
    EXPECT_EQ(steps->steps,
              (std::vector<std::string>{"start", "provisional", "redirect", "redirect", "commit", "finish"}));
    web->delegate = journal;
}

}  // namespace
