#pragma once
// The football team-statistics row of the small layout: the normal row's
// behaviour in smaller type.

#include <memory>

#include "live/KQPlayerFootballDataMiddleCell.h"

class UIPlayerFootballDataSmallMiddleCell : public KQPlayerFootballDataMiddleCell {
public:
    static constexpr const char* kReuseIdentifier = "footballmiddleSmallViewIndentifier";
    static constexpr double kHeight = 20;

    static std::shared_ptr<UIPlayerFootballDataSmallMiddleCell> loadFromLayout();
    using KQPlayerFootballDataMiddleCell::KQPlayerFootballDataMiddleCell;
};
