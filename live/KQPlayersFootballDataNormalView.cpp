/*
 * Shows a football match as two tables on one board: team statistics over a gradient, and below
 * them the players paired by position. build stacks header, statistics, column titles and players
 * from top to bottom, each placed from the end of the one before. The view answers for both tables
 * and tells them apart by pointer. Subclasses change the measures and the row types through the
 * virtual loaders, while updates and row filling stay here.
 */
#include "live/KQPlayersFootballDataNormalView.h"

#include <algorithm>

#include "live/KQLiveLook.h"
#include "live/KQPlayerFootballDataBottomCell.h"
#include "live/KQPlayerFootballDataMiddleCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

using namespace platform;

std::shared_ptr<KQPlayersFootballDataNormalView> KQPlayersFootballDataNormalView::loadFromLayout() {
    auto view = std::make_shared<KQPlayersFootballDataNormalView>();
    Layout layout;
    layout.size = {420, 340};
    layout.header = {1.0, 15, 11};
    layout.columnTitleFontSize = 11;
    layout.statisticsRowHeight = KQPlayerFootballDataMiddleCell::kHeight;
    layout.playerRowHeight = KQPlayerFootballDataBottomCell::kHeight;
    view->build(layout);
    return view;
}

std::shared_ptr<KQPlayerFootballDataBottomCell> KQPlayersFootballDataNormalView::loadPlayerRow() const {
    return KQPlayerFootballDataBottomCell::loadFromLayout();
}

std::shared_ptr<KQPlayerFootballDataMiddleCell> KQPlayersFootballDataNormalView::loadStatisticsRow() const {
    return KQPlayerFootballDataMiddleCell::loadFromLayout();
}

// Belongs with loadStatisticsRow: if the two name different identifiers, loaded rows are never
// found again for reuse.
const char* KQPlayersFootballDataNormalView::statisticsRowIdentifier() const {
    return KQPlayerFootballDataMiddleCell::kReuseIdentifier;
}

void KQPlayersFootballDataNormalView::build(const Layout& layout) {
    const double W = layout.size.width, H = layout.size.height, k = layout.header.scale;
    setFrame(Rect(0, 0, W, H));
    const double top = buildHeader(layout.header);

    // Room for four statistics rows plus 4 scaled points above and below. In the normal layout
    // that is 4 * 26 + 8 = 112 points, and the inset table gets exactly 104.
    const Rect middle(10 * k, top, W - 20 * k, 4 * layout.statisticsRowHeight + 8 * k);
    auto gradient = std::make_shared<ImageView>(middle);
    if (auto image = Image::named("足球渐变弹层切图.png")) gradient->setImage(image->stretchableImage(2, 2));
    // Added before the statistics table so that it lies behind it; the table and its rows have
    // clear backgrounds to let the gradient show.
    addSubview(gradient);
    middleBGImageView_ = gradient;
    auto statistics = makeTable(middle.insetBy(0, 4 * k), Color::clear());
    statistics->rowHeight = layout.statisticsRowHeight;
    addSubview(statistics);
    tableViewMiddle_ = statistics;

    const double titlesTop = middle.maxY() + 4 * k, titles = 20 * k, font = layout.columnTitleFontSize;
    addColumnTitles(Rect(20 * k, titlesTop, W / 2 - 20 * k, titles), {{"号码", 0.2}, {"主队球员", 0.8}}, font);
    // The guest shares mirror the host's, with the number on the outer edge as in the player row.
    addColumnTitles(Rect(W / 2, titlesTop, W / 2 - 20 * k, titles), {{"客队球员", 0.8}, {"号码", 0.2}}, font);
    // Takes whatever height is left. At scale 1 it starts 136 points below the header: 112 for the
    // statistics, 4 for the gap and 20 for the titles.
    auto players = makeTable(Rect(0, titlesTop + titles, W, H - titlesTop - titles), Color::rgb(29, 29, 29));
    players->rowHeight = layout.playerRowHeight;
    addSubview(players);
    tableViewBg_ = players;
}

void KQPlayersFootballDataNormalView::updateInterfaceWithTeamAPlayersArray(
    const std::optional<Players>& teamAPlayersArray, const std::optional<Players>& teamBPlayersAarray,
    const std::optional<Statistics>& teamStaticsArray, const std::shared_ptr<Model>&) {
    // Each list is replaced on its own: an absent one keeps its earlier content, a present but
    // empty one clears it. Callers can therefore send players and statistics separately.
    if (teamAPlayersArray) hostPlayersArray_.assign(teamAPlayersArray->begin(), teamAPlayersArray->end());
    if (teamBPlayersAarray) guestPlayersArray_.assign(teamBPlayersAarray->begin(), teamBPlayersAarray->end());
    if (teamStaticsArray) {
        teamstaticsArray_.assign(teamStaticsArray->begin(), teamStaticsArray->end());
        if (auto table = tableViewMiddle()) table->reloadData();
    }
    // Runs on every call, even when neither player list was given.
    if (auto table = tableViewBg()) table->reloadData();
}

int KQPlayersFootballDataNormalView::numberOfRowsInSection(TableView* tableView, int) {
    // Compares against the locked weak references, so a table that is neither of the two falls
    // through to zero rows.
    if (tableView == tableViewBg().get())
        return static_cast<int>(std::max(hostPlayersArray_.size(), guestPlayersArray_.size()));
    if (tableView == tableViewMiddle().get()) return static_cast<int>(teamstaticsArray_.size());
    return 0;
}

std::shared_ptr<TableViewCell> KQPlayersFootballDataNormalView::cellForRowAtIndexPath(TableView* tableView,
                                                                                      const IndexPath& indexPath) {
    const size_t i = static_cast<size_t>(indexPath.row);
    if (tableView == tableViewBg().get()) {
        // The small player row inherits this identifier, so one lookup serves both layouts. The
        // cast gives null when nothing can be reused, and a new row is loaded.
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataBottomCell>(
            tableView->dequeueReusableCell(KQPlayerFootballDataBottomCell::kReuseIdentifier));
        if (!row) row = loadPlayerRow();
        // Past the end of the shorter list null is passed, which clears that half of the row.
        row->updateInterfaceWithTeamAPlayerModel(i < hostPlayersArray_.size() ? hostPlayersArray_[i] : nullptr,
                                                 i < guestPlayersArray_.size() ? guestPlayersArray_[i] : nullptr);
        row->setBackgroundColor(playerRowBackground(indexPath.row));
        return row;
    }
    if (tableView == tableViewMiddle().get()) {
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataMiddleCell>(
            tableView->dequeueReusableCell(statisticsRowIdentifier()));
        if (!row) row = loadStatisticsRow();
        row->updateInterfaceWithHostBasketballStatisticsModel(i < teamstaticsArray_.size() ? teamstaticsArray_[i]
                                                                                           : nullptr);
        // Keeps the gradient visible behind the row, where player rows get a background chosen by
        // index.
        row->setBackgroundColor(Color::clear());
        return row;
    }
    return nullptr;
}
