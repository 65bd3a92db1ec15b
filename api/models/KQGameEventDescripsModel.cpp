/*
 * Reads one live event of a game from JSON and makes separate copies of such events. Nearly all
 * values are kept as text, scores and ids included; only the automatic id is read as a whole
 * number and the event time as a real. The key table and the copying method list the same fields,
 * so a field added to one must be added to the other, or copies will silently lose it.
 */
#include "api/models/KQGameEventDescripsModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQGameEventDescripsModel> KQGameEventDescripsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameEventDescripsModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQGameEventDescripsModel> table = {
        {"autoId", read::integer<&KQGameEventDescripsModel::autoId_>},
        {"competitionNode", read::text<&KQGameEventDescripsModel::competitionNode_>},
        {"description", [](KQGameEventDescripsModel& r,
                           const Json& v) { r.eventDescription_ = trimmedWithLineBreaks(trimmed(asText(v))); }},
        {"eventAbsoluteTime", read::text<&KQGameEventDescripsModel::eventAbsoluteTime_>},
        {"eventId", read::text<&KQGameEventDescripsModel::eventId_>},
        {"eventNodeTime", read::text<&KQGameEventDescripsModel::eventNodeTime_>},
        {"eventTime", read::real<&KQGameEventDescripsModel::eventTime_>},
        {"gameEventId", read::text<&KQGameEventDescripsModel::gameEventId_>},
        {"gameId", read::text<&KQGameEventDescripsModel::gameId_>},
        {"groupSequenceNo", read::text<&KQGameEventDescripsModel::groupSequenceNo_>},
        {"id", read::text<&KQGameEventDescripsModel::ID_>},
        {"playerAId", read::text<&KQGameEventDescripsModel::playerAId_>},
        {"playerATeamId", read::text<&KQGameEventDescripsModel::playerATeamId_>},
        {"playerATeamLogoId", read::text<&KQGameEventDescripsModel::playerATeamLogoId_>},
        {"playerBId", read::text<&KQGameEventDescripsModel::playerBId_>},
        {"playerBTeamId", read::text<&KQGameEventDescripsModel::playerBTeamId_>},
        {"playerBTeamLogoId", read::text<&KQGameEventDescripsModel::playerBTeamLogoId_>},
        {"sequenceNo", read::text<&KQGameEventDescripsModel::sequenceNo_>},
        {"teamAScore", read::text<&KQGameEventDescripsModel::teamAScore_>},
        {"teamBScore", read::text<&KQGameEventDescripsModel::teamBScore_>},
        {"teamScore", read::text<&KQGameEventDescripsModel::teamScore_>},
        {"templateNameApp", read::text<&KQGameEventDescripsModel::templateNameApp_>},
        {"templateScore", read::text<&KQGameEventDescripsModel::templateScore_>},
    };
    // The "id", "eventId" and "gameEventId" keys fill three separate fields, and none stands in
    // for another when missing. The description is the one text changed on the way in: it is
    // trimmed, and the result is trimmed again by the helper that deals with line breaks.
    table.fill(*r, dict);
    return r;
}

// Starts from a fresh record and sets the fields one by one, so whatever is not listed here stays
// at its default; the content key is not passed on either. The copied fields are texts and
// numbers, so changing the copy leaves this event as it was.
std::shared_ptr<KQGameEventDescripsModel> KQGameEventDescripsModel::copyWithZone() const {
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
    // Already trimmed when this event was read from JSON, so it is copied as it stands.
    c->setEventDescription(eventDescription_);
    c->setTeamScore(teamScore_);
    // The content key's condition tests this id for being above 0, so the copy meets it exactly
    // when this event does.
    c->setAutoId(autoId_);
    c->setEventNodeTime(eventNodeTime_);
    // The two teams' scores and the team score copied earlier come from separate keys; none is
    // worked out from the others.
    c->setTeamAScore(teamAScore_);
    c->setTeamBScore(teamBScore_);
    c->setGameEventId(gameEventId_);
    c->setSequenceNo(sequenceNo_);
    c->setGroupSequenceNo(groupSequenceNo_);
    c->setTemplateScore(templateScore_);
    c->setTemplateNameApp(templateNameApp_);
    return c;
}
