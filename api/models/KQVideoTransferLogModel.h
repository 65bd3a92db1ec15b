#pragma once
// One record of the video transfer log, archived with each field under its
// own name. Nothing makes it (the streaming engine keeps dictionaries).

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQVideoTransferLogModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQVideoTransferLogModel";
    // `version` "1", `logLevel` "3", `appId` "1000000", `phoneM` the phone's
    // model name, `clientId` the client id; the others empty.
    KQVideoTransferLogModel();
    static std::shared_ptr<KQVideoTransferLogModel> initWithCoder(const platform::ArchiveDecoder& coder);
    std::string archiveClassName() const override { return kClassName; }
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;

    KQ_FIELD(std::string, timestamp, setTimestamp)
    KQ_FIELD(std::string, version, setVersion)
    KQ_FIELD(std::string, logLevel, setLogLevel)
    KQ_FIELD(std::string, clientId, setClientId)
    KQ_FIELD(std::string, clientIp, setClientIp)
    KQ_FIELD(std::string, osVersion, setOsVersion)
    KQ_FIELD(std::string, appId, setAppId)
    KQ_FIELD(std::string, modelId, setModelId)
    KQ_FIELD(std::string, serviceId, setServiceId)
    KQ_FIELD(std::string, type, setType)
    KQ_FIELD(std::string, subType, setSubType)
    KQ_FIELD(std::string, detail, setDetail)
    KQ_FIELD(std::string, duration, setDuration)
    KQ_FIELD(std::string, sessionId, setSessionId)
    KQ_FIELD(std::string, traceId, setTraceId)
    KQ_FIELD(std::string, userId, setUserId)
    KQ_FIELD(std::string, referer, setReferer)
    KQ_FIELD(std::string, channel, setChannel)
    KQ_FIELD(std::string, request, setRequest)
    KQ_FIELD(std::string, response, setResponse)
    KQ_FIELD(std::string, browser, setBrowser)
    KQ_FIELD(std::string, network, setNetwork)
    KQ_FIELD(std::string, streamSpped, setStreamSpped)
    KQ_FIELD(std::string, phoneM, setPhoneM)
    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, videoStd, setVideoStd)
};
