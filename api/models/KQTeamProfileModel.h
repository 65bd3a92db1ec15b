#pragma once
// A team: as a list shows it, the home or guest team of a game, and the team
// a screen hands to the next (the teams tab's team, a player's team, the
// team form's team).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQTeamProfileModel {
public:
    KQTeamProfileModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQTeamProfileModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(teamId_))

    KQ_FIELD(std::string, teamId, setTeamId)
    // The name a list shows: one sent empty reads as "未知球队".
    KQ_FIELD(std::string, teamName, setTeamName)
    // The name as the answer sent it: what the screens a team is handed to
    // show and edit.
    KQ_FIELD(std::string, sentName, setSentName)
    KQ_FIELD(std::string, teamNameBrief, setTeamNameBrief)
    KQ_FIELD(std::string, logoUrl, setLogoUrl)
    KQ_FIELD(std::string, logoId, setLogoId)
    KQ_FIELD(std::string, playerCount, setPlayerCount)
    KQ_FIELD(std::string, proName, setProName)
    KQ_FIELD(std::string, cityName, setCityName)
    KQ_FIELD(std::string, teamColor, setTeamColor)
    KQ_FIELD(std::string, countyName, setCountyName)
    KQ_FIELD(bool, isCreator, setIsCreator)
    // Whether the user manages the team: true unless "isManager" reads "0"
    // (a team without it: false).
    KQ_FIELD(bool, isManager, setIsManager)
    // The text form of "isManager" as sent ("1" for a manager): the player
    // page and the team's player strip test it for "1".
    KQ_FIELD(std::string, isManagerText, setIsManagerText)
    KQ_FIELD(std::string, sportType, setSportType)
    KQ_FIELD(std::string, teamBrief, setTeamBrief)
    KQ_FIELD(std::string, proId, setProId)
    KQ_FIELD(std::string, cityId, setCityId)
    KQ_FIELD(std::string, countyId, setCountyId)
    // Whether the object named "teamNameBrief" and "logoUrl" (not null): the
    // team form keeps its own short name and picture otherwise.
    KQ_FIELD(bool, namesBrief, setNamesBrief)
    KQ_FIELD(bool, namesLogo, setNamesLogo)
};
