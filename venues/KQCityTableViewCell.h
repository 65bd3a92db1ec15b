#pragma once
// The city picker's row: the city name and a tick, on grey 235, with an
// optional line under it.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class KQCityTableViewCell : public platform::TableViewCell {
public:
    KQCityTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier, bool needUnderLine);

    void setTitleString(const std::string& title);
    // Shows or removes the tick.
    void setChosen(bool chosen);
    bool isChosen() const;
    std::shared_ptr<const platform::Label> contentTextLabel() const { return contentTextLabel_; }

private:
    std::shared_ptr<platform::Label> contentTextLabel_;
    std::shared_ptr<platform::ImageView> markSelectedImageView_;
    bool needUnderLine_ = false;
};
