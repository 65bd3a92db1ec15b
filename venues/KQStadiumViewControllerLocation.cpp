// The venue list's position and city: the saved position, locating with the
// location kit, reverse geocoding, the switch-city prompt and the fallback to
// the chosen city.

#include <cstdio>
#include <cstdlib>

#include "api/models/KQCityModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQVenueFilterModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Text.h"
#include "venues/KQStadiumViewController.h"

using namespace platform;

namespace {

// Settles the user's position and the city to show, then starts the venue request for that city.
// loadDataWithReloadLocation either goes straight to the chosen city or starts a locating round,
// where a fix is saved and reverse geocoded, and the geocoder's answer leads to a prompt or a
// request. Failures and the time-out fall back to the chosen city. hasAskUserToSwithCity_ marks
// the end of the one-time phase in which the prompt may appear, and locatingSettled_ tells the
// timer whether the round already has its outcome. Both must be set before a round can end without
// the timer loading the list again.
const char* kLocationSelectedCityKey = "user_selectedCityId_key";
const char* kLocationHasSelectedCityKey = "Has_user_selectedCity_key";
// Where the user was: personal, so it is kept in the secure store (under
// the same key), apart from the general defaults.
const char* kLocationKey = "locationLatAndLng";
// Saving and reading the position share this pattern; if the two differed, the date would no
// longer parse and the position would count as expired.
const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
// The city shown when none was chosen.
const char* kDefaultCity = "北京";

// rfind with start 0 tests the beginning of the text alone, without searching further. An empty
// prefix matches every text.
bool beginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Accepts the id as a number or as non-empty text; a missing value or any other type counts as no
// choice made.
std::optional<long long> storedCityId() {
    const Json value = UserDefaults::standard().object(kLocationSelectedCityKey);
    if (value.is_number()) return jsonInt(value);
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) return jsonInt(value);
    return std::nullopt;
}

// Hands back a copy, empty when there is no list yet, so callers can loop without a null check.
// Single entries may still be null and are checked in the loops.
std::vector<std::shared_ptr<KQCityModel>> locationCities() {
    auto list = KQUtility::cityList();
    return list ? *list : std::vector<std::shared_ptr<KQCityModel>>{};
}

double now() { return wallNow(); }

}  // namespace

// ---- Entry point --------------------------------------------------------------------

void KQStadiumViewController::loadDataWithReloadLocation() {
    if (!isViewLoaded()) view();
    removeErrorView();
    removeActivityView();
    // canLocation comes last because it clears isLocatedCity when it refuses. With a fresh
    // position and the phase over it is not called, so the rows keep their distances.
    if ((saveLoactionIsTimeout() || !hasAskUserToSwithCity_) && canLocation()) {
        // Without a network, rows already shown stay as they are; an empty list falls back to the
        // saved position and the chosen city.
        if (Reachability::localWiFi().currentStatus() != Reachability::NotReachable) {
            startLocation();
        } else if (stadiumDataArray.empty()) {
            isLocatedCity = false;
            auto saved = savedLocation();
            latitude_ = saved.latitude;
            longitude_ = saved.longitude;
            useDefaultCityRequestStadiumList();
        }
        return;
    }
    auto saved = savedLocation();
    latitude_ = saved.latitude;
    longitude_ = saved.longitude;
    useDefaultCityRequestStadiumList();
}

std::string KQStadiumViewController::lastChosenCityName() {
    // The default name is returned both when nothing is stored and when the stored id is not in
    // the city list.
    auto stored = storedCityId();
    if (!stored) return kDefaultCity;
    for (const auto& city : locationCities()) {
        if (city && city->cityId() == *stored) return city->cityName();
    }
    return kDefaultCity;
}

// ---- Saved position -----------------------------------------------------------------

bool KQStadiumViewController::saveLoactionIsTimeout() {
    const Json saved = UserDefaults::secure().object(kLocationKey);
    if (!saved.is_object()) return true;
    const auto position = KQSavedPositionModel::initWithDictionary(saved);
    auto date = KQUtility::convertDateFromString(position->locationDate(), kDateFormat);
    if (!date) return true;
    // The limit itself counts as expired: a position saved 599 s ago is still used, one saved 600
    // s ago is located anew. A missing or unreadable date also counts as expired.
    return now() - *date >= kPositionLifetime;
}

void KQStadiumViewController::saveLocationWithLat(const std::string& latitude, const std::string& longitude) {
    Json saved = {{"loactionLat", latitude},
                  {"locationLng", longitude},
                  {"locationDate", KQUtility::stringFromDate(now(), kDateFormat).value_or("")}};
    auto& defaults = UserDefaults::secure();
    defaults.set(kLocationKey, saved);
    defaults.synchronize();
}

LocationCoordinate KQStadiumViewController::savedLocation() {
    const Json saved = UserDefaults::secure().object(kLocationKey);
    // The texts are read back in single precision.
    auto read = [](const std::string& text) { return static_cast<double>(std::strtof(text.c_str(), nullptr)); };
    if (!saved.is_object()) return {};
    const auto position = KQSavedPositionModel::initWithDictionary(saved);
    return {read(position->loactionLat()), read(position->locationLng())};
}

// ---- Locating -------------------------------------------------------------------------

bool KQStadiumViewController::canLocation() {
    auto& kit = LocationKit::shared();
    const auto status = kit.authorizationStatus();
    if (kit.locationServicesEnabled() &&
        (status == LocationAuthorization::NotDetermined || static_cast<int>(status) > 2)) {
        return true;
    }
    isLocatedCity = false;
    return false;
}

void KQStadiumViewController::startActivity() {
    removeActivityView();
    addActivityOnSuperView(view(), tipOrErrorViewFrame_);
}

void KQStadiumViewController::startLocation() {
    // The activity view covers the page during the first phase only; later rounds run behind the
    // list already shown.
    if (!hasAskUserToSwithCity_) startActivity();
    // The start time and the flag are reset before the service starts, since its callbacks read or
    // set them.
    beginTime_ = now();
    locatingSettled_ = false;
    // The timer holds the page weakly, so a pending time-out does not keep a closed page alive.
    std::weak_ptr<KQStadiumViewController> weak = self();
    locationTimer_ = Timer::scheduled(kLocatingTimeout, false, [weak](Timer&) {
        if (auto page = weak.lock()) page->locationCityFaile();
    });
    stopLocating();
    locService_ = LocationKit::shared().makeLocationService();
    locService_->setDelegate(std::static_pointer_cast<LocationServiceListener>(self()));
    locService_->startUserLocationService();
}

void KQStadiumViewController::stopLocating() {
    if (!locService_) return;
    // The listener is detached before stopping, so a late callback from this service cannot reach
    // the page during the next round.
    locService_->setDelegate({});
    locService_->stopUserLocationService();
    locService_.reset();
}

void KQStadiumViewController::didUpdateUserLocation(const LocationCoordinate& coordinate) {
    // A fix that comes too late is dropped, as the time-out takes over: for a round begun at
    // 100.0, a fix at 103.9 is used and one at 104.0 is not.
    if (now() - beginTime_ >= kLocatingTimeout) return;
    locatingSettled_ = true;
    latitude_ = coordinate.latitude;
    longitude_ = coordinate.longitude;
    if (locService_) locService_->stopUserLocationService();
    char lat[64], lng[64];
    std::snprintf(lat, sizeof lat, "%f", coordinate.latitude);
    std::snprintf(lng, sizeof lng, "%f", coordinate.longitude);
    // Saved before geocoding, so the position stays fresh even if no city name comes back.
    saveLocationWithLat(lat, lng);
    geocodesearch_ = LocationKit::shared().makeGeoCodeSearch();
    geocodesearch_->setDelegate(std::static_pointer_cast<GeoCodeSearchListener>(self()));
    geocodesearch_->reverseGeoCode(coordinate);
}

void KQStadiumViewController::locationCityFaile() {
    // While the phase is open the chosen city loads even after a fix, which covers a geocoder that
    // has not answered. The phase is not closed here, so a later answer can still bring up the
    // prompt.
    if (hasAskUserToSwithCity_) {
        // After the phase a round that got neither a fix nor a failure still
        // ends in the chosen city's list.
        if (locatingSettled_) return;
        locatingSettled_ = true;
    }
    stopLocating();
    auto saved = savedLocation();
    latitude_ = saved.latitude;
    longitude_ = saved.longitude;
    isLocatedCity = false;
    useDefaultCityRequestStadiumList();
}

void KQStadiumViewController::didFailToLocateUserWithError(const LocationError&) {
    // Setting this and closing the phase below are both needed to keep the pending timer from
    // loading the list a second time.
    locatingSettled_ = true;
    isLocatedCity = false;
    useDefaultCityRequestStadiumList();
    removeActivityView();
    closePhase();
    logInfo("定位失败 llll");
}

void KQStadiumViewController::onGetReverseGeoCodeResult(const std::optional<ReverseGeoCodeResult>& result, int) {
    removeActivityView();
    if (!result) {
        closePhase();
        useDefaultCityRequestStadiumList();
        return;
    }
    const std::string city = result->addressDetail.city;
    // Two characters are compared so that spellings with and without a suffix match: "北京市" is cut
    // to "北京", which begins either form.
    const std::string shortCity = utf8Length(city) > 2 ? utf8Prefix(city, 2) : city;
    const std::string chosen = lastChosenCityName();
    const auto list = locationCities();
    if (list.empty() && !hasAskUserToSwithCity_) {
        closePhase();
        showSwitchPrompt(city);
        return;
    }
    if (!KQUtility::supportedCity(city)) {
        locationCity_ = city;
        // While the phase is open the time-out loads the chosen city; after it
        // nothing else would.
        if (hasAskUserToSwithCity_) {
            isLocatedCity = false;
            useDefaultCityRequestStadiumList();
        }
        return;
    }
    for (const auto& entry : list) {
        if (!entry || !beginsWith(entry->cityName(), shortCity)) continue;
        locationCity_ = entry->cityName();
        // With "上海" chosen and "北京" located, the open phase leads to the prompt and the request
        // waits for the answer. Once the phase is over, the chosen city loads without distances.
        if (!beginsWith(chosen, shortCity) && !hasAskUserToSwithCity_) {
            closePhase();
            showSwitchPrompt(entry->cityName());
            return;
        }
        isLocatedCity = beginsWith(chosen, shortCity);
        closePhase();
        useDefaultCityRequestStadiumList();
    }
}

// ---- The prompt -------------------------------------------------------------------------

void KQStadiumViewController::showSwitchPrompt(const std::string& city) {
    switchAlert_ = AlertView::make("提示", "系统定位您在" + city + "，是否切换？",
                                   std::static_pointer_cast<AlertViewDelegate>(self()), "取消", {"切换"});
    switchAlert_->show();
}

void KQStadiumViewController::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    switchAlert_.reset();
    // Index 0 is the cancel button: the chosen city loads and the stored choice stays untouched.
    if (buttonIndex == 0) {
        isLocatedCity = false;
        useDefaultCityRequestStadiumList();
        return;
    }
    isLocatedCity = true;
    cityName_ = locationCity_.value_or("");
    useLocationCityRequestStadiumList();
    if (auto listener = delegate()) listener->updateCityName(locationCity_.value_or(""));
    // The request above has set cityId from the located name. It is stored before the counties are
    // fetched, as these follow the stored city.
    if (cityId) saveChosenCity(*cityId);
    getCityCountriesArray();
}

// ---- Choosing the city -----------------------------------------------------------------

void KQStadiumViewController::saveChosenCity(long long id) {
    auto& defaults = UserDefaults::standard();
    defaults.setInteger(kLocationSelectedCityKey, id);
    defaults.setBool(kLocationHasSelectedCityKey, true);
    defaults.synchronize();
}

std::shared_ptr<KQCityModel> KQStadiumViewController::defaultCity() {
    std::shared_ptr<KQCityModel> exact, spelt;
    for (const auto& city : locationCities()) {
        if (!city) continue;
        // An exact name wins wherever it stands: a list of "北京市" then "北京" gives the second.
        // Without one, the first longer spelling is taken.
        if (city->cityName() == kDefaultCity) exact = city;
        else if (!spelt && beginsWith(city->cityName(), kDefaultCity)) spelt = city;
    }
    return exact ? exact : spelt;
}

bool KQStadiumViewController::resolveChosenCity() {
    if (auto stored = storedCityId()) {
        // The stored id is used even when the list lacks it; cityName_ then keeps its earlier
        // value.
        cityId = *stored;
        for (const auto& city : locationCities()) {
            if (city && city->cityId() == *stored) {
                cityId = city->cityId();
                cityName_ = city->cityName();
            }
        }
        return true;
    }
    auto city = defaultCity();
    // With no default in the list, a cityId set earlier still counts as known.
    if (!city) return cityId.has_value();
    cityId = city->cityId();
    cityName_ = city->cityName();
    // Storing the default makes later calls take the stored branch above.
    saveChosenCity(*cityId);
    // The filter sheet offers the counties of the city now stored.
    getCityCountriesArray();
    return true;
}

void KQStadiumViewController::useDefaultCityRequestStadiumList() {
    resolveChosenCity();
    // The old error view goes first, so that one put up by the new request is not removed.
    removeErrorView();
    startRequestStadiumListWithSport(KQUtility::getCurrentSportType());
}

void KQStadiumViewController::useLocationCityRequestStadiumList() {
    for (const auto& city : locationCities()) {
        // The name must match exactly; without a match cityId keeps its earlier value.
        if (city && locationCity_ && city->cityName() == *locationCity_) cityId = city->cityId();
    }
    removeErrorView();
    // A filter without a live setting leaves isLive_ as it was.
    if (const auto live = KQUtility::venueFilter()->isLive()) isLive_ = *live;
    startRequestStadiumListWithSport(KQUtility::getCurrentSportType());
}
