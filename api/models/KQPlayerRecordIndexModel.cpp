#include "api/models/KQPlayerRecordIndexModel.h"

using namespace kqmodel;

std::shared_ptr<KQPlayerRecordIndexModel> KQPlayerRecordIndexModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerRecordIndexModel>();
    auto count = [&](const char* key) {
        const Json* v = present(dict, key);
        return v ? *v : Json(0);
    };
    r->teamsCount_ = count("teamsCount");
    r->videoCount_ = count("videoCount");
    r->gamesCountUnEnd_ = count("gamesCountUnEnd");
    r->gamesCountEnd_ = count("gamesCountEnd");
    if (const Json* v = present(dict, "videoList")) r->videoListArray_ = recordsFrom<Model>(*v);

    auto total = [](const Json& object, const char* key, const char* fallback) {
        const Json* v = present(object, key);
        return v ? asText(*v) : std::string(fallback);
    };
    if (const Json* b = present(dict, "basketballCareerMax")) {
        r->goOnSum_ = total(*b, "goOnSum", "0");
        r->scoreMax_ = total(*b, "scoreMax", "0");
        r->backboardMax_ = total(*b, "backboardMax", "0");
        r->assistMax_ = total(*b, "assistMax", "0");
        r->stealMax_ = total(*b, "stealMax", "0");
        r->blockingMax_ = total(*b, "blockingMax", "0");
        r->efficiencyMax_ = total(*b, "efficiencyMax", "0");
        r->scoreAvg_ = total(*b, "scoreAvg", "0");
        r->backboardAvg_ = total(*b, "backboardAvg", "0");
        r->assistAvg_ = total(*b, "assistAvg", "0");
        r->winRondaSum_ = total(*b, "winRondaSum", "0");
        r->loseRondaSum_ = total(*b, "loseRondaSum", "0");
    }
    if (const Json* f = present(dict, "footballCareerSum")) {
        r->playingTimeSum_ = total(*f, "playingTimeSum", "");
        r->winRondaSum_ = total(*f, "winRondaSum", "0");
        r->loseRondaSum_ = total(*f, "loseRondaSum", "0");
        r->goalSum_ = total(*f, "goalSum", "0");
        r->shootingOnSum_ = total(*f, "shootingOnSum", "0");
        r->shootingSum_ = total(*f, "shootingSum", "0");
        r->passBallSum_ = total(*f, "passBallSum", "0");
        r->assistSum_ = total(*f, "assistSum", "0");
        r->shootingGoalRateSum_ = total(*f, "shootingGoalRateSum", "0");
        r->interceptOkRate_ = total(*f, "interceptOkRate", "0");
        r->firstGoOnSum_ = total(*f, "firstGoOnSum", "0");
        r->goOnSum_ = total(*f, "goOnSum", "0");
    }
    return r;
}

platform::Json KQPlayerRecordIndexModel::filterDic(const platform::Json& dict) {
    Json out = Json::object();
    if (!dict.is_object()) return out;
    for (auto it = dict.begin(); it != dict.end(); ++it) out[it.key()] = it->is_null() ? Json("") : *it;
    return out;
}
