#pragma once
// The row of the video charts: two video tiles side by side, each a picture
// with a play mark, a dark strip along its bottom with the sport and the
// play count, a title of up to two lines under it and a rank badge in its
// top-left corner, hidden for the owner to fill. A tap on a picture is
// reported through the callback (YES for the left tile). Each configuration
// rebuilds the tiles.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class Model;

class KQHotVideoTableViewCell : public platform::TableViewCell {
public:
    using ItemSelected = std::function<void(KQHotVideoTableViewCell* cell, bool isLeft)>;

    // The row's design height (145.5 at a width of 375) at the screen's width.
    static double rowHeight();

    KQHotVideoTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    void createCellWithLeftModel(const std::shared_ptr<Model>& leftModel, const std::shared_ptr<Model>& rightModel,
                                 unsigned long cellType, ItemSelected itemSelected);
    void createItemWithModel(const std::shared_ptr<Model>& model, bool isLeft);
    void clearContentView();
    void leftButtonClicked();
    void rightButtonClicked();

    std::shared_ptr<platform::Button> leftButton, rightButton;
    std::shared_ptr<platform::ImageView> leftRankImage, rightRankImage;
    std::shared_ptr<platform::Label> leftRankLabel, rightRankLabel;
    unsigned long type = 0;

private:
    ItemSelected itemSelected;
};
