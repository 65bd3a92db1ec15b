#include "api/models/KQBarrageModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQBarrageModel> KQBarrageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBarrageModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQBarrageModel> table = {
        {"AbsoluteTime", read::text<&KQBarrageModel::AbsoluteTime_>},
        {"ColorID", read::integer<&KQBarrageModel::ColorID_>},
        {"Content", read::text<&KQBarrageModel::Content_>},
        {"CreatedTime", read::text<&KQBarrageModel::CreatedTime_>},
        {"Creator", read::text<&KQBarrageModel::Creator_>},
        {"ID", read::integer<&KQBarrageModel::ID_>},
        {"RelativeTime", read::integer<&KQBarrageModel::RelativeTime_>},
        {"videoID", read::integer<&KQBarrageModel::videoID_>},
    };
    table.fill(*r, dict);
    r->isMine_ = false;
    return r;
}

bool KQBarrageModel::isNotNull(const platform::Json& dict, const std::string& key) const {
    return kqmodel::isNotNull(dict, key);
}
