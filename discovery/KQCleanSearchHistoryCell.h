#pragma once
// The last row of the search history: the button "清除历史记录", centred.
// The owner adds its clear action to the button when it makes the row.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
}  // namespace platform

class KQCleanSearchHistoryCell : public platform::TableViewCell {
public:
    KQCleanSearchHistoryCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    void creatUI();

    const std::shared_ptr<platform::Button>& clearButton() const { return clearButton_; }

private:
    std::shared_ptr<platform::Button> clearButton_;
};
