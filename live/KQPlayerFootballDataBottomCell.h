#pragma once
// The football head-to-head player row: the host player's number and name
// on the left, the guest player's name and number on the right. A side
// without a player is cleared.

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}
class KQPlayerModel;

class KQPlayerFootballDataBottomCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "footballbgNormalViewIndentifier";
    static constexpr double kHeight = 28;

    static std::shared_ptr<KQPlayerFootballDataBottomCell> loadFromLayout();
    explicit KQPlayerFootballDataBottomCell(const std::string& reuseIdentifier);

    void updateInterfaceWithTeamAPlayerModel(const std::shared_ptr<KQPlayerModel>& teamAPlayer,
                                             const std::shared_ptr<KQPlayerModel>& teamBPlayer);
    void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }

    std::shared_ptr<platform::Label> playerANumberLabel() const { return playerANumberLabel_.lock(); }
    std::shared_ptr<platform::Label> playerANameLabel() const { return playerANameLabel_.lock(); }
    std::shared_ptr<platform::Label> playerBNameLabel() const { return playerBNameLabel_.lock(); }
    std::shared_ptr<platform::Label> playerBNumberLabel() const { return playerBNumberLabel_.lock(); }

protected:
    // Lays the four labels out in a row of `width` x `height`.
    void build(double width, double height, double numberFontSize, double nameFontSize);

private:
    std::weak_ptr<platform::Label> playerANumberLabel_, playerANameLabel_, playerBNameLabel_, playerBNumberLabel_;
};
