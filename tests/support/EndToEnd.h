#pragma once
// What the end-to-end tests share: the local service started for a test,
// the program run against it (with a fixture for tests that run the program
// kelvo), the bodies of the requests the service received, and a fixture for
// the tests that run the application in their own process on the headless
// host as the program does (the phone network over the real loader, Wi-Fi,
// the real clock), driven by automation scripts. The shell's start-up in
// such a test: kqtest::LaunchedAppTest (tests/support/screens/LaunchedAppTest.h).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ProgramRun.h"

// Script steps after the guidance's "暂不注册,马上使用 >" on a first launch:
// the favourite-sport chooser that follows, confirmed with basketball (the
// tap waits for the chooser to finish coming up).
#define KQ_CHOOSE_FAVORITE_SPORT                         \
    "expect \"请选择您的运动喜好\" WITHIN 10\n" \
    "tap 187,292\n"                                      \
    "tap \"确定\"\n"                                   \
    "expect-not \"请选择您的运动喜好\" WITHIN 10\n"

// Script steps that close the no-network alert a screen shows as it loads
// without Wi-Fi (mobile data alone counts as none): "取消", then the
// alert's dimmed ground fades (it takes touches until it is gone).
#define KQ_CLOSE_NO_NETWORK_ALERT             \
    "expect \"网络设置\" WITHIN 10\n"     \
    "tap \"取消\"\n"                        \
    "expect-not \"网络设置\" WITHIN 10\n" \
    "wait 1\n"

namespace kqservice {
class LocalService;
}
namespace platform {
class ApplicationHostClient;
class Button;
class DesktopHost;
class ImageView;
class NavigationController;
class Window;
}  // namespace platform

namespace kqtest {

class PhoneNetwork;

// The local service on a free loopback port; its sample video is made only
// when `media` (the players need it). Null when it did not start.
std::unique_ptr<kqservice::LocalService> startService(bool media = false);

// The program at `program` (KQ_KELVO_PROGRAM), headless, against `service`
// (its API and log addresses), running `script` with its data in `dir`/data;
// `extra` arguments follow.
ProgramRun runAgainst(const std::string& program, const kqservice::LocalService& service, const std::string& dir,
                      const std::string& script, const std::vector<std::string>& extra = {});

// The "body" of each request the service received at exactly `path`
// ("/api/Service/method"), in order; null for a request without one.
std::vector<platform::Json> requestBodies(const kqservice::LocalService& service, const std::string& path);

// The script step that taps the middle of `view` where it lies on the screen.
std::string tapOn(const platform::View& view);

// The first button under `view` (itself included, hidden ones too) whose
// normal picture is `image`, as a person tells the button; null when none.
std::shared_ptr<const platform::Button> buttonWithImage(const std::shared_ptr<platform::View>& view,
                                                        const std::string& image);
// The same of an image view whose picture is `image`.
std::shared_ptr<const platform::ImageView> pictureWithImage(const std::shared_ptr<platform::View>& view,
                                                            const std::string& image);
// The first view under `view` (itself included, hidden ones too) whose
// accessibility label is `label`, or whose type name is `typeName`; null
// when none.
std::shared_ptr<const platform::View> viewLabelled(const std::shared_ptr<platform::View>& view,
                                                   const std::string& label);
std::shared_ptr<const platform::View> viewOfType(const std::shared_ptr<platform::View>& view,
                                                 const std::string& typeName);
// Whether `view` and every view it lies in are shown (none hidden).
bool shownInTree(const platform::View& view);

// The window point ("X,Y", 30 points into the row) of the first game of a
// game list whose state (gameMixStatus) is one of `states`, after scrolling
// its row to the top of the list; `gameId` receives its id. `List` is a
// game list screen with `tableView()`, `keysArray()` and `rowsDictionary()`
// (rows/games/KQGameSections).
template <typename List>
std::optional<std::string> gameRowPoint(List& list, const std::set<std::string>& states,
                                        std::string* gameId = nullptr) {
    if (!list.tableView()) return std::nullopt;
    for (size_t s = 0; s < list.keysArray().size(); ++s) {
        const auto& rows = list.rowsDictionary().at(list.keysArray()[s]);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!states.count(rows[r]->gameMixStatus())) continue;
            if (gameId) *gameId = rows[r]->gameId();
            platform::IndexPath ip(static_cast<int>(s), static_cast<int>(r));
            list.tableView()->scrollToRowAtIndexPath(ip, platform::TableViewScrollPosition::Top, false);
            list.tableView()->layoutIfNeeded();
            auto cell = list.tableView()->cellForRowAtIndexPath(ip);
            if (!cell) return std::nullopt;
            auto rect = cell->convertRect(cell->bounds(), nullptr);
            return std::to_string(static_cast<int>(rect.midX())) + "," +
                   std::to_string(static_cast<int>(rect.y() + 30));
        }
    }
    return std::nullopt;
}

// The same in the games tab `tab` (a KQAllCompetitonViewController, `Tab`):
// in its unfinished or its finished list.
template <typename Tab, typename Screen>
std::optional<std::string> gamesTabRowPoint(const std::shared_ptr<Screen>& tab, bool finished,
                                            const std::set<std::string>& states, std::string* gameId = nullptr) {
    auto games = std::dynamic_pointer_cast<Tab>(tab);
    auto page = games ? games->bothCompVC() : nullptr;
    auto list = !page ? nullptr : finished ? page->finishedCompetitionVC() : page->unFinishedCompetitionVC();
    if (!list) return std::nullopt;
    return gameRowPoint(*list, states, gameId);
}

// Tests that run the program (`program`, KQ_KELVO_PROGRAM) headless against
// the local service (no sample video), each run in a fresh folder.
class ProgramTest : public ::testing::Test {
protected:
    // `artifacts`: the folder under build/artifacts/ for the runs' pictures.
    ProgramTest(std::string program, std::string artifacts);
    ~ProgramTest() override;

    void SetUp() override;

    // A fresh folder `dir` for a run named `name`, with its data folder and,
    // when `push` is an object, that push message waiting in its inbox.
    void prepare(const std::string& name, const platform::Json& push = platform::Json());
    // prepare, with the sample user's session in the data folder (basketball
    // chosen, past the first start's guidance) and `stored` added to its
    // user defaults.
    void prepareSignedIn(const std::string& name, const platform::Json& push = platform::Json(),
                         const platform::Json& stored = platform::Json::object());
    // Runs the program on `dir` with `script`; `extra` arguments follow.
    ProgramRun runProgram(const std::string& script, const std::vector<std::string>& extra = {}) const;
    std::vector<platform::Json> bodies(const std::string& path) const;
    // The step that keeps a picture of the screen as `name`.png.
    std::string shot(const std::string& name) const;

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;

private:
    std::string program_;
};

// A test host where a screen's opener will be until it lands: a white
// screen with one button, `title` in black at `frame`, whose tap pushes what
// `open` makes onto the host's navigation stack.
class EntryHost : public platform::ViewController {
public:
    using Maker = std::function<std::shared_ptr<platform::ViewController>()>;
    EntryHost(std::string title, const platform::Rect& frame, Maker open);
    void viewDidLoad() override;

private:
    std::string title_;
    platform::Rect frame_;
    Maker open_;
};

// The application in the test's process. SetUp starts the service, points
// the settings at it, puts the phone network in place as the shared loader
// (Wi-Fi), leaves the virtual clock and opens the headless host; the test
// then makes its window (showInNavigation) or runs the shell's start-up.
// TearDown lets the requests finish and undoes it all (the window of
// showInNavigation first, after half a second more of the run loop; the
// service's addresses in the settings last); a subclass releases its own
// screens first and then calls it.
class HostedAppTest : public ::testing::Test {
protected:
    // `artifacts`: the folder under build/artifacts/ for the test's pictures.
    explicit HostedAppTest(std::string artifacts, bool media = false);
    ~HostedAppTest() override;

    void SetUp() override;
    void TearDown() override;

    // Runs a script named `name` (for the messages); the failed step, if any.
    ::testing::AssertionResult run(const std::string& name, const std::string& script);
    // Taps a control that shows only for a while after a tap elsewhere (a
    // player's controls over its picture), as a person does: the step
    // `reveal` first while `shown` is false, then the tap, then up to half a
    // second for `done`. Tried up to three times, as the controls may hide
    // between two steps; true once `done` holds.
    bool tapShownControl(const std::string& name, const platform::View& control, const std::function<bool()>& shown,
                         const std::string& reveal, const std::function<bool()>& done);
    // The step that keeps a picture of the screen as `name`.png in the
    // test's artifacts folder.
    std::string shot(const std::string& name) const;
    // requestBodies of the test's service.
    std::vector<platform::Json> bodies(const std::string& path) const;
    // Shows `root` in `window`, the bottom of `navigation` (its bar hidden).
    void showInNavigation(const std::shared_ptr<platform::ViewController>& root);

    std::unique_ptr<kqservice::LocalService> service;
    std::shared_ptr<PhoneNetwork> network;
    std::unique_ptr<platform::ApplicationHostClient> client;
    std::unique_ptr<platform::DesktopHost> host;
    std::string artefacts;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> navigation;

private:
    bool media_;
};

}  // namespace kqtest
