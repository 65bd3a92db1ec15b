#pragma once
// The replay player's download: the checks before a video is cached (free
// space, sign-in through the registration screen, the Wi-Fi-only rule of the
// network gate), the offline catalogue entry the player fills for the
// download engine, and the visit record each opening leaves.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class View;
class ViewController;
}  // namespace platform
class KQCachedFileModel;
class KQCheckNetForMediaPlay;
class KQRecoderViewController;

class KQReplayDownload {
public:
    // Runs the checks for the video `screen` plays and, when they pass,
    // `queue` runs (the player sends its entry to the download engine and
    // hides its download button). A guest registers first on the
    // registration screen, which `screen` presents; `closed` runs when that
    // screen has gone, registered or not, and says whether `screen` (which
    // holds this part) is still there. Alerts show on `alertHost`.
    void start(platform::ViewController& screen, const std::shared_ptr<platform::View>& alertHost,
               std::function<void()> queue, std::function<bool()> closed);
    // The catalogue entry of the video `screen` plays, at its chosen
    // definition, waiting to be downloaded.
    static std::shared_ptr<KQCachedFileModel> entryFor(const KQRecoderViewController& screen);
    // Adds a visit record of the video `videoId` to the pending records and,
    // on Wi-Fi, uploads them.
    static void recordVisit(const std::string& videoId);

    // The network gate of the last download asked for.
    const std::shared_ptr<KQCheckNetForMediaPlay>& checkNetForMediaPlayer() const { return checkNetForMediaPlayer_; }

private:
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
};
