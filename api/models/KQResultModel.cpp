#include "api/models/KQResultModel.h"

using namespace kqmodel;

std::shared_ptr<KQResultModel> KQResultModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQResultModel>();
    static const FieldTable<KQResultModel> table = {
        {"result", read::text<&KQResultModel::result_>},
        {"teamId", read::text<&KQResultModel::teamId_>},
        {"hasFavorite", read::text<&KQResultModel::hasFavorite_>},
        {"hasPraise", read::text<&KQResultModel::hasPraise_>},
        {"praiseNum", read::text<&KQResultModel::praiseNum_>},
    };
    table.fill(*r, dict);
    return r;
}
