/*
 * Fills and lays out the two score strips shown over the live picture. Each loadFromLayout makes
 * its strip, places the five labels, adds them as subviews and ends with awakeFromNib, which gives
 * them their real fonts. From then on setupVaule writes names and scores and setDuration writes
 * the period and clock. None of these checks the label pointers, so a strip has to come from
 * loadFromLayout before they are called.
 */
#include "live/KQScoreStripView.h"

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQLiveLook.h"
#include "live/KQPortraitScoreView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;
using kqlive::makeLabel;

namespace {

const Color kStripBackground = Color(0, 0, 0, 0.6);
const Color kScoreColor = Color::rgb(255, 60, 60);

}  // namespace

// Dereferences all five labels, so a layout calls it only after making every one of them.
void KQScoreStripView::awakeFromNib() {
    gameNodeDurationLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 8));
    hostTeamNameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    guestTeamNameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    hostTeamScoreLabel_->setFont(KQUtility::fontWithName("Miso-Bold", 16));
    guestTeamScoreLabel_->setFont(KQUtility::fontWithName("Miso-Bold", 16));
}

// The two arguments are independent: without a model the names stay as they were, and without an
// event the scores do.
void KQScoreStripView::setupVaule(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                  const std::shared_ptr<Model>& model) {
    const Font measure = Font::systemFont(10);
    if (model) {
        // The room for a name is the label's own frame width, 50 points in the half-screen strip
        // and 60 in the basketball one, so the same name may be cut sooner in the first.
        hostTeamNameLabel_->setText(
            KQUtility::getStringWithWidth(hostTeamNameLabel_->frame().width(), model->homeTeamName(), measure));
        guestTeamNameLabel_->setText(
            KQUtility::getStringWithWidth(guestTeamNameLabel_->frame().width(), model->guestTeamName(), measure));
    }
    if (event) {
        hostTeamScoreLabel_->setText(event->teamAScore());
        guestTeamScoreLabel_->setText(event->teamBScore());
    }
}

void KQScoreStripView::setDuration(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                   const std::string& duration) {
    // Without an event there is no period to show, and the label keeps its last text.
    if (!event) return;
    gameNodeDurationLabel_->setText(KQUtility::convertCompetitionNodeENToCN(event->competitionNode()) + " " + duration);
    // This text replaces the one set just above. Its four full-width characters take about 28
    // points at size 7, the width of the label in the half-screen strip; at size 8 they would take
    // about 32.
    if (event->eventId() == "100") {
        gameNodeDurationLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 7));
        gameNodeDurationLabel_->setText("全场结束");
    }
}

std::shared_ptr<KQPortraitScoreView> KQPortraitScoreView::loadFromLayout() {
    auto strip = std::make_shared<KQPortraitScoreView>();
    strip->setFrame(Rect(0, 0, 200, 34));
    strip->setBackgroundColor(kStripBackground);
    strip->layer()->setCornerRadius(3);
    // Only a placeholder for makeLabel; awakeFromNib replaces it on every label.
    const Font none = Font::systemFont(10);
    // The columns mirror each other about x = 100: names at 4 to 54 and 146 to 196, scores at 56
    // to 86 and 114 to 144, the clock at 86 to 114. Moving one side means moving the other.
    strip->hostTeamNameLabel_ = makeLabel(Rect(4, 0, 50, 34), "", none, Color::white(), TextAlignment::Right);
    strip->hostTeamScoreLabel_ = makeLabel(Rect(56, 0, 30, 34), "", none, kScoreColor, TextAlignment::Center);
    strip->gameNodeDurationLabel_ = makeLabel(Rect(86, 0, 28, 34), "", none, Color::white(), TextAlignment::Center);
    strip->gameNodeDurationLabel_->setNumberOfLines(2);
    strip->guestTeamScoreLabel_ = makeLabel(Rect(114, 0, 30, 34), "", none, kScoreColor, TextAlignment::Center);
    strip->guestTeamNameLabel_ = makeLabel(Rect(146, 0, 50, 34), "", none, Color::white(), TextAlignment::Left);
    for (const auto& label : {strip->hostTeamNameLabel_, strip->hostTeamScoreLabel_, strip->gameNodeDurationLabel_,
                              strip->guestTeamScoreLabel_, strip->guestTeamNameLabel_})
        strip->addSubview(label);
    strip->awakeFromNib();
    return strip;
}

std::shared_ptr<KQLandscapeForBasketballScoreView> KQLandscapeForBasketballScoreView::loadFromLayout() {
    auto strip = std::make_shared<KQLandscapeForBasketballScoreView>();
    strip->setFrame(Rect(0, 0, 100, 59));
    strip->setBackgroundColor(kStripBackground);
    strip->layer()->setCornerRadius(3);
    const Font none = Font::systemFont(10);
    // Three rows fill the height of 59: the clock takes 17, then each team 21. Name and score of a
    // team share one row, 6 to 66 and 66 to 96.
    strip->gameNodeDurationLabel_ = makeLabel(Rect(0, 0, 100, 17), "", none, Color::white(), TextAlignment::Center);
    strip->hostTeamNameLabel_ = makeLabel(Rect(6, 17, 60, 21), "", none, Color::white(), TextAlignment::Left);
    strip->hostTeamScoreLabel_ = makeLabel(Rect(66, 17, 30, 21), "", none, kScoreColor, TextAlignment::Right);
    strip->guestTeamNameLabel_ = makeLabel(Rect(6, 38, 60, 21), "", none, Color::white(), TextAlignment::Left);
    strip->guestTeamScoreLabel_ = makeLabel(Rect(66, 38, 30, 21), "", none, kScoreColor, TextAlignment::Right);
    for (const auto& label : {strip->gameNodeDurationLabel_, strip->hostTeamNameLabel_, strip->hostTeamScoreLabel_,
                              strip->guestTeamNameLabel_, strip->guestTeamScoreLabel_})
        strip->addSubview(label);
    strip->awakeFromNib();
    return strip;
}
