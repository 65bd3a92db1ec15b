#pragma once
// The three tables of event templates a live game shows (the basketball and
// football overlays, the football game description): fetched from the
// service at start-up into KQUtility's process-wide tables, with the built-in
// groups when the service gives none.

namespace KQEventTypeTables {
// Sends the three requests; each fills its table or, on a failure or an
// answer without data, its built-in group.
void fetch();
// The built-in groups.
void useBuiltInBasketballOverlays();
void useBuiltInFootballOverlays();
void useBuiltInFootballDescription();
}  // namespace KQEventTypeTables
