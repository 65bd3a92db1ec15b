#pragma once
// A plain menu row of the personal hub for a guest: an icon, a title and a
// small icon on the right above a thin separator; rows 0 and 1 draw a
// 10-point grey band below their 44 points. No screen shows it yet.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class KQMyNologinCell : public platform::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    // (left image name, title, right image name); a missing entry shows
    // nothing in its place. Only the row of the index path is read.
    void createViewWith(const std::vector<std::string>& list, const platform::IndexPath& indexPath);

    std::string typeName() const override { return "KQMyNologinCell"; }

    std::shared_ptr<const platform::ImageView> leftImageView() const { return leftImageView_; }
    std::shared_ptr<const platform::Label> middleLabel() const { return middleLabel_; }
    std::shared_ptr<const platform::ImageView> rightImageView() const { return rightImageView_; }

private:
    std::shared_ptr<platform::ImageView> leftImageView_;
    std::shared_ptr<platform::Label> middleLabel_;
    std::shared_ptr<platform::ImageView> rightImageView_;
};
