#pragma once
// The replay player's controls overlay: the transparent touch layer, the top
// bar (back, title, definition choice, related videos), the bottom bar (play,
// next, the progress slider and times, download, favourite, share), the lock
// panel at the left edge, the volume panel at the right, and the first-use
// tips. The player builds it once when its view loads; its buttons call the
// player's operations, and the player's timers (hiding the controls,
// refreshing the progress) are kept here beside the views they drive.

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
class KQRecoderViewController;
class Model;

class KQReplayControls {
public:
    KQReplayControls() = default;
    KQReplayControls(const KQReplayControls&) = delete;
    KQReplayControls& operator=(const KQReplayControls&) = delete;
    // Both timers stop.
    ~KQReplayControls();

    // Builds the overlay into `screen`'s view, in the order it is drawn: the
    // touch layer, the top bar, the bottom bar, the pan on the touch layer,
    // the lock and volume panels. The controls call `screen`'s operations.
    void build(KQRecoderViewController& screen);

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

    std::shared_ptr<platform::Control> mediaControl;
    std::shared_ptr<platform::View> topViewBG;
    std::shared_ptr<platform::View> bottomViewBG;
    std::shared_ptr<platform::View> collectView;
    std::shared_ptr<platform::View> volumeBgView;
    std::shared_ptr<platform::Label> name;
    std::shared_ptr<platform::Button> playButton;
    std::shared_ptr<platform::Button> nextButton;
    std::shared_ptr<platform::Slider> mediaSlider;
    std::shared_ptr<platform::Label> currentLabel;
    std::shared_ptr<platform::Label> endTime;
    std::shared_ptr<platform::Button> downloadButton;
    std::shared_ptr<platform::Button> collectButton;
    std::shared_ptr<platform::Button> shareButton;
    std::shared_ptr<platform::Button> lockButton;
    std::shared_ptr<platform::Slider> mpVolumeSlider;
    std::shared_ptr<platform::ImageView> volumeLogoImage;
    // The definition choice: the title button with its arrow, and the list
    // of the two definitions under it.
    std::shared_ptr<platform::Button> definationTitleButton;
    std::shared_ptr<platform::Button> triangleButton;
    std::shared_ptr<platform::View> bgDefinationView;
    std::shared_ptr<platform::Button> highQuietyBtn;
    std::shared_ptr<platform::ImageView> newbieProgressImageView;
    std::shared_ptr<platform::PanGestureRecognizer> pan;

    // While the controls are hidden.
    bool mediaHide = false;
    // The current pan's direction: 0 horizontal, 1 vertical.
    int panDirectionValue = 0;

private:
    // The hide timer (at most one) and the progress refresh's timer.
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::Timer> refreshTimer_;

    std::shared_ptr<platform::Button> buildTopBar(KQRecoderViewController& screen);
    void buildBottomBar(KQRecoderViewController& screen, platform::Button& back);
    void buildSideControls(KQRecoderViewController& screen);
    std::shared_ptr<platform::Button> relatedButton;
    std::shared_ptr<platform::VolumeView> volumeView;
    std::shared_ptr<platform::Button> standardQuietyBtn;
    std::shared_ptr<platform::ImageView> newbieVolumeImageView;
};
