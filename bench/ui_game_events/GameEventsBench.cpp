// The events and statistics pages' costs, in CPU time of the main thread,
// in a 375 x 667 window drawn at scale 2:
// - BM_EventsPage300: a live game of 300 events handed to the events page:
//   grouped, their rows timed and sized, laid out and the page drawn.
// - BM_PollIntoTabs: one poll's answer (5 new events on top of 300) read by
//   the poller and merged into the events page and the box score's request.
// - BM_BoxScoreDragStep: one step of a finger dragging a player row's
//   column strip in a box score of 15 players a side: every visible row and
//   header moved in step (and the frame drawn, in BM_BoxScoreDragFrame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "bench/support/BenchScreens.h"
#include "game_events/KQBasketballStatisticsViewController.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "game_events/KQGetAppGameEventDescripsEngine.h"
#include "game_events/KQPlayerExpressTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The state is the only part that varies. The team ids 201 and 202 are the ones event() and
// boxScore() use, which ties events and players to the two sides.
Json game(const std::string& state) {
    return Json{{"gameId", "5013"},
                {"gameMixStatus", state},
                {"sportType", "basketball"},
                {"teamAScore", "52"},
                {"teamBScore", "48"},
                {"homeTeam", {{"teamId", "201"}, {"teamName", "星光雷霆篮球队"}}},
                {"guestTeam", {{"teamId", "202"}, {"teamName", "西湖飓风篮球队"}}}};
}

// Event n of a basketball game: made and missed shots, free-throw pairs of
// one group, and the period's start and end every 25 events.
Json event(int n) {
    static const char* kinds[] = {"5", "9", "6", "20", "1", "1", "19", "18", "10", "17"};
    // The kind repeats every ten events, then the period marks replace it: 14 and 15 are both "1",
    // but 24 becomes "22" and 25 becomes "21".
    std::string id = kinds[n % 10];
    if (n % 25 == 0) id = "21";
    if (n % 25 == 24) id = "22";
    // Taken after the replacements, so that a period mark in a free throw's place does not get a
    // free throw's text or group.
    const bool group = id == "1";
    // Values follow from n alone, so a later poll can continue the series. Periods change every 75
    // events: 74 is in "B1", 75 in "B2", 300 in "B5". Events 14 and 15 share group "1" through n /
    // 10, while events outside a group carry "0". Event 300 has the score 300 to 200.
    return Json{{"autoId", n},
                {"eventId", id},
                {"competitionNode", "B" + std::to_string(n / 75 + 1)},
                {"eventTime", n * 9.5},
                {"description", " " + std::to_string(n % 15) + "号球员 " + (group ? "罚球" : "投篮") + "，第" +
                                    std::to_string(n) + "次进攻\n"},
                {"templateNameApp", group ? "罚球命中" : "两分命中"},
                {"playerATeamId", n % 3 ? "201" : "202"},
                {"teamAScore", std::to_string(n)},
                {"teamBScore", std::to_string(n - n / 3)},
                {"groupSequenceNo", group ? std::to_string(n / 10) : "0"}};
}

// Newest first, as the poller hands them on.
std::vector<std::shared_ptr<KQGameEventDescripsModel>> events(int count) {
    std::vector<std::shared_ptr<KQGameEventDescripsModel>> out;
    // Counting down puts the highest autoId first; event numbers begin at 1, so a count of 0 gives
    // an empty list.
    for (int n = count; n >= 1; --n) out.push_back(KQGameEventDescripsModel::initWithDictionary(event(n)));
    return out;
}

// The loader is taken from the service, so the service must stay declared before it. Benchmarks
// create their Setup first, which makes their pages and engines go before it.
struct Setup {
    kqbench::TableService service;
    std::shared_ptr<TableURLLoader> loader = service.loader;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    Setup() {
        Reachability::forceStatus(2);
        window->makeKeyAndVisible();
    }
    ~Setup() {
        // The window goes while the network status is still forced, so nothing released with it
        // sees the machine's real status.
        window.reset();
        Reachability::forceStatus(std::nullopt);
    }
    void show(const std::shared_ptr<ViewController>& page) {
        window->setRootViewController(page);
        // The page gets the window's full size explicitly before the layout, so rows are sized for
        // a width of 375.
        page->view()->setFrame(Rect(0, 0, 375, 667));
        window->layoutIfNeeded();
    }
};

void BM_EventsPage300(benchmark::State& state) {
    Setup setup;
    // The records are built once, outside the timing, and handed to a new page in each iteration.
    auto all = events(300);
    FrameRenderer frame(2);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = KQCompetitionEventViewController::initWithGameModel(
            KQCompetitionModel::initWithDictionary(game("13")), {});
        setup.show(page);
        // The page is drawn once while still empty, so the timed part starts at the handing over
        // of the events and not at the page's first appearance.
        frame.forceRender();
        state.ResumeTiming();
        page->reloadTableViewWithDataSource(all);
        setup.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
        state.PauseTiming();
        // Taking the page off the window is kept out of the time, and leaves the window free for
        // the next one.
        setup.window->setRootViewController(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventsPage300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PollIntoTabs(benchmark::State& state) {
    Setup setup;
    auto model = KQCompetitionModel::initWithDictionary(game("13"));
    auto page = KQCompetitionEventViewController::initWithGameModel(model, {});
    setup.show(page);
    // The poller already holds 300 events; each poll brings 5 more.
    auto engine = KQGetAppGameEventDescripsEngine::initWithCompetitionModel(
        model, [page](const auto& total, const auto&, const auto&) { page->reloadTableViewWithDataSource(total); });
    // The engine is put in the state it would have after earlier polls. The list, the last autoId
    // of 300 and the first new number, 301, must agree; change them together.
    engine->avaiableTotalEventArray = events(300);
    engine->appEventDescripsAutoId = 300;
    const std::string url = std::string(kqbench::kApiBase) + "QueryGameData/getAppGameEventDescrips";
    int next = 301;
    for (auto _ : state) {
        state.PauseTiming();
        Json list = Json::array();
        // Each batch is newest first, like the list it joins: 305 down to 301, then 310 down to
        // 306.
        for (int n = next + 4; n >= next; --n) list.push_back(event(n));
        next += 5;
        // Drops the last poll's answer, so that the address has only the new batch to give.
        setup.loader->clear();
        setup.loader->answerJson(
            url, Json{{"code", "0"}, {"data", {{"gameMixStatus", "13"}, {"eventDescrips", list}}}}.dump());
        state.ResumeTiming();
        // Taken before the request, because the growth of the list is the sign that the answer has
        // been merged. Without a growth the wait gives up after a second.
        const size_t before = engine->avaiableTotalEventArray.size();
        engine->doAppEventDescripsHttp();
        // The answer, the lists and the page's rows.
        RunLoop::main().runUntil([&] { return engine->avaiableTotalEventArray.size() > before; }, 1);
        setup.window->layoutIfNeeded();
        state.PauseTiming();
        // Keeps the list from growing without end. From 300 it passes 600 at the 61st poll, with
        // 605, and is cut back to its first 300, the newest ones. The measured time is therefore
        // an average over lists of about 300 to 600 events.
        if (engine->avaiableTotalEventArray.size() > 600) engine->avaiableTotalEventArray.resize(300);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PollIntoTabs)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Gives back a page that is filled, laid out and scrolled. The answer is entered before the page
// is shown, so that its request finds it.
std::shared_ptr<KQBasketballStatisticsViewController> boxScore(Setup& setup) {
    Json players = Json::array();
    for (int team : {201, 202}) {
        // i starts again for the second team, so both sides have the same names, numbers and
        // values and differ only in teamId. Player 14, for example, has number 15, score 28,
        // backboard 0 and assist 4.
        for (int i = 0; i < 15; ++i) {
            players.push_back({{"teamId", std::to_string(team)},
                               {"playerName", "球员" + std::to_string(i)},
                               {"playerNumber", std::to_string(i + 1)},
                               {"score", i * 2},
                               {"backboard", i % 7},
                               {"assist", i % 5},
                               {"steal", i % 3},
                               {"blocking", i % 2},
                               {"twoPointShot", "3/7"},
                               {"threePointShot", "1/4"},
                               {"freeThrow", "2/2"},
                               {"efficiency", i}});
        }
    }
    // Twelve columns are declared, but the players carry values for nine: "foul", "turnover" and
    // "beFoul" have none, so the page also meets absent values.
    Json rules = Json::array();
    for (const char* k : {"score", "backboard", "assist", "steal", "blocking", "twoPointShot", "threePointShot",
                          "freeThrow", "efficiency", "foul", "turnover", "beFoul"})
        rules.push_back({{"show", 1}, {"keyEnName", k}, {"keyCnName", k}});
    Json nodes = Json::array();
    for (int k = 1; k <= 6; ++k)
        nodes.push_back({{"competitionNode", "B" + std::to_string(k)}, {"teamAScore", 10}, {"teamBScore", 12}});
    setup.loader->answerJson(
        std::string(kqbench::kApiBase) + "QueryGameData/getBasketballStatistics",
        Json{{"code", "0"},
             {"data", {{"basketballShowColumnList", rules}, {"nodesScore", nodes}, {"statisticsList", players}}}}
            .dump());
    auto page = KQBasketballStatisticsViewController::initWithCompetition(
        KQCompetitionModel::initWithDictionary(game("13")));
    setup.show(page);
    // Lets the run loop hand over the answer; the layout after it builds the rows from it.
    RunLoop::main().runOnce();
    setup.window->layoutIfNeeded();
    // Scrolled so that both teams' headers are on screen.
    page->tableView()->setContentOffset(Point(0, 500));
    // The visible cells belong to the scrolled position only after this layout, and dragSteps
    // picks its row from them.
    setup.window->layoutIfNeeded();
    return page;
}

void dragSteps(benchmark::State& state, bool draw) {
    Setup setup;
    auto page = boxScore(setup);
    std::shared_ptr<KQPlayerExpressTableViewCell> row;
    // The table also shows cells of other types, for which the cast gives null. The loop stops at
    // the first player row; if there is none, row is left null for the check below.
    for (const auto& c : page->tableView()->visibleCells())
        if ((row = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(c))) break;
    if (!row) {
        state.SkipWithError("no visible player row");
        return;
    }
    FrameRenderer frame(2);
    frame.forceRender();
    double x = 0;
    for (auto _ : state) {
        // Moves 3 points a step: 0, 3, 6 and so on to 201, then back to 0 in one jump, a cycle of
        // 68 positions.
        x = x >= 200 ? 0 : x + 3;
        // Only this row is moved by hand; the other rows and the headers have to follow through
        // the page, and that is the work measured.
        row->myCollectionView()->setContentOffset(Point(x, 0));
        setup.window->layoutIfNeeded();
        // Without drawing, the time is that of the movement and layout alone; the difference
        // between the two benchmarks is the cost of the frame.
        if (draw) frame.forceRender();
        benchmark::DoNotOptimize(page->contentOfSetX());
    }
    // Counts every visible cell, not only player rows.
    state.counters["visible rows"] = static_cast<double>(page->tableView()->visibleCells().size());
}

void BM_BoxScoreDragStep(benchmark::State& state) { dragSteps(state, false); }
BENCHMARK(BM_BoxScoreDragStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BoxScoreDragFrame(benchmark::State& state) { dragSteps(state, true); }
BENCHMARK(BM_BoxScoreDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
