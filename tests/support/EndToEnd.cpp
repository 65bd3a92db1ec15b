/*
 * Gives tests two ways of driving the application with scripts: ProgramTest runs the program on a
 * folder it has prepared, and HostedAppTest runs the application's code in the test's process on a
 * headless host. Both start a local service in SetUp and later read back the request bodies it
 * received. The view finders share one tree search, and the view they return can go to tapOn,
 * which turns it into a script step. HostedAppTest changes process-wide state (settings, shared
 * loader, reachability, clock, run loop), so its TearDown has to run after every test and in its
 * written order.
 */
#include "tests/support/EndToEnd.h"

#include <functional>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/service/LocalService.h"
#include "tests/support/PhoneNetwork.h"
#include "tests/support/TestSupport.h"

namespace kqtest {

std::unique_ptr<kqservice::LocalService> startService(bool media) {
    kqservice::LocalService::Options options;
    options.makeMedia = media;
    auto service = std::make_unique<kqservice::LocalService>(options);
    // A service that fails to start is dropped here, so a caller that holds a pointer holds a
    // running service.
    if (!service->start()) return nullptr;
    return service;
}

ProgramRun runAgainst(const std::string& program, const kqservice::LocalService& service, const std::string& dir,
                      const std::string& script, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--api-base", service.baseUrl(), "--log-base", service.logBaseUrl()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runScript(program, dir, script, args);
}

std::vector<platform::Json> requestBodies(const kqservice::LocalService& service, const std::string& path) {
    std::vector<platform::Json> out;
    for (const auto& r : service.requestsTo(path)) {
        // Only an exact match counts, whatever requestsTo itself takes as belonging to the path.
        if (r.path != path) continue;
        auto envelope = platform::jsonParse(r.body);
        // A request whose body does not parse, is no object or has no "body" still adds a null
        // entry, so entry i stays the i-th request at this path.
        out.push_back(envelope && envelope->is_object() && envelope->contains("body") ? (*envelope)["body"]
                                                                                      : platform::Json());
    }
    return out;
}

std::string tapOn(const platform::View& view) {
    // The centre is taken at the moment of the call and cut to whole points: a view at 10,20 of
    // size 101 by 40 has its middle at 60.5,40 and gives "tap 60,40". A step built before a layout
    // change would tap the old place.
    const platform::Rect r = view.convertRect(view.bounds(), nullptr);
    return "tap " + std::to_string(static_cast<int>(r.midX())) + "," + std::to_string(static_cast<int>(r.midY())) +
           "\n";
}

namespace {

// Depth first, parent before children: a match deep inside the first subview wins over the second
// subview itself. A null view ends the search with null.
std::shared_ptr<const platform::View> firstView(const std::shared_ptr<platform::View>& view,
                                                const std::function<bool(const platform::View&)>& wanted) {
    if (!view) return nullptr;
    if (wanted(*view)) return view;
    for (const auto& sub : view->subviews())
        if (auto found = firstView(sub, wanted)) return found;
    return nullptr;
}

}  // namespace

std::shared_ptr<const platform::Button> buttonWithImage(const std::shared_ptr<platform::View>& view,
                                                        const std::string& image) {
    return std::dynamic_pointer_cast<const platform::Button>(firstView(view, [&](const platform::View& v) {
        auto button = dynamic_cast<const platform::Button*>(&v);
        // The picture is read for the normal state whatever state the button is in now, and a
        // button without one is passed over.
        auto picture = button ? button->imageForState(platform::ControlStateNormal) : nullptr;
        return picture && picture->name() == image;
    }));
}

std::shared_ptr<const platform::ImageView> pictureWithImage(const std::shared_ptr<platform::View>& view,
                                                            const std::string& image) {
    return std::dynamic_pointer_cast<const platform::ImageView>(firstView(view, [&](const platform::View& v) {
        auto picture = dynamic_cast<const platform::ImageView*>(&v);
        return picture && picture->image() && picture->image()->name() == image;
    }));
}

std::shared_ptr<const platform::View> viewLabelled(const std::shared_ptr<platform::View>& view,
                                                   const std::string& label) {
    return firstView(view, [&](const platform::View& v) { return v.accessibilityLabel == label; });
}

std::shared_ptr<const platform::View> viewOfType(const std::shared_ptr<platform::View>& view,
                                                 const std::string& typeName) {
    return firstView(view, [&](const platform::View& v) { return v.typeName() == typeName; });
}

bool shownInTree(const platform::View& view) {
    // Climbs to the view that has no superview. A tree that is in no window still counts as shown
    // when nothing in it is hidden.
    for (const platform::View* v = &view; v; v = v->superviewPtr())
        if (v->isHidden()) return false;
    return true;
}

ProgramTest::ProgramTest(std::string program, std::string artifacts)
    : art(std::move(artifacts)), program_(std::move(program)) {}

ProgramTest::~ProgramTest() = default;

void ProgramTest::SetUp() {
    service = startService();
    // A failed assertion leaves SetUp at once and GoogleTest then skips the test body, so the body
    // may use service without checking it.
    ASSERT_TRUE(service) << "the local service did not start";
    art = artifactsDir(art);
}

void ProgramTest::prepare(const std::string& name, const platform::Json& push) {
    dir = makeTempDir(name);
    EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
    // The default push is a null Json, not an object, so without a message no inbox folder is
    // made.
    if (!push.is_object()) return;
    EXPECT_TRUE(platform::makeDirectories(dir + "/data/push-inbox"));
    EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/push-inbox/1.json", push.dump()));
}

void ProgramTest::prepareSignedIn(const std::string& name, const platform::Json& push, const platform::Json& stored) {
    // This comes first because it sets dir and makes the data folder that the two files below are
    // written into.
    prepare(name, push);
    platform::Json defaults = {
        {"launchedApp", "launchedApp"}, {"ISLOGINED", "1"}, {"USERID", "90001"}, {"FAVORITESPORT", "basketball"}};
    // Entries in stored replace the defaults of the same key: {"FAVORITESPORT": "football"}
    // changes the sport and leaves the other three as they are.
    defaults.update(stored);
    EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
    EXPECT_TRUE(
        platform::writeFileAtomic(dir + "/data/secure.json", platform::Json{{"TOKEN", "SAMPLETOKEN90001"}}.dump()));
}

ProgramRun ProgramTest::runProgram(const std::string& script, const std::vector<std::string>& extra) const {
    // dir is empty until prepare or prepareSignedIn has run, so one of them must come first. Two
    // runs without a new prepare share the same data folder.
    return runAgainst(program_, *service, dir, script, extra);
}

std::vector<platform::Json> ProgramTest::bodies(const std::string& path) const { return requestBodies(*service, path); }

std::string ProgramTest::shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }

EntryHost::EntryHost(std::string title, const platform::Rect& frame, Maker open)
    : title_(std::move(title)), frame_(frame), open_(std::move(open)) {}

void EntryHost::viewDidLoad() {
    view()->setBackgroundColor(platform::Color::white());
    auto entry = std::make_shared<platform::Button>(frame_);
    entry->setTitle(title_);
    entry->setTitleColor(platform::Color::black());
    entry->addTarget(
        this,
        [this](platform::Control*, unsigned) {
            // The stack is looked up at the tap, not when the view loads. Each tap calls open_
            // again for a screen to push; without a navigation controller open_ is not called.
            if (auto* stack = navigationController()) stack->pushViewController(open_(), true);
        },
        platform::ControlEventTouchUpInside);
    view()->addSubview(entry);
}

HostedAppTest::HostedAppTest(std::string artifacts, bool media) : artefacts(std::move(artifacts)), media_(media) {}

HostedAppTest::~HostedAppTest() = default;

void HostedAppTest::SetUp() {
    resetState();
    // The application's own clock: the service answers in real time.
    platform::VirtualClock::uninstall();
    service = startService(media_);
    ASSERT_TRUE(service) << "the local service did not start";
    // The addresses are known only once the service runs, so they are set after its start and
    // before the host opens.
    platform::Settings::shared().set("api.base", service->baseUrl());
    platform::Settings::shared().set("log.base", service->logBaseUrl());
    network = std::make_shared<PhoneNetwork>();
    platform::URLLoader::setShared(network);
    // Pins the status so that the network of the machine running the test does not decide it;
    // TearDown lifts this with nullopt.
    platform::Reachability::forceStatus(2);
    artefacts = artifactsDir(artefacts);

    platform::HostConfig config;
    config.headless = true;
    // The host is built on a reference to the client, so the client is made first here and
    // destroyed after the host in TearDown.
    client = std::make_unique<platform::ApplicationHostClient>();
    client->setDrawScale(config.scale);
    host = std::make_unique<platform::DesktopHost>(config, *client);
    std::string error;
    ASSERT_TRUE(host->open(error)) << error;
}

void HostedAppTest::TearDown() {
    if (window || navigation) {
        // The condition never holds, so the loop runs its full half second while the screens still
        // exist, and only then are they released.
        platform::RunLoop::main().runUntil([] { return false; }, 0.5);
        navigation.reset();
        window.reset();
    }
    // Waits at most 5 seconds for open requests. It has to precede the service's stop below, or
    // they would lose the server that answers them.
    if (network) platform::RunLoop::main().runUntil([this] { return network->allFinished(); }, 5);
    if (host) host->close();
    host.reset();
    client.reset();
    platform::RunLoop::main().reset();
    platform::Application::shared().reset();
    platform::URLLoader::setShared(nullptr);
    platform::Reachability::forceStatus(std::nullopt);
    // GoogleTest calls TearDown even after a failed SetUp, so service, network and host may each
    // be null here.
    if (service) service->stop();
    platform::VirtualClock::install();
    for (const char* key : {"api.base", "log.base"}) platform::Settings::shared().set(key, platform::Json());
}

::testing::AssertionResult HostedAppTest::run(const std::string& name, const std::string& script) {
    platform::ScriptRunner runner(*host);
    auto outcome = runner.runText(script, name);
    if (outcome.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << outcome.message;
}

bool HostedAppTest::tapShownControl(const std::string& name, const platform::View& control,
                                    const std::function<bool()>& shown, const std::string& reveal,
                                    const std::function<bool()>& done) {
    // done is asked before each attempt, so a condition that already holds returns true without a
    // tap. An attempt waits at most 5 times 0.1 seconds, and a step that fails ends everything
    // with false instead of using up another attempt.
    for (int attempt = 0; attempt < 3 && !done(); ++attempt) {
        if (!shown() && !run(name, reveal)) return false;
        // tapOn is worked out anew in each attempt, so a control that has moved since the last one
        // is tapped where it now lies.
        if (!run(name, tapOn(control))) return false;
        for (int wait = 0; wait < 5 && !done(); ++wait)
            if (!run(name, "wait 0.1\n")) return false;
    }
    return done();
}

std::string HostedAppTest::shot(const std::string& name) const { return "shot " + artefacts + "/" + name + ".png\n"; }

std::vector<platform::Json> HostedAppTest::bodies(const std::string& path) const {
    return requestBodies(*service, path);
}

void HostedAppTest::showInNavigation(const std::shared_ptr<platform::ViewController>& root) {
    window = std::make_shared<platform::Window>();
    navigation = std::make_shared<platform::NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    // Comes last so that the window already has its root when it appears. The window and
    // navigation members keep both alive until TearDown.
    window->makeKeyAndVisible();
}

}  // namespace kqtest
