// The live player's head-to-head boards: the statistics button, the board of
// the sport and screen size laid over the full-screen picture with its
// header at once, and its lists when the statistics for the event arrive
// (KQHeadToHeadFetch).

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQHeadToHeadFetch.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "live/KQPlayerFootballDataSmallView.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPlayersBasketballSmallView.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// Centres a board (its own size) on the landscape picture.
void centre(const std::shared_ptr<View>& board, const Rect& frame) {
    const double L = std::max(frame.width(), frame.height()), S = std::min(frame.width(), frame.height());
    const Rect f = board->frame();
    board->setFrame(Rect((L - f.width()) / 2, (S - f.height()) / 2, f.width(), f.height()));
}

// Replaces the kept board of its size by a new one from its layout.
template <typename Board>
std::shared_ptr<Board> freshBoard(std::shared_ptr<Board>& kept) {
    if (kept) kept->removeFromSuperview();
    kept = Board::loadFromLayout();
    return kept;
}

}  // namespace

void KQMovieViewController::showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event) {
    centre(board, view()->frame());
    board->updateHeader(event, model);
    view()->addSubview(board);
    std::weak_ptr<KQMovieViewController> weak = self();
    board->closeViewHandler = [weak] {
        if (auto s = weak.lock()) s->removeTeamsStatisticPanel();
    };
}

void KQMovieViewController::addBattleButton() {
    // One statistics button: a second call replaces the first.
    if (batterButton) batterButton->removeFromSuperview();
    const double H = Application::shared().screenBounds().height();
    batterButton = std::make_shared<Button>(Rect(H - 150, 2, 50, 40));
    batterButton->setImage(Image::named("对战双方icon.png"));
    batterButton->accessibilityLabel = "对战双方";
    std::weak_ptr<KQMovieViewController> weak = self();
    batterButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->getTeamsPlayers();
        },
        ControlEventTouchUpInside);
    topViewBG()->addSubview(batterButton);
}

void KQMovieViewController::getTeamsPlayers() {
    if (!lastAvaiableEventDescripsModel) {
        auto placeholder = std::make_shared<KQGameEventDescripsModel>();
        placeholder->setCompetitionNode("");
        placeholder->setTeamAScore("0");
        placeholder->setTeamBScore("0");
        placeholder->setEventId("0");
        placeholder->setAutoId(0);
        lastAvaiableEventDescripsModel = placeholder;
    }
    if (model && model->sportType() == "basketball") {
        getbasketballStatictics(lastAvaiableEventDescripsModel);
    } else {
        getfootballStatictics(lastAvaiableEventDescripsModel);
    }
}

void KQMovieViewController::getfootballStatictics(const Event& event) {
    if (!event) return;
    setupbgFullScreenMask();
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoard(footballDataNormalView), event);
    } else {
        showBoard(freshBoard(footballSmallView), event);
    }
    isTeamsStatisticPanelOn = true;
    if (!httpHelper) httpHelper = KQHttpHelper::create();
    auto me = self();
    KQHeadToHeadFetch::football(
        *httpHelper, model, event, [me](const auto& teamA, const auto& teamB, const auto& statistics) {
            if (me->isFullScreen_) {
                auto board = KQUtility::notLessThanIphone6()
                                 ? me->footballDataNormalView
                                 : std::static_pointer_cast<KQPlayersFootballDataNormalView>(me->footballSmallView);
                if (board) board->updateInterfaceWithTeamAPlayersArray(teamA, teamB, statistics, me->model);
            } else if (KQUtility::notLessThanIphone6()) {
                // An answer that comes after the player left full screen is not shown.
                if (me->footballDataNormalView) {
                    me->footballDataNormalView->removeFromSuperview();
                    me->footballDataNormalView.reset();
                } else if (me->footballSmallView) {
                    me->footballSmallView->removeFromSuperview();
                    me->footballSmallView.reset();
                }
            }
        });
}

void KQMovieViewController::getbasketballStatictics(const Event& event) {
    if (!event) return;
    setupbgFullScreenMask();
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoard(basketballDataNormalView), event);
    } else {
        showBoard(freshBoard(basketballSmallView), event);
    }
    hiddenBasketballScorePanel();
    isTeamsStatisticPanelOn = true;
    if (!httpHelper) httpHelper = KQHttpHelper::create();
    auto me = self();
    KQHeadToHeadFetch::basketball(*httpHelper, model, event, [me](const auto& list) {
        if (me->pasterEventTeamView) me->pasterEventTeamView->removeFromSuperview();
        if (me->isFullScreen_) {
            auto board = KQUtility::notLessThanIphone6()
                             ? std::static_pointer_cast<KQPlayersBasketballPanel>(me->basketballDataNormalView)
                             : std::static_pointer_cast<KQPlayersBasketballPanel>(me->basketballSmallView);
            if (board) board->updateInterfaceWithDataArray(list, me->model);
        } else if (KQUtility::notLessThanIphone6()) {
            if (me->basketballDataNormalView) {
                me->basketballDataNormalView->removeFromSuperview();
                me->basketballDataNormalView.reset();
            } else if (me->basketballSmallView) {
                me->basketballSmallView->removeFromSuperview();
                me->basketballSmallView.reset();
            }
        }
    });
}

void KQMovieViewController::removeTeamsStatisticPanel() {
    isTeamsStatisticPanelOn = false;
    removeBgFullScreenMask();
    if (!isFullScreen_) return;
    if (model && model->sportType() == "football") {
        if (portraitScoreView) portraitScoreView->setHidden(false);
    } else if (landscapeForBasketballScoreView) {
        landscapeForBasketballScoreView->setHidden(false);
    }
}
