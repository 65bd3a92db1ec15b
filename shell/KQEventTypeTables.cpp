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

namespace {
std::vector<std::shared_ptr<KQEventTypesModel>> builtInGroup(int64_t id, const std::string& name,
                                                             const std::string& ids) {
    auto model = std::make_shared<KQEventTypesModel>();
    model->setEventId(id);
    model->setEventName(name);
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = ids.find(',', start);
        parts.push_back(ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    model->setEventTemplateIds(parts);
    return {model};
}

const char* kFootballOverlayIds = "53,55,101,70,58,66,67,61,62";
}  // namespace

void KQEventTypeTables::useBuiltInBasketballOverlays() {
    KQUtility::setBasketballEventTypes(
        builtInGroup(14, "赛事详情-篮球视频贴片配置", "5,7,6,8,20,32,2,44,48,10,38,39,14,16,150"));
}

void KQEventTypeTables::useBuiltInFootballOverlays() {
    KQUtility::setFootballEventTypes(builtInGroup(13, "赛事详情-足球视频贴片配置", kFootballOverlayIds));
}

void KQEventTypeTables::useBuiltInFootballDescription() {
    KQUtility::setFootballDescription(
        builtInGroup(12, "赛事详情-足球赛事赛况配置", std::string(kFootballOverlayIds) + ",23,24,25,26,80,81,82,83"));
}

void KQEventTypeTables::fetch() {
    using Setter = void (*)(const std::optional<std::vector<std::shared_ptr<KQEventTypesModel>>>&);
    using Fallback = void (*)();
    struct Request {
        const char* moduleType;
        const char* sportType;
        Setter setter;
        Fallback fallback;
    };
    static const Request requests[] = {
        {"app_game_event_tips", "basketball", &KQUtility::setBasketballEventTypes,
         &KQEventTypeTables::useBuiltInBasketballOverlays},
        {"app_game_event_tips", "football", &KQUtility::setFootballEventTypes,
         &KQEventTypeTables::useBuiltInFootballOverlays},
        {"app_game_event_description", "football", &KQUtility::setFootballDescription,
         &KQEventTypeTables::useBuiltInFootballDescription},
    };
    for (const Request& r : requests) {
        Setter setter = r.setter;
        // The table counts whatever the answer's code; an answer without
        // data gives the built-in group.
        KQStartupRequests::eventTypeTable(
            r.moduleType, r.sportType, [setter](const KQStartupRequests::EventTypes& groups) { setter(groups); },
            r.fallback);
    }
}
