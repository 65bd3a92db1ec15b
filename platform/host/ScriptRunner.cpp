/*
 * Carries out parsed script steps on a program it reaches through target_. run takes the steps in
 * order: it checks whether the program is ending, logs the step as echo words it, and hands it to
 * runStep, which sends touches, keys and texts and lets the program run in between with runFor.
 * runStep returns an empty string or the reason of a failure and reports an end through quit, so
 * an early end is not a failure. Waits are measured by adding up the seconds passed to runFor, not
 * by reading a clock.
 */
#include "platform/host/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/host/FrameLog.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string fmt(ScriptPoint p) { return fmt(p.x) + "," + fmt(p.y); }
// The program is ending: the step is cut short, not failed.
std::string stopped(bool& quit) {
    quit = true;
    return "";
}
}  // namespace

ScriptOutcome ScriptRunner::runText(const std::string& text, const std::string& scriptName) {
    ScriptParseResult parsed = parseScript(text);
    if (!parsed.ok()) {
        ScriptOutcome out;
        out.ok = false;
        out.failedLine = parsed.errorLine;
        out.message = scriptName + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return out;
    }
    return run(parsed.steps, scriptName);
}

ScriptOutcome ScriptRunner::run(const std::vector<ScriptStep>& steps, const std::string& scriptName) {
    ScriptOutcome out;
    for (const auto& step : steps) {
        if (target_.stopRequested()) {
            logInfo("script: " + scriptName + ": the program is ending; the steps from line " +
                    std::to_string(step.line) + " on are not run");
            // ok stays true, so steps left out because the program is ending do not fail the
            // script; a quit step gives the same outcome.
            out.quit = true;
            return out;
        }
        const std::string shown = echo(step);
        logDebug("script: " + scriptName + ":" + std::to_string(step.line) + ": " + shown);
        FrameLog::step(monotonicNow(), scriptName + ":" + std::to_string(step.line), shown);
        bool quit = false;
        std::string why = runStep(step, quit);
        if (!why.empty()) {
            out.ok = false;
            out.failedLine = step.line;
            out.message = scriptName + ":" + std::to_string(step.line) + ": " + shown + ": " + why;
            return out;
        }
        if (quit) {
            out.quit = true;
            return out;
        }
    }
    return out;
}

std::string ScriptRunner::echo(const ScriptStep& step) {
    // What goes into a password field is not repeated, only its length.
    const bool entersText = step.kind == ScriptStep::Kind::Type || step.kind == ScriptStep::Kind::Compose;
    // Here type "abc" is shown as: type (3 characters into a secure field). The field asked about
    // is the one focused before the step acts.
    if (entersText && target_.focusedFieldIsSecure()) {
        const char* verb = step.kind == ScriptStep::Kind::Type ? "type" : "compose";
        return std::string(verb) + " (" + std::to_string(utf8Length(step.text)) + " characters into a secure field)";
    }
    return step.source;
}

bool ScriptRunner::inside(ScriptPoint p) {
    ScriptPoint size = target_.screenSize();
    // The right and bottom edges are outside: on a screen 390 wide, x = 389.5 is inside and x =
    // 390 is not.
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

bool ScriptRunner::waitForStillScreens(bool animations) {
    target_.runFor(0);
    auto moving = [&] { return target_.screensMoving() || (animations && target_.animationsMoving()); };
    // At most 100 polls, 5 s in steps of 0.05 s. The 1e-9 absorbs rounding in the sum, which could
    // otherwise end just under 5 and cost one more poll. Running out of time still returns true,
    // so a screen that never rests delays the step but does not fail it.
    for (double waited = 0; moving() && waited < kStillScreensSeconds - 1e-9; waited += kPollSeconds) {
        if (target_.stopRequested()) return false;
        target_.runFor(kPollSeconds);
    }
    return !target_.stopRequested();
}

std::string ScriptRunner::tapAt(ScriptPoint p) {
    if (!inside(p)) return "the point " + fmt(p) + " is outside the screen";
    target_.touch(AutomationTouch::Began, p);
    target_.runFor(kSettleSeconds);
    target_.touch(AutomationTouch::Ended, p);
    target_.runFor(kSettleSeconds);
    return "";
}

std::string ScriptRunner::runStep(const ScriptStep& step, bool& quit) {
    using K = ScriptStep::Kind;
    std::string error;
    switch (step.kind) {
        case K::Wait: target_.runFor(step.seconds); return "";
        case K::TapPoint:
            if (!waitForStillScreens()) return stopped(quit);
            return tapAt(step.from);
        case K::TapText: {
            if (!waitForStillScreens()) return stopped(quit);
            auto p = target_.locateText(step.text);
            if (!p) return "no visible view that takes touches shows \"" + step.text + "\"";
            return tapAt(*p);
        }
        case K::Drag: {
            // Points off the screen fail at once, before up to 5 s go into waiting; a tap checks
            // its point after the wait, in tapAt.
            if (!inside(step.from)) return "the point " + fmt(step.from) + " is outside the screen";
            if (!inside(step.to)) return "the point " + fmt(step.to) + " is outside the screen";
            if (!waitForStillScreens()) return stopped(quit);
            // One move per 1/60 s, but at least two: 0.3 s gives 18 moves about 0.0167 s apart,
            // 0.01 s gives 2 instead of 1. From 0,0 to 90,0 in 0.3 s each move adds 5 points, and
            // the last one reaches the end point because f is then 1.
            int moves = std::max(2, static_cast<int>(std::ceil(step.seconds * kDragRate)));
            double each = step.seconds / moves;
            target_.touch(AutomationTouch::Began, step.from);
            for (int i = 1; i <= moves; ++i) {
                target_.runFor(each);
                double f = static_cast<double>(i) / moves;
                target_.touch(AutomationTouch::Moved, {step.from.x + (step.to.x - step.from.x) * f,
                                                       step.from.y + (step.to.y - step.from.y) * f});
            }
            target_.touch(AutomationTouch::Ended, step.to);
            target_.runFor(kSettleSeconds);
            return "";
        }
        case K::Type:
            if (!waitForStillScreens()) return stopped(quit);
            if (!target_.typeText(step.text, error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Key:
            if (!waitForStillScreens()) return stopped(quit);
            if (!target_.pressKey(step.text, error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Compose:
            // compose, commit, turn and open act at once, without waiting for moving screens.
            if (!target_.composeText(step.text, error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Commit:
            if (!target_.commitText(error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Turn:
            if (!target_.turnDevice(step.text, error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Open:
            if (!target_.openAddress(step.text, step.application, error)) return error;
            target_.runFor(kSettleSeconds);
            return "";
        case K::Shot:
            if (!waitForStillScreens(true)) return stopped(quit);
            return target_.snapshot(step.text, error) ? "" : error;
        // There is no wait for still screens, so a dump can show a transition halfway.
        case K::Dump: target_.runFor(0); return target_.dump(step.text, error) ? "" : error;
        case K::Expect:
        case K::ExpectNot: {
            bool want = step.kind == K::Expect;
            target_.runFor(0);
            double waited = 0;
            // expect-not shares this loop with the wanted answer turned round. It passes at the
            // first look that does not find the text and does not check that the text stays away.
            while (target_.showsText(step.text) != want) {
                if (target_.stopRequested()) {
                    quit = true;  // ending: the wait is cut short, not failed
                    return "";
                }
                // Tested after a look, so the last look comes at the deadline: WITHIN 0.1 looks at
                // 0, 0.05 and 0.1 s. With 0 seconds the first miss fails.
                if (waited >= step.seconds - 1e-9) {
                    std::string after = step.seconds > 0 ? " after " + fmt(step.seconds) + " s" : "";
                    return want ? "no visible view shows \"" + step.text + "\"" + after
                                : "a visible view still shows \"" + step.text + "\"" + after;
                }
                target_.runFor(kPollSeconds);
                waited += kPollSeconds;
            }
            return "";
        }
        case K::Clipboard: target_.setClipboard(step.text); return "";
        case K::ExpectClipboard: {
            target_.runFor(0);
            std::string held = target_.clipboard();
            if (held == step.text) return "";
            return "the clipboard holds \"" + held + "\"";
        }
        case K::Quit: quit = true; return "";
    }
    // Each kind returns from the switch, so only a value outside the enumeration gets here.
    return "unknown step";
}

}  // namespace platform
