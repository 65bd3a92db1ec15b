// The event-template tables: fetched at start-up, built-in groups otherwise.

#include "shell/KQEventTypeTables.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQEventTypesModel.h"
#include "foundation/KQUtility.h"
#include "shell/KQStartupRequests.h"

using platform::Json;

// Walks from comma to comma, so "12,7" gives "12" and then "7". Empty pieces are kept: "12,,7"
// gives three parts, and a trailing comma adds an empty last part.
std::vector<std::shared_ptr<KQEventTypesModel>> KQEventTypeTables::builtInGroup(int64_t id, const std::string& name,
                                                                                const std::string& ids) {
    auto model = std::make_shared<KQEventTypesModel>();
    model->setEventId(id);
    model->setEventName(name);
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = ids.find(',', start);
        // When no comma is left, the count is npos and substr takes the rest of the string. The
        // loop ends only after this last piece is stored.
        parts.push_back(ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    model->setEventTemplateIds(parts);
    return {model};
}

void KQEventTypeTables::fetch(std::function<void()> basketballFallback, std::function<void()> footballFallback,
                              std::function<void()> descriptionFallback) {
    using Setter = void (*)(const std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>>&);
    struct Request {
        const char* moduleType;
        const char* sportType;
        Setter setter;
        std::function<void()> fallback;
    };
    // Module and sport together pick a table: the first two rows share a module, the last two
    // share a sport. Each row ties its request to the setter and the fallback for that table.
    const Request requests[] = {
        {"app_game_event_tips", "basketball", &KQUtility::setBasketballEventTypes, std::move(basketballFallback)},
        {"app_game_event_tips", "football", &KQUtility::setFootballEventTypes, std::move(footballFallback)},
        {"app_game_event_description", "football", &KQUtility::setFootballDescription, std::move(descriptionFallback)},
    };
    for (const Request& r : requests) {
        // Copied so that the answer handler holds the pointer itself; r refers into an array that
        // is gone once fetch returns.
        Setter setter = r.setter;
        // The table counts whatever the answer's code; an answer without
        // data gives the built-in group.
        KQStartupRequests::eventTypeTable(
            r.moduleType, r.sportType, [setter](const KQStartupRequests::EventTypes& groups) { setter(groups); },
            r.fallback);
    }
}
