// kelvo: the desktop program. Parses the options, loads the settings, sets
// the paths, opens the window (or the headless surface), shows the first
// screen (the shell's start-up once it is registered with platform::Launch,
// else the demo screen) and runs the main run loop, or the automation script.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "app/DemoScreen.h"
#include "game_detail/KQGameDetailScreens.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Launch.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/StopSignals.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "replay/ReplayScreens.h"
#include "venues/KQVenuesScreens.h"

#ifdef KQ_HAVE_SHELL
#include "shell/ShellLaunch.h"
#endif
#ifdef KQ_HAVE_GAMES
#include "games/KQGamesScreens.h"
#endif
#ifdef KQ_HAVE_PLAYBACK
#include "playback/KelvoMediaPlayer.h"
#endif

using namespace platform;

namespace {

void showDemoScreen() {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    window->setRootViewController(app::DemoScreen::makeRoot());
    window->makeKeyAndVisible();
    // The window is the application's; keep it for the life of the program.
    static std::shared_ptr<Window> keep;
    keep = window;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT and SIGTERM end the program cleanly (below); they are blocked
    // before any thread starts.
    blockStopSignals();
    std::string program = argc > 0 ? argv[0] : "kelvo";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(args, options, error)) {
        std::cerr << "kelvo: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << HostOptions::usage("kelvo");
        return 0;
    }
    RunLoop::main().bindToCurrentThread();
    if (!options.apply(error)) {
        std::cerr << "kelvo: " << error << "\n";
        return 2;
    }

#ifdef KQ_HAVE_PLAYBACK
    // The data folder is known now: local videos (the offline cache) play
    // only from the program's own folders.
    KelvoMediaPlayer::allowLocalFilesInOwnFolders();
#endif

    // The script is read and checked before anything starts.
    ScriptParseResult script;
    if (!options.scriptFile.empty()) {
        auto text = readFile(options.scriptFile);
        if (!text) {
            std::cerr << "kelvo: cannot read the script " << options.scriptFile << "\n";
            return 1;
        }
        script = parseScript(*text);
        if (!script.ok()) {
            std::cerr << "kelvo: " << options.scriptFile << ":" << script.errorLine << ": " << script.error << "\n";
            return 1;
        }
    }

    Application::shared().setOpenURLHandler([](const std::string& url) { return URLOpener::shared().openURL(url); });

    HostConfig config;
    Size2 screen = Device::screenSize();
    config.width = screen.width;
    config.height = screen.height;
    config.scale = Device::screenScale();
    config.zoom = Settings::shared().number("window.zoom");
    config.headless = options.headless;
    ApplicationHostClient client;
    client.setDrawScale(config.scale);
    DesktopHost host(config, client);
    if (!host.open(error)) {
        std::cerr << "kelvo: " << error << "\n";
        return 1;
    }
    // A stop signal ends the program as closing the window does.
    watchStopSignals([&host, scripted = !options.scriptFile.empty()](int) {
        if (scripted) {
            host.quit();  // the script ends before its next step; closed() follows below
            return;
        }
        host.lifecycle().closed();
        host.quit();
    });

#ifdef KQ_HAVE_GAMES
    games::registerScreens();
#endif
    game_detail::registerScreens();
    replay::registerScreens();
    account::registerScreens();
    venues::registerScreens();
#ifdef KQ_HAVE_SHELL
    shell::registerLaunch();
#endif
    bool launched = false;
    if (!options.demoScreen && Launch::handler()) {
        launched = Launch::handler()(Json::object());
    } else {
        if (!options.demoScreen) logInfo("no start-up is registered; showing the demo screen");
        showDemoScreen();
        launched = true;
    }
    if (!launched) logWarning("the start-up reported a failure");

    int status = 0;
    if (!options.scriptFile.empty()) {
        ScriptRunner runner(host);
        ScriptOutcome outcome = runner.run(script.steps, options.scriptFile);
        if (!outcome.ok) {
            std::cerr << "kelvo: script failed: " << outcome.message << "\n";
            status = 1;
        }
        host.lifecycle().closed();
    } else {
        host.run();
    }
    UserDefaults::synchronizeAll();
    host.close();
    std::fflush(nullptr);
    // Threads of the network and media layers may still hold the process;
    // everything worth keeping is saved.
    std::_Exit(status);
}
