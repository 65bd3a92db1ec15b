#pragma once
// The game detail's half-screen live area: the live player (made by the
// KQShellScreens::livePlayer() slot, driven through KQLivePlayer) over the
// header picture, the clear mask over it that takes taps and pans, the
// pause and full-screen buttons, the small start button and its "立即播放"
// in the top bar, the top bar's hiding timer, the full-time panel and the
// system volume the mask's vertical pans move. The screen decides when the
// player comes and goes; this part holds and places what it is made of.

#include <functional>
#include <memory>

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
class KQGameEventDescripsModel;
class KQLivePlayer;
class Model;

class KQGameDetailLiveArea {
public:
    // The half-screen rectangle (0, 0, screen width, header height).
    static platform::Rect halfScreenRect();

    // The system volume slider, of a volume view kept off screen.
    void prepareVolume();
    // The live player behind `movie` (null when there is none).
    KQLivePlayer* player() const;

    // A new clear mask over the half screen in `parent`, under `navigationBar`
    // when that is `parent`'s; the older mask goes.
    void buildMask(const std::shared_ptr<platform::View>& parent, const std::shared_ptr<platform::View>& navigationBar);
    // The small start button and "立即播放" centred in `navigationBar`, hidden.
    void buildSmallStart(const std::shared_ptr<platform::View>& navigationBar, std::function<void()> tapped);
    // The pause button at the bottom left and the full-screen button at the
    // bottom right of the half screen, in front in `parent`.
    void buildPauseAndMax(const std::shared_ptr<platform::View>& parent, std::function<void()> pauseTapped,
                          std::function<void()> maxTapped);
    // Removes and forgets the start, pause and full-screen buttons and "立即播放".
    void clearControls();

    // The top bar hides in 3 s (an earlier timer stops).
    void scheduleBarHiding(std::function<void()> hide);
    void stopBarHiding();

    // A pan on the mask: a vertical one moves the volume.
    void trackPan(platform::PanGestureRecognizer& pan);
    // The volume down by `speed` / 8000.
    void moveVolume(double speed);

    // The full-time panel of `event` for `record` in `parent`, taken away
    // by `hide` 10 s later.
    void showFullTimePanel(const std::shared_ptr<platform::View>& parent,
                           const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& record,
                           std::function<void()> hide);
    // Removes the full-time panel now (and its pending removal); with
    // `bringPlayerToFront`, the player and its mask come to the front of
    // `parent`.
    void hideFullTimePanel(const std::shared_ptr<platform::View>& parent, bool bringPlayerToFront);
    // The full-time panel's pending removal stops.
    void stopPanelTimer();

    // The player ends its event overlays, releases its stream, and its view
    // leaves the screen; the player object stays.
    void release();

    std::shared_ptr<platform::ViewController> movie;
    std::shared_ptr<platform::View> halfVideoMaskView;
    std::shared_ptr<platform::Button> pauseButton;
    std::shared_ptr<platform::Button> maxButton;
    std::shared_ptr<platform::Button> startButton_small;
    std::shared_ptr<platform::Label> startLabel;
    std::shared_ptr<platform::View> pasterFinishedScoreView;
    std::shared_ptr<platform::Timer> hideNavigationBarTimer;
    // The player is going to or is in full screen.
    bool willFullScreen = false;
    // The network gate of the live player (kept while its check runs).
    std::shared_ptr<void> checkNetForLivePlayer;
    long long panDirection = 0;
    std::shared_ptr<platform::VolumeSlider> mpVolumeSlider;

private:
    std::shared_ptr<platform::VolumeView> volumeView_;
    std::shared_ptr<platform::Timer> pasterHideTimer_;
};
