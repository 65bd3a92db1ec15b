/*
 * Lays out a team's totals as centred labels around a win-rate ring. Each create method first lets
 * applyStyle choose the colours, then turns the record into texts with filterDic and places the
 * views by fixed heights and fractions of the screen width. The order matters, because addLabel
 * and drawRound work with the colours applyStyle left in the members. Views are added and not
 * removed, so a second build on the same row would pile them up.
 */
#include "teams/KQTeamRecordCell.h"

#include <cmath>

#include "api/models/KQTeamTotalsModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

namespace {
const Color kRingColor(1, 60 / 255.0, 60 / 255.0, 1);

// The number of characters of a UTF-8 text.
size_t characters(const std::string& text) {
    size_t n = 0;
    // Continuation bytes of UTF-8 have the top bits 10 and are not counted: "共12场" is 8 bytes but
    // gives 4.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

KQTeamRecordCell::KQTeamRecordCell() : TableViewCell(TableViewCellStyle::Default, "") {}

KQTeamRecordCell::Values KQTeamRecordCell::filterDic(const KQTeamTotalsModel& record) {
    Values v;
    // A record without an entry leaves `empty` true, the total blank and the rate 0; the create
    // methods test `empty` and put in their own text for no games.
    if (!record.hasMembers()) {
        v.win = v.lose = v.fair = "0";
        return v;
    }
    v.empty = false;
    v.win = record.winRonda();
    v.lose = record.loseRonda();
    v.fair = record.fairRonda();
    v.total = record.totalRonda().value_or("0");
    v.rate = record.winRate();
    return v;
}

void KQTeamRecordCell::setTotalText(Label& label, const std::string& total, const Font& numberFont, Color numberColor) {
    AttributedString styled(total);
    const size_t count = characters(total);
    styled.addKern(0, count, 2);
    // Ranges count characters and not bytes: in "共12场" count is 4, so the 2 characters from index
    // 1 get the number's look. At 2 or fewer nothing stands between the outer two, and below 2 the
    // unsigned count - 2 would wrap.
    if (count > 2) {
        styled.addFont(1, count - 2, numberFont);
        styled.addColor(1, count - 2, numberColor);
    }
    label.setAttributedText(styled);
}

BezierPath KQTeamRecordCell::drawPathWithArcCenter(const Rect& rect) { return kqteams::ringPath(rect); }

std::shared_ptr<ShapeLayer> KQTeamRecordCell::drawRound(const Rect& frame, Color color, double strokeEnd) {
    auto arc = kqteams::drawRing(*contentView()->layer(), frame, drawPathWithArcCenter(frame), color, disc_, 3, 0);
    // The pending call keeps the arc until it has run.
    dispatchMainAfter(kGrowDelay, [arc, strokeEnd] { animation(arc, strokeEnd); });
    return arc;
}

void KQTeamRecordCell::animation(const std::shared_ptr<ShapeLayer>& layer, double strokeEnd) {
    if (!layer) return;
    const double from = layer->strokeEnd();
    // The final value goes on the layer itself, after the old one is read, because the animation
    // changes only what is shown while it runs: without this the arc would fall back to its start
    // at the end.
    layer->setStrokeEnd(strokeEnd);
    auto grow = BasicAnimation::withKeyPath("strokeEnd");
    grow->duration = kGrowTime;
    grow->fromValue = from;
    grow->toValue = strokeEnd;
    layer->addAnimation(grow, "strokeEnd");
}

void KQTeamRecordCell::applyStyle(unsigned long teamRecordType, bool football) {
    type_ = teamRecordType;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // With a style other than 0 and 1 addLabel sets no text colour and the football lines get
    // none, while the disc stays white.
    colours_ = teamRecordType == 0 || teamRecordType == 1;
    disc_ = Color::white();
    if (teamRecordType == 0) {
        setBackgroundColor(Color(0, 0, 0, 0.1));
        primary_ = Color::white();
        names_ = grey(136);
        lines_ = Color(1, 1, 1, 0.08);
        disc_ = Color(46 / 255.0, 50 / 255.0, 50 / 255.0, 1);
    } else if (teamRecordType == 1) {
        primary_ = football ? Color::black() : grey(85);
        names_ = football ? grey(153) : grey(136);
        lines_ = grey(212);
    }
}

std::shared_ptr<Label> KQTeamRecordCell::addLabel(const Rect& frame, const std::string& text, const Font& font,
                                                  Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(font);
    if (colours_) label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(label);
    return label;
}

void KQTeamRecordCell::createBasketballRecord(const KQTeamTotalsModel& record, unsigned long teamRecordType) {
    applyStyle(teamRecordType, false);
    const double w = Device::screenSize().width;
    Values v = filterDic(record);
    const std::string total = v.empty ? "共0场" : "共" + v.total + "场";
    const Font miso = KQUtility::fontWithName("Miso", 30);
    const Font names = KQUtility::fontWithName("PingFangSC-Light", 12);
    // Centres the ring in the upper 140 points: on a width of 320 it is 80 wide and stands from 30
    // to 110, with the total starting at 125.
    const double tc = (140 - w / 4) / 2;
    winLabel_ = addLabel(Rect(0, 45, w / 2, 30), v.win, miso, primary_);
    addLabel(Rect(0, 75, w / 2, 25), "胜场", names, names_);
    loseLabel_ = addLabel(Rect(w / 2, 45, w / 2, 30), v.lose, miso, primary_);
    addLabel(Rect(w / 2, 75, w / 2, 25), "负场", names, names_);
    totalLabel_ = addLabel(Rect(0, tc + w / 4 + 15, w, 30), total, names, names_);
    setTotalText(*totalLabel_, total, miso, primary_);
    arcLayer_ = drawRound(Rect(3 * w / 8, tc, w / 4, w / 4), kRingColor, v.rate / 100);
    // Added after the ring so that the filled disc does not cover them. Number and title make a
    // block 50 high, centred in the ring: at width 320 it stands from 45 to 95 in a ring from 30
    // to 110.
    rateLabel_ = addLabel(Rect(3 * w / 8, tc + (w / 4 - 50) / 2, w / 4, 30), kqteams::rateText(v.rate), miso, primary_);
    addLabel(Rect(3 * w / 8, tc + (w / 4 - 50) / 2 + 30, w / 4, 20), "胜率", names, primary_);
}

void KQTeamRecordCell::createFootballRecord(const KQTeamTotalsModel& record, unsigned long teamRecordType) {
    applyStyle(teamRecordType, true);
    const double w = Device::screenSize().width;
    Values v = filterDic(record);
    const std::string total = v.empty ? "共 0 场" : "共" + v.total + "场";
    const Font miso = KQUtility::fontWithName("Miso", 30);
    const Font names = KQUtility::fontWithName("PingFangSC-Light", 12);
    const std::string counts[3] = {v.win, v.fair, v.lose};
    const char* titles[3] = {"胜场", "平局", "负场"};
    std::shared_ptr<Label>* slots[3] = {&winLabel_, &fairLabel_, &loseLabel_};
    for (int i = 0; i < 3; ++i) {
        // Fills three quarters of the row: wins upper left, draws upper right, losses lower left.
        // The total takes the fourth.
        const int r = i / 2, c = i % 2;
        *slots[i] = addLabel(Rect(c * w / 2, 90 * r + 25, w / 2, 30), counts[i], miso, primary_);
        addLabel(Rect(c * w / 2, 90 * r + 55, w / 2, 25), titles[i], names, names_);
    }
    totalLabel_ = addLabel(Rect(w / 2, 115, w / 2, 40), total, names, names_);
    setTotalText(*totalLabel_, total, miso, primary_);
    auto across = std::make_shared<View>(Rect(15, 89, w - 30, 1));
    auto down = std::make_shared<View>(Rect(w / 2 - 1, 15, 1, 150));
    if (colours_) {
        across->setBackgroundColor(lines_);
        down->setBackgroundColor(lines_);
    }
    contentView()->addSubview(across);
    contentView()->addSubview(down);
    const double tf = (180 - w / 4) / 2;
    // Drawn after the lines, so its disc covers their crossing: at width 320 the ring stands from
    // 50 to 130, around the line at 89.
    arcLayer_ = drawRound(Rect(3 * w / 8, tf, w / 4, w / 4), kRingColor, v.rate / 100);
    rateLabel_ = addLabel(Rect(3 * w / 8, tf + (w / 4 - 50) / 2, w / 4, 30), kqteams::rateText(v.rate), miso, primary_);
    addLabel(Rect(3 * w / 8, tf + (w / 4 - 50) / 2 + 30, w / 4, 20), "胜率", names, primary_);
}
