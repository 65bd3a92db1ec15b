#include "api/models/KQGameEventDescripsModel.h"

using namespace kqmodel;

std::shared_ptr<KQGameEventDescripsModel> KQGameEventDescripsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameEventDescripsModel>();
    if (const Json* v = present(dict, "id")) {
        r->ID_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameId")) {
        r->gameId_ = asText(*v);
    }
    if (const Json* v = present(dict, "eventId")) {
        r->eventId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerATeamId")) {
        r->playerATeamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerATeamLogoId")) {
        r->playerATeamLogoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerAId")) {
        r->playerAId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerBTeamLogoId")) {
        r->playerBTeamLogoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerBTeamId")) {
        r->playerBTeamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerBId")) {
        r->playerBId_ = asText(*v);
    }
    if (const Json* v = present(dict, "competitionNode")) {
        r->competitionNode_ = asText(*v);
    }
    if (const Json* v = present(dict, "eventTime")) {
        r->eventTime_ = asReal(*v);
    }
    if (const Json* v = present(dict, "eventAbsoluteTime")) {
        r->eventAbsoluteTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "description")) {
        r->eventDescription_ = trimmedWithLineBreaks(trimmed(asText(*v)));
    }
    if (const Json* v = present(dict, "teamScore")) {
        r->teamScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "autoId")) {
        r->autoId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "eventNodeTime")) {
        r->eventNodeTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamAScore")) {
        r->teamAScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamBScore")) {
        r->teamBScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameEventId")) {
        r->gameEventId_ = asText(*v);
    }
    if (const Json* v = present(dict, "sequenceNo")) {
        r->sequenceNo_ = asText(*v);
    }
    if (const Json* v = present(dict, "groupSequenceNo")) {
        r->groupSequenceNo_ = asText(*v);
    }
    if (const Json* v = present(dict, "templateNameApp")) {
        r->templateNameApp_ = asText(*v);
    }
    if (const Json* v = present(dict, "templateScore")) {
        r->templateScore_ = asText(*v);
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
