#pragma once
// The live player's controls over the full-screen picture: the transparent
// touch layer, the top bar (back button, title, quality title and arrow, and
// the statistics button), the bottom bar (pause, praise with its count,
// favourite, share, back to half screen), the lock panel on the left and the
// volume panel on the right (KQPlayerControlPanels, shared with the replay
// player), and the quality list under the top bar.
//
// The controls answer their own taps: a tap on the touch layer shows or
// hides them, their 3 s timer hides them, a vertical pan moves the volume,
// the lock button locks the full-screen container's orientation, the
// quality title and arrow open and close the quality list. They hold one
// shown/hidden state, and what lies over the picture follows it: while the
// top bar shows (the controls, or the first-use tip with its bar) the live
// mark and the football strip of full screen are off, and whenever the
// controls hide the quality list closes. The player hears only the
// page-level events of `Actions`.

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
class KQLiveOverlays;
class KQLiveQualityMenu;
class KQMovieSuperViewController;
class Model;

class KQLiveControls {
public:
    using ViewPtr = std::shared_ptr<platform::View>;

    // The tags the quality title and arrow buttons of the top bar carry.
    static constexpr int kDefinitionTitleTag = 900007;
    static constexpr int kDefinitionArrowTag = 900008;
    // The controls' time after a show or a touch on them.
    static constexpr double kHideDelay = 3.0;

    // What the player hears: the page's own events.
    struct Actions {
        // The back button and the back-to-half-screen button.
        std::function<void()> back;
        std::function<void(platform::Button*)> pause;
        std::function<void(platform::Button*)> praise;
        std::function<void(platform::Button*)> favourite;
        std::function<void()> share;
        std::function<void()> statistics;
        // A quality's button of the quality list.
        std::function<void(platform::Button*)> qualityChosen;
    };
    // What follows the controls' shown/hidden state: the overlays' live
    // mark and football strip, for the game and the mode of the moment.
    struct Follow {
        KQLiveOverlays* overlays = nullptr;
        std::function<std::shared_ptr<Model>()> game;
        std::function<bool()> fullScreen;
    };

    KQLiveControls(std::weak_ptr<platform::View> host, Actions actions, Follow follow);
    ~KQLiveControls();

    // The longer and the shorter side of the player's view.
    double hostWidth() const;
    double hostHeight() const;

    // ---- Building
    // The panels, made at the first call.
    const ViewPtr& topBar();
    const ViewPtr& bottomBar();
    const ViewPtr& lockPanel();
    const ViewPtr& volumePanel();
    // Both bars on the player's view, the title and the back button on the top bar.
    void addBars(const std::string& title);
    // The lock panel and the volume panel (hidden) on the player's view.
    void addSidePanels();
    // The head-to-head statistics button on the top bar; a second call
    // replaces the first.
    void addStatisticsButton();
    void addPauseButton();
    void addBackToHalfScreenButton();
    // Praise, favourite and share, left of the back-to-half-screen button.
    void addBarButtons(bool favourited, const std::string& praiseCount);
    // A fresh touch layer over the player's view (not yet on it), taking
    // the taps and pans.
    void buildTouchLayer();
    // The touch layer on the player's view, in front, and the top bar in front of it.
    void placeTouchLayer();
    // The quality list closes; the quality title (with `title`, when there
    // is one) and arrow buttons on the top bar, in place of the former ones.
    void addQualityButtons(const std::optional<std::string>& title);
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
    // What lies over the picture as for the bars shown or hidden.
    void follow(bool barsShown);
    // After the strips changed: while the top bar shows, the football strip stays off.
    void keepStripOffBars();
    // The first-use tip shows with the top bar (the statistics button
    // under it hidden), or went.
    void showTipBar(bool shown);
    void setQualityListHidden(bool hidden);
    // The quality title or arrow: the list opens or closes, the time starts again.
    void toggleQualityList();
    // The quality chosen: `chosen` red and the others grey, the title
    // shows `title`, the list closes.
    void showQuality(platform::Button* chosen, const std::string& title);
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
    bool mediaHide() const { return mediaHide_; }
    const std::shared_ptr<platform::Control>& touchLayer() const { return touchLayer_; }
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
    Follow follow_;
    KQPlayerControlPanels panels_;
    // What the controls' own targets hold of them: gone with them.
    std::shared_ptr<KQLiveControls*> self_;
    std::shared_ptr<platform::Control> touchLayer_;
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
    bool mediaHide_ = false;
    std::shared_ptr<platform::Timer> hideTimer_;
    static constexpr int kTitleTag = 330;

    // A control event (touch up inside when not named) runs `action` on the
    // controls while they last.
    void on(platform::Control& control, void (KQLiveControls::*action)());
    // A tap on `control` tells the player `event`, with the button tapped.
    void relay(platform::Control& control, std::function<void(platform::Button*)> Actions::*event);
    void relay(platform::Control& control, std::function<void()> Actions::*event);
    void hideAll();
};
