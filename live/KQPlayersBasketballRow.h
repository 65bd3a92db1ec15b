#pragma once
// KQPlayersBasketballRow: what the two basketball head-to-head rows share: a
// host player (A) beside a guest player (B), each with jersey number, name,
// points, assists and rebounds. A side without a record is cleared, so a
// reused row never keeps the texts it showed last.

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}
class KQBasketballStatisticsModel;

class KQPlayersBasketballRow : public platform::TableViewCell {
public:
    // The reuse identifier of both layouts' rows.
    static constexpr const char* kReuseIdentifier = "basketballNormalViewIndentifier";

    explicit KQPlayersBasketballRow(const std::string& reuseIdentifier);

    void updateInterfaceWithHostBasketballStatisticsModel(const std::shared_ptr<KQBasketballStatisticsModel>& host,
                                                          const std::shared_ptr<KQBasketballStatisticsModel>& guest);
    void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }

    std::shared_ptr<platform::Label> playerANumberLabel() const { return labels_[0].lock(); }
    std::shared_ptr<platform::Label> playerANameLabel() const { return labels_[1].lock(); }
    std::shared_ptr<platform::Label> playerAScoreLabel() const { return labels_[2].lock(); }
    std::shared_ptr<const platform::Label> playerAAssistLabel() const { return labels_[3].lock(); }
    std::shared_ptr<const platform::Label> playerABoards() const { return labels_[4].lock(); }
    std::shared_ptr<platform::Label> playerBNumberLabel() const { return labels_[5].lock(); }
    std::shared_ptr<platform::Label> playerBNameLabel() const { return labels_[6].lock(); }
    std::shared_ptr<platform::Label> playerBScoreLabel() const { return labels_[7].lock(); }
    std::shared_ptr<const platform::Label> playerBAssistLabel() const { return labels_[8].lock(); }
    std::shared_ptr<const platform::Label> playerBBoards() const { return labels_[9].lock(); }

protected:
    // Lays out both sides across `width` x `height`; names in
    // "PingFangSC-Light" at `nameFontSize`, figures in "Miso" 18.
    void build(double width, double height, double nameFontSize);

private:
    void fillSide(int first, const std::shared_ptr<KQBasketballStatisticsModel>& record);
    std::weak_ptr<platform::Label> labels_[10];
};
