#include "api/models/KQPushMsgModel.h"

using namespace kqmodel;

std::shared_ptr<KQPushMsgModel> KQPushMsgModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPushMsgModel>();
    if (const Json* v = present(dict, "gameId")) {
        r->gameId_ = asText(*v);
    }
    if (const Json* v = present(dict, "bizId")) {
        r->bizId_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoId")) {
        r->videoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamId")) {
        r->teamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerId")) {
        r->playerId_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamName")) {
        r->teamName_ = asText(*v);
    }
    return r;
}
