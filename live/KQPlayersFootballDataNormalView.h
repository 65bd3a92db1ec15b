#pragma once
// KQPlayersFootballDataNormalView: the football head-to-head panel of the
// normal layout (screens whose shorter side is at least 375 points), 420 x
// 340 points: the header, the team statistics (host count, name, guest count)
// over a gradient, and the players of both teams side by side. Which
// statistics show, in which order and under which names is the service's.

#include <memory>
#include <optional>
#include <vector>

#include "live/KQHeadToHeadPanel.h"

namespace platform {
class ImageView;
}
class KQFootballStaticsModel;
class KQPlayerFootballDataBottomCell;
class KQPlayerFootballDataMiddleCell;
class KQPlayerModel;

class KQPlayersFootballDataNormalView : public KQHeadToHeadPanel {
public:
    using Players = std::vector<std::shared_ptr<KQPlayerModel>>;
    using Statistics = std::vector<std::shared_ptr<KQFootballStaticsModel>>;

    static std::shared_ptr<KQPlayersFootballDataNormalView> loadFromLayout();

    // Each list given replaces its side's (or the statistics') content; an
    // absent list leaves it as it was. The player table is reloaded in every
    // case. `model` is not read.
    void updateInterfaceWithTeamAPlayersArray(const std::optional<Players>& teamAPlayersArray,
                                              const std::optional<Players>& teamBPlayersAarray,
                                              const std::optional<Statistics>& teamStaticsArray,
                                              const std::shared_ptr<Model>& model);

    const Players& hostPlayersArray() const { return hostPlayersArray_; }
    const Players& guestPlayersArray() const { return guestPlayersArray_; }
    Statistics& teamstaticsArray() { return teamstaticsArray_; }
    std::shared_ptr<platform::TableView> tableViewBg() const { return tableViewBg_.lock(); }
    std::shared_ptr<platform::TableView> tableViewMiddle() const { return tableViewMiddle_.lock(); }
    std::shared_ptr<const platform::ImageView> middleBGImageView() const { return middleBGImageView_.lock(); }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;

protected:
    // The sizes of a layout; the normal one is 420 x 340.
    struct Layout {
        platform::Size size;
        HeaderLayout header;
        double columnTitleFontSize = 11;
        double statisticsRowHeight = 0;
        double playerRowHeight = 0;
    };
    void build(const Layout& layout);
    // New rows of the layout.
    virtual std::shared_ptr<KQPlayerFootballDataBottomCell> loadPlayerRow() const;
    virtual std::shared_ptr<KQPlayerFootballDataMiddleCell> loadStatisticsRow() const;
    virtual const char* statisticsRowIdentifier() const;

private:
    Players hostPlayersArray_, guestPlayersArray_;
    Statistics teamstaticsArray_;
    std::weak_ptr<platform::TableView> tableViewBg_, tableViewMiddle_;
    std::weak_ptr<platform::ImageView> middleBGImageView_;
};
