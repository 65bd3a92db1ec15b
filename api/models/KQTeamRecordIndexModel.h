#pragma once
// One team's page data: counts, squad, the team's own data, totals, video
// groups and latest games.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamTotalsModel.h"
#include "api/models/KQVideoWrapperModel.h"

class KQTeamRecordIndexModel {
public:
    KQTeamRecordIndexModel() = default;
    // Each key fills the field of the same name (keys that name no field
    // are ignored); "team", "players", "wrappers", "teamRecordSum" and
    // "games" become records, "videoTotalCount" an integer.
    static std::shared_ptr<KQTeamRecordIndexModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(platform::Json, gamesCountEnd, setGamesCountEnd)
    KQ_FIELD(platform::Json, gamesCountUnEnd, setGamesCountUnEnd)
    KQ_FIELD(platform::Json, isTeamIncludeMe, setIsTeamIncludeMe)
    KQ_FIELD(std::vector<std::shared_ptr<KQPlayerModel>>, players, setPlayers)
    // The team's totals (empty ones when the answer has none).
    KQ_FIELD(KQTeamTotalsModel, teamRecordSum, setTeamRecordSum)
    KQ_FIELD(int64_t, videoTotalCount, setVideoTotalCount)
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoWrapperModel>>, wrappers, setWrappers)
    // The team's latest games: every item of the list (an item that is not
    // an object an empty game).
    KQ_FIELD(std::vector<std::shared_ptr<KQCompetitionModel>>, games, setGames)
    // Where the user's application to join the team stands ("0" waiting,
    // "1" refused; empty without one).
    KQ_FIELD(std::string, applyState, setApplyState)

public:
    // Filling the record by key names hands over each key that names no
    // field; such keys are ignored.
    void setValue([[maybe_unused]] const platform::Json& value, [[maybe_unused]] std::string_view forUndefinedKey) {}

    // The team itself (an empty one when the answer has none).
    const KQTeamProfileModel& team() const;
    void setTeam(KQTeamProfileModel team) { team_ = std::make_shared<KQTeamProfileModel>(std::move(team)); }

private:
    std::shared_ptr<KQTeamProfileModel> team_;
};
