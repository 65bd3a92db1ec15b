#pragma once
// One page of the management screen: the team's players (manageType 0) with
// the "邀请球员" button, or the applications to join it (manageType 1), one
// row each with "通过" on the waiting ones. Both lists come whole in one
// answer; an approval changes its row in place.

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

class KQPlayerManagementViewController : public KQListViewController {
public:
    enum ManageType { Players = 0, Applications = 1 };

    static std::shared_ptr<KQPlayerManagementViewController> initWithTeamDict(
        const KQTeamProfileModel& teamDict, long long manageType, bool isFromPush,
        std::weak_ptr<platform::ViewController> superViewController);

    void viewDidLoad() override;
    void ReStartRequest() override;

    void requestPlayers();
    void requestApplyList();
    void agreeApply(const std::shared_ptr<KQApplyListModel>& application);
    void invitePlayer();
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
    std::vector<std::shared_ptr<KQPlayerModel>> players;
    std::vector<std::shared_ptr<KQApplyListModel>> applications;
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::Button> inviteButton;
    std::shared_ptr<KQShareView> shareView;
    std::string inviteUrl;

private:
    void constructTableView();
    void constructInviteButton();
    void showError(ErrorType type, const std::string& tip);
    void listFailed(const KQApiError& error, const std::string& tip);
    std::shared_ptr<KQHttpHelper> helper_;
};
