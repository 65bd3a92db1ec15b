#pragma once
// The row that sums up a team's record in one sport: wins and losses (and
// draws in football), the total of games and a ring that grows to the win
// rate 0.5 s after the row is built, over 2 s. Style 0 is the dark teams
// tab (white text), style 1 the light team page. The host makes a fresh row
// for every display, builds it once and gives it a height of 180.

#include <memory>
#include <string>

#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Font;
class Label;
class Layer;
class ShapeLayer;
}  // namespace platform
class KQTeamTotalsModel;

class KQTeamRecordCell : public platform::TableViewCell {
public:
    static constexpr double kHeight = 180;

    KQTeamRecordCell();

    void createBasketballRecord(const KQTeamTotalsModel& record, unsigned long teamRecordType);
    void createFootballRecord(const KQTeamTotalsModel& record, unsigned long teamRecordType);

    // The ring's path in `rect`: a full circle from the top, clockwise.
    static platform::BezierPath drawPathWithArcCenter(const platform::Rect& rect);
    // The ring in `frame` of the content view: a grey track 3 wide and over it
    // the arc in `color`, filled with the style's disc, empty at first and
    // grown to `strokeEnd` (`animation`) after kGrowDelay. Returns the arc.
    std::shared_ptr<platform::ShapeLayer> drawRound(const platform::Rect& frame, platform::Color color,
                                                    double strokeEnd);
    // The arc `layer` stroked to `strokeEnd` in a view animation of kGrowTime.
    static void animation(const std::shared_ptr<platform::ShapeLayer>& layer, double strokeEnd);
    // The record's values as texts (null "0"); empty when the record has no entry.
    struct Values {
        std::string win, lose, fair, total;
        double rate = 0;
        bool empty = true;
    };
    static Values filterDic(const KQTeamTotalsModel& record);
    // The total's styled text: the number between "共" and "场" in `numberFont`
    // and `numberColor`, the whole with a letter spacing of 2.
    static void setTotalText(platform::Label& label, const std::string& total, const platform::Font& numberFont,
                             platform::Color numberColor);

    // The views of the build (tests read them).
    std::shared_ptr<const platform::Label> winLabel() const { return winLabel_; }
    std::shared_ptr<const platform::Label> loseLabel() const { return loseLabel_; }
    std::shared_ptr<const platform::Label> fairLabel() const { return fairLabel_; }
    std::shared_ptr<const platform::Label> totalLabel() const { return totalLabel_; }
    std::shared_ptr<const platform::Label> rateLabel() const { return rateLabel_; }
    const std::shared_ptr<platform::ShapeLayer>& arcLayer() const { return arcLayer_; }

private:
    unsigned long type_ = 0;
    std::shared_ptr<platform::Label> winLabel_, loseLabel_, fairLabel_, totalLabel_, rateLabel_;
    std::shared_ptr<platform::ShapeLayer> arcLayer_;
    void applyStyle(unsigned long teamRecordType, bool football);
    std::shared_ptr<platform::Label> addLabel(const platform::Rect& frame, const std::string& text,
                                              const platform::Font& font, platform::Color color);
    platform::Color primary_, names_, lines_, disc_;
    bool colours_ = false;
    // The arc starts growing this long after the build, for kGrowTime.
    static constexpr double kGrowDelay = 0.5;
    static constexpr double kGrowTime = 2.0;
};
