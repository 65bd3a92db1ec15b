#include "api/models/KQFootballStaticsModel.h"

using namespace kqmodel;

std::shared_ptr<KQFootballStaticsModel> KQFootballStaticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQFootballStaticsModel>();
    if (const Json* v = present(dict, "eventName")) {
        if (auto text = unescapedText(asText(*v))) r->eventName_ = *text;
    }
    if (const Json* v = present(dict, "teamAEventsCount")) {
        r->teamAEventsCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamBEventsCount")) {
        r->teamBEventsCount_ = asText(*v);
    }
    return r;
}
