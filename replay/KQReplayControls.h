#pragma once
// The replay player's controls overlay: the transparent touch layer, the top
// bar (back, title, definition choice, related videos), the bottom bar (play,
// next, the progress slider and times, download, favourite, share), the lock
// panel at the left edge, the volume panel at the right, and the first-use
// tips. The player builds it once when its view loads, telling it what the
// video has (Setup) and what it wants to hear (Actions).
//
// The overlay answers its own taps and pans: it opens and closes the
// definition list, keeps the lock and the volume, and shows what the player
// tells it (playing or paused, the
// progress, the definition, the favourite mark, the download queued, whether
// next and related are available). The player hears only what the page
// decides: play or pause, a seek, next, back, download, share, favourite,
// a definition chosen, the related list, and that the controls hid. Showing
// and hiding is the machine both players' controls share
// (KQPlayerControlPanels, reached through `machine()`): the overlay
// registers with it its four panels, that the definition list closes when
// they show or hide, and its 5 s. The progress refresh's timer is kept here
// beside the views it drives.

#include <functional>
#include <memory>
#include <string>

#include "widgets/KQPlayerControlPanels.h"

namespace platform {
class Button;
class Control;
class GestureRecognizer;
class ImageView;
class Label;
class PanGestureRecognizer;
class Slider;
class Timer;
class View;
}  // namespace platform
class Model;

class KQReplayControls {
public:
    // The next-video button's and the related-videos button's tags.
    static constexpr int kNextButtonTag = 990;
    static constexpr int kRelatedButtonTag = 270;
    // The hide timer's delay after a show, a seek, play or pause, and the
    // first one, once the overlay is built.
    static constexpr double kHideDelay = 5.0;
    static constexpr double kFirstHideDelay = 2.0;
    // The progress refresh's interval.
    static constexpr double kRefreshInterval = 0.5;

    // What the overlay shows of the video and the player it is built for.
    struct Setup {
        // The player's landscape width and height.
        double width = 0, height = 0;
        // Single-video mode: no related list, no definition choice, no next button.
        bool singleVideo = false;
        // A game's full playback: no favourite button.
        bool playBack = false;
        // The definitions the video has.
        bool hasHigh = false, hasStandard = false;
        // Already in the offline cache (for the user logged in): the
        // download button is off.
        bool cached = false;
        // The title: the entry's venue and title, or `title` without an entry.
        std::shared_ptr<Model> entry;
        std::string title;
    };
    // What the player hears: the page-level events of the controls.
    struct Actions {
        // The play button: the player plays or pauses, as it stands.
        std::function<void()> playPause;
        // The slider let go at `seconds`; a horizontal pan's step forward or back.
        std::function<void(double seconds)> seekTo;
        std::function<void(bool forward)> seekStep;
        std::function<void()> next, back, download, share, favourite;
        // The related-videos button.
        std::function<void()> relatedList;
        // A definition of the list chosen ("超清" when `high`, else "高清").
        std::function<void(bool high)> definitionChosen;
        // The controls hid (a tap or their timer): what shows with them closes.
        std::function<void()> hidden;
    };

    KQReplayControls();
    KQReplayControls(const KQReplayControls&) = delete;
    KQReplayControls& operator=(const KQReplayControls&) = delete;
    // Both timers stop.
    ~KQReplayControls();

    // Builds the overlay into `host` (the player's view), in the order it is
    // drawn: the touch layer, the top bar, the bottom bar, the pan on the
    // touch layer, the lock and volume panels. The volume's icon follows the
    // device's volume from then on, and the controls hide by themselves
    // after the first delay.
    void build(platform::View& host, const Setup& setup, Actions actions);

    // ---- Showing and hiding: the machine's (a tap on the touch layer shows
    // the controls for the full delay or hides them; hidden, `hidden` is heard)
    KQPlayerControlPanels& machine() { return panels_; }
    const KQPlayerControlPanels& machine() const { return panels_; }

    // ---- Its own taps and pans (each also what a control of it does) ----------
    // Both timers stop: the hide timer and the progress refresh.
    void stopTimers();
    // The play button: `playPause` is heard, the controls stay the full delay.
    void tapPlay();
    // The slider: held, the progress refresh and the hide timer stop; let
    // go, with a network, `seekTo` the slider's value and the full delay.
    void touchDownSlider();
    void touchUpSlider();
    // The touch layer's pan: shows the controls; a vertical one moves the
    // volume, a horizontal one ends in a step (`seekStep`) when there is a
    // network; the controls then stay the full delay.
    void panDirection(platform::GestureRecognizer& recogniser);
    // A swipe (the platform's swipe direction): with a network, left or
    // right asks for a step back or forward (`seekStep`), and any swipe
    // shows or hides the controls; true when it asked for a step.
    bool swipe(unsigned direction);
    // The volume moved by a vertical pan's speed (points a second), as a
    // finger on the volume slider moves it.
    void verticalMoved(double velocityY);
    // The speaker icon from the volume slider.
    void setVolumeLogoImage();
    // The lock button: locked to the orientation the screen stands in, or free.
    void lockScreen();
    // The orientation the lock holds (the platform's orientation number), -1 unlocked.
    int lockedOrientation() const { return lockedOrientation_; }
    // The definition list under the title opens in 0.1 s / closes.
    void openDefinitionList();
    void closeDefinitionList();
    // A definition of the list chosen: the list closes, the title and the
    // list show it, and `definitionChosen` is heard.
    void chooseDefinition(bool high);

    // ---- What the player tells it ---------------------------------------------------
    // Brings the touch layer, the bars, the panels and then `list` to the
    // front of the host, those of them that the host holds.
    void bringToFront(const std::shared_ptr<platform::View>& list);
    // The title: the entry's venue and title, or `fallback` without an entry.
    void showTitle(const std::shared_ptr<Model>& entry, const std::string& fallback);
    // One pass of the progress refresh: the elapsed time, and, once the
    // duration is known, the total time and the slider; `nextPass` runs
    // after the refresh interval (without one the refresh stops).
    void showProgress(double position, double duration, std::function<void()> nextPass = nullptr);
    // The two first-use tips over the touch layer, for a view `width` by
    // `height` (landscape), on the first five visits only (counted in the
    // user defaults under kNewbieKey).
    static constexpr const char* kNewbieKey = "KQ_NewbieVisitCount_Record_Key";
    void addNewbieTips(double width, double height);
    void removeNewbieTips();
    // The play button shows playing (the pause picture) or paused (the play
    // picture, and the progress refresh stops), and takes touches or not.
    void showPlaying(bool playing);
    void setPlayEnabled(bool enabled);
    // A video that cannot be played: paused, the play button takes touches
    // (it tries again) and the controls show.
    void showCannotPlay();
    // A video chosen in the related list starts: the controls show (what
    // the list, still open, covers stays under it), play shows playing,
    // next looks available, and the controls stay the full delay.
    void showChosenVideo();
    // The next video starts: next waits (dimmed, no touches) until the
    // player finds whether there is another, the progress refresh stops,
    // and the controls stay the full delay.
    void showNextStarting();
    // Play, next and the slider take touches at full strength, or dimmed
    // (alpha 0.6) not at all.
    void setPlaybackEnabled(bool enabled);
    // Next and related videos are offered (shown) or not, with a list of
    // more than one video.
    void setRelatedOffered(bool offered);
    // The next button can be used (full strength, takes touches) or not
    // (dimmed, no touches).
    void setNextAvailable(bool available);
    // The next button looks available again (full strength); it takes
    // touches once setNextAvailable says so.
    void brightenNext();
    // The favourite mark: marked (the full heart) or not.
    void showFavourite(bool favourite);
    // The video is queued for download: its button goes.
    void showDownloadQueued();
    // The progress refresh stops.
    void cancelRefresh();
    // The definition shown: `title` on the title button, the chosen one red
    // and the other grey in the list.
    void showDefinition(const std::string& title, bool high);
    // The title button takes touches and the arrow shows when the list is offered.
    void offerDefinitionList(bool offer);

    // While the controls are hidden.
    bool mediaHide() const { return !panels_.isShown(); }
    // The touch layer, on which the player's alerts and toasts show.
    const std::shared_ptr<platform::Control>& mediaControl() const { return panels_.touchLayer(); }

    // The panels, read only: the bars, the lock panel and the volume panel.
    std::shared_ptr<const platform::View> topViewBG() const { return topViewBG_; }
    std::shared_ptr<const platform::View> bottomViewBG() const { return bottomViewBG_; }
    std::shared_ptr<const platform::View> collectView() const { return collectView_; }
    std::shared_ptr<const platform::View> volumeBgView() const { return volumeBgView_; }

private:
    // What the player hears, and the view the overlay stands in.
    Actions actions_;
    platform::View* host_ = nullptr;
    // The orientation the lock holds, -1 unlocked.
    int lockedOrientation_ = -1;
    // The touch layer, the shown state and its hide timer, the bars, the lock
    // panel and the volume panel (the lock's state and the volume).
    KQPlayerControlPanels panels_;
    // What the controls' own actions hold of the overlay: it is gone once the
    // overlay is (a view can outlive it).
    std::shared_ptr<KQReplayControls*> self_;
    // The progress refresh's timer.
    std::shared_ptr<platform::Timer> refreshTimer_;

    // A control event (touch up inside when not named) runs `action` on the
    // overlay while it lasts.
    void on(const std::shared_ptr<platform::Control>& control, void (KQReplayControls::*action)(), unsigned events = 0);
    // A tap on `control` tells the player `event`.
    void relay(const std::shared_ptr<platform::Control>& control, std::function<void()> Actions::*event);
    // Runs `event` of the actions when the player listens to it.
    static void tell(const std::function<void()>& event);
    void chooseHigh() { chooseDefinition(true); }
    void chooseStandard() { chooseDefinition(false); }
    KQPlayerControlPanels::Hooks machineHooks();
    std::shared_ptr<platform::Button> buildTopBar(platform::View& host, const Setup& setup);
    void buildBottomBar(platform::View& host, const Setup& setup, platform::Button& back);
    void buildSideControls(platform::View& host, const Setup& setup);
    std::shared_ptr<platform::View> topViewBG_;
    std::shared_ptr<platform::View> bottomViewBG_;
    std::shared_ptr<platform::View> collectView_;
    std::shared_ptr<platform::View> volumeBgView_;
    std::shared_ptr<platform::Label> name_;
    std::shared_ptr<platform::Button> playButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::Slider> mediaSlider_;
    std::shared_ptr<platform::Label> currentLabel_;
    std::shared_ptr<platform::Label> endTime_;
    std::shared_ptr<platform::Button> downloadButton_;
    std::shared_ptr<platform::Button> collectButton_;
    std::shared_ptr<platform::Button> shareButton_;
    std::shared_ptr<platform::Button> definationTitleButton_;
    std::shared_ptr<platform::Button> triangleButton_;
    std::shared_ptr<platform::View> bgDefinationView_;
    std::shared_ptr<platform::Button> highQuietyBtn_;
    std::shared_ptr<platform::ImageView> newbieProgressImageView_;
    std::shared_ptr<platform::Button> relatedButton;
    std::shared_ptr<platform::Button> standardQuietyBtn;
    std::shared_ptr<platform::ImageView> newbieVolumeImageView;
};
