#pragma once
// One entry of the offline catalogue (a cached replay or clip), archived
// under keys equal to its field names. Download states (`downStatus`):
// 1 waiting, 2 downloading, 3 paused, 4 failed, 5 finished; sizes in
// megabytes.

#include <cstdint>
#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQCachedFileModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQCachedFileModel";
    enum DownStatus : uint64_t { kWaiting = 1, kDownloading = 2, kPaused = 3, kFailed = 4, kFinished = 5 };

    KQCachedFileModel() = default;
    static std::shared_ptr<KQCachedFileModel> initWithCoder(const platform::ArchiveDecoder& coder);
    std::string archiveClassName() const override { return kClassName; }
    // The 23 fields under their names: texts, `downStatus` as a 32-bit
    // integer, the progress and the sizes as reals, `isFavorite` as a flag.
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;
    // A separate entry with the same values.
    std::shared_ptr<KQCachedFileModel> copy() const { return std::make_shared<KQCachedFileModel>(*this); }

    KQ_FIELD(std::string, videoId, setVideoId)
    KQ_FIELD(std::string, videoUrl, setVideoUrl)
    KQ_FIELD(std::string, screenshotUrl, setScreenshotUrl)
    KQ_FIELD(std::string, screenshotName, setScreenshotName)
    KQ_FIELD(std::string, videoTitle, setVideoTitle)
    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, videoResolution, setVideoResolution)
    KQ_FIELD(std::string, duration, setDuration)
    KQ_FIELD(std::string, downPosition, setDownPosition)
    KQ_FIELD(uint64_t, downStatus, setDownStatus)
    KQ_FIELD(double, downloadProgress, setDownloadProgress)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, stadiumId, setStadiumId)
    KQ_FIELD(std::string, stadiumName, setStadiumName)
    KQ_FIELD(std::string, downloadTime, setDownloadTime)
    KQ_FIELD(double, fileTotalSize, setFileTotalSize)
    KQ_FIELD(double, fileWrittenSize, setFileWrittenSize)
    KQ_FIELD(std::string, sportType, setSportType)
    KQ_FIELD(bool, isFavorite, setIsFavorite)
    KQ_FIELD(std::string, makeType, setMakeType)
    KQ_FIELD(std::string, cutVideoType, setCutVideoType)
    KQ_FIELD(std::string, manualVideoType, setManualVideoType)
    KQ_FIELD(std::string, videoTime, setVideoTime)
};
