#pragma once
// The panels both video players lay over their full-screen picture: the top
// and bottom bars (a light blur under a black shade, or the plain bar colour
// on older systems), the lock panel at the left edge with its lock button,
// and the volume panel at the right edge, whose upright slider is the system
// volume view's and whose picture shows sound or none.
//
// Each player puts its own buttons on the bars and adds the panels to its
// view in its own order; these panels keep the lock's state and the volume
// (a finger on the slider, or a vertical pan over the picture).
//
// They also are the one machine both players' controls run on: the
// transparent touch layer over the picture (its tap and its pan are handed
// to the player's controls), one shown/hidden state with the reason it was
// last set, and one time-out. Each player's controls register what shows
// and hides with them, what closes when they hide and their time; they keep
// no transition of their own. The time-out and the registered views'
// visibility are the machine's alone: the controls ask it to show, to hide
// and to hold one view back until the next show. While a finger is on the
// controls (the touch layer, what they registered, a list of theirs) their
// time does not run out; the touch's end gives the shown controls their
// full time, or, for controls registered without that, lets a time that ran
// out meanwhile run out then. Timers and targets hold the panels only while they last: once
// the panels are gone nothing they scheduled runs.
//
// The two players differ in one look: the live player's panels are framed
// (the bar colour under the shade, clipped to the panel, the volume panel
// rounded); the replay player's are the shade alone, with the bar colour
// under its bottom bar only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Control;
class GestureRecognizerDelegate;
enum class GestureState;
class ImageView;
class PanGestureRecognizer;
class Slider;
class Timer;
class View;
class VolumeView;
}  // namespace platform

class KQPlayerControlPanels {
public:
    using ViewPtr = std::shared_ptr<platform::View>;
    enum class Look { Framed, Plain };

    // The controls' look: the light font of their titles and times, their
    // grey and their accent (the chosen, the praised, the sliders' track).
    static constexpr const char* kFont = "PingFangSC-Light";
    static constexpr platform::Color kGrey = platform::Color::rgb(136, 136, 136);
    static constexpr platform::Color kAccent = platform::Color::rgb(255, 60, 60);

    // Why the controls showed: a tap on the picture or on one of the
    // controls, the player or its controls asked (a layout, a pan, a video
    // that cannot play), or a first-use tip showed its bar with it.
    enum class Reason { Tap, Asked, Tip };

    // What the player's controls hear of the panels and the machine: a
    // touch, or the time, handed to the player, which decides and asks the
    // machine. Each is set.
    struct Hooks {
        // A tap on the touch layer.
        std::function<void()> tapped;
        // The controls' time ran out.
        std::function<void()> timeUp;
        // A tap on the lock button.
        std::function<void()> lockTapped;
        // The volume slider moved, by a finger or a vertical pan.
        std::function<void()> volumeChanged;
        // A pan over the touch layer.
        std::function<void(platform::PanGestureRecognizer&)> panned;
    };

    // What a player's controls register with the machine.
    struct Views {
        // What shows (and takes touches) and hides with the controls, in
        // the order they come to the front when `toFront`.
        std::vector<ViewPtr> shown;
        bool toFront = false;
        // Of those, what a first-use tip shows with it.
        std::vector<ViewPtr> tip;
        // Of those, what a list opened over the controls covers.
        std::vector<ViewPtr> covered;
        // Lists of theirs laid over the picture: a finger on one holds the
        // controls as a finger on them does.
        std::vector<ViewPtr> lists;
        // What closes when the controls hide (and when they show, with
        // `closeOnShow`): a list opened from the bars.
        std::function<void()> close;
        bool closeOnShow = false;
        // Their time after a show by a tap or a touch on them, and their
        // first time, once registered (their time when 0).
        double delay = 0;
        double firstDelay = 0;
        // Whether a finger's end gives the shown controls their full time.
        // Without it the time stands as the player last set it, and a time
        // that ran out under the finger runs out as the finger lifts.
        bool touchEndGivesTime = true;
    };

    KQPlayerControlPanels(Look look, Hooks hooks);
    KQPlayerControlPanels(const KQPlayerControlPanels&) = delete;
    KQPlayerControlPanels& operator=(const KQPlayerControlPanels&) = delete;
    ~KQPlayerControlPanels();

    // The screen's long side, which the bars' shades span.
    static double longSide();
    // A view at `frame` with the controls' shade, `shadeWidth` by
    // `shadeHeight`, at its top left: a light blur under black at 0.55 on
    // system 8 and later, the plain bar colour before. The bars, the panels
    // and the players' quality lists stand on it.
    static ViewPtr shadedView(const platform::Rect& frame, double shadeWidth, double shadeHeight);

    // The bars at `frame`, made at the first call (a later `frame` is not used).
    const ViewPtr& topBar(const platform::Rect& frame);
    const ViewPtr& bottomBar(const platform::Rect& frame);
    // The lock panel with its button, at the left edge of a picture `height`
    // high, made at the first call.
    const ViewPtr& lockPanel(double height);
    // The volume panel at the right edge of a picture `width` by `height`,
    // made empty at the first call; fillVolumePanel puts the slider and the
    // picture in it.
    const ViewPtr& volumePanel(double width, double height);
    void fillVolumePanel();

    // The panels as made (none before).
    const ViewPtr& topBar() const { return topBar_; }
    const ViewPtr& bottomBar() const { return bottomBar_; }
    const ViewPtr& lockPanel() const { return lockPanel_; }
    const ViewPtr& volumePanel() const { return volumePanel_; }

    // ---- The machine
    // `control`'s `events` (touch up inside when none) run `action` while
    // `alive` lasts: the one rule by which the players' controls answer
    // their own buttons.
    static void onEvent(platform::Control& control, std::weak_ptr<const void> alive, std::function<void()> action,
                        unsigned events = 0);
    // The transparent touch layer at `frame`, sized with its host, taking
    // the taps and pans; made at the first call (a later `frame` is not used).
    const std::shared_ptr<platform::Control>& touchLayer(const platform::Rect& frame);
    const std::shared_ptr<platform::Control>& touchLayer() const { return touchLayer_; }
    // The controls' views, what closes with them and their time. Standing
    // shown, the controls' first time starts.
    void registerViews(Views views);
    // The controls show: their views (the tip's only, for `Reason::Tip`)
    // show, take touches and, when registered so, come to the front; what
    // closes with them closes when registered so. A tap starts their time;
    // a tip stops it (its bar stays until the tip goes); asked, the time is
    // left as it is.
    void show(Reason why = Reason::Asked);
    // The controls hide: what closes with them closes, their views hide, the
    // time stops.
    void hide();
    // A list opened over the shown controls covers what is registered so:
    // it hides while the list is there; uncovered, it shows again if the
    // controls are shown. The state stays as it is; the controls' next show
    // shows everything.
    void cover(bool covered);
    // `view`, one of those registered, hides and stays hidden while the
    // controls stand as they are; their next show (not a tip's) shows it.
    void hideUntilShown(const ViewPtr& view);
    // Shown, for any reason (a first-use tip's bar too).
    bool isShown() const { return shown_; }
    // Shown for a first-use tip: its bar alone.
    bool showsTipAlone() const { return shown_ && reason_ == Reason::Tip; }
    // The player let its controls go (its resources released): their time
    // stops and they stand as they are.
    void stop();
    // Their full time starts again from now (a running time stops first),
    // whatever they show.
    void restart();
    // Whether their time runs: when it runs out, with no finger on the
    // controls, the player hears `timeUp`.
    bool hideTimerRuns() const;

    // ---- The lock
    // The lock button locked (selected) or free.
    void setLocked(bool locked);
    bool isLocked() const;
    // The lock's turn: locked becomes free and free locked. The state it
    // turned to.
    bool turnLock();

    // ---- The volume
    // The volume slider's value, 0 to 1 (0 without one).
    double volumeLevel() const;
    // The volume picture: sound or none.
    void showSound(bool sound);
    // The volume picture follows the slider: sound while it is above nothing.
    void followVolume();
    // The volume moved by a vertical pan's speed (points a second), as a
    // finger on the slider moves it.
    void verticalMoved(double velocityY);

    std::shared_ptr<const platform::Button> lockButton() const { return lockButton_; }
    std::shared_ptr<const platform::Slider> volumeSlider() const { return volumeSlider_; }
    std::shared_ptr<const platform::ImageView> volumeLogo() const { return volumeLogo_; }

private:
    Look look_;
    Hooks hooks_;
    // What the controls' targets hold of the panels: gone with them.
    std::shared_ptr<KQPlayerControlPanels*> self_;
    ViewPtr topBar_, bottomBar_, lockPanel_, volumePanel_;
    std::shared_ptr<platform::Button> lockButton_;
    std::shared_ptr<platform::VolumeView> volumeView_;
    std::shared_ptr<platform::Slider> volumeSlider_;
    std::shared_ptr<platform::ImageView> volumeLogo_;
    std::shared_ptr<platform::Control> touchLayer_;
    bool shown_ = true;
    Reason reason_ = Reason::Asked;
    Views views_;
    // What stays hidden until the next show.
    std::vector<platform::View*> heldBack_;
    std::shared_ptr<platform::Timer> hideTimer_;
    // The views whose touches the machine watches, and how many of those
    // watches a finger now holds.
    std::vector<platform::View*> watched_;
    int fingers_ = 0;
    // Their time ran out while a finger held them.
    bool ranOutHeld_ = false;
    // Its watches of touches never fail for another recogniser.
    std::shared_ptr<platform::GestureRecognizerDelegate> watchDelegate_;

    bool isHeldBack(const ViewPtr& view) const;
    // The touches on `view` and its subviews are watched (once).
    void watchTouches(const ViewPtr& view);
    // A finger came on the controls, or went.
    void fingerDown();
    void fingerUp();
    // The time starts again (`seconds`); a running timer stops first.
    void restartHideTimer(double seconds);
    void stopHideTimer();

    ViewPtr bar(const platform::Rect& frame, double shadeWidth, double shadeHeight, bool barColour);
};

// A pan over a player's picture, by the one rule every player follows: a pan
// that starts more up or down than across (strictly) is vertical to its end,
// and each change of a vertical pan moves the volume by its vertical speed.
class KQPicturePan {
public:
    // The pan in `state` at `velocity`: its start decides its direction; a
    // change of a vertical pan hands `verticalMoved` the vertical speed.
    void follow(platform::GestureState state, const platform::Point& velocity,
                const std::function<void(double)>& verticalMoved);
    // Vertical, as its last start decided (not before one).
    bool isVertical() const { return vertical_; }

private:
    bool vertical_ = false;
};
