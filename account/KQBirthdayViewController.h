#pragma once
// A stand-alone birthday picker: a date wheel from 1900-01-01 to today under
// the title "我的生日"; leaving posts "BIRTH" with the chosen day
// ("yyyy-MM-dd", none when the wheel was never moved). The wheel and the
// text use the device's time zone, so the day shown is the day written.

#include <memory>
#include <optional>
#include <string>

#include "account/KQAccountTitleBar.h"
#include "platform/ui/ViewController.h"

namespace platform {
class DatePicker;
}  // namespace platform

class KQBirthdayViewController : public platform::ViewController {
public:
    static constexpr const char* kBirthNotification = "BIRTH";

    KQBirthdayViewController();
    ~KQBirthdayViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void constructTitleInterface();
    void dateCreate();
    void dataValueChanged();
    void leftButtonPressed();

    const std::shared_ptr<platform::DatePicker>& datePick() const { return datePick_; }

private:
    KQAccountTitleBar titleBar_;
    std::shared_ptr<platform::DatePicker> datePick_;
    std::optional<std::string> birthdayStr_;
};
