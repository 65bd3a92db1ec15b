/*
 * Makes the 300 by 20 point player row through the inherited build and reuse identifier.
 */
#include "live/KQPlayerFootballDataSmallBottomCell.h"

std::shared_ptr<KQPlayerFootballDataSmallBottomCell> KQPlayerFootballDataSmallBottomCell::loadFromLayout() {
    auto row = std::make_shared<KQPlayerFootballDataSmallBottomCell>(kReuseIdentifier);
    row->build(300, kHeight, 13, 10);
    return row;
}
