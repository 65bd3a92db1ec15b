#include "api/models/KQVideoWrapperModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQVideoWrapperModel> KQVideoWrapperModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideoWrapperModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQVideoWrapperModel> table = {
        {"gameId", read::text<&KQVideoWrapperModel::gameId_>},
        {"isPack", [](KQVideoWrapperModel& r, const Json& v) { r.isPack_ = flagUnlessZero(v); }},
        {"video", [](KQVideoWrapperModel& r, const Json& v) { r.video_ = recordFrom<KQGameClipsModel>(v); }},
        {"videoPackCount", read::text<&KQVideoWrapperModel::videoPackCount_>},
        {"videoPackTitle", read::text<&KQVideoWrapperModel::videoPackTitle_>},
    };
    table.fill(*r, dict);
    return r;
}
