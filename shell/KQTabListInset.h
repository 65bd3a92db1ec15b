#pragma once
// Where a list that runs under the tab bar keeps its end: its bottom content
// inset holds the bar and, above it, the load-more footer's room, so at the
// list's end (and while the next page loads) the footer's words rest above
// the bar, not behind it.

#include "widgets/QPRefreshConst.h"

namespace kqshell {

constexpr double kTabBarHeight = 50;
constexpr double kTabListBottomInset = kTabBarHeight + QPRefreshViewHeight;

}  // namespace kqshell
