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

    // The rank of the left or right entry: its badge (none: hidden) and its
    // number.
    void showRank(bool isLeft, const std::string& badge, const std::string& text);

    // What the two tiles show, read only: the pictures' buttons, the rank
    // badges and the rank numbers.
    std::shared_ptr<const platform::Button> leftButton() const { return leftButton_; }
    std::shared_ptr<const platform::Button> rightButton() const { return rightButton_; }
    std::shared_ptr<const platform::ImageView> leftRankImage() const { return leftRankImage_; }
    std::shared_ptr<const platform::ImageView> rightRankImage() const { return rightRankImage_; }
    std::shared_ptr<const platform::Label> leftRankLabel() const { return leftRankLabel_; }
    std::shared_ptr<const platform::Label> rightRankLabel() const { return rightRankLabel_; }

private:
    std::shared_ptr<platform::Button> leftButton_, rightButton_;
    std::shared_ptr<platform::ImageView> leftRankImage_, rightRankImage_;
    std::shared_ptr<platform::Label> leftRankLabel_, rightRankLabel_;
    unsigned long type_ = 0;
    ItemSelected itemSelected;
};
