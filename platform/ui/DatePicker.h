#pragma once
// A date picker (date, time, both, or a count-down duration) on a picker
// view, in local time; sends ValueChanged when the user picks a value.
// Dates are seconds since 1970.

#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(const Rect& frame);
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m);
    double date() const { return date_; }
    void setDate(double date, bool animated = false);
    std::optional<double> minimumDate() const { return min_; }
    void setMinimumDate(std::optional<double> d);
    std::optional<double> maximumDate() const { return max_; }
    void setMaximumDate(std::optional<double> d);

    const std::shared_ptr<PickerView>& pickerView() const { return picker_; }
    void layoutSubviews() override;

    // Internal: the picker's columns.
    struct Column {
        enum Kind { Year, Month, Day, Hour, Minute } kind;
        int first;  // value of row 0
        int count;
        int step;
    };
    const std::vector<Column>& columns() const { return columns_; }
    void pickerChanged();

private:
    void setup();
    void rebuildColumns();
    void showDate();
    double clamp(double d) const;
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_;
    std::optional<double> min_, max_;
    double countDown_ = 0;
    std::shared_ptr<PickerView> picker_;
    std::shared_ptr<void> source_;
    std::vector<Column> columns_;
};

}  // namespace platform
