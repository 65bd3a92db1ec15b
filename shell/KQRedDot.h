#pragma once
// The red dot of the personal tab: the questions whether anything came for
// the user since the last visit, and the dot itself on a tab item.

#include <functional>
#include <string>

class KQHttpHelper;
class KQTabBarItem;

namespace KQRedDot {
// Asks, on `helper`, whether the user's latest video, the data of their
// games and their games are new since `visit`; `found(showNow)` runs for
// each answer that says so ("hasNew" other than "0", or none at all),
// `showNow` for the games' data, which shows the dot at once. A refusal or
// a failed request says nothing.
void askWhatIsNew(KQHttpHelper& helper, const std::string& user, const std::string& visit,
                  std::function<void(bool showNow)> found);
// Shows the dot on `item` (a small red badge) or takes it away.
void show(KQTabBarItem& item);
void hide(KQTabBarItem& item);
}  // namespace KQRedDot
