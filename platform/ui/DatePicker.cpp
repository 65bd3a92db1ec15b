/*
 * Shows a date, a time or a duration as columns of a picker view and turns the picked rows back
 * into a value. The columns are derived from the mode, the limits and the current date, and the
 * data source below answers the picker's questions from them. So a change runs in one order: set
 * the value, rebuild the columns, reload the picker, then select the rows. A pick takes the
 * opposite way, from rows to a broken-down local time to seconds, and then runs the same refresh.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/core/Clock.h"
#include "platform/ui/PickerView.h"

namespace platform {

namespace {

std::tm local(double t) {
    // Rounds down, so a time before 1970 lands in the second that holds it: -0.5 gives -1, where a
    // plain cast would give 0.
    std::time_t s = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    localtime_r(&s, &tm);
    return tm;
}

double fromLocal(std::tm tm) {
    // Lets mktime work out daylight saving for the new date; the flag carried over from the old
    // date could be an hour off after a month is picked.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// Takes months from 1 to 12. A century is a leap year only when divisible by 400: February has 29
// days in 2000 and 28 in 1900.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[(month - 1) % 12];
}

std::string pad2(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Answers the picker from the owner's columns. The owner is a plain pointer that the date picker's
// destructor clears; from then on there are no columns, rows or titles, and a pick is ignored.
class Source : public PickerViewDataSource, public PickerViewDelegate {
public:
    DatePicker* owner = nullptr;
    int numberOfComponentsInPickerView(PickerView*) override {
        return owner ? static_cast<int>(owner->columns().size()) : 0;
    }
    int numberOfRowsInComponent(PickerView*, int c) override {
        return owner ? owner->columns()[static_cast<size_t>(c)].count : 0;
    }
    std::optional<std::string> titleForRow(PickerView*, int row, int c) override {
        if (!owner) return {};
        auto& col = owner->columns()[static_cast<size_t>(c)];
        // The same mapping as in pickerChanged, and the reverse of showDate: with 1900 as the
        // first year, row 124 is 2024.
        int v = col.first + row * col.step;
        switch (col.kind) {
            case DatePicker::Column::Year: return std::to_string(v) + "年";
            case DatePicker::Column::Month: return std::to_string(v) + "月";
            case DatePicker::Column::Day: return std::to_string(v) + "日";
            case DatePicker::Column::Hour:
                // A duration is spelled out with its unit, a time of day is padded: 7 is "7小时" in
                // one and "07" in the other.
                return owner->datePickerMode() == DatePickerMode::CountDownTimer ? std::to_string(v) + "小时" : pad2(v);
            case DatePicker::Column::Minute:
                return owner->datePickerMode() == DatePickerMode::CountDownTimer ? std::to_string(v) + "分钟" : pad2(v);
        }
        return {};
    }
    void didSelectRow(PickerView*, int, int) override {
        if (owner) owner->pickerChanged();
    }
};

}  // namespace

DatePicker::DatePicker() : Control(Rect{0, 0, 320, 216}) { setup(); }
DatePicker::DatePicker(const Rect& frame) : Control(frame) { setup(); }

DatePicker::~DatePicker() {
    // The picker view is handed out by pickerView(), so it can outlive this object; the source
    // must not reach back here then.
    if (source_) static_cast<Source*>(source_.get())->owner = nullptr;
}

void DatePicker::setup() {
    // Starts on a whole minute, the finest step the columns can show.
    date_ = std::floor(wallNow() / 60) * 60;
    picker_ = std::make_shared<PickerView>(bounds());
    auto src = std::make_shared<Source>();
    src->owner = this;
    source_ = src;
    addSubview(picker_);
    // The columns come before the data source is set, so the picker finds them whenever it first
    // asks.
    rebuildColumns();
    picker_->setDataSource(src);
    picker_->setDelegate(src);
    showDate();
}

void DatePicker::layoutSubviews() { picker_->setFrame(bounds()); }

void DatePicker::setDatePickerMode(DatePickerMode m) {
    mode_ = m;
    rebuildColumns();
    picker_->reloadAllComponents();
    showDate();
}

double DatePicker::clamp(double d) const {
    if (min_ && d < *min_) d = *min_;
    // The maximum is applied last, so it wins if the limits cross.
    if (max_ && d > *max_) d = *max_;
    return d;
}

void DatePicker::setDate(double d, bool) {
    date_ = clamp(d);
    rebuildColumns();
    picker_->reloadAllComponents();
    showDate();
}

void DatePicker::setMinimumDate(std::optional<double> d) {
    min_ = d;
    // Setting the date again pulls it inside the new limit and rebuilds the year column, which
    // starts at the limit's year.
    setDate(date_);
}

void DatePicker::setMaximumDate(std::optional<double> d) {
    max_ = d;
    setDate(date_);
}

void DatePicker::rebuildColumns() {
    columns_.clear();
    std::tm now = local(date_);
    int y0 = min_ ? local(*min_).tm_year + 1900 : 1900;
    int y1 = max_ ? local(*max_).tm_year + 1900 : 2100;
    int month = now.tm_mon + 1, year = now.tm_year + 1900;
    switch (mode_) {
        case DatePickerMode::Date:
        case DatePickerMode::DateAndTime:
            // Without limits this gives 201 years, 1900 to 2100; limits that cross still leave one
            // row.
            columns_.push_back({Column::Year, y0, std::max(1, y1 - y0 + 1), 1});
            columns_.push_back({Column::Month, 1, 12, 1});
            // The number of days follows the current date's month, which is why each change of the
            // date rebuilds the columns.
            columns_.push_back({Column::Day, 1, daysInMonth(year, month), 1});
            if (mode_ == DatePickerMode::DateAndTime) {
                columns_.push_back({Column::Hour, 0, 24, 1});
                columns_.push_back({Column::Minute, 0, 60, 1});
            }
            break;
        case DatePickerMode::Time:
            columns_.push_back({Column::Hour, 0, 24, 1});
            columns_.push_back({Column::Minute, 0, 60, 1});
            break;
        case DatePickerMode::CountDownTimer:
            columns_.push_back({Column::Hour, 0, 24, 1});
            columns_.push_back({Column::Minute, 0, 60, 1});
            break;
    }
}

void DatePicker::showDate() {
    std::tm t = local(date_);
    for (size_t c = 0; c < columns_.size(); ++c) {
        auto& col = columns_[c];
        int v = 0;
        switch (col.kind) {
            case Column::Year: v = t.tm_year + 1900; break;
            case Column::Month: v = t.tm_mon + 1; break;
            case Column::Day: v = t.tm_mday; break;
            case Column::Hour:
                v = mode_ == DatePickerMode::CountDownTimer ? static_cast<int>(countDown_ / 3600) : t.tm_hour;
                break;
            case Column::Minute:
                // A duration of 5400 seconds shows 1 hour, and the remaining 1800 seconds show as
                // 30 minutes.
                v = mode_ == DatePickerMode::CountDownTimer ? static_cast<int>(std::fmod(countDown_, 3600) / 60)
                                                            : t.tm_min;
                break;
        }
        picker_->selectRow((v - col.first) / col.step, static_cast<int>(c), false);
    }
}

void DatePicker::pickerChanged() {
    // A handler of the event sent at the end may drop the last outside reference; this keeps the
    // object alive until the method returns. It must therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    // Starts from the current date, so what has no column keeps its value: a pick in Time mode
    // leaves the day alone.
    std::tm t = local(date_);
    int hours = 0, minutes = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        auto& col = columns_[c];
        int v = col.first + picker_->selectedRowInComponent(static_cast<int>(c)) * col.step;
        switch (col.kind) {
            case Column::Year: t.tm_year = v - 1900; break;
            case Column::Month: t.tm_mon = v - 1; break;
            case Column::Day: t.tm_mday = v; break;
            case Column::Hour:
                t.tm_hour = v;
                hours = v;
                break;
            case Column::Minute:
                t.tm_min = v;
                minutes = v;
                break;
        }
    }
    if (mode_ == DatePickerMode::CountDownTimer) {
        countDown_ = hours * 3600.0 + minutes * 60.0;
    } else {
        // A day past the month's end goes to its last day.
        t.tm_mday = std::min(t.tm_mday, daysInMonth(t.tm_year + 1900, t.tm_mon + 1));
        // Done after the day is limited, since mktime would carry an extra day over: 31 February
        // 2023 would become 3 March.
        t.tm_sec = 0;
        date_ = clamp(fromLocal(t));
        rebuildColumns();
        picker_->reloadAllComponents();
        showDate();
    }
    // Sent last, so handlers read the new value with the columns already matching it.
    sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
