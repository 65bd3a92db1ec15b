#include "api/models/KQGameEventDescripsModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& gameEventDescripsKeyTable() {
    static const KeyTable table = {
        {"id", 0},
        {"gameId", 1},
        {"eventId", 2},
        {"playerATeamId", 3},
        {"playerATeamLogoId", 4},
        {"playerAId", 5},
        {"playerBTeamLogoId", 6},
        {"playerBTeamId", 7},
        {"playerBId", 8},
        {"competitionNode", 9},
        {"eventTime", 10},
        {"eventAbsoluteTime", 11},
        {"description", 12},
        {"teamScore", 13},
        {"autoId", 14},
        {"eventNodeTime", 15},
        {"teamAScore", 16},
        {"teamBScore", 17},
        {"gameEventId", 18},
        {"sequenceNo", 19},
        {"groupSequenceNo", 20},
        {"templateNameApp", 21},
        {"templateScore", 22},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQGameEventDescripsModel> KQGameEventDescripsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameEventDescripsModel>();
    if (!dict.is_object()) return r;
    const auto& table = gameEventDescripsKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "id"
                r->ID_ = asText(*v);
                break;
            case 1:  // "gameId"
                r->gameId_ = asText(*v);
                break;
            case 2:  // "eventId"
                r->eventId_ = asText(*v);
                break;
            case 3:  // "playerATeamId"
                r->playerATeamId_ = asText(*v);
                break;
            case 4:  // "playerATeamLogoId"
                r->playerATeamLogoId_ = asText(*v);
                break;
            case 5:  // "playerAId"
                r->playerAId_ = asText(*v);
                break;
            case 6:  // "playerBTeamLogoId"
                r->playerBTeamLogoId_ = asText(*v);
                break;
            case 7:  // "playerBTeamId"
                r->playerBTeamId_ = asText(*v);
                break;
            case 8:  // "playerBId"
                r->playerBId_ = asText(*v);
                break;
            case 9:  // "competitionNode"
                r->competitionNode_ = asText(*v);
                break;
            case 10:  // "eventTime"
                r->eventTime_ = asReal(*v);
                break;
            case 11:  // "eventAbsoluteTime"
                r->eventAbsoluteTime_ = asText(*v);
                break;
            case 12:  // "description"
                r->eventDescription_ = trimmedWithLineBreaks(trimmed(asText(*v)));
                break;
            case 13:  // "teamScore"
                r->teamScore_ = asText(*v);
                break;
            case 14:  // "autoId"
                r->autoId_ = asInteger(*v);
                break;
            case 15:  // "eventNodeTime"
                r->eventNodeTime_ = asText(*v);
                break;
            case 16:  // "teamAScore"
                r->teamAScore_ = asText(*v);
                break;
            case 17:  // "teamBScore"
                r->teamBScore_ = asText(*v);
                break;
            case 18:  // "gameEventId"
                r->gameEventId_ = asText(*v);
                break;
            case 19:  // "sequenceNo"
                r->sequenceNo_ = asText(*v);
                break;
            case 20:  // "groupSequenceNo"
                r->groupSequenceNo_ = asText(*v);
                break;
            case 21:  // "templateNameApp"
                r->templateNameApp_ = asText(*v);
                break;
            case 22:  // "templateScore"
                r->templateScore_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

std::shared_ptr<KQGameEventDescripsModel> KQGameEventDescripsModel::copy() const {
    auto c = std::make_shared<KQGameEventDescripsModel>();
    c->setID(ID_);
    c->setGameId(gameId_);
    c->setEventId(eventId_);
    c->setPlayerATeamId(playerATeamId_);
    c->setPlayerATeamLogoId(playerATeamLogoId_);
    c->setPlayerAId(playerAId_);
    c->setPlayerBTeamLogoId(playerBTeamLogoId_);
    c->setPlayerBTeamId(playerBTeamId_);
    c->setPlayerBId(playerBId_);
    c->setCompetitionNode(competitionNode_);
    c->setEventTime(eventTime_);
    c->setEventAbsoluteTime(eventAbsoluteTime_);
    c->setEventDescription(eventDescription_);
    c->setTeamScore(teamScore_);
    c->setAutoId(autoId_);
    c->setEventNodeTime(eventNodeTime_);
    c->setTeamAScore(teamAScore_);
    c->setTeamBScore(teamBScore_);
    c->setGameEventId(gameEventId_);
    c->setSequenceNo(sequenceNo_);
    c->setGroupSequenceNo(groupSequenceNo_);
    c->setTemplateScore(templateScore_);
    c->setTemplateNameApp(templateNameApp_);
    return c;
}
