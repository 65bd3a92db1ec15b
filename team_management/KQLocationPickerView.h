#pragma once
// The area chooser of the team form: a dimmed cover with a white sheet that
// slides up from the bottom holding a two-column wheel (provinces; then the
// province's cities, or a municipality's districts) and "完成". It opens on
// the given area; "完成" reports a new area to the listener, a touch outside
// the wheel closes it without a choice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}  // namespace platform
class KQCityModel;
class KQCountyModel;
class KQLocationModel;
class KQProvinceModel;

class locationPickerViewDelegate {
public:
    virtual ~locationPickerViewDelegate() = default;
    virtual void didSelectLocation(const std::shared_ptr<KQLocationModel>& location) = 0;
};

class KQLocationPickerView : public platform::View,
                             public platform::PickerViewDataSource,
                             public platform::PickerViewDelegate {
public:
    using Provinces = std::vector<std::shared_ptr<KQProvinceModel>>;
    static constexpr double kRowHeight = 35;

    static std::shared_ptr<KQLocationPickerView> initWithFrame(const platform::Rect& frame, const Provinces& prosArray_,
                                                               const std::shared_ptr<KQLocationModel>& location);

    void buttonPressed();
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    // Whether a scroll view or a wheel under `view` (itself included) is
    // still moving.
    static bool isAnySubViewScrolling(const platform::View& view_);

    int numberOfComponentsInPickerView(platform::PickerView* picker) override;
    int numberOfRowsInComponent(platform::PickerView* picker, int component) override;
    std::optional<std::string> titleForRow(platform::PickerView* picker, int row, int component) override;
    std::optional<double> rowHeightForComponent(platform::PickerView* picker, int component) override;
    void didSelectRow(platform::PickerView* picker, int row, int component) override;

    std::weak_ptr<locationPickerViewDelegate> delegate;
    const std::shared_ptr<platform::View>& view() const { return view_; }
    const std::shared_ptr<platform::PickerView>& pickerView() const { return pickerView_; }

private:
    void createLocaionPickerView();
    void resetPickerViewRow(const std::shared_ptr<KQLocationModel>& location);
    void chooseLocation();
    void close();
    bool closing_ = false;

    std::shared_ptr<platform::View> view_;
    std::shared_ptr<platform::PickerView> pickerView_;
    std::shared_ptr<platform::Button> doneButton_;
    Provinces prosArray_;
    std::shared_ptr<KQProvinceModel> selectedPro_;
    std::shared_ptr<KQCityModel> selectedCity_;
    std::shared_ptr<KQCountyModel> selectedCounty_;
    std::shared_ptr<KQLocationModel> locationModel_;
};
