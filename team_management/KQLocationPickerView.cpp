/*
 * Shows a bottom sheet with two linked wheels and answers with the chosen area. The left wheel
 * lists the provinces; the right one lists the chosen province's cities or, for a municipality,
 * the counties of its first city. The selected province therefore decides the right wheel's rows,
 * and that wheel must be reloaded whenever the province changes. The done button reads both
 * wheels, hands a new area model to the delegate and closes the sheet, while a touch on the picker
 * closes it without an answer. A picker serves once: closing ends with its removal from the
 * superview.
 */
#include "team_management/KQLocationPickerView.h"

#include "api/models/KQCityModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQProvinceModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
// A null province counts as no municipality, so callers that go on to the city branch must still
// check the pointer themselves.
bool municipality(const std::shared_ptr<KQProvinceModel>& province) {
    return province && KQUtility::isMunicipality(province->proName());
}
// Gives null for a missing province, a missing city list or an empty one, so callers need only one
// check.
std::shared_ptr<KQCityModel> firstCity(const std::shared_ptr<KQProvinceModel>& province) {
    if (!province || !province->citys() || province->citys()->empty()) return nullptr;
    return province->citys()->front();
}
// Returns a reference, so the no-city case needs a list that outlives the call; the static empty
// one serves for that.
const std::vector<std::shared_ptr<KQCountyModel>>& countiesOf(const std::shared_ptr<KQCityModel>& city) {
    static const std::vector<std::shared_ptr<KQCountyModel>> none;
    return city ? city->countys() : none;
}
}  // namespace

// The wheels are built after make_shared because createLocaionPickerView calls shared_from_this,
// which would fail in a constructor. With no provinces neither the sheet nor the wheels exist, and
// resetPickerViewRow is skipped because it takes the first province without a check.
std::shared_ptr<KQLocationPickerView> KQLocationPickerView::initWithFrame(
    const Rect& frame, const Provinces& prosArray, const std::shared_ptr<KQLocationModel>& location) {
    auto picker = std::make_shared<KQLocationPickerView>();
    picker->setFrame(frame);
    picker->setBackgroundColor(Color::clear());
    picker->setClipsToBounds(true);
    picker->prosArray_ = prosArray;
    if (!picker->prosArray_.empty()) {
        picker->createLocaionPickerView();
        picker->resetPickerViewRow(location);
    }
    return picker;
}

void KQLocationPickerView::createLocaionPickerView() {
    const auto screen = Device::screenSize();
    const double W = screen.width, H = screen.height;
    // The sheet starts below the screen and slides up by one screen height. With H = 800 it is 280
    // high, waits at y = 1320 and comes to rest at y = 520, its lower edge on the screen's bottom.
    view_ = std::make_shared<View>(Rect(0, 1.65 * H, W, 0.35 * H));
    view_->setBackgroundColor(Color::white());
    view_->setClipsToBounds(true);
    addSubview(view_);

    doneButton_ = std::make_shared<Button>(Rect(W - 44, 5, 44, 44));
    doneButton_->setTitle("完成");
    doneButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 16));
    doneButton_->setTitleColor(Color(6 / 255.0, 126 / 255.0, 255 / 255.0, 1));
    // The button belongs to the picker's own view tree, so a strong pointer in its handler would
    // form a cycle and keep the picker alive.
    std::weak_ptr<KQLocationPickerView> weak = std::static_pointer_cast<KQLocationPickerView>(shared_from_this());
    doneButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->buttonPressed();
        },
        ControlEventTouchUpInside);
    view_->addSubview(doneButton_);

    // The wheels fill what the button strip leaves: 5 + 44 = 49 points are taken off the top, so a
    // 280 point sheet leaves them 231.
    pickerView_ = std::make_shared<PickerView>(Rect(0, 49, W, 0.35 * H - 44 - 5));
    pickerView_->setBackgroundColor(Color::white());
    pickerView_->setAlpha(1);
    auto self = std::static_pointer_cast<KQLocationPickerView>(shared_from_this());
    pickerView_->setDataSource(std::static_pointer_cast<PickerViewDataSource>(self));
    pickerView_->setDelegate(std::static_pointer_cast<PickerViewDelegate>(self));
    view_->addSubview(pickerView_);

    View::animate(0.25, [weak, W, H] {
        auto me = weak.lock();
        if (!me) return;
        me->view_->setFrame(Rect(0, 0.65 * H, W, 0.35 * H));
        me->setBackgroundColor(Color(0, 0, 0, 0.4));
    });
}

// Turns the form's area into wheel rows. Without an area, or with a province id not in the list,
// the left wheel falls back to row 0. Needs at least one province.
void KQLocationPickerView::resetPickerViewRow(const std::shared_ptr<KQLocationModel>& location) {
    int r0 = 0, r1 = 0;
    selectedPro_.reset();
    if (location) {
        for (size_t i = 0; i < prosArray_.size(); ++i) {
            if (prosArray_[i] && prosArray_[i]->proId() == location->provinceId()) {
                selectedPro_ = prosArray_[i];
                r0 = static_cast<int>(i);
                break;
            }
        }
    }
    if (!selectedPro_) {
        selectedPro_ = prosArray_.front();
        r0 = 0;
    }
    // A municipality's right wheel holds counties, matched by name; elsewhere it holds cities,
    // matched by id. If nothing matches, r1 stays 0.
    if (location && municipality(selectedPro_)) {
        selectedCity_ = firstCity(selectedPro_);
        const auto& counties = countiesOf(selectedCity_);
        if (!location->countyName().empty()) {
            for (size_t i = 0; i < counties.size(); ++i) {
                if (counties[i]->nameText() == location->countyName()) {
                    r1 = static_cast<int>(i);
                    break;
                }
            }
        }
    } else if (location && selectedPro_ && selectedPro_->citys()) {
        const auto& cities = *selectedPro_->citys();
        for (size_t i = 0; i < cities.size(); ++i) {
            if (cities[i] && cities[i]->cityId() == location->cityId()) {
                r1 = static_cast<int>(i);
                selectedCity_ = cities[i];
                break;
            }
        }
    }
    // The right wheel is reloaded before its row is set, since its row count depends on
    // selectedPro_, which may just have changed; r1 could otherwise be checked against the old
    // rows.
    pickerView_->selectRow(r0, 0, true);
    pickerView_->reloadComponent(1);
    pickerView_->selectRow(r1, 1, true);
}

int KQLocationPickerView::numberOfComponentsInPickerView(PickerView*) { return 2; }

// The right wheel's count follows selectedPro_: a municipality whose first city has 16 counties
// gives 16 rows, another province with 11 cities gives 11. A null province or a missing city list
// gives 0.
int KQLocationPickerView::numberOfRowsInComponent(PickerView*, int component) {
    if (component == 0) return static_cast<int>(prosArray_.size());
    if (component != 1 || !selectedPro_) return 0;
    if (municipality(selectedPro_)) return static_cast<int>(countiesOf(firstCity(selectedPro_)).size());
    return selectedPro_->citys() ? static_cast<int>(selectedPro_->citys()->size()) : 0;
}

// Must branch the same way as numberOfRowsInComponent, or titles and rows would come from
// different lists. Rows out of range and null entries give an empty title.
std::optional<std::string> KQLocationPickerView::titleForRow(PickerView*, int row, int component) {
    if (row < 0) return std::string();
    if (component == 0) {
        if (row >= static_cast<int>(prosArray_.size()) || !prosArray_[row]) return std::string();
        const auto& province = prosArray_[row];
        if (municipality(province)) {
            // A municipality is shown under its first city's name, with the province's name as the
            // fallback when it has no city.
            auto city = firstCity(province);
            return city ? city->cityName() : province->proName();
        }
        return province->proName();
    }
    if (component != 1 || !selectedPro_) return std::string();
    if (municipality(selectedPro_)) {
        const auto& counties = countiesOf(firstCity(selectedPro_));
        return row < static_cast<int>(counties.size()) ? counties[row]->nameText() : std::string();
    }
    const auto& cities = selectedPro_->citys();
    if (!cities || row >= static_cast<int>(cities->size()) || !(*cities)[row]) return std::string();
    return (*cities)[row]->cityName();
}

std::optional<double> KQLocationPickerView::rowHeightForComponent(PickerView*, int) { return kRowHeight; }

void KQLocationPickerView::didSelectRow(PickerView* picker, int row, int component) {
    if (component == 0) {
        if (row < 0 || row >= static_cast<int>(prosArray_.size())) return;
        selectedPro_ = prosArray_[row];
        // The new province brings other rows, so the right wheel is reloaded and put back to its
        // top; an old row such as 9 may not exist in the new list.
        pickerView_->reloadComponent(1);
        pickerView_->selectRow(0, 1, true);
        return;
    }
    if (component != 1 || !selectedPro_) return;
    if (municipality(selectedPro_)) {
        selectedCity_ = firstCity(selectedPro_);
        const auto& counties = countiesOf(selectedCity_);
        if (row >= 0 && row < static_cast<int>(counties.size())) selectedCounty_ = counties[row];
    } else {
        const auto& cities = selectedPro_->citys();
        if (cities && row >= 0 && row < static_cast<int>(cities->size())) selectedCity_ = (*cities)[row];
        selectedCounty_.reset();
    }
}

// Searches the view tree depth first and stops at the first moving view. A scroll view counts
// while dragged or slowing down, a picker wheel only while dragged.
bool KQLocationPickerView::isAnySubViewScrolling(const View& v) {
    if (auto* scroll = dynamic_cast<const ScrollView*>(&v);
        scroll && (scroll->isDragging() || scroll->isDecelerating()))
        return true;
    if (auto* wheel = dynamic_cast<const PickerView*>(&v); wheel && wheel->isDragging()) return true;
    for (const auto& child : v.subviews())
        if (child && isAnySubViewScrolling(*child)) return true;
    return false;
}

void KQLocationPickerView::buttonPressed() {
    // A wheel that still turns has no final row yet.
    if (isAnySubViewScrolling(*this)) return;
    chooseLocation();
}

void KQLocationPickerView::chooseLocation() {
    // The sheet stays on screen during the closing animation, so a second tap on the button must
    // not answer twice.
    if (closing_) return;
    const int r0 = pickerView_ ? pickerView_->selectedRowInComponent(0) : 0;
    const int r1 = pickerView_ ? pickerView_->selectedRowInComponent(1) : 0;
    if (r0 < 0 || r0 >= static_cast<int>(prosArray_.size())) return;
    // The choice is rebuilt from the wheels' current rows, so it doesn't depend on what earlier
    // didSelectRow calls left in the selected fields.
    selectedPro_ = prosArray_[r0];
    selectedCounty_.reset();
    selectedCity_.reset();
    if (municipality(selectedPro_)) {
        selectedCity_ = firstCity(selectedPro_);
        const auto& counties = countiesOf(selectedCity_);
        if (r1 >= 0 && r1 < static_cast<int>(counties.size())) selectedCounty_ = counties[r1];
    } else if (selectedPro_ && selectedPro_->citys() && r1 >= 0 &&
               r1 < static_cast<int>(selectedPro_->citys()->size())) {
        selectedCity_ = (*selectedPro_->citys())[r1];
    }
    // A province without cities (or districts) gives no area: the listener
    // expects one with a city.
    if (!selectedCity_ || (municipality(selectedPro_) && !selectedCounty_)) return;
    // The delegate is held weakly: if it is gone, no area is built but the sheet still closes.
    if (auto listener = delegate.lock()) {
        auto area = std::make_shared<KQLocationModel>();
        area->setProvinceId(selectedCity_->provinceId());
        area->setProvinceName(selectedCity_->provinceName());
        area->setCityId(selectedCity_->cityId());
        area->setCityName(selectedCity_->cityName());
        // Only a municipality sets a county here; for other provinces the county fields of the new
        // area are left untouched.
        if (selectedCounty_) {
            area->setCountyId(selectedCounty_->idText());
            area->setCountyName(selectedCounty_->nameText());
        }
        locationModel_ = area;
        listener->didSelectLocation(area);
    }
    close();
}

void KQLocationPickerView::touchesBegan(const TouchSet&, const Event*) { close(); }

// closing_ is never set back, so the first call wins and later ones do nothing. Removal waits for
// the animation's completion, or the sheet would vanish at once instead of sliding out.
void KQLocationPickerView::close() {
    if (closing_) return;
    closing_ = true;
    const auto screen = Device::screenSize();
    std::weak_ptr<KQLocationPickerView> weak = std::static_pointer_cast<KQLocationPickerView>(shared_from_this());
    View::animate(
        0.25,
        [weak, screen] {
            auto self = weak.lock();
            if (!self) return;
            // A picker built without provinces has no sheet to move, so only the fade applies to
            // it.
            if (self->view_) self->view_->setFrame(Rect(0, 1.65 * screen.height, screen.width, 0.35 * screen.height));
            self->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
