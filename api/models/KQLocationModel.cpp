/*
 * Reads a chosen place and a located position, each from its own JSON object through its own
 * static key table. Neither record keeps a content key, so filling the fields is all that fill
 * does for them.
 */
#include "api/models/KQLocationModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQLocationModel> KQLocationModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLocationModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQLocationModel> table = {
        {"cityId", read::integer<&KQLocationModel::cityId_>},
        {"cityName", read::text<&KQLocationModel::cityName_>},
        {"countyId", read::text<&KQLocationModel::countyId_>},
        {"countyName", read::text<&KQLocationModel::countyName_>},
        {"provinceId", read::text<&KQLocationModel::provinceId_>},
        {"provinceName", read::text<&KQLocationModel::provinceName_>},
    };
    // Of the three ids only cityId is kept as an integer: "12" becomes 12, while a missing, empty
    // or non-numeric one reads as 0.
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQSavedPositionModel> KQSavedPositionModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQSavedPositionModel>();
    // Keys match byte for byte, so a latitude stored under any spelling but "loactionLat" leaves
    // that field empty.
    static const FieldTable<KQSavedPositionModel> table = {
        {"loactionLat", read::text<&KQSavedPositionModel::loactionLat_>},
        {"locationDate", read::text<&KQSavedPositionModel::locationDate_>},
        {"locationLng", read::text<&KQSavedPositionModel::locationLng_>},
    };
    table.fill(*r, dict);
    return r;
}
