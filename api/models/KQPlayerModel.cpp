#include "api/models/KQPlayerModel.h"

using namespace kqmodel;

std::shared_ptr<KQPlayerModel> KQPlayerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerModel>();
    if (const Json* v = present(dict, "playerName")) {
        if (auto text = unescapedText(asText(*v))) r->playerName_ = *text;
    }
    if (const Json* v = present(dict, "playerId")) {
        r->playerId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerNumber")) {
        r->playerNumber_ = asText(*v);
    }
    if (const Json* v = present(dict, "logoUrl")) {
        r->logoUrl_ = asText(*v);
    }
    if (const Json* v = present(dict, "isManager")) {
        r->isManager_ = asText(*v);
    }
    if (const Json* v = present(dict, "isMe")) {
        r->isMe_ = flagUnlessZero(*v);
    }
    if (const Json* v = present(dict, "isCreator")) {
        r->isCreator_ = flagUnlessZero(*v);
    }
    if (const Json* v = present(dict, "phoneNumber")) {
        r->phoneNumber_ = asText(*v);
    }
    if (const Json* v = present(dict, "team")) {
        r->team_ = *v;
    }
    return r;
}
