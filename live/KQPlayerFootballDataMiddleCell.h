#pragma once
// The football team-statistics row of the normal layout: host count,
// statistic name, guest count, over the panel's gradient.

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}
class KQFootballStaticsModel;

class KQPlayerFootballDataMiddleCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "footballmiddleNormalViewIndentifier";
    static constexpr double kHeight = 26;

    static std::shared_ptr<KQPlayerFootballDataMiddleCell> loadFromLayout();
    explicit KQPlayerFootballDataMiddleCell(const std::string& reuseIdentifier);

    // Shows the statistic; with none the row is left as it is.
    void updateInterfaceWithHostBasketballStatisticsModel(const std::shared_ptr<KQFootballStaticsModel>& statistic);
    void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }

    std::shared_ptr<platform::Label> playerAScoreLabel() const { return playerAScoreLabel_.lock(); }
    std::shared_ptr<platform::Label> scoreDesLabel() const { return scoreDesLabel_.lock(); }
    std::shared_ptr<platform::Label> playerBScoreLabel() const { return playerBScoreLabel_.lock(); }

protected:
    // Lays the three labels out across `width` x `height`.
    void build(double width, double height, double countFontSize, double nameFontSize);

private:
    std::weak_ptr<platform::Label> playerAScoreLabel_, scoreDesLabel_, playerBScoreLabel_;
};
