#pragma once
// The live player's controls over the full-screen picture: the top bar (back
// button, title, quality and statistics buttons, which the player adds), the
// bottom bar (pause, praise with its count, favourite, share, back to half
// screen), the lock panel on the left and the volume panel on the right,
// which a vertical pan over the picture drives. They show on a tap and hide
// when their 3 s run out; in half screen they stay hidden.
//
// The controls lay themselves out on the player's view (`host`) and hand
// every touch to the player through `Actions`.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class PanGestureRecognizer;
class Slider;
class Timer;
class View;
}  // namespace platform

class KQLiveControls {
public:
    using ViewPtr = std::shared_ptr<platform::View>;

    // The tags of the quality title and arrow buttons of the top bar and of
    // its title label.
    static constexpr int kDefinitionTitleTag = 900007;
    static constexpr int kDefinitionArrowTag = 900008;

    struct Actions {
        std::function<void()> back;
        std::function<void(platform::Button*)> pause;
        std::function<void(platform::Button*)> lock;
        std::function<void(platform::Button*)> praise;
        std::function<void(platform::Button*)> favourite;
        std::function<void()> share;
        std::function<void()> statistics;
        // The controls' time ran out.
        std::function<void()> timeUp;
    };

    KQLiveControls(std::weak_ptr<platform::View> host, Actions actions);
    ~KQLiveControls();

    // The longer and the shorter side of the player's view.
    double hostWidth() const;
    double hostHeight() const;

    // The panels, made at the first call.
    const ViewPtr& topBar();
    const ViewPtr& bottomBar();
    const ViewPtr& lockPanel();
    const ViewPtr& volumePanel();

    // The top bar's title and back button.
    void addTitleAndBack(const std::string& title);
    // The head-to-head statistics button on the top bar; a second call
    // replaces the first.
    void addStatisticsButton();
    // The lock button on the lock panel.
    void addLockButton();
    // The volume slider turned upright and the volume picture under it.
    void buildVolumePanel();
    void addPauseButton();
    void addBackToHalfScreenButton();
    // Praise, favourite and share, left of the back-to-half-screen button.
    void addBarButtons(bool favourited, const std::string& praiseCount);
    // The praise button and count: red and no longer touchable once praised;
    // more than 999 shows "999+".
    void showPraise(bool praised, const std::string& count);
    void showFavourite(bool favourited);
    // The volume picture: sound or none.
    void showVolumeLevel();
    // A pan over the picture (its velocity in `in`): upward or downward
    // moves the volume.
    void pan(platform::PanGestureRecognizer& pan, platform::View* in);
    void verticalMoved(double velocity);
    // Both bars 50 high across the view.
    void layoutBars();

    // The controls' time starts again; stopping it keeps them shown.
    void restartHideTimer();
    void stopHideTimer();
    // The pause and back-to-half-screen buttons greyed and untouchable.
    void disable();

    // On a tap: the panels and the pause button show and come to the front,
    // and their time starts again.
    void show();
    // On a tap, or when their time is up: everything hides and the time stops.
    void hide();
    // The panels hide (the pause button stays as it is).
    void hidePanels();
    void showPauseButton();
    // The stream ended: the pause button no longer takes touches.
    void stopPauseTouches();
    // The lock button released, or pressed.
    void unlock();
    bool isLocked() const;
    // The head-to-head statistics button hides under the first-use tip.
    void setStatisticsButtonHidden(bool hidden);

    std::shared_ptr<const platform::Button> pauseButton() const { return pauseButton_; }
    std::shared_ptr<const platform::Button> backToHalfScreenButton() const { return backToHalfScreenButton_; }
    std::shared_ptr<const platform::Button> lockButton() const { return lockButton_; }
    const std::shared_ptr<platform::Button>& batterButton() const { return batterButton_; }
    std::shared_ptr<const platform::Button> praiseButton() const { return praiseButton_; }
    std::shared_ptr<const platform::Label> praiseLabel() const { return praiseLabel_; }
    std::shared_ptr<const platform::Button> collectButton() const { return collectButton_; }
    std::shared_ptr<const platform::Button> shareButton() const { return shareButton_; }
    std::shared_ptr<const platform::Slider> mpVolumeSlider() const { return mpVolumeSlider_; }
    std::shared_ptr<const platform::ImageView> volumeLogoImage() const { return volumeLogoImage_; }
    // The controls are hidden.
    bool mediaHide() const { return mediaHide_; }

private:
    std::shared_ptr<platform::Button> pauseButton_;
    std::shared_ptr<platform::Button> backToHalfScreenButton_;
    std::shared_ptr<platform::Button> lockButton_;
    std::shared_ptr<platform::Button> batterButton_;
    ViewPtr praiseView_;
    std::shared_ptr<platform::Button> praiseButton_;
    std::shared_ptr<platform::Label> praiseLabel_;
    std::shared_ptr<platform::Button> collectButton_;
    std::shared_ptr<platform::Button> shareButton_;
    std::shared_ptr<platform::Slider> mpVolumeSlider_;
    std::shared_ptr<platform::ImageView> volumeLogoImage_;
    bool mediaHide_ = false;
    std::weak_ptr<platform::View> host_;
    Actions actions_;
    ViewPtr topBar_, bottomBar_, lockPanel_, volumePanel_;
    std::shared_ptr<platform::Timer> hideTimer_;
    // 1 while a pan moves vertically.
    int panDirection_ = 0;
    static constexpr int kTitleTag = 330;
    static constexpr double kHideDelay = 3.0;
};
