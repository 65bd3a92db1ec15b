// The players' controls machine in a window: a tap on its touch layer, its
// time (the first, the full, held by a touch on the controls), a caller's
// show and hide, and a first-use tip's bar, each heard with its reason; what
// shows, what closes, what is held back and what takes the next tap.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "tests/support/Taps.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/KQPlayerControlPanels.h"

using namespace platform;
using Reason = KQPlayerControlPanels::Reason;

namespace {

const char* reasonName(Reason why) {
    switch (why) {
        case Reason::Tap: return "tap";
        case Reason::TimeUp: return "time";
        case Reason::Asked: return "asked";
        case Reason::Tip: return "tip";
    }
    return "?";
}

class ControlPanelsTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        KQPlayerControlPanels::Hooks hooks;
        hooks.shownChanged = [this](bool shown, Reason why) {
            heard.push_back(std::string(shown ? "shown " : "hidden ") + reasonName(why));
        };
        machine = std::make_unique<KQPlayerControlPanels>(KQPlayerControlPanels::Look::Framed, std::move(hooks));
        // The picture's touch layer under a top bar with a button, a bottom
        // bar, and a list that closes when the controls hide.
        host->addSubview(machine->touchLayer(host->bounds()));
        top = machine->topBar(Rect(0, 0, 375, 44));
        bottom = machine->bottomBar(Rect(0, 623, 375, 44));
        button = std::make_shared<Button>(Rect(10, 0, 44, 44));
        top->addSubview(button);
        list = std::make_shared<View>(Rect(200, 44, 80, 132));
        for (const auto& v : {top, bottom, list}) host->addSubview(v);
        host->sendSubviewToBack(top.get());
        KQPlayerControlPanels::Views views;
        views.shown = {top, bottom};
        views.toFront = true;
        views.tip = {top};
        views.covered = {top, bottom};
        views.close = [this] { list->setHidden(true); };
        views.delay = 3;
        machine->registerViews(std::move(views));
    }
    void TearDown() override {
        machine.reset();
        WidgetTest::TearDown();
    }

    // A finger on the picture, away from the bars.
    ::testing::AssertionResult tapPicture() {
        return kqtest::tapReaches(*window, host->convertPoint(Point(180, 300), nullptr), *machine->touchLayer());
    }
    std::string lastHeard() const { return heard.empty() ? "<nothing>" : heard.back(); }

    std::unique_ptr<KQPlayerControlPanels> machine;
    std::shared_ptr<View> top, bottom, list;
    std::shared_ptr<Button> button;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(ControlPanelsTest, EachReasonSetsTheOneStateAndIsHeard) {
    machine->hide();
    ASSERT_EQ(lastHeard(), "hidden asked");
    struct Step {
        const char* what;
        std::function<::testing::AssertionResult()> act;
        const char* heard;
        bool topShows, bottomShows, timerRuns;
    };
    auto call = [](std::function<void()> f) {
        return [f] {
            f();
            return ::testing::AssertionSuccess();
        };
    };
    const Step steps[] = {
        {"a tap on the picture shows them for their time", [this] { return tapPicture(); }, "shown tap", true, true,
         true},
        {"a tap on their bar's button reaches it, not the picture",
         [this] { return kqtest::tapReaches(*window, *button); }, "shown tap", true, true, true},
        {"their time runs out", call([this] { advance(3.1); }), "hidden time", false, false, false},
        {"asked to show, the time is left as it is", call([this] { machine->show(); }), "shown asked", true, true,
         false},
        {"a tap while shown hides them", [this] { return tapPicture(); }, "hidden tap", false, false, false},
        {"a tip shows its bar alone, with no time", call([this] { machine->show(Reason::Tip); }), "shown tip", true,
         false, false},
        {"a tap under the tip's bar shows the whole controls", [this] { return tapPicture(); }, "shown tap", true, true,
         true},
        {"a tip while their time runs stops it", call([this] { machine->show(Reason::Tip); }), "shown tip", true, true,
         false},
        {"the tip goes: everything hides", call([this] { machine->hide(Reason::Tip); }), "hidden tip", false, false,
         false},
        {"asked to hide while hidden, it is heard again", call([this] { machine->hide(); }), "hidden asked", false,
         false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        list->setHidden(false);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(lastHeard(), step.heard);
        EXPECT_EQ(machine->isShown(), std::string(step.heard).rfind("shown", 0) == 0);
        EXPECT_EQ(!top->isHidden(), step.topShows);
        EXPECT_EQ(!bottom->isHidden(), step.bottomShows);
        EXPECT_EQ(machine->hideTimerRuns(), step.timerRuns);
        if (!machine->isShown()) EXPECT_TRUE(list->isHidden()) << "the list closes with the controls";
    }
}

// A list opened over the controls covers the bars without changing the
// state: the next tap hides the controls, the one after shows them whole.
TEST_F(ControlPanelsTest, AListOverTheControlsCoversTheBarsAndTheStateStays) {
    machine->show();
    heard.clear();
    machine->cover(true);
    EXPECT_TRUE(top->isHidden());
    EXPECT_TRUE(bottom->isHidden());
    EXPECT_TRUE(machine->isShown());
    EXPECT_TRUE(heard.empty());
    machine->cover(false);
    EXPECT_FALSE(top->isHidden());
    EXPECT_FALSE(bottom->isHidden());
    machine->cover(true);
    ASSERT_TRUE(tapPicture());
    EXPECT_EQ(lastHeard(), "hidden tap");
    // Uncovered while hidden, they stay hidden.
    machine->cover(false);
    EXPECT_TRUE(top->isHidden());
    machine->cover(true);
    ASSERT_TRUE(tapPicture());
    EXPECT_EQ(lastHeard(), "shown tap");
    EXPECT_FALSE(top->isHidden());
    EXPECT_FALSE(bottom->isHidden());
    // Under a tip only the tip's bar shows again.
    machine->show(Reason::Tip);
    machine->hide(Reason::Asked);
    machine->show(Reason::Tip);
    machine->cover(true);
    machine->cover(false);
    EXPECT_FALSE(top->isHidden());
    EXPECT_TRUE(bottom->isHidden());
}

// Registered standing, the controls have their first time; a touch on them
// keeps them while it lasts, and its end gives them their full time, only
// while they show.
TEST_F(ControlPanelsTest, TheirTimeIsTheMachinesFirstTimeAndTouchesOnThem) {
    EXPECT_TRUE(machine->hideTimerRuns()) << "registered shown: their time runs";
    machine->show();
    KQPlayerControlPanels::Views views;
    views.shown = {top, bottom};
    views.delay = 3;
    views.firstDelay = 1;
    machine->registerViews(std::move(views));
    advance(0.9);
    EXPECT_TRUE(machine->isShown());
    advance(0.2);
    EXPECT_EQ(lastHeard(), "hidden time");
    ASSERT_TRUE(tapPicture());
    advance(2);
    machine->beginInteraction();
    advance(10);
    EXPECT_TRUE(machine->isShown()) << "held while the touch lasts";
    machine->endInteraction();
    advance(2.9);
    EXPECT_TRUE(machine->isShown()) << "their full time from the touch's end";
    advance(0.2);
    EXPECT_EQ(lastHeard(), "hidden time");
    machine->endInteraction();
    EXPECT_FALSE(machine->hideTimerRuns()) << "hidden, no time starts";
    // Released by the player, the time stops and the controls stand.
    ASSERT_TRUE(tapPicture());
    machine->stop();
    advance(5);
    EXPECT_TRUE(machine->isShown());
}

// A view held back stays hidden whatever stands, through a list's cover,
// until the controls' next show.
TEST_F(ControlPanelsTest, AViewHeldBackWaitsForTheNextShow) {
    machine->show();
    machine->hideUntilShown(bottom);
    EXPECT_TRUE(bottom->isHidden());
    EXPECT_FALSE(top->isHidden());
    machine->cover(true);
    machine->cover(false);
    EXPECT_TRUE(bottom->isHidden()) << "uncovered, it still waits";
    EXPECT_FALSE(top->isHidden());
    machine->show(Reason::Tip);
    EXPECT_TRUE(bottom->isHidden()) << "a tip's show is not the controls'";
    machine->show();
    EXPECT_FALSE(bottom->isHidden());
}

TEST_F(ControlPanelsTest, ShownByATapTheBarsComeOverThePictureAndTakeTouches) {
    machine->hide();
    top->setUserInteractionEnabled(false);
    ASSERT_TRUE(tapPicture());
    // The bar, sent under the touch layer, came to the front with the
    // controls: a tap on its button reaches it.
    EXPECT_TRUE(top->isUserInteractionEnabled());
    EXPECT_TRUE(kqtest::tapReaches(*window, *button));
    // Gone with the machine, its timer never fires.
    machine.reset();
    advance(5);
}
