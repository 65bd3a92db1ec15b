#pragma once
// The row of one favourite game, 122 points high: sport, start time and
// state along the top, the two teams' logos and names facing each other
// with "vs" between them, and a delete button under the white panel
// `bottomView` that shows once the owner moves the panel aside.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class KQImageView;
class Model;

class KQCollectCompetitionCell : public platform::TableViewCell {
public:
    static constexpr double kRowHeight = 122;
    static constexpr int kVsTag = 11234;

    using platform::TableViewCell::TableViewCell;

    // Builds the row for the game.
    void creatView(const std::shared_ptr<Model>& game);
    // Takes out what creatView added, so that the row can be built again.
    void removeView();
    // The size of the text on one line in the font.
    static platform::Size getLabelSizeWithString(const std::string& text, const platform::Font& font);

    // "yyyy-MM-dd HH:mm" of a "yyyy-MM-dd HH:mm:ss" start time.
    static std::string timeText(const std::string& startTime);
    // The state text of a status code; `now` in seconds since 1970.
    static std::string stateText(const std::string& status, const std::string& startTime, double now);
    // The sport's name ("" for a sport without one).
    static std::string sportName(const std::string& sportType_);

    std::shared_ptr<const platform::Button> deleteButton() const { return deleteButton_; }
    std::shared_ptr<const platform::View> bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Label>& sportType() const { return sportType_; }
    std::shared_ptr<const platform::Label> timeLabel() const { return timeLabel_; }
    std::shared_ptr<const platform::Label> stateLabel() const { return stateLabel_; }
    std::shared_ptr<const platform::Label> leftName() const { return leftName_; }
    std::shared_ptr<const platform::Label> rightName() const { return rightName_; }

private:
    std::shared_ptr<platform::Button> deleteButton_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> sportType_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<KQImageView> leftIcon_;
    std::shared_ptr<KQImageView> rightIcon_;
    std::shared_ptr<platform::Label> leftName_;
    std::shared_ptr<platform::Label> rightName_;
    std::shared_ptr<platform::View> lineView_;
};
