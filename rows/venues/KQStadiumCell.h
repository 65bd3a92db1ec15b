#pragma once
// The row of one venue, 114 points high: picture, name (two lines at most),
// address, a hidden city name, one live mark at most and the distance. Two
// colour schemes: cell type 0 (the venue list, on a dark background) and 1
// (the favourites and search lists, on grey). Owners call removeView before
// every configuration; each configuration builds the whole row anew.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class Model;

class KQStadiumCell : public platform::TableViewCell {
public:
    using platform::TableViewCell::TableViewCell;

    // Removes the delete button, then every subview of the content view.
    void removeView();
    // Builds the row of `venue`; `hideDistance` suppresses the distance even
    // when the venue has one. Cell type 0 or 1 (anything else: 0).
    void creatContentModel(const std::shared_ptr<Model>& venue, bool hideDistance, int cellType);

    // "%ldm" below 1000 metres, "%.2fkm" from 1000 on; text that is not a
    // number counts as 0.
    static std::string getNewDistanceWithOld(const std::string& distance);
    // Whether the venue's business list has a live entry that is ready.
    static bool hasLiveMark(const Model& venue);

    std::shared_ptr<platform::Button> deleteButton;
    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<platform::ImageView> contentImageView;
    std::shared_ptr<platform::ImageView> canLiveLogo;
    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::Label> cityNameLabel;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> distanceLabel;
    std::shared_ptr<platform::View> bottomView;

private:
    void creatLiveLogo(const Model& venue);
    void creatDistanceLabel(const std::string& distance);
};
