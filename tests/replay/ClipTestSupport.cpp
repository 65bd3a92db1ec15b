/*
 * Supplies clip and chart records as JSON and gives the clip screens a root screen to sit in. The
 * makers fill in fixed pictures, dates and a video address, so a test varies just the id, title
 * and view count, and answerData wraps such records in the code, message and data envelope for one
 * path. SetUp reads the root screen from the window the base fixture provides, so the base must
 * run first; host then adds a page's view there and lets it settle.
 */
#include "tests/replay/ClipTestSupport.h"

#include "platform/core/Files.h"
#include "foundation/KQUtility.h"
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

void ClipTest::SetUp() {
    ScreenTest::SetUp();
    hostScreen = window->rootViewController();
}

void ClipTest::TearDown() {
    // Dropped before the base teardown, so this fixture no longer holds the root screen while the
    // base takes its own things down.
    hostScreen.reset();
    ScreenTest::TearDown();
    // Both values live in KQUtility, outside the fixture, and would otherwise carry over into the
    // next test.
    KQUtility::setShouldOrientationAll(false);
    KQUtility::setVideoViewController(nullptr);
}

void ClipTest::answerData(const std::string& path, const Json& data) {
    answer(path, Json{{"code", "0"}, {"message", ""}, {"data", data}});
}

void ClipTest::host(const std::shared_ptr<ViewController>& page) {
    hostScreen->view()->addSubview(page->view());
    settle();
}

void ClipTest::answerPictures() {
    for (const char* name : {"clip1", "clip2", "clip3"}) {
        auto bytes = readFile(kqtest::sourceDir() + "/tests/service/data/static/img/" + name + ".png");
        // An unreadable picture is passed over without a failure, and its address gets no answer
        // here.
        if (!bytes) continue;
        TableURLLoader::Answer a;
        a.body = *bytes;
        loader->answer(std::string("http://127.0.0.1:9/static/img/") + name + ".png", a);
    }
}

}  // namespace cliptest
