#include "tests/account/AccountTestSupport.h"

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Text.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace accounttest {

namespace {
kqservice::LocalService& keys() {
    // Only its keys are used: it is never started.
    static kqservice::LocalService service;
    return service;
}
}  // namespace

std::string publicKey() { return keys().publicKeyPem(); }

std::optional<std::string> decrypt(const std::string& cipher) { return keys().decryptPassword(cipher); }

void AccountTest::SetUp() {
    kqtest::resetState();
    Settings::shared().set("api.base", kApiBase);
    Settings::shared().set("rsa.publicKey", publicKey());
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    settle();
}

void AccountTest::TearDown() {
    for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1, false);
    AnimationClock::finishAll();
    window.reset();
    root.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    Settings::shared().set("rsa.publicKey", nullptr);
    kqtest::resetState();
}

void AccountTest::advance(double seconds) { RunLoop::main().advance(seconds); }

void AccountTest::present(const std::shared_ptr<ViewController>& screen) {
    root->presentViewController(std::make_shared<KQNavigationViewController>(screen), false);
    advance(0.6);
}

std::shared_ptr<NavigationController> AccountTest::pushOnStack(const std::shared_ptr<ViewController>& screen) {
    auto stack = std::make_shared<KQNavigationViewController>(std::make_shared<ViewController>());
    root->presentViewController(stack, false);
    stack->pushViewController(screen, false);
    advance(0.6);
    return stack;
}

void AccountTest::answer(const std::string& path, const Json& envelope) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    answerUrl(std::string(kApiBase) + path, a);
}

void AccountTest::fail(const std::string& path, long code) {
    TableURLLoader::Answer a;
    a.status = 0;
    a.error = URLError{"NSURLErrorDomain", code, "failed"};
    answerUrl(std::string(kApiBase) + path, a);
}

void AccountTest::answerUrl(const std::string& url, const TableURLLoader::Answer& a) {
    // One answer an address: the table would repeat the first one queued.
    answers_[url] = a;
    loader->clear();
    for (const auto& [address, answer] : answers_) loader->answer(address, answer);
}

std::vector<URLRequest> AccountTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

Json AccountTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    if (!parsed || !parsed->contains("body")) return Json();
    return (*parsed)["body"];
}

void AccountTest::typeEach(TextField& field, const std::string& text) {
    for (size_t i = 0, n = utf8Length(text); i < n; ++i) {
        size_t a = utf8Offset(text, i), b = utf8Offset(text, i + 1);
        field.insertText(text.substr(a, b - a));
    }
}

std::vector<std::string> texts(const std::shared_ptr<View>& view) {
    std::vector<std::string> out;
    if (!view) return out;
    if (auto label = std::dynamic_pointer_cast<Label>(view)) out.push_back(label->text());
    if (auto button = std::dynamic_pointer_cast<Button>(view)) out.push_back(button->currentTitle());
    if (auto field = std::dynamic_pointer_cast<TextField>(view)) out.push_back(field->text());
    for (const auto& sub : view->subviews()) {
        auto more = texts(sub);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

bool showsText(const std::shared_ptr<View>& view, const std::string& text) {
    for (const auto& t : texts(view)) {
        if (t == text) return true;
    }
    return false;
}

std::string toastText(const std::shared_ptr<View>& view) {
    // The newest toast: the last one added.
    std::shared_ptr<View> toast;
    if (view) {
        for (auto it = view->subviews().rbegin(); it != view->subviews().rend() && !toast; ++it) {
            if ((*it)->tag() == ToastInfo::kToastTag) toast = *it;
        }
        if (!toast) toast = view->viewWithTag(ToastInfo::kToastTag);
    }
    if (!toast) return "";
    for (const auto& t : texts(toast)) {
        if (!t.empty()) return t;
    }
    return "";
}

std::vector<std::shared_ptr<AlertView>> alerts() { return AlertView::visibleAlerts(); }

}  // namespace accounttest
