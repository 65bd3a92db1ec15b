#pragma once
// After a session is opened: the user's record ("my" "getUserInfo") stored
// with every null as "", the photo of its "photoUrl" stored, then its
// favourite sport made the current sport; and the player record indexes of
// basketball and football. Also the session a social sign-in opens.

#include <functional>
#include <memory>

#include "platform/core/Json.h"

class KQHttpHelper;

class KQAccountUserData {
public:
    // Sends "getUserInfo" through `helper` for the stored user id. On "code"
    // "0" the record is stored, the photo fetched and stored (when the record
    // names one), the favourite sport set, and then `stored` runs with the
    // stored record. Other codes change nothing; a failed request changes
    // nothing and runs `failed`.
    static void getUserInfo(const std::shared_ptr<KQHttpHelper>& helper,
                            std::function<void(const platform::Json& record)> stored = {},
                            std::function<void()> failed = {});
    // The record indexes of basketball and football, nothing to do when done.
    static void requestRecordIndexes();

    // Opens the session `record` names: its "token" and "userId" stored, the
    // user counted as logged in.
    static void openSession(const platform::Json& record);

    // What an answer of "checkUserBindAccount" says of a social account.
    enum class BindCheck { Refused, NotBound, Bound };
    // Reads the answer: "code" other than the number 0 is Refused (a text
    // that is no number is no success); "isBound" missing or 0 is NotBound;
    // otherwise the session under "data" "token" is opened (openSession) and
    // it is Bound.
    static BindCheck takeBindAnswer(const platform::Json& answer);
};
