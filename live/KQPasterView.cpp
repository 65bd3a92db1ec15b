/*
 * Builds the half-screen team card and the bottom event caption, and holds the operations shared
 * with the boards and score strips. An initialiser creates the view, lays it out from the event
 * and the model, and then may post its removal for 6.0 s later. That request ends in removePaster,
 * which detaches the view and tells the delegate. The shared operations work through list_,
 * pasterTimer_ and the label members, which stay null on a kind that does not set them, so each
 * use tests for null first.
 */
#include "live/KQPasterView.h"

#include <algorithm>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "live/KQPasterViewDelegate.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using kqlive::makeLabel;

namespace {

const Color kHostBlue = Color::rgb(29, 143, 242);
const Color kGuestRed = Color::rgb(248, 45, 45);
const Color kDimText = Color::rgb(102, 102, 102);
const Color kSeparatorGrey = Color::rgb(136, 136, 136);

// Takes a pointer to one of the model's text getters, so a null model gives an empty text without
// a test at each call. The result is a copy and does not depend on the model's lifetime.
std::string textOr(const std::shared_ptr<Model>& m, const std::string& (Model::*field)() const) {
    return m ? (m.get()->*field)() : std::string();
}

}  // namespace

// ---- The half-screen team card ---------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithHalfscreenTeamEvent(
    const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model) {
    return initWithHalfscreenTeamEvent(event, model, true);
}

std::shared_ptr<KQPasterView> KQPasterView::initWithHalfscreenTeamEvent(
    const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model,
    bool shouldAutoHidden) {
    auto view = std::make_shared<KQPasterView>();
    view->addPasterHalfScreenEvent(event, model);
    // Must follow make_shared: scheduleRemoval calls shared_from_this, which needs an owning
    // pointer. Without the request the card stays until removePaster is called or its owner
    // detaches it.
    if (shouldAutoHidden) view->scheduleRemoval();
    return view;
}

// Positions come from two widths: the card's own width from P, the screen's shorter side, and the
// guest side, league and scores from S, the current bounds. With both at 375 the card is 355 wide
// and the guest logo spans 265 to 335, leaving the same 20 margin as the home logo.
void KQPasterView::addPasterHalfScreenEvent(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                            const std::shared_ptr<Model>& model) {
    const double S = Application::shared().screenBounds().width();
    const Size2 screen = Device::screenSize();
    const double P = std::min(screen.width, screen.height);
    const double V = KQUtility::bgTopWHRatio();

    // V serves as a height here: half of what remains after the 103 of the card goes above it,
    // which centres the card in V.
    setFrame(Rect(10, (V - 103) / 2, P - 20, 103));
    setBackgroundColor(Color::black());
    setAlpha(0.85);

    const Font nameFont = Font::systemFont(15);
    auto homeLogo = KQDetailTeamIconView::initWithFrame(Rect(20, 10, 70, 70), kHostBlue);
    KQUtility::setTeamIconImage(homeLogo->iconImageView(), textOr(model, &Model::homeTeamLogoUrl), true, true, false);
    // The name is fitted to 70 in the label's own font, leaving 10 spare in the 80 wide label.
    // Label and logo share the centre x = 55, so a change to one must be matched in the other; the
    // guest pair shares S - 75.
    auto homeName = makeLabel(Rect(15, 80, 80, 20),
                              KQUtility::getStringWithWidth(70, textOr(model, &Model::homeTeamName), nameFont),
                              nameFont, kHostBlue, TextAlignment::Center);

    auto guestLogo = KQDetailTeamIconView::initWithFrame(Rect(S - 110, 10, 70, 70), kGuestRed);
    KQUtility::setTeamIconImage(guestLogo->iconImageView(), textOr(model, &Model::guestTeamLogoUrl), true, false,
                                false);
    auto guestName = makeLabel(Rect(S - 115, 80, 80, 20),
                               KQUtility::getStringWithWidth(70, textOr(model, &Model::guestTeamName), nameFont),
                               nameFont, kGuestRed, TextAlignment::Center);

    // Fills the space between the logos, from 90 to S - 110.
    auto league = makeLabel(Rect(90, 12, S - 200, 18), textOr(model, &Model::leagueName), Font::systemFont(12),
                            kDimText, TextAlignment::Center);

    // The two scores and their gap span 186 from X, so their middle is X + 93, or S / 2 - 10, the
    // centre of a card S - 20 wide. For S = 375, X is 84.5 and the middle 177.5.
    const double X = (S - 206) / 2;
    const Font scoreFont = KQUtility::fontWithName("Miso-Bold", 40);
    auto scoreA = makeLabel(Rect(X, 20, 80, 40), event ? event->teamAScore() : "", scoreFont, Color::white(),
                            TextAlignment::Right);
    auto scoreB = makeLabel(Rect(X + 106, 20, 80, 40), event ? event->teamBScore() : "", scoreFont, Color::white(),
                            TextAlignment::Left);

    // The separator follows the sport the user is looking at, not the game's.
    auto separator = std::make_shared<View>(Rect(X + 88, 35, 10, 9));
    if (KQUtility::getCurrentSportType() == "football") {
        auto bar = std::make_shared<View>(Rect(0, 3.5, 10, 3));
        bar->setBackgroundColor(kSeparatorGrey);
        separator->addSubview(bar);
    } else {
        // Two squares 3 high at 0 and 6 leave a gap of 3, filling the height of 9 as a colon.
        for (double y : {0.0, 6.0}) {
            auto dot = std::make_shared<View>(Rect(3, y, 3, 3));
            dot->setBackgroundColor(kSeparatorGrey);
            separator->addSubview(dot);
        }
    }
    separator->setUserInteractionEnabled(false);

    const Font nodeFont = Font::systemFont(12);
    const std::string node = KQUtility::convertCompetitionNodeENToCN(event ? event->competitionNode() : "");
    const double w = KQUtility::getStringSizeWithTextFont(nodeFont, 160, node).width;
    // The label is 10 wider than its text and stays centred for any w: with P = 375 and w = 40 it
    // starts at 152.5, is 50 wide and has its middle at 177.5.
    auto period = makeLabel(Rect((P - 30 - w) / 2, 70, w + 10, 20), node, nodeFont, kDimText, TextAlignment::Center);
    period->setNumberOfLines(1);
    period->layer()->setBorderWidth(0.5);
    period->layer()->setBorderColor(kSeparatorGrey);
    // Half the label's height of 20, which makes its ends semicircles.
    period->layer()->setCornerRadius(10);
    period->setClipsToBounds(true);

    // The element type is spelled out because the list mixes labels, icon views and plain views,
    // from which no common type could be deduced.
    for (const View::Ptr& v : std::initializer_list<View::Ptr>{homeName, homeLogo, guestName, guestLogo, separator,
                                                               league, scoreA, scoreB, period})
        addSubview(v);
}

// ---- The bottom event caption ----------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithBottomEventModel(
    const std::shared_ptr<KQGameEventDescripsModel>& event, const Rect& frame, const std::shared_ptr<Model>&,
    const std::string& state) {
    auto view = std::make_shared<KQPasterView>();
    view->createBottomEvent(event, frame, state);
    view->scheduleRemoval();
    return view;
}

void KQPasterView::createBottomEvent(const std::shared_ptr<KQGameEventDescripsModel>& event, const Rect& frame,
                                     const std::string& state) {
    const double W = frame.width(), H = frame.height();
    const bool full = state == "fullScreen";
    const Font font = Font::systemFont(full ? 12 : 9);
    const double h = full ? 27 : 15;
    // In half screen the strip is the bottom of the video area, W x 0.56 high.
    const double videoHeight = W * static_cast<double>(0.56f);
    // The frame's height counts only in full screen: 667 x 375 puts the strip at y = 348. In half
    // screen a width of 375 gives a video height of about 210 and a strip at about 195.
    setFrame(full ? Rect(0, H - 27, W, 27) : Rect(0, videoHeight - 15, W, 15));
    setBackgroundColor(Color::black());

    const std::string text = event ? event->eventDescription() : "";
    // The label is made as wide as the measured text and centred in the strip. A null event gives
    // an empty text, and the black strip still shows for its 6.0 s.
    const double w = KQUtility::getStringSizeWithTextFont(font, W, text).width;
    auto label = makeLabel(Rect(W / 2 - w / 2, 0, w, h), text, font, Color::white(), TextAlignment::Center);
    label->setNumberOfLines(1);
    label->setLineBreakMode(LineBreakMode::TruncatingTail);
    addSubview(label);
}

// ---- Common operations -------------------------------------------------------------

void KQPasterView::scheduleRemoval() {
    // The request holds the overlay until it runs, whether or not its owner
    // still shows it.
    auto self = std::static_pointer_cast<KQPasterView>(shared_from_this());
    // No handle to the request is kept, so removePaster runs at that time even when the overlay
    // was detached earlier.
    RunLoop::main().postAfter(kShowSeconds, [self] { self->removePaster(); });
}

void KQPasterView::removePaster() {
    if (pasterTimer_) {
        // The timer's callback owns the board, so stopping the timer is what lets the board be
        // freed. Cards, captions, strips and the badge have no timer and skip this.
        pasterTimer_->invalidate();
        pasterTimer_.reset();
    }
    // Detaching may drop the parent's reference, which can be the last; this one keeps the object
    // valid while delegate() is read and called.
    auto keep = shared_from_this();
    removeFromSuperview();
    if (auto d = delegate()) d->removePasterView();
}

void KQPasterView::showPlayers() {
    if (auto d = delegate()) d->getTeamsPlayers();
}

void KQPasterView::backHalfScreen() {
    auto keep = shared_from_this();
    removeFromSuperview();
    if (auto d = delegate()) d->backHalfScreen();
}

// Keeps no direction flag: the current offset alone decides, so a scroll by hand simply changes
// what the next tick does. finishBoard's timer calls it.
void KQPasterView::screenMove() {
    const auto& list = list_;
    if (!list) return;
    if (list->contentOffset().y > 10) {
        list->scrollRectToVisible(Rect(0, 0, 100, 10), true);
    } else {
        // Asks for the last 10 points of the content. A list 520 high with 728 of content moves to
        // offset 208, and the next tick, finding more than 10, goes back to the top.
        list->scrollRectToVisible(Rect(0, list->contentSize().height - 10, 100, 10), true);
    }
}

// A null event leaves the shown texts as they are. The football strip has no node_, so there only
// the scores change.
void KQPasterView::reloadPasterView(const std::shared_ptr<KQGameEventDescripsModel>& event) {
    if (!event) return;
    auto show = [](const std::shared_ptr<Label>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    show(teamAScore_, event->teamAScore());
    show(teamBScore_, event->teamBScore());
    show(node_, KQUtility::convertCompetitionNodeENToCN(event->competitionNode()));
}

void KQPasterView::refreshNodeDuration(const std::string& text) {
    if (nodeDuration_) nodeDuration_->setText(text);
}

Json KQPasterView::filterDic(const Json& dict) {
    // The result is a null value, not an empty object, so a caller can tell "nothing given" with
    // is_null.
    if (!dict.is_object() || dict.empty()) return Json();
    Json out = Json::object();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json& v = it.value();
        // Nested objects and arrays become their JSON text, so {"a":[1,2],"b":null} gives "[1,2]"
        // for a and "" for b.
        out[it.key()] = v.is_structured() ? v.dump() : platform::jsonText(v);  // null gives ""
    }
    return out;
}

// The replacement is the text "0", not a number. An empty JSON string is not null and passes
// unchanged, unlike in the overload below.
Json KQPasterView::fiterObj(const Json& value) { return value.is_null() ? Json("0") : value; }

std::string KQPasterView::fiterObj(const std::string& value) { return value.empty() ? "0" : value; }
