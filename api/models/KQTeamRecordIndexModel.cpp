#include "api/models/KQTeamRecordIndexModel.h"

using namespace kqmodel;

std::shared_ptr<KQTeamRecordIndexModel> KQTeamRecordIndexModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamRecordIndexModel>();
    if (!dict.is_object()) return r;
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = *it;
        if (key == "gamesCountEnd") {
            r->gamesCountEnd_ = value;
        } else if (key == "gamesCountUnEnd") {
            r->gamesCountUnEnd_ = value;
        } else if (key == "isTeamIncludeMe") {
            r->isTeamIncludeMe_ = value;
        } else if (key == "team") {
            r->team_ = value;
        } else if (key == "teamRecordSum") {
            r->teamRecordSum_ = value;
        } else if (key == "videoTotalCount") {
            r->videoTotalCount_ = asInteger(value);
        } else if (key == "games") {
            r->games_ = value;
        } else if (key == "players") {
            r->players_ = recordsFrom<KQPlayerModel>(value);
        } else if (key == "wrappers") {
            r->wrappers_ = recordsFrom<KQVideoWrapperModel>(value);
        } else {
            r->setValue(value, key);
        }
    }
    return r;
}
