#pragma once
// Installs the game's events and statistics pages and the live event
// poller in the slots the game detail opens them through.

namespace game_events {
void registerScreens();
}  // namespace game_events
