#pragma once
// The team player list's row, 70 points high: avatar, name, jersey number,
// the managers' badge and the arrow.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform
class KQPlayerModel;

class KQPlayerTableViewCell : public platform::TableViewCell {
public:
    static constexpr double kRowHeight = 70;

    explicit KQPlayerTableViewCell(const std::string& reuseIdentifier = "playerCell");

    // The jersey number as the row shows it: a leading "0" below 10, then
    // "号" ("7" gives "07号", "23" "23号"); nothing without a number.
    static std::string jerseyText(const std::string& playerNumber);

    void createContentWithModel(const KQPlayerModel& player);
    void hideArrowImage();
    void emptyContentView();
    void layoutSubviews() override;

    std::shared_ptr<platform::ImageView> playerLogoImage;
    std::shared_ptr<platform::Label> playerNameLabel;
    std::shared_ptr<platform::Label> playerNoLabel;
    std::shared_ptr<platform::ImageView> managerLogo;
    std::shared_ptr<platform::ImageView> arrowImage;

private:
    std::shared_ptr<platform::View> line_;
    bool arrowHidden_ = false;
};
