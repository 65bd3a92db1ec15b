#include "api/models/KQGameNodeScoresModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQGameNodeScoresModel> KQGameNodeScoresModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameNodeScoresModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQGameNodeScoresModel> table = {
        {"competitionNode", read::text<&KQGameNodeScoresModel::competitionNode_>},
        {"endAbsoluteTime", read::text<&KQGameNodeScoresModel::endAbsoluteTime_>},
        {"endTime", read::real<&KQGameNodeScoresModel::endTime_>},
        {"startAbsoluteTime", read::text<&KQGameNodeScoresModel::startAbsoluteTime_>},
        {"startTime", read::real<&KQGameNodeScoresModel::startTime_>},
        {"teamAScore", read::integer<&KQGameNodeScoresModel::teamAScore_>},
        {"teamBScore", read::integer<&KQGameNodeScoresModel::teamBScore_>},
    };
    table.fill(*r, dict);
    return r;
}
