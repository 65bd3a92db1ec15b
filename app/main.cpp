// kelvo: the desktop program and the composition root. Parses the options,
// loads the settings, sets the paths, opens the window (or the headless
// surface), registers every subsystem's screens, starts the shell and runs
// the main run loop, or the automation script.

#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "cache/KQCacheScreens.h"
#include "discovery/KQDiscoveryScreens.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_events/KQGameEventsScreens.h"
#include "games/KQGamesScreens.h"
#include "leagues/KQLeaguesScreens.h"
#include "live/KQLiveScreens.h"
#include "monitoring/MonitoringSetup.h"
#include "platform/core/Device.h"
#include "platform/core/FileLimits.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Launch.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/StopSignals.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/kits/URLOpener.h"
#include "platform/net/CurlLibrary.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "playback/KelvoMediaPlayer.h"
#include "viewer/KQViewerScreens.h"
#include "personal/KQPersonalScreens.h"
#include "players/KQPlayersScreens.h"
#include "replay/KQReplayScreens.h"
#include "shell/ShellLaunch.h"
#include "teams/KQTeamsScreens.h"
#include "team_management/KQTeamManagementScreens.h"
#include "venues/KQVenuesScreens.h"
#include "widgets/ToastInfo.h"

using namespace platform;

int main(int argc, char** argv) {
    // The pictures a frame makes and drops (a list's rows put down as one
    // group, a picture resampled for its size: a few MB each) come from
    // memory the program already holds, not from pages mapped anew and
    // faulted in one by one inside the frame: blocks up to 32 MB are taken
    // from the heap, and up to 64 MB freed at its top stay with it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // A thread's heap gives nothing back under that threshold either (it is
    // at most 64 MB), so each of the up to eight heaps a core the allocator
    // made for the threads (the pool's, each clip's decoders', the
    // network's) kept its busiest moment, about 11 MB, all free, for as long
    // as the program ran: 13 of them after 30 minutes of every tab. All
    // threads share two heaps, the main one and one other
    // (docs/limits.md).
    mallopt(M_ARENA_MAX, 2);
    // SIGINT and SIGTERM end the program cleanly (below); they are blocked
    // before any thread starts.
    blockStopSignals();
    // A write past the file-size limit fails (a download ends as failed)
    // rather than ending the program.
    ignoreFileSizeLimitSignal();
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

    // What saves cut short by a kill left (the temporaries of every stored
    // file) goes before anything is stored again.
    if (size_t stale = removeStaleTemporariesUnder(Paths::dataDir()))
        logInfo(std::to_string(stale) + " stale temporary files removed from the data folder");

    // The data folder is known now: local videos (the offline cache) play
    // only from the program's own folders.
    KelvoMediaPlayer::allowLocalFilesInOwnFolders();

    // The script is read and checked before anything starts.
    ScriptParseResult script;
    if (!options.scriptFile.empty()) {
        // Only a regular file of a script's size: a folder, a pipe or a
        // device is refused, not run as an empty script or read without end.
        std::string why;
        auto text = readRegularFileAt(options.scriptFile, kMaxScriptBytes, &why);
        if (!text) {
            std::cerr << "kelvo: the script " << options.scriptFile << " " << why << "\n";
            return 1;
        }
        script = parseScript(*text);
        if (!script.ok()) {
            std::cerr << "kelvo: " << options.scriptFile << ":" << script.errorLine << ": " << script.error << "\n";
            return 1;
        }
    }

    // libcurl and its libraries load on a thread of their own while the
    // start-up goes on (the first request waits for them if it must).
    openCurlInBackground();

    // Pages show through the web engine, whose module opens at the first
    // page (or as text where it cannot).
    WebView::useEngine(true);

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

    // The foundation's notices (e.g. "存储空间不足" of the download space
    // check) show as the widgets' toast.
    ToastInfo::installFoundationHook();
    // Every subsystem fills the shell's screen slots it builds; then the
    // shell's start-up shows the first screen.
    games::registerScreens();
    game_detail::registerScreens();
    game_events::registerScreens();
    leagues::registerScreens();
    live::registerScreens();
    replay::registerScreens();
    viewer::registerScreens();
    account::registerScreens();
    venues::registerScreens();
    players::registerScreens();
    teams::registerScreens();
    team_management::registerScreens();
    monitoring::registerScreens();
    cache::registerScreens();
    personal::registerScreens();
    discovery::registerScreens();
    shell::registerLaunch();
    // The media libraries open on a low-priority thread half a second after
    // the first screen with rows has been drawn (the frames that follow it,
    // a snapshot, the first answers, are not slowed), so that a game opened
    // from it plays without waiting for them; start-up itself does not pay
    // for them.
    TableView::setFirstRowsHandler(
        [] { RunLoop::main().postAfter(0.5, [] { KelvoMediaPlayer::preloadMediaLibraries(); }); });
    if (!Launch::handler()(Json::object())) logWarning("the start-up reported a failure");
    // The address the program was opened with reaches it once started, as the
    // script's `open` step does.
    if (!options.openAddress.empty()) {
        RunLoop::main().post([&host, address = options.openAddress, from = options.openFrom] {
            std::string ignored;
            host.openAddress(address, from, ignored);
        });
    }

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
    LocalNotifications::waitUntilRecorded();
    ImageLoader::waitUntilStored();
    host.close();
    std::fflush(nullptr);
    // Threads of the network and media layers may still hold the process;
    // everything worth keeping is saved.
    std::_Exit(status);
}
