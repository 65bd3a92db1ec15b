// The personal tab's speed goal:
// - BM_HubFirstFrame/1: the tab of a logged-in basketball user made and put
//   on the stack, its answers read (record index with three listed videos,
//   unread count, favourites flag), the header, the entries and the record
//   table's four rows built and laid out, and one whole frame drawn (scale
//   2). Goal: 4 ms.
// - BM_HubFirstFrame/0: the same for a guest (header, entries and the four
//   login buttons).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "personal/KQMyViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Prefix of the request addresses. The setting and the answer table must share it: an answer is
// stored under this prefix joined to a method name, so the closing slash has to stay.
const char* kBase = "http://127.0.0.1:9/api/";

// Data part of the record answer. The videos get ids 500, 501 and 502; videoCount is a separate
// figure, 4, and does not follow the length of the list.
Json recordIndex() {
    Json videos = Json::array();
    for (int i = 0; i < 3; ++i)
        videos.push_back(Json{{"id", 500 + i},
                              {"videoId", 500 + i},
                              {"title", "精彩集锦 " + std::to_string(i + 1)},
                              {"snapshot", ""},
                              {"viewCount", 157},
                              {"makeType", "2"},
                              {"cutVideoType", "三分"}});
    return Json{{"teamsCount", 2},
                {"videoCount", 4},
                {"gamesCountUnEnd", 7},
                {"gamesCountEnd", 6},
                {"videoList", videos},
                {"basketballCareerMax",
                 {{"goOnSum", 12},
                  {"scoreAvg", 18.6},
                  {"backboardAvg", 6.2},
                  {"assistAvg", 4.1},
                  {"winRondaSum", 8},
                  {"loseRondaSum", 4}}}};
}

// Process-wide state and window for one run. The constructor sets the storage folder, address,
// login and answers before the window is made, so that no screen can ask for something not yet
// set.
struct Screen {
    std::shared_ptr<TableURLLoader> loader = std::make_shared<TableURLLoader>();
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;

    explicit Screen(bool loggedIn) {
        // A writable array, since mkdtemp replaces the six X characters in place. If no folder can
        // be made it returns null, and the data directory stays as it was.
        char folder[] = "/tmp/kq-bench-personal-XXXXXX";
        if (mkdtemp(folder)) {
            Paths::setDataDir(folder);
            UserDefaults::standard().reload();
        }
        Settings::shared().set("api.base", kBase);
        URLLoader::setShared(loader);
        if (loggedIn) {
            KQUtility::setUseId("90001");
            KQUtility::setLogined("1");
            KQUtility::setUserInfo(Json{{"userId", "90001"}, {"alias", "球迷小王"}, {"roleIdList", {"2"}}});
        }
        KQUtility::setCurrentSportType("basketball");
        // The same answers are registered for a guest, so the two cases differ in the login state
        // alone.
        answer("my/getPlayerRecordIndex", Json{{"code", "0"}, {"data", recordIndex()}});
        answer("Push/getMyUnreadMsgCount", Json{{"code", "0"}, {"data", {{"totalCount", "12"}}}});
        answer("Favourite/checkIsFavorite", Json{{"code", "0"}, {"data", {{"hasFavorite", "1"}}}});
        window = std::make_shared<Window>(Rect(0, 0, 375, 667));
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        RunLoop::main().runOnce();
    }
    // The loader and the login are shared by the whole process. The benchmark function is called
    // again for each argument, 1 before 0, so a login left behind would reach the guest's run.
    ~Screen() {
        URLLoader::setShared(nullptr);
        kqstate::resetAllMemory();
    }
    void answer(const std::string& method, const Json& body) {
        TableURLLoader::Answer a;
        a.body = body.dump();
        loader->answer(std::string(kBase) + method, a);
    }
};

void BM_HubFirstFrame(benchmark::State& state) {
    Screen screen(state.range(0) == 1);
    FrameRenderer frame(2);
    // Fonts and pictures loaded once, as on any screen shown before.
    {
        auto warm = KQMyViewController::init();
        screen.navigation->pushViewController(warm, false);
        // The condition never holds, so the loop runs for its full limit of 0.1 and loads get time
        // to finish.
        RunLoop::main().runUntil([] { return false; }, 0.1);
        screen.window->layoutIfNeeded();
        frame.forceRender();
        screen.navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
    }
    for (auto _ : state) {
        auto tab = KQMyViewController::init();
        screen.navigation->pushViewController(tab, false);
        // The three answers, then the table's rows.
        RunLoop::main().runOnce();
        RunLoop::main().runOnce();
        screen.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
        // Removing the tab is kept out of the measured time. The loop turn after the pop belongs
        // here too, otherwise work it left queued would be counted in the next iteration.
        state.PauseTiming();
        // Written again in each iteration, so the last one's value is reported; a tab without a
        // table gives 0.
        state.counters["rows"] = tab->userTableView() ? tab->userTableView()->visibleCells().size() : 0;
        screen.navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
        state.ResumeTiming();
    }
}
// CPU time is taken over all threads of the process, while wall-clock time decides how many
// iterations are run.
BENCHMARK(BM_HubFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
