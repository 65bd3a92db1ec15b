/*
 * Supplies the 300 by 240 point measures and the small row to the shared basketball panel. Header
 * and title type shrink, but rows stay 30 points high as in the normal layout.
 */
#include "live/KQPlayersBasketballSmallView.h"

#include "live/KQPlayersBasketballDataSmallCell.h"

std::shared_ptr<KQPlayersBasketballSmallView> KQPlayersBasketballSmallView::loadFromLayout() {
    auto view = std::make_shared<KQPlayersBasketballSmallView>();
    Layout layout;
    layout.size = {300, 240};
    layout.header = {0.75, 10, 8};
    layout.columnTitleFontSize = 9;
    layout.rowHeight = KQPlayersBasketballDataSmallCell::kHeight;
    view->build(layout);
    return view;
}

std::shared_ptr<KQPlayersBasketballRow> KQPlayersBasketballSmallView::loadRow() const {
    return KQPlayersBasketballDataSmallCell::loadFromLayout();
}
