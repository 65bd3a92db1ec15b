#pragma once
// One entry of a venue's services ("businessList"): what it offers and
// whether it is ready.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQBusinessModel {
public:
    KQBusinessModel() = default;
    // A record from one JSON object; any other value gives an empty record.
    static std::shared_ptr<KQBusinessModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, businessType, setBusinessType)
    KQ_FIELD(std::string, isReady, setIsReady)
    KQ_FIELD(std::string, hasReady, setHasReady)

public:
    // The live-video service ("直播").
    bool isLive() const { return businessType_ == "直播"; }
    // The live-video service, ready ("isReady" or "hasReady" "1").
    bool isReadyLive() const { return isLive() && (isReady_ == "1" || hasReady_ == "1"); }
};
