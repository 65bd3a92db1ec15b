#include "players/KQPlayersViewController.h"

#include <algorithm>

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

std::shared_ptr<KQPlayersViewController> KQPlayersViewController::initWithTeamId(const std::string& teamId,
                                                                                 const std::string& teamName) {
    auto list = std::make_shared<KQPlayersViewController>();
    list->teamId = teamId;
    list->isNeedRequest = true;
    list->type = 0;
    list->managerFromAnswer = true;
    list->teamDict.setTeamId(teamId);
    list->teamDict.setSentName(teamName);
    return list;
}

std::shared_ptr<KQPlayersViewController> KQPlayersViewController::initWithPlayerType(int type) {
    auto list = std::make_shared<KQPlayersViewController>();
    list->type = type;
    return list;
}

std::shared_ptr<KQPlayersViewController> KQPlayersViewController::init() {
    return std::make_shared<KQPlayersViewController>();
}

bool KQPlayersViewController::squadSaysManager(const Players& players) {
    for (const auto& p : players)
        if (p && p->isMe()) return p->isManager() == "1";
    return false;
}

void KQPlayersViewController::takeManagerRightFromSquad() {
    isManager = squadSaysManager(playersArray);
    // The player page reads the right from the team it is given.
    teamDict.setIsManager(isManager);
}

void KQPlayersViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    const double width = Device::screenSize().width;
    addTitleBar("球员列表", Rect(60, 20, width - 120, 44), Rect(0, 20, 44, 44));
    if (isNeedRequest) requestPlayers();
    else buildTable();
}

void KQPlayersViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kListPageName);
}

void KQPlayersViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kListPageName);
}

void KQPlayersViewController::buildTable() {
    const double height = Device::screenSize().height;
    tableViewHeight = isManager ? height - 114 : height - 64;
    initTableView();
    if (isManager) constructInviteButton();
}

void KQPlayersViewController::initTableView() {
    if (tableView) tableView->removeFromSuperview();
    tableView = std::make_shared<TableView>(Rect(0, 64, Device::screenSize().width, tableViewHeight),
                                            TableViewStyle::Plain);
    tableView->setBackgroundColor(kTableColor);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->rowHeight = KQPlayerTableViewCell::kRowHeight;
    auto self = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView);
}

void KQPlayersViewController::constructInviteButton() {
    if (inviteButton) inviteButton->removeFromSuperview();
    const auto screen = Device::screenSize();
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    inviteButton = kqplayers::inviteButton(Rect(0, screen.height - 50, screen.width, 50), [weak] {
        if (auto self = weak.lock()) self->invitePlayer();
    });
    view()->addSubview(inviteButton);
}

void KQPlayersViewController::requestPlayers() {
    removeErrorView();
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 64, screen.width, screen.height - 64));
    Json params = teamId.empty() ? Json::object() : Json{{"teamId", teamId}};
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::getTeamPlayers, params,
        [weak](Players& players) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            self->playersArray = std::move(players);
            if (self->managerFromAnswer) self->takeManagerRightFromSquad();
            self->buildTable();
        },
        [weak](const KQApiError& error) {
            if (auto self = weak.lock()) self->playersFailed(error);
        });
}

void KQPlayersViewController::playersFailed(const KQApiError& error) {
    removeActivityView();
    if (error.cancelled()) return;
    const auto screen = Device::screenSize();
    showFailure(error, view(), Rect(0, 64, screen.width, screen.height - 64), 55, false, kListLoadFailed,
                kListPoorNetwork);
    if (errorView) errorView->setBackgroundColor(kTableColor);
}

void KQPlayersViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    requestPlayers();
}

void KQPlayersViewController::reloadTableView() {
    if (tableView) tableView->reloadData();
}

int KQPlayersViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(playersArray.size()); }

std::optional<double> KQPlayersViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return KQPlayerTableViewCell::kRowHeight;
}

std::shared_ptr<TableViewCell> KQPlayersViewController::cellForRowAtIndexPath(TableView* table,
                                                                              const IndexPath& indexPath) {
    const bool inList = indexPath.row >= 0 && indexPath.row < static_cast<int>(playersArray.size());
    const KQPlayerModel* player = inList ? playersArray[indexPath.row].get() : nullptr;
    auto cell = kqplayers::playerRow(*table, kCellId, player);
    if (player && type == 1) cell->hideArrowImage();
    return cell;
}

void KQPlayersViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (type != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int>(playersArray.size())) return;
    auto player = playersArray[indexPath.row];
    if (!player) return;
    const int role = KQPlayerDetailViewController::roleFor(player->isMe(), isManager);
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    auto updated = [weak](bool changed) {
        auto self = weak.lock();
        if (!self || !changed) return;
        if (self->tableView) self->tableView->removeFromSuperview();
        if (self->inviteButton) self->inviteButton->removeFromSuperview();
        self->tableView.reset();
        self->inviteButton.reset();
        self->teamId = self->teamDict.teamId();
        self->requestPlayers();
    };
    std::weak_ptr<KQPlayerModel> weakPlayer = player;
    auto removed = [weak, weakPlayer](bool done) {
        auto self = weak.lock();
        if (!self || !done) return;
        self->playersArray = kqplayers::without(self->playersArray, weakPlayer.lock());
        dispatchMainAfter(0, [weak] {
            if (auto list = weak.lock()) list->reloadTableView();
        });
    };
    auto page = KQPlayerDetailViewController::initWithModel(player, teamDict, role, updated, removed);
    page->setPlayerIdsArray({player->playerId()});
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
    table->deselectRowAtIndexPath(indexPath, true);
}

void KQPlayersViewController::invitePlayer() {
    auto self = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    if (auto panel = KQShareView::showTeamInvitation(self, teamDict, false, &inviteUrl)) shareView = panel;
}
