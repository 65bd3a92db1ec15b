/*
 * Makes the 400 by 30 point basketball row, with names at size 14.
 */
#include "live/KQPlayersBasketballDataNormalViewCell.h"

std::shared_ptr<KQPlayersBasketballDataNormalViewCell> KQPlayersBasketballDataNormalViewCell::loadFromLayout() {
    auto row = std::make_shared<KQPlayersBasketballDataNormalViewCell>(kReuseIdentifier);
    row->build(400, kHeight, 14);
    return row;
}
