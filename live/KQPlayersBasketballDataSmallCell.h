#pragma once
// The basketball head-to-head row of the small layout.

#include <memory>

#include "live/KQPlayersBasketballRow.h"

class KQPlayersBasketballDataSmallCell : public KQPlayersBasketballRow {
public:
    static constexpr double kHeight = 30;
    static std::shared_ptr<KQPlayersBasketballDataSmallCell> loadFromLayout();
    using KQPlayersBasketballRow::KQPlayersBasketballRow;
};
