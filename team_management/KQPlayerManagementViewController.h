#pragma once
// One page of the management screen: the team's players (manageType 0) with
// the "邀请球员" button, or the applications to join it (manageType 1), one
// row each with "通过" on the waiting ones. Both lists come whole in one
// answer; an approval changes its row in place. The players page places the
// team player list (KQShellScreens::teamPlayersPage) in itself and keeps the
// squad it shows and the invitation under it.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
}  // namespace platform
class KQApplyListModel;
class KQHttpHelper;
class KQPlayerModel;
class KQShareView;
class KQSquadPage;

class KQPlayerManagementViewController : public KQListViewController {
public:
    enum ManageType { Players = 0, Applications = 1 };

    static std::shared_ptr<KQPlayerManagementViewController> initWithTeamDict(
        const KQTeamProfileModel& teamDict, long long manageType, bool isFromPush,
        std::weak_ptr<platform::ViewController> superViewController);

    void viewDidLoad() override;
    void ReStartRequest() override;

    // Loads the players: the first time by placing the team player list in
    // the page, after that by asking that list again.
    void requestPlayers();
    void requestApplyList();
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void agreeApply(const std::shared_ptr<KQApplyListModel>& application);
    void reloadTableView();
    // The players page's green "邀请球员" button across the page's bottom 50
    // points; built after each load of the squad unless the screen was opened
    // for an application.
    void constructInviteButton();
    // The invitation: with no network at all the alert on the page and
    // nothing more; otherwise the team's link and the share panel.
    void invitePlayer();
    // The invitation panel sharing `inviteUrl`, over the whole management
    // screen (title bar and menu too).
    void showSharePanel();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    KQTeamProfileModel teamDict;
    long long manageType = Players;
    bool isFromPush = false;
    std::weak_ptr<platform::ViewController> superViewController;
    // The players page's list (null while the teamPlayersPage slot is
    // empty: the missing-content page lies there instead).
    std::shared_ptr<KQSquadPage> playersList;
    // The players page's rows: the squad as its list shows it.
    std::vector<std::shared_ptr<KQPlayerModel>> dataArray;
    // The applications page's rows.
    std::vector<std::shared_ptr<KQApplyListModel>> applications;
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<const platform::Button> inviteButton() const { return inviteButton_; }
    const std::string& inviteUrl() const { return inviteUrl_; }
    // The share panel while it is shown; tests drop it.
    std::shared_ptr<KQShareView> shareView;

private:
    // The screen placed in the players page: its list, or the missing page.
    std::shared_ptr<platform::ViewController> placedList_;
    void constructTableView();
    void showError(ErrorType type, const std::string& tip);
    std::weak_ptr<KQPlayerManagementViewController> weakSelf();
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::Button> inviteButton_;
    std::string inviteUrl_;
};
