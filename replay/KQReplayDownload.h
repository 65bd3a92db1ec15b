#pragma once
// The replay player's download: the checks before a video is cached (free
// space, sign-in through the registration screen, the Wi-Fi-only rule of the
// network gate), the offline catalogue entry the player fills for the
// download engine, and the visit record each opening leaves.

#include <memory>
#include <string>

class KQCachedFileModel;
class KQCheckNetForMediaPlay;
class KQRecoderViewController;

class KQReplayDownload {
public:
    // Runs the checks for `screen`'s video and, when they pass, has the
    // screen send its entry to the download engine and hide its download
    // button.
    void start(KQRecoderViewController& screen);
    // The catalogue entry of the video `screen` plays, at its chosen
    // definition, waiting to be downloaded.
    static std::shared_ptr<KQCachedFileModel> entryFor(const KQRecoderViewController& screen);
    // Adds a visit record of the video `videoId` to the pending records and,
    // on Wi-Fi, uploads them.
    static void recordVisit(const std::string& videoId);

    // The network gate of the last download asked for.
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;
};
