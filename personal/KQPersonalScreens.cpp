/*
 * Fills the shell's factory slots with lambdas that build the personal tab's controller and the
 * favourites list's league rows.
 */
#include "personal/KQPersonalScreens.h"

#include "personal/KQCollectLeagueCell.h"
#include "platform/ui/TableView.h"
#include "personal/KQMyViewController.h"
#include "shell/KQShellScreens.h"

namespace personal {

void registerScreens() {
    // The hub.
    KQShellScreens::my() = []() -> KQShellScreens::Screen { return KQMyViewController::init(); };

    // Favourites.
    KQShellScreens::collectLeagueRow() =
        [](platform::TableView& table, const std::string& identifier,
           const std::shared_ptr<KQLeagueModel>& league) -> std::shared_ptr<platform::TableViewCell> {
        // The cast gives null both when there is no row to reuse and when the reused one has
        // another class; either way a new row is made.
        auto row = std::dynamic_pointer_cast<KQCollectLeagueCell>(table.dequeueReusableCell(identifier));
        if (!row) row = std::make_shared<KQCollectLeagueCell>(platform::TableViewCellStyle::Default, identifier);
        row->createCellWithModel(league);
        return row;
    };

    // Messages, settings, feedback, about and help.
}

}  // namespace personal
