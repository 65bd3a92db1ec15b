#pragma once
// The three tables of event templates a live game shows (the basketball and
// football overlays, the football game description): fetched from the
// service at start-up into KQUtility's process-wide tables, with the built-in
// groups when the service gives none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KQEventTypesModel;

namespace KQEventTypeTables {
// The group a built-in table holds: one record with the id, the name and the
// template ids split at ",".
std::vector<std::shared_ptr<KQEventTypesModel>> builtInGroup(int64_t id, const std::string& name,
                                                             const std::string& ids);
// Sends the three requests; each fills its table or, on a failure or an
// answer without data, calls its fallback (which sets the built-in group).
void fetch(std::function<void()> basketballFallback, std::function<void()> footballFallback,
           std::function<void()> descriptionFallback);
}  // namespace KQEventTypeTables
