#pragma once
// One league of the league list: its picture (4/9 of the screen width high),
// its name with the game format in brackets, its date range and, while games
// are in progress, "有N场正在进行的比赛" in red (the row is then 15 points
// taller). A long press and a hidden delete control report to an optional
// listener, which the league list does not set.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform
class KQLeagueModel;
class KQLeagueTableViewCell;

// The row's listener; both operations are optional.
class deleteLeagueMatchDelegate {
public:
    virtual ~deleteLeagueMatchDelegate() = default;
    virtual void longpressAddDelegateButton() {}
    virtual void deleteCollectLeagueMatch(KQLeagueTableViewCell& cell) {}
};

class KQLeagueTableViewCell : public platform::TableViewCell {
public:
    KQLeagueTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // The row's height for a league: P + 70 with games in progress, else P + 55
    // (P = screen width × 4 / 9).
    static double heightForLeague(const KQLeagueModel& league);
    // Whether the league has games in progress (a count above 0).
    static bool hasGamesGoing(const KQLeagueModel& league);
    // The title: the name, then " (format)" when the league has a format.
    static std::string titleText(const KQLeagueModel& league);

    void clearContentView();
    void createViewWithModel(const std::shared_ptr<KQLeagueModel>& model);
    void longPress(bool began);
    void addDeleteButton();

    std::shared_ptr<const platform::Button> deleteButton() const { return deleteButton_; }
    std::weak_ptr<deleteLeagueMatchDelegate> d_delegate;

    std::string typeName() const override { return "KQLeagueTableViewCell"; }

private:
    platform::Font leagueTitleFont_;
    platform::Font leagueDateFont_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> PicImageView_;
    std::shared_ptr<platform::Button> deleteButton_;
};
