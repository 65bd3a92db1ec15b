/*
 * Reads one built-in logo, its id and its address, as texts through a static key table shared by
 * later calls.
 */
#include "api/models/KQTeamLogoModel.h"

using namespace kqmodel;

std::shared_ptr<KQTeamLogoModel> KQTeamLogoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamLogoModel>();
    static const FieldTable<KQTeamLogoModel> table = {
        {"logoId", read::text<&KQTeamLogoModel::logoId_>},
        {"logoUrl", read::text<&KQTeamLogoModel::logoUrl_>},
    };
    table.fill(*r, dict);
    return r;
}
