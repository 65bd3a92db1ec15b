/*
 * Lays out a fixed text, a number and another fixed text as one centred line. createView makes the
 * three labels, with "--" until a number is known, and stores their widths. setText swaps the
 * number, measures it again and has layoutLine place all three anew.
 */
#include "teams/KQNoHomeTeamCompetitionCountLabel.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"
#include "teams/KQTeamsLook.h"

using namespace platform;

namespace {
double widthOf(const std::string& text, const Font& font) {
    return KQUtility::textRectToCalculateWidthWith(text, font, 30).width;
}
}  // namespace

std::shared_ptr<KQNoHomeTeamCompetitionCountLabel> KQNoHomeTeamCompetitionCountLabel::initWithFrame(const Rect& frame) {
    auto line = std::make_shared<KQNoHomeTeamCompetitionCountLabel>();
    line->setFrame(frame);
    line->setBackgroundColor(Color::clear());
    // setText writes to the labels made here, so they must exist before a caller gets the line.
    line->createView();
    return line;
}

void KQNoHomeTeamCompetitionCountLabel::createView() {
    const Font light = KQUtility::fontWithName("PingFangSC-Light", 12);
    const Font miso = KQUtility::fontWithName("Miso-Bold", 20);
    auto make = [&](const std::string& text, const Font& font) {
        auto label = std::make_shared<Label>(Rect(0, 0, 0, 0));
        label->setText(text);
        label->setFont(font);
        label->setTextColor(kqteams::grey(85));
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
        return label;
    };
    firstLabel = make("目前已有", light);
    competitionCount = make("--", miso);
    secondLabel = make("场比赛", light);
    firstLabelWidth = widthOf("目前已有", light);
    competitionLabelWidth = widthOf("--", miso);
    secondLabelWidth = widthOf("场比赛", light);
    layoutLine();
}

void KQNoHomeTeamCompetitionCountLabel::setText(const std::string& text) {
    competitionCount->setText(text);
    // The font must stay the one createView gives this label, or the measured width would not fit
    // the text drawn.
    competitionLabelWidth = widthOf(text, KQUtility::fontWithName("Miso-Bold", 20));
    layoutLine();
}

void KQNoHomeTeamCompetitionCountLabel::layoutLine() {
    totalWidth = firstLabelWidth + competitionLabelWidth + secondLabelWidth + 2;
    // The 2 is one point of gap on each side of the number. On a 320 point screen with widths 48,
    // 20 and 36 the total is 106, so the labels start at 107, 156 and 177 and end at 213, leaving
    // 107 on both sides.
    const double x = (Device::screenSize().width - totalWidth) / 2;
    firstLabel->setFrame(Rect(x, 5, firstLabelWidth, 25));
    competitionCount->setFrame(Rect(x + firstLabelWidth + 1, 0, competitionLabelWidth, 30));
    secondLabel->setFrame(Rect(x + firstLabelWidth + 1 + competitionLabelWidth + 1, 5, secondLabelWidth, 25));
}
