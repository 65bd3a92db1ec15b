#pragma once
// KQPlayerFootballDataSmallView: the football head-to-head board of the small
// layout (screens whose shorter side is under 375 points), 300 x 240 points:
// the normal board's header, team statistics and players side by side, in
// smaller type, with the small rows.

#include <memory>

#include "live/KQPlayersFootballDataNormalView.h"

class KQPlayerFootballDataSmallView : public KQPlayersFootballDataNormalView {
public:
    static std::shared_ptr<KQPlayerFootballDataSmallView> loadFromLayout();

protected:
    std::shared_ptr<KQPlayerFootballDataBottomCell> loadPlayerRow() const override;
    std::shared_ptr<KQPlayerFootballDataMiddleCell> loadStatisticsRow() const override;
    const char* statisticsRowIdentifier() const override;
};
