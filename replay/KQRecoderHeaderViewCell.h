#pragma once
// A header row "相关视频" for the related-video list (the list draws its own
// header; no screen creates this row).

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class KQRecoderHeaderViewCell : public platform::TableViewCell {
public:
    KQRecoderHeaderViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    void creatHeader();
    void removeHeader();

    // The header's text, once built.
    std::shared_ptr<const platform::Label> headerLabel() const { return headerLabel_; }

private:
    std::shared_ptr<platform::Label> headerLabel_;
};
