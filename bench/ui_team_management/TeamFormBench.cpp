// The team form at scale 2: a full frame of the form with its area wheel
// open (and, separately, the logo grid of eight built-in logos), and one step
// of a finger dragging the wheel with the window drawn again.

#include <benchmark/benchmark.h>

#include <memory>

#include "api/models/KQModelArchiving.h"
#include "api/models/KQProvinceModel.h"
#include "platform/core/Archive.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "team_management/KQCreatTeamViewController.h"
#include "team_management/KQLocationPickerView.h"
#include "api/models/KQTeamLogoModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "team_management/KQSelectTeamLogoViewController.h"

using namespace platform;

namespace {

// Builds 34 provinces of 12 cities with 10 counties each, 4080 counties, and stores them archived.
// The ids join the levels' numbers with room for two digits each: province 33, city 11, county 9
// gives 331109, so no two counties share an id.
void storeTree() {
    Json pros = Json::array();
    for (int p = 0; p < 34; ++p) {
        Json cities = Json::array();
        for (int c = 0; c < 12; ++c) {
            Json counties = Json::array();
            for (int k = 0; k < 10; ++k)
                counties.push_back({{"countyId", p * 10000 + c * 100 + k}, {"countyName", "区" + std::to_string(k)}});
            cities.push_back(
                {{"cityId", p * 100 + c}, {"cityName", "城市" + std::to_string(c)}, {"countys", counties}});
        }
        pros.push_back({{"proId", p}, {"proName", p == 0 ? "上海" : "省份" + std::to_string(p)}, {"citys", cities}});
    }
    // Registered before anything is archived, so the archiver has the classes by the time it meets
    // them.
    KQModelArchiving::registerClasses();
    std::vector<ArchivablePtr> roots;
    for (const auto& p : pros) roots.push_back(KQProvinceModel::initWithDictionary(p));
    UserDefaults::standard().setData("allPro_key", Archiver::archive(roots));
}

struct Scene {
    std::shared_ptr<Window> window;
    std::shared_ptr<KQCreatTeamViewController> form;
    std::shared_ptr<NavigationController> stack;
    Scene() {
        URLLoader::setShared(std::make_shared<TableURLLoader>());
        // Off, so that the machine's own location plays no part in the figures.
        Settings::shared().set("location.servicesEnabled", false);
        storeTree();
        window = std::make_shared<Window>(Rect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        form = KQCreatTeamViewController::initWithOperateType(0, KQTeamProfileModel(), nullptr);
        stack = std::make_shared<NavigationController>(form);
        stack->setNavigationBarHidden(true);
        window->setRootViewController(stack);
        settle();
    }
    // Order matters: the loop first runs queued work, which may start animations; these are then
    // brought to their end, and the layout comes last to use the final state.
    void settle() {
        RunLoop::main().runFor(0.5);
        AnimationClock::finishAll();
        window->layoutIfNeeded();
    }
    // The window reference is dropped first, while the application object and the loader are still
    // in place. The form and the stack are members and are released after this body. The location
    // setting is put back to an empty value.
    ~Scene() {
        window.reset();
        Application::shared().reset();
        URLLoader::setShared(nullptr);
        Settings::shared().set("location.servicesEnabled", Json());
    }
};

void BM_FormWithWheelFullFrame(benchmark::State& state) {
    Scene scene;
    // Opens the wheel; settle() then ends any opening animation, so that the measured frames show
    // the same picture.
    scene.form->buttonClicked(KQCreatTeamViewController::AreaRow);
    scene.settle();
    FrameRenderer frame(2);
    for (auto _ : state) {
        // Nothing is changed between iterations, so the drawing has to be forced.
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
}
BENCHMARK(BM_FormWithWheelFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_LogoGridFullFrame(benchmark::State& state) {
    Scene scene;
    KQSelectTeamLogoViewController::Logos logos;
    for (int i = 0; i < 8; ++i)
        logos.push_back(
            KQTeamLogoModel::initWithDictionary({{"logoUrl", "http://127.0.0.1:9/logo" + std::to_string(i) + ".png"}}));
    // The second argument equals the address of the third logo, i = 2. The callback is empty,
    // since no logo is picked here.
    auto grid = KQSelectTeamLogoViewController::initWithDataArray(logos, std::string("http://127.0.0.1:9/logo2.png"),
                                                                  [](bool, const std::string&, const ImagePtr&) {});
    scene.stack->pushViewController(grid, false);
    scene.settle();
    FrameRenderer frame(2);
    for (auto _ : state) {
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
}
BENCHMARK(BM_LogoGridFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_WheelDragStep(benchmark::State& state) {
    Scene scene;
    scene.form->buttonClicked(KQCreatTeamViewController::AreaRow);
    scene.settle();
    auto wheel = scene.form->locationPicker()->pickerView();
    Rect column = wheel->rectForComponent(1);
    auto touch = std::make_shared<Touch>();
    touch->window = scene.window.get();
    touch->view = wheel;
    // The touch is placed in window coordinates, which the null target asks for, at the centre of
    // component 1.
    touch->windowLocation = wheel->convertPoint(Point(column.midX(), column.midY()), nullptr);
    touch->startWindowLocation = touch->windowLocation;
    wheel->touchesBegan({touch}, nullptr);
    FrameRenderer frame(2);
    frame.forceRender();
    double dy = 0;
    for (auto _ : state) {
        // dy climbs by 3 to 63, then jumps to -60 and climbs again, 42 values in a round. It is
        // added to the start point, not to the last position, so the finger cannot drift further
        // and further from the wheel.
        dy = dy > 60 ? -60 : dy + 3;
        touch->windowLocation.y = touch->startWindowLocation.y + dy;
        wheel->touchesMoved({touch}, nullptr);
        scene.window->layoutIfNeeded();
        // Draws if something needs it, so the frames counter below tells whether the steps led to
        // drawing.
        frame.renderIfNeeded();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["frames"] = static_cast<double>(frame.framesDrawn());
}
BENCHMARK(BM_WheelDragStep)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
