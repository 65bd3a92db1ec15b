/*
 * Makes the 300 by 30 point basketball row, with names at size 10.
 */
#include "live/KQPlayersBasketballDataSmallCell.h"

std::shared_ptr<KQPlayersBasketballDataSmallCell> KQPlayersBasketballDataSmallCell::loadFromLayout() {
    auto row = std::make_shared<KQPlayersBasketballDataSmallCell>(kReuseIdentifier);
    row->build(300, kHeight, 10);
    return row;
}
