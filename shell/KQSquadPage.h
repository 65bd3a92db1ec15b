#pragma once
// A team's squad list (made through the KQShellScreens teamPlayersPage slot)
// as the management screen's players page hosting it sees it: the page
// holds it by this type, places the list in itself, asks it for the squad
// again and hands it its row tap.

namespace platform {
class TableView;
struct IndexPath;
}  // namespace platform
class KQListViewController;

class KQSquadPage {
public:
    virtual ~KQSquadPage() = default;
    // The page as a list, the screen the host places in itself.
    virtual KQListViewController& squadList() = 0;
    // Opens the player page of the row at `indexPath` on the host's stack
    // (edits load the squad again, a removal drops the row) and deselects
    // the row; nothing for a row without a player.
    virtual void openPlayerAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) = 0;
};
