#pragma once
// The game detail's half-screen live area: the live player (made by the
// KQShellScreens::livePlayer() slot, driven through KQLivePlayer) over the
// header picture, the clear mask over it that takes taps and pans, the
// pause and full-screen buttons, the small start button and its "立即播放"
// in the top bar, the full-time panel and the system volume. The area
// places, shows and hides what it is made of; its buttons report to the
// screen through `Actions` (the start, pause and full-screen buttons reach
// the screen's startMovie, pauseVideo and doFullScreen), and the screen,
// which decides (the player made and released, a pause and a resume, the
// mask's taps and pans, the top bar's hiding timer, the full-time panel's
// time, the player's return from full screen), tells the area what to show.
// The score hand-over to the full-screen player asks the header for its
// scores.

#include <functional>
#include <memory>
#include <string>

#include "game_detail/KQGameDetailPart.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class GestureRecognizer;
class Label;
class View;
class ViewController;
class VolumeSlider;
class VolumeView;
}  // namespace platform
class KQGameDetailHeader;
class KQGameEventDescripsModel;
class KQLivePlayer;
class Model;

class KQGameDetailLiveArea : public KQGameDetailPart {
public:
    // What the area tells the screen: its buttons' taps, and the
    // full-screen container it needs presented.
    struct Actions {
        // The small start button in the top bar.
        std::function<void()> start;
        // The pause button (given itself: the screen shows the state on it).
        std::function<void(const std::shared_ptr<platform::Button>&)> pause;
        // The full-screen button.
        std::function<void()> fullScreen;
        // The screen presents the full-screen container (without animation)
        // and runs `presented` when it is shown.
        std::function<void(const std::shared_ptr<platform::ViewController>&, std::function<void()>)> presentFullScreen;
        // The player stands in full screen.
        std::function<void()> fullScreenShown;
    };

    // The half-screen rectangle (0, 0, screen width, header height).
    static platform::Rect halfScreenRect();

    // The area stands in `parent` (the screen's view) under `navigationBar`,
    // over `header`'s picture: it follows the header's collapse while the
    // live video is paused, hides the picture while the player is in full
    // screen and brings it to the front when the player stops.
    void attach(const std::shared_ptr<platform::View>& parent, const std::shared_ptr<platform::View>& navigationBar,
                KQGameDetailHeader& header, Actions actions);

    // The live player behind `movie` (null when there is none).
    KQLivePlayer* player() const;

    // A new clear mask over the half screen, under the top bar; the older
    // mask goes.
    void buildMask();
    // The small start button and "立即播放" centred in the top bar, hidden.
    void buildSmallStart();
    // The pause button at the bottom left and the full-screen button at the
    // bottom right of the half screen, in front.
    void buildPauseAndMax();
    // Any of the start, pause and full-screen buttons or "立即播放" is missing.
    bool controlsMissing() const;
    bool smallStartMissing() const;
    // Removes and forgets the pause and full-screen buttons, the small
    // start and "立即播放".
    void clearControls();

    // The older player's stream is released and its view leaves (the
    // player object stays until the next one replaces it).
    void dropPlayer();
    // `movie` is the area's player from now on (none unless it is a
    // KQLivePlayer); returns it (null for none).
    const std::shared_ptr<platform::ViewController>& keepPlayer(std::shared_ptr<platform::ViewController> movie);
    // The player's view comes in at the half screen under the mask and
    // hears that it appears.
    void showPlayer();
    // The pause button and then the full-screen button come to the front.
    void bringButtonsToFront();
    // The mask takes `gesture` (its taps and pans reach the screen).
    void addMaskGesture(const std::shared_ptr<platform::GestureRecognizer>& gesture);

    // `play` runs once the network gate lets the player play (at once on
    // Wi-Fi, after the user's consent on a mobile network).
    void playWhenAllowed(std::function<void()> play);

    // The top bar and the buttons show or hide, each the other way (the
    // buttons stay hidden once the stream ended); shown, the player, the
    // mask, the bar and the buttons come to the front. True when the bar
    // shows now.
    bool toggleControls();

    // The full-screen button (or the turned device): the full-time panel
    // goes; unless the game is `finished`, the area goes to full screen: the
    // screen's view turns black, the picture hides, every orientation is
    // allowed, and a player moves into the container the screen presents
    // (`fullScreenShown` once it stands there).
    void goFullScreen(bool finished);
    // The player goes for good: one in full screen leaves it first, and
    // `leftFullScreen` runs once it has (at once without full screen); the
    // screen then releases it. False when there was no player.
    bool tearDown(std::function<void()> leftFullScreen);

    // The top bar with the pause and full-screen buttons shows or hides.
    void setBarHidden(bool hidden);
    // The stream ended for good: the pause and full-screen buttons hide and
    // the mask goes; from now on a tap on the mask shows the top bar only.
    void endStream();
    // A stream may play again (the screen is built anew for a live state).
    void forgetStreamEnd() { streamEnded_ = false; }
    bool streamEnded() const { return streamEnded_; }

    // The header collapsed over a paused live video: the player's view and
    // the mask follow the picture, the small start shows near the small size
    // and the pause and full-screen buttons hide once the header is small.
    void followHeader(const platform::Rect& picture, bool small, bool nearSmall);

    // The volume down by `speed` / 8000.
    void moveVolume(double speed);

    // The full-time panel of `event` for `record` (an older one goes).
    void showFullTimePanel(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::shared_ptr<Model>& record);
    // Removes the full-time panel; with `bringPlayerToFront`, the player and
    // its mask come to the front.
    void hideFullTimePanel(bool bringPlayerToFront);

    // Back from full screen: the player takes `halfFrame` again and its view
    // comes back under the mask, which turns clear. False without a player.
    bool returnFromFullScreen(const platform::Rect& halfFrame);
    // The full-time panel (with `fullTimePanel`) and then the mask come to
    // the front.
    void bringOverlaysToFront(bool fullTimePanel);

    // The player ends its event overlays, releases its stream, and its view
    // leaves the screen; the player object stays.
    void release();

    // The player takes the poller's events, and the state's answer with
    // the live score of the newest event.
    void liveEventsArrived(const Events& all, const Events& fresh, const Events& future) override;
    void liveStateArrived(const Events& all) override;

    const std::shared_ptr<platform::ViewController>& movie() const { return movie_; }
    std::shared_ptr<const platform::View> halfVideoMaskView() const { return halfVideoMaskView_; }
    const std::shared_ptr<platform::Button>& pauseButton() const { return pauseButton_; }
    const std::shared_ptr<platform::Button>& maxButton() const { return maxButton_; }
    std::shared_ptr<const platform::Button> startButton_small() const { return startButton_small_; }
    std::shared_ptr<const platform::View> pasterFinishedScoreView() const { return pasterFinishedScoreView_; }
    std::shared_ptr<const platform::VolumeSlider> mpVolumeSlider() const { return mpVolumeSlider_; }
    // The player is going to or is in full screen.
    bool willFullScreen() const { return willFullScreen_; }
    void setWillFullScreen(bool going) { willFullScreen_ = going; }

private:
    // The header's picture hides or shows again.
    void setPictureHidden(bool hidden);
    // The player goes into `container`, which the screen presented: it takes
    // the turned screen and its view moves there in 0.5 s; then the status
    // bar hides, the mask turns black, the player hears it is presented and
    // takes the header's scores, and `fullScreenShown` runs.
    void moveIntoFullScreen(const std::shared_ptr<platform::ViewController>& container);
    std::weak_ptr<platform::View> parent_;
    std::weak_ptr<platform::View> navigationBar_;
    KQGameDetailHeader* header_ = nullptr;
    Actions actions_;
    std::shared_ptr<platform::ViewController> movie_;
    std::shared_ptr<platform::View> halfVideoMaskView_;
    std::shared_ptr<platform::Button> pauseButton_;
    std::shared_ptr<platform::Button> maxButton_;
    std::shared_ptr<platform::Button> startButton_small_;
    std::shared_ptr<platform::Label> startLabel_;
    std::shared_ptr<platform::View> pasterFinishedScoreView_;
    bool willFullScreen_ = false;
    bool streamEnded_ = false;
    // The network gate of the live player (kept while its check runs).
    std::shared_ptr<void> checkNetForLivePlayer_;
    // What the gate's and timers' callbacks check before reaching the area.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::shared_ptr<platform::VolumeSlider> mpVolumeSlider_;
    std::shared_ptr<platform::VolumeView> volumeView_;
};
