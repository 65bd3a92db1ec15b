/*
 * Fills the shell's team slots with functions that build the team pages and rows, so a caller
 * needs only KQShellScreens to reach them. Registering builds no page: each lambda runs when its
 * slot is called, and hands back a shared pointer to the shell's own type. The all-teams page has
 * a second slot, which takes the page back later and reloads it when the current sport has
 * changed.
 */
#include "teams/KQTeamsScreens.h"

#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/ui/TableView.h"
#include "shell/KQShellScreens.h"
#include "teams/KQHomeTeamsViewController.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "teams/KQMyTeamsViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "teams/KQTeamViewController.h"

namespace teams {

void registerScreens() {
    KQShellScreens::homeTeams() = []() -> KQShellScreens::Screen { return KQHomeTeamsViewController::init(); };
    KQShellScreens::teamDetail() = [](const std::string& teamId, bool isMy) -> KQShellScreens::Screen {
        auto page = KQMyTeamDetailViewController::initWithTeamId(teamId);
        page->setIsMy(isMy);
        return page;
    };
    KQShellScreens::allTeams() = [](const KQShellScreens::Screen& host) -> KQShellScreens::Screen {
        return KQTeamViewController::initWithSuperViewController(host);
    };
    KQShellScreens::allTeamsReload() = [](const KQShellScreens::Screen& screen) {
        auto page = std::dynamic_pointer_cast<KQTeamViewController>(screen);
        const std::string sport = KQUtility::getCurrentSportType();
        // A screen of another class casts to null and is left alone. A page on "football" reloads
        // for "basketball", but keeps its teams when the sport is "other" or unchanged.
        if (!page || sport == "other" || page->sportType == sport) return;
        // Stored before the reload, so a second call with the same sport stops at the check above.
        page->sportType = sport;
        page->reloadTeamsData();
        page->addULMRefreshView();
    };
    KQShellScreens::myTeams() = []() -> KQShellScreens::Screen { return KQMyTeamsViewController::init(); };
    KQShellScreens::teamRow() = [](platform::TableView& table, const std::string& identifier,
                                   const std::shared_ptr<KQTeamProfileModel>& team, bool needTeamerCount,
                                   int teamType) -> std::shared_ptr<platform::TableViewCell> {
        if (!team) return nullptr;
        // An empty queue or a cell of another class gives null; the new row then takes the same
        // identifier.
        auto row = std::dynamic_pointer_cast<KQTeamTableViewCell>(table.dequeueReusableCell(identifier));
        if (!row) row = std::make_shared<KQTeamTableViewCell>(identifier);
        // A dequeued row may have been filled for another team, so this comes before the new
        // content.
        row->removeView();
        row->creatContentView(*team, needTeamerCount, static_cast<unsigned long long>(teamType));
        return row;
    };
}

}  // namespace teams
