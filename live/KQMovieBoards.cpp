// The live player's head-to-head boards: the statistics button, the board of
// the sport and screen size laid over the full-screen picture with its
// header at once (KQLiveOverlays), and its lists when the statistics for the
// event arrive (KQHeadToHeadFetch).

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "live/KQHeadToHeadFetch.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQMovieViewController.h"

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
                                    me->overlays().showFootballStatistics(teamA, teamB, statistics);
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
        me->overlays().showBasketballStatistics(list);
    });
}

// A board's close button: the board closed, its dimming layer goes.
void KQMovieViewController::removeTeamsStatisticPanel() {
    overlays().closeBoard();
    removeBgFullScreenMask();
}
