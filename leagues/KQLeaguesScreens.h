#pragma once
// Installs the league screens: the games tab's league list (and its reload
// on a sport change) and the league page.

namespace leagues {
void registerScreens();
}  // namespace leagues
