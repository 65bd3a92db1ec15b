#include "api/models/KQPlayerRecordIndexModel.h"

#include <cstdlib>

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

namespace {
std::string twoDigits(long long n) { return n <= 9 ? "0" + std::to_string(n) : std::to_string(n); }
}  // namespace

std::string KQPlayerRecordIndexModel::playingTimeText(const std::string& minutes) {
    if (minutes.empty()) return "00min";
    const long long m = std::atoll(minutes.c_str());
    const long long h = m / 60;
    const std::string hours = twoDigits(h);
    const std::string rest = twoDigits(m - 60 * h);
    if (hours == "00") return rest + "min";
    if (hours.size() >= 3) return hours + "h";
    return hours + "h" + rest + "min";
}

std::vector<std::pair<size_t, size_t>> KQPlayerRecordIndexModel::playingTimeUnits(const std::string& text) {
    // The texts are ASCII: characters and bytes count alike.
    const size_t n = text.size();
    if (text.find('h') != std::string::npos && text.find("min") == std::string::npos && n > 0) return {{n - 1, 1}};
    if (n == 5) return {{2, 3}};
    if (n == 8) return {{2, 1}, {5, 3}};
    return {};
}
