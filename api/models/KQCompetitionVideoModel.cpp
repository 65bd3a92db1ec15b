#include "api/models/KQCompetitionVideoModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQCompetitionVideoModel> KQCompetitionVideoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionVideoModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQCompetitionVideoModel> table = {
        {"cutVideoType", read::text<&KQCompetitionVideoModel::cutVideoType_>},
        {"date", read::text<&KQCompetitionVideoModel::date_>},
        {"makeType", read::text<&KQCompetitionVideoModel::makeType_>},
        {"manualVideoType", read::text<&KQCompetitionVideoModel::manualVideoType_>},
        {"screenshot", read::text<&KQCompetitionVideoModel::screenshot_>},
        {"startTime", read::text<&KQCompetitionVideoModel::startTime_>},
        {"title", read::text<&KQCompetitionVideoModel::title_>},
        {"videoId", read::text<&KQCompetitionVideoModel::videoId_>},
        {"videoPaths",
         [](KQCompetitionVideoModel& r, const Json& v) { r.videoPaths_ = recordsFrom<KQVideoPathModel>(v); }},
        {"viewCount", read::text<&KQCompetitionVideoModel::viewCount_>},
    };
    table.fill(*r, dict);
    return r;
}
