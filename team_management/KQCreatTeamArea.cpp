// The team form's area: the location asked for, the city and county it
// gives and the ones the service supports, and the area picked by hand.

#include "team_management/KQCreatTeamViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamLogoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Base64.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/kits/ImagePicker.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
const char* kLocating = "正在定位...";
}  // namespace

// All three conditions must hold: location services are on, permission is neither restricted nor
// denied, and the local Wi-Fi check reports a connection. Just those two permission values are
// refused, so a user who has not been asked yet still passes.
bool KQCreatTeamViewController::canLocation() const {
    auto& kit = LocationKit::shared();
    if (!kit.locationServicesEnabled()) return false;
    const auto status = kit.authorizationStatus();
    if (status == LocationAuthorization::Restricted || status == LocationAuthorization::Denied) return false;
    return Reachability::localWiFi().currentStatus() != Reachability::NotReachable;
}

void KQCreatTeamViewController::startLocation() {
    locService_ = LocationKit::shared().makeLocationService();
    if (!locService_) return;
    // shared_from_this() yields a base pointer, so it is cast down to this class first and from
    // there to the listener interface. The form must already be owned by a shared_ptr when this
    // runs.
    locService_->setDelegate(std::static_pointer_cast<LocationServiceListener>(
        std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this())));
    locService_->startUserLocationService();
}

void KQCreatTeamViewController::didUpdateUserLocation(const LocationCoordinate& coordinate) {
    // One position is enough for naming the city, so positioning stops before the address lookup
    // starts. The search object is kept in a member so that it outlives this call.
    if (locService_) locService_->stopUserLocationService();
    geocodesearch_ = LocationKit::shared().makeGeoCodeSearch();
    if (!geocodesearch_) return;
    geocodesearch_->setDelegate(std::static_pointer_cast<GeoCodeSearchListener>(
        std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this())));
    geocodesearch_->reverseGeoCode(coordinate);
}

void KQCreatTeamViewController::didFailToLocateUserWithError(const LocationError&) {
    if (locService_) locService_->stopUserLocationService();
    defaultCityAndCounty();
}

void KQCreatTeamViewController::onGetReverseGeoCodeResult(const std::optional<ReverseGeoCodeResult>& result, int) {
    if (!result) {
        defaultCityAndCounty();
        return;
    }
    isSupposeWithProvince(result->addressDetail.province, result->addressDetail.city, result->addressDetail.district);
    if (areaLabel_) areaLabel_->setText(areaText(false));
}

// Matches the looked-up names against the stored list from province down to county and writes the
// ids the server needs. A stored name matches when it occurs inside the looked-up one: a stored
// "广东" is found in "广东省". The first match in list order wins, and empty stored names are skipped
// because find would accept them everywhere.
void KQCreatTeamViewController::isSupposeWithProvince(const std::string& province, const std::string& city,
                                                      const std::string& district) {
    // Made before any matching because defaultCityAndCounty writes into an existing model and
    // returns at once without one. The fresh model also drops the ids of an earlier area.
    locationModel = std::make_shared<KQLocationModel>();
    std::shared_ptr<KQProvinceModel> matched;
    for (const auto& p : prosArray_) {
        if (p && !p->proName().empty() && province.find(p->proName()) != std::string::npos) {
            matched = p;
            break;
        }
    }
    if (!matched) {
        defaultCityAndCounty();
        return;
    }
    locationModel->setProvinceId(matched->proId());
    locationModel->setProvinceName(matched->proName());
    if (!matched->citys() || matched->citys()->empty()) return;
    std::shared_ptr<KQCityModel> matchedCity;
    for (const auto& c : *matched->citys()) {
        if (c && !c->cityName().empty() && city.find(c->cityName()) != std::string::npos) {
            matchedCity = c;
            break;
        }
    }
    // The province is certain here but the city is not in its list, so the province's first city
    // stands in and no county is set.
    if (!matchedCity) {
        const auto& first = matched->citys()->front();
        if (first) {
            locationModel->setCityId(first->cityId());
            locationModel->setCityName(first->cityName());
        }
        return;
    }
    locationModel->setCityId(matchedCity->cityId());
    locationModel->setCityName(matchedCity->cityName());
    // A county is stored just for municipalities. Elsewhere countyId stays empty, which makes
    // areaText(false) show province and city.
    if (!KQUtility::isMunicipality(city)) return;
    const auto& counties = matchedCity->countys();
    if (counties.empty()) return;
    // The first county is the fallback, replaced when the looked-up district contains a listed
    // name. The raw pointer stays valid because matchedCity keeps the list alive.
    const KQCountyModel* county = counties[0].get();
    for (const auto& c : counties) {
        const std::string name = c->nameText();
        if (!name.empty() && district.find(name) != std::string::npos) {
            county = c.get();
            break;
        }
    }
    locationModel->setCountyId(county->idText());
    locationModel->setCountyName(county->nameText());
}

void KQCreatTeamViewController::defaultCityAndCounty() {
    if (!locationModel) return;
    if (!prosArray_.empty() && prosArray_.front()) {
        const auto& province = prosArray_.front();
        locationModel->setProvinceId(province->proId());
        locationModel->setProvinceName(province->proName());
        if (province->citys() && !province->citys()->empty() && province->citys()->front()) {
            const auto& city = province->citys()->front();
            locationModel->setCityId(city->cityId());
            locationModel->setCityName(city->cityName());
            if (!city->countys().empty()) {
                locationModel->setCountyId(city->countys()[0]->idText());
                locationModel->setCountyName(city->countys()[0]->nameText());
            }
        }
    }
    if (areaLabel_) areaLabel_->setText(areaText(false));
}

// Equal province and city names mean that showing both would repeat one name, so the county is
// needed to tell areas apart.
bool KQCreatTeamViewController::isNeedCounty() const {
    return locationModel && !locationModel->provinceName().empty() &&
           locationModel->provinceName() == locationModel->cityName();
}

// With buildRule the names decide, otherwise the presence of a county id and name does. Province
// "北京", city "北京" and county "朝阳区" give "北京朝阳区" under both rules; "广东" and "广州" without a county
// give "广东广州". Without a model the locating text is shown.
std::string KQCreatTeamViewController::areaText(bool buildRule) const {
    if (!locationModel) return kLocating;
    const bool county = buildRule ? isNeedCounty()
                                  : !locationModel->countyId().empty() && !locationModel->countyName().empty();
    return county ? locationModel->cityName() + locationModel->countyName()
                  : locationModel->provinceName() + locationModel->cityName();
}

// The picked model replaces the current one as a whole, so no id of the old area survives. A null
// pick keeps the area as it was.
void KQCreatTeamViewController::didSelectLocation(const std::shared_ptr<KQLocationModel>& location) {
    if (!location) return;
    locationModel = location;
    if (areaLabel_) areaLabel_->setText(areaText(false));
}
