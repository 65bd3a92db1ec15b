/*
 * Describes one playback event as a single line of text. The network type, phone model and client
 * id are taken from KQApiContext at creation, and the remaining texts have to be set before the
 * conversion.
 */
#include "api/models/KQVideoPlayEventStatisticModel.h"

#include "api/KQApiContext.h"

std::shared_ptr<KQVideoPlayEventStatisticModel> KQVideoPlayEventStatisticModel::initWithBufferType(
    const std::string& bufferType) {
    auto r = std::make_shared<KQVideoPlayEventStatisticModel>();
    r->bufferType_ = bufferType;
    r->networkType_ = KQApiContext::networkType();
    r->mphoneModel_ = KQApiContext::deviceModel();
    r->deviceId_ = KQApiContext::clientId();
    return r;
}

platform::Json KQVideoPlayEventStatisticModel::convertSelfToDictionary() {
    definition_ = definition_ == "标清" ? "480P" : "720P";
    const std::string& id = videoType_ == "直播" ? gameId_ : programId_;
    // Values are told apart by position alone, so an empty one still keeps its comma. With only
    // videoType "直播", gameId "7" and definition "标清" set, the line is "直播,7,,,,,,,480P".
    std::string line = videoType_ + "," + id + "," + startTime_ + "," + networkType_ + "," + loadingTime_ + "," +
                       mphoneModel_ + "," + userId_ + "," + deviceId_ + "," + definition_;
    platform::Json out = platform::Json::object();
    out[bufferType_] = line;
    return out;
}
