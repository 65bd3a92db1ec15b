// The configuration and the token check of the start-up.

#include "shell/KQStartupRequests.h"

#include <memory>
#include <vector>

#include "api/KQHttpHelper.h"
#include "api/models/KQConfigModel.h"
#include "api/models/KQEventTypeTableModel.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"

using platform::Json;

// These names go out as the "keys" parameter of the configuration request; a setting left out of
// the list is not asked for.
const std::vector<std::string>& KQStartupRequests::configKeys() {
    static const std::vector<std::string> keys = {"ExceptionDelayTime",           "StartUpStadiumLivePwd",
                                                  "StartUpHideStadiumPwd",        "NormalDelayTime",
                                                  "FootballScoresShowDuration",   "BasketballScoresShowDuration",
                                                  "BasketballScoresShowInterval", "FootballScoresShowInterval",
                                                  "AppEnableUpdatePrompt",        "needTips"};
    return keys;
}

// Loads the configuration and applies it; `applied` runs only after that succeeds, so nothing that
// must happen in every case may depend on it.
void KQStartupRequests::configuration(std::function<void()> applied) {
    Json params = {{"appid", "1000000"}, {"keys", configKeys()}, {"category", "AppConfig"}};
    auto request = std::make_shared<KQHttpHelper>();
    request->sendWhateverTheCode(kqop::getConfig, params,
                                 [applied = std::move(applied)](std::shared_ptr<KQConfigModel>& config) {
                                     // Without an answer or its key values the current
                                     // configuration stays as it is and the caller is not told.
                                     if (!config || !config->keyValue()) return;
                                     // Applied before the callback, so that the callback already
                                     // works with the new values.
                                     KQUtility::applyConfigKeyValues(*config->keyValue());
                                     if (applied) applied();
                                 });
}

// Sends the check through the caller's helper and judges the token by the answer's content: only a
// result with a user id counts as valid. A null result is reported as invalid, just like one
// without a user id, so `invalid` does not prove that the token was refused.
void KQStartupRequests::tokenCheck(KQHttpHelper& helper, const std::string& token, std::function<void()> valid,
                                   std::function<void()> invalid) {
    helper.sendWhateverTheCode(
        kqop::validateToken, Json{{"token", token}},
        [valid = std::move(valid), invalid = std::move(invalid)](std::shared_ptr<KQResultModel>& check) {
            if (check && check->hasUserId()) {
                if (valid) valid();
            } else if (invalid) {
                invalid();
            }
        });
}

void KQStartupRequests::eventTypeTable(const std::string& moduleType, const std::string& sportType,
                                       std::function<void(const EventTypes& groups)> table,
                                       std::function<void()> none) {
    auto request = std::make_shared<KQHttpHelper>();
    // `table` and `none` are copied into the handler, not moved, because `none` is also passed as
    // the last argument; moving it could leave that argument empty.
    request->sendWhateverTheCode(
        kqop::getGameEventTypes, Json{{"moduleType", moduleType}, {"sportType", sportType}},
        [table, none](std::shared_ptr<KQEventTypeTableModel>& answer) {
            // Only a null answer leads to `none`; an answer whose groups are empty still reaches
            // `table`, which must cope with that.
            if (!answer) {
                if (none) none();
            } else if (table) {
                table(answer->eventTypes());
            }
        },
        none);
}
