#pragma once
// The small answers of the service's writes and checks: the id a new thing
// was given, a flag, a count.

#include <cstdint>
#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQResultModel {
public:
    KQResultModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQResultModel> initWithDictionary(const platform::Json& dict);

    // The team a creation made ("teamId").
    KQ_FIELD(std::string, teamId, setTeamId)
    // A yes-or-no answer as the service writes it ("result": "1" or "0").
    KQ_FIELD(std::string, result, setResult)
    // Whether something came since the given time, as the service writes it
    // ("hasNew": "0" nothing; empty when the answer has none).
    KQ_FIELD(std::string, hasNew, setHasNew)
    // The user a valid token belongs to ("userId").
    KQ_FIELD(std::string, userId, setUserId)
    // The answer names a user: "userId" is there, also when null.
    KQ_FIELD(bool, hasUserId, setHasUserId)
    // How many more teams the user may create ("remaindCreateTeamsCount").
    KQ_FIELD(int64_t, remaindCreateTeamsCount, setRemaindCreateTeamsCount)
    // A count ("totalCount", the unread messages): its text read as a whole
    // number, 0 when it is none.
    KQ_FIELD(long long, totalCount, setTotalCount)
    // Whether the thing asked about is a favourite / praised ("hasFavorite",
    // "hasPraise": "1" or "0"), and its praise count ("praiseNum"), as text.
    KQ_FIELD(std::string, hasFavorite, setHasFavorite)
    KQ_FIELD(std::string, hasPraise, setHasPraise)
    KQ_FIELD(std::string, praiseNum, setPraiseNum)
};
