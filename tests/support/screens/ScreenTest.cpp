/*
 * Runs single screens in a window of their own, without the application, and reads back what they
 * show. SetUp replaces process-wide state such as settings, the URL loader and reachability, and
 * TearDown resets it so that one test does not leak into the next. Tests normally register
 * answers, then show or present a screen, then move the virtual clock with advance(). The free
 * functions at the end work without the fixture.
 */
#include "tests/support/screens/ScreenTest.h"

#include <algorithm>

#include "tests/support/Taps.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace kqtest {

void ScreenTest::SetUp() {
    resetState();
    Settings::shared().set("api.base", kApiBase);
    Settings::shared().set("log.base", kLogBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    ImageLoader::shared().clearMemory();
    Keyboard::reset();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    settle();
}

void ScreenTest::TearDown() {
    // Alerts, animations and a presented screen are ended while the window still exists; advancing
    // by zero then runs what their ends scheduled, before the window is dropped and the loop
    // reset.
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1, false);
    AnimationClock::finishAll();
    if (window && window->rootViewController() && window->rootViewController()->presentedViewController())
        window->rootViewController()->dismissViewControllerAnimated(false);
    RunLoop::main().advance(0);
    window.reset();
    Keyboard::reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    // Null values take the place of the overrides, including a screen size that a test may have
    // set.
    for (const char* key : {"api.base", "log.base", "screen.width", "screen.height"})
        Settings::shared().set(key, Json());
    resetState();
}

void ScreenTest::advance(double seconds) {
    // Finishing an animation can run completion code that queues more work, so the second advance
    // runs what is due now without moving the clock.
    RunLoop::main().advance(seconds);
    AnimationClock::finishAll();
    RunLoop::main().advance(0);
}

void ScreenTest::answer(const std::string& path, const Json& envelope, double delay) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    a.delay = delay;
    answerUrl(std::string(kApiBase) + path, a);
}

void ScreenTest::fail(const std::string& path, long code, double delay) {
    TableURLLoader::Answer a;
    // Status 0 together with an error stands for a request that never got an HTTP answer; the code
    // is an NSURLErrorDomain number such as kURLErrorTimedOut.
    a.status = 0;
    a.error = URLError{"NSURLErrorDomain", code, "failed"};
    a.delay = delay;
    answerUrl(std::string(kApiBase) + path, a);
}

void ScreenTest::answerUrl(const std::string& url, const TableURLLoader::Answer& answer) {
    if (!replaceAnswers) {
        loader->answer(url, answer);
        return;
    }
    // The table queues the answers of an address: it is filled again with
    // the latest one of each.
    latest_[url] = answer;
    loader->clear();
    for (const auto& [address, each] : latest_) loader->answer(address, each);
}

void ScreenTest::clearAnswers() {
    // Both stores are emptied; otherwise the next answerUrl() with replaceAnswers set would bring
    // the forgotten answers back from latest_.
    latest_.clear();
    loader->clear();
}

std::vector<URLRequest> ScreenTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

Json ScreenTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    // A body that does not parse gives a null Json rather than a test failure.
    if (!parsed) return Json();
    return parsed->contains("body") ? (*parsed)["body"] : *parsed;
}

void ScreenTest::show(const std::shared_ptr<ViewController>& screen) {
    window->setRootViewController(screen);
    screen->view()->setFrame(window->bounds());
    // The first layout gives the screen its size before pending work runs; the second is needed
    // because answers that arrive in settle() can add views.
    screen->view()->layoutIfNeeded();
    settle();
    screen->view()->layoutIfNeeded();
}

void ScreenTest::present(const std::shared_ptr<ViewController>& screen) {
    window->rootViewController()->presentViewController(std::make_shared<KQNavigationViewController>(screen), false);
    advance(0.6);
}

::testing::AssertionResult ScreenTest::tapView(const View& view) { return tapInWindow(*window, view); }

::testing::AssertionResult ScreenTest::tapTitled(const View& view, const std::string& title) {
    auto button = buttonTitled(view, title);
    if (!button) return ::testing::AssertionFailure() << "no button shows \"" << title << "\"";
    return tapView(*button);
}

::testing::AssertionResult tapInWindow(Window& window, const View& view) { return kqtest::tapReaches(window, view); }

void ScreenTest::pullDown() { window->simulateDrag(Point(187, 130), Point(187, 650), 0.4, 16, true); }

void ScreenTest::dragHeld(Point from, Point to) {
    // The finger stays down after this drag. The later Moved event at the same point adds a touch
    // without travel, so the list has no speed left when the finger lifts.
    window->simulateDrag(from, to, 0.5, 20, false);
    advance(0.3);
    window->sendTouch(TouchPhase::Moved, to);
    window->sendTouch(TouchPhase::Ended, to);
    advance(0.1);
}

void ScreenTest::pullUp(const ScrollView& list) {
    // A footer that has just ended is ready for a pull again.
    advance(1);
    // Only the part of the list inside the window can be touched, so drags start 10 points above
    // its lower visible edge.
    const Rect shown = list.convertRect(list.bounds(), nullptr).intersection(window->bounds());
    const Point low(shown.midX(), shown.maxY() - 10);
    // Each drag covers what is left or the visible height less 20, whichever is smaller. With 1000
    // points left and 600 visible, a list that follows the finger exactly takes drags of 580 and
    // 420. The distance is measured anew each time, and the limit of 40 ends the loop when the
    // list does not move.
    for (int drags = 0; drags < 40; ++drags) {
        const double left = list.maximumContentOffset().y - list.contentOffset().y;
        if (left < 1) break;
        dragHeld(low, Point(low.x, low.y - std::min(left, shown.height() - 20)));
    }
    dragHeld(low, Point(low.x, low.y - 300));
}

void ScreenTest::pullDown(const ScrollView& list) {
    const Rect shown = list.convertRect(list.bounds(), nullptr).intersection(window->bounds());
    const Point high(shown.midX(), shown.minY() + 10);
    for (int drags = 0; drags < 40; ++drags) {
        // Measured from the minimum offset, not from zero, because the top of a list need not lie
        // at offset zero.
        const double left = list.contentOffset().y - list.minimumContentOffset().y;
        if (left < 1) break;
        dragHeld(high, Point(high.x, high.y + std::min(left, shown.height() - 20)));
    }
    window->simulateDrag(high, Point(high.x, high.y + 300), 0.4, 16, true);
}

namespace {
void collect(const View& view, Hidden hidden, std::vector<std::string>& out) {
    if (view.isHidden() && hidden == Hidden::Skipped) return;
    std::string text = view.visibleText();
    if (!text.empty()) out.push_back(text);
    for (const auto& sub : view.subviews()) collect(*sub, hidden, out);
}
}  // namespace

std::vector<std::string> texts(const std::shared_ptr<View>& view, Hidden hidden) {
    std::vector<std::string> out;
    if (!view) return out;
    // Rows and columns appear with layout; a second pass places what the first
    // one added.
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    collect(*view, hidden, out);
    return out;
}

std::vector<std::string> textsAsLaidOut(const View& view, Hidden hidden) {
    std::vector<std::string> out;
    collect(view, hidden, out);
    return out;
}

bool containsTextAsLaidOut(const View& view, const std::string& text, Hidden hidden) {
    for (const auto& t : textsAsLaidOut(view, hidden))
        if (t == text) return true;
    return false;
}

bool containsText(const std::shared_ptr<View>& view, const std::string& text, Hidden hidden) {
    for (const auto& t : texts(view, hidden))
        if (t == text) return true;
    return false;
}

bool containsTextPart(const std::shared_ptr<View>& view, const std::string& part) {
    for (const auto& t : texts(view))
        if (t.find(part) != std::string::npos) return true;
    return false;
}

std::shared_ptr<View> findView(const std::shared_ptr<View>& view, const std::string& typeName) {
    if (!view || view->isHidden()) return nullptr;
    if (view->typeName() == typeName) return view;
    for (const auto& sub : view->subviews())
        if (auto found = findView(sub, typeName)) return found;
    return nullptr;
}

std::shared_ptr<const Button> buttonTitled(const View& view, const std::string& title) {
    // The search starts with the children: the view itself is not tested, neither for its title
    // nor for being hidden. A button with another title is still searched, since it may hold
    // further buttons.
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden()) continue;
        if (auto button = std::dynamic_pointer_cast<const Button>(sub); button && button->currentTitle() == title)
            return button;
        if (auto found = buttonTitled(*sub, title)) return found;
    }
    return nullptr;
}

std::string toastText(const std::shared_ptr<View>& view) {
    std::shared_ptr<View> toast;
    if (view) {
        // Children are searched from the last one back, so the newest toast wins when several are
        // present; viewWithTag is the fallback for a toast deeper in the tree.
        for (auto it = view->subviews().rbegin(); it != view->subviews().rend() && !toast; ++it)
            if ((*it)->tag() == ToastInfo::kToastTag) toast = *it;
        if (!toast) toast = view->viewWithTag(ToastInfo::kToastTag);
    }
    // texts() returns nothing for a null view, so a missing toast ends in the empty string.
    for (const auto& t : texts(toast))
        if (!t.empty()) return t;
    return "";
}

std::string noticeText(const std::shared_ptr<View>& view) {
    if (!view) return "";
    for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it) {
        auto hud = std::dynamic_pointer_cast<KQProgressHUD>(*it);
        // Both checks are needed: the tag leaves out toasts, and the mode leaves out overlays
        // without an activity indicator.
        if (hud && hud->tag() != ToastInfo::kToastTag && hud->mode() == KQProgressHUD::Mode::Indeterminate)
            return hud->labelText();
    }
    return "";
}

std::vector<std::shared_ptr<AlertView>> alerts() { return AlertView::visibleAlerts(); }

void typeEach(TextField& field, const std::string& text) {
    // Positions count characters, not bytes. In "a徐" the offsets are 0, 1 and 4, so the second
    // insert receives the three bytes of 徐 together.
    for (size_t i = 0, n = utf8Length(text); i < n; ++i) {
        size_t a = utf8Offset(text, i), b = utf8Offset(text, i + 1);
        field.insertText(text.substr(a, b - a));
    }
}

InkColumns whiteInkColumns(const platform::Image& image) {
    InkColumns ink;
    bool inInk = false;
    for (int x = 0; x < image.pixelWidth(); ++x) {
        bool white = false;
        for (int y = 0; y < image.pixelHeight() && !white; ++y) {
            const platform::Color c = image.pixelColor(x, y);
            white = c.a > 0.9 && c.r > 0.9 && c.g > 0.9 && c.b > 0.9;
        }
        // A run begins where a white column follows one that is not white. White columns 2, 3 and
        // 6 give runs 2, first 2 and last 6.
        if (white && !inInk) ++ink.runs;
        if (white) {
            if (ink.first < 0) ink.first = x;
            ink.last = x;
        }
        inInk = white;
    }
    return ink;
}

}  // namespace kqtest
