#pragma once
// KQMovieViewController: the live player of one game. It plays the game's
// stream at one of three qualities ("超清" the main address, "高清" the
// main address + "_550", "标清" the low address) through one
// VNRecordStreamingEngine, in the game detail's half-screen area and in full
// screen (inside the KQMovieSuperViewController the game detail presents),
// follows the network and the user's mobile-data rule, and keeps its score
// strips, event captions, team cards and head-to-head boards in step with
// the displayed picture rather than with the service: a future event shows
// when the picture's absolute time, less the configured delay, reaches the
// event's second.
//
// The game detail drives it through KQLivePlayer (shell/KQLivePlayer.h),
// which says in which order; the KQShellScreens::livePlayer() slot makes it
// and KQShellScreens::eventShouldDisplay() is its due test.
//
// Parts of its own, each with its header: what lies over the picture
// (KQLiveOverlays: the controls, KQLiveControls, which show and hide
// through the machine both players share and hold the lock, the volume and
// the quality list; the score strips, the live icon, the pasters, the
// head-to-head boards, the first-use tip, KQLiveTip, and the one dimming
// layer; it keeps the mode and the rules between them), the timed work
// (KQLivePolling: the future events and their 1 s refresh, the game clock,
// the reopening and rebuild timers), the praise and favourite requests
// (KQLiveMarks), the quality menu (KQLiveQualityMenu), the time base
// (KQLiveTimeBase) and the boards' statistics (KQHeadToHeadFetch). Every
// tap, pan and slide on the controls, and their time, reaches the named
// operation of that name, which decides and tells the parts what happened.
// Its files: KQMovieViewController.cpp (creation, streams, qualities,
// network, engine callbacks, release), KQMovieLayout.cpp (half and full
// screen, the controls' named methods), KQMovieLifecycle.cpp (view and
// application lifecycle), KQMovieSync.cpp (the event feed, refresh, clock,
// strips), KQMovieBoards.cpp (head-to-head boards), KQMovieActions.cpp
// (praise, favourite, share, visit record, tip, volume, alert answer).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "live/KQLiveControls.h"
#include "live/KQPasterViewDelegate.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BackGesture.h"
#include "platform/ui/ViewController.h"
#include "playback/VNRecordStreamingEngine.h"
#include "shell/KQLivePlayer.h"

namespace platform {
class Button;
class Control;
class ImageView;
class PanGestureRecognizer;
class View;
}  // namespace platform
class KQGameEventDescripsModel;
class KQLiveMarks;
class KQLiveOverlays;
class KQLivePolling;
class KQMovieSuperViewController;
class Model;
class VNAlertView;

class KQMovieViewController : public platform::ViewController,
                              public platform::BackGestureTarget,
                              public KQLivePlayer,
                              public VNRecordStreamingEngineDelegate,
                              public KQPasterViewDelegate {
public:
    using ViewPtr = std::shared_ptr<platform::View>;

    KQMovieViewController();
    ~KQMovieViewController() override;

    // The timed work and what the feed has shown.
    KQLivePolling& polling() { return *polling_; }

    // ---- Creation and the stream (KQMovieViewController.cpp) -----------------------
    static std::shared_ptr<KQMovieViewController> initCompetitionVideoWithModel(
        const std::shared_ptr<Model>& model, DismissHandler dimissHandler, std::function<void()> refreshScoreHandler);
    // The same on a player made by the caller (a subclass).
    void initCompetitionVideo(const std::shared_ptr<Model>& model, DismissHandler dimissHandler,
                              std::function<void()> refreshScoreHandler);
    // The "超清" address: livePullPatch when useCloudPatch is "1" and it is
    // not empty, else livePullUrlHi.
    static std::string getLiveUrlWithModel(const std::shared_ptr<Model>& model);
    // highUrl + "_550"; an empty highUrl stays empty.
    std::string constructLowUrl() const;
    void presentFinished(bool isFullScreen) override;
    void instructLiveStreamingContainer();
    void reloadMediaPlayersAndAdjustAccessoryView(bool adjust, const ViewPtr& superView);
    void switchDefition();
    const ViewPtr& definitionView();
    // The quality chosen in the list: its stream plays.
    void changeVideoDefition(const std::string& quality);
    void defitionVideoView(bool adjust, const ViewPtr& superView, const std::string& url);
    // The pause button: playing, the stream stops and full screen closes;
    // paused, it plays again.
    void pauseVideo();
    void stop() override;
    void checkNetWorkObserver(const platform::Notification& notice);
    void notReacharility();
    void wwmaNetwork();
    void wifiNetwork();
    void releaseResource() override;
    void reLayoutInterface(VNRecordStreamingEngine* engine) override;
    void mediaPreparedToPlay(VNRecordStreamingEngine* engine) override;
    void bufferingDone(VNRecordStreamingEngine* engine) override;
    void mediaPlayBackDidFinish(VNRecordStreamingEngine* engine) override;
    void mediaPlayerError(VNRecordStreamingEngine* engine) override;
    void getTeamsPlayers() override;
    void removePasterView() override;
    void backHalfScreen() override;

    // ---- Layout, controls and full screen (KQMovieLayout.cpp) --------------------------
    void initDisplay();
    const ViewPtr& topViewBG();
    const ViewPtr& bottomViewBG();
    const ViewPtr& collectView();
    const ViewPtr& volumeViewBG();
    void setupPauseVideoButton();
    void setupBackHalfVideoButton();
    void resizeFrame(const platform::Rect& frame, bool isFullScreen) override;
    void adjustSubViewFrame();
    double viewWidth();
    double viewHeight();
    void showOrHide();
    // The controls' time ran out, or half screen: they hide.
    virtual void hideTopBottom();
    void hiddenLiveInfoViews();
    void showLiveinfoViews();
    void doBack();
    // The back gesture in full screen (its container hands it on): as the
    // back button.
    bool answerBackGesture() override;
    void doBackWithDismissHandler(DismissHandler handler) override;
    // The full-screen container holding the player's view, if any.
    std::shared_ptr<KQMovieSuperViewController> viewController();
    void lockScreen();
    void deviceOrientationDidChange(const platform::Notification& notice);
    void setupbgFullScreenMask();
    void removeBgFullScreenMask();
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    // ---- View and application lifecycle (KQMovieLifecycle.cpp) --------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void appEnterBackGround();
    void appEnterForeGround();
    void dealWithAppEnterForeGround();
    void EnterBackground() { enterBackground = 1; }
    void OutBackground() { enterBackground = 2; }
    void removeBackAndForeGroundObserver();

    // ---- Time base, feed and strips (KQMovieSync.cpp; KQLiveTimeBase) -----------------------
    static double convertDateIntoNumber(const std::string& text);
    static double convertVideoAbsoluteTimeIntoNumber(const std::optional<std::string>& text);
    static double displaySecond(const std::optional<std::string>& pictureTime, double now);
    // Whether the displayed picture has reached the event (the poller's test):
    // no player, or a player without an engine, counts every event as due.
    static bool doesEventShouldDisplay(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                       const std::shared_ptr<platform::ViewController>& mediaPlayer);
    static bool eventIsDue(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::optional<std::string>& pictureTime, double now);
    // The engine's picture time, none without an engine.
    virtual std::optional<std::string> currentMediaAbsoluteTime();
    void appEventDescripsAvaiableIncreaseArray(const Events& increase, const Events& future,
                                               const Events& total) override;
    void updateInterface();
    void refreshNodeDuration(const Events& total) override;
    std::string durationForOneGameNode(const Event& event, bool shouldPause);
    void showLiveScorePanel(const Event& event) override;
    void hiddenLiveScorePanel() override;
    void hiddenBasketballScorePanel();
    void zIndexscoreViewLayer();
    void bringScorePanelToFront();
    void setupLiveIconImageView();
    void ShowTipsView() override;
    bool needTips() const;
    void addPaster(const Event& event);
    void showBottomPaster(const Event& event);
    void addPasterEventView(const Event& event);
    void updateSocreWithTeamAScore(const std::string& teamAScore, const std::string& teamBScore) override;
    void liveStreamingEventDescripsEnd() override;
    std::string gameStatus() const override;
    void invalidateRefreshTimer();

    // ---- Head-to-head boards (KQMovieBoards.cpp) ----------------------------------------------
    void addBattleButton();
    void getfootballStatictics(const Event& event);
    void getbasketballStatictics(const Event& event);
    void removeTeamsStatisticPanel();

    // ---- Praise, favourite, share, visit record, tip, volume, alert (KQMovieActions.cpp) -------
    void setupShareVideoButton();
    void dealWithPraiseItems();
    void clickPraiseGame();
    void addPraiseRequest();
    void removePraiseRequest();
    void clickCollectVideo();
    void clickCollect();
    void cancleCollect();
    void shareCompetition();
    void showSharePanel();
    void statisticsBlowseCompetitionCountRecoder();
    // Uploads the visit records `records` as the "visitrecord" app log, each
    // copied with the upload's time; on code "0" they leave the pending list.
    static void uploadMovieDetailVisitStatisticsData(const platform::Json& records);
    // The first-use tip shows on at most this many players (counted in the
    // user defaults under kNewbieKey), each on its first full screen.
    static constexpr const char* kNewbieKey = "KQ_NewbieVisitCount_Live_Key";
    static constexpr int kNewbieTipShows = 5;
    void addNewbieTip();
    void removeNewbieImageView();
    void setVolumeLogoImage();
    void panDirection(platform::PanGestureRecognizer& pan);
    void verticalMoved(double velocity);
    void alertView(const VNAlertView* alert, long long buttonIndex);

    // ---- KQLivePlayer states ------------------------------------------------------------------
    void setDismissHandler(DismissHandler handler) override { dismissHandler_ = std::move(handler); }
    void setFavoriteHandler(FavoriteHandler handler) override { favoriteHandler_ = std::move(handler); }
    void setPraiseHander(PraiseHandler handler) override { praiseHander = std::move(handler); }
    void setShowScorePanelHandler(ShowScorePanelHandler handler) override {
        showScorePanelHandler = std::move(handler);
    }
    void setIsFavorited(bool favorited) override { isFavorited_ = favorited; }
    void setIsPraised(bool praised) override { isPraised_ = praised; }
    void setPraiseCount(const std::string& count) override { praiseCount_ = count; }
    void setShouldAutoReleaseResource(bool release) override { shouldAutoReleaseResource = release; }
    void setIsFullScreen(bool fullScreen) override;
    void setIsPlaying(bool playing) override { isPlaying_ = playing; }
    void setModel(std::shared_ptr<Model> record) override;
    bool isPlaying() const override { return isPlaying_; }
    // What lies over the picture keeps the mode.
    bool isFullScreen() const override;

    // ---- The game and the stream ----------------------------------------------------------------
    // The stream's addresses, the quality last chosen, the engine playing,
    // the network state last seen and the mobile-data alert shown.
    const std::string& highUrl() const { return highUrl_; }
    const std::string& lowUrl() const { return lowUrl_; }
    const std::string& fluencyUrl() const { return fluencyUrl_; }
    const std::optional<std::string>& lastChooseHDDefintion() const { return lastChooseHDDefintion_; }
    const std::shared_ptr<VNRecordStreamingEngine>& recoderEngine() const { return recoderEngine_; }
    int lastNetState() const { return lastNetState_; }
    std::shared_ptr<const VNAlertView> wwanAlertView() const { return wwanAlertView_; }
    bool isFavorited() const { return isFavorited_; }

private:
    std::shared_ptr<Model> model_;
    std::shared_ptr<Model> competitionModel_;
    std::string gameID_;
    std::string highUrl_, lowUrl_, fluencyUrl_;
    std::optional<std::string> lastChooseHDDefintion_;
    std::shared_ptr<VNRecordStreamingEngine> recoderEngine_;

    DismissHandler dismissHandler_;
    std::function<void()> refreshScoreHandler_;
    FavoriteHandler favoriteHandler_;

    int lastNetState_ = 0;
    std::shared_ptr<VNAlertView> wwanAlertView_;
    bool isPraised_ = false;
    std::string praiseCount_;
    bool isFavorited_ = false;
    std::string shortUrl_;

    std::shared_ptr<KQMovieViewController> self();
    // What lies over the picture, and its controls (built with the view).
    KQLiveControls& controls();
    KQLiveOverlays& overlays();
    // What the player hears of its controls.
    KQLiveControls::Actions controlsActions();
    static int networkStatus();
    void networkDecision();
    void createEngine(const std::string& url);
    void releaseEngine();
    void observeCheckNet();
    // Leaves full screen; `handler` (or the dismiss handler) gets the values.
    void leaveFullScreen(bool removeBackground, DismissHandler handler);

    bool isPlaying_ = false;
    std::unique_ptr<KQLiveOverlays> overlays_;
    std::unique_ptr<KQLivePolling> polling_;
    std::unique_ptr<KQLiveMarks> marks_;
    platform::ObserverToken checkNetObserver_, resignObserver_, becomeObserver_, orientationObserver_,
        insertBackgroundObserver_, outBackgroundObserver_;
    static constexpr const char* kPageName = "video_live";
    std::string mediaTitle;
    ViewPtr mediaPlayerSuperView;
    std::shared_ptr<platform::ImageView> videoBgImageView;
    PraiseHandler praiseHander;
    ShowScorePanelHandler showScorePanelHandler;
    bool shouldAutoReleaseResource = true;
    bool hasAddedObserverNotification = false;
    bool isFirstFullscreen = true;
    int enterBackground = 0;
    // The current pan over the picture (a vertical one moves the volume).
    KQPicturePan pan_;
};
