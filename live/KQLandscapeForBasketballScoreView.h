#pragma once
// The score strip of full-screen basketball: 100 x 59 points in the bottom
// right corner, the period and clock above the two teams' rows.

#include <memory>

#include "live/KQScoreStripView.h"

class KQLandscapeForBasketballScoreView : public KQScoreStripView {
public:
    static std::shared_ptr<KQLandscapeForBasketballScoreView> loadFromLayout();
};
