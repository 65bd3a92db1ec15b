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

    // The pictures' buttons, read only.
    std::shared_ptr<const platform::Button> leftButton() const { return leftButton_; }
    std::shared_ptr<const platform::Button> rightButton() const { return rightButton_; }
    // The rank badges and their numbers of the tiles made last, which the
    // owner fills (badge image, shown or hidden, rank text) after building
    // the cell. A side without a tile in the last configuration keeps the
    // previous tile's views, which are no longer shown; none before a first
    // tile of that side.
    const std::shared_ptr<platform::ImageView>& leftRankImage() const { return leftRankImage_; }
    const std::shared_ptr<platform::ImageView>& rightRankImage() const { return rightRankImage_; }
    const std::shared_ptr<platform::Label>& leftRankLabel() const { return leftRankLabel_; }
    const std::shared_ptr<platform::Label>& rightRankLabel() const { return rightRankLabel_; }

private:
    std::shared_ptr<platform::Button> leftButton_, rightButton_;
    std::shared_ptr<platform::ImageView> leftRankImage_, rightRankImage_;
    std::shared_ptr<platform::Label> leftRankLabel_, rightRankLabel_;
    unsigned long type_ = 0;
    ItemSelected itemSelected;
};
