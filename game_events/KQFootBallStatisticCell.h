#pragma once
// One row of a football game's team statistics: the home count on the
// left, the statistic's name in the centre, the guest count on the right,
// and a slanted bar on each side of the name splitting the bar length
// between the two teams in proportion to their counts.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class KQFootBallStatisticCell : public platform::TableViewCell {
public:
    explicit KQFootBallStatisticCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                     const std::string& reuseIdentifier = "")
        : platform::TableViewCell(style, reuseIdentifier) {}

    void setContentText(const std::string& leftText, platform::Color leftColor, const std::string& centerString,
                        const std::string& rightString, platform::Color rightColor);
    void clearCell();

    // The two bar lengths for the counts' texts on a screen `width` wide.
    struct Bars {
        double left = 0;
        double right = 0;
    };
    static Bars barLengths(const std::string& leftText, const std::string& rightText, double width);

    std::string typeName() const override { return "KQFootBallStatisticCell"; }

    std::shared_ptr<const platform::Label> centerLabel() const { return centerLabel_; }
    std::shared_ptr<const platform::Label> leftLabel() const { return leftLabel_; }

private:
    std::shared_ptr<platform::Label> leftLabel_;
    std::shared_ptr<platform::Label> centerLabel_;
    std::shared_ptr<platform::Label> rightLabel_;
};
