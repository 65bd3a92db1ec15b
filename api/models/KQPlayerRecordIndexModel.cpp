/*
 * Reads a user's record index from JSON and formats its playing time. Counts get their defaults
 * before the table runs, while a sport's totals get theirs inside the reader of that sport's
 * object. The playing time is kept as text in minutes; playingTimeText turns such text into hours
 * and minutes, and playingTimeUnits finds the unit letters in the result, so the two must agree on
 * its shapes.
 */
#include "api/models/KQPlayerRecordIndexModel.h"

#include <cstdlib>

using namespace kqmodel;

namespace {

// A career total: its text, or `fallback` when it is missing.
std::string total(const Json& object, const char* key, const char* fallback) {
    // A null pointer from present selects the fallback.
    const Json* v = present(object, key);
    return v ? asText(*v) : std::string(fallback);
}

}  // namespace

std::shared_ptr<KQPlayerRecordIndexModel> KQPlayerRecordIndexModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerRecordIndexModel>();
    // Counts that are missing read as 0.
    r->teamsCount_ = r->videoCount_ = r->gamesCountUnEnd_ = r->gamesCountEnd_ = Json(0);
    // The defaults above must come first; set after the fill, they would overwrite the counts just
    // read.
    static const FieldTable<KQPlayerRecordIndexModel> table = {
        {"teamsCount", read::value<&KQPlayerRecordIndexModel::teamsCount_>},
        {"videoCount", read::value<&KQPlayerRecordIndexModel::videoCount_>},
        {"gamesCountUnEnd", read::value<&KQPlayerRecordIndexModel::gamesCountUnEnd_>},
        {"gamesCountEnd", read::value<&KQPlayerRecordIndexModel::gamesCountEnd_>},
        {"videoList", [](KQPlayerRecordIndexModel& r, const Json& v) { r.videoListArray_ = recordsFrom<Model>(v); }},
        // Both fill the win and loss sums; the football's, read later, win.
        {"basketballCareerMax",
         [](KQPlayerRecordIndexModel& r, const Json& v) {
             r.goOnSum_ = total(v, "goOnSum", "0");
             r.scoreMax_ = total(v, "scoreMax", "0");
             r.backboardMax_ = total(v, "backboardMax", "0");
             r.assistMax_ = total(v, "assistMax", "0");
             r.stealMax_ = total(v, "stealMax", "0");
             r.blockingMax_ = total(v, "blockingMax", "0");
             r.efficiencyMax_ = total(v, "efficiencyMax", "0");
             r.scoreAvg_ = total(v, "scoreAvg", "0");
             r.backboardAvg_ = total(v, "backboardAvg", "0");
             r.assistAvg_ = total(v, "assistAvg", "0");
             r.winRondaSum_ = total(v, "winRondaSum", "0");
             r.loseRondaSum_ = total(v, "loseRondaSum", "0");
         }},
        {"footballCareerSum",
         [](KQPlayerRecordIndexModel& r, const Json& v) {
             // Empty rather than "0" when missing, though playingTimeText shows both as "00min".
             r.playingTimeSum_ = total(v, "playingTimeSum", "");
             r.winRondaSum_ = total(v, "winRondaSum", "0");
             r.loseRondaSum_ = total(v, "loseRondaSum", "0");
             r.goalSum_ = total(v, "goalSum", "0");
             r.shootingOnSum_ = total(v, "shootingOnSum", "0");
             r.shootingSum_ = total(v, "shootingSum", "0");
             r.passBallSum_ = total(v, "passBallSum", "0");
             r.assistSum_ = total(v, "assistSum", "0");
             r.shootingGoalRateSum_ = total(v, "shootingGoalRateSum", "0");
             r.interceptOkRate_ = total(v, "interceptOkRate", "0");
             r.firstGoOnSum_ = total(v, "firstGoOnSum", "0");
             // The basketball reader fills this one too, so with both objects present its value is
             // replaced, even by "0" when the football object lacks the key.
             r.goOnSum_ = total(v, "goOnSum", "0");
         }},
    };
    table.fill(*r, dict);
    return r;
}

platform::Json KQPlayerRecordIndexModel::filterDic(const platform::Json& dict) { return nullsAsEmptyText(dict); }

namespace {
std::string twoDigits(long long n) { return n <= 9 ? "0" + std::to_string(n) : std::to_string(n); }
}  // namespace

std::string KQPlayerRecordIndexModel::playingTimeText(const std::string& minutes) {
    if (minutes.empty()) return "00min";
    // Reads the leading whole number: "95.5" gives 95, shown as "01h35min", and text without one
    // gives 0.
    const long long m = std::atoll(minutes.c_str());
    const long long h = m / 60;
    const std::string hours = twoDigits(h);
    const std::string rest = twoDigits(m - 60 * h);
    if (hours == "00") return rest + "min";
    // Three digits mean 100 hours or more, and the minutes are dropped: 6005 gives "100h".
    if (hours.size() >= 3) return hours + "h";
    return hours + "h" + rest + "min";
}

std::vector<std::pair<size_t, size_t>> KQPlayerRecordIndexModel::playingTimeUnits(const std::string& text) {
    // The texts are ASCII: characters and bytes count alike.
    const size_t n = text.size();
    // Must precede the length checks: "1000h" has five characters, like "05min", but its unit is
    // the single last letter.
    if (text.find('h') != std::string::npos && text.find("min") == std::string::npos && n > 0) return {{n - 1, 1}};
    if (n == 5) return {{2, 3}};
    // In "01h05min" the h stands at 2 and min starts at 5.
    if (n == 8) return {{2, 1}, {5, 3}};
    return {};
}
