/*
 * Saves a transfer log record to an archive and restores it, each field being a string stored
 * under its own key. The encoder and the decoder mirror each other: a key has to be spelled the
 * same in both, and a new field needs a line in each. The constructor supplies starting values for
 * new records, and it also runs at the start of decoding, where the archived values then replace
 * them.
 */
#include "api/models/KQVideoTransferLogModel.h"

#include "api/KQApiContext.h"

// The phone model and client id are asked for once, here, and kept as copies in the record. The
// numeric-looking defaults are texts because the archive stores every field as a string.
KQVideoTransferLogModel::KQVideoTransferLogModel() {
    timestamp_ = "";
    version_ = "1";
    logLevel_ = "3";
    appId_ = "1000000";
    phoneM_ = KQApiContext::deviceModel();
    clientId_ = KQApiContext::clientId();
}

// Writes all fields without a condition, so an empty one is archived as an empty string and not
// left out.
void KQVideoTransferLogModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeString("timestamp", timestamp_);
    coder.encodeString("version", version_);
    coder.encodeString("logLevel", logLevel_);
    coder.encodeString("clientId", clientId_);
    coder.encodeString("clientIp", clientIp_);
    coder.encodeString("osVersion", osVersion_);
    coder.encodeString("appId", appId_);
    coder.encodeString("modelId", modelId_);
    coder.encodeString("serviceId", serviceId_);
    coder.encodeString("type", type_);
    coder.encodeString("subType", subType_);
    coder.encodeString("detail", detail_);
    coder.encodeString("duration", duration_);
    coder.encodeString("sessionId", sessionId_);
    coder.encodeString("traceId", traceId_);
    coder.encodeString("userId", userId_);
    coder.encodeString("referer", referer_);
    coder.encodeString("channel", channel_);
    coder.encodeString("request", request_);
    coder.encodeString("response", response_);
    coder.encodeString("browser", browser_);
    coder.encodeString("network", network_);
    // This spelling is the stored key itself, so it can only change together with the matching
    // line in initWithCoder.
    coder.encodeString("streamSpped", streamSpped_);
    coder.encodeString("phoneM", phoneM_);
    coder.encodeString("videoType", videoType_);
    coder.encodeString("videoStd", videoStd_);
}

// Creates a default record and then assigns every field from the archive. The constructor's
// defaults are therefore no fallback: whatever decodeString returns replaces them. A restored
// record thus carries the phone model and client id that were archived, not those of the device
// reading it.
std::shared_ptr<KQVideoTransferLogModel> KQVideoTransferLogModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQVideoTransferLogModel>();
    r->timestamp_ = coder.decodeString("timestamp");
    r->version_ = coder.decodeString("version");
    r->logLevel_ = coder.decodeString("logLevel");
    r->clientId_ = coder.decodeString("clientId");
    r->clientIp_ = coder.decodeString("clientIp");
    r->osVersion_ = coder.decodeString("osVersion");
    r->appId_ = coder.decodeString("appId");
    r->modelId_ = coder.decodeString("modelId");
    r->serviceId_ = coder.decodeString("serviceId");
    r->type_ = coder.decodeString("type");
    r->subType_ = coder.decodeString("subType");
    r->detail_ = coder.decodeString("detail");
    r->duration_ = coder.decodeString("duration");
    r->sessionId_ = coder.decodeString("sessionId");
    r->traceId_ = coder.decodeString("traceId");
    r->userId_ = coder.decodeString("userId");
    r->referer_ = coder.decodeString("referer");
    r->channel_ = coder.decodeString("channel");
    r->request_ = coder.decodeString("request");
    r->response_ = coder.decodeString("response");
    r->browser_ = coder.decodeString("browser");
    r->network_ = coder.decodeString("network");
    r->streamSpped_ = coder.decodeString("streamSpped");
    r->phoneM_ = coder.decodeString("phoneM");
    r->videoType_ = coder.decodeString("videoType");
    r->videoStd_ = coder.decodeString("videoStd");
    return r;
}
