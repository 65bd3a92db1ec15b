#pragma once
// The row of one application to join a team, 95 points high: the applicant's
// picture, name, masked phone number, note and time, and at the right a
// green "通过" while the application waits, else the grey "已通过" or
// "已拒绝". Every build starts from an empty content view.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
}  // namespace platform
class KQApplyListModel;

class KQPlayerApplicationManagementTableViewCell : public platform::TableViewCell {
public:
    static constexpr double kRowHeight = 95;
    using Clicked = std::function<void(bool)>;

    explicit KQPlayerApplicationManagementTableViewCell(
        const std::string& reuseIdentifier = "KQPlayerApplicationManagementTableViewCell");

    void createContentViewWithModel(const std::shared_ptr<KQApplyListModel>& model_, Clicked buttonClicked_);
    void applyStateButtonPressed();
    void removeContentViewSubViews();

    // "M月d日 HH:mm" for a time of this year, "yyyy年M月d日 HH:mm" for another
    // year; "" for a text that is not "yyyy-MM-dd HH:mm:ss".
    static std::string getApplyTime(const std::string& applyTime);
    // The phone with its characters 3 to 6 replaced by "****"; a number of
    // fewer than 7 characters as it is.
    static std::string maskedPhone(const std::string& phone);

    std::shared_ptr<const platform::Button> stateButton() const { return stateButton_; }

private:
    std::shared_ptr<KQApplyListModel> model_;
    Clicked buttonClicked_;
    std::shared_ptr<platform::Button> stateButton_;
};
