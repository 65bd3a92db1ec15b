#include "api/models/KQTeamStatisticModel.h"

#include <cstdio>

#include "api/KQApiContext.h"

using namespace kqmodel;

std::shared_ptr<KQTeamStatisticModel> KQTeamStatisticModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamStatisticModel>();
    if (const Json* v = present(dict, "autoOrderId")) r->autoOrderId_ = asInteger(*v);
    if (const Json* v = present(dict, "logoUrl")) r->logoUrl_ = asText(*v);
    if (const Json* v = present(dict, "logoId")) r->logoId_ = asText(*v);
    if (const Json* v = present(dict, "teamName")) r->teamName_ = asText(*v);
    int columns = 0;
    if (const Json* v = present(dict, "totalRonda")) r->totalRonda_ = asText(*v), ++columns;
    if (const Json* v = present(dict, "winRonda")) r->winRonda_ = asText(*v), ++columns;
    if (const Json* v = present(dict, "loseRonda")) r->loseRonda_ = asText(*v), ++columns;
    if (const Json* v = present(dict, "fairRonda")) r->fairRonda_ = asText(*v), ++columns;
    if (const Json* v = present(dict, "winRate")) {
        float rate = static_cast<float>(asReal(*v));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.f%%", static_cast<double>(rate * 100));
        r->winRate_ = buf;
        ++columns;
    }
    if (const Json* v = present(dict, "totalScore")) r->totalScore_ = asText(*v), ++columns;
    if (columns == 6) {
        const std::string sport = KQApiContext::currentSportType();
        if (sport == "basketball") {
            r->teamScoreArray_ = {r->totalRonda_, r->winRonda_, r->loseRonda_, r->winRate_, r->totalScore_};
        } else if (sport == "football") {
            r->teamScoreArray_ = {r->totalRonda_, r->winRonda_, r->fairRonda_, r->loseRonda_, r->winRate_,
                                  r->totalScore_};
        }
    }
    return r;
}
