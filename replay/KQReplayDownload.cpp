// The replay player's download and visit record.

#include "replay/KQReplayDownload.h"

#include <any>

#include "api/KQLogUpload.h"
#include "api/models/KQCachedFileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"

using platform::Json;

// The stamp is written before the post, so observers receive the entry with its time already set.
// A null entry posts nothing.
void KQReplayDownload::queue(const std::shared_ptr<KQCachedFileModel>& entry, const void* sender) {
    if (!entry) return;
    entry->setDownloadTime(KQUtility::stringFromDate(platform::wallNow(), "yyyy-MM-dd HH:mm:ss").value_or(""));
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFileKey", sender, std::any(entry));
}

// Control runs through up to three stages: the space check, then registration for a guest, then
// the network gate, which is given `queued`. When space is short it returns at once, and neither
// `queued` nor `closed` is called.
void KQReplayDownload::start(const std::shared_ptr<platform::View>& alertHost,
                             std::function<void(const std::shared_ptr<platform::ViewController>&)> present,
                             std::function<void()> queued, std::function<bool()> closed) {
    if (!KQUtility::enoughMemoryForDownload(alertHost)) return;
    // Logged in or not, the Wi-Fi-only rule holds for the download.
    auto gate = [this, queued] {
        // The member holds the gate after this call returns, and a later download replaces it.
        // `queued` is captured by copy because a guest's gate runs only after registration, when
        // start() has long returned.
        checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith(queued, KQCheckNetForMediaPlay::kCacheRefusal);
    };
    if (KQUtility::isLogined()) {
        gate();
        return;
    }
    // The maker may be empty. The placeholder screen is then presented, `done` is handed to
    // nobody, and nothing is queued.
    auto& maker = KQShellScreens::landscapeRegistration();
    auto done = [gate, closed](bool loggedIn) {
        // `closed` is called whatever the login result, and has to come before gate(), which
        // writes to a member through `this`.
        if (!closed()) return;  // the player, and this part with it, has gone
        if (loggedIn) gate();
    };
    auto registration = maker ? maker(done) : nullptr;
    if (present)
        present(std::make_shared<KQNavigationViewController>(registration ? registration
                                                                          : KQShellScreens::missingScreen()));
}

// Builds the record field by field and uses the field count as its completeness test, so adding a
// field means changing the counts below.
std::optional<Json> KQReplayDownload::recordVisit(const std::string& dataId) {
    auto& defaults = platform::UserDefaults::standard();
    Json record = Json::object();
    bool logged = KQUtility::isLogined().has_value();
    if (logged) record["userid"] = KQUtility::userId();
    record["recordtype"] = "video";
    record["appid"] = "1000000";
    std::string client = KQUtility::clientId();
    if (!client.empty()) record["clientid"] = client;
    if (!dataId.empty()) record["dataid"] = dataId;
    // Only clientid and dataid can be left out above. A guest's full record has recordtype, appid,
    // clientid and dataid, which is 4; without a client id it has 3 and is dropped before the
    // stored list is touched.
    if (record.size() != (logged ? 5u : 4u)) return std::nullopt;
    Json pending = defaults.object(KQLogUpload::kVisitStatisticsKey);
    // Anything stored that is not an array, as when no visit is pending yet, gives way to an empty
    // one, so push_back always has an array to extend.
    if (!pending.is_array()) pending = Json::array();
    pending.push_back(record);
    defaults.set(KQLogUpload::kVisitStatisticsKey, pending);
    defaults.synchronize();
    return pending;
}
