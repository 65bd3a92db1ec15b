// The live player's time base and its synchronisation with the picture: the
// due test the poller asks, the table of future events, the 1 s refresh that
// shows them, the game clock, the score strips and the event overlays.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQMovieViewController.h"
#include "live/KQLiveTimeBase.h"
#include "live/KQPasterView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

using KQLiveTimeBase::kDateFormat;
// The overlay ids used while the service's lists have not arrived.
const std::vector<std::string> kBasketballOverlayIds = {"5",  "7",  "6",  "8",  "20", "32", "2",  "44",
                                                        "48", "10", "38", "39", "14", "16", "150"};
const std::vector<std::string> kFootballOverlayIds = {"53", "55", "101", "70", "58", "66", "67", "61", "62"};

bool isOneOf(const std::string& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == candidate) return true;
    return false;
}

std::pair<double, double> longAndShortSides() {
    const Rect b = Application::shared().screenBounds();
    return {std::max(b.width(), b.height()), std::min(b.width(), b.height())};
}

}  // namespace

// ---- Time base -------------------------------------------------------------------------

double KQMovieViewController::convertDateIntoNumber(const std::string& text) {
    return KQLiveTimeBase::dateSecond(text);
}

double KQMovieViewController::convertVideoAbsoluteTimeIntoNumber(const std::optional<std::string>& text) {
    return KQLiveTimeBase::pictureSecond(text);
}

double KQMovieViewController::displaySecond(const std::optional<std::string>& pictureTime, double now) {
    return KQLiveTimeBase::displaySecond(pictureTime, now);
}

bool KQMovieViewController::eventIsDue(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                       const std::optional<std::string>& pictureTime, double now) {
    return KQLiveTimeBase::isDue(event, pictureTime, now);
}

bool KQMovieViewController::doesEventShouldDisplay(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                   const std::shared_ptr<ViewController>& mediaPlayer) {
    if (!event) return false;
    auto player = std::dynamic_pointer_cast<KQMovieViewController>(mediaPlayer);
    if (!player) return true;
    return eventIsDue(event, player->currentMediaAbsoluteTime(), wallNow());
}

std::optional<std::string> KQMovieViewController::currentMediaAbsoluteTime() {
    if (!recoderEngine) return std::nullopt;
    return recoderEngine->currentMediaAbsoluteTime();
}

// ---- The event feed ----------------------------------------------------------------------

void KQMovieViewController::appEventDescripsAvaiableIncreaseArray(const Events&, const Events& future,
                                                                  const Events& total) {
    if (model && model->gameModel() == "1") return;
    if (!total.empty() && total.front()) {
        const Event& first = total.front();
        avaiableEventArrayfirstModel = first;
        if (!lastAvaiableEventDescripsModel) {
            lastAvaiableEventDescripsModel = first;
            if (first->eventId() == "100") {
                first->setCompetitionNode("全场结束");
                currentGameStatus = "100";
            }
            showBottomPaster(first);
            if (KQUtility::isShowPasterEventView(first->eventId())) addPasterEventView(first);
        }
    }
    // Oldest first, so that of two events in one second the newer stays.
    for (auto it = future.rbegin(); it != future.rend(); ++it) {
        const Event& event = *it;
        if (!event) continue;
        const double second = convertDateIntoNumber(event->eventAbsoluteTime());
        if (second <= 0) continue;  // no time to show it at
        if (auto key = KQUtility::stringFromDate(second, kDateFormat)) mutableScoreDic[*key] = event;
    }
}

void KQMovieViewController::updateInterface() {
    const std::optional<std::string> T = currentMediaAbsoluteTime();
    const auto K = KQUtility::stringFromDate(displaySecond(T, wallNow()), kDateFormat);
    if (K) {
        // Every stored event the displayed second has reached, oldest first:
        // a tick that skipped a second loses nothing.
        Events due;
        while (!mutableScoreDic.empty() && mutableScoreDic.begin()->first <= *K) {
            due.push_back(mutableScoreDic.begin()->second);
            mutableScoreDic.erase(mutableScoreDic.begin());
        }
        for (const Event& event : due) {
            lastAvaiableEventDescripsModel = event;
            addPaster(event);
        }
    }
    if (pasterEventTeamView) view()->bringSubviewToFront(pasterEventTeamView.get());
}

void KQMovieViewController::invalidateRefreshTimer() {
    if (refreshInterfaceTimer) refreshInterfaceTimer->invalidate();
    refreshInterfaceTimer.reset();
}

// ---- The game clock ----------------------------------------------------------------------

void KQMovieViewController::refreshNodeDuration(const Events& total) {
    if (total.empty() || !total.front()) return;
    for (const Event& event : total) {
        if (!event) continue;
        const std::string& id = event->eventId();
        if (isOneOf(id, {"24", "26", "81", "83", "22", "201", "204"})) {
            shouldPauseTime = true;
            break;
        }
        if (isOneOf(id, {"23", "25", "80", "82", "202", "21"})) {
            shouldPauseTime = false;
            break;
        }
    }
    const Event& first = total.front();
    const bool pause = isOneOf(first->eventId(), {"24", "26", "81", "83"});
    const std::string clock = durationForOneGameNode(first, pause);
    if (portraitScoreView) portraitScoreView->setDuration(first, clock);
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setDuration(first, clock);
}

std::string KQMovieViewController::durationForOneGameNode(const Event& event, bool shouldPause) {
    if (!event) return {};
    if (event->eventId() == "100") return "--:--";
    const double shown = displaySecond(currentMediaAbsoluteTime(), wallNow());
    const double G = std::max(0.0, shown - convertDateIntoNumber(event->eventAbsoluteTime()));
    char text[32];
    if (!model || model->sportType() != "basketball") {
        const double S = shouldPause ? event->eventTime() : event->eventTime() + G;
        std::snprintf(text, sizeof text, "%02d:00", static_cast<int>(S / 60));
    } else if (shouldPauseTime) {
        std::snprintf(text, sizeof text, "%2ld:00", std::atol(event->eventNodeTime().c_str()) / 60);
    } else {
        std::snprintf(text, sizeof text, "%02d:00",
                      static_cast<int>((std::atof(event->eventNodeTime().c_str()) + G) / 60));
    }
    return text;
}

// ---- Score strips ---------------------------------------------------------------------------

bool KQMovieViewController::needTips() const { return model && model->useCloudPatch() == "0"; }

void KQMovieViewController::showLiveScorePanel(const Event& event) {
    if (!needTips() || !event) return;
    const std::string sport = model->sportType();
    auto addPortrait = [this, &event] {
        if (!portraitScoreView) {
            portraitScoreView = KQPortraitScoreView::loadFromLayout();
            view()->addSubview(portraitScoreView);
            view()->bringSubviewToFront(portraitScoreView.get());
        }
        portraitScoreView->setupVaule(event, model);
    };
    if (isFullScreen_ && sport == "basketball") {
        if (!landscapeForBasketballScoreView) {
            landscapeForBasketballScoreView = KQLandscapeForBasketballScoreView::loadFromLayout();
            view()->addSubview(landscapeForBasketballScoreView);
        }
        landscapeForBasketballScoreView->setupVaule(event, model);
        addPortrait();
        portraitScoreView->setHidden(true);
    } else if (isFullScreen_ && sport == "football") {
        addPortrait();
    } else if (!isFullScreen_) {
        addPortrait();
        portraitScoreView->setHidden(false);
        if (sport == "basketball") {
            if (!landscapeForBasketballScoreView) {
                landscapeForBasketballScoreView = KQLandscapeForBasketballScoreView::loadFromLayout();
                landscapeForBasketballScoreView->setupVaule(event, model);
                view()->addSubview(landscapeForBasketballScoreView);
                view()->bringSubviewToFront(landscapeForBasketballScoreView.get());
            }
            landscapeForBasketballScoreView->setHidden(true);
        }
    }
    zIndexscoreViewLayer();
}

void KQMovieViewController::zIndexscoreViewLayer() {
    const std::string sport = model ? model->sportType() : std::string();
    if (isFullScreen_) {
        const auto [L, S] = longAndShortSides();
        if (sport == "basketball") {
            if (landscapeForBasketballScoreView) {
                landscapeForBasketballScoreView->setFrame(Rect(L - 15 - 100, S - 32 - 59, 100, 59));
                if (lastAvaiableEventDescripsModel)
                    landscapeForBasketballScoreView->setupVaule(lastAvaiableEventDescripsModel, model);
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
        if (lastAvaiableEventDescripsModel) portraitScoreView->setupVaule(lastAvaiableEventDescripsModel, model);
    }
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQMovieViewController::bringScorePanelToFront() {
    if (landscapeForBasketballScoreView && !landscapeForBasketballScoreView->isHidden())
        view()->bringSubviewToFront(landscapeForBasketballScoreView.get());
    if (portraitScoreView && !portraitScoreView->isHidden()) view()->bringSubviewToFront(portraitScoreView.get());
}

void KQMovieViewController::hiddenLiveScorePanel() {
    if (portraitScoreView) portraitScoreView->setHidden(true);
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQMovieViewController::hiddenBasketballScorePanel() {
    if (landscapeForBasketballScoreView) landscapeForBasketballScoreView->setHidden(true);
}

void KQMovieViewController::setupLiveIconImageView(bool isFullScreen) {
    if (!needTips()) return;
    if (!iconLiveImageView) {
        iconLiveImageView = std::make_shared<ImageView>(Rect());
        iconLiveImageView->setImage(Image::named("直播标签.png"));
        view()->addSubview(iconLiveImageView);
    }
    const auto [L, S] = longAndShortSides();
    iconLiveImageView->setFrame(isFullScreen ? Rect(L - 10 - 120, 10, 120, 16) : Rect(S - 10 - 71, 15, 71, 10));
    view()->bringSubviewToFront(iconLiveImageView.get());
}

void KQMovieViewController::ShowTipsView() {
    showLiveScorePanel(lastAvaiableEventDescripsModel);
    setupLiveIconImageView(isFullScreen_);
    addBattleButton();
}

// ---- Overlays of a due event ---------------------------------------------------------------

void KQMovieViewController::addPaster(const Event& event) {
    if (!event) return;
    if (event->eventId() == "100") {
        event->setCompetitionNode("全场结束");
        currentGameStatus = "100";
    }
    showLiveScorePanel(event);
    showBottomPaster(event);
    if (KQUtility::isShowPasterEventView(event->eventId())) addPasterEventView(event);
}

void KQMovieViewController::showBottomPaster(const Event& event) {
    if (!needTips() || !event) return;
    const bool basketball = model->sportType() == "basketball";
    const auto groups = basketball ? KQUtility::basketballEventTypes() : KQUtility::footballEventTypes();
    std::vector<std::string> ids;
    if (!groups) {
        ids = basketball ? kBasketballOverlayIds : kFootballOverlayIds;
    } else if (!groups->empty() && groups->front()) {
        ids = groups->front()->eventTemplateIds();
    }
    if (std::find(ids.begin(), ids.end(), event->eventId()) == ids.end()) return;
    pasterBottomEventView = KQPasterView::initWithBottomEventModel(event, view()->bounds(), model,
                                                                   isFullScreen_ ? "fullScreen" : "halfScreen");
    view()->addSubview(pasterBottomEventView);
}

void KQMovieViewController::addPasterEventView(const Event& event) {
    if (!event) return;
    if (isFullScreen_) {
        if (model && model->sportType() == "basketball") {
            getbasketballStatictics(event);
        } else {
            getfootballStatictics(event);
        }
        return;
    }
    if (pasterEventTeamView) pasterEventTeamView->removeFromSuperview();
    pasterEventTeamView = KQPasterView::initWithHalfscreenTeamEvent(event, model);
    pasterEventTeamView->setDelegate(std::weak_ptr<KQPasterViewDelegate>(self()));
    view()->addSubview(pasterEventTeamView);
}

void KQMovieViewController::removePasterView() { pasterEventTeamView.reset(); }

void KQMovieViewController::updateSocreWithTeamAScore(const std::string& teamAScore, const std::string& teamBScore) {
    auto a = std::dynamic_pointer_cast<Label>(view()->viewWithTag(kTeamAScoreTag));
    auto b = std::dynamic_pointer_cast<Label>(view()->viewWithTag(kTeamBScoreTag));
    if (!a || !b) return;
    a->setText(teamAScore);
    b->setText(teamBScore);
}

void KQMovieViewController::liveStreamingEventDescripsEnd() {
    currentGameStatus = "-10000";
    for (int tag : {kDefinitionTitleTag, kDefinitionArrowTag})
        if (auto v = view()->viewWithTag(tag)) v->setUserInteractionEnabled(false);
    if (pauseButton) pauseButton->setUserInteractionEnabled(false);
    hiddenLiveScorePanel();
}
