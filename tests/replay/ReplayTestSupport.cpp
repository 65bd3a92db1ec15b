/*
 * Puts a replay player on screen against the in-process service and reads back what the screen
 * shows. SetUp clears shared state and points the settings at the service before it makes the
 * window and the root controller, open presents a player on that root, and TearDown undoes both.
 * The lookup functions keep no state: they walk the view tree handed to them and find the controls
 * by picture, starting from the play button or the definition arrow. The tests of a process share
 * one service, so its recorded requests are cleared before each test.
 */
#include "tests/replay/ReplayTestSupport.h"

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "playback/KelvoMediaPlayer.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQRecoderViewCell.h"
#include "shell/KQShellScreens.h"
#include "tests/playback/SilentServer.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/support/TestSupport.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/VNAlertView.h"

using platform::Json;

namespace replaytest {

// Started on the first call and kept from then on, so the port stays the same from test to test. A
// service that cannot start aborts the process inside startForProcess.
kqservice::LocalService& service() {
    static kqservice::LocalService& s = kqservice::startForProcess();
    return s;
}

std::vector<Json> paramsOf(const std::string& method) {
    std::vector<Json> out;
    for (const auto& r : service().requestsTo(method)) {
        // A body that does not parse gives a discarded value instead of an exception and is still
        // added below, so the result has one entry for each matching request.
        Json body = Json::parse(r.body, nullptr, false);
        if (body.is_object() && body.contains("body")) out.push_back(body["body"]);
        else out.push_back(body);
    }
    return out;
}

bool shows(const std::shared_ptr<platform::View>& root, const std::string& text) {
    std::vector<std::shared_ptr<KQProgressHUD>> huds;
    collect(root, huds);
    for (auto& h : huds)
        if (h->labelText() == text || h->detailsLabelText() == text) return true;
    std::vector<std::shared_ptr<VNAlertView>> alerts;
    collect(root, alerts);
    for (auto& a : alerts)
        if ((a->messageLabel() && a->messageLabel()->text() == text) ||
            (a->titleLabel() && a->titleLabel()->text() == text))
            return true;
    // These alerts come from the class itself, not from a walk below `root`, so the answer does
    // not depend on which tree the caller passed.
    for (auto& a : platform::AlertView::visibleAlerts())
        if (a->message == text) return true;
    return false;
}

int relatedRows(KQRecoderViewController& player) {
    auto list = player.videoTableView();
    return list->numberOfRowsInSection(list.get(), 0);
}

int markedRow(KQRecoderViewController& player) {
    auto list = player.videoTableView();
    const int rows = list->numberOfRowsInSection(list.get(), 0);
    for (int row = 0; row < rows; ++row) {
        // The cell is requested from the list directly, row by row, so the search does not depend
        // on which rows are scrolled into view.
        auto cell = list->cellForRowAtIndexPath(list.get(), platform::IndexPath(0, row));
        auto title = std::dynamic_pointer_cast<platform::Button>(
            cell ? cell->contentView()->viewWithTag(KQRecoderViewCell::kTitleTag) : nullptr);
        if (title && title->currentTitleColor() == platform::Color::rgb(255, 0, 0)) return row;
    }
    return -1;
}

std::shared_ptr<const platform::Button> playButton(const std::shared_ptr<platform::View>& root) {
    if (auto playing = kqtest::buttonWithImage(root, "暂停播放 .png")) return playing;
    return kqtest::buttonWithImage(root, "播放按钮.png");
}

std::shared_ptr<const platform::Slider> progressSlider(const std::shared_ptr<platform::View>& root) {
    auto play = playButton(root);
    if (!play || !play->superview()) return nullptr;
    // The slider has no picture to search for; it is recognised as the first slider among the play
    // button's siblings, so the two must stay in the same bar.
    for (const auto& v : play->superview()->subviews())
        if (auto slider = std::dynamic_pointer_cast<platform::Slider>(v)) return slider;
    return nullptr;
}

std::shared_ptr<const platform::Button> definitionButton(const std::shared_ptr<platform::View>& root) {
    auto arrow = kqtest::buttonWithImage(root, "高清下拉箭头.png");
    return arrow ? std::dynamic_pointer_cast<platform::Button>(arrow->superview()) : nullptr;
}

std::shared_ptr<const platform::Button> definitionEntry(const std::shared_ptr<platform::View>& root,
                                                        const std::string& title) {
    auto button = definitionButton(root);
    std::vector<std::shared_ptr<platform::Button>> buttons;
    collect(root, buttons);
    // The definition button may carry the same title as an entry of the list, so it is left out of
    // the match.
    for (const auto& b : buttons)
        if (b != button && b->currentTitle() == title) return b;
    return nullptr;
}

bool controlsShown(const std::shared_ptr<platform::View>& root) {
    auto play = playButton(root);
    return play && kqtest::shownInTree(*play);
}

// `id` must start with a decimal number, since std::stoi throws otherwise. Clip ids are id * 10 +
// i: id "12" with two clips gives 120 and 121. With more than ten clips they would run into the
// ids made for record 13.
std::shared_ptr<Model> videoRecord(const std::string& id, const std::string& path, bool with480, bool with720,
                                   int clips) {
    Json paths = Json::array();
    if (with480) paths.push_back({{"resolution", "480p"}, {"videoPath", path + "?d=480"}});
    if (with720) paths.push_back({{"resolution", "720p"}, {"videoPath", path + "?d=720"}});
    Json clipList = Json::array();
    for (int i = 0; i < clips; ++i)
        clipList.push_back({{"id", std::stoi(id) * 10 + i}, {"title", "片段" + std::to_string(i)}});
    return Model::initWithDictionary({{"id", std::stoi(id)},
                                      {"title", "视频" + id},
                                      {"path", path},
                                      {"videoPaths", paths},
                                      {"stadiumName", "星光篮球馆"},
                                      {"clips", clipList},
                                      {"timeLength", "00:30"},
                                      {"isFavourite", 0}});
}

void ReplayTest::SetUp() {
    kqtest::resetState();
    platform::Application::shared().reset();
    platform::Reachability::forceStatus(2);
    // The addresses must be set before a player is opened, because its requests go to the service
    // only through these settings.
    platform::Settings::shared().set("api.base", service().baseUrl());
    platform::Settings::shared().set("log.base", service().logBaseUrl());
    service().clearRequests();
    KelvoMediaPlayer::setCacheType(1);
    window = std::make_shared<platform::Window>();
    root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
}

void ReplayTest::TearDown() {
    // The player gives up its resources while its window and root still exist; the references are
    // dropped after that.
    if (screen) screen->releaseResource();
    screen.reset();
    window.reset();
    root.reset();
    KQUtility::setVideoViewController(nullptr);
    KQUtility::setShouldOrientationAll(false);
    platform::Application::shared().reset();
    platform::Reachability::forceStatus(std::nullopt);
    platform::Settings::shared().set("api.base", nullptr);
    platform::Settings::shared().set("log.base", nullptr);
    KQShellScreens::reset();
    platform::RunLoop::main().reset();
}

void ReplayTest::open(const KQRecoderViewController::Ptr& player) {
    screen = player;
    // The completion holds its own reference, so the player is still there when presentFinished is
    // called.
    auto s = player;
    root->presentViewController(player, false, [s] {
        platform::Application::shared().setStatusBarHidden(true);
        s->presentFinished();
    });
}

::testing::AssertionResult ReplayTest::tapView(const platform::View& view) {
    return kqtest::tapInWindow(*window, view);
}

std::string ReplayTest::stalled(const std::string& name) { return playbacktest::SilentServer::shared().url(name); }

}  // namespace replaytest
