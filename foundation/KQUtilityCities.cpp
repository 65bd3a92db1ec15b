// The city lists: the usable and hot cities kept in memory, the three lists
// cached as keyed archives in the user defaults, and the versions sent back
// to the service.

#include "api/KQHttpHelper.h"
#include "api/models/KQCityListsModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQModelArchiving.h"
#include "api/models/KQProvinceModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Archive.h"
#include "platform/core/UserDefaults.h"

using platform::UserDefaults;
using CityList = std::vector<std::shared_ptr<KQCityModel>>;

namespace {

// Fetches the city and province lists, archives them in the user defaults and answers questions
// about cities. Each answer goes to an apply function, which stores only non-empty lists, so an
// empty answer leaves the earlier data in place. Usable and hot cities are also held in one shared
// memory object, and the getters and supportedCity read only that. They therefore have nothing
// until requestUsefullCityList has loaded the cache or an answer has arrived. Provinces have no
// memory copy and are decoded at each call.
constexpr const char* kCityCacheKey = "city_info_key";
constexpr const char* kHotCityCacheKey = "hot_city_info_key";
constexpr const char* kProvinceCacheKey = "allPro_key";
constexpr const char* kCityVersionKey = "KQ_LastCityVersion";
constexpr const char* kProvinceVersionKey = "KQ_LastAllProCityCountysVersion";

// An unset list means nothing was loaded or received; the code that fills these fields never puts
// an empty list in them.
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
    // The archiver takes base pointers, so the vector is converted first; the records themselves
    // are shared, not copied.
    std::vector<platform::ArchivablePtr> roots(records.begin(), records.end());
    UserDefaults::standard().setData(key, platform::Archiver::archive(roots));
    UserDefaults::standard().synchronize();
}

// The cached list under `key`; nothing when absent, unreadable or empty.
std::optional<CityList> loadCities(const char* key) {
    // Runs before the unarchiving, here and in storedProvinces, so that neither depends on another
    // call having registered the classes.
    KQModelArchiving::registerClasses();
    auto data = UserDefaults::standard().data(key);
    if (!data) return std::nullopt;
    auto roots = platform::Archiver::unarchiveList(*data);
    if (!roots) return std::nullopt;
    CityList list;
    for (const auto& r : *roots) {
        // A null root or one of another type is skipped and the rest are kept.
        if (auto city = std::dynamic_pointer_cast<KQCityModel>(r)) list.push_back(city);
    }
    if (list.empty()) return std::nullopt;
    return list;
}

// The version to keep: a non-empty one.
void keepVersion(const char* key, const std::string& version) {
    if (version.empty()) return;
    UserDefaults::standard().setString(key, version);
    UserDefaults::standard().synchronize();
}

// The first `n` characters of UTF-8 `text`.
std::string firstCharacters(const std::string& text, size_t n, size_t* count = nullptr) {
    size_t chars = 0, i = 0, end = 0;
    // The loop runs past the first `n` characters because `count` reports the whole text. For
    // "北京市" with n = 2, `i` goes 3, 6, 9, `end` stops at 6 and the count is 3.
    while (i < text.size()) {
        size_t len = 1;
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence; ASCII and stray continuation bytes count
        // as one character each.
        if (b >= 0xF0) {
            len = 4;
        } else if (b >= 0xE0) {
            len = 3;
        } else if (b >= 0xC0) {
            len = 2;
        }
        // The cap keeps a sequence cut off at the end of the text from moving `i` past it.
        i = std::min(text.size(), i + len);
        ++chars;
        if (chars <= n) end = i;
    }
    if (count) *count = chars;
    return text.substr(0, end);
}

void applyUsefulCities(const KQCityListsModel& lists) {
    bool testMode = KQUtility::kelvoTest();
    // In the hidden test mode the usable list is not applied, so its version
    // is not kept either: the next request then asks for the whole list.
    if (!testMode) {
        // The version is kept even when the answer has no usable cities; the cities already held
        // then stay.
        keepVersion(kCityVersionKey, lists.versionNo());
        if (!lists.allCities().empty()) {
            storeArchive(kCityCacheKey, lists.allCities());
            cities().cityList = lists.allCities();
        }
    }
    // Hot cities are applied in the hidden test mode too.
    if (!lists.hotCities().empty()) {
        storeArchive(kHotCityCacheKey, lists.hotCities());
        cities().hotCities = lists.hotCities();
    }
}

// Writes the same cache key and memory slot as the usable list, so whichever answer arrives last
// wins. The hidden test mode does not hold it back.
void applyAllCities(const CityList& list) {
    if (list.empty()) return;
    storeArchive(kCityCacheKey, list);
    cities().cityList = list;
}

void applyProvinces(const KQCityListsModel& tree) {
    // An answer that does not list provinces changes neither the version nor the cache.
    if (!tree.listsProvinces()) return;
    keepVersion(kProvinceVersionKey, tree.versionNo());
    if (!tree.pros().empty()) storeArchive(kProvinceCacheKey, tree.pros());
}

}  // namespace

// Clears memory only; the archives stay, and requestUsefullCityList can load them again.
void kqstate::resetCityMemory() { cities() = CityMemory{}; }

void KQUtility::requestCityList() {
    // The answer's code is not consulted.
    KQHttpHelper::create()->sendWhateverTheCode(kqop::getCityList, {}, [](CityList& list) { applyAllCities(list); });
}

void KQUtility::requestUsefullCityList() {
    // The cache is loaded before the request is sent, so the getters can answer meanwhile; a
    // missing cache leaves memory as it was.
    if (auto cached = loadCities(kCityCacheKey)) cities().cityList = std::move(cached);
    if (auto cached = loadCities(kHotCityCacheKey)) cities().hotCities = std::move(cached);
    // The answer's code is not consulted.
    KQHttpHelper::create()->sendWhateverTheCode(
        kqop::getUsefullCityList, {}, [](std::shared_ptr<KQCityListsModel>& lists) { applyUsefulCities(*lists); });
}

void KQUtility::requestAllProCityCountys() {
    // The error handler is empty, so a failed request leaves the stored provinces untouched.
    KQHttpHelper::create()->send(
        kqop::getAllProCtiyCountys, {}, [](std::shared_ptr<KQCityListsModel>& tree) { applyProvinces(*tree); },
        [](const KQApiError&) {});
}

// The caller gets its own vector, but the city objects in it are shared with the memory here.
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
    // Only the first two characters count, so "北京市" matches a listed "北京". A one-character name
    // matches any city that begins with it.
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
    // The count covers the whole name: "重庆市" gives 3 and goes on to the comparison, a single
    // character stops here.
    if (count < 2) return false;
    return prefix == "重庆" || prefix == "天津" || prefix == "北京" || prefix == "上海";
}
