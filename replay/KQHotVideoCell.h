#pragma once
// A large card of one hot video: the picture across the screen with a
// play mark and a rank badge (left for the owner to fill), the title with
// its kind word, and the play count. No screen creates it.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class Model;

class KQHotVideoCell : public platform::TableViewCell {
public:
    KQHotVideoCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Builds the card; without a record it is built as for an empty one.
    void creatContentView(const std::shared_ptr<Model>& record);
    void removeContentView();

    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<platform::ImageView> contentImageView;
    std::shared_ptr<platform::Label> numberLabel;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Button> deleteButton;
    float rowHeight = 0;

private:
    std::shared_ptr<platform::ImageView> numberImageView;
};
