// The game detail screen: creation, loading, the game request, the state
// decision, the live poller's callbacks and the rebuilds on a change of state.

#include "game_detail/KQCompetitionDetailViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/net/Reachability.h"
#include "shell/KQLivePlayer.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "platform/core/Device.h"

using namespace platform;

namespace {

// Takes a game from opening through its live updates. The record passed in is drawn first; unless
// the screen was opened as a frame push, the service is then asked for a fresh one, and its answer
// or failure fixes competitionStatus. The header is built before the tabs, because the tab plan
// reads that state. From then on the poller's callbacks write scores and state code into the
// shared model, and a changed code clears or rebuilds the header. oldCompetionStatus and
// oldVideoUrl remember whether a live area was already built at loading, so that the answer does
// not build it twice.
bool isLiveWithVideoCode(const std::string& code) { return code == "11" || code == "13" || code == "14"; }

// The name a team of the game answer shows: its brief name, else its name,
// else the unknown home or guest team ("未知球队1", "未知球队2"). The record
// reads a name sent empty as "未知球队", which counts as no name here.
std::string detailTeamShownName(const KQTeamProfileModel& team, bool home) {
    // Blanking the placeholder lets the helpers fall back: a home team sent without any name ends
    // as "未知球队1" instead of the unnumbered "未知球队".
    const std::string name = team.teamName() == "未知球队" ? std::string() : team.teamName();
    return home ? KQUtility::getHomeTeamName(name, team.teamNameBrief())
                : KQUtility::getGuestTeamName(name, team.teamNameBrief());
}

}  // namespace

KQCompetitionDetailViewController::KQCompetitionDetailViewController() = default;
KQCompetitionDetailViewController::~KQCompetitionDetailViewController() = default;

KQCompetitionDetailViewController::Ptr KQCompetitionDetailViewController::self() {
    // shared_from_this needs a shared_ptr owner, so the screen has to come from the init functions
    // or make_shared, and self() cannot be used in the constructor.
    return std::static_pointer_cast<KQCompetitionDetailViewController>(shared_from_this());
}

KQCompetitionDetailViewController::Ptr KQCompetitionDetailViewController::initWithCompetitionModel(
    const std::shared_ptr<KQCompetitionModel>& game, bool isFromPush) {
    return initWithCompetitionModel(game, isFromPush, 0);
}

KQCompetitionDetailViewController::Ptr KQCompetitionDetailViewController::initWithCompetitionModel(
    const std::shared_ptr<KQCompetitionModel>& game, bool isFromPush, unsigned long pushWay) {
    auto screen = std::make_shared<KQCompetitionDetailViewController>();
    // A null game becomes an empty record, since the code below reads model without a null check.
    // A given game is shared, not copied: scores and codes from the poller are written into the
    // caller's object until an answer replaces it.
    screen->model = game ? game : std::make_shared<KQCompetitionModel>();
    screen->isFramePush = isFromPush;
    screen->canShowNoNetAlert = true;
    screen->pushWay = pushWay;
    screen->isFromMyMsg = false;
    return screen;
}

KQCompetitionDetailViewController::Ptr KQCompetitionDetailViewController::initWithGameId(const std::string& gameId) {
    auto screen = std::make_shared<KQCompetitionDetailViewController>();
    screen->canShowNoNetAlert = true;
    screen->model = std::make_shared<KQCompetitionModel>();
    screen->model->setGameId(gameId);
    screen->isFramePush = false;
    // The record holds nothing but the id here, so this flag delays the team logos and names until
    // the request has ended.
    screen->isFromMyMsg = true;
    return screen;
}

// ---- Loading ---------------------------------------------------------------------

void KQCompetitionDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kqdetail::rgb(240, 240, 240));
    view()->setOpaque(true);
    isGetGameFinished_ = false;
    createNavigationBar();
    // Has to follow createNavigationBar, because the live area is handed the bar itself.
    liveArea_.attach(view(), navigationBar_, header_, liveActions());
    tabs_.attach(header_);
    if (!isFromMyMsg) createTeamIconAndTeamNameFirst();

    // A frame push sends no request: the record passed in is treated as a successful answer, and
    // header and tabs are built at once.
    if (isFramePush) {
        createHeaderViewAndHeaderMenuWithGetGameSuccess(true);
        addOtherViewAfterHeader();
    } else {
        bool wantsActivity = true;
        // The passed record already says live, so state and stream address are noted before the
        // request. They are what the answer is later compared with.
        if (isLiveWithVideoCode(model->gameMixStatus())) {
            oldCompetionStatus = 2;
            competitionStatus = 2;
            oldVideoUrl = model->livePullUrlHi();
        }
        // With an address the live area is built now and the request runs without the activity
        // view. A game with code "11" but no address still waits for the answer, which then builds
        // everything.
        if (oldCompetionStatus == 2 && !oldVideoUrl.empty()) {
            wantsActivity = false;
            createUIAfterGetGameRequest();
        }
        getCompetitionStateWithGameId(model->gameId(), wantsActivity);
    }

    // A hosted list is about to present a clip: turning the device must not
    // take the live player to full screen meanwhile.
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    doNotRotateObserver_ = ObserverToken(
        NotificationCenter::defaultCenter().addObserver("DONOTROTATE", nullptr, [weak](const Notification&) {
            if (auto s = weak.lock()) s->notRotate();
        }));
}

void KQCompetitionDetailViewController::createTeamIconAndTeamNameFirst() {
    statisticsBlowseCompetitionCount();
    liveArea_.forgetStreamEnd();
    // The picture is built at full size.
    addTitleBgImageView();
    // The team views go onto the background picture, so the call above has to make it first.
    createHeaderTeamLogoAndTeamNameWith(header_.bgImageView(), model);
}

// ---- The game request --------------------------------------------------------------

void KQCompetitionDetailViewController::getCompetitionStateWithGameId(const std::string& gameId, bool isNeedActivity) {
    if (!getGameHelper) {
        getGameHelper = KQHttpHelper::create();
    } else {
        // The helper is reused and its pending game request cancelled, so an older answer does not
        // overwrite the record after a newer one.
        getGameHelper->cancelHttp(kqop::getGame);
    }
    Json params = {{"gameId", gameId}, {"clientId", KQUtility::clientId()}};
    if (isNeedActivity) {
        addActivityOnSuperView(view(),
                               Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    }
    // A late answer reaches a closed screen only through a weak reference.
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    getGameHelper->send(
        kqop::getGame, params,
        [weak](std::shared_ptr<KQCompetitionModel>& game) {
            if (auto s = weak.lock()) s->handleGameAnswer(game);
        },
        [weak](const KQApiError&) {
            if (auto s = weak.lock()) s->handleGameFailure();
        });
}

void KQCompetitionDetailViewController::handleGameAnswer(const std::shared_ptr<KQCompetitionModel>& game) {
    // Means that the request has ended, not that it succeeded: the failure path sets it too.
    isGetGameFinished_ = true;
    // An answer without its game keeps the record the screen has.
    if (game) {
        // The shown name is written into the record itself, so whatever reads model later gets the
        // same name without repeating the fallback.
        if (const auto& home = game->homeTeam()) home->setTeamName(detailTeamShownName(*home, true));
        if (const auto& guest = game->guestTeam()) guest->setTeamName(detailTeamShownName(*guest, false));
        if (game->league()) game->league()->setGameType(game->gameType());
        model = game;
    }
    // An answer without a game still counts as success here. This call decides competitionStatus,
    // which addOtherViewAfterHeader needs.
    createHeaderViewAndHeaderMenuWithGetGameSuccess(true);
    removeActivityView();
    addOtherViewAfterHeader();
}

void KQCompetitionDetailViewController::handleGameFailure() {
    isGetGameFinished_ = true;
    // Passing false turns a live code into state 3, so no stream is offered after a failure; other
    // codes give the same state either way.
    createHeaderViewAndHeaderMenuWithGetGameSuccess(false);
    removeActivityView();
    addOtherViewAfterHeader();
}

// ---- The state ------------------------------------------------------------------------

unsigned long KQCompetitionDetailViewController::statusForGameMixStatus(const std::string& code, bool isSuccess) {
    if (code == "1") return 0;
    if (code == "2") return 1;
    // Code "13" gives 2 after a successful request and 3 after a failed one, the same as code
    // "12".
    if (isLiveWithVideoCode(code)) return isSuccess ? 2 : 3;
    if (code == "12") return 3;
    if (code == "21") return 4;
    if (code == "22" || code == "23") return 5;
    return kUnknownState;
}

void KQCompetitionDetailViewController::getGameStatuesVideoWithIsSuccess(bool isSuccess) {
    const std::string& code = model->gameMixStatus();
    competitionStatus = statusForGameMixStatus(code, isSuccess);
    if (!isSuccess && isLiveWithVideoCode(code)) isVideoPause = true;
}

void KQCompetitionDetailViewController::createHeaderViewAndHeaderMenuWithGetGameSuccess(bool isSuccess) {
    createPraiseItem();
    if (isFromMyMsg) createTeamIconAndTeamNameFirst();
    // Both the comparison below and createUIAfterGetGameRequest read competitionStatus, so it is
    // set before them.
    getGameStatuesVideoWithIsSuccess(isSuccess);
    // Nothing was built at loading, so the whole live part and header state are built now.
    if (oldCompetionStatus != 2 || oldVideoUrl.empty()) {
        createUIAfterGetGameRequest();
        return;
    }
    // Loaded as state 2, an answer with code "13" gives 2 again and the running player stays. Code
    // "21" gives 4, and a failed request gives 3; both go on to the teardown below.
    if (competitionStatus == oldCompetionStatus) {
        // The fresh record reaches the player (built at loading as a game
        // without events), which shows its tips again.
        if (model->gameModel() != "1") {
            if (auto* player = livePlayer()) {
                auto record = KQUtility::getModelWithCompetitionModel(model);
                if (record && model->sportType() == "other") record->setGameModel("1");
                player->setModel(record);
                player->ShowTipsView();
            }
        }
        return;
    }
    // The answer changed the state of a game whose live area was built at
    // loading: the header is built again for the new state.
    clearnOldTeamScoreViewAndPlayButtonWithOutVideo();
    clearnOldTeamScoreViewAndPlayButtonWithVideo();
    // The stream-end mark is dropped only when there really was a player to remove.
    if (tearDownLiveArea()) liveArea_.forgetStreamEnd();
}

void KQCompetitionDetailViewController::createUIAfterGetGameRequest() {
    // Without a maker, or when it returns null, the screen works without live updates; later uses
    // check the pointer. The callbacks hold the screen weakly because the screen owns the poller,
    // and a strong pointer would keep both alive.
    if (auto& maker = KQShellScreens::liveEventPoller()) {
        std::weak_ptr<KQCompetitionDetailViewController> weak = self();
        appGameEventDescripsEngine_ = maker(model,
                                            [weak](const Events& all, const Events& fresh, const Events& future) {
                                                if (auto s = weak.lock())
                                                    s->appEventDescripsHandler(all, fresh, future);
                                            });
        if (appGameEventDescripsEngine_) {
            appGameEventDescripsEngine_->startAppEventDescripsRefresh();
            appGameEventDescripsEngine_->setNodeDurationHandler([weak](const Events& all, const std::string& code) {
                if (auto s = weak.lock()) s->nodeDurationHandler(all, code);
            });
        }
    }
    rebuildHeaderState();
    isVideoPause = true;
    // The video is built unasked only on Wi-Fi. On other networks the small start button from
    // constructContainerView leaves the choice to the user.
    if (competitionStatus == 2 && Reachability::localWiFi().currentStatus() == Reachability::ReachableViaWiFi) {
        constructHalfVideo();
    }
}

void KQCompetitionDetailViewController::addOtherViewAfterHeader() {
    checkCompetitionIsFavorited();
    checkCompetitionIsPraised();
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    // Sport type "other" has no plan and no menu: its container is two pages wide, and page 0 is
    // shown directly.
    if (model->sportType() == "other") {
        constructContainerView(Size(2 * W, H));
        createOtherCompetitionViewControllerWithIndex(0);
        return;
    }
    prepareHeaderCommonSize();
    // One screen width for each planned title, so the plan has to be made first: three titles on a
    // 375-wide screen give 1125.
    constructContainerView(Size(static_cast<double>(tabs_.menuTitleArray().size()) * W, H));
    constructTabBar();
}

// ---- The live poller ------------------------------------------------------------------

void KQCompetitionDetailViewController::appEventDescripsHandler(const Events& all, const Events& fresh,
                                                                const Events& future) {
    // The first fresh event supplies the current score. An empty list or null first entry leaves
    // score and last event alone, yet the parts are still told.
    if (!fresh.empty() && fresh.front()) {
        const auto& event = fresh.front();
        model->setTeamAScore(event->teamAScore());
        model->setTeamBScore(event->teamBScore());
        lastGameEventModel_ = event;
    }
    for (auto* part : parts_) part->liveEventsArrived(all, fresh, future);
}

void KQCompetitionDetailViewController::nodeDurationHandler(const Events& all, const std::string& code) {
    if (!all.empty() && all.front()) {
        model->setTeamAScore(all.front()->teamAScore());
        model->setTeamBScore(all.front()->teamBScore());
    }
    // Compared before the new code is stored; afterwards the two would be equal. Codes are
    // compared, not states, so "11" to "13" counts as a change although both give state 2.
    const bool changed = code != model->gameMixStatus();
    // An empty code keeps the known state, and the header is not refreshed.
    if (!code.empty()) {
        model->setGameMixStatus(code);
        getGameStatuesVideoWithIsSuccess(true);
        refreshHeaderViewWithIsStatusChanged(changed);
    }
    // These are the finished codes (states 4 and 5), after which there is nothing left to poll.
    if ((code == "21" || code == "22" || code == "23") && appGameEventDescripsEngine_) {
        appGameEventDescripsEngine_->endAppEventDescripsRefresh();
    }
    for (auto* part : parts_) part->liveStateArrived(all);
}

void KQCompetitionDetailViewController::refreshHeaderViewWithIsStatusChanged(bool isStatusChanged) {
    header_.showScores(model->teamAScore(), model->teamBScore());
    if (!isStatusChanged) return;

    // These states have no live stream, so the live area goes along with the old score and button
    // views.
    if (competitionStatus == 3 || competitionStatus == 4 || competitionStatus == 5) {
        clearnOldTeamScoreViewAndPlayButtonWithOutVideo();
        clearnOldTeamScoreViewAndPlayButtonWithVideo();
        tearDownLiveArea();
        return;
    }
    clearnOldTeamScoreViewAndPlayButtonWithOutVideo();
    // Made only when missing, so repeated state changes do not stack a second button.
    if (liveArea_.smallStartMissing()) createSmallStartMovieButtonAndTipLabel();
    changeHeaderViewBig();
    rebuildHeaderState();
}

void KQCompetitionDetailViewController::createAfterReleaseMoviePlayer() {
    showPlayButtonAndScoreBlank();
    // competitionStatus is left as it is: the live area alone records that the stream has ended,
    // which liveStreamingFinished then reports.
    liveArea_.endStream();
    changeHeaderViewBig();
    rebuildHeaderState();
}

// ---- Shared helpers ----------------------------------------------------------------------

void KQCompetitionDetailViewController::openScreen(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    // Without a navigation controller there is no stack to push onto, so the screen is presented
    // over this one.
    if (auto* nav = navigationController()) {
        nav->pushViewController(screen, true);
    } else {
        presentViewController(screen, true);
    }
}
