/*
 * Starts the application for the personal tab's scripts and builds, as text, the steps those
 * scripts share. A test calls start() first, then passes the text from the step builders to run().
 * openTab() is fixed text, while tapSettings() reads the live tab through myTab() and so depends
 * on the moment it is called.
 */
#include "tests/e2e_personal/PersonalAppTest.h"

#include "foundation/KQUtility.h"
#include "game_detail/KQGameDetailScreens.h"
#include "personal/KQMyViewController.h"
#include "personal/KQPersonalScreens.h"
#include "platform/ui/Button.h"
#include "players/KQPlayersScreens.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQTeamManagementScreens.h"
#include "teams/KQTeamsScreens.h"

namespace personaltest {

// An override replaces the base teardown, so that one runs only because it is called here.
void PersonalAppTest::TearDown() {
    LaunchedAppTest::TearDown();
    KQShellScreens::reset();
}

void PersonalAppTest::start(bool loggedIn) {
    // A guest start writes no session values and clears none either.
    if (loggedIn) {
        KQUtility::setToken("SAMPLETOKEN90001");
        KQUtility::setUseId("90001");
        KQUtility::setLogined("1");
        KQUtility::setUserInfo({{"userId", "90001"}, {"alias", "球迷小王"}});
    }
    launch("basketball", {personal::registerScreens, game_detail::registerScreens, teams::registerScreens,
                          players::registerScreens, team_management::registerScreens});
    // The red dot's answers arrive before the tab opens, so the tab's own
    // refresh takes the dot away in every run.
    settle();
}

std::string PersonalAppTest::openTab() {
    return "expect \"赛事\" WITHIN 10\n"
           "tap \"我的\"\n"
           "expect \"我的收藏\" WITHIN 10\n"
           "wait 0.6\n";
}

std::shared_ptr<KQMyViewController> PersonalAppTest::myTab() const {
    auto app = AppDelegate::shared();
    // The cast also gives null when the tab holds another controller type.
    return app ? std::dynamic_pointer_cast<KQMyViewController>(app->myViewController) : nullptr;
}

std::string PersonalAppTest::tapOn(const platform::View& view) {
    const platform::Rect r = view.convertRect(view.bounds(), nullptr);
    // Fractions are cut, not rounded: a window frame at 20,30 sized 35 by 24 has its middle at
    // 37.5,42 and gives "tap 37,42".
    return "tap " + std::to_string(static_cast<int>(r.midX())) + "," + std::to_string(static_cast<int>(r.midY())) +
           "\n";
}

std::string PersonalAppTest::tapSettings() const {
    auto tab = myTab();
    // A step that fails and names what was missing.
    if (!tab || !tab->rightItem()) return "expect \"the personal tab's settings button\"\n";
    return tapOn(*tab->rightItem());
}

}  // namespace personaltest
