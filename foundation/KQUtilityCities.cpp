// The city lists: the usable and hot cities kept in memory, the three lists
// cached as keyed archives in the user defaults, and the versions sent back
// to the service.

#include "api/KQHttpHelper.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQModelArchiving.h"
#include "api/models/KQProvinceModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Archive.h"
#include "platform/core/UserDefaults.h"

using platform::Json;
using platform::UserDefaults;
using CityList = std::vector<std::shared_ptr<KQCityModel>>;

namespace {

constexpr const char* kCityCacheKey = "city_info_key";
constexpr const char* kHotCityCacheKey = "hot_city_info_key";
constexpr const char* kProvinceCacheKey = "allPro_key";
constexpr const char* kCityVersionKey = "KQ_LastCityVersion";
constexpr const char* kProvinceVersionKey = "KQ_LastAllProCityCountysVersion";

struct CityMemory {
    std::optional<CityList> cityList;
    std::optional<CityList> hotCities;
};

CityMemory& cities() {
    static CityMemory m;
    return m;
}

template <typename T>
void storeArchive(const char* key, const std::vector<std::shared_ptr<T>>& records) {
    std::vector<platform::ArchivablePtr> roots(records.begin(), records.end());
    UserDefaults::standard().setData(key, platform::Archiver::archive(roots));
    UserDefaults::standard().synchronize();
}

// The cached list under `key`; nothing when absent, unreadable or empty.
std::optional<CityList> loadCities(const char* key) {
    KQModelArchiving::registerClasses();
    auto data = UserDefaults::standard().data(key);
    if (!data) return std::nullopt;
    auto roots = platform::Archiver::unarchiveList(*data);
    if (!roots) return std::nullopt;
    CityList list;
    for (const auto& r : *roots) {
        if (auto city = std::dynamic_pointer_cast<KQCityModel>(r)) list.push_back(city);
    }
    if (list.empty()) return std::nullopt;
    return list;
}

// Cities from a list of city dictionaries; nothing when none was built.
std::optional<CityList> citiesFrom(const Json* list) {
    if (!list) return std::nullopt;
    CityList built = kqmodel::recordsFrom<KQCityModel>(*list);
    if (built.empty()) return std::nullopt;
    return built;
}

// A "versionNo" that is present, not null and not an empty text.
std::optional<std::string> versionOf(const Json& data) {
    if (!platform::jsonNotNull(data, "versionNo")) return std::nullopt;
    std::string text = platform::jsonText(data["versionNo"]);
    if (text.empty()) return std::nullopt;
    return text;
}

// The first `n` characters of UTF-8 `text`.
std::string firstCharacters(const std::string& text, size_t n, size_t* count = nullptr) {
    size_t chars = 0, i = 0, end = 0;
    while (i < text.size()) {
        size_t len = 1;
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xF0) {
            len = 4;
        } else if (b >= 0xE0) {
            len = 3;
        } else if (b >= 0xC0) {
            len = 2;
        }
        i = std::min(text.size(), i + len);
        ++chars;
        if (chars <= n) end = i;
    }
    if (count) *count = chars;
    return text.substr(0, end);
}

void applyUsefulCities(const Json& answer) {
    const Json* data = platform::jsonFind(answer, "data");
    if (!data || !data->is_object()) return;
    bool testMode = KQUtility::kelvoTest();
    // In the hidden test mode the usable list is not applied, so its version
    // is not kept either: the next request then asks for the whole list.
    if (!testMode) {
        if (auto version = versionOf(*data)) {
            UserDefaults::standard().setString(kCityVersionKey, *version);
            UserDefaults::standard().synchronize();
        }
        if (auto list = citiesFrom(platform::jsonFind(*data, "allCities"))) {
            storeArchive(kCityCacheKey, *list);
            cities().cityList = std::move(list);
        }
    }
    if (auto hot = citiesFrom(platform::jsonFind(*data, "hotCities"))) {
        storeArchive(kHotCityCacheKey, *hot);
        cities().hotCities = std::move(hot);
    }
}

void applyAllCities(const Json& answer) {
    const Json* data = platform::jsonFind(answer, "data");
    if (auto list = citiesFrom(data)) {
        storeArchive(kCityCacheKey, *list);
        cities().cityList = std::move(list);
    }
}

void applyProvinces(const Json& answer) {
    if (platform::jsonText(answer, "code") != "0") return;
    const Json* data = platform::jsonFind(answer, "data");
    const Json* pros = data ? platform::jsonFind(*data, "pros") : nullptr;
    if (!pros || !pros->is_array() || pros->empty()) return;
    if (auto version = versionOf(*data)) {
        UserDefaults::standard().setString(kProvinceVersionKey, *version);
        UserDefaults::standard().synchronize();
    }
    auto provinces = kqmodel::recordsFrom<KQProvinceModel>(*pros);
    if (!provinces.empty()) storeArchive(kProvinceCacheKey, provinces);
}

}  // namespace

void kqstate::resetCityMemory() { cities() = CityMemory{}; }

void KQUtility::requestCityList() {
    KQHttpHelper::create()->send(
        kqop::getCityList, {}, [](int, Json& answer) { applyAllCities(answer); },
        [](int, const platform::URLError&) {});
}

void KQUtility::requestUsefullCityList() {
    if (auto cached = loadCities(kCityCacheKey)) cities().cityList = std::move(cached);
    if (auto cached = loadCities(kHotCityCacheKey)) cities().hotCities = std::move(cached);
    KQHttpHelper::create()->send(
        kqop::getUsefullCityList, {}, [](int, Json& answer) { applyUsefulCities(answer); },
        [](int, const platform::URLError&) {});
}

void KQUtility::requestAllProCityCountys() {
    KQHttpHelper::create()->send(
        kqop::getAllProCtiyCountys, {}, [](int, Json& answer) { applyProvinces(answer); },
        [](int, const platform::URLError&) {});
}

std::optional<std::vector<std::shared_ptr<KQCityModel>>> KQUtility::cityList() { return cities().cityList; }

std::optional<std::vector<std::shared_ptr<KQCityModel>>> KQUtility::hotCities() { return cities().hotCities; }

std::vector<std::shared_ptr<KQProvinceModel>> KQUtility::storedProvinces() {
    std::vector<std::shared_ptr<KQProvinceModel>> list;
    KQModelArchiving::registerClasses();
    auto data = UserDefaults::standard().data(kProvinceCacheKey);
    if (!data) return list;
    auto roots = platform::Archiver::unarchiveList(*data);
    if (!roots) return list;
    for (const auto& r : *roots)
        if (auto province = std::dynamic_pointer_cast<KQProvinceModel>(r)) list.push_back(province);
    return list;
}

bool KQUtility::supportedCity(const std::optional<std::string>& name) {
    if (!name) return false;
    std::string prefix = firstCharacters(*name, 2);
    if (prefix.empty()) return false;  // no city name begins with nothing
    const auto& list = cities().cityList;
    if (!list) return false;
    for (const auto& city : *list) {
        if (city && city->cityName().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

bool KQUtility::isMunicipality(const std::string& name) {
    size_t count = 0;
    std::string prefix = firstCharacters(name, 2, &count);
    if (count < 2) return false;
    return prefix == "重庆" || prefix == "天津" || prefix == "北京" || prefix == "上海";
}
