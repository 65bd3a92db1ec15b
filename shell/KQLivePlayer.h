#pragma once
// The live player (KQMovieViewController) as the game detail screen drives
// it. The KQShellScreens::livePlayer() slot makes one for a game's player
// record (KQUtility::getModelWithCompetitionModel); the screen it returns
// implements this interface (dynamic_cast). The host:
//
//   1. sets the callbacks and states (setDismissHandler, setShowScorePanelHandler,
//      setFavoriteHandler, setPraiseHander, setIsFavorited, setShouldAutoReleaseResource(false),
//      setIsFullScreen(false));
//   2. attaches it to the event poller (KQLiveEventPoller::setMovieView);
//   3. puts its view into the half-screen area (view() loads it), calls
//      viewWillAppear(true), viewDidAppear(true), presentFinished(false) and
//      resizeFrame((0, 0, W, bgTopWHRatio), false), then setIsPraised and
//      setPraiseCount;
//   4. passes the poller's lists on: appEventDescripsAvaiableIncreaseArray
//      after each events callback, refreshNodeDuration and, for a non-empty
//      list, showLiveScorePanel(first) after each state callback;
//   5. full screen: presents a KQMovieSuperViewController, then calls
//      resizeFrame(landscape frame, true), moves the view into it and calls
//      presentFinished(true) and updateSocreWithTeamAScore. The player
//      dismisses the container itself (back buttons, the back gesture the
//      container hands it, pause, device upright, stream error) and then
//      calls the dismiss handler; the host lays it
//      out again with resizeFrame(half frame, false);
//   6. to remove it: stop() when isPlaying(), liveStreamingEventDescripsEnd(),
//      releaseResource(), then takes its view off.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

class KQGameEventDescripsModel;
class Model;

// The error the player reports when its stream fails.
struct KQLivePlayerError {
    static constexpr const char* kDomain = "com.kelvo.player.error";
    std::string domain = kDomain;
    long code = -1;
};

class KQLivePlayer {
public:
    using Event = std::shared_ptr<KQGameEventDescripsModel>;
    using Events = std::vector<Event>;
    // (the last event shown, the game status, an error): on leaving full
    // screen the event and status (no error); on a stream failure the error only.
    using DismissHandler = std::function<void(const Event& event, const std::optional<std::string>& status,
                                              const std::optional<KQLivePlayerError>& error)>;
    using FavoriteHandler = std::function<void(const std::string& gameId, bool favorited)>;
    using PraiseHandler = std::function<void(const std::string& gameId, bool praised, const std::string& count)>;
    // Handed over by the host with the other callbacks; the player keeps it
    // and never calls it (it shows its score panels itself).
    using ShowScorePanelHandler = std::function<void()>;

    virtual ~KQLivePlayer() = default;

    // Callbacks and states the host sets.
    virtual void setDismissHandler(DismissHandler handler) = 0;
    virtual void setFavoriteHandler(FavoriteHandler handler) = 0;
    virtual void setPraiseHander(PraiseHandler handler) = 0;
    virtual void setShowScorePanelHandler(ShowScorePanelHandler handler) = 0;
    virtual void setIsFavorited(bool favorited) = 0;
    virtual void setIsPraised(bool praised) = 0;
    virtual void setPraiseCount(const std::string& count) = 0;
    virtual void setShouldAutoReleaseResource(bool release) = 0;
    virtual void setIsFullScreen(bool fullScreen) = 0;
    virtual void setIsPlaying(bool playing) = 0;
    // A new player record (the game's fresh record once its answer came).
    virtual void setModel(std::shared_ptr<Model> record) = 0;

    // Playback and layout.
    virtual void presentFinished(bool isFullScreen) = 0;
    virtual void resizeFrame(const platform::Rect& frame, bool isFullScreen) = 0;
    virtual void stop() = 0;
    virtual void releaseResource() = 0;
    // Leaves full screen and calls `handler` in place of the dismiss handler.
    virtual void doBackWithDismissHandler(DismissHandler handler) = 0;

    // The live feed.
    virtual void appEventDescripsAvaiableIncreaseArray(const Events& increase, const Events& future,
                                                       const Events& total) = 0;
    virtual void refreshNodeDuration(const Events& total) = 0;
    virtual void showLiveScorePanel(const Event& event) = 0;
    virtual void hiddenLiveScorePanel() = 0;
    virtual void ShowTipsView() = 0;
    virtual void updateSocreWithTeamAScore(const std::string& teamAScore, const std::string& teamBScore) = 0;
    virtual void liveStreamingEventDescripsEnd() = 0;

    // States the host reads.
    virtual bool isPlaying() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual std::string gameStatus() const = 0;
};
