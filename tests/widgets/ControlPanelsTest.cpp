// The players' controls machine in a window: a tap on its touch layer, its
// time (the first, the full, held while a finger is on the controls or a
// list of theirs), a caller's show and hide, and a first-use tip's bar; what
// each hook hears, what shows, what closes, what is held back and what takes
// the next tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SystemVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "tests/support/Taps.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/KQPlayerControlPanels.h"

using namespace platform;
using Reason = KQPlayerControlPanels::Reason;

namespace {

class ControlPanelsTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The hooks as a player sets them: a tap on the picture shows hidden
        // controls (or those under a tip's bar alone) and hides shown ones;
        // their time hides them.
        KQPlayerControlPanels::Hooks hooks;
        hooks.tapped = [this] {
            heard.push_back("tapped");
            if (!machine->isShown() || machine->showsTipAlone()) machine->show(Reason::Tap);
            else machine->hide();
        };
        hooks.timeUp = [this] {
            heard.push_back("time");
            machine->hide();
        };
        hooks.lockTapped = [this] { heard.push_back("lock"); };
        hooks.volumeChanged = [this] { heard.push_back("volume"); };
        hooks.panned = [this](PanGestureRecognizer& pan) {
            if (pan.state() == GestureState::Began) heard.push_back("pan");
        };
        machine = std::make_unique<KQPlayerControlPanels>(KQPlayerControlPanels::Look::Framed, std::move(hooks));
        // The picture's touch layer under a top bar with a button, a bottom
        // bar, and a list that closes when the controls hide.
        host->addSubview(machine->touchLayer(host->bounds()));
        top = machine->topBar(Rect(0, 0, 375, 44));
        bottom = machine->bottomBar(Rect(0, 623, 375, 44));
        button = std::make_shared<Button>(Rect(10, 0, 44, 44));
        button->addTarget(
            this, [this](Control*, unsigned) { heard.push_back("button"); }, ControlEventTouchUpInside);
        top->addSubview(button);
        list = std::make_shared<View>(Rect(200, 44, 80, 132));
        for (const auto& v : {top, bottom, list}) host->addSubview(v);
        host->sendSubviewToBack(top.get());
        KQPlayerControlPanels::Views views;
        views.shown = {top, bottom};
        views.toFront = true;
        views.tip = {top};
        views.covered = {top, bottom};
        views.lists = {list};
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
    // A finger down (or lifted) at a point of the host view.
    void finger(TouchPhase phase, Point at) { window->sendTouch(phase, host->convertPoint(at, nullptr)); }
    std::string lastHeard() const { return heard.empty() ? "<nothing>" : heard.back(); }

    std::unique_ptr<KQPlayerControlPanels> machine;
    std::shared_ptr<View> top, bottom, list;
    std::shared_ptr<Button> button;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(ControlPanelsTest, EachShowAndHideSetsTheOneStateAndWhatShows) {
    machine->hide();
    struct Step {
        const char* what;
        std::function<::testing::AssertionResult()> act;
        bool shown, tipAlone, topShows, bottomShows, timerRuns;
    };
    auto call = [](std::function<void()> f) {
        return [f] {
            f();
            return ::testing::AssertionSuccess();
        };
    };
    const Step steps[] = {
        {"a tap on the picture shows them for their time", [this] { return tapPicture(); }, true, false, true, true,
         true},
        {"a tap on their bar's button reaches it, not the picture",
         [this] { return kqtest::tapReaches(*window, *button); }, true, false, true, true, true},
        {"their time runs out", call([this] { advance(3.1); }), false, false, false, false, false},
        {"asked to show, the time is left as it is", call([this] { machine->show(); }), true, false, true, true, false},
        {"a tap while shown hides them", [this] { return tapPicture(); }, false, false, false, false, false},
        {"a tip shows its bar alone, with no time", call([this] { machine->show(Reason::Tip); }), true, true, true,
         false, false},
        {"a tap under the tip's bar shows the whole controls", [this] { return tapPicture(); }, true, false, true, true,
         true},
        {"a tip while their time runs stops it", call([this] { machine->show(Reason::Tip); }), true, true, true, true,
         false},
        {"asked to hide: everything hides", call([this] { machine->hide(); }), false, false, false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        list->setHidden(false);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(machine->isShown(), step.shown);
        EXPECT_EQ(machine->showsTipAlone(), step.tipAlone);
        EXPECT_EQ(!top->isHidden(), step.topShows);
        EXPECT_EQ(!bottom->isHidden(), step.bottomShows);
        EXPECT_EQ(machine->hideTimerRuns(), step.timerRuns);
        if (!machine->isShown()) EXPECT_TRUE(list->isHidden()) << "the list closes with the controls";
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"tapped", "button", "time", "tapped", "tapped"}));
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
    EXPECT_FALSE(machine->isShown());
    // Uncovered while hidden, they stay hidden.
    machine->cover(false);
    EXPECT_TRUE(top->isHidden());
    machine->cover(true);
    ASSERT_TRUE(tapPicture());
    EXPECT_TRUE(machine->isShown());
    EXPECT_FALSE(top->isHidden());
    EXPECT_FALSE(bottom->isHidden());
    // Under a tip only the tip's bar shows again.
    machine->show(Reason::Tip);
    machine->hide();
    machine->show(Reason::Tip);
    machine->cover(true);
    machine->cover(false);
    EXPECT_FALSE(top->isHidden());
    EXPECT_TRUE(bottom->isHidden());
}

// Registered standing, the controls have their first time. A finger on them
// (the picture's touch layer, a bar, a list of theirs) keeps them past their
// time while it lasts, whatever it does, and its end gives them their full
// time; none starts while they are hidden or stand for a tip's bar alone.
// Nothing is asked of the machine for it.
TEST_F(ControlPanelsTest, AFingerOnTheControlsHoldsTheirTimeAndItsEndGivesItBack) {
    EXPECT_TRUE(machine->hideTimerRuns()) << "registered shown: their time runs";
    machine->show();
    KQPlayerControlPanels::Views views;
    views.shown = {top, bottom};
    views.tip = {top};
    views.lists = {list};
    views.delay = 3;
    views.firstDelay = 1;
    machine->registerViews(std::move(views));
    advance(0.9);
    EXPECT_TRUE(machine->isShown());
    advance(0.2);
    EXPECT_EQ(lastHeard(), "time");

    struct Hold {
        const char* where;
        Point at;
        Point to;  // where the finger goes before it lifts
        const char* heard;
    } holds[] = {{"held on the top bar", {200, 20}, {200, 20}, "time"},
                 {"dragging over the picture", {180, 300}, {180, 450}, "pan"},
                 {"dragging the list", {240, 100}, {240, 160}, "time"},
                 {"held on a bar's button, lifted on it", {30, 20}, {30, 20}, "button"}};
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.where);
        machine->show(Reason::Tap);
        list->setHidden(false);
        advance(2);
        heard.clear();
        finger(TouchPhase::Began, hold.at);
        for (int i = 1; i <= 10; ++i) {
            advance(1);
            finger(TouchPhase::Moved,
                   Point(hold.at.x + (hold.to.x - hold.at.x) * i / 10, hold.at.y + (hold.to.y - hold.at.y) * i / 10));
        }
        EXPECT_TRUE(machine->isShown()) << "held past their time";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "time"), 0);
        finger(TouchPhase::Ended, hold.to);
        EXPECT_TRUE(machine->hideTimerRuns());
        if (std::string(hold.heard) != "time") EXPECT_EQ(heard.front(), hold.heard) << "the touch still reaches it";
        advance(2.9);
        EXPECT_TRUE(machine->isShown()) << "their full time from the finger's end";
        advance(0.2);
        EXPECT_FALSE(machine->isShown());
        EXPECT_EQ(lastHeard(), "time");
    }

    // Hidden, or under a tip's bar alone, a finger's end starts no time.
    finger(TouchPhase::Began, Point(180, 300));
    finger(TouchPhase::Cancelled, Point(180, 300));
    EXPECT_FALSE(machine->hideTimerRuns()) << "hidden";
    machine->show(Reason::Tip);
    finger(TouchPhase::Began, Point(200, 20));
    finger(TouchPhase::Ended, Point(200, 20));
    EXPECT_FALSE(machine->hideTimerRuns()) << "a tip's bar";

    // Released by the player, the time stops and the controls stand.
    ASSERT_TRUE(tapPicture());
    machine->stop();
    advance(5);
    EXPECT_TRUE(machine->isShown());
}

// Controls whose time their player sets (a finger's end gives none): a
// finger on them still keeps them past their time, and a time that ran out
// under it runs out as it lifts; one that did not run out goes on as it
// was, and none starts once stopped. `restart` gives the full time.
TEST_F(ControlPanelsTest, WithoutTimeFromATouchAFingerOnlyPutsOffTheirTimeOut) {
    KQPlayerControlPanels::Views views;
    views.shown = {top, bottom};
    views.lists = {list};
    views.delay = 3;
    views.touchEndGivesTime = false;
    machine->registerViews(std::move(views));
    advance(2);
    heard.clear();
    // Held past the time on their list: the time-out comes as it lifts.
    finger(TouchPhase::Began, Point(240, 100));
    advance(2);
    EXPECT_TRUE(machine->isShown()) << "held past their time";
    EXPECT_TRUE(heard.empty());
    finger(TouchPhase::Ended, Point(240, 100));
    EXPECT_EQ(lastHeard(), "time");
    EXPECT_FALSE(machine->isShown());

    // A short touch leaves the time as it ran.
    machine->show();
    machine->restart();
    EXPECT_TRUE(machine->hideTimerRuns());
    advance(2);
    heard.clear();
    finger(TouchPhase::Began, Point(240, 100));
    finger(TouchPhase::Ended, Point(240, 100));
    advance(0.9);
    EXPECT_TRUE(machine->isShown());
    advance(0.2);
    EXPECT_FALSE(machine->isShown()) << "the time went on from where it was";
    EXPECT_EQ(heard, (std::vector<std::string>{"time"}));

    // Stopped while held: the finger's end starts nothing.
    machine->show();
    machine->restart();
    finger(TouchPhase::Began, Point(240, 100));
    machine->stop();
    advance(4);
    finger(TouchPhase::Ended, Point(240, 100));
    EXPECT_FALSE(machine->hideTimerRuns());
    advance(10);
    EXPECT_TRUE(machine->isShown());
}

// The lock button and the volume slider are heard; the lock and the volume
// picture are what the player sets.
TEST_F(ControlPanelsTest, TheLockAndTheVolumeAreHeardAndShownAsSet) {
    auto lock = machine->lockPanel(375);
    host->addSubview(lock);
    machine->volumePanel(375, 667);
    host->addSubview(machine->volumePanel());
    machine->fillVolumePanel();
    ASSERT_TRUE(kqtest::tapReaches(*window, *machine->lockButton()));
    EXPECT_EQ(lastHeard(), "lock");
    EXPECT_FALSE(machine->isLocked()) << "the player decides";
    machine->setLocked(true);
    EXPECT_TRUE(machine->isLocked());
    EXPECT_TRUE(machine->lockButton()->isSelected());
    machine->setLocked(false);
    EXPECT_FALSE(machine->isLocked());
    // The lock's turn, as both players take it: the other state, shown.
    EXPECT_TRUE(machine->turnLock());
    EXPECT_TRUE(machine->lockButton()->isSelected());
    EXPECT_FALSE(machine->turnLock());
    EXPECT_FALSE(machine->lockButton()->isSelected());

    ASSERT_TRUE(machine->volumeSlider());
    SystemVolume::setLevel(0.5);
    EXPECT_DOUBLE_EQ(machine->volumeLevel(), 0.5);
    heard.clear();
    machine->verticalMoved(-1000);  // upward, 1000 points a second
    EXPECT_NEAR(machine->volumeLevel(), 0.6, 1e-9);
    EXPECT_EQ(heard, (std::vector<std::string>{"volume"}));
    machine->showSound(false);
    EXPECT_EQ(machine->volumeLogo()->image()->name(), Image::named("无音量 .png")->name());
    machine->showSound(true);
    EXPECT_EQ(machine->volumeLogo()->image()->name(), Image::named("音量.png")->name());
    // The picture following the slider: sound while it is above nothing.
    const std::pair<double, const char*> levels[] = {
        {0.0, "无音量 .png"}, {0.01, "音量.png"}, {0.0, "无音量 .png"}, {1.0, "音量.png"}};
    for (const auto& [level, picture] : levels) {
        SystemVolume::setLevel(level);
        machine->followVolume();
        EXPECT_EQ(machine->volumeLogo()->image()->name(), Image::named(picture)->name()) << level;
    }
    SystemVolume::setLevel(1);
}

// A pan over the picture: its start decides, strictly more up or down than
// across, and only a vertical pan's changes move the volume, by its vertical
// speed; its other states move nothing.
TEST(PicturePanTest, ItsStartDecidesAndAVerticalPanMovesTheVolume) {
    struct Case {
        Point start;
        bool vertical;
    };
    for (const Case& c : {Case{{10, 20}, true}, Case{{5, -40}, true}, Case{{20, 10}, false}, Case{{-30, 20}, false},
                          Case{{15, 15}, false}, Case{{-15, 15}, false}, Case{{0, 0}, false}}) {
        KQPicturePan pan;
        std::vector<double> moved;
        const auto move = [&moved](double velocityY) { moved.push_back(velocityY); };
        pan.follow(GestureState::Began, c.start, move);
        EXPECT_EQ(pan.isVertical(), c.vertical) << c.start.x << "," << c.start.y;
        pan.follow(GestureState::Changed, Point(40, -7), move);
        pan.follow(GestureState::Changed, Point(3, 12), move);
        pan.follow(GestureState::Ended, Point(1, 99), move);
        pan.follow(GestureState::Cancelled, Point(1, 99), move);
        const std::vector<double> expected = c.vertical ? std::vector<double>{-7, 12} : std::vector<double>();
        EXPECT_EQ(moved, expected) << c.start.x << "," << c.start.y;
        EXPECT_EQ(pan.isVertical(), c.vertical) << "it stays as its start decided";
    }
    // A new pan decides anew.
    KQPicturePan pan;
    EXPECT_FALSE(pan.isVertical()) << "no pan yet";
    pan.follow(GestureState::Began, Point(0, 5), [](double) {});
    EXPECT_TRUE(pan.isVertical());
    pan.follow(GestureState::Began, Point(5, 0), [](double) {});
    EXPECT_FALSE(pan.isVertical());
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
