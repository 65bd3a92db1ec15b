/*
 * Splits a list of player records into hosts and guests and shows them side by side in one table.
 * A layout subclass calls build once with its measures; each update then refills both arrays and
 * reloads the table, which asks back for the row count and the rows. Rows are reused where
 * possible and otherwise come from the subclass's loadRow.
 */
#include "live/KQPlayersBasketballPanel.h"

#include <algorithm>

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/Model.h"
#include "live/KQLiveLook.h"
#include "live/KQPlayersBasketballRow.h"

using namespace platform;

void KQPlayersBasketballPanel::build(const Layout& layout) {
    setFrame(Rect(0, 0, layout.size.width, layout.size.height));
    const double top = buildHeader(layout.header);
    const double titles = 22 * layout.header.scale;
    const double half = layout.size.width / 2;
    // These shares add up to 1 and repeat kShares in KQPlayersBasketballRow; change both together,
    // or the titles no longer stand over their figures.
    const std::vector<std::pair<std::string, double>> columns = {
        {"号码", 0.14}, {"球员", 0.32}, {"得分", 0.18}, {"助攻", 0.18}, {"篮板", 0.18}};
    addColumnTitles(Rect(0, top, half, titles), columns, layout.columnTitleFontSize);
    addColumnTitles(Rect(half, top, half, titles), columns, layout.columnTitleFontSize);
    auto table = makeTable(Rect(0, top + titles, layout.size.width, layout.size.height - top - titles),
                           Color::rgb(29, 29, 29));
    table->rowHeight = layout.rowHeight;
    addSubview(table);
    tableView_ = table;
}

void KQPlayersBasketballPanel::updateInterfaceWithDataArray(const std::optional<Records>& dataArray,
                                                            const std::shared_ptr<Model>& model) {
    // An absent argument keeps the old rows, while a present but empty list goes on to clear the
    // table.
    if (!dataArray || !model) return;
    hostPlayersArray_.clear();
    guestPlayersArray_.clear();
    for (const auto& record : *dataArray) {
        // Null records are dropped here, so a null passed to a row means only that this side has
        // run out of players.
        if (!record) continue;
        // The host side by exact text: a game without a home team id takes
        // the players without a team id as its hosts.
        (record->teamId() == model->homeTeamId() ? hostPlayersArray_ : guestPlayersArray_).push_back(record);
    }
    if (auto table = tableView()) table->reloadData();
}

int KQPlayersBasketballPanel::numberOfRowsInSection(TableView*, int) {
    // The longer side decides: 5 hosts and 7 guests give 7 rows, the last two with an empty host
    // half.
    return static_cast<int>(std::max(hostPlayersArray_.size(), guestPlayersArray_.size()));
}

std::shared_ptr<TableViewCell> KQPlayersBasketballPanel::cellForRowAtIndexPath(TableView* tableView,
                                                                               const IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<KQPlayersBasketballRow>(
        tableView->dequeueReusableCell(KQPlayersBasketballRow::kReuseIdentifier));
    if (!row) row = loadRow();
    const size_t i = static_cast<size_t>(indexPath.row);
    row->updateInterfaceWithHostBasketballStatisticsModel(
        i < hostPlayersArray_.size() ? hostPlayersArray_[i] : nullptr,
        i < guestPlayersArray_.size() ? guestPlayersArray_[i] : nullptr);
    // Set on each use, because a reused row may come back at another index.
    row->setBackgroundColor(playerRowBackground(indexPath.row));
    return row;
}
