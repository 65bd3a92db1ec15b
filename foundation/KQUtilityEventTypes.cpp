// The game event-type lists the shell fetches after start.

#include "api/models/KQEventTypesModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"

namespace {

using List = std::vector<std::shared_ptr<KQEventTypesModel>>;

struct EventTypes {
    std::optional<List> basketball;
    std::optional<List> football;
    std::optional<List> footballDescription;
};

EventTypes& eventTypes() {
    static EventTypes e;
    return e;
}

}  // namespace

void kqstate::resetEventTypes() { eventTypes() = EventTypes{}; }

// Each setter keeps its own copy of the list: a later change to the
// caller's list does not show. Nothing given keeps an empty list.
void KQUtility::setBasketballEventTypes(const std::optional<List>& list) {
    eventTypes().basketball = list.value_or(List{});
}

void KQUtility::setFootballEventTypes(const std::optional<List>& list) {
    eventTypes().football = list.value_or(List{});
}

void KQUtility::setFootballDescription(const std::optional<List>& list) {
    eventTypes().footballDescription = list.value_or(List{});
}

std::optional<List> KQUtility::basketballEventTypes() { return eventTypes().basketball; }
std::optional<List> KQUtility::footballEventTypes() { return eventTypes().football; }
std::optional<List> KQUtility::footballDescription() { return eventTypes().footballDescription; }
