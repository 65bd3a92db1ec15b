#pragma once
// Runs an automation script's steps, one after the other, against a target.
// Stops at the first step that fails, saying which and why, and before the
// next step once the target is ending. A step that touches the screen (tap,
// drag, type, key) or takes its picture first waits for the screens to stop
// moving, as a person waits for a page to finish sliding in; a picture also
// waits for the animations that end by themselves (not a spinner's).

#include <string>
#include <vector>

#include "platform/host/AutomationTarget.h"
#include "platform/host/Script.h"

namespace platform {

struct ScriptOutcome {
    bool ok = true;
    bool quit = false;  // the script asked to quit
    int failedLine = 0;
    std::string message;  // "FILE:LINE: STEP: why"
};

class ScriptRunner {
public:
    // Time given to the program after a touch or a key before the next step.
    static constexpr double kSettleSeconds = 0.05;
    // How often an expect with WITHIN looks again.
    static constexpr double kPollSeconds = 0.05;
    // Touch moves per second of a drag.
    static constexpr double kDragRate = 60;
    // The longest a tap, a drag, typing, a key or a picture waits for the screens to
    // stop moving (a push, a pop, a modal screen), and a picture for the
    // finite animations to end, before it goes on anyway.
    static constexpr double kStillScreensSeconds = 5;

    explicit ScriptRunner(AutomationTarget& target) : target_(target) {}

    ScriptOutcome run(const std::vector<ScriptStep>& steps, const std::string& scriptName);
    // Parses and runs; a script that does not parse fails before any step runs.
    ScriptOutcome runText(const std::string& text, const std::string& scriptName);

private:
    // "" on success, else why the step failed.
    std::string runStep(const ScriptStep& step, bool& quit);
    std::string tapAt(ScriptPoint p);
    // Lets the program run until no screen moves (and, with `animations`, no
    // finite animation runs), at most kStillScreensSeconds; false when the
    // program is ending.
    bool waitForStillScreens(bool animations = false);
    // The step as the log and the failure message show it.
    std::string echo(const ScriptStep& step);
    bool inside(ScriptPoint p);

    AutomationTarget& target_;
};

}  // namespace platform
