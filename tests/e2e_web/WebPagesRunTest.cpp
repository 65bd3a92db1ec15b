// The program kelvo, headless, against the local service, with its pages on
// the web engine: the discovery tab's forum (the board with its styles and
// what its script wrote, a thread opened by a tap, a drag that scrolls, the
// return control), the help page from the settings; a refused plain-http
// host, a page that never answers and a killed web process, each ending in
// the failure view (the last one loading again on a tap), as do a redirect
// to a file, at once, and a page past the web process's memory bound; a
// board whose connection drops after it committed staying shown; the
// engine's processes ending with the program; the text view where the
// engine's module is missing or the engine cannot start under an address
// space limit; the search field of the forum taking a paste with the
// keyboard shown, and giving the keyboard up when another page of the
// discovery tab is shown, and a page out of sight that focuses its field
// taking none; what the engine writes the user's alone under umask 000,
// and a page's stores kept off the disk.

#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

constexpr const char* kPoorNetwork = "您的手机网络不太顺畅";

class WebPagesRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService(false);
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("web");
    }
    void TearDown() override { ::unsetenv("KQ_WEB_ENGINE_MODULE"); }

    // The program on a later launch (no guidance) in basketball, with the
    // forum and the mobile site on the local service unless `settings` says
    // otherwise. `alongside` runs beside it with its process id.
    kqtest::ProgramRun run(const std::string& name, const std::string& script, Json settings = Json::object(),
                           const std::function<void(int)>& alongside = {}) {
        dir = kqtest::makeTempDir(name);
        EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
        Json defaults = {{"launchedApp", "launchedApp"},
                         {"FAVORITESPORT", "basketball"},
                         {"user_selectedCityId_key", 330100},
                         {"Has_user_selectedCity_key", true}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        Json all = {{"discovery.forumUrl", service->host() + "/static/bbs/63"},
                    {"share.mobileSite", service->host() + "/static/m"},
                    {"location.servicesEnabled", false},
                    {"net.forceStatus", 2}};
        for (const auto& [key, value] : settings.items()) all[key] = value;
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/settings.json", all.dump()));
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/s.txt", script));
        // The engine writes below HOME too: the run's own folder.
        ::setenv("HOME", dir.c_str(), 1);
        return kqtest::runProgram(
            KQ_KELVO_PROGRAM,
            {"--headless", "--api-base", service->baseUrl(), "--log-base", service->logBaseUrl(), "--settings",
             dir + "/settings.json", "--data-dir", dir + "/data", "--script", dir + "/s.txt"},
            alongside);
    }
    std::string shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }
    std::string dumpStep(const std::string& name) const { return "dump " + art + "/" + name + ".json\n"; }
    Json dump(const std::string& name) const {
        auto text = platform::readFile(art + "/" + name + ".json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json();
    }
    // The text of the dump's first node of `cls`.
    static std::string textOf(const Json& node, const std::string& cls) {
        if (!node.is_object()) return {};
        if (node.value("class", "") == cls && node.contains("text")) return node["text"].get<std::string>();
        for (const auto& key : {"windows", "children"}) {
            if (!node.contains(key)) continue;
            for (const auto& child : node[key]) {
                std::string t = textOf(child, cls);
                if (!t.empty()) return t;
            }
        }
        return {};
    }
    // The colour (0xRRGGBB) of a point of a snapshot, in points (scale 2).
    std::optional<unsigned> colourAt(const std::string& name, int x, int y) const {
        cairo_surface_t* s = cairo_image_surface_create_from_png((art + "/" + name + ".png").c_str());
        std::optional<unsigned> out;
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            const int scale = cairo_image_surface_get_width(s) / 375;
            const auto* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * (y * scale);
            out = reinterpret_cast<const uint32_t*>(row)[x * scale] & 0xffffffu;
        }
        cairo_surface_destroy(s);
        return out;
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;
};

// From the tabs to the help page: the personal tab, its settings (the
// button at the title bar's right) and 帮助.
const std::string kOpenHelp =
    "expect \"赛事\" WITHIN 8\n"
    "tap \"我的\"\n"
    "expect \"我的收藏\" WITHIN 10\n"
    "tap 347,42\n"
    "expect \"帮助\" WITHIN 10\n"
    "tap \"帮助\"\n";

const std::string kOpenForum =
    "expect \"赛事\" WITHIN 8\n"
    "tap \"发现\"\n"
    "expect \"论坛\" WITHIN 5\n"
    "tap \"论坛\"\n";

// Whether a colour is near another (each channel within 12).
bool near(unsigned a, unsigned b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 12) return false;
    return true;
}

// Watches the program's web engine processes until it ends.
struct ProcessWatch {
    std::set<int> seen;
    void operator()(int pid) {
        while (kqtest::processRuns(pid)) {
            for (int p : kqtest::descendantProcesses(pid, "WPE")) seen.insert(p);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Every one seen has ended (soon after the program).
    bool allEnded() const {
        for (int wait = 0; wait < 50; ++wait) {
            bool any = false;
            for (int p : seen) any = any || kqtest::processRuns(p);
            if (!any) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

TEST_F(WebPagesRunTest, TheForumShowsTheBoardOpensAThreadScrollsAndComesBack) {
    // The board's list is written by its script: the engine's picture of it
    // can come a moment after the text is read, so the shot waits a little.
    const std::string script = kOpenForum +
                               "expect \"共 12 个帖子\" WITHIN 10\n"
                               "wait 0.5\n" +
                               shot("forum") + dumpStep("forum") +
                               // The first thread's card.
                               "tap 120,330\n"
                               "expect \"还差两个人\" WITHIN 10\n" +
                               shot("forum-thread") +
                               // The round control loads the board again (it comes
                               // 1 s after the board opened, and shows no text).
                               "wait 0.6\n"
                               "tap 346,593\n"
                               "expect \"共 12 个帖子\" WITHIN 8\n"
                               "expect-not \"还差两个人\"\n"
                               // The page's own scroll slows to a stop (nothing to ask).
                               "drag 187,560 187,160 0.5\n"
                               "wait 1\n" +
                               shot("forum-scrolled") +
                               // Scrolled, the card under the finger is a later thread's.
                               "tap 120,330\n"
                               "expect \"返回版面\" WITHIN 8\n"
                               "expect-not \"周六下午两点\"\n"
                               "quit\n";
    ProcessWatch watch;
    auto r = run("forum", script, Json::object(), std::ref(watch));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("web view: web engine opened"), std::string::npos);

    // The page's styles: the board's blue header, white cards on grey.
    auto header = colourAt("forum", 20, 120);
    ASSERT_TRUE(header);
    EXPECT_TRUE(near(*header, 0x1d8ae0)) << std::hex << *header;
    auto background = colourAt("forum", 5, 250);
    ASSERT_TRUE(background);
    EXPECT_TRUE(near(*background, 0xeef1f5)) << std::hex << *background;
    // What its script wrote, with the page's title and address.
    const std::string text = textOf(dump("forum"), "WebView");
    EXPECT_NE(text.find("约战论坛"), std::string::npos) << text;
    EXPECT_NE(text.find(service->host() + "/static/bbs/63"), std::string::npos) << text;
    EXPECT_NE(text.find("周末约球：星光篮球馆 3 对 3，欢迎报名"), std::string::npos) << text;
    EXPECT_NE(text.find("35分钟前"), std::string::npos) << text;
    EXPECT_FALSE(service->requestsTo("/static/bbs/forum.css").empty());
    EXPECT_FALSE(service->requestsTo("/static/bbs/thread/1").empty());
    EXPECT_GE(service->requestsTo("/static/bbs/thread/").size(), 2u);

    // One web process; the engine's processes end with the program.
    EXPECT_GE(watch.seen.size(), 2u) << "a web process and a network process";
    EXPECT_TRUE(watch.allEnded());
}

// A board whose script sends the page to a telephone number 200 times,
// one a millisecond: the desktop's notice of the call, not the failure
// view, and the engine keeps its one web process (the probe left 202).
TEST_F(WebPagesRunTest, ABoardThatSendsItselfToATelephoneNumberShowsTheCallAndKeepsOneWebProcess) {
    service->setAnswer("/static/bbs/storm",
                       {200,
                        "<html><head><title>约战论坛</title></head><body><p id=p>风暴</p><script>"
                        "var n = 0, t = setInterval(function () { location.href = 'tel:10086' + n;"
                        " if (++n >= 200) { clearInterval(t); document.getElementById('p').textContent = '风暴过后'; }"
                        " }, 1);</script></body></html>",
                        "text/html; charset=utf-8"});
    struct Most {
        std::atomic<size_t> processes{0};
        void operator()(int pid) {
            while (kqtest::processRuns(pid)) {
                const size_t n = kqtest::descendantProcesses(pid, "WPEWebProcess").size();
                if (n > processes) processes = n;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    } most;
    const std::string script = kOpenForum + "expect \"风暴过后\" WITHIN 15\n" + "expect \"拨打电话\" WITHIN 3\n" +
                               "expect-not \"" + kPoorNetwork + "\"\n" + "wait 2\n" + shot("forum-tel-storm") +
                               "expect-not \"" + kPoorNetwork + "\"\n" + "quit\n";
    auto r = run("storm", script, {{"discovery.forumUrl", service->host() + "/static/bbs/storm"}}, std::ref(most));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_LE(most.processes.load(), 2u);
}

TEST_F(WebPagesRunTest, TheHelpPageShowsTheMobileSitesHelp) {
    const std::string script = kOpenHelp + "expect \"怎样观看直播？\" WITHIN 10\n" + shot("help") + dumpStep("help") +
                               "quit\n";
    auto r = run("help", script);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto requests = service->requestsTo("/static/m/help");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].header("User-Agent").find(" KelvoApp/2.3.0"), std::string::npos);
    EXPECT_NE(textOf(dump("help"), "WebView").find("帮助中心"), std::string::npos);
}

TEST_F(WebPagesRunTest, APlainHttpHostIsRefusedWithTheFailureView) {
    const std::string script = kOpenForum + "expect \"" + kPoorNetwork + "\" WITHIN 5\n" + shot("forum-refused") +
                               "quit\n";
    auto r = run("refused", script, {{"discovery.forumUrl", "http://bbs.kelvo.example/bbs/63"}});
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(WebPagesRunTest, APageThatNeverAnswersEndsInTheFailureView) {
    service->setAnswer("/static/bbs/silent", {200, "<html></html>", "text/html", 3600});
    // The board's request waits its 60 s.
    const std::string script = kOpenForum + "expect-not \"" + kPoorNetwork + "\" WITHIN 1\n" + "wait 50\n" +
                               "expect \"" + kPoorNetwork + "\" WITHIN 20\n" + shot("forum-timed-out") + "quit\n";
    auto r = run("silent", script, {{"discovery.forumUrl", service->host() + "/static/bbs/silent"}});
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(WebPagesRunTest, AKilledWebProcessEndsInTheFailureViewAndATapLoadsAgain) {
    const std::string script = kOpenForum + "expect \"共 12 个帖子\" WITHIN 10\n" + shot("forum-before-kill") +
                               "expect \"" + kPoorNetwork + "\" WITHIN 10\n" + shot("forum-killed") +
                               "tap \"请检查网络设置或点击重试\"\n"
                               "expect \"共 12 个帖子\" WITHIN 15\n"
                               "expect-not \"" +
                               kPoorNetwork + "\" WITHIN 3\n" + shot("forum-again") + "quit\n";
    std::atomic<int> killed{0};
    const std::string before = art + "/forum-before-kill.png";
    std::remove(before.c_str());
    auto r = run("killed", script, Json::object(), [&](int pid) {
        // Once the board is on screen: the web process, killed.
        for (int wait = 0; wait < 300 && kqtest::processRuns(pid); ++wait) {
            if (platform::fileExists(before)) {
                for (int p : kqtest::descendantProcesses(pid, "WPEWebProcess")) {
                    ::kill(p, SIGKILL);
                    killed = p;
                }
                if (killed) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(killed.load(), 0);
    EXPECT_NE(r.output.find("web view: the web process"), std::string::npos) << r.output;
}

TEST_F(WebPagesRunTest, WithoutTheEnginesModuleTheForumShowsItsText) {
    ::setenv("KQ_WEB_ENGINE_MODULE", "/nonexistent/libkq_webengine.so", 1);
    const std::string script = kOpenForum + "expect \"正在加载帖子\" WITHIN 8\n" + shot("forum-text") + "quit\n";
    auto r = run("fallback", script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("web view: no web engine (/nonexistent/libkq_webengine.so"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("web engine opened"), std::string::npos);
    // The text view fetches the page only: no styles, no script.
    EXPECT_TRUE(service->requestsTo("/static/bbs/forum.css").empty());
    EXPECT_TRUE(service->requestsTo("/static/bbs/threads.json").empty());
}

// The forum's search key: Enter searches and leaves the field, so the
// keyboard goes by itself and the threads found stay.
TEST_F(WebPagesRunTest, TheForumsEnterSearchesAndTheKeyboardGoes) {
    const std::string script = kOpenForum +
                               "expect \"共 12 个帖子\" WITHIN 10\n"
                               "tap 187,210\n"
                               "expect \"请用电脑键盘输入\" WITHIN 5\n"
                               "type \"约球\"\n"
                               "expect \"找到 2 个帖子\" WITHIN 5\n"
                               "key RETURN\n"
                               "expect-not \"请用电脑键盘输入\" WITHIN 5\n"
                               "wait 1\n"
                               "expect-not \"请用电脑键盘输入\"\n"
                               "expect \"找到 2 个帖子\"\n" +
                               shot("forum-search-entered") + "quit\n";
    auto r = run("search-enter", script);
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(WebPagesRunTest, TheForumsSearchFieldShowsTheKeyboardAndTakesAPaste) {
    // The search field, under the board's header.
    const std::string script = kOpenForum +
                               "expect \"共 12 个帖子\" WITHIN 10\n"
                               "tap 187,210\n"
                               "expect \"请用电脑键盘输入\" WITHIN 5\n"
                               // The panel names the paste while the clipboard is still empty.
                               "clipboard \"\"\n"
                               "expect \"Ctrl+V 粘贴\" WITHIN 5\n"
                               "clipboard \"约球\"\n"
                               "key CTRL+V\n"
                               "expect \"找到 2 个帖子\" WITHIN 5\n" +
                               shot("forum-search-pasted") +
                               // A tap on the header: the field's focus leaves, and the keyboard.
                               "tap 187,150\n"
                               "expect-not \"请用电脑键盘输入\" WITHIN 5\n"
                               "expect \"找到 2 个帖子\"\n"
                               "quit\n";
    auto r = run("search", script);
    ASSERT_EQ(r.status, 0) << r.output;
}

// The forum's search field named as the phone's key names it, typed into,
// then the teams page of the discovery tab's strip at the top: the keyboard
// goes with the forum and stays gone, over the teams and back on the forum,
// until a tap in the field.
TEST_F(WebPagesRunTest, TheForumsFieldGivesUpTheKeyboardWhenAnotherPageIsShown) {
    const std::string script = kOpenForum +
                               "expect \"共 12 个帖子\" WITHIN 10\n"
                               "tap 187,210\n"
                               "expect \"请用电脑键盘输入\" WITHIN 5\n"
                               "expect \"Enter 搜索\" WITHIN 5\n"
                               "type \"约球\"\n"
                               "expect \"找到 2 个帖子\" WITHIN 5\n"
                               // 球队, the first title of the strip at the top.
                               "tap 47,86\n"
                               "expect-not \"请用电脑键盘输入\" WITHIN 3\n"
                               "wait 2\n"
                               "expect-not \"请用电脑键盘输入\"\n" +
                               shot("forum-left-for-teams") +
                               "tap \"论坛\"\n"
                               "expect \"找到 2 个帖子\" WITHIN 5\n"
                               "wait 2\n"
                               "expect-not \"请用电脑键盘输入\"\n"
                               "tap 187,210\n"
                               "expect \"请用电脑键盘输入\" WITHIN 5\n"
                               "quit\n";
    auto r = run("search-left", script);
    ASSERT_EQ(r.status, 0) << r.output;
}

// A forum whose next page focuses its own field as it loads, while the
// venue page of the discovery tab is shown (the first page goes there 3 s
// after it was first drawn, however long the engine took to draw it): no
// keyboard over the venues, none back on the forum until a tap in the
// field.
TEST_F(WebPagesRunTest, AForumPageOutOfSightThatFocusesItsFieldTakesNoKeyboard) {
    service->setAnswer("/static/bbs/first", {200,
                                             "<html><head><title>论坛</title></head><body><h1>第一页</h1><script>"
                                             "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                                             " setTimeout(function () { location.href = '/static/bbs/second'; }, 3000);"
                                             " }); });"
                                             "</script></body></html>",
                                             "text/html; charset=utf-8"});
    service->setAnswer("/static/bbs/second",
                       {200,
                        "<html><head><title>论坛</title></head><body style='margin:0'><h1>第二页</h1>"
                        "<input id=f style='position:absolute;left:0;top:150px;width:375px;height:200px'>"
                        "<script>document.getElementById('f').focus();</script></body></html>",
                        "text/html; charset=utf-8"});
    const std::string script = kOpenForum +
                               "expect \"第一页\" WITHIN 20\n"
                               // 场馆, the second title of the strip at the top.
                               "tap 141,86\n"
                               "expect-not \"第一页\" WITHIN 3\n"
                               "wait 5\n"
                               "expect-not \"请用电脑键盘输入\"\n" +
                               shot("forum-focus-out-of-sight") +
                               "tap \"论坛\"\n"
                               "expect \"第二页\" WITHIN 10\n"
                               "wait 1.5\n"
                               "expect-not \"请用电脑键盘输入\"\n"
                               "tap 187,300\n"
                               "expect \"请用电脑键盘输入\" WITHIN 5\n"
                               "quit\n";
    auto r = run("focus-out-of-sight", script, Json{{"discovery.forumUrl", service->host() + "/static/bbs/first"}});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(service->requestsTo("/static/bbs/second").empty());
}

// A board whose server drops the connection a second after the first part
// of the page (under a longer Content-Length): the page had committed, so
// the part that came stays on screen, with no failure view.
TEST_F(WebPagesRunTest, ABoardWhoseConnectionDropsAfterItCommittedStaysWithoutTheFailureView) {
    // Longer than the few hundred bytes the engine reads before it takes a
    // page (a page of 250 bytes cut off failed before it committed).
    std::string page =
        "<html><head><title>约战论坛</title></head><body style='background:#fff'>"
        "<div style='background:#1d8ae0;color:#fff;height:80px'>读到一半的版面</div>";
    for (int i = 1; i <= 40; ++i) page += "<p>第 " + std::to_string(i) + " 个帖子</p>";
    kqservice::LocalService::Answer cut{200, page, "text/html; charset=utf-8"};
    cut.announcedLength = 100000;
    cut.dropAfterSeconds = 1;
    service->setAnswer("/static/bbs/cut", cut);
    const std::string script = kOpenForum + "expect \"读到一半的版面\" WITHIN 10\n" + "wait 3\n" + "expect-not \"" +
                               kPoorNetwork + "\"\n" + "expect \"读到一半的版面\"\n" + shot("forum-cut-off") +
                               dumpStep("forum-cut-off") + "quit\n";
    auto r = run("cut-off", script, {{"discovery.forumUrl", service->host() + "/static/bbs/cut"}});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("web view: the page failed after it committed"), std::string::npos) << r.output;
    // The board's header where the page shows it, under the tab's bars.
    auto header = colourAt("forum-cut-off", 20, 150);
    ASSERT_TRUE(header);
    EXPECT_TRUE(near(*header, 0x1d8ae0)) << std::hex << *header;
}

TEST_F(WebPagesRunTest, ARedirectToAFileEndsInTheFailureViewAtOnce) {
    service->setAnswer("/static/bbs/to-file", {302, "", "text/plain", 0, {{"Location", "file:///etc/passwd"}}});
    const std::string script = kOpenForum + "expect \"" + kPoorNetwork + "\" WITHIN 10\n" + "quit\n";
    auto r = run("to-file", script, {{"discovery.forumUrl", service->host() + "/static/bbs/to-file"}});
    ASSERT_EQ(r.status, 0) << r.output;
}

// The board sent to "tel:" by its own address's redirect: the call's
// notice, and the board's load ends in the failure view at once (not the
// loading box until the load's time-out).
TEST_F(WebPagesRunTest, ABoardRedirectedToATelephoneNumberEndsItsLoadAtOnce) {
    service->setAnswer("/static/bbs/to-tel", {302, "", "text/plain", 0, {{"Location", "tel:10086"}}});
    const std::string script = kOpenForum + "expect \"拨打电话 10086\" WITHIN 10\n" + "expect \"" + kPoorNetwork +
                               "\" WITHIN 5\n" + shot("forum-to-tel") + "quit\n";
    auto r = run("to-tel", script, {{"discovery.forumUrl", service->host() + "/static/bbs/to-tel"}});
    ASSERT_EQ(r.status, 0) << r.output;
}

// A link of a page to an address that cannot be reached (a host that does
// not exist, a closed port of the local machine, port 9, which the web
// never connects to), tapped as a person taps: the forum and the help page
// show their failure view, as for any failed load.
TEST_F(WebPagesRunTest, ALinkWhosePageCannotBeReachedShowsTheFailureView) {
    const int closed = kqtest::closedLoopbackPort();
    auto pageTo = [](const std::string& dead) {
        return "<html><head><title>约战论坛</title></head><body style='margin:0'>"
               "<a href='" +
               dead + "' style='display:block;height:2000px;background:#8ac'>打不开的帖子</a></body></html>";
    };
    // An https host that does not exist (the view refused every https
    // address of another host: the link did nothing at all); a closed port
    // of the local machine (the link did nothing either); port 9 (the
    // engine refuses it without a word: the link did nothing, at the
    // window, on the forum and the help page).
    struct Case {
        std::string dead, shot;
    };
    for (const Case& c : {Case{"https://nowhere.invalid/thread", "forum-dead-link"},
                          Case{"http://127.0.0.1:" + std::to_string(closed) + "/thread", "forum-closed-port"},
                          Case{"http://localhost:" + std::to_string(closed) + "/thread", "forum-closed-localhost"},
                          Case{"http://127.0.0.1:9/nothing", "forum-port-9"}}) {
        SCOPED_TRACE(c.dead);
        service->setAnswer("/static/bbs/dead-link", {200, pageTo(c.dead), "text/html; charset=utf-8"});
        const std::string forum = kOpenForum + "expect \"打不开的帖子\" WITHIN 10\n" + "wait 1.2\n" + "tap 187,400\n" +
                                  "expect \"" + kPoorNetwork + "\" WITHIN 15\n" + shot(c.shot) + "quit\n";
        auto r = run("dead-link", forum, {{"discovery.forumUrl", service->host() + "/static/bbs/dead-link"}});
        ASSERT_EQ(r.status, 0) << r.output;
    }
    for (const Case& c : {Case{"https://nowhere.invalid/thread", "help-dead-link"},
                          Case{"http://127.0.0.1:9/nothing", "help-port-9"}}) {
        SCOPED_TRACE(c.dead);
        service->setAnswer("/static/m/help", {200, pageTo(c.dead), "text/html; charset=utf-8"});
        const std::string help = kOpenHelp +
                                 "expect \"打不开的帖子\" WITHIN 10\n"
                                 "tap 187,400\n"
                                 "expect \"" +
                                 std::string(kPoorNetwork) + "\" WITHIN 15\n" + shot(c.shot) + "quit\n";
        auto r = run("help-dead-link", help);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    // The failure view stands for the page it covers: the page (its link's
    // blue) does not show through it, beside its picture and its tip or
    // below them.
    for (const char* name : {"forum-dead-link", "help-dead-link", "forum-port-9", "help-port-9"}) {
        for (const auto& [x, y] : {std::pair{20, 200}, std::pair{187, 520}}) {
            auto colour = colourAt(name, x, y);
            ASSERT_TRUE(colour) << name;
            EXPECT_TRUE(near(*colour, 0xffffff)) << name << " at " << x << "," << y << ": " << std::hex << *colour;
        }
    }
}

TEST_F(WebPagesRunTest, APagePastTheMemoryBoundEndsInTheFailureView) {
    // 8 MB more every 50 ms (at most 1.2 GB, should nothing bound it).
    service->setAnswer("/static/bbs/hog",
                       {200,
                        "<html><body><p>吃内存</p><script>var keep = [];"
                        "var t = setInterval(function () { if (keep.length >= 150) return clearInterval(t);"
                        " keep.push(new Float64Array(1 << 20).fill(keep.length + 1)); }, 50);"
                        "</script></body></html>",
                        "text/html; charset=utf-8"});
    const std::string script = kOpenForum + "expect \"" + kPoorNetwork + "\" WITHIN 30\n" + "quit\n";
    auto r = run("hog", script,
                 {{"discovery.forumUrl", service->host() + "/static/bbs/hog"}, {"web.maxProcessMemoryMB", 300}});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("web view: the web process"), std::string::npos) << r.output;
}

TEST_F(WebPagesRunTest, UnderAnAddressSpaceLimitTheForumShowsItsText) {
    // As ulimit -v 4194304 would, for the program (the test's own limit is
    // put back after).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4ull << 30;
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limited.rlim_cur) limited.rlim_cur = saved.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    const std::string script = kOpenForum + "expect \"正在加载帖子\" WITHIN 8\n" + "quit\n";
    auto r = run("address-space", script);
    ::setrlimit(RLIMIT_AS, &saved);
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t said = r.output.find("web view: no web engine (the engine needs");
    EXPECT_NE(said, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("web view: no web engine", said + 1), std::string::npos) << "said once";
}

// The engine's processes write under a mask of 077, but the program's own
// mask stays the user's: under umask 022 a snapshot taken after the forum
// opened is 0644, as one taken before it.
TEST_F(WebPagesRunTest, ASnapshotAfterAPageOpenedKeepsTheUsersMask) {
    const std::string script = "expect \"赛事\" WITHIN 8\n" + shot("mask-before") + kOpenForum +
                               "expect \"共 12 个帖子\" WITHIN 10\n" + shot("mask-after") + dumpStep("mask-after") +
                               "quit\n";
    for (const char* name : {"mask-before", "mask-after"}) std::remove((art + "/" + name + ".png").c_str());
    std::set<std::string> masks;  // the engine's processes' masks
    const mode_t saved = ::umask(022);
    auto r = run("mask", script, Json::object(), [&masks](int pid) {
        while (kqtest::processRuns(pid)) {
            for (int p : kqtest::descendantProcesses(pid, "WPE")) {
                auto status = platform::readFile("/proc/" + std::to_string(p) + "/status");
                const size_t at = status ? status->find("Umask:") : std::string::npos;
                if (at != std::string::npos) masks.insert(status->substr(at + 6, status->find('\n', at) - at - 6));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ::umask(saved);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"mask-before", "mask-after", "mask-after.json"}) {
        const std::string path = art + "/" + name + (std::string(name).find('.') == std::string::npos ? ".png" : "");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0644u) << path << " " << std::oct << (st.st_mode & 0777);
    }
    ASSERT_FALSE(masks.empty()) << "the engine's processes were seen";
    for (const std::string& mask : masks) EXPECT_EQ(mask.substr(mask.find_first_not_of(" \t")), "0077") << mask;
}

TEST_F(WebPagesRunTest, WhatTheEngineWritesIsTheUsersAloneAndPagesStoreNothingOnDisk) {
    // A page that keeps what a page can keep (a cookie, local storage, a
    // cache entry, a cacheable picture) and writes 8 MB pieces into its
    // database until 12 went in, one failed or 10 s passed.
    service->setAnswer(
        "/static/bbs/stores",
        {200,
         "<html><body><img src='/static/img/logo1.png'><p id=p>存储中</p><script>"
         "var n = 0, done = function (why) { document.getElementById('p').textContent = '写完 ' + n + ' ' + why; };"
         "setTimeout(function () { done('时间到'); }, 10000);"
         "document.cookie = 'kept=1; max-age=3600';"
         "try { localStorage.setItem('kept', 'x'); } catch (e) {}"
         "if (window.caches) caches.open('c').then(function (c) { return c.put('/static/x', new Response('x')); })"
         " .catch(function () {});"
         "var r = indexedDB.open('d', 1);"
         "r.onupgradeneeded = function () { r.result.createObjectStore('s'); };"
         "r.onerror = function () { done('打不开'); };"
         "r.onsuccess = function () { var db = r.result;"
         " (function put() { if (n >= 12) return done('满');"
         "  var t = db.transaction('s', 'readwrite');"
         "  t.objectStore('s').put(new Blob([new Uint8Array(8 << 20).fill(n)]), n);"
         "  t.oncomplete = function () { ++n; put(); }; t.onabort = function () { done('失败'); }; })(); };"
         "</script></body></html>",
         "text/html; charset=utf-8"});
    const std::string script = kOpenForum + "expect \"写完\" WITHIN 20\n" + "wait 1\n" + "quit\n";
    const mode_t saved = ::umask(0);
    auto r = run("stores", script, {{"discovery.forumUrl", service->host() + "/static/bbs/stores"}});
    ::umask(saved);
    ASSERT_EQ(r.status, 0) << r.output;
    // Every file and folder of the data folder (the engine's below it) is
    // the user's alone, and the page's 96 MB are not on the disk.
    std::error_code ec;
    uintmax_t bytes = 0;
    int looked = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir + "/data", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
        ++looked;
        EXPECT_EQ(st.st_mode & 077, 0u) << it->path() << " " << std::oct << (st.st_mode & 0777);
        if (S_ISREG(st.st_mode)) bytes += static_cast<uintmax_t>(st.st_blocks) * 512;
    }
    EXPECT_GT(looked, 3);
    EXPECT_LT(bytes, 16u << 20) << "bytes on the disk below the data folder";
}

}  // namespace
