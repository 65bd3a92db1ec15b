#pragma once
// The basketball head-to-head panel of the small layout (screens whose
// shorter side is under 375 points): 300 x 240 points, rows 30 high.

#include <memory>
#include <optional>

#include "live/KQPlayersBasketballPanel.h"

class KQPlayersBasketballSmallView : public KQPlayersBasketballPanel {
public:
    static std::shared_ptr<KQPlayersBasketballSmallView> loadFromLayout();
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override {
        return 30;
    }

protected:
    std::shared_ptr<KQPlayersBasketballRow> loadRow() const override;
};
