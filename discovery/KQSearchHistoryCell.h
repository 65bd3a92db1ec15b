#pragma once
// A row of the search history: one search text on the screen's grey, with a
// thin line at its bottom. createUI builds the label and the line anew each
// time the row is filled (cleanView removes the earlier ones); the owner
// then gives the text (setTitle) and sets the row's background.

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

class KQSearchHistoryCell : public platform::TableViewCell {
public:
    using platform::TableViewCell::TableViewCell;

    void createUI(const platform::IndexPath& indexPath);
    void cleanView();
    // The search text the row shows (after createUI).
    void setTitle(const std::string& title);

private:
    std::shared_ptr<platform::Label> searchTitleLabel_;
    std::shared_ptr<platform::View> borderLine_;
};
