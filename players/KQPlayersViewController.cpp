/*
 * Shows a team's squad as a table, either as a page of its own with a title bar or inside a host
 * page that manages the team. The squad is handed over by setSquad or fetched through
 * requestPlayers, whose outcome arrives in pageShown or pageFailed. isManager_ must be settled
 * before buildTable runs, since it decides the table's height and the invite button. teamDict
 * carries the same right on to the player page, which reports back through two callbacks that
 * reload or shorten the list.
 */
#include "players/KQPlayersViewController.h"

#include <algorithm>
#include <limits>

#include "api/KQHttpHelper.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Settings.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "players/KQPlayerDetailViewController.h"
#include "rows/players/KQPlayerTableViewCell.h"
#include "rows/players/KQTeamPlayerList.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {
const char* kListPageName = "player_list";
const char* kCellId = "playerCell";
const char* kListLoadFailed = "球员列表加载失败了\n请点击重试";
const char* kListPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
const Color kTableColor(238 / 255.0, 238 / 255.0, 238 / 255.0, 1);

}  // namespace

// The user's right is unknown until the squad arrives, so managerFromAnswer_ makes pageShown work
// it out. teamDict gets the id and name because the player page and the invitation are given
// teamDict, not teamId_.
std::shared_ptr<KQPlayersViewController> KQPlayersViewController::initWithTeamId(const std::string& teamId,
                                                                                 const std::string& teamName) {
    auto list = std::make_shared<KQPlayersViewController>();
    list->teamId_ = teamId;
    list->isNeedRequest_ = true;
    list->type_ = 0;
    list->managerFromAnswer_ = true;
    list->teamDict.setTeamId(teamId);
    list->teamDict.setSentName(teamName);
    return list;
}

// Type 0 lets a tap open the player; other types ignore it, and type 1 also hides the row arrow.
std::shared_ptr<KQPlayersViewController> KQPlayersViewController::initWithPlayerType(int type) {
    auto list = std::make_shared<KQPlayersViewController>();
    list->type_ = type;
    return list;
}

std::shared_ptr<KQPlayersViewController> KQPlayersViewController::init() {
    return std::make_shared<KQPlayersViewController>();
}

// The right to manage is granted here and not read from the squad. setTeamDict also fills teamId_,
// which the request needs.
std::shared_ptr<KQPlayersViewController> KQPlayersViewController::initAsManagementPage(
    const KQTeamProfileModel& team, std::weak_ptr<ViewController> host, KQShellScreens::SquadListener listener) {
    auto list = std::make_shared<KQPlayersViewController>();
    list->asManagementPage_ = true;
    list->host_ = std::move(host);
    list->squadListener_ = std::move(listener);
    list->setTeamDict(team);
    list->isManager_ = true;
    list->isNeedRequest_ = true;
    return list;
}

// The first entry marked as the user's own decides, and null entries are skipped. A squad without
// the user, or an empty one, gives false.
bool KQPlayersViewController::squadSaysManager(const Players& players) {
    for (const auto& p : players)
        if (p && p->isMe()) return p->isManager() == "1";
    return false;
}

void KQPlayersViewController::takeManagerRightFromSquad() {
    isManager_ = squadSaysManager(playersArray);
    // The player page reads the right from the team it is given.
    teamDict.setIsManager(isManager_);
    // teamSaysManager compares this text with "1", so it has to change together with the flag.
    teamDict.setIsManagerText(isManager_ ? "1" : "0");
}

void KQPlayersViewController::setPlayersArray(const Players& players) { playersArray = players; }

void KQPlayersViewController::setTeamDict(const KQTeamProfileModel& team) {
    teamDict = team;
    teamId_ = team.teamId();
}

// Without a value, managerFromAnswer_ stays set, so a later reload works the right out again. The
// squad and team must be stored first: the right is read from the squad and written into teamDict,
// which setTeamDict would overwrite.
void KQPlayersViewController::setSquad(const Players& squad, const KQTeamProfileModel& team,
                                       std::optional<bool> isManager) {
    setPlayersArray(squad);
    setTeamDict(team);
    if (isManager) {
        setIsManager(*isManager);
    } else {
        managerFromAnswer_ = true;
        takeManagerRightFromSquad();
    }
}

void KQPlayersViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto screen = Device::screenSize();
    // The whole squad comes in one answer: any page is the last.
    ListShape shape;
    shape.pageSize = std::numeric_limits<size_t>::max();
    setShape(shape);
    if (asManagementPage_) {
        // The frame is set before buildTable, which takes its sizes from these bounds. A screen
        // 667 high gives 667 - 64 - 44 = 559.
        view()->setFrame(Rect(0, 0, screen.width, screen.height - 64 - 44));
        view()->setBackgroundColor(Color::clear());
    } else {
        view()->setBackgroundColor(Color::white());
        constructTitleInterface();
    }
    if (isNeedRequest_) requestPlayers();
    else buildTable();
}

void KQPlayersViewController::constructTitleInterface() {
    const double w = Device::screenSize().width;
    addTitleBar("球员列表", Rect(60, 20, w - 120, 44), Rect(0, 20, 44, 44));
}

void KQPlayersViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // viewWillDisappear tests the same condition, so each logged beginning has its end.
    if (!asManagementPage_) KQUtility::pageStatisticsBeginLogPageView(kListPageName);
}

void KQPlayersViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    if (!asManagementPage_) KQUtility::pageStatisticsEndLogPageView(kListPageName);
}

void KQPlayersViewController::buildTable() {
    const double height = asManagementPage_ ? view()->bounds().size.height : Device::screenSize().height;
    // The management page keeps the button's room even without the button.
    tableViewHeight_ = asManagementPage_ ? height - 50 : isManager_ ? height - 114 : height - 64;
    initTableView();
    if (asManagementPage_) {
        // The page it stands in keeps the invitation.
        if (squadListener_.squadShown) squadListener_.squadShown(playersArray, true);
    } else if (isManager_) {
        constructInviteButton();
    }
}

// Needs tableViewHeight_ from buildTable. An earlier table is taken out first, or a reload would
// stack a second one over it.
void KQPlayersViewController::initTableView() {
    if (tableView_) tableView_->removeFromSuperview();
    const double width = asManagementPage_ ? view()->bounds().size.width : Device::screenSize().width;
    tableView_ = std::make_shared<TableView>(Rect(0, asManagementPage_ ? 0 : 64, width, tableViewHeight_),
                                             TableViewStyle::Plain);
    setListTable(tableView_);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    if (asManagementPage_) {
        tableView_->setBackgroundColor(Color::clear());
    } else {
        tableView_->setBackgroundColor(kTableColor);
        tableView_->rowHeight = KQPlayerTableViewCell::kRowHeight;
    }
    // shared_from_this needs a shared_ptr owner, which is why the factories use make_shared and
    // why this cannot run in a constructor.
    auto self = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

void KQPlayersViewController::constructInviteButton() {
    if (inviteButton_) inviteButton_->removeFromSuperview();
    const auto screen = Device::screenSize();
    const Size size = asManagementPage_ ? view()->bounds().size : Size(screen.width, screen.height);
    // The page holds the button and the button holds this closure, so a strong pointer here would
    // keep both alive forever.
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    inviteButton_ = kqplayers::inviteButton(Rect(0, size.height - 50, size.width, 50), [weak] {
        if (auto self = weak.lock()) self->invitePlayer();
    });
    view()->addSubview(inviteButton_);
}

void KQPlayersViewController::requestPlayers() { loadFirstPage(); }

Rect KQPlayersViewController::belowTitle() const {
    const auto screen = Device::screenSize();
    return Rect(0, 64, screen.width, screen.height - 64);
}

void KQPlayersViewController::askPage(const PageReply& reply) {
    if (!helper_) helper_ = KQHttpHelper::create();
    removeErrorView();
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(),
                           asManagementPage_ ? Rect(0, 0, screen.width, screen.height - 64 - 45) : belowTitle());
    // An own page without a team id sends an empty object; the management page sends its teamId
    // even when it is empty.
    Json params = teamId_.empty() && !asManagementPage_ ? Json::object() : Json{{"teamId", teamId_}};
    helper_->send(kqop::getTeamPlayers, params,
                  reply.records(&KQPlayersViewController::playersArray,
                                [](const KQPlayerModel& player) { return player.playerId(); }),
                  reply.failure());
}

void KQPlayersViewController::pageShown(const PageIn&) {
    removeActivityView();
    // This has to come before buildTable, otherwise the height and the button would follow the old
    // right.
    if (managerFromAnswer_) takeManagerRightFromSquad();
    buildTable();
}

void KQPlayersViewController::pageFailed(const KQApiError& error, bool) {
    removeActivityView();
    // A cancelled request takes the activity view away but shows no error.
    if (error.cancelled()) return;
    if (asManagementPage_) {
        showFailure(error, view(), view()->bounds(), 55, false, kListLoadFailed, kListPoorNetwork);
        return;
    }
    showFailure(error, view(), belowTitle(), 55, false, kListLoadFailed, kListPoorNetwork);
    if (errorView) errorView->setBackgroundColor(kTableColor);
}

void KQPlayersViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    requestPlayers();
}

void KQPlayersViewController::reloadTableView() {
    // There is no table before the first answer, nor while the list reloads after a number change.
    if (tableView_) tableView_->reloadData();
}

int KQPlayersViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(playersArray.size()); }

std::optional<double> KQPlayersViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return KQPlayerTableViewCell::kRowHeight;
}

std::shared_ptr<TableViewCell> KQPlayersViewController::cellForRowAtIndexPath(TableView* table,
                                                                              const IndexPath& indexPath) {
    // A row outside the squad gets a cell with a null player instead of reading past the end.
    const bool inList = indexPath.row >= 0 && indexPath.row < static_cast<int>(playersArray.size());
    const KQPlayerModel* player = inList ? playersArray[indexPath.row].get() : nullptr;
    auto cell = kqplayers::playerRow(*table, kCellId, player);
    if (player && type_ == 1) cell->hideArrowImage();
    return cell;
}

void KQPlayersViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // A host that sets rowSelected takes over the tap entirely; without it the management page
    // opens the player itself.
    if (asManagementPage_ && squadListener_.rowSelected) squadListener_.rowSelected(table, indexPath);
    else openPlayerAtIndexPath(table, indexPath);
}

void KQPlayersViewController::openPlayerAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (type_ != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int>(playersArray.size())) return;
    auto player = playersArray[indexPath.row];
    if (!player) return;
    // The user's own entry gives 1 even when he is the manager; another member gives 0 for a
    // manager and 2 for anyone else.
    const int role = KQPlayerDetailViewController::roleFor(player->isMe(), isManager_);
    auto opener = asManagementPage_ ? host_.lock() : nullptr;
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    auto updated = [weak](bool changed) {
        auto self = weak.lock();
        if (!self || !changed) return;
        // The old table and button go at once, and pageShown builds new ones when the answer
        // comes. Resetting the pointers keeps reloadTableView away from the removed table.
        if (self->tableView_) self->tableView_->removeFromSuperview();
        if (self->inviteButton_) self->inviteButton_->removeFromSuperview();
        self->tableView_.reset();
        self->inviteButton_.reset();
        if (self->asManagementPage_ && self->squadListener_.squadDropped) self->squadListener_.squadDropped();
        if (!self->asManagementPage_) self->teamId_ = self->teamDict.teamId();
        self->requestPlayers();
    };
    std::weak_ptr<KQPlayerModel> weakPlayer = player;
    auto removed = [weak, weakPlayer](bool done) {
        auto self = weak.lock();
        if (!self || !done) return;
        self->playersArray = kqplayers::without(self->playersArray, weakPlayer.lock());
        // False tells the host that the squad merely changed; buildTable passes true after making
        // a new table.
        if (self->squadListener_.squadShown) self->squadListener_.squadShown(self->playersArray, false);
        // The reload waits for a later turn of the main queue, by which time playersArray is
        // already shorter. The list may be gone by then, so the weak pointer is locked again.
        dispatchMainAfter(0, [weak] {
            if (auto list = weak.lock()) list->reloadTableView();
        });
    };
    auto page = KQPlayerDetailViewController::initWithModel(player, teamDict, role, updated, removed);
    page->setPlayerIdsArray({player->playerId()});
    // The management page pushes on its host's stack; if the host is gone, its own is tried.
    // Without a stack nothing opens, but the row is still deselected.
    if (auto* stack = opener ? opener->navigationController() : navigationController())
        stack->pushViewController(page, true);
    table->deselectRowAtIndexPath(indexPath, true);
}

void KQPlayersViewController::invitePlayer() {
    auto panelHost = shared_from_this();
    auto link = KQShareView::teamInvitationLink(panelHost, teamDict);
    // Without a link no panel opens, and inviteUrl_ keeps its former value.
    if (!link) return;
    inviteUrl_ = *link;
    // shareView is replaced just when a panel was really made, so a null result leaves the earlier
    // one in place.
    if (auto panel = KQShareView::showTeamInvitation(panelHost, teamDict, inviteUrl_, false)) shareView = panel;
}
