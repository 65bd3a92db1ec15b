/*
 * Fills one clip from a JSON object through a static key table; id and favourite mark stay raw
 * JSON and keep their received type, while the title becomes text.
 */
#include "api/models/KQVideoClipModel.h"

using namespace kqmodel;

std::shared_ptr<KQVideoClipModel> KQVideoClipModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQVideoClipModel>();
    static const FieldTable<KQVideoClipModel> table = {
        {"id", read::value<&KQVideoClipModel::id_>},
        {"isFavourite", read::value<&KQVideoClipModel::isFavourite_>},
        {"title", read::text<&KQVideoClipModel::title_>},
    };
    table.fill(*r, dict);
    return r;
}
