#pragma once
// The replay player: one recorded video at a time (a venue's video, a game's
// full playback, a clip of a game or league, a team video, a chart entry or a
// cached file) full screen in landscape, with its controls overlay, the
// definition choice, favourite, share and download, and the related list of
// the place it was opened from, through which it moves to the next video.
//
// A presenter creates it with the initialiser of its origin, may set
// single-video mode (collectRecoderFlag 1) or fromSearch, presents it
// modally and, once the presentation has completed, hides the status bar
// and calls presentFinished (a presenter of another folder through
// KQShellScreens::presentReplayPlayer).
//
// Parts of its own: the controls overlay (KQReplayControls), the related
// list (KQReplayRelatedList, whose request and answer KQRelatedVideoSource
// names), the download and visit record (KQReplayDownload) and the choice
// of definition (KQReplayDefinitionChoice), held privately. The player is
// the overlay's host (KQReplayControlsHost): every button, the slider's
// touches, the tap and the pan over the picture, the lock, the volume
// slider and the controls' time reach the player's operation of that name
// (doPlay, touchDownSlider, panDirection, showOrHide, hide, lockScreen,
// showDefinationList, ...), which decides and tells the parts what to show.
// The download part is handed the catalogue entry it queues. Where
// the player would reach into a part several times in a row to do one
// thing, that thing is one operation of the part. Its fields are private and
// read through accessors of their names; only what an opener sets before
// presenting is public. Its files:
// KQRecoderViewController.cpp (loading, the engine, appearing, network,
// play and pause, the definition), KQRecoderControls.cpp (the overlay's
// building and what the player hears of it: progress, seeking, leaving),
// KQRecoderOrigins.cpp (the initialisers by origin), KQRecoderRelated.cpp
// (the related list and the next video) and KQRecoderFavourite.cpp
// (favourite, share, download, the visit record).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BackGesture.h"
#include "platform/ui/ViewController.h"
#include "playback/VNRecordStreamingEngine.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQReplayControls.h"
#include "replay/KQReplayDefinitionChoice.h"
#include "replay/KQReplayDownload.h"
#include "replay/KQReplayRelatedList.h"

namespace platform {
class GestureRecognizer;
class ImageView;
class SwipeGestureRecognizer;
class Timer;
}  // namespace platform
class KQCachedFileModel;
class KQGameClipsModel;
class KQHttpHelper;
class KQVideoPathModel;
struct KQRelatedVideoSource;
class Model;

class KQRecoderViewController : public platform::ViewController,
                                public platform::BackGestureTarget,
                                public VNRecordStreamingEngineDelegate,
                                public NSVideoTableViewDelegate,
                                public KQReplayControlsHost {
public:
    using Ptr = std::shared_ptr<KQRecoderViewController>;
    using FavoriteHandler = std::function<void(const std::string& videoId, bool isFavorite)>;
    using Models = std::vector<std::shared_ptr<Model>>;

    static constexpr int kNextButtonTag = KQReplayControls::kNextButtonTag;
    static constexpr int kRelatedButtonTag = KQReplayControls::kRelatedButtonTag;
    static constexpr const char* kHighDefinition = KQReplayDefinitionChoice::kHigh;
    static constexpr const char* kStandardDefinition = KQReplayDefinitionChoice::kStandard;
    static constexpr const char* kNewbieKey = KQReplayControls::kNewbieKey;

    // ---- Initialisers by origin ----------------------------------------------
    static Ptr initWithModel(const std::shared_ptr<Model>& model, FavoriteHandler handler, unsigned origin);
    static Ptr initWithModel(const std::shared_ptr<Model>& model, FavoriteHandler handler);
    static Ptr initWithVideoBillboardArray(const Models& list, const std::shared_ptr<Model>& currentModel,
                                           FavoriteHandler handler);
    static Ptr initWithLocalFileInfo(const std::shared_ptr<KQCachedFileModel>& entry, FavoriteHandler handler);
    static Ptr initWithPlaybackModel(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                                     FavoriteHandler handler);
    static Ptr initWithClipModelForCompetition(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                                               FavoriteHandler handler);
    static Ptr initWitheClipModelForTeamVideo(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                                              const std::string& teamId, FavoriteHandler handler);
    static Ptr initWithClipModelForLeague(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& leagueId,
                                          FavoriteHandler handler);

    KQRecoderViewController();
    ~KQRecoderViewController() override;

    void updateVideoInfo(const std::shared_ptr<KQGameClipsModel>& clip);
    void updateVideoInfo(const std::shared_ptr<Model>& record);
    static std::shared_ptr<Model> copyGameClipsModel2Model(const std::shared_ptr<KQGameClipsModel>& clip);
    static std::shared_ptr<KQGameClipsModel> copyclipsmodeByCachedFieMode(
        const std::shared_ptr<KQCachedFileModel>& entry);

    // ---- Screen core -------------------------------------------------------------
    void presentFinished();
    const Models& videoBillboardArray() const { return related_.chartEntries(); }
    void endMediaPlayer();
    void releaseResource();
    void disableVideoControlButtons();
    void enableVideoControlButtons();
    // Pretty-printed JSON text; nothing for a null or unwritable dictionary.
    static std::optional<std::string> dataWithDict(const platform::Json& dictionary);
    void addBackAndForeGroundObserver();
    void removeBackAndForeGroundObserver();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;

    void reLayoutInterface(VNRecordStreamingEngine* engine) override;
    void mediaPreparedToPlay(VNRecordStreamingEngine* engine) override;
    void mediaPlayBackDidFinish(VNRecordStreamingEngine* engine) override;
    // A video that cannot be played: the message, the controls shown, and
    // the play button tries the video again.
    void mediaPlayerError(VNRecordStreamingEngine* engine) override;

    // ---- Definition choice (the list is the overlay's) -------------------------------
    void configDefinationText();
    void setDefinitionWithLastChoosenDefinition(const std::string& name);
    void setSuperHightQuietyDefintion();
    void setHDDefintion_();
    void changeDefiniationButton(bool high);
    // The definition title and its arrow: the list opens (again, from
    // nothing, when it is open).
    void showDefinationList() override;
    // The list's entries: the definition changes while the video plays,
    // reloaded at the place it had reached.
    void switchtoSuperHightQuiety() override;
    void switchtoHQuiety() override;

    // ---- Controls (each the answer to a control, a gesture or the time) ------------
    void handleMediaControllerViews();
    void addMediaControllerViews();
    double viewWidth();
    double viewHeight();
    // The tap on the picture: hidden, the controls show for their time;
    // shown, they hide and the related list closes.
    void showOrHide() override;
    void show();
    // Also the controls' time running out: they hide and the related list closes.
    void hide() override;
    void refreshMediaControl();
    // The slider's value changes while it is dragged: nothing (the seek
    // comes when the finger lifts).
    void changeSlider() override;
    // The slider held: the progress refresh stops and the controls stay.
    void touchDownSlider() override;
    // The slider let go on it: with a network, a seek to its value, and
    // the controls' full time.
    void touchUpSlider() override;
    // The pan over the picture: it shows the controls and keeps them; a
    // vertical one moves the volume, a horizontal one ends in a step
    // forward or back (with a network); the controls then have their full time.
    void panDirection(platform::GestureRecognizer& recogniser) override;
    // A swipe: left back and right forward by the pan's step (not past the
    // end), then the controls are shown or hidden. No recogniser is bound
    // to it.
    void swipeToChangePlayProgress(platform::SwipeGestureRecognizer& recogniser);
    // The volume moved by a vertical pan's speed (points a second), as a
    // finger on the volume slider moves it.
    void verticalMoved(double velocityY);
    // The volume slider moved: the speaker picture follows it.
    void setVolumeLogoImage() override;
    // The lock button: locked to the orientation the screen stands in, or free.
    void lockScreen() override;
    // The orientation the lock holds (the platform's orientation number), -1 unlocked.
    int currentInterfaceOrientation() const { return currentInterfaceOrientation_; }
    void doBack() override;
    // The back gesture (Escape) leaves as the back button does.
    bool answerBackGesture() override;
    static bool doesFileHasCached(const std::string& videoId);
    void addNewbieImageView();
    void removeNewbieImageView();

    // ---- Favourite and sharing -----------------------------------------------------
    void checkVideoIsFavoriteWithOldIsFavorite(bool fallback);
    void changeFavoriteButtonState();
    void clickCollectVideo() override;
    void clickCollect();
    void cancelCollect();
    void shareVideo() override;
    void openSharePanel();
    platform::Json favouriteParameters() const;
    // The share link of a video (the share host from the settings).
    static std::string shareLink(const platform::Json& videoId, bool isPlayBack);
    // The bytes of a form body: "key=value" pairs of `params` (texts as they
    // stand, other values in their JSON form) joined by "&", in UTF-8.
    static std::string _postboadFromParamsArray(const platform::Json& params);

    // ---- Cache request and visit record -------------------------------------------
    // Queues the video on screen when it is called, whatever the player
    // shows by the time the checks have passed.
    void downloadVideo() override;
    void sendDownloadMsg();
    void sendDownloadMsg(const std::shared_ptr<KQCachedFileModel>& entry);
    void statisticsBlowseVideoCount();
    // Uploads the pending visit records `records` (each copied with its time
    // stamp and version); an answer with code "0" takes them off the pending
    // list, anything else leaves them for the next upload.
    static void uploadVideoDetailVisitStatisticsData(const platform::Json& records);

    // ---- Related videos and next video --------------------------------------------
    void requestRecoder();
    void getCurrentVideo(const Models& list);
    void dealWithNextButton();
    void showOrHiddenNextButton();
    void makeNextStadium() override;
    void videoTableViewDidSelectModel(const std::shared_ptr<Model>& model, int tag) override;
    void draggingView(KQRecoderTableView* view) override;
    void showSelectList() override;
    void scrollCurrentVideo();
    const std::shared_ptr<KQRecoderTableView>& videoTableView();

    // ---- Network and application state ---------------------------------------------
    void appEnterBackGround();
    void appEnterForeGround();
    void dealWithAppEnterForeGround();
    void checkNetWork(int status);
    void notReachability();
    // The no-network notice: when the local Wi-Fi link is still down, the
    // alert, and the video paused to start again when the network returns.
    void delayNotifyNoReachabilityTimerCallBack();
    void wwmaNetwork();
    void wifiNetwork();
    // The play button: pause or play (a video that could not play is
    // tried again), then the controls' full time.
    void doPlay() override;
    void playVideoWithChangingPlayBtnImg();
    void pauseVideoWithChangingPlayBtnImg();
    void reloadMoviePlayer(const std::optional<std::string>& address);

    // ---- What the opener sets before presenting ---------------------------------
    // 1: single-video mode (the related list holds the video shown alone).
    int collectRecoderFlag = 0;
    // Opened from a search result: no related list is asked for.
    bool fromSearch = false;
    // The video is a cached file on the device (the cached-file initialiser
    // sets it).
    bool isLocalPath = false;
    // The opener's list accepted playback over mobile data.
    bool isNetwwan = false;

    // ---- The video shown and where the player stands (read only) ----------------
    const std::optional<std::string>& url() const { return url_; }
    const std::optional<std::string>& lastChooseHDDefintion() const { return lastChooseHDDefintion_; }
    // The video id as it came (a number or a text), and read as text, the
    // one reading every comparison and request uses.
    const platform::Json& ID() const { return ID_; }
    std::string videoId() const;
    const std::optional<std::string>& snapShot() const { return snapShot_; }
    const std::optional<std::string>& videoTime() const { return videoTime_; }
    const std::string& videoType() const { return videoType_; }
    const std::string& makeType() const { return makeType_; }
    const std::string& cutVideoType() const { return cutVideoType_; }
    const std::string& manualVideoType() const { return manualVideoType_; }
    const std::optional<std::string>& stadiumId() const { return stadiumId_; }
    const std::string& stadiumName() const { return stadiumName_; }
    const std::string& gameID() const { return gameID_; }
    const std::string& teamId() const { return teamId_; }
    const std::string& clientId() const { return clientId_; }
    // The related-list entry chosen last.
    const std::shared_ptr<Model>& model() const { return model_; }
    unsigned origin() const { return origin_; }
    const std::shared_ptr<VNRecordStreamingEngine>& recordStreamingEngine() const { return recordStreamingEngine_; }
    bool isLastVideoBegin() const { return isLastVideoBegin_; }
    int lastNetState() const { return lastNetState_; }
    long videoDuration() const { return videoDuration_; }
    bool presentationFinished() const { return presentationFinished_; }
    bool isCollect() const { return isCollect_; }
    const FavoriteHandler& favoriteHandler() const { return favoriteHandler_; }
    const std::string& shortUrl() const { return shortUrl_; }
    const std::optional<std::string>& standardQuietyUrl() const { return standardQuietyUrl_; }
    const std::optional<std::string>& highQuietyUrl() const { return highQuietyUrl_; }
    const std::string& recoderTitle() const { return recoderTitle_; }
    const std::optional<std::string>& leagueId() const { return leagueId_; }
    const std::shared_ptr<Model>& videoModel() const { return videoModel_; }
    const std::shared_ptr<KQGameClipsModel>& clipModel() const { return clipModel_; }
    bool isCompetitionRecoder() const { return isCompetitionRecoder_; }
    bool isPlayBack() const { return isPlayBack_; }
    bool isTeamVideo() const { return isTeamVideo_; }
    bool isLeague() const { return isLeague_; }
    bool isVideoBillboard() const { return isVideoBillboard_; }
    double lastMediaPlayTime() const { return lastMediaPlayTime_; }
    bool isPlaying() const { return isPlaying_; }
    bool mediaFailed() const { return mediaFailed_; }
    bool canPlay_forWWAN() const { return canPlay_forWWAN_; }
    bool isHasBackGround() const { return isHasBackGround_; }
    bool isFavorite_old() const { return isFavorite_old_; }
    bool isSucessCollect() const { return isSucessCollect_; }
    bool isSucessCancleCollect() const { return isSucessCancleCollect_; }
    // A screen over the player came and went: covered while it stands (the
    // engine released), back as the player appears again (the engine comes
    // back 1.0 s later), then, turned to landscape again, the next engine
    // fits its view to the screen (Refit, also left by a registration closed
    // over the player that did not cover it).
    enum class Cover { None, Covered, Back, Refit };
    Cover cover() const { return cover_; }

private:
    Ptr self();
    std::weak_ptr<KQRecoderViewController> weakSelf();
    void fillFromModel(const std::shared_ptr<Model>& record, FavoriteHandler handler, unsigned origin, bool billboard);
    void fillFromClip(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                      FavoriteHandler handler);
    void makeEntryCurrent(const std::shared_ptr<Model>& entry);
    void fillRelatedList();
    void takeRelatedList(Models& list);
    // The related list's source for the player's origin.
    KQRelatedVideoSource relatedSource() const;
    // Takes the definition `choice` names and offers the list or not.
    void applyDefinitionChoice(const KQReplayDefinitionChoice& choice);
    void observeCheckNet();
    void changeFavourite(bool add);
    // A seek to a time or by a step, and a definition switched to, as the
    // controls ask.
    void seekTo(double seconds);
    void seekStep(bool forward);
    void switchDefinition(bool high);
    // The related list slides out and covers the controls no more.
    void closeRelatedList();
    // The offline catalogue entry of the video playing, at its chosen
    // definition, for the download part to queue.
    std::shared_ptr<KQCachedFileModel> cacheEntry() const;
    // The one switch of the process-wide turning with the phone: on while
    // the player stands, off under an upright screen and once it has gone.
    static void turnWithPhone(bool turns);
    // Presents an upright screen over the player (the registration).
    void coverWith(const std::shared_ptr<platform::ViewController>& screen);
    void showToast(const std::shared_ptr<platform::View>& view, const std::string& text);
    // What the controls overlay is built for.
    KQReplayControls::Setup controlsSetup();

    std::shared_ptr<platform::Timer> foregroundTimer_;
    std::shared_ptr<platform::Timer> nextButtonTimer_;
    std::shared_ptr<platform::Timer> noNetTimer_;
    platform::ObserverToken checkNetObserver_;
    platform::ObserverToken becomeActiveObserver_;
    platform::ObserverToken resignActiveObserver_;
    bool checkNetObserved_ = false;
    bool appStateObserved_ = false;
    static constexpr double kReloadDelay = 1.0;
    static constexpr const char* kPageName = "video_clips";
    bool canSlider = true;
    int currentInterfaceOrientation_ = -1;
    // The current pan over the picture: a vertical one moves the volume,
    // another seeks when it ends.
    KQPicturePan pan_;
    bool isStayingBackGround = false;
    Cover cover_ = Cover::None;
    // ---- The video shown ----------------------------------------------------------
    std::optional<std::string> url_;
    std::optional<std::string> lastChooseHDDefintion_;
    platform::Json ID_;
    std::optional<std::string> snapShot_;
    std::optional<std::string> videoTime_;
    std::string videoType_, makeType_, cutVideoType_, manualVideoType_;
    std::optional<std::string> stadiumId_;
    std::string stadiumName_;
    std::string gameID_;
    std::string teamId_;
    std::string clientId_;
    std::shared_ptr<Model> model_;
    unsigned origin_ = 1;
    // ---- Playback and screen state -----------------------------------------------
    std::shared_ptr<VNRecordStreamingEngine> recordStreamingEngine_;
    bool isLastVideoBegin_ = false;
    int lastNetState_ = 0;
    long videoDuration_ = 0;
    bool presentationFinished_ = false;
    // ---- Favourite and sharing ---------------------------------------------------
    bool isCollect_ = false;
    FavoriteHandler favoriteHandler_;
    std::string shortUrl_;
    std::optional<std::string> standardQuietyUrl_;
    std::optional<std::string> highQuietyUrl_;
    std::string recoderTitle_;
    std::string timeLength_;
    std::optional<std::string> leagueId_;
    std::shared_ptr<Model> videoModel_;
    std::shared_ptr<KQGameClipsModel> clipModel_;
    bool isCompetitionRecoder_ = false;
    bool isPlayBack_ = false;
    bool isTeamVideo_ = false;
    bool isLeague_ = false;
    bool isVideoBillboard_ = false;
    double lastMediaPlayTime_ = 0;
    bool isPlaying_ = true;
    // The engine reported that the video cannot be played; the play button
    // then loads it again.
    bool mediaFailed_ = false;
    bool canPlay_forWWAN_ = true;
    bool isHasBackGround_ = false;
    bool isFavorite_old_ = false;
    std::map<std::string, std::string> videoIsFavoriteDic_;
    bool isSucessCollect_ = false;
    bool isSucessCancleCollect_ = false;
    std::shared_ptr<KQHttpHelper> collectHelper_;
    // ---- Parts -----------------------------------------------------------------------
    KQReplayControls controls_;
    KQReplayRelatedList related_;
    KQReplayDownload download_;
    std::shared_ptr<platform::ImageView> videoBgImageView;
};
