/*
 * Sets up the 300 by 240 point board by passing smaller measures to the inherited build and
 * supplying its own rows through the virtual loaders. Table handling stays in the base class.
 */
#include "live/KQPlayerFootballDataSmallView.h"

#include "live/KQPlayerFootballDataSmallBottomCell.h"
#include "live/UIPlayerFootballDataSmallMiddleCell.h"

std::shared_ptr<KQPlayerFootballDataSmallView> KQPlayerFootballDataSmallView::loadFromLayout() {
    auto view = std::make_shared<KQPlayerFootballDataSmallView>();
    Layout layout;
    layout.size = {300, 240};
    layout.header = {0.75, 10, 8};
    layout.columnTitleFontSize = 9;
    layout.statisticsRowHeight = UIPlayerFootballDataSmallMiddleCell::kHeight;
    layout.playerRowHeight = KQPlayerFootballDataSmallBottomCell::kHeight;
    view->build(layout);
    return view;
}

std::shared_ptr<KQPlayerFootballDataBottomCell> KQPlayerFootballDataSmallView::loadPlayerRow() const {
    return KQPlayerFootballDataSmallBottomCell::loadFromLayout();
}

std::shared_ptr<KQPlayerFootballDataMiddleCell> KQPlayerFootballDataSmallView::loadStatisticsRow() const {
    return UIPlayerFootballDataSmallMiddleCell::loadFromLayout();
}

// Has to name the identifier of the rows loadStatisticsRow makes, since the base class dequeues by
// it. Player rows need no such override.
const char* KQPlayerFootballDataSmallView::statisticsRowIdentifier() const {
    return UIPlayerFootballDataSmallMiddleCell::kReuseIdentifier;
}
