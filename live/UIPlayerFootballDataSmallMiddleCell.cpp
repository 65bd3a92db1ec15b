/*
 * Makes a row under the small layout's reuse identifier and builds it 280 points wide.
 */
#include "live/UIPlayerFootballDataSmallMiddleCell.h"

std::shared_ptr<UIPlayerFootballDataSmallMiddleCell> UIPlayerFootballDataSmallMiddleCell::loadFromLayout() {
    auto row = std::make_shared<UIPlayerFootballDataSmallMiddleCell>(kReuseIdentifier);
    row->build(280, kHeight, 14, 10);
    return row;
}
