/*
 * Fills a bind record through a two-row table built on the first call; an "isBound" of 2 gives
 * true, 0 gives false.
 */
#include "api/models/KQBindCheckModel.h"

using namespace kqmodel;

std::shared_ptr<KQBindCheckModel> KQBindCheckModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBindCheckModel>();
    static const FieldTable<KQBindCheckModel> table = {
        {"isBound", [](KQBindCheckModel& m, const Json& v) { m.isBound_ = platform::jsonInt(v, 0) != 0; }},
        {"token", [](KQBindCheckModel& m, const Json& v) { m.token_ = recordFrom<KQSessionModel>(v); }},
    };
    table.fill(*r, dict);
    return r;
}
