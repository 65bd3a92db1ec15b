#pragma once
// A team's squad list (made through the KQShellScreens teamPlayersPage slot)
// as the management screen's players page hosting it sees it: the page's row
// tap hands its work to it.

namespace platform {
class TableView;
struct IndexPath;
}  // namespace platform

class KQSquadPage {
public:
    virtual ~KQSquadPage() = default;
    // Opens the player page of the row at `indexPath` on the host's stack
    // (edits load the squad again, a removal drops the row) and deselects
    // the row; nothing for a row without a player.
    virtual void openPlayerAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) = 0;
};
