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
bool municipality(const std::shared_ptr<KQProvinceModel>& province) {
    return province && KQUtility::isMunicipality(province->proName());
}
std::shared_ptr<KQCityModel> firstCity(const std::shared_ptr<KQProvinceModel>& province) {
    if (!province || !province->citys() || province->citys()->empty()) return nullptr;
    return province->citys()->front();
}
const std::vector<std::shared_ptr<KQCountyModel>>& countiesOf(const std::shared_ptr<KQCityModel>& city) {
    static const std::vector<std::shared_ptr<KQCountyModel>> none;
    return city ? city->countys() : none;
}
}  // namespace

std::shared_ptr<KQLocationPickerView> KQLocationPickerView::initWithFrame(
    const Rect& frame, const Provinces& prosArray, const std::shared_ptr<KQLocationModel>& location) {
    auto picker = std::make_shared<KQLocationPickerView>();
    picker->setFrame(frame);
    picker->setBackgroundColor(Color::clear());
    picker->setClipsToBounds(true);
    picker->prosArray = prosArray;
    if (!picker->prosArray.empty()) {
        picker->createLocaionPickerView();
        picker->resetPickerViewRow(location);
    }
    return picker;
}

void KQLocationPickerView::createLocaionPickerView() {
    const auto screen = Device::screenSize();
    const double W = screen.width, H = screen.height;
    view = std::make_shared<View>(Rect(0, 1.65 * H, W, 0.35 * H));
    view->setBackgroundColor(Color::white());
    view->setClipsToBounds(true);
    addSubview(view);

    doneButton = std::make_shared<Button>(Rect(W - 44, 5, 44, 44));
    doneButton->setTitle("完成");
    doneButton->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 16));
    doneButton->setTitleColor(Color(6 / 255.0, 126 / 255.0, 255 / 255.0, 1));
    std::weak_ptr<KQLocationPickerView> weak = std::static_pointer_cast<KQLocationPickerView>(shared_from_this());
    doneButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->buttonPressed();
        },
        ControlEventTouchUpInside);
    view->addSubview(doneButton);

    pickerView = std::make_shared<PickerView>(Rect(0, 49, W, 0.35 * H - 44 - 5));
    pickerView->setBackgroundColor(Color::white());
    pickerView->setAlpha(1);
    auto self = std::static_pointer_cast<KQLocationPickerView>(shared_from_this());
    pickerView->setDataSource(std::static_pointer_cast<PickerViewDataSource>(self));
    pickerView->setDelegate(std::static_pointer_cast<PickerViewDelegate>(self));
    view->addSubview(pickerView);

    View::animate(0.25, [weak, W, H] {
        auto me = weak.lock();
        if (!me) return;
        me->view->setFrame(Rect(0, 0.65 * H, W, 0.35 * H));
        me->setBackgroundColor(Color(0, 0, 0, 0.4));
    });
}

void KQLocationPickerView::resetPickerViewRow(const std::shared_ptr<KQLocationModel>& location) {
    int r0 = 0, r1 = 0;
    selectedPro.reset();
    if (location) {
        for (size_t i = 0; i < prosArray.size(); ++i) {
            if (prosArray[i] && prosArray[i]->proId() == location->provinceId()) {
                selectedPro = prosArray[i];
                r0 = static_cast<int>(i);
                break;
            }
        }
    }
    if (!selectedPro) {
        selectedPro = prosArray.front();
        r0 = 0;
    }
    if (location && municipality(selectedPro)) {
        selectedCity = firstCity(selectedPro);
        const auto& counties = countiesOf(selectedCity);
        if (!location->countyName().empty()) {
            for (size_t i = 0; i < counties.size(); ++i) {
                if (counties[i]->nameText() == location->countyName()) {
                    r1 = static_cast<int>(i);
                    break;
                }
            }
        }
    } else if (location && selectedPro && selectedPro->citys()) {
        const auto& cities = *selectedPro->citys();
        for (size_t i = 0; i < cities.size(); ++i) {
            if (cities[i] && cities[i]->cityId() == location->cityId()) {
                r1 = static_cast<int>(i);
                selectedCity = cities[i];
                break;
            }
        }
    }
    pickerView->selectRow(r0, 0, true);
    pickerView->reloadComponent(1);
    pickerView->selectRow(r1, 1, true);
}

int KQLocationPickerView::numberOfComponentsInPickerView(PickerView*) { return 2; }

int KQLocationPickerView::numberOfRowsInComponent(PickerView*, int component) {
    if (component == 0) return static_cast<int>(prosArray.size());
    if (component != 1 || !selectedPro) return 0;
    if (municipality(selectedPro)) return static_cast<int>(countiesOf(firstCity(selectedPro)).size());
    return selectedPro->citys() ? static_cast<int>(selectedPro->citys()->size()) : 0;
}

std::optional<std::string> KQLocationPickerView::titleForRow(PickerView*, int row, int component) {
    if (row < 0) return std::string();
    if (component == 0) {
        if (row >= static_cast<int>(prosArray.size()) || !prosArray[row]) return std::string();
        const auto& province = prosArray[row];
        if (municipality(province)) {
            auto city = firstCity(province);
            return city ? city->cityName() : province->proName();
        }
        return province->proName();
    }
    if (component != 1 || !selectedPro) return std::string();
    if (municipality(selectedPro)) {
        const auto& counties = countiesOf(firstCity(selectedPro));
        return row < static_cast<int>(counties.size()) ? counties[row]->nameText() : std::string();
    }
    const auto& cities = selectedPro->citys();
    if (!cities || row >= static_cast<int>(cities->size()) || !(*cities)[row]) return std::string();
    return (*cities)[row]->cityName();
}

std::optional<double> KQLocationPickerView::rowHeightForComponent(PickerView*, int) { return kRowHeight; }

void KQLocationPickerView::didSelectRow(PickerView* picker, int row, int component) {
    if (component == 0) {
        if (row < 0 || row >= static_cast<int>(prosArray.size())) return;
        selectedPro = prosArray[row];
        pickerView->reloadComponent(1);
        pickerView->selectRow(0, 1, true);
        return;
    }
    if (component != 1 || !selectedPro) return;
    if (municipality(selectedPro)) {
        selectedCity = firstCity(selectedPro);
        const auto& counties = countiesOf(selectedCity);
        if (row >= 0 && row < static_cast<int>(counties.size())) selectedCounty = counties[row];
    } else {
        const auto& cities = selectedPro->citys();
        if (cities && row >= 0 && row < static_cast<int>(cities->size())) selectedCity = (*cities)[row];
        selectedCounty.reset();
    }
}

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
    if (closing_) return;
    const int r0 = pickerView ? pickerView->selectedRowInComponent(0) : 0;
    const int r1 = pickerView ? pickerView->selectedRowInComponent(1) : 0;
    if (r0 < 0 || r0 >= static_cast<int>(prosArray.size())) return;
    selectedPro = prosArray[r0];
    selectedCounty.reset();
    selectedCity.reset();
    if (municipality(selectedPro)) {
        selectedCity = firstCity(selectedPro);
        const auto& counties = countiesOf(selectedCity);
        if (r1 >= 0 && r1 < static_cast<int>(counties.size())) selectedCounty = counties[r1];
    } else if (selectedPro && selectedPro->citys() && r1 >= 0 && r1 < static_cast<int>(selectedPro->citys()->size())) {
        selectedCity = (*selectedPro->citys())[r1];
    }
    // A province without cities (or districts) gives no area: the listener
    // expects one with a city.
    if (!selectedCity || (municipality(selectedPro) && !selectedCounty)) return;
    if (auto listener = delegate.lock()) {
        auto area = std::make_shared<KQLocationModel>();
        area->setProvinceId(selectedCity->provinceId());
        area->setProvinceName(selectedCity->provinceName());
        area->setCityId(selectedCity->cityId());
        area->setCityName(selectedCity->cityName());
        if (selectedCounty) {
            area->setCountyId(selectedCounty->idText());
            area->setCountyName(selectedCounty->nameText());
        }
        locationModel = area;
        listener->didSelectLocation(area);
    }
    close();
}

void KQLocationPickerView::touchesBegan(const TouchSet&, const Event*) { close(); }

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
            if (self->view) self->view->setFrame(Rect(0, 1.65 * screen.height, screen.width, 0.35 * screen.height));
            self->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
