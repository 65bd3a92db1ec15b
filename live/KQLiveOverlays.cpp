// What the live player lays over its picture.

#include "live/KQLiveOverlays.h"

#include <algorithm>
#include <vector>

#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQPasterView.h"
#include "live/KQPlayerFootballDataSmallView.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPlayersBasketballSmallView.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {

// The overlay ids used while the service's lists have not arrived.
const std::vector<std::string> kBasketballOverlayIds = {"5",  "7",  "6",  "8",  "20", "32", "2",  "44",
                                                        "48", "10", "38", "39", "14", "16", "150"};
const std::vector<std::string> kFootballOverlayIds = {"53", "55", "101", "70", "58", "66", "67", "61", "62"};

std::pair<double, double> overlaySides() {
    const Rect b = Application::shared().screenBounds();
    return {std::max(b.width(), b.height()), std::min(b.width(), b.height())};
}

std::string overlaySport(const KQLiveOverlays::Game& game) { return game ? game->sportType() : std::string(); }

// Centres a board (its own size) on the landscape picture.
void centreBoard(const std::shared_ptr<View>& board, const Rect& frame) {
    const double L = std::max(frame.width(), frame.height()), S = std::min(frame.width(), frame.height());
    const Rect f = board->frame();
    board->setFrame(Rect((L - f.width()) / 2, (S - f.height()) / 2, f.width(), f.height()));
}

// Replaces the kept board of its size by a new one from its layout.
template <typename Board>
std::shared_ptr<Board> freshBoardOf(std::shared_ptr<Board>& kept) {
    if (kept) kept->removeFromSuperview();
    kept = Board::loadFromLayout();
    return kept;
}

}  // namespace

KQLiveOverlays::KQLiveOverlays(std::weak_ptr<View> host) : host_(std::move(host)) {}

// ---- Score strips ------------------------------------------------------------------------------

void KQLiveOverlays::showScore(const Event& event, const Game& game, bool fullScreen) {
    auto host = host_.lock();
    if (!host) return;
    const std::string sport = overlaySport(game);
    // A new strip shows the clock already written, beside its first scores.
    auto withClock = [this](const auto& strip) {
        if (clockEvent_) strip->setDuration(clockEvent_, clockText_);
    };
    auto addPortrait = [&] {
        if (!portraitScoreView) {
            portraitScoreView = KQPortraitScoreView::loadFromLayout();
            withClock(portraitScoreView);
            host->addSubview(portraitScoreView);
            host->bringSubviewToFront(portraitScoreView.get());
        }
        portraitScoreView->setupVaule(event, game);
    };
    if (fullScreen && sport == "basketball") {
        if (!landscapeForBasketballScoreView) {
            landscapeForBasketballScoreView = KQLandscapeForBasketballScoreView::loadFromLayout();
            withClock(landscapeForBasketballScoreView);
            host->addSubview(landscapeForBasketballScoreView);
        }
        landscapeForBasketballScoreView->setupVaule(event, game);
        addPortrait();
        portraitScoreView->setHidden(true);
    } else if (fullScreen && sport == "football") {
        addPortrait();
    } else if (!fullScreen) {
        addPortrait();
        portraitScoreView->setHidden(false);
        if (sport == "basketball") {
            if (!landscapeForBasketballScoreView) {
                landscapeForBasketballScoreView = KQLandscapeForBasketballScoreView::loadFromLayout();
                withClock(landscapeForBasketballScoreView);
                landscapeForBasketballScoreView->setupVaule(event, game);
                host->addSubview(landscapeForBasketballScoreView);
                host->bringSubviewToFront(landscapeForBasketballScoreView.get());
            }
            landscapeForBasketballScoreView->setHidden(true);
        }
    }
}

void KQLiveOverlays::layoutStrips(const Event& last, const Game& game, bool fullScreen) {
    const std::string sport = overlaySport(game);
    if (fullScreen) {
        const auto [L, S] = overlaySides();
        if (sport == "basketball") {
            if (landscapeForBasketballScoreView) {
                landscapeForBasketballScoreView->setFrame(Rect(L - 15 - 100, S - 32 - 59, 100, 59));
                if (last) landscapeForBasketballScoreView->setupVaule(last, game);
                landscapeForBasketballScoreView->setHidden(false);
            }
            if (portraitScoreView) portraitScoreView->setHidden(true);
        } else if (sport == "football") {
            if (portraitScoreView) portraitScoreView->setFrame(Rect(15, 10, 200, 34));
        }
        return;
    }
    const double W = Application::shared().screenBounds().width();
    if (portraitScoreView) {
        portraitScoreView->setFrame(Rect((W - 200) / 2, W * 0.56 - 34 - 20, 200, 34));
        portraitScoreView->setHidden(false);
        if (last) portraitScoreView->setupVaule(last, game);
    }
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQLiveOverlays::bringStripsToFront() {
    auto host = host_.lock();
    if (!host) return;
    if (landscapeForBasketballScoreView && !landscapeForBasketballScoreView->isHidden())
        host->bringSubviewToFront(landscapeForBasketballScoreView.get());
    if (portraitScoreView && !portraitScoreView->isHidden()) host->bringSubviewToFront(portraitScoreView.get());
}

void KQLiveOverlays::hideStrips() {
    if (portraitScoreView) portraitScoreView->setHidden(true);
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQLiveOverlays::hideBasketballStrip() {
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQLiveOverlays::hideFootballStrip(bool hidden, const Game& game, bool fullScreen) {
    if (fullScreen && game && game->sportType() == "football" && portraitScoreView)
        portraitScoreView->setHidden(hidden);
}

void KQLiveOverlays::setClock(const Event& event, const std::string& clock) {
    clockEvent_ = event;
    clockText_ = clock;
    if (portraitScoreView) portraitScoreView->setDuration(event, clock);
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setDuration(event, clock);
}

void KQLiveOverlays::placeLiveIcon(bool fullScreen) {
    auto host = host_.lock();
    if (!host) return;
    if (!iconLiveImageView) {
        iconLiveImageView = std::make_shared<ImageView>(Rect());
        iconLiveImageView->setImage(Image::named("直播标签.png"));
        host->addSubview(iconLiveImageView);
    }
    const auto [L, S] = overlaySides();
    iconLiveImageView->setFrame(fullScreen ? Rect(L - 10 - 120, 10, 120, 16) : Rect(S - 10 - 71, 15, 71, 10));
    host->bringSubviewToFront(iconLiveImageView.get());
}

void KQLiveOverlays::setLiveIconHidden(bool hidden) {
    if (iconLiveImageView) iconLiveImageView->setHidden(hidden);
}

// ---- Pasters ---------------------------------------------------------------------------------------

void KQLiveOverlays::showCaption(const Event& event, const Game& game, bool fullScreen) {
    auto host = host_.lock();
    if (!host || !event) return;
    const bool basketball = overlaySport(game) == "basketball";
    const auto groups = basketball ? KQUtility::basketballEventTypes() : KQUtility::footballEventTypes();
    std::vector<std::string> ids;
    if (!groups) {
        ids = basketball ? kBasketballOverlayIds : kFootballOverlayIds;
    } else if (!groups->empty() && groups->front()) {
        ids = groups->front()->eventTemplateIds();
    }
    if (std::find(ids.begin(), ids.end(), event->eventId()) == ids.end()) return;
    pasterBottomEventView = KQPasterView::initWithBottomEventModel(event, host->bounds(), game,
                                                                   fullScreen ? "fullScreen" : "halfScreen");
    host->addSubview(pasterBottomEventView);
}

void KQLiveOverlays::showTeamCard(const Event& event, const Game& game, std::weak_ptr<KQPasterViewDelegate> delegate) {
    auto host = host_.lock();
    if (!host) return;
    if (pasterEventTeamView) pasterEventTeamView->removeFromSuperview();
    pasterEventTeamView = KQPasterView::initWithHalfscreenTeamEvent(event, game);
    pasterEventTeamView->setDelegate(std::move(delegate));
    host->addSubview(pasterEventTeamView);
}

void KQLiveOverlays::removePasters() {
    if (pasterBottomEventView) pasterBottomEventView->removeFromSuperview();
    if (pasterEventTeamView) pasterEventTeamView->removeFromSuperview();
}

// ---- Head-to-head boards -----------------------------------------------------------------------------

void KQLiveOverlays::showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event, const Game& game,
                               std::function<void()> closed) {
    auto host = host_.lock();
    if (!host) return;
    centreBoard(board, host->frame());
    board->updateHeader(event, game);
    host->addSubview(board);
    board->closeViewHandler = std::move(closed);
}

void KQLiveOverlays::openFootballBoard(const Event& event, const Game& game, std::function<void()> closed) {
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoardOf(footballDataNormalView), event, game, std::move(closed));
    } else {
        showBoard(freshBoardOf(footballSmallView), event, game, std::move(closed));
    }
}

void KQLiveOverlays::openBasketballBoard(const Event& event, const Game& game, std::function<void()> closed) {
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoardOf(basketballDataNormalView), event, game, std::move(closed));
    } else {
        showBoard(freshBoardOf(basketballSmallView), event, game, std::move(closed));
    }
}

std::shared_ptr<KQPlayersFootballDataNormalView> KQLiveOverlays::footballBoard() const {
    return KQUtility::notLessThanIphone6()
               ? footballDataNormalView
               : std::static_pointer_cast<KQPlayersFootballDataNormalView>(footballSmallView);
}

std::shared_ptr<KQPlayersBasketballPanel> KQLiveOverlays::basketballBoard() const {
    return KQUtility::notLessThanIphone6()
               ? std::static_pointer_cast<KQPlayersBasketballPanel>(basketballDataNormalView)
               : std::static_pointer_cast<KQPlayersBasketballPanel>(basketballSmallView);
}

void KQLiveOverlays::dropFootballBoard() {
    if (footballDataNormalView) {
        footballDataNormalView->removeFromSuperview();
        footballDataNormalView.reset();
    } else if (footballSmallView) {
        footballSmallView->removeFromSuperview();
        footballSmallView.reset();
    }
}

void KQLiveOverlays::dropBasketballBoard() {
    if (basketballDataNormalView) {
        basketballDataNormalView->removeFromSuperview();
        basketballDataNormalView.reset();
    } else if (basketballSmallView) {
        basketballSmallView->removeFromSuperview();
        basketballSmallView.reset();
    }
}

void KQLiveOverlays::removeBoards() {
    if (footballDataNormalView) footballDataNormalView->removeFromSuperview();
    if (footballSmallView) footballSmallView->removeFromSuperview();
    if (basketballDataNormalView) basketballDataNormalView->removeFromSuperview();
    if (basketballSmallView) basketballSmallView->removeFromSuperview();
}

void KQLiveOverlays::showMask() {
    auto host = host_.lock();
    if (!host) return;
    const auto [L, S] = overlaySides();
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
    bgFullScreenMask = std::make_shared<View>(Rect(0, 0, L, S));
    bgFullScreenMask->setBackgroundColor(Color(0, 0, 0, 0.4));
    host->addSubview(bgFullScreenMask);
}

void KQLiveOverlays::removeMask() {
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
}
