#pragma once
// The row of the venue's video list: the video's still on the left, its
// title (two lines at most), day and length on the right, on black.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class KQVideosModel;

class KQStadiumVideoRow : public platform::TableViewCell {
public:
    KQStadiumVideoRow(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Rebuilds the row from a video; the cell type is not used.
    void creatContentView(const std::shared_ptr<KQVideosModel>& video, int cellType);

    std::shared_ptr<platform::ImageView> snapshotView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> dateLabel;
    std::shared_ptr<platform::Label> lengthLabel;
};
