/*
 * Builds sample favourites and drives the list screen that shows them. A test wraps the result of
 * entries in page, uses it as the answer for listPath, and then calls openList, which adds the
 * list to the host's view and waits for it to load. tapDelete and rowNames work on that open list.
 * Names come from nameOf both when the data is made and when a test states what it expects, so the
 * two cannot drift apart. SetUp has to run first, because it signs the user in and presents the
 * host that openList needs.
 */
#include "tests/personal/FavouriteTestSupport.h"

#include "api/KQOperations.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "personal/KQCollectLeagueCell.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "rows/venues/KQStadiumCell.h"

using platform::Json;

namespace favtest {

// Takes the method from the controller's own entry for the kind, so the path is not spelled out a
// second time here.
std::string listPath(unsigned long kind) {
    return std::string("Favourite/") + KQCollectViewController::kindOf(kind).operation->method;
}

// Teams have no case of their own: they and any unknown kind take the default. nameOf(Games, 2)
// gives "主队2".
std::string nameOf(unsigned long kind, int n) {
    const std::string number = std::to_string(n);
    switch (kind) {
        case KQCollectViewController::Stadiums: return "场馆" + number;
        case KQCollectViewController::Games: return "主队" + number;
        case KQCollectViewController::Videos: return "视频" + number;
        case KQCollectViewController::Leagues: return "联赛" + number;
        default: return "球队" + number;
    }
}

Json entry(unsigned long kind, int n) {
    const std::string id = std::to_string(n);
    // The ids differ in form between kinds: entry 1 is 101 as a stadium, "g1" as a game, 901 with
    // "v1" as a video, "l1" as a league and "t1" as a team. A mix-up of kinds or of id fields
    // therefore shows in a test.
    switch (kind) {
        case KQCollectViewController::Stadiums:
            return {{"id", 100 + n}, {"name", nameOf(kind, n)}, {"address", "西湖区"}};
        case KQCollectViewController::Games:
            return {{"gameId", "g" + id},
                    {"gameMixStatus", "21"},
                    {"sportType", "basketball"},
                    {"startTime", "2026-03-05 19:30:00"},
                    {"homeTeam", {{"teamId", "h" + id}, {"teamName", nameOf(kind, n)}}},
                    {"guestTeam", {{"teamId", "k" + id}, {"teamName", "客队" + id}}}};
        case KQCollectViewController::Videos:
            return {{"id", 900 + n}, {"videoId", "v" + id}, {"title", nameOf(kind, n)}, {"date", "2026-03-05"}};
        case KQCollectViewController::Leagues:
            return {{"leagueId", "l" + id},
                    {"leagueName", nameOf(kind, n)},
                    {"gameType", "社区赛"},
                    {"startDate", "2015-03-05 09:00:00"},
                    {"endDate", "2015-05-20 18:00:00"}};
        default: return {{"teamId", "t" + id}, {"teamName", nameOf(kind, n)}};
    }
}

Json entries(unsigned long kind, int count, int first) {
    // Starts as an array, so a count of 0 gives an empty list and not a null value.
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back(entry(kind, first + i));
    return items;
}

Json page(unsigned long kind, const Json& items) {
    return {{"code", "0"}, {"data", {{KQCollectViewController::kindOf(kind).listKey, items}}}};
}

void FavouriteTest::SetUp() {
    // The base comes first, since the host is presented on the screen it sets up. TearDown goes
    // the other way round and lets go of the host before the base ends.
    ScreenTest::SetUp();
    KQUtility::setLogined("1");
    KQUtility::setUseId("90001");
    host = std::make_shared<platform::ViewController>();
    present(host);
}

void FavouriteTest::TearDown() {
    host.reset();
    ScreenTest::TearDown();
}

KQCollectViewController::Ptr FavouriteTest::openList(unsigned long kind) {
    auto list = KQCollectViewController::initCollection(kind, host);
    host->view()->addSubview(list->view());
    // The first page arrives during this wait, so its answer must be in place before openList is
    // called.
    settle();
    return list;
}

void FavouriteTest::tapDelete(const KQCollectViewController::Ptr& list, int row) {
    // The rows are laid out first, so that the cell asked for next exists.
    list->tableView->layoutIfNeeded();
    auto cell = list->tableView->cellForRowAtIndexPath(platform::IndexPath{0, row});
    // A failed fatal check leaves this helper but not the calling test, which runs on with the
    // failure recorded.
    ASSERT_TRUE(cell) << "no row " << row;
    std::shared_ptr<platform::Button> button;
    // Each row class has a delete button of its own, so the casts try them in turn. A cell of
    // another class leaves the pointer null and stops at the check below.
    if (auto c = std::dynamic_pointer_cast<KQStadiumCell>(cell)) button = c->deleteButton;
    if (auto c = std::dynamic_pointer_cast<KQCompetitionViewCell>(cell)) button = c->deleteButton;
    if (auto c = std::dynamic_pointer_cast<KQWonderfullVideoCell>(cell)) button = c->deleteButton;
    if (auto c = std::dynamic_pointer_cast<KQCollectLeagueCell>(cell)) button = c->deleteButton;
    if (auto c = std::dynamic_pointer_cast<KQTeamTableViewCell>(cell)) button = c->deleteButton;
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
}

std::vector<std::string> FavouriteTest::rowNames(const KQCollectViewController::Ptr& list) {
    std::vector<std::string> names;
    for (const auto& held : list->dataArray) {
        const KQFavourite& f = *held;
        // Reads the list's data and not its cells. A record without a name gives its title, as the
        // sample videos do, and a game without a home team gives an empty name. An entry that
        // holds none of the four adds nothing, so the result can be shorter than the data.
        if (f.record) names.push_back(f.record->name().empty() ? f.record->title() : f.record->name());
        else if (f.game) names.push_back(f.game->homeTeam() ? f.game->homeTeam()->teamName() : "");
        else if (f.league) names.push_back(f.league->leagueName());
        else if (f.team) names.push_back(f.team->teamName());
    }
    return names;
}

}  // namespace favtest
