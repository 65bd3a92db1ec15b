#pragma once
// The basketball head-to-head panel of the normal layout (screens whose
// shorter side is at least 375 points): 400 x 300 points.

#include <memory>

#include "live/KQPlayersBasketballPanel.h"

class KQPlayersBasketballDataNormalView : public KQPlayersBasketballPanel {
public:
    static std::shared_ptr<KQPlayersBasketballDataNormalView> loadFromLayout();

protected:
    std::shared_ptr<KQPlayersBasketballRow> loadRow() const override;
};
