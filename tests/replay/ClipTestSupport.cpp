#include "tests/replay/ClipTestSupport.h"

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "foundation/KQUtility.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace cliptest {

Json gameVideo(int id, const std::string& title, const std::string& viewCount) {
    return {{"videoId", std::to_string(id)},
            {"title", title.empty() ? "集锦 " + std::to_string(id) : title},
            {"startTime", "2016-04-07 19:30:12"},
            {"date", "2016-04-07 00:00:00"},
            {"screenshot", "http://127.0.0.1:9/static/img/clip1.png"},
            {"viewCount", viewCount},
            {"makeType", "2"},
            {"cutVideoType", "三分"},
            {"manualVideoType", "精选"},
            {"videoPaths", {{{"resolution", "480p"}, {"videoPath", "http://127.0.0.1:9/static/clip.mp4"}}}}};
}

Json gameVideos(int first, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(gameVideo(first + i));
    return list;
}

Json chartEntry(int id, const std::string& title, const std::string& viewCount) {
    return {{"id", id},
            {"videoId", std::to_string(id)},
            {"title", title.empty() ? "排行视频 " + std::to_string(id) : title},
            {"sportType", "basketball"},
            {"path", "http://127.0.0.1:9/static/clip.mp4"},
            {"snapshot", "http://127.0.0.1:9/static/img/clip2.png"},
            {"viewCount", viewCount},
            {"date", "2016-04-07 00:00:00"},
            {"makeType", "2"},
            {"cutVideoType", "三分"}};
}

static void collect(const std::shared_ptr<View>& view, std::vector<std::string>& out) {
    if (!view || view->isHidden()) return;
    if (auto label = std::dynamic_pointer_cast<Label>(view)) out.push_back(label->text());
    for (const auto& s : view->subviews()) collect(s, out);
}

std::vector<std::string> texts(const std::shared_ptr<View>& view) {
    std::vector<std::string> out;
    collect(view, out);
    return out;
}

bool showsText(const std::shared_ptr<View>& view, const std::string& text) {
    for (const auto& t : texts(view))
        if (t == text) return true;
    return false;
}

void ClipTest::SetUp() {
    kqtest::resetState();
    Settings::shared().set("api.base", kApiBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    KQShellScreens::reset();
    Application::shared().reset();
    ImageLoader::shared().clearMemory();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    hostScreen = std::make_shared<ViewController>();
    window->setRootViewController(hostScreen);
    window->makeKeyAndVisible();
    settle();
}

void ClipTest::TearDown() {
    AnimationClock::finishAll();
    if (hostScreen && hostScreen->presentedViewController()) hostScreen->dismissViewControllerAnimated(false);
    settle();
    window.reset();
    hostScreen.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQUtility::setShouldOrientationAll(false);
    KQUtility::setVideoViewController(nullptr);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    kqtest::resetState();
}

void ClipTest::advance(double seconds) { RunLoop::main().advance(seconds); }

void ClipTest::answer(const std::string& path, const Json& envelope) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    loader->answer(std::string(kApiBase) + path, a);
}

void ClipTest::answerData(const std::string& path, const Json& data) {
    answer(path, Json{{"code", "0"}, {"message", ""}, {"data", data}});
}

void ClipTest::fail(const std::string& path, long code) { loader->fail(std::string(kApiBase) + path, code); }

std::vector<URLRequest> ClipTest::requestsTo(const std::string& path) const {
    return loader->requestsTo(std::string(kApiBase) + path);
}

Json ClipTest::body(const URLRequest& request) {
    auto parsed = jsonParse(std::string(request.body.begin(), request.body.end()));
    if (!parsed || !parsed->contains("body")) return Json();
    return (*parsed)["body"];
}

void ClipTest::host(const std::shared_ptr<ViewController>& page) {
    hostScreen->view()->addSubview(page->view());
    settle();
}

void ClipTest::answerPictures() {
    for (const char* name : {"clip1", "clip2", "clip3"}) {
        auto bytes = readFile(kqtest::sourceDir() + "/tests/service/data/static/img/" + name + ".png");
        if (!bytes) continue;
        TableURLLoader::Answer a;
        a.body = *bytes;
        loader->answer(std::string("http://127.0.0.1:9/static/img/") + name + ".png", a);
    }
}

}  // namespace cliptest
