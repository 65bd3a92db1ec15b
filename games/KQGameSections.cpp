/*
 * Turns a flat list of games into table sections and answers a table's questions about them. The
 * key list holds the section order and the map holds each key's rows. gameAt and rowCount read the
 * two together, so callers pass the pair that one groupGames call filled.
 */
#include "games/KQGameSections.h"

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "games/KQGamesLook.h"

namespace kqgames {

void groupGames(const Games& games, const std::function<std::string(const KQCompetitionModel&)>& keyOf,
                std::vector<std::string>& keys, GamesByKey& rows) {
    keys.clear();
    rows.clear();
    for (const auto& game : games) {
        if (!game) continue;
        std::string key = keyOf(*game);
        if (key.empty()) continue;
        auto& section = rows[key];
        // An empty section here was just created by the lookup above, so its key is recorded once,
        // at its first game. Keys B, A, B give the order B, A, with two games under B; the map
        // alone would sort them.
        if (section.empty()) keys.push_back(key);
        section.push_back(game);
    }
}

std::shared_ptr<KQCompetitionModel> gameAt(const std::vector<std::string>& keys, const GamesByKey& rows,
                                           const platform::IndexPath& indexPath) {
    // rowCount gives 0 for a section out of range, so the lookups below run only with a valid
    // section and row.
    if (indexPath.row < 0 || indexPath.row >= rowCount(keys, rows, indexPath.section)) return nullptr;
    return rows.at(keys[indexPath.section])[indexPath.row];
}

int rowCount(const std::vector<std::string>& keys, const GamesByKey& rows, int section) {
    if (section < 0 || section >= static_cast<int>(keys.size())) return 0;
    auto it = rows.find(keys[section]);
    return it == rows.end() ? 0 : static_cast<int>(it->second.size());
}

std::shared_ptr<platform::Label> dayHeaderLabel(const std::shared_ptr<KQCompetitionModel>& first, double maxWidth) {
    const std::string text = first ? KQUtility::getCompetitionDateStringWithString(first->startTime()) : "";
    const platform::Font font = KQUtility::fontWithName("PingFangSC-Light", 12);
    const double width = KQUtility::getStringSizeWithTextFont(font, maxWidth, platform::Json(text)).width;
    return makeLabel(platform::Rect(15, 0, width, 30), text, font, grey(85), platform::TextAlignment::Center);
}

}  // namespace kqgames
