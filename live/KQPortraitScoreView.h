#pragma once
// The score strip of the half-screen player and of full-screen football:
// 200 x 34 points, home name and score on the left, the guest's on the
// right, the period and clock between them.

#include <memory>

#include "live/KQScoreStripView.h"

class KQPortraitScoreView : public KQScoreStripView {
public:
    static std::shared_ptr<KQPortraitScoreView> loadFromLayout();
};
