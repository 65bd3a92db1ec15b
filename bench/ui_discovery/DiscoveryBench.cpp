// The combined search's speed goals:
// - BM_SearchAnswerGroupedAndDrawn: an answer of 200 results of the five
//   kinds (40 each) read into records, grouped into five result tabs and
//   drawn as a whole frame at scale 2; at most 5 ms.
// - BM_TypingIntoTheSearchField: one character typed into the search field
//   over the history list (ten texts) and the frame drawn again; the main
//   thread never blocked more than 16 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/KQAnswer.h"
#include "api/models/KQSearchResultModel.h"
#include "bench/support/BenchScreens.h"
#include "discovery/KQAllSearchViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Builds the answer as a Json value once, outside the timed loop, so neither building it nor
// parsing text is measured. Numbers come partly as strings and partly as integers, as with a
// video's "videoId" and "id", so the record readers meet both forms.
Json answerOf200() {
    Json games = Json::array(), leagues = Json::array(), videos = Json::array(), teams = Json::array(),
         venues = Json::array();
    for (int k = 0; k < 40; ++k) {
        // Ids run from 1 to 40 within each kind and repeat across kinds, so an id is unique only
        // together with its list.
        const std::string n = std::to_string(k + 1);
        games.push_back({{"gameId", n},
                         {"startTime", "2026-12-10 19:00:00"},
                         {"gameMixStatus", "21"},
                         {"homeTeam", {{"teamId", "1"}, {"teamName", "星光雷霆篮球队"}, {"teamNameBrief", "雷霆"}}},
                         {"guestTeam", {{"teamId", "2"}, {"teamName", "西湖飓风篮球队"}, {"teamNameBrief", ""}}},
                         {"teamAScore", "61"},
                         {"teamBScore", "58"},
                         {"league", {{"leagueId", "301"}, {"leagueName", "杭州城市篮球联赛"}}}});
        leagues.push_back({{"leagueId", n},
                           {"leagueName", "联赛" + n},
                           {"startDate", "2016-04-05 09:30:00"},
                           {"endDate", "2016-06-30 18:00:00"}});
        videos.push_back({{"id", k + 1},
                          {"videoId", n},
                          {"title", "精彩集锦 " + n},
                          {"viewCount", "120"},
                          {"startTime", "2026-12-10 19:00:00"}});
        teams.push_back({{"teamId", n},
                         {"teamName", "城市业余篮球" + n + "队"},
                         {"playerCount", 8},
                         {"proName", "浙江省"},
                         {"cityName", "杭州市"}});
        venues.push_back({{"id", k + 1}, {"name", "场馆" + n}, {"cityName", "杭州市"}, {"address", "文三路 88 号"}});
    }
    return {{"code", "0"},
            {"data",
             {{"gameList", games},
              {"leagueList", leagues},
              {"videoList", videos},
              {"teamList", teams},
              {"stadiumList", venues}}}};
}

// The search screen, pushed and settled, ready to be measured. `phone` is a member so that it is
// built before the constructor body: the fresh data folder is in place by the time the history is
// written.
struct Screen {
    kqbench::PhoneStack phone{"discovery"};
    std::shared_ptr<KQAllSearchViewController> search;

    Screen() {
        Json history = Json::array();
        for (int k = 0; k < 10; ++k) history.push_back("搜索记录 " + std::to_string(k));
        // Stored before the screen is created, so the ten texts are there whenever it first reads
        // them.
        UserDefaults::standard().set(KQAllSearchViewController::kHistoryKey, history);
        search = KQAllSearchViewController::initWithSearchType(3);
        phone.navigation->pushViewController(search, false);
        // Lets queued work run for a tenth of a second, then ends the animations and lays out, so
        // that the opening of the screen does not leak into the first timed frames.
        RunLoop::main().runFor(0.1);
        AnimationClock::finishAll();
        phone.window->layoutIfNeeded();
    }
};

void BM_SearchAnswerGroupedAndDrawn(benchmark::State& state) {
    Screen screen;
    const Json answer = answerOf200();
    screen.search->searchString = "keyword";
    FrameRenderer frame(2);
    frame.forceRender();
    // The answer is handed straight to the screen, with no loader or run loop between. Reading the
    // records, grouping them and drawing the frame all fall within one iteration.
    kqbench::drawFrames(state, *screen.phone.window, frame, [&] {
        // What a new search clears before its answer comes.
        screen.search->removeSearchResultView();
        screen.search->headMenuTitleArray.clear();
        screen.search->hasSearchResult = false;
        screen.search->handleAnswer(kqanswer::DataIfAny<KQSearchResultModel>::from(answer));
    });
    // The titles are cleared before each answer, so this counts the last answer's tabs and not a
    // sum over the iterations.
    state.counters["tabs"] = static_cast<double>(screen.search->headMenuTitleArray.size());
}
// CPU time covers all the process's threads, while wall-clock time decides how many iterations
// run.
BENCHMARK(BM_SearchAnswerGroupedAndDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TypingIntoTheSearchField(benchmark::State& state) {
    Screen screen;
    auto& field = *screen.search->searchTextField();
    FrameRenderer frame(2);
    frame.forceRender();
    int typed = 0;
    kqbench::drawFrames(state, *screen.phone.window, frame, [&] {
        // Emptying the field at every 30th character keeps the text bounded, so later iterations
        // do not grow slower. Characters 30 to 59 make the longest text, 30 characters, and the
        // 60th starts again.
        if (++typed % 30 == 0) field.setText("");
        // Odd turns type a Chinese character and even ones a Latin letter, so the field's text
        // mixes both scripts.
        field.insertText(typed % 2 ? "篮" : "k");
        // Work the edit has queued on the main loop runs before the frame is drawn and counts
        // towards the iteration.
        RunLoop::main().runOnce();
    });
}
BENCHMARK(BM_TypingIntoTheSearchField)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
