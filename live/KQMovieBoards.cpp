// The live player's head-to-head boards: the statistics button, the board of
// the sport and screen size laid over the full-screen picture with its
// header at once (KQLiveOverlays), and its lists when the statistics for the
// event arrive (KQHeadToHeadFetch).

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQHeadToHeadFetch.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "live/KQPlayersBasketballPanel.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "live/KQLandscapeForBasketballScoreView.h"

void KQMovieViewController::addBattleButton() { controls().addStatisticsButton(); }

void KQMovieViewController::getTeamsPlayers() {
    if (!polling_->lastAvaiableEventDescripsModel) {
        auto placeholder = std::make_shared<KQGameEventDescripsModel>();
        placeholder->setCompetitionNode("");
        placeholder->setTeamAScore("0");
        placeholder->setTeamBScore("0");
        placeholder->setEventId("0");
        placeholder->setAutoId(0);
        polling_->lastAvaiableEventDescripsModel = placeholder;
    }
    if (model_ && model_->sportType() == "basketball") {
        getbasketballStatictics(polling_->lastAvaiableEventDescripsModel);
    } else {
        getfootballStatictics(polling_->lastAvaiableEventDescripsModel);
    }
}

void KQMovieViewController::getfootballStatictics(const Event& event) {
    if (!event) return;
    setupbgFullScreenMask();
    std::weak_ptr<KQMovieViewController> weak = self();
    auto closed = [weak] {
        if (auto s = weak.lock()) s->removeTeamsStatisticPanel();
    };
    overlays().openFootballBoard(event, closed);
    auto me = self();
    KQHeadToHeadFetch::football(polling_->statisticsHelper(), model_, event,
                                [me](const auto& teamA, const auto& teamB, const auto& statistics) {
                                    if (me->isFullScreen_) {
                                        if (auto board = me->overlays().footballBoard())
                                            board->updateInterfaceWithTeamAPlayersArray(teamA, teamB, statistics,
                                                                                        me->model_);
                                    } else if (KQUtility::notLessThanIphone6()) {
                                        // An answer that comes after the player left full screen is not shown.
                                        me->overlays().dropFootballBoard();
                                    }
                                });
}

void KQMovieViewController::getbasketballStatictics(const Event& event) {
    if (!event) return;
    setupbgFullScreenMask();
    std::weak_ptr<KQMovieViewController> weak = self();
    auto closed = [weak] {
        if (auto s = weak.lock()) s->removeTeamsStatisticPanel();
    };
    overlays().openBasketballBoard(event, closed);
    hiddenBasketballScorePanel();
    auto me = self();
    KQHeadToHeadFetch::basketball(polling_->statisticsHelper(), model_, event, [me](const auto& list) {
        me->overlays().takeOffTeamCard();
        if (me->isFullScreen_) {
            if (auto board = me->overlays().basketballBoard()) board->updateInterfaceWithDataArray(list, me->model_);
        } else if (KQUtility::notLessThanIphone6()) {
            me->overlays().dropBasketballBoard();
        }
    });
}

void KQMovieViewController::removeTeamsStatisticPanel() {
    overlays().closeBoard();
    removeBgFullScreenMask();
    if (isFullScreen_) overlays().showStripAfterBoard();
}
