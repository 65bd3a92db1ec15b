#pragma once
// The game detail's half-screen live area: the live player (made by the
// KQShellScreens::livePlayer() slot, driven through KQLivePlayer) over the
// header picture, the clear mask over it that takes taps and pans, the
// pause and full-screen buttons, the small start button and its "立即播放"
// in the top bar, the top bar's hiding timer, the full-time panel and the
// system volume the mask's vertical pans move. The screen decides when the
// player comes and goes and hears the start and full-screen buttons, a pause
// and a resume through `Actions`; the area answers its pause button, its
// mask's taps and pans and its timers itself: it places, shows and hides what
// it is made of, pauses its player and asks its network gate before playing
// again. The score hand-over to the full-screen player asks the header for
// its scores.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game_detail/KQGameDetailPart.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Label;
class PanGestureRecognizer;
class Timer;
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
    // What the area asks of the screen: what the screen decides (a start, full
    // screen, what a pause and a resume change of its state, presenting the
    // full-screen container) and the game's record as it stands. The pause
    // button, the mask's taps and pans, the top bar's hiding timer and the
    // full-time panel's are the area's own.
    struct Actions {
        // The small start button in the top bar.
        std::function<void()> start;
        // The full-screen button.
        std::function<void()> fullScreen;
        // The player paused (it is stopped, the area not yet released).
        std::function<void()> paused;
        // The network gate let the player play again.
        std::function<void()> resumed;
        // The screen presents the full-screen container (without animation)
        // and runs `presented` when it is shown.
        std::function<void(const std::shared_ptr<platform::ViewController>&, std::function<void()>)> presentFullScreen;
        // The player stands in full screen.
        std::function<void()> fullScreenShown;
        // The game's record for the full-time panel.
        std::function<std::shared_ptr<Model>()> gameRecord;
        // The mask's tap and pan, the actions of its recognisers (the screen
        // hands them back to toggleControls and trackPan); without them the
        // area answers them itself.
        std::function<void()> maskTapped;
        std::function<void(platform::PanGestureRecognizer&)> maskPanned;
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
    // Removes and forgets the header's start button, the pause and
    // full-screen buttons, the small start and "立即播放".
    void clearControls();

    // The older player's stream is released and its view leaves, the mask
    // is built anew, and `make` makes the new player (none unless it is a
    // KQLivePlayer). The player's dismissal (back from full screen, or a
    // playback error) comes back to the area: with an error the picture
    // shows, the area pauses and "抱歉，视频不能播放~" is shown; else the
    // player returns to the half screen, with the full-time panel when it
    // showed the game's full-time event. Returns the new player (null for none).
    const std::shared_ptr<platform::ViewController>& replacePlayer(
        const std::function<std::shared_ptr<platform::ViewController>()>& make);
    // The player's view comes in at the half screen under the mask, the bar
    // starts hiding and the mask takes taps and pans.
    void showPlayer();
    // The start button's tap: missing controls are built; with a player
    // there, its pause and full-screen buttons come to the front and it
    // pauses or resumes. False without a player.
    bool startTapped();

    // `play` runs once the network gate lets the player play (at once on
    // Wi-Fi, after the user's consent on a mobile network).
    void playWhenAllowed(std::function<void()> play);
    // The pause button's tap (`button` shows the state): a playing player
    // stops (`paused` tells the screen); a paused one plays again past the
    // network gate (`resumed`).
    void pauseOrResume(const std::shared_ptr<platform::Button>& button);

    // A tap on the mask: the top bar and the buttons show or hide (the
    // buttons stay hidden once the stream ended); shown, they come to the
    // front and the bar hides again in 3 s.
    void toggleControls();
    // The screen goes away (not into full screen): a playing player pauses
    // and the bar's hiding timer stops. False while the player is going to
    // or is in full screen.
    bool pauseForLeaving();

    // The full-screen button (or the turned device): the full-time panel
    // goes; unless the game is `finished`, the area goes to full screen: the
    // screen's view turns black, the picture hides, every orientation is
    // allowed, and a player moves into the container the screen presents
    // (`fullScreenShown` once it stands there).
    void goFullScreen(bool finished);
    // The player goes for good: one in full screen leaves it first, then
    // the player is released and the picture shows; `after` runs then (at
    // once without full screen). False when there was no player.
    bool tearDown(std::function<void()> after);
    // The screen is left for good: a playing player stops and is released.
    void stopPlayer();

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

    // The top bar hides in 3 s (an earlier timer stops).
    void scheduleBarHiding();
    void stopBarHiding();
    // The player stopped: the header's picture and the top bar come to the
    // front, the bar's hiding timer stops and the bar and buttons show.
    void showStopped();

    // A pan on the mask: its direction is taken as it begins (vertical when
    // it moves faster up or down than sideways); a change of a vertical pan
    // gives the vertical speed that moves the volume, anything else nothing.
    std::optional<double> trackPan(platform::PanGestureRecognizer& pan);
    // The volume down by `speed` / 8000.
    void moveVolume(double speed);

    // The full-time panel of `event` for `record`, taken away 10 s later
    // (with the player and its mask brought to the front).
    void showFullTimePanel(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::shared_ptr<Model>& record);
    // Removes the full-time panel now (and its pending removal); with
    // `bringPlayerToFront`, the player and its mask come to the front.
    void hideFullTimePanel(bool bringPlayerToFront);

    // The player ends its event overlays, releases its stream, and its view
    // leaves the screen; the player object stays.
    void release();

    // The page appears: the full-time panel's pending removal stops. The
    // page has disappeared: the player pauses as for leaving.
    void pageAppearance(Appearance state) override;
    // The player takes the poller's events, and the state's answer with
    // the live score of the newest event.
    void liveEventsArrived(const Events& all, const Events& fresh, const Events& future) override;
    void liveStateArrived(const Events& all) override;

    const std::shared_ptr<platform::ViewController>& movie() const { return movie_; }
    std::shared_ptr<const platform::View> halfVideoMaskView() const { return halfVideoMaskView_; }
    std::shared_ptr<const platform::Button> pauseButton() const { return pauseButton_; }
    const std::shared_ptr<platform::Button>& maxButton() const { return maxButton_; }
    std::shared_ptr<const platform::Button> startButton_small() const { return startButton_small_; }
    std::shared_ptr<const platform::View> pasterFinishedScoreView() const { return pasterFinishedScoreView_; }
    const std::shared_ptr<platform::Timer>& hideNavigationBarTimer() const { return hideNavigationBarTimer_; }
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
    // The player's dismissal (see replacePlayer); `halfFrame` is the half
    // screen of its build.
    void dismissed(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::string& status, bool failed,
                   const platform::Rect& halfFrame);
    // Back from full screen: the player takes `halfFrame` again and its view
    // comes back under the mask, which turns clear. False without a player.
    bool returnFromFullScreen(const platform::Rect& halfFrame);
    // After the return: the full-time panel (when `fullTime`) and the mask
    // come to the front, and a player that stopped meanwhile pauses as the
    // pause button would.
    void settleAfterFullScreen(bool fullTime);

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
    std::shared_ptr<platform::Timer> hideNavigationBarTimer_;
    bool willFullScreen_ = false;
    bool streamEnded_ = false;
    // The network gate of the live player (kept while its check runs).
    std::shared_ptr<void> checkNetForLivePlayer_;
    long long panDirection_ = 0;
    // What the gate's and timers' callbacks check before reaching the area.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::shared_ptr<platform::VolumeSlider> mpVolumeSlider_;
    std::shared_ptr<platform::VolumeView> volumeView_;
    std::shared_ptr<platform::Timer> pasterHideTimer_;
};
