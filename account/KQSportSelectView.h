#pragma once
// The sport picker overlay: a dimmed backdrop with a white panel rising from
// the bottom edge, holding a one-column wheel ("篮球", "足球", and "其它" for
// type 1) and a "完成" button. "完成" reports the sport value, then the
// closing; a touch outside the wheel and the button closes it without a
// choice. Every opening makes a new overlay, which removes itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}  // namespace platform

// The listener of the overlay (both operations required).
class sportSelectViewDelegate {
public:
    virtual ~sportSelectViewDelegate() = default;
    // The chosen sport value: "basketball", "football" or "other".
    virtual void selectSport(const std::string& sport) = 0;
    // The overlay has closed (or is closing); the listener restores its form.
    virtual void resumeSuperView() = 0;
};

class KQSportSelectView : public platform::View,
                          public platform::PickerViewDataSource,
                          public platform::PickerViewDelegate {
public:
    // Two rows (type 0); the wheel starts on "足球" for "football", else on
    // "篮球"; the value reported without moving the wheel is the initial
    // sport, "basketball" when none is given.
    static std::shared_ptr<KQSportSelectView> initWithFrame(const platform::Rect& frame,
                                                            const std::optional<std::string>& initialSport);
    // The same with a type (1: three rows); the wheel starts on "足球" for
    // "football", "篮球" for "basketball" and "其它" for anything else.
    static std::shared_ptr<KQSportSelectView> initWithFrame(const platform::Rect& frame,
                                                            const std::optional<std::string>& initialSport, int type_);

    explicit KQSportSelectView(const platform::Rect& frame);

    std::weak_ptr<sportSelectViewDelegate> delegate;
    std::shared_ptr<const platform::PickerView> pickerView() const { return pickerView_; }

    void createSportView();
    void chooseSport();

    int numberOfComponentsInPickerView(platform::PickerView*) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView*, int) override { return type_ == 1 ? 3 : 2; }
    std::optional<std::string> titleForRow(platform::PickerView*, int row, int) override;
    void didSelectRow(platform::PickerView*, int row, int) override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    // The value of a wheel row ("basketball", "football", "other").
    static std::string sportOfRow(int row);

private:
    void close(bool chosen);
    bool closing_ = false;
    int type_ = 0;
    std::shared_ptr<platform::PickerView> pickerView_;
    std::string sportStr_;
    std::shared_ptr<platform::View> view_;
};
