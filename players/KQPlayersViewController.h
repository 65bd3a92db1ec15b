#pragma once
// The team player list: one row per member (avatar, name, jersey number,
// managers' badge), the whole squad in one answer (no paging). A row of a
// type 0 list opens the player page; the list loads its members again after
// a number change there and drops the row after a removal. A manager's list
// invites players through the share panel (WeChat and QQ).
//
// It stands in two places: its own screen "球员列表" under a title bar, and
// the management screen's players page (`initAsManagementPage`), where the
// management screen hosts the player page, the user manages the team, and the
// page keeps the invitation: the list tells it of the squad it shows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "shell/KQListViewController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQSquadPage.h"

namespace platform {
class Button;
}  // namespace platform
class KQHttpHelper;
class KQPlayerModel;
class KQShareView;

class KQPlayersViewController : public KQListViewController, public KQSquadPage {
public:
    using Players = std::vector<std::shared_ptr<KQPlayerModel>>;

    // Opened by ids (messages): loads its members; the manager's right comes
    // from the answer.
    static std::shared_ptr<KQPlayersViewController> initWithTeamId(const std::string& teamId,
                                                                   const std::string& teamName);
    // Given its members: type 0 rows open the player page, type 1 rows don't.
    static std::shared_ptr<KQPlayersViewController> initWithPlayerType(int type);
    static std::shared_ptr<KQPlayersViewController> init();
    // The management screen's players page of `team`.
    static std::shared_ptr<KQPlayersViewController> initAsManagementPage(const KQTeamProfileModel& team,
                                                                         std::weak_ptr<platform::ViewController> host,
                                                                         KQShellScreens::SquadListener listener);

    // Whether a squad says the user manages the team: the member marked
    // "isMe" has "isManager" "1".
    static bool squadSaysManager(const Players& players);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void ReStartRequest() override;

    // The title bar "球员列表" with its back button (its own screen only).
    void constructTitleInterface();
    // Loads the squad (the list's one page).
    void requestPlayers();
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void invitePlayer();
    void reloadTableView();
    // Sets isManager (and the team's "isManager" the player page reads) from
    // the squad's own entry.
    void takeManagerRightFromSquad();
    // The rows (the records themselves, shared with the caller).
    void setPlayersArray(const Players& players);
    // The team the list belongs to, passed on to player pages and the
    // invitation.
    void setTeamDict(const KQTeamProfileModel& team);
    // Whether the user manages the team: the invite button, and the role the
    // player page is given.
    void setIsManager(bool isManager) { isManager_ = isManager; }
    // Given its members before it loads: the squad of `team`, and the user's
    // right to manage it (taken from the squad itself when not given).
    void setSquad(const Players& squad, const KQTeamProfileModel& team, std::optional<bool> isManager);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    // A type 0 row opens its player; on the management screen the tap goes
    // to the players page first, which has the list open it.
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void openPlayerAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    KQListViewController& squadList() override { return *this; }

    // The squad; tests and the benchmark fill it.
    Players playersArray;

    std::shared_ptr<const platform::Button> inviteButton() const { return inviteButton_; }
    const std::string& inviteUrl() const { return inviteUrl_; }
    bool isManager() const { return isManager_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    int type() const { return type_; }

    // The share panel while it is shown; tests drop it.
    std::shared_ptr<KQShareView> shareView;

    // The team; the benchmark fills it.
    KQTeamProfileModel teamDict;

private:
    void buildTable();
    void initTableView();
    void constructInviteButton();
    platform::Rect belowTitle() const;

    std::shared_ptr<KQHttpHelper> helper_;
    bool isManager_ = false;
    int type_ = 0;
    std::string teamId_;
    bool isNeedRequest_ = false;
    // In a list opened by ids, the manager's right is taken from the answer.
    bool managerFromAnswer_ = false;
    double tableViewHeight_ = 0;
    std::string inviteUrl_;
    // The management screen's players page: the screen that hosts it, and
    // the page that keeps the invitation.
    bool asManagementPage_ = false;
    std::weak_ptr<platform::ViewController> host_;
    KQShellScreens::SquadListener squadListener_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Button> inviteButton_;
};
