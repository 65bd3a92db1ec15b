// The players screens' speed goals:
// - BM_SquadScrollFrame: the team player list with a squad of 60 scrolled
//   one row further and drawn whole (scale 2) each iteration. Goal: 4 ms.
// - BM_OwnRecordScrollFrame: the own record page holding 200 basketball
//   games scrolled one row further and drawn whole each iteration. Goal:
//   4 ms.
// - BM_StripDragStep: one step of a sideways drag of the per-game strip on a
//   table of 50 rows (every visible row follows), laid out; and
//   BM_StripDragFrame, the same step drawn whole.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/models/KQPlayerModel.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"
#include "players/KQMyDataTableViewCell.h"
#include "players/KQPlayerDataViewController.h"
#include "players/KQPlayersViewController.h"

using namespace platform;

namespace {

// One game of the record list, varied by n so that rows differ. The day is 1 + n % 9, which stays
// a single digit after the fixed 0: n = 8 gives day 09 and n = 9 starts again at 01. The guest's
// name is empty when n is a multiple of 3.
Json game(int n) {
    return Json{{"gameId", std::to_string(5000 + n)},
                {"gameStartTime", "2025-03-0" + std::to_string(1 + n % 9) + " 19:30:00"},
                {"gameHomeTeamName", n % 2 ? "星光雷霆篮球队" : "Alpha Basketball"},
                {"gameGuestTeamName", n % 3 ? "滨江飞鹰" : ""},
                {"score", 10 + n % 20},
                {"offensiveRebound", n % 4},
                {"backboard", 5},
                {"assist", 3},
                {"shooting", 15},
                {"fieldgoalPercentage", "46%"},
                {"threePointShotHit", 2},
                {"threePointShotHitRate", "33%"},
                {"twoPointShotHit", 4},
                {"twoPointShotHitRate", "50%"},
                {"onePointShotHit", 0},
                {"onePointShotHitRate", "0%"},
                {"freeThrowShotHit", 3},
                {"freeThrowShotHitRate", 66.67},
                {"steal", 1},
                {"turnover", 2},
                {"blocking", 0},
                {"foul", 3},
                {"isFirst", n % 5 ? 1 : 0},
                {"efficiency", 14}};
}

// Members are built before the constructor body runs, so the phone stack already exists when the
// user id and the sport are set.
struct Screen {
    kqbench::PhoneStack phone{"players", false};

    Screen() {
        KQUtility::setUseId("90001");
        KQUtility::setCurrentSportType("basketball");
    }

    void answer(const std::string& method, const Json& body) { phone.service.answer(method, body); }
    // Answers have to be registered before this call. The loop condition is never true, so the
    // loop runs for its whole limit of 0.2, in which the page can receive its answers; the layout
    // then gives the callers up-to-date views to read.
    void push(const std::shared_ptr<ViewController>& screen) {
        phone.navigation->pushViewController(screen, false);
        RunLoop::main().runUntil([] { return false; }, 0.2);
        phone.window->layoutIfNeeded();
    }
};

// The own record page holding `games` basketball games, built.
std::shared_ptr<KQPlayerDataViewController> ownRecord(Screen& screen, int games) {
    Json careers = Json::array({Json{{"careerDesc", "加入星光雷霆篮球队"}, {"careerTemplateId", 1}},
                                Json{{"careerDesc", "单场得分 30+"}, {"careerTemplateId", 2}}});
    Json list = Json::array();
    for (int n = 0; n < games; ++n) list.push_back(game(n));
    screen.answer("my/getPlayerBasketballData",
                  Json{{"code", "0"}, {"data", {{"careers", careers}, {"basketballStatisticsList", list}}}});
    auto page = KQPlayerDataViewController::init();
    screen.push(page);
    return page;
}

// Adds a frame drawn before the measured loop to the shared helper, so the cost of a first drawing
// is not counted. `row` is a distance in points, not an index.
void scrollFrames(benchmark::State& state, Screen& screen, TableView& table, double row) {
    FrameRenderer frame(2);
    screen.phone.window->layoutIfNeeded();
    frame.forceRender();
    kqbench::scrollFrames(state, *screen.phone.window, frame, table, row);
    state.counters["rows"] = table.numberOfRowsInSection(0);
}

void BM_SquadScrollFrame(benchmark::State& state) {
    Screen screen;
    auto list = KQPlayersViewController::initWithPlayerType(0);
    // The squad is put in by hand before the page is pushed. Managers are the players with i a
    // multiple of 7, from 0 to 56, nine in all; player 0 is also the user. Numbers repeat after
    // 30, so players 0 and 30 both wear 0.
    for (int i = 0; i < 60; ++i)
        list->playersArray.push_back(KQPlayerModel::initWithDictionary(Json{{"playerId", std::to_string(100 + i)},
                                                                            {"playerName", "球员" + std::to_string(i)},
                                                                            {"playerNumber", std::to_string(i % 30)},
                                                                            {"logoUrl", ""},
                                                                            {"isManager", i % 7 ? "0" : "1"},
                                                                            {"isMe", i == 0 ? 1 : 0}}));
    list->teamDict.setTeamId("7");
    list->teamDict.setSentName("红队");
    list->takeManagerRightFromSquad();
    screen.push(list);
    scrollFrames(state, screen, *list->tableView(), 70);
}
BENCHMARK(BM_SquadScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_OwnRecordScrollFrame(benchmark::State& state) {
    Screen screen;
    auto page = ownRecord(screen, 200);
    // Tested before the table is dereferenced. SkipWithError ends the run with a message, and the
    // function has to return without entering the measured loop.
    if (!page->dataTableView()) {
        state.SkipWithError("the page built no table");
        return;
    }
    scrollFrames(state, screen, *page->dataTableView(), 44);
}
BENCHMARK(BM_OwnRecordScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Drags the strip of the first game row in view by 7 points a step, back and
// forth over the strip.
void dragSteps(benchmark::State& state, bool draw) {
    Screen screen;
    auto page = ownRecord(screen, 50);
    if (!page->dataTableView()) {
        state.SkipWithError("the page built no table");
        return;
    }
    auto& table = *page->dataTableView();
    // Moves the table on by the height of its header, so that game rows come into view and the
    // search below can find one.
    table.setContentOffset({0, page->tableHeaderView()->frame().height()});
    screen.phone.window->layoutIfNeeded();
    std::shared_ptr<CollectionView> strip;
    // Cells of another class fail the cast, and a game row may have no strip; both are passed
    // over. The table is not scrolled afterwards, so the strip found stays that of a visible row.
    for (const auto& cell : table.visibleCells())
        if (auto row = std::dynamic_pointer_cast<KQMyDataTableViewCell>(cell); row && row->collectView()) {
            strip = row->collectView();
            break;
        }
    if (!strip) {
        state.SkipWithError("no game row in view");
        return;
    }
    FrameRenderer frame(2);
    frame.forceRender();
    double x = 0, step = 7;
    for (auto _ : state) {
        x += step;
        // Turns round at the ends. From 798 the next step gives 805, which is over 800, so the
        // step becomes -7 and x becomes 805 - 14 = 791. At the other end -7 becomes 7. The offset
        // set below therefore stays between 0 and 798.
        if (x > 800 || x < 0) {
            step = -step;
            x += 2 * step;
        }
        strip->setContentOffset({x, 0});
        screen.phone.window->layoutIfNeeded();
        // Without drawing, the surface read below is still the one from the frame drawn before the
        // loop.
        if (draw) frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["visible_rows"] = static_cast<double>(table.visibleCells().size());
}

void BM_StripDragStep(benchmark::State& state) { dragSteps(state, false); }
// Layout alone, hence microseconds here and milliseconds for the drawn step.
BENCHMARK(BM_StripDragStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_StripDragFrame(benchmark::State& state) { dragSteps(state, true); }
BENCHMARK(BM_StripDragFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
