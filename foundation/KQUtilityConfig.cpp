// Server configuration values, the hidden modes, the service-id table and
// the sport-type tables.

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"

#include "api/models/KQConfigModel.h"

#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

using platform::Json;
using platform::UserDefaults;

namespace {

// Keeps the values the service configures in one shared object, reached through the getters and
// setters that a macro generates. applyConfigKeyValues routes each service key to its setter, and
// two of the values become the expected codes of the hidden modes, which are compared with texts
// in the user defaults. The service-id table sits in the same object and serves the request
// client. The sport table goes to the user defaults instead, so resetConfigMemory does not touch
// it.
struct ConfigMemory {
    Json exceptionDelayTime;
    Json normalDelayTime;
    Json footballScoresShowDuration;
    Json basketballScoresShowDuration;
    Json footballScoresShowInterval;
    Json basketballScoresShowInterval;
    Json startUpStadiumLivePwd;
    Json startUpHideStadiumPwd;
    Json appEnableUpdatePrompt;
    Json needTips;
    std::optional<std::map<std::string, std::string>> serviceIds;
};

// Built on first use, so it is ready even for a call made during static initialisation elsewhere.
ConfigMemory& config() {
    static ConfigMemory m;
    return m;
}

// User-defaults keys of the codes a user typed. The built-in codes are the
// settings "hiddenMode.vipCode" and "hiddenMode.testCode" (by default the same
// texts as the keys).
constexpr const char* kVIPKey = "dunefrog";
constexpr const char* kTestKey = "orcapilot";

// The code the service configured, else the built-in one.
std::string expectedCode(const Json& serviceCode, const std::string& builtIn) {
    // The type test must come first, since get_ref is only valid on a string; a number, a null or
    // an empty string falls through to the built-in code.
    if (serviceCode.is_string() && !serviceCode.get_ref<const std::string&>().empty()) {
        return serviceCode.get<std::string>();
    }
    return builtIn;
}

// Nothing is remembered between calls. When the service sends a different code, a mode that was on
// goes off at the next call, because the stored text no longer equals it. A missing or non-string
// entry reads as off.
bool modeOn(const char* key, const std::string& expected) {
    Json stored = UserDefaults::standard().object(key);
    return stored.is_string() && stored.get_ref<const std::string&>() == expected;
}

}  // namespace

// Also drops the service-id table; the request client's lookup then answers "" until a new table
// is set.
void kqstate::resetConfigMemory() { config() = ConfigMemory{}; }

// The getter's name is also the field's name in ConfigMemory, so a new value needs a field, a line
// below and declarations in KQUtility. Getters return copies.
#define KQ_CONFIG_VALUE(getter, setter)                                    \
    void KQUtility::setter(const Json& value) { config().getter = value; } \
    Json KQUtility::getter() { return config().getter; }

KQ_CONFIG_VALUE(exceptionDelayTime, setExceptionDelayTime)
KQ_CONFIG_VALUE(normalDelayTime, setNormalDelayTime)
KQ_CONFIG_VALUE(footballScoresShowDuration, setFootballScoresShowDuration)
KQ_CONFIG_VALUE(basketballScoresShowDuration, setBasketballScoresShowDuration)
KQ_CONFIG_VALUE(footballScoresShowInterval, setFootballScoresShowInterval)
KQ_CONFIG_VALUE(basketballScoresShowInterval, setBasketballScoresShowInterval)
KQ_CONFIG_VALUE(startUpStadiumLivePwd, setStartUpStadiumLivePwd)
KQ_CONFIG_VALUE(startUpHideStadiumPwd, setStartUpHideStadiumPwd)
KQ_CONFIG_VALUE(appEnableUpdatePrompt, setAppEnableUpdatePrompt)
KQ_CONFIG_VALUE(needTips, setNeedTips)

#undef KQ_CONFIG_VALUE

void KQUtility::applyConfigKeyValues(const std::vector<std::shared_ptr<KQConfigItemModel>>& items) {
    using Setter = void (*)(const Json&);
    // Built once, on the first call. Keys must match exactly, including case: "needTips" starts in
    // lower case, unlike the others.
    static const std::map<std::string, Setter> setters = {
        {"ExceptionDelayTime", &KQUtility::setExceptionDelayTime},
        {"NormalDelayTime", &KQUtility::setNormalDelayTime},
        {"FootballScoresShowDuration", &KQUtility::setFootballScoresShowDuration},
        {"BasketballScoresShowDuration", &KQUtility::setBasketballScoresShowDuration},
        {"FootballScoresShowInterval", &KQUtility::setFootballScoresShowInterval},
        {"BasketballScoresShowInterval", &KQUtility::setBasketballScoresShowInterval},
        {"StartUpStadiumLivePwd", &KQUtility::setStartUpStadiumLivePwd},
        {"StartUpHideStadiumPwd", &KQUtility::setStartUpHideStadiumPwd},
        {"AppEnableUpdatePrompt", &KQUtility::setAppEnableUpdatePrompt},
        {"needTips", &KQUtility::setNeedTips},
    };
    // Unknown keys are skipped, and when a key comes twice the later item wins. The pointers must
    // not be null, as each is dereferenced.
    for (const auto& item : items) {
        auto it = setters.find(item->key());
        if (it != setters.end()) it->second(item->value());
    }
}

// ---- Hidden modes ---------------------------------------------------------------

std::string KQUtility::kelvoVIPExpectedCode() {
    // The value under the service key "StartUpStadiumLivePwd" takes precedence over the local
    // setting.
    return expectedCode(config().startUpStadiumLivePwd, platform::Settings::shared().string("hiddenMode.vipCode"));
}

std::string KQUtility::kelvoTestExpectedCode() {
    return expectedCode(config().startUpHideStadiumPwd, platform::Settings::shared().string("hiddenMode.testCode"));
}

bool KQUtility::kelvoVIP() { return modeOn(kVIPKey, kelvoVIPExpectedCode()); }

// Read by applyUsefulCities, which leaves the usable city list alone while this mode is on.
bool KQUtility::kelvoTest() { return modeOn(kTestKey, kelvoTestExpectedCode()); }

// ---- Service-id table -----------------------------------------------------------

void KQUtility::setServiceIDDic(const std::optional<std::map<std::string, std::string>>& table) {
    // An absent or empty table is ignored, so a bad answer cannot wipe a table already in use.
    if (!table || table->empty()) return;
    config().serviceIds = *table;
}

// Refers into the shared object, so its contents change with the next setServiceIDDic or
// resetConfigMemory; copy it to keep it.
const std::optional<std::map<std::string, std::string>>& KQUtility::serviceIDDic() { return config().serviceIds; }

// ---- Sport types ----------------------------------------------------------------

void KQUtility::saveAllSportType(const Json& table) {
    UserDefaults::standard().set("allSportType", table);
    UserDefaults::standard().synchronize();
}

Json KQUtility::getAllSportType() { return UserDefaults::standard().object("allSportType"); }

bool KQUtility::isShowPasterEventView(const std::string& eventId) {
    // Compared as text, so "022" does not match "22".
    return eventId == "22" || eventId == "24" || eventId == "26" || eventId == "81" || eventId == "83" ||
           eventId == "100";
}

std::optional<std::vector<std::string>> KQUtility::mergeSportType(
    const std::optional<std::vector<std::string>>& sportKeys) {
    // No list stays distinct from an empty one: nullopt gives nullopt, an empty list gives an
    // empty list.
    if (!sportKeys) return std::nullopt;
    std::vector<std::string> out;
    bool leftOut = false;
    for (const auto& key : *sportKeys) {
        if (key == "badminton" || key == "basketball" || key == "football") {
            out.push_back(key);
        } else {
            leftOut = true;
        }
    }
    // All other keys collapse into a single "gym" at the end: football, tennis, yoga becomes
    // football, gym. The three named sports keep their order and any duplicates.
    if (leftOut) out.push_back("gym");
    return out;
}

std::vector<std::string> KQUtility::supportTypeArray() { return {"篮球", "足球", "羽毛球"}; }

void KQUtility::setSupportTypeArray(const std::vector<std::string>&) {}
