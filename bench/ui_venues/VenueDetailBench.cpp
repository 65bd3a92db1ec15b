// The venue screen's speed goals:
// - BM_VenueDetailFirstFrame: the venue screen made for a live venue and
//   pushed; its answers (particulars, courts, favourite) read, the header,
//   the tab menu and the introduction page built and laid out, and one whole
//   frame drawn at scale 2. Goal: 8 ms.
// - BM_VenueVideosScrollFrame / BM_VenueGamesScrollFrame: the videos page of
//   1000 videos and the games page of 1000 games scrolled one row further
//   and drawn whole each iteration. Goal: 4 ms a frame.
// - BM_VenueIntroduceLongAddressFrame: the introduction page of a venue
//   whose address is 100,000 characters, scrolled a few points each
//   iteration and drawn whole. Goal: 16 ms a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "venues/KQStadiumDetailViewController.h"
#include "venues/KQStadiumIntroduceViewController.h"

using namespace platform;

namespace {

Json readJson(const std::string& path) {
    std::ifstream in(std::string(KQ_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return jsonParse(text.str()).value_or(Json());
}

// A sample service answer, its addresses made local and its date marks
// filled in with one fixed day.
Json sampleAnswer(const std::string& path) {
    std::string text = readJson(path).dump();
    for (size_t at; (at = text.find("{{HOST}}")) != std::string::npos;) text.replace(at, 8, "http://127.0.0.1:9");
    static const std::regex day(R"(\{\{DAY[+-]\d+\}\})"), minute(R"(\{\{(NOW|TODAY)[+-]\d+\}\})");
    text = std::regex_replace(std::regex_replace(text, day, "2026-12-20"), minute, "2026-12-20 19:00");
    return jsonParse(text).value_or(Json());
}

struct DetailWindow {
    kqbench::PhoneStack phone{"venue"};
    Json venue;

    // `address`: the venue's address as the service gives it (empty: the
    // sample's).
    explicit DetailWindow(const std::string& address = "") {
        const auto& service = phone.service;
        // The visit uploads are taken, so the pending list stays short.
        Settings::shared().set("log.base", std::string(kqbench::kApiBase) + "logapi/");
        // The games page comes through the shell's slot, as in the program.
        games::registerScreens();
        KQUtility::saveAllSportType({{"basketball", "篮球"}, {"football", "足球"}, {"badminton", "羽毛球"}});
        Json info = sampleAnswer("tests/service/data/BaseData/getStadiumInfo.byStadiumId.json")["103"];
        if (!address.empty()) info["data"]["address"] = address;
        service.answer("BaseData/getStadiumInfo", info);
        service.answer("BaseData/getCourtList",
                       sampleAnswer("tests/service/data/BaseData/getCourtList.byStadiumId.json")["103"]);
        service.answer("Favourite/checkIsFavorite", Json{{"code", "0"}, {"data", {{"hasFavorite", "1"}}}});
        service.answer("ClipInfo/getStadiumOverview", Json{{"code", "0"}, {"data", {{"videos", Json::array()}}}});
        service.answer("QueryGameData/getStadiumGames", Json{{"code", "0"}, {"data", Json::array()}});
        service.answer("logapi/log/uploadAppLog", Json{{"code", "0"}});
        venue = sampleAnswer("tests/service/data/BaseData/getCourtList.byStadiumId.json")["103"]["data"]["stadium"];
        venue["images"] = "";
    }

    std::shared_ptr<KQStadiumDetailViewController> open() {
        auto detail = KQStadiumDetailViewController::initWithStadiumModel(Model::initWithDictionary(venue), "103",
                                                                          "浦东运动中心");
        phone.navigation->pushViewController(detail, false);
        RunLoop::main().runUntil(
            [&] {
                auto intro = detail->stadiumIntroduceViewController;
                return intro && intro->model && !detail->stadiumArray.empty() && detail->isCollectStadium;
            },
            5);
        phone.window->layoutIfNeeded();
        return detail;
    }
};

void BM_VenueDetailFirstFrame(benchmark::State& state) {
    DetailWindow screen;
    FrameRenderer frame(2);
    screen.open();  // fonts and pictures are loaded once, as on any screen shown before
    frame.forceRender();
    screen.phone.navigation->popViewControllerAnimated(false);
    for (auto _ : state) {
        auto detail = screen.open();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
        state.PauseTiming();
        screen.phone.navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VenueDetailFirstFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Scrolls a page's table one row further each iteration.
void scrollFrames(benchmark::State& state, DetailWindow& screen, TableView& table, double row) {
    FrameRenderer frame(2);
    screen.phone.window->layoutIfNeeded();
    frame.forceRender();
    kqbench::scrollFrames(state, *screen.phone.window, frame, table, row);
    int rows = 0;
    for (int section = 0; section < table.numberOfSections(); ++section) rows += table.numberOfRowsInSection(section);
    state.counters["rows"] = rows;
}

void BM_VenueVideosScrollFrame(benchmark::State& state) {
    DetailWindow screen;
    auto detail = screen.open();
    detail->JHeaderMenuSelectedAtIndex(1);
    // The page slides in; timing starts once it fills the screen.
    AnimationClock::finishAll();
    RunLoop::main().runOnce();
    auto tab = detail->stadiumVideosViewController;
    const Json sample = sampleAnswer("tests/service/data/ClipInfo/getStadiumOverview.byStadiumId.json")["103"][0];
    for (int i = 0; i < 1000; ++i) {
        Json video = sample["data"]["videos"][i % 20];
        video["id"] = i + 1;
        video["snapshot"] = "";
        tab->dataArray.push_back(KQVideosModel::initWithDictionary(video));
    }
    tab->myTableView->reloadData();
    scrollFrames(state, screen, *tab->myTableView, 114);
}
BENCHMARK(BM_VenueVideosScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_VenueGamesScrollFrame(benchmark::State& state) {
    DetailWindow screen;
    auto detail = screen.open();
    detail->JHeaderMenuSelectedAtIndex(2);
    // The page slides in; timing starts once it fills the screen.
    AnimationClock::finishAll();
    RunLoop::main().runOnce();
    auto list = std::dynamic_pointer_cast<KQCommonCompetitionViewController>(detail->stadiumCompetitionViewController);
    if (!list) {
        state.SkipWithError("the venue's games page is not the game list");
        return;
    }
    const Json sample = sampleAnswer("tests/service/data/QueryGameData/getStadiumGames.json")["data"];
    KQCommonCompetitionViewController::Games games;
    for (int i = 0; i < 1000; ++i) {
        Json g = sample[i % sample.size()];
        g["gameId"] = std::to_string(90000 + i);
        g["homeTeam"]["logoUrl"] = "";
        g["guestTeam"]["logoUrl"] = "";
        games.push_back(KQCompetitionModel::initWithDictionary(g));
    }
    list->dataArray = games;
    list->distributeDataArrayIntoNewDictionary(list->dataArray);
    list->tableView()->reloadData();
    scrollFrames(state, screen, *list->tableView(), 100);
}
BENCHMARK(BM_VenueGamesScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A venue's address of 100,000 characters (the service's text, shown whole
// by the introduction page's address label): each iteration scrolls the page
// 7 points further, over its first 2,000 points and back, and draws the
// whole frame.
void BM_VenueIntroduceLongAddressFrame(benchmark::State& state) {
    std::string address;
    while (address.size() < 300000) address += "中山路一号浦东运动中心东门";
    address = address.substr(0, 300000);  // 100,000 characters of three bytes
    DetailWindow screen(address);
    auto detail = screen.open();
    auto page = detail->stadiumIntroduceViewController;
    // The introduction is built once its answer is read.
    RunLoop::main().runUntil(
        [&] { return page && page->mainScrollView && page->mainScrollView->contentSize().height > 2000; }, 10);
    if (!page || !page->mainScrollView || page->mainScrollView->contentSize().height < 2000) {
        state.SkipWithError("the introduction page does not show the long address");
        return;
    }
    ScrollView& scroll = *page->mainScrollView;
    FrameRenderer frame(2);
    screen.phone.window->layoutIfNeeded();
    frame.forceRender();
    double y = 0;
    for (auto _ : state) {
        y = y + 7 > 2000 ? 0 : y + 7;
        scroll.setContentOffset({0, y});
        screen.phone.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["page_height"] = scroll.contentSize().height;
}
BENCHMARK(BM_VenueIntroduceLongAddressFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
