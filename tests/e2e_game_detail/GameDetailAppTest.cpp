/*
 * Runs the application inside the test's own process and finds where a tap on a given game's row
 * must land. A test calls launch first, since the lookups go through the shared AppDelegate and
 * give null or an empty string while there is none. rowOf takes its list from settledGamesList,
 * scrolls it and returns the point as text that fits a script's tap. TearDown undoes the shared
 * state so that the next test starts without a delegate.
 */
#include "tests/e2e_game_detail/GameDetailAppTest.h"

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/host/ViewTreeInspector.h"
#include "shell/ShellLaunch.h"

using platform::RunLoop;

void GameDetailAppTest::launch(const std::string& sport, const std::function<void()>& registerScreens) {
    platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
    // The sport is set before the launch handler runs, and settledGamesList later reads it back to
    // choose the page.
    KQUtility::setCurrentSportType(sport);
    registerScreens();
    shell::registerLaunch();
    ASSERT_TRUE(platform::Launch::handler()(platform::Json::object()));
}

void GameDetailAppTest::TearDown() {
    // Work still pending gets half a second on the run loop while the delegate is still set.
    RunLoop::main().runFor(0.5);
    if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
    AppDelegate::setShared(nullptr);
    platform::Application::shared().setDelegate(nullptr);
    HostedAppTest::TearDown();
}

std::shared_ptr<KQCompetitionDetailViewController> GameDetailAppTest::shownDetail() const {
    auto app = AppDelegate::shared();
    if (!app || !app->navigationController) return nullptr;
    return std::dynamic_pointer_cast<KQCompetitionDetailViewController>(app->navigationController->topViewController());
}

std::shared_ptr<KQCommonCompetitionViewController> settledGamesList(bool finished) {
    // Looked up anew on each poll, because the controllers may not exist yet when the wait begins.
    auto shownList = [finished]() -> std::shared_ptr<KQCommonCompetitionViewController> {
        auto app = AppDelegate::shared();
        auto tab = app ? std::dynamic_pointer_cast<KQAllCompetitonViewController>(app->competitionViewController)
                       : nullptr;
        if (!tab) return nullptr;
        auto page = KQUtility::getCurrentSportType() == "other" ? tab->bothOtherCompVC() : tab->bothCompVC();
        return page ? (finished ? page->finishedCompetitionVC() : page->unFinishedCompetitionVC()) : nullptr;
    };
    RunLoop::main().runUntil(
        [&] {
            auto shown = shownList();
            return shown && shown->tableView() && !shown->dataArray.empty() &&
                   !platform::ViewTreeInspector::screensMoving();
        },
        10);
    // The wait's result is not checked: after 10 s a list with a table view is returned even if
    // still empty.
    auto list = shownList();
    return list && list->tableView() ? list : nullptr;
}

std::string GameDetailAppTest::rowOf(bool finished, const std::string& gameId) {
    auto list = settledGamesList(finished);
    if (!list) return "";
    for (int more = 0; more < 3; ++more) {
        for (size_t s = 0; s < list->keysArray().size(); ++s) {
            const auto& rows = list->rowsDictionary().at(list->keysArray()[s]);
            for (size_t r = 0; r < rows.size(); ++r) {
                if (rows[r]->gameId() != gameId) continue;
                platform::IndexPath ip(static_cast<int>(s), static_cast<int>(r));
                list->tableView()->scrollToRowAtIndexPath(ip, platform::TableViewScrollPosition::Top, false);
                list->tableView()->layoutIfNeeded();
                auto cell = list->tableView()->cellForRowAtIndexPath(ip);
                if (!cell) return "";
                auto rect = cell->convertRect(cell->bounds(), nullptr);
                // A 375-point-wide row whose top is at y 108 gives "187,138": 187.5 is truncated,
                // and 30 is added to 108.
                return std::to_string(static_cast<int>(rect.midX())) + "," +
                       std::to_string(static_cast<int>(rect.y() + 30));
            }
        }
        // Read before the load, so that rows added during the call itself also count as growth.
        const size_t before = list->dataArray.size();
        list->loadMoreData();
        RunLoop::main().runUntil([&] { return list->dataArray.size() > before; }, 5);
    }
    return "";
}
