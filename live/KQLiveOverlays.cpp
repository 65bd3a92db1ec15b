// Everything the live player lays over its picture, and the rules between them.

#include "live/KQLiveOverlays.h"

#include <algorithm>
#include <vector>

#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQLiveTip.h"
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

// The longer side comes first whichever way the screen is turned: bounds of 375 by 667 give {667,
// 375}. Full-screen frames can therefore be worked out before the rotation has reached the bounds.
std::pair<double, double> overlaySides() {
    const Rect b = Application::shared().screenBounds();
    return {std::max(b.width(), b.height()), std::min(b.width(), b.height())};
}

// Without a game this is an empty string, which matches neither sport, so callers fall through to
// their branch for other games.
std::string overlaySport(const KQLiveOverlays::Game& game) { return game ? game->sportType() : std::string(); }

// Centres a board (its own size) on the landscape picture.
void centreBoard(const std::shared_ptr<View>& board, const Rect& frame) {
    // The longer side is taken as the width even if the frame is still upright. A board of 500 by
    // 300 on a frame of 375 by 667 lands at x = (667 - 500) / 2 = 83.5 and y = (375 - 300) / 2 =
    // 37.5.
    const double L = std::max(frame.width(), frame.height()), S = std::min(frame.width(), frame.height());
    const Rect f = board->frame();
    board->setFrame(Rect((L - f.width()) / 2, (S - f.height()) / 2, f.width(), f.height()));
}

// Replaces the kept board of its size by a new one from its layout.
template <typename Board>
std::shared_ptr<Board> freshBoardOf(std::shared_ptr<Board>& kept) {
    // `kept` refers to the caller's member. The old board must leave the screen before that
    // pointer is overwritten, as nothing here could reach it afterwards.
    if (kept) kept->removeFromSuperview();
    kept = Board::loadFromLayout();
    return kept;
}

}  // namespace

KQLiveOverlays::KQLiveOverlays() = default;

KQLiveOverlays::~KQLiveOverlays() = default;

void KQLiveOverlays::build(const std::shared_ptr<View>& host, KQLiveControls::Setup setup,
                           KQLiveControls::Actions actions) {
    host_ = host;
    // The mode kept here overrides whatever the caller put into the setup.
    setup.fullScreen = fullScreen_;
    controls_.build(host, setup, std::move(actions));
}

// Beneath the controls' lowest layer, their touch layer.
void KQLiveOverlays::layBeneathControls(const std::shared_ptr<View>& view) {
    auto host = host_.lock();
    if (!host || !view) return;
    const auto& floor = controls_.touchLayer();
    // The view lands directly under the touch layer, so above the overlays laid earlier. The
    // methods that bring a strip or card to the front call this again for a view already in the
    // host, and it still cannot cover the controls.
    if (floor && floor->superviewPtr() == host.get()) {
        host->insertSubviewBelow(view, floor.get());
    } else {
        // With no touch layer in this host there is nothing to go beneath, so the view goes on
        // top.
        host->addSubview(view);
    }
}

void KQLiveOverlays::layoutForMode(bool fullScreen, bool favourited) {
    controls_.layoutForMode(fullScreen, favourited);
    // Strips, live icon, captions and boards all read this flag, so layoutStrips and placeLiveIcon
    // give the new mode's frames only when called after this.
    fullScreen_ = fullScreen;
    // Captions, the team card and the boards belong to the mode they were made in, so they leave
    // the screen here. Their pointers stay set, which is why bringTeamCardToFront also asks for a
    // superview.
    if (pasterBottomEventView_) pasterBottomEventView_->removeFromSuperview();
    if (pasterEventTeamView_) pasterEventTeamView_->removeFromSuperview();
    if (footballDataNormalView_) footballDataNormalView_->removeFromSuperview();
    if (footballSmallView_) footballSmallView_->removeFromSuperview();
    if (basketballDataNormalView_) basketballDataNormalView_->removeFromSuperview();
    if (basketballSmallView_) basketballSmallView_->removeFromSuperview();
}

// ---- Score strips ------------------------------------------------------------------------------

void KQLiveOverlays::showScore(const Event& event) {
    if (!host_.lock()) return;
    const std::string sport = overlaySport(game_);
    // A new strip shows the clock already written, beside its first scores.
    auto withClock = [this](const auto& strip) {
        // `clockEvent_` is empty until setClock has run once; a strip made before that gets its
        // clock from setClock itself.
        if (clockEvent_) strip->setDuration(clockEvent_, clockText_);
    };
    auto addPortrait = [&] {
        // The strip is loaded once and refilled at each score. No frame is set here: layoutStrips
        // places it.
        if (!portraitScoreView_) {
            portraitScoreView_ = KQPortraitScoreView::loadFromLayout();
            withClock(portraitScoreView_);
            layBeneathControls(portraitScoreView_);
        }
        portraitScoreView_->setupVaule(event, game_);
    };
    if (fullScreen_ && sport == "basketball") {
        if (!landscapeForBasketballScoreView_) {
            landscapeForBasketballScoreView_ = KQLandscapeForBasketballScoreView::loadFromLayout();
            withClock(landscapeForBasketballScoreView_);
            layBeneathControls(landscapeForBasketballScoreView_);
        }
        landscapeForBasketballScoreView_->setupVaule(event, game_);
        // The portrait strip is made and filled here too, though hidden, because layoutStrips only
        // shows a strip that exists when the player goes back to half screen.
        addPortrait();
        portraitScoreView_->setHidden(true);
    } else if (fullScreen_ && sport == "football") {
        // Full-screen football uses the portrait strip. Its hidden state is left alone, since the
        // controls' bar or an open board may be keeping it hidden.
        addPortrait();
    } else if (!fullScreen_) {
        addPortrait();
        portraitScoreView_->setHidden(false);
        if (sport == "basketball") {
            // In half screen this strip is filled only when it is made. Later scores reach it
            // through layoutStrips, which refills it from `last` on the way to full screen.
            if (!landscapeForBasketballScoreView_) {
                landscapeForBasketballScoreView_ = KQLandscapeForBasketballScoreView::loadFromLayout();
                withClock(landscapeForBasketballScoreView_);
                landscapeForBasketballScoreView_->setupVaule(event, game_);
                layBeneathControls(landscapeForBasketballScoreView_);
            }
            landscapeForBasketballScoreView_->setHidden(true);
        }
    }
    // A football strip made in full screen under the controls' bar waits for it to go.
    if (barShown()) hideFootballStrip(true);
}

void KQLiveOverlays::layoutStrips(const Event& last) {
    const std::string sport = overlaySport(game_);
    if (fullScreen_) {
        const auto [L, S] = overlaySides();
        if (sport == "basketball") {
            if (landscapeForBasketballScoreView_) {
                // On a screen of 667 by 375 this gives x = 552 and y = 284: 15 from the right edge
                // and 32 above the bottom.
                landscapeForBasketballScoreView_->setFrame(Rect(L - 15 - 100, S - 32 - 59, 100, 59));
                // An empty `last` moves the strip but keeps the scores it already shows.
                if (last) landscapeForBasketballScoreView_->setupVaule(last, game_);
                landscapeForBasketballScoreView_->setHidden(false);
            }
            if (portraitScoreView_) portraitScoreView_->setHidden(true);
        } else if (sport == "football") {
            // Only the frame changes for football; whether the strip shows is decided by
            // hideFootballStrip and closeBoard.
            if (portraitScoreView_) portraitScoreView_->setFrame(Rect(15, 10, 200, 34));
        }
        return;
    }
    const double W = Application::shared().screenBounds().width();
    if (portraitScoreView_) {
        // The strip ends 20 above the line at 0.56 of the width. For a width of 375 that line is
        // at 210, so the strip starts at y = 156 and x = 87.5.
        portraitScoreView_->setFrame(Rect((W - 200) / 2, W * 0.56 - 34 - 20, 200, 34));
        portraitScoreView_->setHidden(false);
        if (last) portraitScoreView_->setupVaule(last, game_);
    }
    if (landscapeForBasketballScoreView_) landscapeForBasketballScoreView_->setHidden(true);
}

void KQLiveOverlays::bringStripsToFront() {
    // Hidden strips are skipped. If both show, the portrait strip is laid second and ends up above
    // this one.
    if (landscapeForBasketballScoreView_ && !landscapeForBasketballScoreView_->isHidden())
        layBeneathControls(landscapeForBasketballScoreView_);
    if (portraitScoreView_ && !portraitScoreView_->isHidden()) layBeneathControls(portraitScoreView_);
}

void KQLiveOverlays::hideStrips() {
    if (portraitScoreView_) portraitScoreView_->setHidden(true);
    if (landscapeForBasketballScoreView_) landscapeForBasketballScoreView_->setHidden(true);
}

void KQLiveOverlays::hideBasketballStrip() {
    if (landscapeForBasketballScoreView_) landscapeForBasketballScoreView_->setHidden(true);
}

void KQLiveOverlays::hideFootballStrip(bool hidden) {
    // Does nothing outside full-screen football, so callers need not check mode or sport first.
    if (fullScreen_ && overlaySport(game_) == "football" && portraitScoreView_) portraitScoreView_->setHidden(hidden);
}

bool KQLiveOverlays::barShown() const { return controls_.machine().isShown(); }

void KQLiveOverlays::hideLiveInfo() { showLiveInfoUnder(true); }

void KQLiveOverlays::showLiveInfo() { showLiveInfoUnder(false); }

void KQLiveOverlays::showLiveInfoUnder(bool bar) {
    // The icon follows the bar alone, while the football strip below has further reasons to stay
    // hidden. The tip's layer shares `bgFullScreenMask_`, so a standing tip must not be taken for
    // a board's dimming layer.
    if (iconLiveImageView_) iconLiveImageView_->setHidden(bar);
    // A board is open, or opening under the boards' dimming layer.
    const bool boardLayer = bgFullScreenMask_ && !tip_ && bgFullScreenMask_->superview();
    // If the bar goes while a board is open, `bar` is false and the icon returns, but the strip
    // stays hidden until the board closes.
    hideFootballStrip(bar || isTeamsStatisticPanelOn_ || boardLayer);
}

void KQLiveOverlays::setClock(const Event& event, const std::string& clock) {
    // Kept so that a strip made later starts with this clock instead of an empty one.
    clockEvent_ = event;
    clockText_ = clock;
    if (portraitScoreView_) portraitScoreView_->setDuration(event, clock);
    if (landscapeForBasketballScoreView_) landscapeForBasketballScoreView_->setDuration(event, clock);
}

void KQLiveOverlays::placeLiveIcon() {
    if (!host_.lock()) return;
    if (!iconLiveImageView_) {
        iconLiveImageView_ = std::make_shared<ImageView>(Rect());
        iconLiveImageView_->setImage(Image::named("直播标签.png"));
    }
    const auto [L, S] = overlaySides();
    // The right margin is 10 in both modes: a longer side of 667 gives x = 537, and in half screen
    // a shorter side of 375 gives x = 294. The frame is set at each call, so a change of mode
    // needs a new call.
    iconLiveImageView_->setFrame(fullScreen_ ? Rect(L - 10 - 120, 10, 120, 16) : Rect(S - 10 - 71, 15, 71, 10));
    layBeneathControls(iconLiveImageView_);
}

// ---- Pasters ---------------------------------------------------------------------------------------

void KQLiveOverlays::showCaption(const Event& event) {
    auto host = host_.lock();
    if (!host || !event) return;
    const bool basketball = overlaySport(game_) == "basketball";
    const auto groups = basketball ? KQUtility::basketballEventTypes() : KQUtility::footballEventTypes();
    std::vector<std::string> ids;
    // No lists at all means the built-in ids apply. Lists that arrived empty leave `ids` empty,
    // and then no caption shows. Otherwise only the first group's ids count.
    if (!groups) {
        ids = basketball ? kBasketballOverlayIds : kFootballOverlayIds;
    } else if (!groups->empty() && groups->front()) {
        ids = groups->front()->eventTemplateIds();
    }
    if (std::find(ids.begin(), ids.end(), event->eventId()) == ids.end()) return;
    pasterBottomEventView_ = KQPasterView::initWithBottomEventModel(event, host->bounds(), game_,
                                                                    fullScreen_ ? "fullScreen" : "halfScreen");
    layBeneathControls(pasterBottomEventView_);
}

bool KQLiveOverlays::showTeamCard(const Event& event, std::weak_ptr<KQPasterViewDelegate> delegate) {
    // False tells the caller that no card is used in this mode. True means the event was handled
    // here, even when the host is gone and nothing was laid.
    if (fullScreen_) return false;
    if (!host_.lock()) return true;
    // The earlier card goes first, so that two cards never lie over each other.
    if (pasterEventTeamView_) pasterEventTeamView_->removeFromSuperview();
    pasterEventTeamView_ = KQPasterView::initWithHalfscreenTeamEvent(event, game_);
    pasterEventTeamView_->setDelegate(std::move(delegate));
    layBeneathControls(pasterEventTeamView_);
    return true;
}

// ---- Head-to-head boards -----------------------------------------------------------------------------

void KQLiveOverlays::showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event,
                               std::function<void()> closed) {
    auto host = host_.lock();
    if (!host) return;
    centreBoard(board, host->frame());
    board->updateHeader(event, game_);
    // The board goes on top of the host, above the controls. A dimming layer must therefore be put
    // up before the board, or it would cover it.
    host->addSubview(board);
    board->closeViewHandler = std::move(closed);
}

void KQLiveOverlays::openFootballBoard(const Event& event, std::function<void()> closed) {
    // footballBoard makes the same device check, so the statistics that arrive later find the
    // board opened here.
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoardOf(footballDataNormalView_), event, std::move(closed));
    } else {
        showBoard(freshBoardOf(footballSmallView_), event, std::move(closed));
    }
    // From here until closeBoard, showLiveInfoUnder keeps the football strip hidden.
    isTeamsStatisticPanelOn_ = true;
}

void KQLiveOverlays::openBasketballBoard(const Event& event, std::function<void()> closed) {
    if (KQUtility::notLessThanIphone6()) {
        showBoard(freshBoardOf(basketballDataNormalView_), event, std::move(closed));
    } else {
        showBoard(freshBoardOf(basketballSmallView_), event, std::move(closed));
    }
    isTeamsStatisticPanelOn_ = true;
}

void KQLiveOverlays::showFootballStatistics(const Players& teamA, const Players& teamB,
                                            const FootballStatistics& statistics) {
    if (fullScreen_) {
        // There is no board until one has been opened, and statistics arriving before that are
        // dropped.
        if (auto board = footballBoard()) board->updateInterfaceWithTeamAPlayersArray(teamA, teamB, statistics, game_);
    } else if (KQUtility::notLessThanIphone6()) {
        // Statistics can arrive after the player has left full screen. The larger board was
        // already taken off by layoutForMode, and here its pointer goes too.
        dropFootballBoard();
    }
}

void KQLiveOverlays::showBasketballStatistics(const BasketballStatistics& list) {
    if (fullScreen_) {
        if (auto board = basketballBoard()) board->updateInterfaceWithDataArray(list, game_);
    } else if (KQUtility::notLessThanIphone6()) {
        dropBasketballBoard();
    }
}

void KQLiveOverlays::closeBoard() {
    isTeamsStatisticPanelOn_ = false;
    // The boards' strips are brought back in full screen only; in half screen layoutStrips and
    // showScore decide what shows.
    if (!fullScreen_) return;
    if (overlaySport(game_) == "football") {
        if (portraitScoreView_) portraitScoreView_->setHidden(false);
        // The strip was just shown, but under the controls' bar it has to wait until the bar goes.
        if (barShown()) hideFootballStrip(true);
    } else if (landscapeForBasketballScoreView_) {
        landscapeForBasketballScoreView_->setHidden(false);
    }
}

std::shared_ptr<KQPlayersFootballDataNormalView> KQLiveOverlays::footballBoard() const {
    // Casting an empty pointer gives an empty one, so callers can test the result to learn whether
    // a board exists.
    return KQUtility::notLessThanIphone6()
               ? footballDataNormalView_
               : std::static_pointer_cast<KQPlayersFootballDataNormalView>(footballSmallView_);
}

std::shared_ptr<KQPlayersBasketballPanel> KQLiveOverlays::basketballBoard() const {
    return KQUtility::notLessThanIphone6()
               ? std::static_pointer_cast<KQPlayersBasketballPanel>(basketballDataNormalView_)
               : std::static_pointer_cast<KQPlayersBasketballPanel>(basketballSmallView_);
}

void KQLiveOverlays::dropFootballBoard() {
    if (footballDataNormalView_) {
        footballDataNormalView_->removeFromSuperview();
        footballDataNormalView_.reset();
    } else if (footballSmallView_) {
        footballSmallView_->removeFromSuperview();
        footballSmallView_.reset();
    }
}

void KQLiveOverlays::dropBasketballBoard() {
    if (basketballDataNormalView_) {
        basketballDataNormalView_->removeFromSuperview();
        basketballDataNormalView_.reset();
    } else if (basketballSmallView_) {
        basketballSmallView_->removeFromSuperview();
        basketballSmallView_.reset();
    }
}

// ---- The dimming layer and the first-use tip -------------------------------------------------

bool KQLiveOverlays::takeDownLayer() {
    // The pointer stays set after this, so a set pointer does not mean a layer is on screen;
    // showLiveInfoUnder checks its superview as well.
    if (bgFullScreenMask_) bgFullScreenMask_->removeFromSuperview();
    // True is returned only when the layer was a tip's. The caller then has to set the live marks
    // again, because showTip had hidden them.
    if (!tip_) return false;
    tip_.reset();
    controls_.showTipBar(false);
    return true;
}

void KQLiveOverlays::showMask() {
    auto host = host_.lock();
    if (!host) return;
    // The earlier layer goes first, so at most one lies over the picture.
    const bool tipEnded = takeDownLayer();
    const auto [L, S] = overlaySides();
    bgFullScreenMask_ = std::make_shared<View>(Rect(0, 0, L, S));
    bgFullScreenMask_->setBackgroundColor(Color(0, 0, 0, 0.4));
    // The new layer must be in the host before the marks are set again: showLiveInfoUnder sees it
    // there and keeps the football strip hidden, although the board's own flag is not set yet.
    host->addSubview(bgFullScreenMask_);
    // A tip that stood in the layer ended with it, its bar gone: the live
    // marks are as the controls and the board opening leave them.
    if (tipEnded) showLiveInfoUnder(barShown());
}

void KQLiveOverlays::showTip(std::function<void()> tapped) {
    auto host = host_.lock();
    if (!host) return;
    takeDownLayer();
    const auto [L, S] = overlaySides();
    tip_ = std::make_shared<KQLiveTip>(L, S, std::move(tapped));
    // The tip's layer is kept in the same member as the dimming layer, so takeDownLayer removes
    // either one.
    bgFullScreenMask_ = tip_->layer();
    host->addSubview(bgFullScreenMask_);
    controls_.showTipBar(true);
    // The tip's top bar stands now, so the marks hide as they do under the controls' bar.
    showLiveInfoUnder(true);
}

void KQLiveOverlays::removeMask() {
    // After a plain dimming layer the marks are left alone; closeBoard brings the strip back.
    if (takeDownLayer()) showLiveInfoUnder(barShown());
}

void KQLiveOverlays::takeOffMask() {
    // Unlike removeMask, this only takes the layer off the screen: the tip, its bar and the live
    // marks stay as they are.
    if (bgFullScreenMask_) bgFullScreenMask_->removeFromSuperview();
}

// ---- What the player's stream and controls ask of the strips ---------------------------------

void KQLiveOverlays::bringModeStripToFront() {
    const std::string sport = overlaySport(game_);
    if (fullScreen_) {
        // Full-screen football is left out on purpose of the order: its strip keeps its place.
        // Raising a strip does not unhide it.
        if (sport == "basketball") {
            if (landscapeForBasketballScoreView_) layBeneathControls(landscapeForBasketballScoreView_);
        } else if (sport != "football") {
            if (portraitScoreView_) layBeneathControls(portraitScoreView_);
        }
    } else if (portraitScoreView_) {
        layBeneathControls(portraitScoreView_);
    }
}

void KQLiveOverlays::bringStripOverControls() {
    // The strip goes just under the touch layer, above the other overlays but not above the
    // controls. Unlike bringModeStripToFront, this also raises the full-screen football strip.
    if (fullScreen_ && overlaySport(game_) == "basketball") {
        if (landscapeForBasketballScoreView_) layBeneathControls(landscapeForBasketballScoreView_);
    } else if (portraitScoreView_) {
        layBeneathControls(portraitScoreView_);
    }
}

bool KQLiveOverlays::refreshShownStrips(const Event& first) {
    bool took = false;
    if (portraitScoreView_ && !portraitScoreView_->isHidden()) {
        // Without an event the shown strips are still raised, but nothing is refilled and the
        // result stays false. True means at least one shown strip took the event.
        if (first) {
            took = true;
            portraitScoreView_->setupVaule(first, game_);
        }
        layBeneathControls(portraitScoreView_);
    }
    if (landscapeForBasketballScoreView_ && !landscapeForBasketballScoreView_->isHidden()) {
        if (first) {
            took = true;
            landscapeForBasketballScoreView_->setupVaule(first, game_);
        }
        layBeneathControls(landscapeForBasketballScoreView_);
    }
    return took;
}

void KQLiveOverlays::bringTeamCardToFront() {
    // A card taken off the screen may still have its pointer here. Without the superview check,
    // laying it would bring it back.
    if (pasterEventTeamView_ && pasterEventTeamView_->superview()) layBeneathControls(pasterEventTeamView_);
}

void KQLiveOverlays::takeOffTeamCard() {
    if (pasterEventTeamView_) pasterEventTeamView_->removeFromSuperview();
}

// Drops only the pointer; the view itself is not taken off here, which is what takeOffTeamCard
// does.
void KQLiveOverlays::forgetTeamCard() { pasterEventTeamView_.reset(); }
