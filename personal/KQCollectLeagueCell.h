#pragma once
// The row of one league in the favourite leagues and the search results:
// logo, "name (game type)", its state and its date span. The delete button
// lies under the panel `bgView`; the favourites list moves the panel to the
// right and shows the button in its edit mode. Each build replaces the row.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQLeagueModel;

class KQCollectLeagueCell : public platform::TableViewCell {
public:
    static constexpr double kRowHeight = 114;

    using platform::TableViewCell::TableViewCell;

    // Rebuilds the row for `league`; stores the league's shortened dates
    // back into it (so a second build shows the same text).
    void createCellWithModel(const std::shared_ptr<KQLeagueModel>& league);

    // A date text without its year when the year is the current one;
    // nothing for a missing text or one of 3 characters or fewer.
    static std::optional<std::string> dealTheTime(const std::optional<std::string>& text);
    static std::optional<std::string> dealTheTime(const std::optional<std::string>& text, const std::string& year);

    std::shared_ptr<platform::Button> deleteButton;
    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<const platform::ImageView> logoImageView() const { return logoImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    std::shared_ptr<const platform::Label> dateLabel() const { return dateLabel_; }
    std::shared_ptr<const platform::Label> stateLabel() const { return stateLabel_; }

private:
    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
};
