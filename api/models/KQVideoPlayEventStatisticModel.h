#pragma once
// One playback or buffering event; nothing makes it.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQVideoPlayEventStatisticModel {
public:
    KQVideoPlayEventStatisticModel() = default;
    // An event of kind `bufferType` with the network type, phone model and
    // client id filled in and the other texts empty.
    static std::shared_ptr<KQVideoPlayEventStatisticModel> initWithBufferType(const std::string& bufferType);
    // {bufferType: "videoType,id,startTime,networkType,loadingTime,
    // mphoneModel,userId,deviceId,definition"}; first turns `definition` into
    // "480P" when it is "标清" and "720P" otherwise (in the record itself);
    // the id is `gameId` for "直播" and `programId` otherwise.
    platform::Json convertSelfToDictionary();

    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, networkType, setNetworkType)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, programId, setProgramId)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, loadingTime, setLoadingTime)
    KQ_FIELD(std::string, mphoneModel, setMphoneModel)
    KQ_FIELD(std::string, userId, setUserId)
    KQ_FIELD(std::string, deviceId, setDeviceId)
    KQ_FIELD(std::string, definition, setDefinition)
    KQ_FIELD(std::string, bufferType, setBufferType)
};
