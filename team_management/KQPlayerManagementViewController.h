#pragma once
// One page of the management screen: the team's players (manageType 0) with
// the "邀请球员" button, or the applications to join it (manageType 1), one
// row each with "通过" on the waiting ones. Both lists come whole in one
// answer; an approval changes its row in place. The players page is the team
// player list (KQShellScreens::teamPlayersPage) standing in this page.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "shell/KQListViewController.h"

class KQApplyListModel;
class KQHttpHelper;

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
    // The players page's list.
    std::shared_ptr<platform::ViewController> playersList;
    std::vector<std::shared_ptr<KQApplyListModel>> applications;
    std::shared_ptr<platform::TableView> tableView;

private:
    void constructTableView();
    void showError(ErrorType type, const std::string& tip);
    std::shared_ptr<KQHttpHelper> helper_;
};
