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
// The pages of other subsystems and the live poller come from KQShellScreens
// slots; an empty page slot gives an empty page.
//
// Parts of its own: the tabs a state gives (KQGameDetailTabPlan), the
// floating praise control (KQPraiseBadge) and the share texts
// (KQGameShareTexts). Its files: KQCompetitionDetailViewController.cpp
// (loading, the game request, the state, the poller's callbacks),
// KQCompetitionDetailHeader.cpp (the header), KQCompetitionDetailCollapse.cpp
// (the header following the pages' lists), KQCompetitionDetailTabs.cpp (the
// tabs and pages), KQCompetitionDetailLive.cpp (the half-screen live area),
// KQCompetitionDetailPraise.cpp (praise and favourite),
// KQCompetitionDetailShare.cpp (sharing) and KQCompetitionDetailBar.cpp (the
// top bar, appearing, the visit record, leaving).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "game_detail/KQGameShareTexts.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Control;
class ImageView;
class Label;
class PanGestureRecognizer;
class Timer;
class VolumeSlider;
class VolumeView;
class View;
struct URLError;
}  // namespace platform
class KQCompetitionIntroduceViewController;
class KQCompetitionModel;
class KQDetailTeamIconView;
class KQGameEventDescripsModel;
class KQHttpHelper;
class KQLivePlayer;
class KQPraiseBadge;
class KQShareView;
class KQTouchScrollView;

// The introduction page's listener (its i_delegate).
class competitonIntroduceDelegate {
public:
    virtual ~competitonIntroduceDelegate() = default;
    virtual void competitionIntroduceScrollWithContentOffSet(platform::Point offset) {}
    virtual void navigateToSubPage() {}
};

// The page container's listener (its t_delegate).
class touchDelegate {
public:
    virtual ~touchDelegate() = default;
    virtual void touchEnd(long long zone) = 0;
};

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

    // ---- Header ---------------------------------------------------------------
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
    void startMovie();
    void changeHeaderViewBig();
    void clearnOldTeamScoreViewAndPlayButtonWithOutVideo();
    void clearnOldTeamScoreViewAndPlayButtonWithVideo();
    void notRotate();
    bool shouldAutorotate() const override { return false; }

    // ---- The half-screen live area ---------------------------------------------
    void playBtnClick();
    void constructHalfVideo();
    void constructHalfVideoMask();
    void videoMaskViewTapped();
    // The pan on the mask (panDirection:): vertical pans move the volume.
    void panDirectionAction(platform::PanGestureRecognizer& pan);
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

    // ---- Tabs and pages --------------------------------------------------------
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
    void pageScrollWithContentOffSet(platform::Point offset) override;
    // The clip list is about to present a clip: unless the screen is going
    // to full screen, the top bar's hiding timer stops.
    void shouldCloseMoviePlayer() override;
    // The header follows the visible page's list (frozen while the live
    // video plays in the header area).
    void headerAnimation(platform::Point offset);
    void animationHeaderWithContentOffSet(platform::Point offset);
    // The localized tab titles.
    static std::string introduceTitle();
    static std::string eventTitle();
    static std::string statisticsTitle();
    static std::string videoTitle();
    static std::string hotLineTitle();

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
    void collectCompetitionAction(const std::shared_ptr<platform::Button>& sender);
    void clickCollect(const std::shared_ptr<platform::Button>& sender);
    void cancleCollect(const std::shared_ptr<platform::Button>& sender);
    // The live player behind `movie` (null when there is none).
    KQLivePlayer* livePlayer() const;

    // ---- Sharing ------------------------------------------------------------
    void share();
    void showSharePanel();
    // The seven texts of the share panel for the game and state (KQGameShareTexts).
    using ShareTexts = KQGameShareTexts;
    static ShareTexts shareTextsFor(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status,
                                    const std::string& shortUrl, const std::string& clipTitle);
    // The game's page on the mobile web site ("/game/<id>?h_source=2").
    static std::string gameShareUrl(const std::string& gameId);
    static std::string downloadPageUrl();
    // The date of a share text: "M月d日" this year, "yyyy年M月d日" otherwise.
    static std::string shareDateText(const std::string& startTime);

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
    void collectCompetitionTapped();

    // ---- Game and screen state -------------------------------------------------
    std::shared_ptr<KQCompetitionModel> model;
    unsigned long competitionStatus = kUnknownState;
    unsigned long oldCompetionStatus = 0;
    std::string oldVideoUrl;
    bool isGetGameFinished = false;
    bool isFramePush = false;
    unsigned long pushWay = 0;
    bool isFromMyMsg = false;
    bool isVideoPause = false;
    bool liveStreamingFinished = false;
    std::shared_ptr<KQGameEventDescripsModel> lastGameEventModel;
    std::shared_ptr<KQLiveEventPoller> appGameEventDescripsEngine;
    std::shared_ptr<KQHttpHelper> getGameHelper;
    bool isChanging = false;
    // The system volume slider the vertical pan moves (of a volume view kept
    // off screen).
    std::shared_ptr<platform::VolumeSlider> mpVolumeSlider;
    std::shared_ptr<platform::VolumeView> volumeView_;

    // ---- Tabs and pages ----------------------------------------------------------
    std::vector<std::string> menuTitleArray;
    long long currentPage = 0;
    std::shared_ptr<JHeaderMenu> headerMenu;
    std::shared_ptr<platform::View> menuBgView;
    std::shared_ptr<KQTouchScrollView> containerScrollView;
    std::shared_ptr<platform::ScrollView> lastScrollView;
    std::shared_ptr<KQCompetitionIntroduceViewController> competitionIntroduceVC;
    // Pages of other subsystems (or empty pages while their slots are empty).
    std::shared_ptr<platform::ViewController> competitionEventVC;
    std::shared_ptr<platform::ViewController> basketballStatisticsVC;
    std::shared_ptr<platform::ViewController> footballStatisticsVC;
    std::shared_ptr<platform::ViewController> competitionVideoVC;
    std::shared_ptr<platform::ViewController> hotLineVC;
    std::shared_ptr<platform::ViewController> otherCompetitionVC;

    // ---- Header --------------------------------------------------------------------
    std::shared_ptr<platform::ImageView> bgImageView;
    std::shared_ptr<platform::ImageView> typeBgImageView;
    std::shared_ptr<platform::View> stateView;
    std::shared_ptr<platform::Label> stateLabel;
    std::shared_ptr<platform::Label> stateLabel_living;
    std::shared_ptr<KQDetailTeamIconView> leftIcon;
    std::shared_ptr<KQDetailTeamIconView> rightIcon;
    std::shared_ptr<platform::Label> leftName;
    std::shared_ptr<platform::Label> rightName;
    std::shared_ptr<platform::Label> leftScore;
    std::shared_ptr<platform::Label> rightScore;
    std::shared_ptr<platform::View> pointView;
    std::shared_ptr<platform::View> pointView_up;
    std::shared_ptr<platform::View> pointView_down;
    std::shared_ptr<platform::View> pointView_football;
    std::shared_ptr<platform::ImageView> livingImageView_dark;
    std::shared_ptr<platform::Label> timeLabel_today;
    std::shared_ptr<platform::Label> timeLabel_unToday;
    bool isToday = false;
    bool isHeaderSmall = false;
    std::shared_ptr<platform::View> playBackView;
    // The network gate of the replay entry (kept while its check runs).
    std::shared_ptr<void> checkNetForMediaPlayer;
    platform::Size timeSize;
    platform::Size dateSize;
    platform::Rect bigLeftIconRect, bigLeftTeamNameRect, bigLeftScoreRect;
    platform::Rect bigRightIconRect, bigRightTeamNameRect, bigRightScoreRect;
    platform::Rect bigStatusRect;

    // ---- Live player area ------------------------------------------------------------
    std::shared_ptr<platform::ViewController> movie;
    std::shared_ptr<platform::View> halfVideoMaskView;
    std::shared_ptr<platform::Button> pauseButton;
    std::shared_ptr<platform::Button> maxButton;
    std::shared_ptr<platform::Button> startButton;
    std::shared_ptr<platform::Button> startButton_small;
    std::shared_ptr<platform::Label> startLabel;
    std::shared_ptr<platform::View> pasterFinishedScoreView;
    std::shared_ptr<platform::Timer> hideNavigationBarTimer;
    bool willFullScreen = false;
    std::shared_ptr<void> checkNetForLivePlayer;
    long long panDirection = 0;

    // ---- Praise and favourite ------------------------------------------------------------
    std::shared_ptr<KQPraiseBadge> praiseBadge;
    bool isPraised = false;
    bool isFavorite = false;
    std::shared_ptr<KQHttpHelper> praiseHelper;
    std::shared_ptr<KQHttpHelper> collectHelper;

    // ---- Sharing ------------------------------------------------------------------------
    std::string shortUrl;
    std::shared_ptr<platform::Control> mediaControl;
    // The panel shown last (it removes itself when closed).
    std::weak_ptr<KQShareView> sharePanel;

    // ---- Top bar --------------------------------------------------------------------------
    std::shared_ptr<platform::View> navigationBar;
    std::shared_ptr<platform::Button> leftItem;
    std::shared_ptr<platform::Button> collectCompetition;
    std::shared_ptr<platform::Button> shareButton;
    std::string backImageName;
    std::string shareImageName;
    std::string collectOnImageName;
    std::string collectOffImageName;

private:
    Ptr self();
    // The menu height of the collapse: the tab menu's, or 30 on the
    // discussion page of a game of sport type "other".
    double collapseMenuHeight() const;
    // Loads the score font at every size the collapse gives it, one size a
    // turn of the run loop while the page is idle: a font's first layout at a
    // new size costs a few milliseconds (the face chosen and loaded for it).
    void warmCollapseScoreFonts();
    // The favourite button's image for the current mark.
    void showFavouriteMark();
    // The player's dismiss callback (back from full screen, or an error).
    void playerDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::string& status, bool failed,
                         const platform::Rect& halfFrame);
    // Removes the full-time panel now (and its pending removal).
    void hiddenPasterFinishedScoreViewNow(bool bringPlayerToFront);
    // The live player goes for good (leaving full screen first).
    void tearDownLiveArea();
    std::shared_ptr<platform::Timer> pasterHideTimer_;
    platform::ObserverToken orientationObserver_;
    // The hosted page of a field, as a KQGameDetailPage (null when it is none).
    static KQGameDetailPage* pageOf(const std::shared_ptr<platform::ViewController>& page);
    // A page holder at `x` in the container holding `page`'s view.
    void hostPage(const std::shared_ptr<platform::ViewController>& page, double x);
    void handleGameAnswer(platform::Json& answer);
    void handleGameFailure();
    void openScreen(const std::shared_ptr<platform::ViewController>& screen);

    platform::ObserverToken doNotRotateObserver_;
};
