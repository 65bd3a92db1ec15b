// The favourites' speed goals: a list of 500 favourites scrolls at most 4 ms
// a frame; leaving edit mode after removing 100 favourites at most 16 ms.
// - BM_FavouritesScrollFrame/kind: the favourites screen on the page of one
//   kind (1 games, 3 leagues, 2 videos, 4 teams, 0 venues) holding 500
//   entries, its table scrolled a row a frame, each frame drawn whole at
//   scale 2.
// - BM_LeaveEditAfterRemovingHundred: the games page of 500 favourites in
//   edit mode; 100 of them removed (each answered "code" 0; not timed), then
//   the edit button tapped and the frame drawn (timed).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/KQOperations.h"
#include "bench/support/BenchScreens.h"
#include "personal/KQAllCollectViewController.h"
#include "personal/KQCollectViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;
using L = KQCollectViewController;

namespace {

// Builds the n-th favourite of a kind in the shape its list answer carries. n goes into the ids
// and most of the names, so the entries of one list can be told apart. A kind without a case of
// its own falls to the default and comes out as a team.
Json entry(unsigned long kind, int n) {
    const std::string id = std::to_string(n);
    switch (kind) {
        case L::Stadiums:
            // Venue and video ids are numbers, the other kinds' ids are text: entry 1 is 101 as a
            // venue but "1" as a game.
            return {{"id", 100 + n},
                    {"name", "星光篮球馆 " + id},
                    {"address", "杭州市西湖区文三路 " + id + " 号"},
                    {"sportType", "basketball"}};
        case L::Games:
            // Every third game has status "1", the others "21": of 500 entries, 166 against 334.
            return {{"gameId", id},
                    {"gameMixStatus", n % 3 ? "21" : "1"},
                    {"sportType", "basketball"},
                    {"startTime", "2026-03-05 19:30:00"},
                    {"teamAScore", "61"},
                    {"teamBScore", "58"},
                    {"league", {{"leagueId", "301"}, {"leagueName", "杭州城市篮球联赛"}}},
                    {"homeTeam", {{"teamId", "1"}, {"teamName", "星光雷霆篮球队"}, {"teamNameBrief", "雷霆"}}},
                    {"guestTeam", {{"teamId", "2"}, {"teamName", "飓风篮球队"}, {"teamNameBrief", "飓风"}}}};
        case L::Videos:
            return {{"id", 9000 + n},       {"videoId", std::to_string(9000 + n)}, {"title", "精彩集锦 " + id},
                    {"viewCount", 120 + n}, {"date", "2026-03-05 10:00:00"},       {"videoType", "集锦"}};
        case L::Leagues:
            return {{"leagueId", id},
                    {"leagueName", "杭州城市篮球联赛 " + id},
                    {"gameType", "常规赛"},
                    {"leagueState", "进行中"},
                    {"startDate", "2026-03-05 09:00:00"},
                    {"endDate", "2026-05-20 18:00:00"}};
        default:
            return {{"teamId", id},
                    {"teamName", "星光雷霆篮球队 " + id},
                    {"playerCount", 8},
                    {"proName", "浙江省"},
                    {"cityName", "杭州市"}};
    }
}

// Members are released in reverse order, so the favourites screen's pointer goes before the phone
// that shows it.
struct Screen {
    kqbench::PhoneStack phone{"favourites"};
    std::shared_ptr<KQAllCollectViewController> favourites;

    // The login values, the forced network status and the answers are all in place before the
    // screen is made and pushed, so what it asks for while settling finds them.
    Screen() {
        UserDefaults::standard().setString("ISLOGINED", "1");
        UserDefaults::standard().setString("USERID", "90001");
        Reachability::forceStatus(2);
        // Method name and list key come from the controller's own kindOf, so the answers follow a
        // change made there.
        for (unsigned long kind : {L::Stadiums, L::Games, L::Videos, L::Leagues, L::Teams}) {
            Json items = Json::array();
            for (int n = 1; n <= 500; ++n) items.push_back(entry(kind, n));
            phone.service.answer(std::string("Favourite/") + L::kindOf(kind).operation->method,
                                 Json{{"code", "0"}, {"data", {{L::kindOf(kind).listKey, items}}}});
        }
        // One answer serves every removal, whatever id is sent.
        phone.service.answer("Favourite/removeBizFavorite", Json{{"code", 0}});
        favourites = KQAllCollectViewController::init();
        phone.navigation->pushViewController(favourites, false);
        settle();
    }
    ~Screen() { Reachability::forceStatus(std::nullopt); }
    // The order matters: the run loop may deliver answers that start animations, finishing these
    // brings the views to their end state, and the layout then works from that state.
    void settle() {
        RunLoop::main().runFor(0.1);
        AnimationClock::finishAll();
        phone.window->layoutIfNeeded();
    }
    // Shows the page of a kind (basketball's tabs).
    L::Ptr page(unsigned long kind) {
        // The tab's index is not the kind's number: leagues are kind 3 but tab 1, teams kind 4 but
        // tab 3, and venues kind 0 but the last tab, 4.
        const long long index = kind == L::Games     ? 0
                                : kind == L::Leagues ? 1
                                : kind == L::Videos  ? 2
                                : kind == L::Teams   ? 3
                                                     : 4;
        favourites->JHeaderMenuSelectedAtIndex(index);
        settle();
        return favourites->listOfPage(index);
    }
};

void BM_FavouritesScrollFrame(benchmark::State& state) {
    Screen screen;
    auto list = screen.page(static_cast<unsigned long>(state.range(0)));
    TableView& table = *list->tableView;
    FrameRenderer frame(2);
    frame.forceRender();
    // The scroll step is the height the list reports for its first row, so it follows a change of
    // the cell's size.
    kqbench::scrollFrames(state, *screen.phone.window, frame, table, *list->heightForRowAtIndexPath(&table, {0, 0}));
    // Shows in the report whether the 500 entries were really loaded; a short list would make the
    // times meaningless.
    state.counters["rows"] = static_cast<double>(list->dataArray.size());
}
BENCHMARK(BM_FavouritesScrollFrame)
    ->Arg(L::Games)
    ->Arg(L::Leagues)
    ->Arg(L::Videos)
    ->Arg(L::Teams)
    ->Arg(L::Stadiums)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_LeaveEditAfterRemovingHundred(benchmark::State& state) {
    Screen screen;
    auto list = screen.page(L::Games);
    FrameRenderer frame(2);
    frame.forceRender();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration uses up 100 entries. A list of 500 therefore serves four of them,
        // starting at 500, 400, 300 and 200; with 100 left it is asked for again, untimed.
        if (list->dataArray.size() < 150) {
            list->refreshData();
            screen.settle();
        }
        // The same call enters and leaves edit mode, so this one must stay paired with the timed
        // one below.
        screen.favourites->editOrfinish();
        screen.phone.window->layoutIfNeeded();
        for (int k = 0; k < 100; ++k) {
            const size_t before = list->dataArray.size();
            // k grows while the list shrinks, so every second favourite goes: index 0 takes the
            // first, then index 1 of the shorter list is what was the third.
            const auto& favourite = *list->dataArray[static_cast<size_t>(k)];
            auto params = list->removalParameters(favourite);
            list->removeCollect(list->favouriteId(favourite), *params);
            // The removal counts as done when the list gets shorter. The wait ends after a second
            // at the latest.
            RunLoop::main().runUntil([&] { return list->dataArray.size() < before; }, 1);
        }
        screen.settle();
        // Draws what the removals changed before the clock runs again, so that the timed frame
        // holds only the change out of edit mode.
        frame.forceRender();
        state.ResumeTiming();
        screen.favourites->editOrfinish();
        screen.phone.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["rows_left"] = static_cast<double>(list->dataArray.size());
}
BENCHMARK(BM_LeaveEditAfterRemovingHundred)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
