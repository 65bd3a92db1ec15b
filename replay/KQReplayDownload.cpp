// The replay player's download and visit record.

#include "replay/KQReplayDownload.h"

#include "api/KQLogUpload.h"
#include "api/models/KQCachedFileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "replay/KQRecoderViewController.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"

using platform::Json;

std::shared_ptr<KQCachedFileModel> KQReplayDownload::entryFor(const KQRecoderViewController& screen) {
    auto e = std::make_shared<KQCachedFileModel>();
    e->setVideoId(screen.videoId());
    std::string address = screen.url().value_or("");
    if (screen.lastChooseHDDefintion() == std::string(KQRecoderViewController::kHighDefinition) &&
        screen.highQuietyUrl() && !screen.highQuietyUrl()->empty())
        address = *screen.highQuietyUrl();
    e->setVideoUrl(address);
    e->setScreenshotUrl(screen.snapShot().value_or(""));
    e->setScreenshotName(screen.recoderTitle());
    e->setVideoTitle(screen.recoderTitle());
    e->setVideoType(screen.videoType());
    e->setMakeType(screen.makeType());
    e->setCutVideoType(screen.cutVideoType());
    e->setManualVideoType(screen.manualVideoType());
    e->setIsFavorite(screen.isCollect());
    if (!screen.videoType().empty()) e->setSportType(screen.videoType());
    e->setVideoResolution(screen.lastChooseHDDefintion().value_or(""));
    e->setVideoTime(screen.videoTime().value_or(""));
    e->setFileTotalSize(0);
    e->setFileWrittenSize(0);
    e->setDuration(std::to_string(screen.videoDuration()));
    e->setDownPosition("0");
    e->setDownStatus(2);
    e->setGameId(screen.gameID());
    e->setStadiumId(screen.stadiumId().value_or(""));
    e->setStadiumName(screen.stadiumName());
    e->setDownloadTime(KQUtility::stringFromDate(platform::wallNow(), "yyyy-MM-dd HH:mm:ss").value_or(""));
    return e;
}

void KQReplayDownload::start(platform::ViewController& screen, const std::shared_ptr<platform::View>& alertHost,
                             std::function<void()> queue, std::function<bool()> closed) {
    if (!KQUtility::enoughMemoryForDownload(alertHost)) return;
    // Logged in or not, the Wi-Fi-only rule holds for the download.
    auto gate = [this, queue] {
        checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith(queue, KQCheckNetForMediaPlay::kCacheRefusal);
    };
    if (KQUtility::isLogined()) {
        gate();
        return;
    }
    KQUtility::setShouldOrientationAll(false);
    auto& maker = KQShellScreens::registration();
    // (The player turns back to landscape as it appears again.)
    auto done = [gate, closed](bool loggedIn) {
        if (!closed()) return;  // the player, and this part with it, has gone
        if (loggedIn) gate();
    };
    auto registration = maker ? maker(done) : nullptr;
    screen.presentViewController(
        std::make_shared<KQNavigationViewController>(registration ? registration : KQShellScreens::missingScreen()),
        true);
}

void KQReplayDownload::recordVisit(const std::string& dataId) {
    auto& defaults = platform::UserDefaults::standard();
    Json record = Json::object();
    bool logged = KQUtility::isLogined().has_value();
    if (logged) record["userid"] = KQUtility::userId();
    record["recordtype"] = "video";
    record["appid"] = "1000000";
    std::string client = KQUtility::clientId();
    if (!client.empty()) record["clientid"] = client;
    if (!dataId.empty()) record["dataid"] = dataId;
    if (record.size() != (logged ? 5u : 4u)) return;
    Json pending = defaults.object(KQLogUpload::kVisitStatisticsKey);
    if (!pending.is_array()) pending = Json::array();
    pending.push_back(record);
    defaults.set(KQLogUpload::kVisitStatisticsKey, pending);
    defaults.synchronize();
    if (!pending.empty() && KQUtility::isWifi()) KQLogUpload::uploadVisitRecords();
}
