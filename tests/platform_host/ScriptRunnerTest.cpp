/*
 * Runs short scripts through ScriptRunner against a fake screen and checks which events it causes,
 * when they come and what a failing step reports. Time is simulated: the clock moves only when the
 * runner calls runFor, so waits of many seconds cost nothing and the times can be checked closely.
 * The fake's queries compare that clock with the times set in its fields, and its actions append
 * to a log that the tests read after the run. Each test sets up the fake first, then runs the
 * script, then looks at the outcome and the log.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/host/ScriptRunner.h"

using namespace platform;

namespace {

// A screen of texts at points that appear after a given time.
class FakeTarget : public AutomationTarget {
public:
    // Tests fill this by position, so the order of the fields matters: {{10, 10}, 0, 0.5} is a
    // text at 10,10 that shows from 0 s until 0.5 s. Fields left out keep their defaults, which
    // make a text visible throughout and open to touches.
    struct Item {
        ScriptPoint centre;
        double visibleFrom = 0;
        double visibleUntil = 1e9;
        bool touchable = true;
    };
    double now = 0;
    std::map<std::string, Item> items;
    std::vector<std::string> events;
    bool focused = true;
    bool secure = false;
    bool refuseCompose = false;
    // Screens move until then, and animations that end by themselves.
    double movingUntil = 0;
    double animatingUntil = 0;

    // The one place where time passes. A runner that waited without calling this would never see a
    // text appear or a movement end.
    void runFor(double s) override { now += s; }
    bool screensMoving() override { return now < movingUntil; }
    bool animationsMoving() override { return now < animatingUntil; }
    ScriptPoint screenSize() override { return {375, 667}; }
    void touch(AutomationTouch phase, ScriptPoint p) override {
        // Indexed by the value of the phase, so the names must stand in the order of the enum's
        // values, counted from 0.
        const char* names[] = {"began", "moved", "ended"};
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %g,%g", names[static_cast<int>(phase)], p.x, p.y);
        events.push_back(buf);
        startedAt.push_back(now);
    }
    // When each touch (and each other event) came.
    std::vector<double> startedAt;
    // The end is exclusive: a text with visibleUntil 0.5 still shows at 0.49 s and is gone at
    // exactly 0.5 s.
    bool visible(const Item& i) const { return now >= i.visibleFrom && now < i.visibleUntil; }
    std::optional<ScriptPoint> locateText(const std::string& t) override {
        auto it = items.find(t);
        // Stricter than showsText: a text that is visible but takes no touches has no point here,
        // so an expect can find it while a tap on it fails.
        if (it == items.end() || !visible(it->second) || !it->second.touchable) return std::nullopt;
        return it->second.centre;
    }
    bool showsText(const std::string& t) override {
        auto it = items.find(t);
        return it != items.end() && visible(it->second);
    }
    bool typeText(const std::string& t, std::string& error) override {
        // A refusal logs nothing and only fills in the error, which the runner is expected to put
        // at the end of its message.
        if (!focused) {
            error = "no text field has the focus";
            return false;
        }
        events.push_back("type " + t);
        startedAt.push_back(now);
        return true;
    }
    bool pressKey(const std::string& k, std::string& error) override {
        events.push_back("key " + k);
        startedAt.push_back(now);
        return true;
    }
    bool focusedFieldIsSecure() override { return secure; }
    bool composeText(const std::string& text, std::string& error) override {
        if (!focused || refuseCompose) {
            error = "no text field has the focus";
            return false;
        }
        events.push_back("compose " + text);
        return true;
    }
    bool commitText(std::string& error) override {
        events.push_back("commit");
        return true;
    }
    bool turnDevice(const std::string& way, std::string& error) override {
        events.push_back("turn " + way);
        return true;
    }
    bool snapshot(const std::string& f, std::string& error) override {
        // Stands for a folder that cannot be written to. Only a path that begins with it is
        // refused, which lets a test fail a shot without touching the disk.
        if (f.find("nowhere/") == 0) {
            error = "cannot write " + f;
            return false;
        }
        events.push_back("shot " + f);
        startedAt.push_back(now);
        return true;
    }
    bool dump(const std::string& f, std::string& error) override {
        events.push_back("dump " + f);
        startedAt.push_back(now);
        return true;
    }
};

TEST(ScriptRunner, DrivesTheTargetStepByStep) {
    FakeTarget t;
    t.items["登录"] = {{100, 200}};
    ScriptRunner runner(t);
    auto out = runner.runText("tap \"登录\"\ntype \"abc\"\nkey RETURN\ndrag 10,10 10,70 0.1\nshot a.png\ndump b.json\n",
                              "s.txt");
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_FALSE(out.quit);
    // Stops the test here when events are missing, because the checks below index into the list
    // from both ends.
    ASSERT_GE(t.events.size(), 8u);
    EXPECT_EQ(t.events[0], "began 100,200");
    EXPECT_EQ(t.events[1], "ended 100,200");
    EXPECT_EQ(t.events[2], "type abc");
    EXPECT_EQ(t.events[3], "key RETURN");
    EXPECT_EQ(t.events[4], "began 10,10");
    // The drag moves in even steps and ends where it was told to.
    EXPECT_EQ(t.events[5], "moved 10,20");
    // The last events are counted from the back, so these checks hold whatever the number of
    // moves. From y 10 to 70 is 60 points, and a first move to 20 covers a sixth of it.
    EXPECT_EQ(t.events[t.events.size() - 4], "moved 10,70");
    EXPECT_EQ(t.events[t.events.size() - 3], "ended 10,70");
    EXPECT_EQ(t.events.back(), "dump b.json");
}

TEST(ScriptRunner, ExpectWithinWaitsForTheTextAndFailsAfterTheTime) {
    FakeTarget t;
    // The third number is visibleFrom: the text comes at 1 s, well inside the 3 s allowed.
    t.items["列表"] = {{10, 10}, 1.0};
    ScriptRunner runner(t);
    auto out = runner.runText("expect \"列表\" WITHIN 3\n", "s");
    EXPECT_TRUE(out.ok) << out.message;
    // The run must end soon after the text appears, not use up its 3 s. The tolerance leaves room
    // for the text being noticed at the next check instead of at the very moment.
    EXPECT_NEAR(t.now, 1.0, 0.11);

    FakeTarget late;
    late.items["列表"] = {{10, 10}, 5.0};
    ScriptRunner runner2(late);
    // The time allowed counts from the start of the step: 0.5 s of waiting plus 2 s ends at 2.5 s,
    // before the text comes at 5 s. The quit after it must not turn the failure into a success.
    out = runner2.runText("wait 0.5\nexpect \"列表\" WITHIN 2\nquit\n", "s.txt");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.failedLine, 2);
    EXPECT_EQ(out.message, "s.txt:2: expect \"列表\" WITHIN 2: no visible view shows \"列表\" after 2 s");
    EXPECT_NEAR(late.now, 2.5, 0.11);
}

TEST(ScriptRunner, ExpectNotWaitsForTheTextToGo) {
    FakeTarget t;
    t.items["加载中"] = {{10, 10}, 0, 0.5};
    ScriptRunner runner(t);
    // Without WITHIN there is no waiting, so a text still showing at 0 s fails the step at once.
    // The next run uses the same fake, whose clock carries on from there.
    EXPECT_FALSE(runner.runText("expect-not \"加载中\"\n", "s").ok);
    auto out = runner.runText("expect-not \"加载中\" WITHIN 1\nexpect-not \"never\"\n", "s");
    EXPECT_TRUE(out.ok) << out.message;
}

TEST(ScriptRunner, FailingStepsSayWhy) {
    struct Case {
        const char* script;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"tap \"缺少\"\n", 1, "no visible view that takes touches shows \"缺少\""},
        {"wait 0\ntap \"背景\"\n", 2, "no visible view that takes touches"},
        {"tap 400,10\n", 1, "outside the screen"},
        {"drag 1,1 1,700\n", 1, "outside the screen"},
        {"shot nowhere/x.png\n", 1, "cannot write nowhere/x.png"},
        {"wait 0\nbogus\n", 2, "unknown step"},
    };
    for (const auto& c : cases) {
        FakeTarget t;
        // Visible but not touchable, so the tap on it fails for that reason and not because the
        // text is missing.
        t.items["背景"] = {{10, 10}, 0, 1e9, false};
        ScriptRunner runner(t);
        auto out = runner.runText(c.script, "f");
        // A step that cannot be parsed is reported through the same outcome as one that fails
        // while running, so the line and message checks serve both kinds.
        EXPECT_FALSE(out.ok) << c.script;
        EXPECT_EQ(out.failedLine, c.line) << c.script;
        EXPECT_NE(out.message.find(c.why), std::string::npos) << out.message;
    }
    FakeTarget unfocused;
    unfocused.focused = false;
    ScriptRunner runner(unfocused);
    auto out = runner.runText("type \"x\"\n", "f");
    EXPECT_EQ(out.message, "f:1: type \"x\": no text field has the focus");
    // The same runner takes another script after a failure, and lines count from 1 again for each
    // script.
    out = runner.runText("compose \"qiu\"\n", "f");
    EXPECT_EQ(out.message, "f:1: compose \"qiu\": no text field has the focus");
    // What a step puts into a password field is told by its length only.
    FakeTarget password;
    password.secure = true;
    // The field keeps the focus but refuses the text, since a failure is needed to get a message
    // at all. The two characters take six bytes in UTF-8, so the 2 expected below counts
    // characters, not bytes.
    password.refuseCompose = true;
    ScriptRunner runner3(password);
    out = runner3.runText("compose \"口令\"\n", "f");
    EXPECT_EQ(out.message, "f:1: compose (2 characters into a secure field): no text field has the focus");
}

TEST(ScriptRunner, TouchesTypingKeysAndPicturesWaitUntilNoScreenMoves) {
    struct Case {
        const char* step;
        double movingFor;
        double startsAt;  // of the step's first event
        double animatingFor = 0;
    };
    const Case cases[] = {
        {"tap 10,10", 0.35, 0.35},
        {"tap \"登录\"", 0.35, 0.35},
        {"drag 10,10 10,70 0.1", 0.35, 0.35},
        {"type \"abc\"", 0.35, 0.35},
        {"key ESCAPE", 0.35, 0.35},
        {"shot a.png", 0.35, 0.35},
        // Nothing moving: at once.
        {"tap 10,10", 0, 0},
        // Screens that never stop: the step goes on after 5 s.
        {"tap 10,10", 1e9, 5},
        {"key RETURN", 1e9, 5},
        // What only reads the screen does not wait.
        {"dump b.json", 0.35, 0},
        // A picture also waits for the animations that end by themselves,
        // with the screens in the same 5 s; the touches and keys do not.
        {"shot a.png", 0, 0.6, 0.6},
        {"shot a.png", 0.35, 0.6, 0.6},
        {"shot a.png", 0.6, 0.6, 0.35},
        {"shot a.png", 0, 5, 1e9},
        {"shot a.png", 1e9, 5, 1e9},
        {"tap 10,10", 0, 0, 0.6},
        {"tap \"登录\"", 0, 0, 0.6},
        {"drag 10,10 10,70 0.1", 0, 0, 0.6},
        {"type \"abc\"", 0, 0, 0.6},
        {"key ESCAPE", 0, 0, 0.6},
        {"dump b.json", 0, 0, 0.6},
    };
    for (const auto& c : cases) {
        FakeTarget t;
        t.items["登录"] = {{10, 10}};
        // The clock starts at 0, so a duration can serve directly as the time at which the
        // movement ends.
        t.movingUntil = c.movingFor;
        t.animatingUntil = c.animatingFor;
        ScriptRunner runner(t);
        auto out = runner.runText(std::string(c.step) + "\n", "s");
        const std::string what = std::string(c.step) + " (screens moving " + std::to_string(c.movingFor) +
                                 " s, animations " + std::to_string(c.animatingFor) + " s)";
        ASSERT_TRUE(out.ok) << what << ": " << out.message;
        ASSERT_FALSE(t.startedAt.empty()) << what;
        // The start may be late by up to one poll, because the end of a movement is noticed only
        // at the next check. It may not be early, apart from rounding. For a picture with screens
        // moving 0.35 s and animations 0.6 s the later end counts, so 0.6 s is expected, not the
        // sum.
        EXPECT_NEAR(t.startedAt.front(), c.startsAt, ScriptRunner::kPollSeconds + 1e-6) << what;
        EXPECT_GE(t.startedAt.front(), c.startsAt - 1e-6) << what << ": not before the screens stood still";
    }
    // An expect sees the screens while they move.
    FakeTarget t;
    t.items["登录"] = {{10, 10}};
    t.movingUntil = 1;
    ScriptRunner runner(t);
    EXPECT_TRUE(runner.runText("expect \"登录\"\n", "s").ok);
    // The clock has not moved at all, so the text was found on the first look although the screens
    // move until 1 s.
    EXPECT_DOUBLE_EQ(t.now, 0);
}

TEST(ScriptRunner, QuitEndsTheRunAndLaterStepsDoNotRun) {
    FakeTarget t;
    ScriptRunner runner(t);
    // No item has this text, so the tap would fail if it ran. An outcome that is ok therefore
    // shows that it was skipped.
    auto out = runner.runText("quit\ntap \"nothing here\"\n", "f");
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.quit);
    EXPECT_TRUE(t.events.empty());
}

}  // namespace
