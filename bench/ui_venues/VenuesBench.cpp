// The venue screens' speed goals:
// - BM_VenuesSortedAndShown: an answer of 1000 venues becomes records,
//   ordered by distance, and the list shows them (reload, layout, one whole
//   frame at scale 2). Goal: 5 ms.
// - BM_CityPickerOpen: the city picker over every city of the sample data
//   (and over 340 cities) builds its sections by pinyin initial, lays out
//   and draws its first frame. Goal: 10 ms.
// - BM_VenueListScrollFrame: the list of 1000 venues scrolled one row (114
//   points) further and drawn whole each iteration. Goal: 4 ms a frame.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "api/models/Model.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "venues/KQCityViewController.h"
#include "venues/KQStadiumViewController.h"

using namespace platform;

namespace {

// Makes a repeatable venue from its index, with mixed shapes: one name in four is long, and each
// index divisible by 3 gets an empty businessList. Distances are scrambled so that sorting has
// real work: indexes 0, 1 and 4 give 0, 7919 and 31676 % 30000 = 1676. As 7919 shares no factor
// with 30000, the 1000 venues all differ in distance.
Json venueAt(int i) {
    Json v = {{"id", std::to_string(i)},
              {"name", "场馆" + std::to_string(i) + (i % 4 == 0 ? " 标准篮球场与室内足球场综合体" : "")},
              {"cityName", "杭州市"},
              {"address", "杭州市西湖区文三路 " + std::to_string(i) + " 号"},
              {"images", ""},
              {"distance", std::to_string((i * 7919) % 30000)}};
    v["businessList"] = i % 3 ? Json::array({{{"businessType", "直播"}, {"isReady", "1"}}}) : Json::array();
    return v;
}

Json thousandVenues() {
    Json list = Json::array();
    for (int i = 0; i < 1000; ++i) list.push_back(venueAt(i));
    return list;
}

// The page is built on phone.host, so phone must stay declared before it: members are made in that
// order and destroyed in reverse.
struct Screen {
    kqbench::PhoneStack phone;
    std::shared_ptr<KQStadiumViewController> page;

    Screen() {
        // These two stores are shared by the whole process, so the values outlast this Screen and
        // are still set for benchmarks that run later.
        Settings::shared().set("location.servicesEnabled", false);
        UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
        page = KQStadiumViewController::initWithStadiumDataArray({}, phone.host);
        phone.host->addChildViewController(page);
        kqbench::showBare(*phone.host->view(), *page);
        page->isLocatedCity = true;
    }
};

// Reads each distance once into a number, so comparisons don't parse text again. Text without a
// leading number counts as 0 and sorts first; a fraction is cut off.
std::vector<std::shared_ptr<Model>> sortedByDistance(const Json& list) {
    std::vector<std::pair<long, std::shared_ptr<Model>>> keyed;
    keyed.reserve(list.size());
    for (const auto& item : list) {
        auto venue = Model::initWithDictionary(item);
        keyed.emplace_back(std::strtol(venue->distance().c_str(), nullptr, 10), venue);
    }
    // Stable, so venues at equal distance keep the order of the answer.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Model>> out;
    out.reserve(keyed.size());
    // The binding is a non-const reference, so the pointer is really moved and its reference count
    // left alone.
    for (auto& [d, v] : keyed) out.push_back(std::move(v));
    return out;
}

void BM_VenuesSortedAndShown(benchmark::State& state) {
    Screen screen;
    // Built once, outside the timing; turning it into records is repeated in each timed step.
    const Json answer = thousandVenues();
    FrameRenderer frame(2);
    auto showAll = [&] {
        screen.page->stadiumDataArray = sortedByDistance(answer);
        screen.page->tableView->reloadData();
        screen.page->upToTopPressed();
        screen.phone.window->layoutIfNeeded();
        frame.forceRender();
    };
    showAll();  // fonts and pictures are loaded once, as on any screen shown before
    // Unlike showAll, the step only changes the data and the table; the window and renderer are
    // handed over separately.
    kqbench::drawFrames(state, *screen.phone.window, frame, [&] {
        screen.page->stadiumDataArray = sortedByDistance(answer);
        screen.page->tableView->reloadData();
        screen.page->upToTopPressed();
    });
    state.counters["venues"] = static_cast<double>(screen.page->stadiumDataArray.size());
}
// CPU time covers all threads of the process, while wall time decides how many iterations run.
BENCHMARK(BM_VenuesSortedAndShown)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_VenueListScrollFrame(benchmark::State& state) {
    Screen screen;
    screen.page->stadiumDataArray = sortedByDistance(thousandVenues());
    screen.page->tableView->reloadData();
    screen.phone.window->layoutIfNeeded();
    FrameRenderer frame(2);
    frame.forceRender();
    auto& table = *screen.page->tableView;
    // With KQ_BENCH_FRAMES set to an existing folder, the frame is saved there as a picture before
    // timing starts. Unset or empty skips this.
    if (const char* dir = std::getenv("KQ_BENCH_FRAMES"); dir && *dir) {
        frame.forceRender();
        cairo_surface_write_to_png(frame.surface(), (std::string(dir) + "/venues_frame.png").c_str());
    }
    kqbench::scrollFrames(state, *screen.phone.window, frame, table, 114);
    // A plain counter, read once after the loop: it is reported as it stands, not divided by
    // iterations.
    state.counters["cells_requested"] = static_cast<double>(table.cellRequests());
}
BENCHMARK(BM_VenueListScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The usable cities of the sample data, or `count` made-up cities.
Json citiesFor(int count) {
    // An answer that can't be parsed gives an empty list.
    if (count == 0) {
        std::ifstream in(std::string(KQ_SOURCE_DIR) + "/tests/service/data/BaseData/getUsefullCityList.json");
        std::stringstream text;
        text << in.rdbuf();
        auto answer = jsonParse(text.str());
        if (answer) return (*answer)["data"]["allCities"];
        return Json::array();
    }
    // The first character changes fastest: 0 gives 安阳市, 27 gives 北州市. The 26 × 13 pairs run out
    // after 338 names, so from there "新" keeps them distinct: 338 gives 安阳新市. Names would repeat
    // from 676 on.
    static const char* first[] = {"安", "北", "长", "大", "鄂", "福", "广", "杭", "济", "开", "兰", "绵", "南",
                                  "盘", "青", "日", "上", "天", "温", "西", "扬", "郑", "珠", "重", "宜", "张"};
    static const char* second[] = {"阳", "州", "沙", "连", "山", "江", "宁", "口", "门", "原", "平", "德", "安"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", 100000 + i},
                        {"name", std::string(first[i % 26]) + second[(i / 26) % 13] + (i >= 338 ? "新" : "") + "市"}});
    }
    return list;
}

void BM_CityPickerOpen(benchmark::State& state) {
    kqbench::TableService service;
    Json cities = citiesFor(static_cast<int>(state.range(0)));
    // The answer must be in place before the request below, and the loop gets its turns before any
    // picker is made, so that work stays untimed.
    service.answer(
        "BaseData/getUsefullCityList",
        Json{{"code", "0"},
             {"data", {{"versionNo", "1"}, {"allCities", cities}, {"hotCities", Json::array({cities[0]})}}}});
    KQUtility::requestUsefullCityList();
    RunLoop::main().runOnce();
    RunLoop::main().runOnce();
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    FrameRenderer frame(2);
    size_t sections = 0;
    for (auto _ : state) {
        // Each iteration makes a new picker, and the timer is never paused, so replacing the
        // previous one is timed too.
        auto picker = KQCityViewController::initWithCitySelectedHandler(nullptr, std::string("杭州市"));
        window->setRootViewController(picker);
        window->layoutIfNeeded();
        frame.forceRender();
        // Copied out because the picker is local to the iteration.
        sections = picker->sortArray.size();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["cities"] = static_cast<double>(cities.size());
    state.counters["sections"] = static_cast<double>(sections);
}
// 0 takes the sample data; 340 goes just past the 338 plain pairs, so two names carry "新".
BENCHMARK(BM_CityPickerOpen)->Arg(0)->Arg(340)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
