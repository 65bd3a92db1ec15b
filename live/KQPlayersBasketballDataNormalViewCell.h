#pragma once
// The basketball head-to-head row of the normal layout (screens whose
// shorter side is at least 375 points).

#include <memory>

#include "live/KQPlayersBasketballRow.h"

class KQPlayersBasketballDataNormalViewCell : public KQPlayersBasketballRow {
public:
    static constexpr double kHeight = 30;
    // A new row laid out as the normal layout gives it.
    static std::shared_ptr<KQPlayersBasketballDataNormalViewCell> loadFromLayout();
    using KQPlayersBasketballRow::KQPlayersBasketballRow;
};
