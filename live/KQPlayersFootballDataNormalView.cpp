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
    view->build();
    return view;
}

void KQPlayersFootballDataNormalView::build() {
    const double W = 420, H = 340;
    setFrame(Rect(0, 0, W, H));
    const double top = buildHeader({1.0, 15, 11});

    const Rect middle(10, top, W - 20, 4 * KQPlayerFootballDataMiddleCell::kHeight + 8);
    auto gradient = std::make_shared<ImageView>(middle);
    if (auto image = Image::named("足球渐变弹层切图.png")) gradient->setImage(image->stretchableImage(2, 2));
    addSubview(gradient);
    middleBGImageView_ = gradient;
    auto statistics = makeTable(middle.inset(EdgeInsets{4, 0, 4, 0}), Color::clear());
    statistics->rowHeight = KQPlayerFootballDataMiddleCell::kHeight;
    addSubview(statistics);
    tableViewMiddle_ = statistics;

    const double titlesTop = middle.maxY() + 4, titles = 20;
    addColumnTitles(Rect(20, titlesTop, W / 2 - 20, titles), {{"号码", 0.2}, {"主队球员", 0.8}}, 11);
    addColumnTitles(Rect(W / 2, titlesTop, W / 2 - 20, titles), {{"客队球员", 0.8}, {"号码", 0.2}}, 11);
    auto players = makeTable(Rect(0, titlesTop + titles, W, H - titlesTop - titles), Color::rgb(29, 29, 29));
    players->rowHeight = KQPlayerFootballDataBottomCell::kHeight;
    addSubview(players);
    tableViewBg_ = players;
}

void KQPlayersFootballDataNormalView::updateInterfaceWithTeamAPlayersArray(
    const std::optional<Players>& teamAPlayersArray, const std::optional<Players>& teamBPlayersAarray,
    const std::optional<Statistics>& teamStaticsArray, const std::shared_ptr<Model>&) {
    if (teamAPlayersArray) hostPlayersArray_.assign(teamAPlayersArray->begin(), teamAPlayersArray->end());
    if (teamBPlayersAarray) guestPlayersArray_.assign(teamBPlayersAarray->begin(), teamBPlayersAarray->end());
    if (teamStaticsArray) {
        teamstaticsArray_.assign(teamStaticsArray->begin(), teamStaticsArray->end());
        if (auto table = tableViewMiddle()) table->reloadData();
    }
    if (auto table = tableViewBg()) table->reloadData();
}

int KQPlayersFootballDataNormalView::numberOfRowsInSection(TableView* tableView, int) {
    if (tableView == tableViewBg().get())
        return static_cast<int>(std::max(hostPlayersArray_.size(), guestPlayersArray_.size()));
    if (tableView == tableViewMiddle().get()) return static_cast<int>(teamstaticsArray_.size());
    return 0;
}

std::shared_ptr<TableViewCell> KQPlayersFootballDataNormalView::cellForRowAtIndexPath(TableView* tableView,
                                                                                      const IndexPath& indexPath) {
    const size_t i = static_cast<size_t>(indexPath.row);
    if (tableView == tableViewBg().get()) {
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataBottomCell>(
            tableView->dequeueReusableCell(KQPlayerFootballDataBottomCell::kReuseIdentifier));
        if (!row) row = KQPlayerFootballDataBottomCell::loadFromLayout();
        row->updateInterfaceWithTeamAPlayerModel(i < hostPlayersArray_.size() ? hostPlayersArray_[i] : nullptr,
                                                 i < guestPlayersArray_.size() ? guestPlayersArray_[i] : nullptr);
        row->setBackgroundColor(playerRowBackground(indexPath.row));
        return row;
    }
    if (tableView == tableViewMiddle().get()) {
        auto row = std::dynamic_pointer_cast<KQPlayerFootballDataMiddleCell>(
            tableView->dequeueReusableCell(KQPlayerFootballDataMiddleCell::kReuseIdentifier));
        if (!row) row = KQPlayerFootballDataMiddleCell::loadFromLayout();
        row->updateInterfaceWithHostBasketballStatisticsModel(i < teamstaticsArray_.size() ? teamstaticsArray_[i]
                                                                                           : nullptr);
        row->setBackgroundColor(Color::clear());
        return row;
    }
    return nullptr;
}
