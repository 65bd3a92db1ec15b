#include "api/models/KQRulesModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQRulesModel> KQRulesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQRulesModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQRulesModel> table = {
        {"keyCnName", read::text<&KQRulesModel::KeyCnName_>},
        {"keyEnName", read::text<&KQRulesModel::keyEnName_>},
        {"show", read::integer<&KQRulesModel::show_>},
    };
    table.fill(*r, dict);
    return r;
}
