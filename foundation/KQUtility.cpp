// Session state, identifiers, the sport type, shared flags and page
// statistics.

#include "foundation/KQUtility.h"

#include "api/models/KQUserInfoModel.h"
#include "api/models/KQVenueFilterModel.h"
#include "foundation/KQFoundationHooks.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/UsageStatistics.h"

using platform::Json;
using platform::UserDefaults;

namespace {

// Keys of the general defaults.
constexpr const char* kLoginedKey = "ISLOGINED";
constexpr const char* kUserIdKey = "USERID";
constexpr const char* kPhotoKey = "PHOTODATA";
constexpr const char* kFilterKey = "FILTERDIC";
constexpr const char* kFavoriteSportKey = "FAVORITESPORT";
// Keys of the secure store: the access token, the recovery token and the
// profile are the user's secrets, so they stay out of the plain defaults
// (a file any process of the user can read) and live in the secure store,
// for safety; the other keys above are no secrets.
constexpr const char* kTokenKey = "TOKEN";
constexpr const char* kPhoneTokenKey = "PHONETOKEN";
constexpr const char* kUserInfoKey = "USERINFO";

// Values that last only as long as the process. resetSessionMemory() replaces the whole struct, so
// a new field needs an initial value that means "not set".
struct SessionMemory {
    // Empty means not read yet: clientId() and uniqueIdForjPush() fill their own field on first
    // use and then answer from it.
    std::string clientId;
    std::string pushAlias;
    bool competitionTabSelected = false;
    bool shouldOrientationAll = false;
    // A shared owner: the controller stays alive at least until another one, or null, is set or
    // the memory is reset.
    std::shared_ptr<platform::ViewController> videoViewController;
    std::any userNetType;
};

// The object is built on the first call, so it can be used during static initialisation too. A
// reset assigns into this same object, so references handed out earlier stay valid.
SessionMemory& memory() {
    static SessionMemory m;
    return m;
}

// Reads a value as text whatever its stored type: null gives nothing, a string comes back
// unchanged, and other types go through jsonText. The getters below choose the store, which has to
// be the one their setter writes to.
std::optional<std::string> storedText(UserDefaults& store, const char* key) {
    Json v = store.object(key);
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    return platform::jsonText(v);
}

}  // namespace

// Besides clearing the flags, this gives up the held controller and makes the next clientId() and
// uniqueIdForjPush() ask the device again.
void kqstate::resetSessionMemory() { memory() = SessionMemory{}; }

// ---- Session ------------------------------------------------------------------

void KQUtility::setLogined(const std::string& logined) {
    UserDefaults::standard().setString(kLoginedKey, logined);
    UserDefaults::standard().synchronize();
}

// Keeps "nothing stored" apart from a stored empty text, whereas userId(), token() and
// validatePhonetoken() answer "" for both.
std::optional<std::string> KQUtility::isLogined() { return storedText(UserDefaults::standard(), kLoginedKey); }

void KQUtility::setUseId(const std::string& userId) {
    UserDefaults::standard().setString(kUserIdKey, userId);
    UserDefaults::standard().synchronize();
}

std::string KQUtility::userId() { return storedText(UserDefaults::standard(), kUserIdKey).value_or(""); }

void KQUtility::setToken(const std::string& token) {
    UserDefaults::secure().setString(kTokenKey, token);
    UserDefaults::secure().synchronize();
}

std::string KQUtility::token() { return storedText(UserDefaults::secure(), kTokenKey).value_or(""); }

void KQUtility::setValidatePhonetoken(const std::string& phoneToken) {
    UserDefaults::secure().setString(kPhoneTokenKey, phoneToken);
    UserDefaults::secure().synchronize();
}

std::string KQUtility::validatePhonetoken() { return storedText(UserDefaults::secure(), kPhoneTokenKey).value_or(""); }

void KQUtility::setUserInfo(const Json& userInfo) {
    UserDefaults::secure().set(kUserInfoKey, userInfo);
    UserDefaults::secure().synchronize();
}

Json KQUtility::userInfo() { return UserDefaults::secure().object(kUserInfoKey); }

// The result is dereferenced without a test, so initWithDictionary must give a record even for the
// null that userInfo() returns when no profile is stored. The caller gets a copy; changes reach
// the store only through setUserInfo().
KQUserInfoModel KQUtility::user() { return *KQUserInfoModel::initWithDictionary(userInfo()); }

void KQUtility::savePhoto(const platform::Bytes& photo) {
    UserDefaults::standard().setData(kPhotoKey, photo);
    UserDefaults::standard().synchronize();
}

std::optional<platform::Bytes> KQUtility::photoData() { return UserDefaults::standard().data(kPhotoKey); }

void KQUtility::removePhoto() {
    UserDefaults::standard().remove(kPhotoKey);
    UserDefaults::standard().synchronize();
}

void KQUtility::setFilterDic(const Json& filter) { UserDefaults::standard().set(kFilterKey, filter); }

Json KQUtility::filterDic() { return UserDefaults::standard().object(kFilterKey); }

std::shared_ptr<KQVenueFilterModel> KQUtility::venueFilter() {
    return KQVenueFilterModel::initWithDictionary(filterDic());
}

// Each key is removed from the store its setter uses. A new per-user key has to be added here as
// well, or its value would outlast the session. The SessionMemory values are left alone.
void KQUtility::quitLogin() {
    auto& defaults = UserDefaults::standard();
    auto& secure = UserDefaults::secure();
    defaults.remove(kUserIdKey);
    defaults.remove(kLoginedKey);
    // The token and the profile were written to the secure store; removing these keys from the
    // plain defaults would leave both in place.
    secure.remove(kTokenKey);
    secure.remove(kUserInfoKey);
    defaults.remove(kPhotoKey);
    defaults.remove(kFilterKey);
    // The record indexes are held in memory rather than under a key, so the removals above do not
    // reach them.
    kqstate::dropPersonalRecordIndexes();
}

// The setting "rsa.publicKey"; its default (the project's own development key
// until the service's key is configured) is in resources/settings.defaults.json.
std::string KQUtility::getPublicKey() { return platform::Settings::shared().string("rsa.publicKey"); }

// ---- Identifiers --------------------------------------------------------------

std::string KQUtility::clientId() {
    auto& m = memory();
    // An empty identifier is not kept as an answer: while the device gives "", every call asks
    // again, and the first non-empty text stays for the rest of the process.
    if (m.clientId.empty()) m.clientId = platform::Device::vendorIdentifier();
    return m.clientId;
}

std::string KQUtility::uniqueIdForjPush() {
    auto& m = memory();
    if (m.pushAlias.empty()) {
        // Read from the device rather than through clientId(), so the two caches fill
        // independently of each other.
        std::string id = platform::Device::vendorIdentifier();
        for (char& c : id) {
            if (c == '-') c = '_';
        }
        // Stored only after the replacement, so the cache holds the finished alias: "AB-12-C" is
        // kept as "AB_12_C".
        m.pushAlias = id;
    }
    return m.pushAlias;
}

// ---- Sport type ---------------------------------------------------------------

void KQUtility::setFavoriteSport(const std::string& sportType) {
    auto& defaults = UserDefaults::standard();
    defaults.setString(kFavoriteSportKey, sportType);
    // The toolbar hook runs only when the flush reports success. On failure the function leaves
    // early, though the new value has already been handed to the defaults.
    if (!defaults.synchronize()) return;
    // Football is 0 and basketball 1; "other" fails both tests and gives 2, as does any text not
    // known here.
    int index = sportType == "basketball" ? 1 : sportType == "football" ? 0 : 2;
    // The reference binds to the hook's own slot without copying the function. The test is needed
    // because calling an empty std::function throws.
    if (auto& hook = KQFoundationHooks::resetToolbarIconForTeam()) hook(index);
}

std::string KQUtility::getFavoriteSport() {
    auto stored = storedText(UserDefaults::standard(), kFavoriteSportKey);
    // A missing value and an empty text both fall back here, so callers always get a non-empty
    // sport.
    if (!stored || stored->empty()) return "basketball";
    return *stored;
}

// The current and the favorite sport share one stored value: setting either changes both, survives
// a restart and may run the toolbar hook.
void KQUtility::setCurrentSportType(const std::string& sportType) { setFavoriteSport(sportType); }

std::string KQUtility::getCurrentSportType() { return getFavoriteSport(); }

// ---- Flags and the covering player screen -------------------------------------

void KQUtility::setCompetitionTabSelected(bool selected) { memory().competitionTabSelected = selected; }
bool KQUtility::competitionTabSelected() { return memory().competitionTabSelected; }
void KQUtility::setShouldOrientationAll(bool all) { memory().shouldOrientationAll = all; }
bool KQUtility::shouldOrientationAll() { return memory().shouldOrientationAll; }

// Replaces the controller held before and gives up the share in it; pass null to let go without a
// successor.
void KQUtility::setVideoViewController(std::shared_ptr<platform::ViewController> controller) {
    memory().videoViewController = std::move(controller);
}

std::shared_ptr<platform::ViewController> KQUtility::videoViewController() { return memory().videoViewController; }

void KQUtility::setUserNetType(std::any netType) { memory().userNetType = std::move(netType); }

// Returns a copy of the holder, empty until something is set. A reader has to any_cast to exactly
// the type that was stored.
std::any KQUtility::userNetType() { return memory().userNetType; }

// ---- Page statistics ----------------------------------------------------------

void KQUtility::pageStatisticsBeginLogPageView(const std::string& pageName) {
    platform::UsageStatistics::shared().beginLogPageView(pageName);
    // The null pointer becomes a JSON null, so an installed monitor must accept a null second
    // argument.
    if (auto& monitor = KQFoundationHooks::addEventLogs()) monitor(pageName, nullptr);
}

void KQUtility::pageStatisticsEndLogPageView(const std::string& pageName) {
    platform::UsageStatistics::shared().endLogPageView(pageName);
    // The monitor gets the same arguments as at the beginning of the page, so it cannot tell
    // entering from leaving by them.
    if (auto& monitor = KQFoundationHooks::addEventLogs()) monitor(pageName, nullptr);
}

// ---- Hooks --------------------------------------------------------------------

std::function<void(int)>& KQFoundationHooks::resetToolbarIconForTeam() {
    // The hook is installed by assigning through the returned reference and stays until it is
    // assigned again. It starts empty, so callers test it first.
    static std::function<void(int)> hook;
    return hook;
}

std::function<void(const std::string&, const Json&)>& KQFoundationHooks::addEventLogs() {
    // One slot for the whole process: assigning a second monitor replaces the first instead of
    // adding to it.
    static std::function<void(const std::string&, const Json&)> hook;
    return hook;
}

std::function<void(const std::shared_ptr<platform::View>&, const std::string&, bool)>& KQFoundationHooks::showInfo() {
    // Also empty until assigned. The view is passed as a shared pointer, so an installed function
    // that keeps a copy also keeps the view alive.
    static std::function<void(const std::shared_ptr<platform::View>&, const std::string&, bool)> hook;
    return hook;
}
