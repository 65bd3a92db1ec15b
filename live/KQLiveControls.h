#pragma once
// The live player's controls over the full-screen picture: the transparent
// touch layer, the top bar (back button, title, quality title and arrow, and
// the statistics button), the bottom bar (pause, praise with its count,
// favourite, share, back to half screen), the lock panel on the left and the
// volume panel on the right, and the quality list under the top bar. They
// are one of the layers over the picture (KQLiveOverlays builds them, once
// the player's view loads, from what the player says they show, Setup, and
// what it wants to hear, Actions, and lays them out for each mode in one
// call, `layoutForMode`).
//
// Every tap, pan and slide on them, and their time running out, goes to the
// player (Actions), whose operation decides and tells them what to show: a
// tap on the picture, the quality title and arrow, the lock button, a pan,
// the volume slider's moves, the bars' buttons, the time. Showing and hiding
// is the machine both players' controls share (KQPlayerControlPanels,
// reached through `machine()`): these controls register with it what shows
// and hides (the bars, the lock and volume panels, the pause button; the
// top bar alone with the first-use tip), that the quality list closes when
// they hide, and their 3 s.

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
        // A tap on the picture (the touch layer).
        std::function<void()> pictureTapped;
        // A tap on the quality title or arrow.
        std::function<void()> qualityTapped;
        // A quality of the quality list chosen ("超清", "高清" or "标清").
        std::function<void(const std::string& quality)> qualityChosen;
        // A tap on the lock button.
        std::function<void()> lockTapped;
        // The volume slider moved (a finger, or a vertical pan).
        std::function<void()> volumeChanged;
        // Their time ran out.
        std::function<void()> timeUp;
        // A pan over the picture.
        std::function<void(platform::PanGestureRecognizer&)> panned;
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

    KQLiveControls();
    KQLiveControls(const KQLiveControls&) = delete;
    KQLiveControls& operator=(const KQLiveControls&) = delete;
    ~KQLiveControls();

    // Builds the controls into `host` (the player's view), in the order they
    // are drawn: the touch layer, the bars with their title, buttons and
    // quality title, the lock and volume panels (the volume hidden), and the
    // quality list (hidden), and registers them with the machine; then they
    // show for their time in full screen, or hide. They keep that order:
    // what the player lays later lies over them, and a new picture goes
    // beneath them (the player sends it to the back).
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
    // The quality list closes; the quality title (showing `title`, or
    // nothing) and arrow as built: in place, shown and touchable.
    void showQualityTitle(const std::optional<std::string>& title);
    // The quality list, made (on the player's view, hidden) at the first call.
    const ViewPtr& qualityList();

    // ---- Layout and front
    // Laid out for half or full screen: the quality title hidden and the
    // arrow widened to its place; the quality list at the right end of the
    // screen and the bars 44 high across it; the volume panel hidden (it
    // shows with the controls). Full screen: the quality list and the pause
    // button show, with the favourite mark. Half screen: the list hides (the
    // player hides the controls).
    void layoutForMode(bool fullScreen, bool favourited);
    // Both bars 50 high across the view.
    void layoutBars();

    // ---- Showing and hiding: the machine's
    KQPlayerControlPanels& machine() { return panels_; }
    const KQPlayerControlPanels& machine() const { return panels_; }
    // Whether the controls are hidden: nothing of them shows, or only the
    // top bar a first-use tip shows with it.
    bool mediaHide() const { return !panels_.isShown() || panels_.showsTipAlone(); }
    // A first-use tip stands: the top bar shows with it (`Reason::Tip`) and
    // the statistics button under it hides. Or it went: the button shows
    // again, and the bar goes unless the controls show.
    void showTipBar(bool standing);
    void setQualityListHidden(bool hidden);
    // The quality list opens (in front of everything of the controls) or closes.
    void showQualityList(bool open);
    bool qualityListOpen() const;
    // The quality chosen: red in the list and the others grey, the title
    // shows it, the list closes.
    void showQuality(const std::string& quality);
    // The pause button shows playing (the pause picture) or paused (the play picture).
    void showPlaying(bool playing);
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

    // ---- What they show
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

    // A tap on `control` (or its `events`) tells the player `event`.
    void relay(platform::Control& control, std::function<void()> Actions::*event, unsigned events = 0);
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
