/*
 * Builds and takes down the window and headless host a test drives, and splits a frame record into
 * words. Both ends reset process-wide state, so two of these must not live at once.
 */
#include "tests/platform_host/HostedScreen.h"

#include <sstream>

#include "platform/core/Files.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace kqtest {

HostedScreen::HostedScreen(std::shared_ptr<ViewController> root) {
    AnimationClock::finishAll();
    resetState();
    Application::shared().reset();
    window = std::make_shared<Window>();
    if (root) window->setRootViewController(std::move(root));
    window->makeKeyAndVisible();
    config.headless = true;
    client.setDrawScale(config.scale);
    host = std::make_unique<DesktopHost>(config, client);
    // A constructor has no result to return, so a failure is kept in opened and error for the test
    // to assert.
    opened = host->open(error);
}

HostedScreen::~HostedScreen() {
    // Tests may have closed the host already to finish the record, so close has to bear a second
    // call.
    host->close();
    window.reset();
    AnimationClock::finishAll();
    Application::shared().reset();
    resetState();
}

ScriptOutcome HostedScreen::run(const std::string& script, const std::string& name) {
    return ScriptRunner(*host).runText(script, name);
}

std::vector<std::vector<std::string>> recordLines(const std::string& file) {
    std::vector<std::vector<std::string>> lines;
    // A file that cannot be read counts as empty and gives no lines.
    std::istringstream in(readFile(file).value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Callers read w[0] unchecked and rely on this.
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

}  // namespace kqtest
