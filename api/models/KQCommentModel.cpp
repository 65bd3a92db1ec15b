#include "api/models/KQCommentModel.h"

using namespace kqmodel;

std::shared_ptr<KQCommentModel> KQCommentModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCommentModel>();
    if (const Json* v = present(dict, "content")) {
        r->content_ = asText(*v);
    }
    if (const Json* v = present(dict, "createTime")) {
        r->createTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "alias")) {
        r->alias_ = asText(*v);
    }
    if (const Json* v = present(dict, "userId")) {
        r->userId_ = asText(*v);
    }
    if (const Json* v = present(dict, "deviceId")) {
        r->deviceId_ = asText(*v);
    }
    if (const Json* v = present(dict, "isEssence")) {
        r->isEssence_ = asText(*v);
    }
    if (const Json* v = present(dict, "isShield")) {
        r->isShield_ = asText(*v);
    }
    if (const Json* v = present(dict, "commentType")) {
        r->commentType_ = asText(*v);
    }
    if (const Json* v = present(dict, "bizId")) {
        r->bizId_ = asText(*v);
    }
    if (const Json* v = present(dict, "bizName")) {
        r->bizName_ = asText(*v);
    }
    if (const Json* v = present(dict, "absoluteTime")) {
        r->absoluteTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "commentId")) {
        r->commentId_ = asText(*v);
    }
    if (const Json* v = present(dict, "photoUrl")) {
        r->photoUrl_ = asText(*v);
    }
    return r;
}
