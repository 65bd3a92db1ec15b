/*
 * Writes one catalogue entry to a keyed archive and builds it back from one. The encoder and the
 * decoder mirror each other: each key is written and read under the same name and with the same
 * type, so a field that is added, renamed or retyped has to change in both. The keys are a lasting
 * format, since entries stored earlier are read back by these names.
 */
#include "api/models/KQCachedFileModel.h"

void KQCachedFileModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeString("videoId", videoId_);
    coder.encodeString("videoUrl", videoUrl_);
    coder.encodeString("screenshotUrl", screenshotUrl_);
    coder.encodeString("screenshotName", screenshotName_);
    coder.encodeString("videoTitle", videoTitle_);
    coder.encodeString("videoType", videoType_);
    coder.encodeString("videoResolution", videoResolution_);
    coder.encodeString("duration", duration_);
    coder.encodeString("downPosition", downPosition_);
    // The field is 64 bits wide in memory but is stored as 32, so only the low half is kept; 1 to
    // 5 pass unchanged. The decoder widens with the sign: a stored -1 comes back as the largest
    // 64-bit value and is written as -1 again.
    coder.encodeInt32("downStatus", static_cast<int32_t>(downStatus_));
    coder.encodeDouble("downloadProgress", downloadProgress_);
    coder.encodeString("gameId", gameId_);
    coder.encodeString("stadiumId", stadiumId_);
    coder.encodeString("stadiumName", stadiumName_);
    coder.encodeString("downloadTime", downloadTime_);
    coder.encodeDouble("fileTotalSize", fileTotalSize_);
    coder.encodeDouble("fileWrittenSize", fileWrittenSize_);
    coder.encodeString("sportType", sportType_);
    coder.encodeBool("isFavorite", isFavorite_);
    coder.encodeString("makeType", makeType_);
    coder.encodeString("cutVideoType", cutVideoType_);
    coder.encodeString("manualVideoType", manualVideoType_);
    coder.encodeString("videoTime", videoTime_);
}

// Fills a fresh record and judges none of the values, so the caller gets a record even when the
// archive holds odd ones.
std::shared_ptr<KQCachedFileModel> KQCachedFileModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQCachedFileModel>();
    r->videoId_ = coder.decodeString("videoId");
    r->videoUrl_ = coder.decodeString("videoUrl");
    r->screenshotUrl_ = coder.decodeString("screenshotUrl");
    r->screenshotName_ = coder.decodeString("screenshotName");
    r->videoTitle_ = coder.decodeString("videoTitle");
    r->videoType_ = coder.decodeString("videoType");
    r->videoResolution_ = coder.decodeString("videoResolution");
    r->duration_ = coder.decodeString("duration");
    r->downPosition_ = coder.decodeString("downPosition");
    // A state outside 1 to 5 is kept as it was stored.
    r->downStatus_ = static_cast<uint64_t>(static_cast<int64_t>(coder.decodeInt32("downStatus")));
    // Restored as stored; setting it to 0 is the catalogue's start-up reset, not part of decoding.
    r->downloadProgress_ = coder.decodeDouble("downloadProgress");
    r->gameId_ = coder.decodeString("gameId");
    r->stadiumId_ = coder.decodeString("stadiumId");
    r->stadiumName_ = coder.decodeString("stadiumName");
    r->downloadTime_ = coder.decodeString("downloadTime");
    r->fileTotalSize_ = coder.decodeDouble("fileTotalSize");
    r->fileWrittenSize_ = coder.decodeDouble("fileWrittenSize");
    r->sportType_ = coder.decodeString("sportType");
    r->isFavorite_ = coder.decodeBool("isFavorite");
    r->makeType_ = coder.decodeString("makeType");
    r->cutVideoType_ = coder.decodeString("cutVideoType");
    r->manualVideoType_ = coder.decodeString("manualVideoType");
    r->videoTime_ = coder.decodeString("videoTime");
    return r;
}
