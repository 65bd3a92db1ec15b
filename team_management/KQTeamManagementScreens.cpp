/*
 * Connects the shell to the team screens without the shell having to name their classes:
 * registerScreens stores a factory lambda in each of four KQShellScreens slots. Two of them just
 * forward to a screen's own initializer. The switcher's factory also wraps the plain callback in a
 * listener object, and the strip's factory builds a table row and fills it at once. It has to run
 * before the shell uses these slots.
 */
#include "team_management/KQTeamManagementScreens.h"

#include "shell/KQShellScreens.h"
#include "team_management/KQAllPlayerManagementViewController.h"
#include "team_management/KQCreatTeamViewController.h"
#include "team_management/KQSelectTeamViewController.h"
#include "team_management/KQTeamPlayersCell.h"

namespace team_management {

namespace {
// The switcher's listener made of the slot's callback.
class SelectedCallback : public selectTeamDelegate {
public:
    explicit SelectedCallback(KQShellScreens::TeamSelected f) : f_(std::move(f)) {}
    void didTeamSelected(const std::string& teamId) override {
        // Calling an empty std::function throws, so a slot used without a callback simply reports
        // nothing.
        if (f_) f_(teamId);
    }

private:
    KQShellScreens::TeamSelected f_;
};
}  // namespace

void registerScreens() {
    KQShellScreens::playerManagement() = [](const KQTeamProfileModel& teamDict,
                                            bool isFromPush) -> KQShellScreens::Screen {
        return KQAllPlayerManagementViewController::initWithTeamDict(teamDict, isFromPush);
    };
    KQShellScreens::teamForm() = [](int type, const KQTeamProfileModel& teamDict,
                                    KQShellScreens::TeamCreated handler) -> KQShellScreens::Screen {
        return KQCreatTeamViewController::initWithOperateType(type, teamDict, std::move(handler));
    };
    KQShellScreens::teamSwitcher() = [](const std::vector<std::shared_ptr<KQTeamProfileModel>>& teams,
                                        const std::string& teamId,
                                        KQShellScreens::TeamSelected selected) -> KQShellScreens::Screen {
        auto sheet = KQSelectTeamViewController::initWithArray(teams);
        sheet->teamId = teamId;
        // The sheet's s_delegate is a weak pointer, so the adapter needs an owner; without
        // ownedDelegate it would be destroyed when this lambda returns and the choice would be
        // lost.
        sheet->ownedDelegate = std::make_shared<SelectedCallback>(std::move(selected));
        sheet->s_delegate = sheet->ownedDelegate;
        return sheet;
    };
    KQShellScreens::teamPlayersStrip() =
        [](const std::vector<std::shared_ptr<KQPlayerModel>>& players, const KQTeamProfileModel& teamDict, int type,
           bool isManager, std::weak_ptr<platform::ViewController> host) -> std::shared_ptr<platform::TableViewCell> {
        auto row = std::make_shared<KQTeamPlayersCell>();
        row->superViewController = std::move(host);
        row->setUserInteractionEnabled(true);
        // The row must already be held by a shared_ptr here, because createContentView calls
        // shared_from_this to make itself the strip's data source and delegate.
        row->createContentView(players, teamDict, static_cast<unsigned>(type), isManager);
        return row;
    };
}

}  // namespace team_management
