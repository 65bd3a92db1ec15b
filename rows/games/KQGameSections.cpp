/*
 * Turns a flat list of games into table sections and supplies the measures and headers for lists
 * grouped by day. A new page first goes through takePageOfGames, then groupGamesByDay rebuilds the
 * keys and rows, and rowCount and gameAt answer the table from that pair. The keys vector carries
 * the section order, because the map sorts by key. Both must come from the same grouping for an
 * index path to find its game.
 */
#include "rows/games/KQGameSections.h"

#include <algorithm>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace kqgames {

void groupGames(const Games& games, const std::function<std::string(const KQCompetitionModel&)>& keyOf,
                std::vector<std::string>& keys, GamesByKey& rows) {
    // Both outputs are emptied before games is read, so games must not be one of the lists inside
    // rows.
    keys.clear();
    rows.clear();
    for (const auto& game : games) {
        if (!game) continue;
        std::string key = keyOf(*game);
        if (key.empty()) continue;
        auto& section = rows[key];
        // An empty section means the key is new, as a game is added right after. Days 21, 20, 21
        // give the keys 21, 20, with two games under 21.
        if (section.empty()) keys.push_back(key);
        section.push_back(game);
    }
}

std::string dayKey(const std::string& startTime) {
    if (startTime.empty()) return {};
    // The service may add a fraction after a ".".
    auto date = KQUtility::convertDateFromString(kqmodel::cutAtPoint(startTime), "yyyy-MM-dd HH:mm:ss");
    if (!date) return {};
    // Writing the parsed date out again drops the time, so all games of one day share a key.
    return KQUtility::stringFromDate(date, "yyyy-MM-dd").value_or("");
}

void groupGamesByDay(const Games& games, std::vector<std::string>& keys, GamesByKey& rows) {
    groupGames(
        games, [](const KQCompetitionModel& game) { return dayKey(game.startTime()); }, keys, rows);
}

// Overwrites the names in the model itself, so a second call would work on the result of the
// first.
void useListTeamNames(KQCompetitionModel& game) {
    if (auto home = game.homeTeam())
        home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
    if (auto guest = game.guestTeam())
        guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
}

void takePageOfGames(Games& games, size_t added) {
    // The last `added` entries are the new ones: with 10 games and 3 added, k runs from 7 to 9.
    // The min keeps the unsigned subtraction from wrapping when added exceeds the size.
    for (size_t k = games.size() - std::min(added, games.size()); k < games.size(); ++k)
        if (games[k]) useListTeamNames(*games[k]);
    // Dropped only after the renaming, since `added` counts null entries too; erasing first would
    // move the window back onto games already renamed.
    games.erase(std::remove(games.begin(), games.end(), nullptr), games.end());
}

std::shared_ptr<KQCompetitionModel> gameAt(const std::vector<std::string>& keys, const GamesByKey& rows,
                                           const platform::IndexPath& indexPath) {
    // rowCount gives 0 for a bad section or a key without rows, so the lookups below run only with
    // valid indexes.
    if (indexPath.row < 0 || indexPath.row >= rowCount(keys, rows, indexPath.section)) return nullptr;
    return rows.at(keys[indexPath.section])[indexPath.row];
}

int rowCount(const std::vector<std::string>& keys, const GamesByKey& rows, int section) {
    // The size is cast to int so that the comparison stays signed.
    if (section < 0 || section >= static_cast<int>(keys.size())) return 0;
    auto it = rows.find(keys[section]);
    return it == rows.end() ? 0 : static_cast<int>(it->second.size());
}

std::shared_ptr<platform::Label> dayHeaderLabel(const std::shared_ptr<KQCompetitionModel>& first, double maxWidth) {
    const std::string text = first ? KQUtility::getCompetitionDateStringWithString(first->startTime()) : "";
    const platform::Font font = KQUtility::fontWithName("PingFangSC-Light", 12);
    // The label is as wide as its text, so the text starts at x = 15 despite the centred
    // alignment.
    const double width = KQUtility::getStringSizeWithTextFont(font, maxWidth, text).width;
    return makeLabel(platform::Rect(15, 0, width, 30), text, font, grey(85), platform::TextAlignment::Center);
}

std::shared_ptr<platform::View> dayHeaderView(const std::shared_ptr<KQCompetitionModel>& first, double width) {
    auto header = std::make_shared<platform::View>(platform::Rect(0, 0, width, 30));
    header->setBackgroundColor(grey(230));
    header->addSubview(dayHeaderLabel(first, width));
    return header;
}

double leagueNameHeight() {
    // Measured anew on each call; dayRowHeight takes the result as a parameter, so a list can
    // measure once for all its rows.
    return KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                platform::Device::screenSize().width, "澜途出品")
        .height;
}

// Has to agree with KQCompetitionViewCell::rowHeight for types 1 and 3, as the row lays out its
// views by that height.
double dayRowHeight(const KQCompetitionModel& game, double leagueLine) {
    if (!KQCompetitionViewCell::hasLeagueName(game)) return 43.0 + 2 * 25;
    return 57.0 + 2 * 25 + leagueLine;
}

void styleDayTable(platform::TableView& table, const platform::Color& background, double width,
                   const std::string& cellId) {
    table.setBackgroundColor(background);
    // The rows draw their own hairline, so table separators would double it.
    table.setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    KQCompetitionViewCell::registerIn(table, cellId);
    auto footer = std::make_shared<platform::View>(platform::Rect(0, 0, width, 0));
    footer->setBackgroundColor(platform::Color::clear());
    table.setTableFooterView(footer);
}

}  // namespace kqgames
