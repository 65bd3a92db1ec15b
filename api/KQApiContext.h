#pragma once
// What the request client and the records read from the rest of the program:
// the session (client id, token, user id), the service-id table, the current
// sport type, device facts, the log time stamp and the service addresses.
//
// Each value comes from a provider that the foundation utilities may replace
// (they own the session and the service-id table); until then the defaults
// below read the stored values directly:
//   clientId          platform::Device::vendorIdentifier(), held once
//   token             "TOKEN" in UserDefaults::secure(), "" when none
//   userId            "USERID" in UserDefaults::standard(), "" when none
//   serviceIdFor      "" (no table yet)
//   currentSportType  "FAVORITESPORT" in UserDefaults::standard(), "basketball"
//                     when none or empty
//   deviceModel       platform::Device::machine()
//   networkType       ""
//   timeStamp         the local time now, "yyyy-MM-dd'T'HH:mm:ssZ"
//   gameClip          KQGameClipsModel::fromCompetitionVideoModel (the game
//                     record's conversion of each of its videos)
// Providers are called on the thread that asks (the main thread, in practice).

#include <functional>
#include <memory>
#include <string>

class KQCompetitionVideoModel;
class KQGameClipsModel;

class KQApiContext {
public:
    using TextProvider = std::function<std::string()>;
    using ServiceIdProvider = std::function<std::string(const std::string& method)>;
    using GameClipProvider = std::function<std::shared_ptr<KQGameClipsModel>(const KQCompetitionVideoModel& video)>;

    static std::string clientId();
    static std::string token();
    static std::string userId();
    // The service id of an interface method ("getGames"), "" when unknown.
    static std::string serviceIdFor(const std::string& method);
    static std::string currentSportType();
    static std::string deviceModel();
    static std::string networkType();
    static std::string timeStamp();
    // A game record's video as a listed clip.
    static std::shared_ptr<KQGameClipsModel> gameClip(const KQCompetitionVideoModel& video);

    static void setClientIdProvider(TextProvider provider);
    static void setTokenProvider(TextProvider provider);
    static void setUserIdProvider(TextProvider provider);
    static void setServiceIdProvider(ServiceIdProvider provider);
    static void setCurrentSportTypeProvider(TextProvider provider);
    static void setDeviceModelProvider(TextProvider provider);
    static void setNetworkTypeProvider(TextProvider provider);
    static void setTimeStampProvider(TextProvider provider);
    static void setGameClipProvider(GameClipProvider provider);
    // Back to the defaults (tests).
    static void resetProviders();

    // Service addresses, from the settings (each ends with "/"):
    //   "api.base"  the API base address, under which the service words lie
    //   "log.base"  the log base address, under which "log/uploadAppLog" lies
    static std::string apiBase();
    static std::string logBase();
    // The address of an interface method: apiBase + service + "/" + method.
    static std::string apiUrl(const std::string& service, const std::string& method);

    // The three fixed request headers. "AccessToken" is the setting
    // "api.accessTokenHeader" (three letters, not the user's token).
    static std::string appVersionHeader();  // "0.1.85004913"
    static std::string accessTokenHeader();
    static std::string appIdHeader();  // "1000000"

    // Whether an address lies under the API or the log base address: only
    // those requests carry the fixed headers.
    static bool isServiceAddress(const std::string& url);

    // The local time text of a moment (seconds since 1970),
    // "yyyy-MM-dd'T'HH:mm:ssZ", e.g. 2016-04-07T14:05:09+0800.
    static std::string localTimeStamp(double secondsSince1970);
};
