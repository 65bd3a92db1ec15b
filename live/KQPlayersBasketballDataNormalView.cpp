/*
 * Supplies the 400 by 300 point measures and the matching row to the shared basketball panel,
 * which builds the view and calls loadRow whenever its table has no row to reuse.
 */
#include "live/KQPlayersBasketballDataNormalView.h"

#include "live/KQPlayersBasketballDataNormalViewCell.h"

std::shared_ptr<KQPlayersBasketballDataNormalView> KQPlayersBasketballDataNormalView::loadFromLayout() {
    auto view = std::make_shared<KQPlayersBasketballDataNormalView>();
    Layout layout;
    layout.size = {400, 300};
    layout.header = {1.0, 15, 11};
    layout.columnTitleFontSize = 11;
    layout.rowHeight = KQPlayersBasketballDataNormalViewCell::kHeight;
    view->build(layout);
    return view;
}

std::shared_ptr<KQPlayersBasketballRow> KQPlayersBasketballDataNormalView::loadRow() const {
    return KQPlayersBasketballDataNormalViewCell::loadFromLayout();
}
