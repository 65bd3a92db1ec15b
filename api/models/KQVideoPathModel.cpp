/*
 * Fills one video address from a JSON object. The path is taken only from a string, so a value of
 * another type leaves it unset, while the resolution is converted to text.
 */
#include "api/models/KQVideoPathModel.h"

using namespace kqmodel;

std::shared_ptr<KQVideoPathModel> KQVideoPathModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQVideoPathModel>();
    static const FieldTable<KQVideoPathModel> table = {
        {"resolution", read::text<&KQVideoPathModel::resolution_>},
        {"videoPath",
         [](KQVideoPathModel& record, const Json& value) {
             if (value.is_string()) record.videoPath_ = value.get<std::string>();
         }},
    };
    table.fill(*r, dict);
    return r;
}
