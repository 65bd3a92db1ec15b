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

namespace {
// Sends `operation` and hands `delivered` the record its row names, read
// from any answer of status 200 to 299 whatever its code; `failed` runs on
// a failed transfer.
template <typename Answer>
void sendWhateverTheCode(KQHttpHelper& helper, const KQOp<Answer>& operation, const Json& params,
                         std::function<void(typename Answer::Value& record)> delivered,
                         std::function<void()> failed = nullptr) {
    const KQOperation& untyped = operation;
    helper.send(
        untyped, params,
        [delivered = std::move(delivered)](int, Json& answer) {
            typename Answer::Value record = Answer::from(answer);
            if (delivered) delivered(record);
        },
        [failed = std::move(failed)](int, const platform::URLError&) {
            if (failed) failed();
        });
}
}  // namespace

const std::vector<std::string>& KQStartupRequests::configKeys() {
    static const std::vector<std::string> keys = {"ExceptionDelayTime",           "StartUpStadiumLivePwd",
                                                  "StartUpHideStadiumPwd",        "NormalDelayTime",
                                                  "FootballScoresShowDuration",   "BasketballScoresShowDuration",
                                                  "BasketballScoresShowInterval", "FootballScoresShowInterval",
                                                  "AppEnableUpdatePrompt",        "needTips"};
    return keys;
}

void KQStartupRequests::configuration(std::function<void()> applied) {
    Json params = {{"appid", "1000000"}, {"keys", configKeys()}, {"category", "AppConfig"}};
    auto request = std::make_shared<KQHttpHelper>();
    sendWhateverTheCode(*request, kqop::getConfig, params,
                        [applied = std::move(applied)](std::shared_ptr<KQConfigModel>& config) {
                            if (!config || config->keyValue().is_null()) return;
                            KQUtility::applyConfigKeyValues(config->keyValue());
                            if (applied) applied();
                        });
}

void KQStartupRequests::tokenCheck(KQHttpHelper& helper, const std::string& token, std::function<void()> valid,
                                   std::function<void()> invalid) {
    sendWhateverTheCode(
        helper, kqop::validateToken, Json{{"token", token}},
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
    sendWhateverTheCode(
        *request, kqop::getGameEventTypes, Json{{"moduleType", moduleType}, {"sportType", sportType}},
        [table, none](std::shared_ptr<KQEventTypeTableModel>& answer) {
            if (!answer) {
                if (none) none();
            } else if (table) {
                table(answer->eventTypes());
            }
        },
        none);
}
