#pragma once
// The replay player's controls overlay: the transparent touch layer, the top
// bar (back, title, definition choice, related videos), the bottom bar (play,
// next, the progress slider and times, download, favourite, share), the lock
// panel at the left edge, the volume panel at the right, and the first-use
// tips. The player builds it once when its view loads, telling it what the
// video has (Setup) and what each control does (Actions: each calls the
// player's operation of that name); the player's timers (hiding the
// controls, refreshing the progress) are kept here beside the views they
// drive. It knows nothing else of the player.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Control;
class ImageView;
class Label;
class PanGestureRecognizer;
class Slider;
class Timer;
class View;
class VolumeView;
}  // namespace platform
class Model;
namespace platform {
class GestureRecognizer;
}

class KQReplayControls {
public:
    // The next-video button's and the related-videos button's tags.
    static constexpr int kNextButtonTag = 990;
    static constexpr int kRelatedButtonTag = 270;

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
    // What the controls do, each the player's operation of that name.
    struct Actions {
        std::function<void()> showOrHide, doBack, showSelectList, showDefinationList, switchtoSuperHightQuiety,
            switchtoHQuiety, doPlay, makeNextStadium, touchDownSlider, touchUpSlider, downloadVideo, clickCollectVideo,
            shareVideo, lockScreen, setVolumeLogoImage;
        std::function<void(platform::GestureRecognizer&)> panDirection;
    };

    KQReplayControls() = default;
    KQReplayControls(const KQReplayControls&) = delete;
    KQReplayControls& operator=(const KQReplayControls&) = delete;
    // Both timers stop.
    ~KQReplayControls();

    // Builds the overlay into `host` (the player's view), in the order it is
    // drawn: the touch layer, the top bar, the bottom bar, the pan on the
    // touch layer, the lock and volume panels.
    void build(platform::View& host, const Setup& setup, const Actions& actions);

    // The top bar, the bottom bar, the lock panel and the volume panel.
    void setPanelsHidden(bool hidden);
    // Brings the touch layer, the bars, the panels and then `list` to the
    // front of `host`, those of them that `host` holds.
    void bringToFront(platform::View& host, const std::shared_ptr<platform::View>& list);
    // The title: the entry's venue and title, or `fallback` without an entry.
    void showTitle(const std::shared_ptr<Model>& entry, const std::string& fallback);
    // The elapsed time, and, once the duration is known, the total time and
    // the slider.
    void showProgress(double position, double duration);
    // The two first-use tips over the touch layer, for a view `width` by
    // `height` (landscape).
    void addNewbieTips(double width, double height);
    void removeNewbieTips();
    // The play button shows playing (the pause picture) or paused (the play
    // picture), and takes touches or not.
    void showPlaying(bool playing);
    void setPlayEnabled(bool enabled);
    // The panels show (`showPanels`) or hide (`hidePanels`), closing the
    // definition list, and `mediaHide` says so.
    void showPanels();
    void hidePanels();
    bool mediaHide() const { return mediaHide_; }
    // The hide timer: `timeUp` runs once `seconds` have passed; a running
    // timer stops first.
    void startHideTimer(double seconds, std::function<void()> timeUp);
    void stopHideTimer();
    // The progress refresh: `tick` runs once `seconds` have passed; a
    // pending one stops first.
    void scheduleRefresh(double seconds, std::function<void()> tick);
    void cancelRefresh();
    // The definition list under the title closes; opens under the title in
    // 0.1 s, on `host`.
    void closeDefinitionList();
    void openDefinitionList(platform::View& host);
    // The definition shown: `title` on the title button, the chosen one red
    // and the other grey in the list.
    void showDefinition(const std::string& title, bool high);
    // The title button takes touches and the arrow shows when the list is offered.
    void offerDefinitionList(bool offer);

    const std::shared_ptr<platform::Control>& mediaControl() const { return mediaControl_; }
    const std::shared_ptr<platform::View>& topViewBG() const { return topViewBG_; }
    const std::shared_ptr<platform::View>& bottomViewBG() const { return bottomViewBG_; }
    const std::shared_ptr<platform::View>& collectView() const { return collectView_; }
    const std::shared_ptr<platform::View>& volumeBgView() const { return volumeBgView_; }
    const std::shared_ptr<platform::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<platform::Slider>& mediaSlider() const { return mediaSlider_; }
    const std::shared_ptr<platform::Label>& currentLabel() const { return currentLabel_; }
    std::shared_ptr<const platform::Label> endTime() const { return endTime_; }
    const std::shared_ptr<platform::Button>& downloadButton() const { return downloadButton_; }
    const std::shared_ptr<platform::Button>& collectButton() const { return collectButton_; }
    const std::shared_ptr<platform::Button>& lockButton() const { return lockButton_; }
    const std::shared_ptr<platform::Slider>& mpVolumeSlider() const { return mpVolumeSlider_; }
    const std::shared_ptr<platform::ImageView>& volumeLogoImage() const { return volumeLogoImage_; }
    // What the definition choice shows, read only: the title button with
    // its arrow, and the list of the two definitions under it; and the
    // first-use tip while it is shown.
    std::shared_ptr<const platform::Button> definationTitleButton() const { return definationTitleButton_; }
    std::shared_ptr<const platform::Button> triangleButton() const { return triangleButton_; }
    std::shared_ptr<const platform::View> bgDefinationView() const { return bgDefinationView_; }
    std::shared_ptr<const platform::Button> highQuietyBtn() const { return highQuietyBtn_; }
    std::shared_ptr<const platform::ImageView> newbieProgressImageView() const { return newbieProgressImageView_; }

private:
    // While the controls are hidden.
    bool mediaHide_ = false;
    // The hide timer (at most one) and the progress refresh's timer.
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::Timer> refreshTimer_;

    std::shared_ptr<platform::Button> buildTopBar(platform::View& host, const Setup& setup, const Actions& actions);
    void buildBottomBar(platform::View& host, const Setup& setup, const Actions& actions, platform::Button& back);
    void buildSideControls(platform::View& host, const Setup& setup, const Actions& actions);
    std::shared_ptr<platform::Control> mediaControl_;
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
    std::shared_ptr<platform::Button> lockButton_;
    std::shared_ptr<platform::Slider> mpVolumeSlider_;
    std::shared_ptr<platform::ImageView> volumeLogoImage_;
    std::shared_ptr<platform::Button> definationTitleButton_;
    std::shared_ptr<platform::Button> triangleButton_;
    std::shared_ptr<platform::View> bgDefinationView_;
    std::shared_ptr<platform::Button> highQuietyBtn_;
    std::shared_ptr<platform::ImageView> newbieProgressImageView_;
    std::shared_ptr<platform::PanGestureRecognizer> pan_;
    std::shared_ptr<platform::Button> relatedButton;
    std::shared_ptr<platform::VolumeView> volumeView;
    std::shared_ptr<platform::Button> standardQuietyBtn;
    std::shared_ptr<platform::ImageView> newbieVolumeImageView;
};
