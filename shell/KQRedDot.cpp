// The red dot's questions and badge.

#include "shell/KQRedDot.h"

#include <memory>

#include "api/KQHttpHelper.h"
#include "api/models/KQResultModel.h"
#include "shell/KQTabBarItem.h"

using platform::Json;

namespace {
// An answer without "hasNew" says something is new.
bool redDotHasNew(const std::shared_ptr<KQResultModel>& answer) { return !answer || answer->hasNew() != "0"; }
}  // namespace

// Sends three independent requests, so `found` may run up to three times, in whatever order the
// answers arrive, or not at all; the caller has to accept repeats. Each handler keeps its own copy
// of `found` and tests it first, since an empty function may be passed.
void KQRedDot::askWhatIsNew(KQHttpHelper& helper, const std::string& user, const std::string& visit,
                            std::function<void(bool showNow)> found) {
    auto failure = [](const KQApiError&) {};
    helper.send(
        kqop::getMyLatestVideo, Json{{"userId", user}, {"accessTime", visit}},
        [found](std::shared_ptr<KQResultModel>& answer) {
            if (redDotHasNew(answer) && found) found(false);
        },
        failure);
    // Both games questions send the same two values as the video question, but under the keys
    // `playerId` and `lastVisitTime`.
    helper.send(
        kqop::getPlayerGamesDataReddot, Json{{"playerId", user}, {"lastVisitTime", visit}},
        [found](std::shared_ptr<KQResultModel>& answer) {
            if (redDotHasNew(answer) && found) found(true);
        },
        failure);
    helper.send(
        kqop::getPlayerGamesReddot, Json{{"playerId", user}, {"lastVisitTime", visit}},
        [found](std::shared_ptr<KQResultModel>& answer) {
            if (redDotHasNew(answer) && found) found(false);
        },
        failure);
}

void KQRedDot::show(KQTabBarItem& item) {
    item.badgeBackgroundColor = platform::Color(1.0, 59.0 / 255, 48.0 / 255, 1);  // the system red
    item.badgeTextFont = platform::Font::systemFont(3);
    // The blank text gives the badge a value without a readable character; colour and font are
    // already in place when it arrives.
    item.setBadgeValue(std::string(" "));
}

// Resets the same three properties that show() sets.
void KQRedDot::hide(KQTabBarItem& item) {
    item.badgeBackgroundColor = platform::Color::clear();
    item.badgeTextFont = platform::Font::systemFont(0);
    item.setBadgeValue(std::string());
}
