#pragma once
// The player row of the small football board: the normal row's behaviour
// (host number and name, guest name and number; a side without a player is
// cleared) in a 300-point row.

#include <memory>

#include "live/KQPlayerFootballDataBottomCell.h"

class KQPlayerFootballDataSmallBottomCell : public KQPlayerFootballDataBottomCell {
public:
    static constexpr double kHeight = 20;
    static std::shared_ptr<KQPlayerFootballDataSmallBottomCell> loadFromLayout();
    using KQPlayerFootballDataBottomCell::KQPlayerFootballDataBottomCell;
};
