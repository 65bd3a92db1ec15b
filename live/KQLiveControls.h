#pragma once
// The live player's controls over the full-screen picture: the transparent
// touch layer, the top bar (back button, title, quality title and arrow, and
// the statistics button), the bottom bar (pause, praise with its count,
// favourite, share, back to half screen), the lock panel on the left and the
// volume panel on the right, the quality list under the top bar, and the
// first-use tip. The player builds them once when its view loads, telling
// them what they show (Setup) and what it wants to hear (Actions).
//
// The controls answer their own taps: a tap on the touch layer shows or
// hides them, their 3 s timer hides them, a vertical pan moves the volume,
// the lock button locks the full-screen container's orientation, the
// quality title and arrow open and close the quality list. The touch
// layer, the shown/hidden state and its timer are the machine both
// players' controls share (KQPlayerControlPanels). Whenever the controls
// hide the quality list closes; what lies over the picture follows their
// shown state through `Actions::shownChanged`. The player hears only the
// page-level events, with their values (the quality chosen).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "widgets/KQPlayerControlPanels.h"

namespace platform {
class Button;
class Control;
class ImageView;
class Label;
class PanGestureRecognizer;
class Slider;
class Timer;
class View;
}  // namespace platform
class KQLiveQualityMenu;
class KQMovieSuperViewController;
class Model;

class KQLiveControls {
public:
    using ViewPtr = std::shared_ptr<platform::View>;

    // The controls' time after a show or a touch on them.
    static constexpr double kHideDelay = 3.0;

    // What the player hears: the page's own events.
    struct Actions {
        // The back button and the back-to-half-screen button.
        std::function<void()> back;
        std::function<void()> pause;
        std::function<void()> praise;
        std::function<void()> favourite;
        std::function<void()> share;
        std::function<void()> statistics;
        // A quality of the quality list chosen ("超清", "高清" or "标清").
        std::function<void(const std::string& quality)> qualityChosen;
        // The top bar shows (the controls, or the first-use tip with its
        // bar) or went; `byTap` when a tap on the picture hid the controls.
        std::function<void(bool barsShown, bool byTap)> shownChanged;
    };
    // What the controls show.
    struct Setup {
        // The top bar's title.
        std::string title;
        // The head-to-head statistics button on the top bar.
        bool statistics = true;
        // Built in full screen, they show for their time; else they hide.
        bool fullScreen = false;
    };

    // The first-use tip shows on at most this many players (counted in the
    // user defaults under kNewbieKey).
    static constexpr const char* kNewbieKey = "KQ_NewbieVisitCount_Live_Key";
    static constexpr int kNewbieTipShows = 5;

    KQLiveControls();
    KQLiveControls(const KQLiveControls&) = delete;
    KQLiveControls& operator=(const KQLiveControls&) = delete;
    ~KQLiveControls();

    // Builds the controls into `host` (the player's view), in the order they
    // are drawn: the bars with their title, buttons and quality title, the
    // lock and volume panels (the volume hidden), the touch layer, and the
    // quality list (hidden); then they show for their time in full screen,
    // or hide.
    void build(const std::shared_ptr<platform::View>& host, const Setup& setup, Actions actions);

    // The longer and the shorter side of the player's view.
    double hostWidth() const;
    double hostHeight() const;

    // ---- The panels and their buttons as built
    const ViewPtr& topBar();
    const ViewPtr& bottomBar();
    const ViewPtr& lockPanel();
    const ViewPtr& volumePanel();
    // The head-to-head statistics button on the top bar; a second call
    // replaces the first.
    void addStatisticsButton();
    // The pause button as built: playing, touchable, at full strength.
    void resetPauseButton();
    // The back-to-half-screen button as built: touchable, at full strength.
    void resetBackToHalfScreenButton();
    // The touch layer to the front of the player's view, and the top bar
    // in front of it (a new picture lies over them until it goes back).
    void bringTouchLayerToFront();
    // The quality list closes; the quality title (showing `title`, or
    // nothing) and arrow as built: in place, shown and touchable.
    void showQualityTitle(const std::optional<std::string>& title);
    // The quality list, made (on the player's view, hidden) at the first call.
    const ViewPtr& qualityList();

    // ---- Layout and front
    // Laid out for half or full screen: the quality title hidden and the
    // arrow widened to its place; the quality list at the right end of the
    // screen and the bars 44 high across it; the lock released. Full screen:
    // the quality list, the pause button and the volume panel show, with
    // the favourite mark. Half screen: the list and the panels hide.
    void layoutForMode(bool fullScreen, bool favourited);
    // Both bars 50 high across the view.
    void layoutBars();
    enum Part : unsigned { TouchLayer = 1, TopBar = 2, BottomBar = 4, VolumePanel = 8, QualityList = 16 };
    // The parts named (in the order of `Part`) to the front of the player's view;
    // the lock panel comes with the touch layer, over it.
    void bringToFront(unsigned parts);

    // ---- Showing and hiding
    // A tap on the touch layer: hidden, the controls show; shown, they hide.
    void showOrHide();
    // The panels and the pause button show and come to the front, and their
    // time starts again.
    void show();
    // On a tap: the strip comes over the controls, the quality list closes,
    // everything hides and the time stops.
    void hide();
    // The panels hide and the quality list closes (the pause button stays
    // as it is): their time ran out, or the picture is in half screen.
    void hidePanels();
    // What lies over the picture as for the bars shown or hidden (`shownChanged`).
    void follow(bool barsShown);
    // The first-use tip shows with the top bar (the statistics button
    // under it hidden), or went.
    void showTipBar(bool shown);
    // The first-use tip over the whole screen (black at 0.6, the tip's
    // picture at the top right), on the first kNewbieTipShows players only;
    // a tap on it takes it off. It shows with the top bar.
    void addNewbieTip();
    // The tip off, and its top bar (as a tap on it does).
    void removeNewbieTip();
    // The tip's mask off, the top bar as it stands: a head-to-head board's
    // dimming mask takes its place, or the application left.
    void dropNewbieTip();
    // The tip's mask while it shows (none otherwise).
    std::shared_ptr<const platform::View> newbieTip() const { return newbieMask_; }
    void setQualityListHidden(bool hidden);
    // The quality title or arrow: the list opens or closes, the time starts again.
    void toggleQualityList();
    // The quality chosen: red in the list and the others grey, the title
    // shows it, the list closes.
    void showQuality(const std::string& quality);
    // The pause button shows playing (the pause picture) or paused (the play picture).
    void showPlaying(bool playing);
    // The controls' time starts again; stopping it keeps them shown.
    void restartHideTimer();
    void stopHideTimer();
    // The player let go of its stream: the time stops, and the pause and
    // back-to-half-screen buttons are greyed and untouchable.
    void release();

    // ---- What the player tells them
    // The praise button and count: red and no longer touchable once praised;
    // more than 999 shows "999+".
    void showPraise(bool praised, const std::string& count);
    void showFavourite(bool favourited);
    // The stream ended: the quality buttons and the pause button no longer
    // take touches.
    void streamEnded();
    void setStatisticsButtonHidden(bool hidden);

    // ---- The lock and the volume
    // As the lock button: the full-screen container's orientation locked or free.
    void toggleLock();
    // The lock released, the container's too.
    void unlock();
    bool isLocked() const { return panels_.isLocked(); }
    // The full-screen container holding the player's view, if any.
    std::shared_ptr<KQMovieSuperViewController> container() const;
    void showVolumeLevel() { panels_.showVolumeLevel(); }
    // A pan over the picture: upward or downward moves the volume.
    void pan(platform::PanGestureRecognizer& pan);
    void verticalMoved(double velocity) { panels_.verticalMoved(velocity); }

    // ---- What they show
    bool mediaHide() const { return !panels_.isShown(); }
    const std::shared_ptr<platform::Control>& touchLayer() const { return panels_.touchLayer(); }
    std::shared_ptr<const platform::Button> pauseButton() const { return pauseButton_; }
    std::shared_ptr<const platform::Button> backToHalfScreenButton() const { return backToHalfScreenButton_; }
    std::shared_ptr<const platform::Button> lockButton() const { return panels_.lockButton(); }
    const std::shared_ptr<platform::Button>& batterButton() const { return batterButton_; }
    std::shared_ptr<const platform::Button> praiseButton() const { return praiseButton_; }
    std::shared_ptr<const platform::Label> praiseLabel() const { return praiseLabel_; }
    std::shared_ptr<const platform::Button> collectButton() const { return collectButton_; }
    std::shared_ptr<const platform::Button> shareButton() const { return shareButton_; }
    std::shared_ptr<const platform::Button> qualityTitleButton() const { return qualityTitle_; }
    std::shared_ptr<const platform::Button> qualityArrowButton() const { return qualityArrow_; }
    std::shared_ptr<const platform::Slider> mpVolumeSlider() const { return panels_.volumeSlider(); }
    std::shared_ptr<const platform::ImageView> volumeLogoImage() const { return panels_.volumeLogo(); }

private:
    std::weak_ptr<platform::View> host_;
    Actions actions_;
    KQPlayerControlPanels panels_;
    // What the controls' own targets hold of them: gone with them.
    std::shared_ptr<KQLiveControls*> self_;
    std::shared_ptr<platform::Button> pauseButton_;
    std::shared_ptr<platform::Button> backToHalfScreenButton_;
    std::shared_ptr<platform::Button> batterButton_;
    ViewPtr praiseView_;
    std::shared_ptr<platform::Button> praiseButton_;
    std::shared_ptr<platform::Label> praiseLabel_;
    std::shared_ptr<platform::Button> collectButton_;
    std::shared_ptr<platform::Button> shareButton_;
    std::shared_ptr<platform::Button> qualityTitle_;
    std::shared_ptr<platform::Button> qualityArrow_;
    std::unique_ptr<KQLiveQualityMenu> qualityMenu_;
    ViewPtr newbieMask_;
    // While a tap hides the controls.
    bool hidingByTap_ = false;

    // A control event (touch up inside when not named) runs `action` on the
    // controls while they last.
    void on(platform::Control& control, void (KQLiveControls::*action)());
    // A tap on `control` tells the player `event`.
    void relay(platform::Control& control, std::function<void()> Actions::*event);
    void hidePanelViews();
    KQPlayerControlPanels::Hooks machineHooks();
    void addBars(const std::string& title);
    void addSidePanels();
    // A button on the bottom bar, in front, telling the player `event`.
    std::shared_ptr<platform::Button> addBottomButton(const platform::Rect& frame, const char* image, const char* label,
                                                      std::function<void()> Actions::*event);
    void addPauseButton();
    void addBackToHalfScreenButton();
    void addBarButtons();
    void addQualityButtons();
};
