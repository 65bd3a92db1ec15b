#pragma once
// KQDropListViewCell: a row of the drop-down list, with a check mark on its
// right when chosen.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}

class KQDropListViewCell : public platform::TableViewCell {
public:
    KQDropListViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    void setChosen(bool chosen);
    void layoutSubviews() override;

    const std::shared_ptr<platform::ImageView>& markSelectedImageView() const { return markSelectedImageView_; }

private:
    std::shared_ptr<platform::ImageView> markSelectedImageView_;
};
