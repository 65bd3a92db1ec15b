#pragma once
// The replay player's download: the checks before a video is cached (free
// space, sign-in through the registration screen, the Wi-Fi-only rule of the
// network gate), the queuing of the offline catalogue entry the player hands
// over, and the visit record each opening leaves.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform
class KQCachedFileModel;
class KQCheckNetForMediaPlay;

class KQReplayDownload {
public:
    // Runs the checks and, when they pass, `queued` runs (the player hands
    // the entry it took when the download was asked for to `queue` and hides
    // its download button). A
    // guest registers first on the registration screen (the one for an
    // opener in landscape), which `present`
    // shows over the player; `closed` runs when that screen has gone,
    // registered or not, and says whether the player (which holds this
    // part) is still there. Alerts show on `alertHost`.
    void start(const std::shared_ptr<platform::View>& alertHost,
               std::function<void(const std::shared_ptr<platform::ViewController>&)> present,
               std::function<void()> queued, std::function<bool()> closed);
    // Queues `entry`, waiting to be downloaded, stamped with the time it was
    // queued: the shell's download glue hears "KQ_CacheVideoFileKey" from
    // `sender` with the entry.
    void queue(const std::shared_ptr<KQCachedFileModel>& entry, const void* sender);
    // Adds a visit record of the video `videoId` to the pending records and
    // gives them all, when it was complete (a record missing a value is
    // dropped: none).
    static std::optional<platform::Json> recordVisit(const std::string& videoId);

    // A video that played to its end keeps its picture and times on screen
    // while the player moves on, until the next video shows its own: the
    // player keeps its entry here meanwhile and forgets it once another
    // video shows, fails, or is chosen.
    void keepShown(std::shared_ptr<KQCachedFileModel> entry) { shown_ = std::move(entry); }
    void forgetShown() { shown_.reset(); }
    // The entry of the video on screen: the one kept, else `current` (the
    // player's own video).
    std::shared_ptr<KQCachedFileModel> entryOnScreen(std::shared_ptr<KQCachedFileModel> current) const {
        return shown_ ? shown_ : std::move(current);
    }

    // The network gate of the last download asked for.
    const std::shared_ptr<KQCheckNetForMediaPlay>& checkNetForMediaPlayer() const { return checkNetForMediaPlayer_; }

private:
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
    std::shared_ptr<KQCachedFileModel> shown_;
};
