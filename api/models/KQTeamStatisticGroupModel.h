#pragma once
// One group of a league's standings: its id as sent, its name and its
// teams' lines.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQTeamStatisticModel;

class KQTeamStatisticGroupModel {
public:
    KQTeamStatisticGroupModel() = default;
    static std::shared_ptr<KQTeamStatisticGroupModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(platform::Json, groupId, setGroupId)
    KQ_FIELD(std::string, groupName, setGroupName)
    KQ_FIELD(std::vector<std::shared_ptr<KQTeamStatisticModel>>, teamStatistics, setTeamStatistics)
};
