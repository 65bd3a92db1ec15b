#pragma once
// The replay player's controls overlay: the transparent touch layer, the top
// bar (back, title, definition choice, related videos), the bottom bar (play,
// next, the progress slider and times, download, favourite, share), the lock
// panel at the left edge, the volume panel at the right, and the first-use
// tips. The player builds it once when its view loads, telling it what the
// video has (Setup); the player is its host (KQReplayControlsHost).
//
// The overlay draws and lays out; every touch on it, and the time, is
// reported to the host's operation of the same name (a button's tap, the
// slider's touch, a pan or a tap over the picture, the lock, the volume
// slider, the controls' time running out), which decides and tells the
// overlay what to show (playing or paused, the progress, the definition
// and its list, the favourite mark, the download queued, whether next and
// related are available). Showing and hiding is the machine both players'
// controls share (KQPlayerControlPanels, reached through `machine()`): the
// overlay registers with it its four panels, the related list (a finger on
// it holds the controls), that the definition list closes when they show
// or hide, its first 2 s and its 5 s. The progress refresh's timer is kept
// here beside the views it drives.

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

// The replay player as its controls overlay reports to it: each control,
// the touch layer's tap and pan, the lock, the volume slider and the
// controls' time reach the operation that answers it.
class KQReplayControlsHost {
public:
    // The bars' buttons.
    virtual void doBack() = 0;
    virtual void doPlay() = 0;
    virtual void makeNextStadium() = 0;
    virtual void downloadVideo() = 0;
    virtual void shareVideo() = 0;
    virtual void clickCollectVideo() = 0;
    virtual void showSelectList() = 0;
    // The definition title and its arrow; the list's two entries.
    virtual void showDefinationList() = 0;
    virtual void switchtoSuperHightQuiety() = 0;
    virtual void switchtoHQuiety() = 0;
    // The progress slider: its value changed while dragged, held, let go inside.
    virtual void changeSlider() = 0;
    virtual void touchDownSlider() = 0;
    virtual void touchUpSlider() = 0;
    // The touch layer's pan and tap, and the controls' time run out.
    virtual void panDirection(platform::GestureRecognizer& recogniser) = 0;
    virtual void showOrHide() = 0;
    virtual void hide() = 0;
    // The lock button; the volume slider moved.
    virtual void lockScreen() = 0;
    virtual void setVolumeLogoImage() = 0;

protected:
    ~KQReplayControlsHost() = default;
};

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
        // The related list laid over the controls: a finger on it holds them
        // as a finger on them does.
        std::shared_ptr<platform::View> relatedList;
    };
    KQReplayControls();
    KQReplayControls(const KQReplayControls&) = delete;
    KQReplayControls& operator=(const KQReplayControls&) = delete;
    // Both timers stop.
    ~KQReplayControls();

    // Builds the overlay into `view` (the player's view), in the order it is
    // drawn: the touch layer, the top bar, the bottom bar, the pan on the
    // touch layer, the lock and volume panels; what happens on it is
    // reported to `host` while the host lasts. The controls hide by
    // themselves after the first delay.
    void build(platform::View& view, const Setup& setup, std::weak_ptr<KQReplayControlsHost> host);

    // ---- Showing and hiding, the lock and the volume: the machine's
    KQPlayerControlPanels& machine() { return panels_; }
    const KQPlayerControlPanels& machine() const { return panels_; }

    // Both timers stop: the hide timer and the progress refresh.
    void stopTimers();
    // The progress slider's value, in seconds.
    double sliderValue() const;
    // The definition list under the title opens in 0.1 s / closes.
    void openDefinitionList();
    void closeDefinitionList();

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
    // A video chosen in the related list starts: the controls show (the
    // list no longer covers the bars), play shows playing, next looks
    // available.
    void showChosenVideo();
    // The next video starts: next waits (dimmed, no touches) until the
    // player finds whether there is another, the progress refresh stops.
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
    // The player the overlay reports to, and the view it stands in.
    std::weak_ptr<KQReplayControlsHost> host_;
    platform::View* view_ = nullptr;
    // The touch layer, the shown state and its hide timer, the bars, the lock
    // panel and the volume panel (the lock's state and the volume).
    KQPlayerControlPanels panels_;
    // What the controls' own actions hold of the overlay: it is gone once the
    // overlay is (a view can outlive it).
    std::shared_ptr<KQReplayControls*> self_;
    // The progress refresh's timer.
    std::shared_ptr<platform::Timer> refreshTimer_;

    // A control event (touch up inside when not named) runs the host's
    // `operation` while the overlay and the host last.
    void report(const std::shared_ptr<platform::Control>& control, void (KQReplayControlsHost::*operation)(),
                unsigned events = 0);
    KQPlayerControlPanels::Hooks machineHooks();
    std::shared_ptr<platform::Button> buildTopBar(platform::View& view, const Setup& setup);
    void buildBottomBar(platform::View& view, const Setup& setup, platform::Button& back);
    void buildSideControls(platform::View& view, const Setup& setup);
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
