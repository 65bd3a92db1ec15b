#pragma once
// KQPlayersBasketballPanel: the behaviour both basketball head-to-head
// layouts share. The statistics list is split by team (a player whose team
// id is the game's home team id goes to the host side, any other to the
// guest side, each in the service's order) and the table pairs host player i
// with guest player i, as many rows as the longer side has players.

#include <memory>
#include <optional>
#include <vector>

#include "live/KQHeadToHeadPanel.h"

class KQBasketballStatisticsModel;
class KQPlayersBasketballRow;

class KQPlayersBasketballPanel : public KQHeadToHeadPanel {
public:
    using Records = std::vector<std::shared_ptr<KQBasketballStatisticsModel>>;

    // Replaces the table's content; nothing at all when either argument is absent.
    void updateInterfaceWithDataArray(const std::optional<Records>& dataArray, const std::shared_ptr<Model>& model);

    const Records& hostPlayersArray() const { return hostPlayersArray_; }
    const Records& guestPlayersArray() const { return guestPlayersArray_; }
    std::shared_ptr<platform::TableView> tableView() const { return tableView_.lock(); }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;

protected:
    struct Layout {
        platform::Size size;
        HeaderLayout header;
        double columnTitleFontSize = 11;
        double rowHeight = 30;
    };
    void build(const Layout& layout);
    // A new row of the layout.
    virtual std::shared_ptr<KQPlayersBasketballRow> loadRow() const = 0;

private:
    Records hostPlayersArray_, guestPlayersArray_;
    std::weak_ptr<platform::TableView> tableView_;
};
