#include "api/models/KQPlayerCareerModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQPlayerCareerModel> KQPlayerCareerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerCareerModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQPlayerCareerModel> table = {
        {"careerDate", read::text<&KQPlayerCareerModel::careerDate_>},
        {"careerDesc", read::text<&KQPlayerCareerModel::careerDesc_>},
        {"careerTemplateId",
         [](KQPlayerCareerModel& r, const Json& v) {
             r.careerTemplateId_ = static_cast<int32_t>(asInteger(v));  // taken in the 32-bit range
         }},
        {"id", read::text<&KQPlayerCareerModel::Id_>},
    };
    table.fill(*r, dict);
    return r;
}
