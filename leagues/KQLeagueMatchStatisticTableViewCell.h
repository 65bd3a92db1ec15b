#pragma once
// One player of a league ranking, 70 points high: a rank badge (six
// different ones, the sixth shared by every later rank) with the position
// as "01", "02", ..., the round photo, the name (at most 10 UTF-16 units,
// never splitting a character), the team and the ranked value: the
// per-game average with one decimal for basketball, the total as received
// for football, by the current sport type.

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class KQPlayerLeagueDataModel;

class KQLeagueMatchStatisticTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kCellIdentifier = "leagueStatisticCell";
    static constexpr double kRowHeight = 70;

    // The row with its parts placed (in place of its layout file).
    static std::shared_ptr<KQLeagueMatchStatisticTableViewCell> loadFromLayout();
    KQLeagueMatchStatisticTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    void createCell(const std::shared_ptr<KQPlayerLeagueDataModel>& model, unsigned long playerArchivementType,
                    const platform::IndexPath& indexPath);
    // Removes every subview of the content view exactly 0.5 high.
    void clearCellLine();
    // The text cut to its first 10 UTF-16 units (whole characters only).
    static std::string filterTeamName(const std::string& text);
    // The badge image name of the row at `position` (from 0).
    static std::string badgeImageName(long position);
    // The value shown for a player under the sport type.
    static std::string valueText(const KQPlayerLeagueDataModel& model, const std::string& sportType);

    std::shared_ptr<const platform::Label> rankLabel() const { return rankLabel_; }
    std::shared_ptr<const platform::Label> playerNameLabel() const { return playerNameLabel_; }
    std::shared_ptr<const platform::Label> teamNameLabel() const { return teamNameLabel_; }
    std::shared_ptr<const platform::Label> playerScoreLabel() const { return playerScoreLabel_; }

    std::string typeName() const override { return "KQLeagueMatchStatisticTableViewCell"; }

private:
    std::weak_ptr<platform::ImageView> rankImageView_;
    std::shared_ptr<platform::Label> rankLabel_;
    std::shared_ptr<platform::ImageView> playerImage_;
    std::shared_ptr<platform::Label> playerNameLabel_;
    std::shared_ptr<platform::Label> teamNameLabel_;
    std::shared_ptr<platform::Label> playerScoreLabel_;
    std::shared_ptr<platform::View> lineView_;
};
