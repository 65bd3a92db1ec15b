#pragma once
// The screen of one game: a header picture with both teams and the state of
// the game, the tab row the state chooses with its pages side by side, a top
// bar with back, favourite and share. It asks the service once for the
// game's current record ("getGame"), decides its state from the game's
// state code, follows the live event poller while the game is live, records
// each visit, and shares the game.
//
// States (competitionStatus): 0 and 1 not started, 2 live with a playable
// stream, 3 live without, 4 finished with videos, 5 finished without, and
// kUnknownState for a state code outside those (or none): that game shows
// its two teams only, one Introduce tab and the share texts of state 0.
//
// The screen keeps the game's state and decides: its named operations are
// what the controls, gestures, timers and pages reach (the start and
// replay buttons, the pause and full-screen buttons, the live mask's taps
// and pans, the top bar's hiding timer, the full-time panel's time, the
// pages' scroll notices), and they tell the parts what to show. The parts
// draw and lay out, privately: the header (KQGameDetailHeader) makes and
// keeps the views the screen's build steps decide and collapses them from
// the page list's offset, the tabs and their pages (KQGameDetailTabs,
// KQGameDetailTabPlan) switch, follow and scroll their pages, the
// half-screen live area (KQGameDetailLiveArea) holds the player, its mask
// and its buttons, whose taps it reports through its Actions, and the
// praise control (KQPraiseBadge) and the share texts (KQGameShareTexts) do
// their one job. The page's appearance and the live poller's answers reach
// the tabs and the live area once (KQGameDetailPart). Tests read a part
// through its accessor (`header()`, `tabs()`, `liveArea()`).
// Its own files add the job to its stem (...Header, ...Tabs, ...Live,
// ...Praise, ...Share, ...Bar).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQGameDetailHeader.h"
#include "game_detail/KQGameDetailLiveArea.h"
#include "game_detail/KQGameDetailTabs.h"
#include "game_detail/KQTouchScrollView.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"
#include "widgets/KQPlayerControlPanels.h"

namespace platform {
class Button;
class Control;
class Label;
class PanGestureRecognizer;
class Timer;
class View;
}  // namespace platform
class KQCompetitionModel;
class KQGameEventDescripsModel;
class KQHttpHelper;
class KQLivePlayer;
class KQPraiseBadge;
class KQShareView;

class KQCompetitionDetailViewController : public KQRootViewController,
                                          public JHeaderMenuDelegate,
                                          public competitonIntroduceDelegate,
                                          public touchDelegate,
                                          public KQGameDetailPageListener,
                                          public platform::ScrollViewDelegate {
public:
    static constexpr unsigned long kUnknownState = 6;
    using Ptr = std::shared_ptr<KQCompetitionDetailViewController>;
    using Events = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;

    // ---- Creation -----------------------------------------------------------
    static Ptr initWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& game, bool isFromPush);
    static Ptr initWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& game, bool isFromPush,
                                        unsigned long pushWay);
    static Ptr initWithGameId(const std::string& gameId);

    KQCompetitionDetailViewController();
    ~KQCompetitionDetailViewController() override;

    // ---- Loading, the game request and the state -----------------------------
    void viewDidLoad() override;
    void getCompetitionStateWithGameId(const std::string& gameId, bool isNeedActivity);
    void getGameStatuesVideoWithIsSuccess(bool isSuccess);
    // The state a code gives (the table of the state decision).
    static unsigned long statusForGameMixStatus(const std::string& gameMixStatus, bool isSuccess);
    void createHeaderViewAndHeaderMenuWithGetGameSuccess(bool isSuccess);
    void createUIAfterGetGameRequest();
    void addOtherViewAfterHeader();
    void refreshHeaderViewWithIsStatusChanged(bool isStatusChanged);
    void releaseMoviePlayer();
    void createAfterReleaseMoviePlayer();
    void createTeamIconAndTeamNameFirst();
    // The poller's callbacks.
    void appEventDescripsHandler(const Events& all, const Events& fresh, const Events& future);
    void nodeDurationHandler(const Events& all, const std::string& gameMixStatus);

    // ---- Header (KQGameDetailHeader) and its collapse --------------------------
    void addTitleBgImageView();
    void createHeaderTeamLogoAndTeamNameWith(const std::shared_ptr<platform::View>& bgView,
                                             const std::shared_ptr<KQCompetitionModel>& gameModel);
    void creatOtherHeaderViewWith(const std::shared_ptr<platform::View>& bgView,
                                  const std::shared_ptr<KQCompetitionModel>& gameModel);
    std::shared_ptr<platform::Label> createTeamNameLabelWith(const platform::Font& font, const std::string& name,
                                                             const platform::Rect& frame);
    std::shared_ptr<platform::Label> createScoreLabelWith(const platform::Rect& frame, const std::string& score,
                                                          const platform::Font& font,
                                                          platform::TextAlignment alignment);
    void createStateLabelWithTitle(const std::string& title, platform::Color titleColor,
                                   const std::shared_ptr<platform::View>& superView, bool isLiving,
                                   platform::Color borderColor);
    void createUnStateLivingImageViewWithFrame(const platform::Rect& frame,
                                               const std::shared_ptr<platform::View>& superView);
    std::shared_ptr<platform::View> createPointView();
    void createPlayBackViewWithSuperView(const std::shared_ptr<platform::View>& superView);
    void playPlayBackVideo();
    void changeHeaderViewBig();
    void clearnOldTeamScoreViewAndPlayButtonWithOutVideo();
    void clearnOldTeamScoreViewAndPlayButtonWithVideo();
    void notRotate();
    bool shouldAutorotate() const override { return false; }
    // The header follows the visible page's list (frozen while the live
    // video plays in the header area).
    void headerAnimation(platform::Point offset);
    void animationHeaderWithContentOffSet(platform::Point offset);

    // ---- The half-screen live area (KQGameDetailLiveArea) -----------------------
    void startMovie();
    void playBtnClick();
    void constructHalfVideo();
    void constructHalfVideoMask();
    // The actions of the mask's recognisers: a tap shows or hides the
    // controls; a vertical pan moves the volume (verticalMoved).
    void videoMaskViewTapped();
    void panDirection(platform::PanGestureRecognizer& pan);
    void verticalMoved(double speed);
    void pauseVideo(const std::shared_ptr<platform::Button>& button);
    void showPlayButtonAndScoreBlank();
    void dealCurrentScrollView();
    void doFullScreen();
    void deviceOrientationDidChange();
    void doGameFinished(const std::shared_ptr<KQGameEventDescripsModel>& event);
    void hiddenPasterFinishedScoreView();
    void createSmallStartMovieButtonAndTipLabel();
    void createPauseButtonAndMaxButton();
    // The clip list is about to present a clip: unless the screen is going
    // to full screen, the top bar's hiding timer stops.
    void shouldCloseMoviePlayer() override;
    // The live player behind the area's `movie` (null when there is none).
    KQLivePlayer* livePlayer() const;

    // ---- Tabs and pages (KQGameDetailTabs) --------------------------------------
    void prepareHeaderCommonSize();
    void constructContainerView(platform::Size contentSize);
    void constructTabBar();
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void createVCWithIndex();
    void createOtherCompetitionViewControllerWithIndex(long long index);
    void slideToHotLineShowKeyBoard(bool showKeyboard) override;
    void slideToOtherCompetion() override;
    void sendHotLineToHome(const std::vector<std::shared_ptr<KQCommentModel>>& comments) override;
    void changeViewFrame(platform::Rect frame) override;
    void touchEnd(long long zone) override {}
    void navigateToSubPage() override {}
    // Scroll notices of the pages go to the header.
    void competitionIntroduceScrollWithContentOffSet(platform::Point offset) override;
    void competitionEventDidScrollWithContentOffSet(platform::Point offset) override;
    void statisticsScrollWithContentOffSet(platform::Point offset) override;
    void footcompetitionDidScrollWithContentOffSet(platform::Point offset) override;
    void videoScrollViewScrollWithContentOffSet(platform::Point offset) override;
    void hotLineScrollViewScrollWithContentOfSet(platform::Point offset) override;
    void competitionTableViewScrollWithContentOffSet(platform::Point offset) override;

    // ---- Praise and favourite -----------------------------------------------
    void createPraiseItem();
    void reSetPraiseViewFrame(double top);
    void dealPraiseItem();
    void praiseButtonClicked();
    void addPraiseRequest();
    void animationWithTitle(const std::string& title);
    void checkCompetitionIsPraised();
    void checkCompetitionIsFavorited();
    // The top bar's favourite button: removes the favourite when set, else adds it.
    void collectCompetition(const std::shared_ptr<platform::Button>& sender);
    void clickCollect(const std::shared_ptr<platform::Button>& sender);
    void cancleCollect(const std::shared_ptr<platform::Button>& sender);

    // ---- Sharing (the texts: KQGameShareTexts) --------------------------------
    void share();
    void showSharePanel();

    // ---- Top bar, appearance, visit record, leaving ----------------------------
    void createNavigationBar();
    void changeButtonImageWithIsVideoPlaying(bool isPlaying);
    void doHideNavigationBar();
    void doShowNavigationBar();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void statisticsBlowseCompetitionCount();
    // The visit record of a game; nothing when a value is missing.
    static std::optional<platform::Json> visitRecordFor(const std::string& gameId);
    void uploadCompetitionDetailVisitStatisticsData();
    void removeMoviePlayer();
    void doBack();

    // ---- Game and screen state -------------------------------------------------
    // What tests and the opener set to put the screen in a state.
    std::shared_ptr<KQCompetitionModel> model;
    unsigned long competitionStatus = kUnknownState;
    bool isVideoPause = false;
    bool isChanging = false;

    bool isGetGameFinished() const { return isGetGameFinished_; }
    bool liveStreamingFinished() const { return liveArea_.streamEnded(); }
    const std::shared_ptr<KQGameEventDescripsModel>& lastGameEventModel() const { return lastGameEventModel_; }
    const std::shared_ptr<KQLiveEventPoller>& appGameEventDescripsEngine() const { return appGameEventDescripsEngine_; }

    // ---- The parts (each owns its views; the screen tells them what it decided) ----
    KQGameDetailHeader& header() { return header_; }
    KQGameDetailTabs& tabs() { return tabs_; }
    KQGameDetailLiveArea& liveArea() { return liveArea_; }

    // ---- Praise, favourite, sharing and the top bar ---------------------------------
    const std::shared_ptr<KQPraiseBadge>& praiseBadge() const { return praiseBadge_; }
    bool isPraised() const { return isPraised_; }
    bool isFavorite() const { return isFavorite_; }
    const std::string& shortUrl() const { return shortUrl_; }
    // The panel shown last (it removes itself when closed).
    const std::weak_ptr<KQShareView>& sharePanel() const { return sharePanel_; }
    const std::shared_ptr<platform::View>& navigationBar() const { return navigationBar_; }
    std::shared_ptr<const platform::Button> collectCompetition() const { return collectCompetition_; }
    // The timer that hides the top bar and the live buttons (while it runs).
    const std::shared_ptr<platform::Timer>& hideNavigationBarTimer() const { return hideNavigationBarTimer_; }
    const std::string& backImageName() const { return backImageName_; }
    const std::string& collectOnImageName() const { return collectOnImageName_; }
    const std::string& collectOffImageName() const { return collectOffImageName_; }

private:
    Ptr self();
    // The menu height of the collapse: the tab menu's, or 30 on the
    // discussion page of a game of sport type "other".
    double collapseMenuHeight() const;
    // The favourite button's image for the current mark.
    void showFavouriteMark();
    // The live player goes for good (leaving full screen first); false when
    // there was none.
    bool tearDownLiveArea();
    // The header's state views for the game as it stands now.
    void rebuildHeaderState();
    // The live poller's refresh ends unless the player is in full screen.
    void endPollingUnlessFullScreen();
    // What the pages are made with.
    KQGameDetailTabs::Needs pageNeeds();
    // The header follows the page shown to its list's offset; the praise
    // control moves for it when the tabs say where.
    void followPageList(const KQGameDetailTabs::Shown& shown);
    void handleGameAnswer(const std::shared_ptr<KQCompetitionModel>& game);
    void handleGameFailure();
    void openScreen(const std::shared_ptr<platform::ViewController>& screen);

    // How the screen was opened, its requests and the share button's image
    // (nothing outside the screen reads them).
    unsigned long oldCompetionStatus = 0;
    std::string oldVideoUrl;
    bool isFramePush = false;
    unsigned long pushWay = 0;
    bool isFromMyMsg = false;
    std::shared_ptr<KQHttpHelper> getGameHelper;
    std::shared_ptr<KQHttpHelper> praiseHelper;
    std::shared_ptr<KQHttpHelper> collectHelper;
    std::string shareImageName;
    // The network gate of the replay entry (kept while its check runs).
    std::shared_ptr<void> checkNetForMediaPlayer;
    std::shared_ptr<platform::Control> mediaControl;
    // The top bar's back and share buttons.
    std::shared_ptr<platform::Button> leftItem;
    std::shared_ptr<platform::Button> shareButton;

    // What the live area's buttons report to the screen.
    KQGameDetailLiveArea::Actions liveActions();
    // The live player left full screen by its back action (`status` "100":
    // it showed the full-time event), or failed to play; `halfFrame` is the
    // half screen of its build.
    void movieDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::string& status, bool failed,
                        const platform::Rect& halfFrame);
    // The top bar and the live buttons hide in 3 s (an earlier timer
    // stops); the timer stops.
    void scheduleNavigationBarHiding();
    void stopNavigationBarHiding();
    // The full-time panel's pending removal stops.
    void stopFullTimePanelHiding();

    bool isGetGameFinished_ = false;
    std::shared_ptr<KQGameEventDescripsModel> lastGameEventModel_;
    std::shared_ptr<KQLiveEventPoller> appGameEventDescripsEngine_;
    std::shared_ptr<KQPraiseBadge> praiseBadge_;
    bool isPraised_ = false;
    bool isFavorite_ = false;
    std::string shortUrl_;
    std::weak_ptr<KQShareView> sharePanel_;
    std::shared_ptr<platform::View> navigationBar_;
    std::shared_ptr<platform::Button> collectCompetition_;
    std::string backImageName_;
    std::string collectOnImageName_;
    std::string collectOffImageName_;
    std::shared_ptr<platform::Timer> hideNavigationBarTimer_;
    std::shared_ptr<platform::Timer> pasterHideTimer_;

    KQGameDetailHeader header_;
    KQGameDetailTabs tabs_;
    KQGameDetailLiveArea liveArea_;
    // The parts told of the page's appearance and of the poller's answers.
    std::array<KQGameDetailPart*, 2> parts_{&tabs_, &liveArea_};
    platform::ObserverToken orientationObserver_;
    platform::ObserverToken doNotRotateObserver_;
    // The mask's current pan (a vertical one moves the volume).
    KQPicturePan pan_;
};
