/*
 * Builds sample answers and a stored province tree, puts a screen on a navigation stack in the
 * test window, and works its buttons and sheets. A test fills `answers` and `failures`, calls
 * serve() to load them into the fake network, and then passes its screen to host(), which settles
 * until the screen is ready. That order matters, because a screen may send its first requests
 * while it is hosted. The record builders give plain JSON, which goes into an answer or through
 * team() and teams() into models.
 */
#include "tests/team_management/TeamManagementFixture.h"

#include "api/models/KQModelArchiving.h"
#include "api/models/KQProvinceModel.h"
#include "platform/core/Archive.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace kqtest {

void TeamManagementTest::SetUp() { ScreenTest::SetUp(); }

// Wraps the data in the service's envelope; a code of "0", as text, is the success that the
// screens' tests rely on.
Json TeamManagementTest::ok(const Json& data) { return Json{{"code", "0"}, {"message", "成功"}, {"data", data}}; }

// The result is dereferenced without a check, so the object must be one that the model accepts.
KQTeamProfileModel TeamManagementTest::team(const Json& object) {
    return *KQTeamProfileModel::initWithDictionary(object);
}

std::vector<std::shared_ptr<KQTeamProfileModel>> TeamManagementTest::teams(const Json& list) {
    return kqmodel::recordsOfEveryItem<KQTeamProfileModel>(list);
}

// The phone number is made from the id: member "5" gets "1395". The manager flag is text and the
// isMe flag is a number.
Json TeamManagementTest::member(const std::string& id, const std::string& name, const std::string& number,
                                const std::string& isManager, bool isMe) {
    return Json{{"playerId", id},         {"playerName", name},   {"playerNumber", number},   {"logoUrl", ""},
                {"isManager", isManager}, {"isMe", isMe ? 1 : 0}, {"phoneNumber", "139" + id}};
}

// The record's own id is "7" put before the user's, so user "90011" has application "790011" and
// the two can't be mistaken for each other. The state is raw JSON, so a caller can pass a number
// or text.
Json TeamManagementTest::application(const std::string& userId, const std::string& name, const std::string& phone,
                                     const Json& state, const std::string& time) {
    return Json{{"id", "7" + userId}, {"applyUserId", userId}, {"userName", name},  {"phone", phone},
                {"photoUrl", ""},     {"memo", "周末有空"},    {"applyTime", time}, {"applyState", state}};
}

std::vector<std::shared_ptr<KQProvinceModel>> TeamManagementTest::provinces() {
    // The order is part of the data: tests expect 黄浦区 as the default area and 广州 as the first city
    // of 广东. 广州 has no counties, which covers the empty list.
    Json pros = Json::array({
        Json{{"proId", 31},
             {"proName", "上海"},
             {"citys",
              Json::array({Json{{"cityId", 310100},
                                {"cityName", "上海"},
                                {"countys", Json::array({Json{{"countyId", 310101}, {"countyName", "黄浦区"}},
                                                         Json{{"countyId", 310104}, {"countyName", "徐汇区"}},
                                                         Json{{"countyId", 310115}, {"countyName", "浦东新区"}}})}}})}},
        Json{{"proId", 44},
             {"proName", "广东"},
             {"citys",
              Json::array({Json{{"cityId", 440100}, {"cityName", "广州"}, {"countys", Json::array()}},
                           Json{{"cityId", 440300},
                                {"cityName", "深圳"},
                                {"countys", Json::array({Json{{"countyId", 440305}, {"countyName", "南山区"}}})}}})}},
        Json{{"proId", 33},
             {"proName", "浙江"},
             {"citys",
              Json::array({Json{{"cityId", 330100},
                                {"cityName", "杭州"},
                                {"countys", Json::array({Json{{"countyId", 330106}, {"countyName", "西湖区"}}})}}})}},
    });
    std::vector<std::shared_ptr<KQProvinceModel>> out;
    for (const auto& p : pros) out.push_back(KQProvinceModel::initWithDictionary(p));
    return out;
}

void TeamManagementTest::storeProvinces() {
    // The model classes are registered before the archive is made, so that the archiver knows
    // them.
    KQModelArchiving::registerClasses();
    auto list = provinces();
    // The archiver takes base pointers, so the typed list is copied into a vector of them; both
    // share the same models.
    std::vector<ArchivablePtr> roots(list.begin(), list.end());
    UserDefaults::standard().setData("allPro_key", Archiver::archive(roots));
}

std::shared_ptr<NavigationController> TeamManagementTest::host(const std::shared_ptr<ViewController>& screen) {
    // An empty controller lies at the bottom of the stack, so the screen under test can pop itself
    // and a test can see that it is no longer on top.
    auto stack = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    stack->setNavigationBarHidden(true);
    window->setRootViewController(stack);
    settle();
    // The push is not animated, and it comes after the stack has settled as the window's root, so
    // the screen appears in a window that is ready.
    stack->pushViewController(screen, false);
    settle();
    screen->view()->layoutIfNeeded();
    return stack;
}

void TeamManagementTest::serve() {
    // Answers installed earlier go first, so a second call leaves no trace of an entry that has
    // since been changed or removed.
    loader->clear();
    for (const auto& [path, envelope] : answers)
        if (!failures.count(path)) answer(path, envelope);
    // A path in both maps fails: the loop above passed over its answer.
    for (const auto& [path, code] : failures) fail(path, code);
}

namespace {
std::shared_ptr<Button> findButton(const std::shared_ptr<View>& view, const std::string& title) {
    // A hidden view ends the search for its whole branch, so a visible button inside a hidden
    // container is not found.
    if (!view || view->isHidden()) return nullptr;
    // Depth first: a view is tried before its subviews, and the first match wins when two buttons
    // share a title.
    if (auto b = std::dynamic_pointer_cast<Button>(view); b && b->currentTitle() == title) return b;
    for (const auto& sub : view->subviews())
        if (auto found = findButton(sub, title)) return found;
    return nullptr;
}
}  // namespace

std::shared_ptr<Button> TeamManagementTest::button(const std::shared_ptr<View>& view, const std::string& title) {
    // Rows appear with layout.
    if (view) {
        // The first pass can create rows, and the second lays out what they contain.
        view->layoutIfNeeded();
        view->layoutIfNeeded();
    }
    return findButton(view, title);
}

void TeamManagementTest::tapButton(const std::shared_ptr<Button>& b) {
    // A fatal assertion leaves only this helper, so the calling test goes on after the failure is
    // recorded.
    ASSERT_TRUE(b);
    // The event goes straight to the button without a touch, so this doesn't show that a finger
    // could reach it.
    b->sendActionsForControlEvents(ControlEventTouchUpInside);
}

void TeamManagementTest::chooseInSheet(const std::string& title) {
    const auto sheets = ActionSheet::visibleSheets();
    // Exactly one sheet must be open; with none or several the choice would be unclear, and the
    // helper gives up.
    ASSERT_EQ(sheets.size(), 1u);
    // Looks for the title and closes the sheet with that button's index, so tests don't depend on
    // the order of the choices.
    for (int i = 0; i < sheets[0]->numberOfButtons(); ++i)
        if (sheets[0]->buttonTitleAtIndex(i) == title) return sheets[0]->dismissWithClickedButtonIndex(i, false);
    ADD_FAILURE() << "no choice " << title << " in the sheet";
}

}  // namespace kqtest
