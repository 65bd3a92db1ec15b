#pragma once
// The table row of one video: a thumbnail with a play mark and a dark
// caption strip (the video's kind at the left, its play count at the
// right), the title in up to two lines beside it and the day at the bottom
// right; a pack of videos gets a count badge and an edge above the picture.
// The clip lists and every other list of videos share it. Each build
// replaces all of the row's views; the row keeps no record.
//
// Hosts dequeue it by their own identifier, build it with the record of the
// row and give it the height 114 x s (s = screen width / 375). The delete
// button is built hidden for the favourites list's edit mode.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQGameClipsModel;
class KQVideosModel;
class KQVideoWrapperModel;
class Model;

class KQWonderfullVideoCell : public platform::TableViewCell {
public:
    // The row's design height at the screen's width.
    static double rowHeight();

    KQWonderfullVideoCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Builds the row from a record; the cell type is passed by the hosts
    // and changes nothing.
    void creatContentView(const std::shared_ptr<KQGameClipsModel>& record, unsigned long cellType);
    void creatContentView(const std::shared_ptr<KQVideosModel>& record, unsigned long cellType);
    void creatContentView(const std::shared_ptr<KQVideoWrapperModel>& record, unsigned long cellType);
    void creatContentView(const std::shared_ptr<Model>& record, unsigned long cellType);
    void removeContentView();
    // The day as shown ("M月d日" this year, "yyyy年M月d日" otherwise).
    static std::optional<std::string> getVideoTime(const std::string& day);

    std::shared_ptr<platform::Button> deleteButton;
    std::shared_ptr<platform::View> bgView;
    std::shared_ptr<platform::ImageView> contentImageView;
    std::shared_ptr<platform::Label> contentLabel;
    // Declared for the hosts; no build fills them.
    std::shared_ptr<platform::ImageView> numberImageView;
    std::shared_ptr<platform::Label> numberLabel;
    unsigned long cellType = 0;

    // What a build reads of a record.
    struct Fields {
        std::string snapshot, title, date, viewCount, makeType, cutVideoType, manualVideoType;
        bool isPack = false;
        std::string videoPackCount;
    };
    void build(const Fields& fields);
};
