/*
 * Turns one entry of a venue's video list into a record through a static table of keys and
 * readers. Plain values become text whatever type they were sent in, the favourite mark becomes a
 * flag, the clips stay raw JSON, and the video paths become records of their own. The key "id"
 * lands in ID_, which the header's content key relies on.
 */
#include "api/models/KQVideosModel.h"

#include <string_view>

using namespace kqmodel;

// The table is built on the first call and shared by later ones; it holds no record, as the one to
// fill is passed in each time.
std::shared_ptr<KQVideosModel> KQVideosModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideosModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQVideosModel> table = {
        {"clips", read::value<&KQVideosModel::clips_>},
        {"courtId", read::text<&KQVideosModel::courtId_>},
        {"courtName", read::text<&KQVideosModel::courtName_>},
        {"custActionType", read::text<&KQVideosModel::custActionType_>},
        {"cutVideoType", read::text<&KQVideosModel::cutVideoType_>},
        {"date", read::text<&KQVideosModel::date_>},
        {"endTime", read::text<&KQVideosModel::endTime_>},
        {"hotValue", read::text<&KQVideosModel::hotValue_>},
        {"id", read::text<&KQVideosModel::ID_>},
        {"isFavourite", read::flag<&KQVideosModel::isFavourite_>},
        {"makeType", read::text<&KQVideosModel::makeType_>},
        {"manualVideoType", read::text<&KQVideosModel::manualVideoType_>},
        {"path", read::text<&KQVideosModel::path_>},
        {"screenshot", read::text<&KQVideosModel::screenshot_>},
        {"snapshot", read::text<&KQVideosModel::snapshot_>},
        {"startTime", read::text<&KQVideosModel::startTime_>},
        {"timeLength", read::text<&KQVideosModel::timeLength_>},
        {"title", read::text<&KQVideosModel::title_>},
        {"top", read::text<&KQVideosModel::top_>},
        {"type", read::text<&KQVideosModel::type_>},
        {"videoPaths", [](KQVideosModel& r, const Json& v) { r.videoPaths_ = recordsFrom<KQVideoPathModel>(v); }},
        {"videoType", read::text<&KQVideosModel::videoType_>},
        {"viewCount", read::text<&KQVideosModel::viewCount_>},
    };
    // For {"id": 15, "clips": null} this sets ID_ to "15" and leaves clips_ at its default.
    table.fill(*r, dict);
    return r;
}
