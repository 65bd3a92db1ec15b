#pragma once
// What the headless host's tests share: a screen in a window with the host
// over it, as the program runs, and the lines of the host's frame record.

#include <memory>
#include <string>
#include <vector>

#include "platform/host/ApplicationHostClient.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace kqtest {

// The headless host over `root` in a window (none: the window alone, for
// the test to fill), as the program runs: the animations finished, the
// process state and the application reset first. Undone when it goes (the
// host closed, the window gone, the same resets).
class HostedScreen {
public:
    explicit HostedScreen(std::shared_ptr<platform::ViewController> root = nullptr);
    ~HostedScreen();
    HostedScreen(const HostedScreen&) = delete;
    HostedScreen& operator=(const HostedScreen&) = delete;

    platform::ScriptOutcome run(const std::string& script, const std::string& name = "s.txt");

    std::shared_ptr<platform::Window> window;
    platform::ApplicationHostClient client;
    platform::HostConfig config;
    std::unique_ptr<platform::DesktopHost> host;
    // The host opened; otherwise `error` says why.
    bool opened = false;
    std::string error;
};

// The lines of a frame record (KQ_FRAME_LOG), each as its words; empty lines
// left out.
std::vector<std::vector<std::string>> recordLines(const std::string& file);

}  // namespace kqtest
