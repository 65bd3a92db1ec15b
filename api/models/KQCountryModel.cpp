#include "api/models/KQCountryModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQCountryModel> KQCountryModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCountryModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQCountryModel> table = {
        {"cityId", read::integer<&KQCountryModel::cityId_>},
        {"id", read::integer<&KQCountryModel::countryId_>},
        {"name", read::text<&KQCountryModel::countryName_>},
        {"pinyin", read::text<&KQCountryModel::countryName_pinyin_>},
    };
    table.fill(*r, dict);
    return r;
}
