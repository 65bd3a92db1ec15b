#pragma once
// After a session is opened: the user's record ("my" "getUserInfo") stored
// with every null as "", the photo of its "photoUrl" stored, then its
// favourite sport made the current sport; and the player record indexes of
// basketball and football. Also the session a social sign-in opens.

#include <functional>
#include <memory>

class KQBindCheckModel;
class KQHttpHelper;
class KQSessionModel;
class KQUserInfoModel;

class KQAccountUserData {
public:
    // Sends "getUserInfo" through `helper` for the stored user id. When it
    // arrives the record is stored, the photo fetched and stored (when the
    // record names one), the favourite sport set, and then `stored` runs with
    // the record. A refusal changes nothing; a failed transfer changes
    // nothing and runs `failed` (not when it was cancelled).
    static void getUserInfo(const std::shared_ptr<KQHttpHelper>& helper,
                            std::function<void(const KQUserInfoModel& record)> stored = {},
                            std::function<void()> failed = {});
    // The record indexes of basketball and football, nothing to do when done.
    static void requestRecordIndexes();

    // Opens the session `session` names: its token and user id stored, the
    // user counted as logged in; an empty token and id without a session.
    static void openSession(const KQSessionModel* session);

    // What the service's bind check says of a social account.
    enum class BindCheck { NotBound, Bound };
    // Not bound, or bound, and then its session is opened (openSession).
    static BindCheck takeBindAnswer(const KQBindCheckModel& check);
};
