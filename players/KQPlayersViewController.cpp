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
    list->teamDict = Json{{"teamId", teamId}, {"teamName", teamName}};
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
    if (!teamDict.is_object()) teamDict = Json::object();
    teamDict["isManager"] = isManager ? "1" : "0";
}

void KQPlayersViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    constructTitleInterface();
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

void KQPlayersViewController::constructTitleInterface() {
    const double width = Device::screenSize().width;
    titleBgView = std::make_shared<View>(Rect(0, 0, width, 64));
    titleBgView->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView);
    titleLabel = std::make_shared<Label>(Rect(60, 20, width - 120, 44));
    titleLabel->setText("球员列表");
    titleLabel->setTextColor(Color::white());
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleBgView->addSubview(titleLabel);
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    leftItem = std::make_shared<Button>(Rect(0, 20, 44, 44));
    leftItem->setImage(Image::named("icon_back.png"));
    leftItem->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView->addSubview(leftItem);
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
    inviteButton = std::make_shared<Button>(Rect(0, screen.height - 50, screen.width, 50));
    inviteButton->setBackgroundColor(Color(110 / 255.0, 174 / 255.0, 45 / 255.0, 1));
    inviteButton->setTitle("邀请球员");
    inviteButton->setTitleColor(Color::white());
    inviteButton->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
    inviteButton->setImage(Image::named("ico_btn_邀请球员.png"));
    inviteButton->setImageEdgeInsets(EdgeInsets(0, 0, 0, 5));
    std::weak_ptr<KQPlayersViewController> weak = std::static_pointer_cast<KQPlayersViewController>(shared_from_this());
    inviteButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->invitePlayer();
        },
        ControlEventTouchUpInside);
    view()->addSubview(inviteButton);
}

void KQPlayersViewController::showError(int errorType, const std::string& tip) {
    const auto screen = Device::screenSize();
    addErrorViewWithType(errorType, view(), Rect(0, 64, screen.width, screen.height - 64), 55, false, tip);
    if (errorView) errorView->setBackgroundColor(kTableColor);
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
        [weak](int, Json& answer) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (jsonText(answer, "code") != "0") {
                self->showError(LoadFailed, kListLoadFailed);
                return;
            }
            Players players;
            const Json* data = jsonFind(answer, "data");
            const Json* list = data ? jsonFind(*data, "players") : nullptr;
            if (list && list->is_array()) {
                for (const Json& element : *list) {
                    if (!element.is_object()) continue;
                    if (auto p = KQPlayerModel::initWithDictionary(element)) players.push_back(p);
                }
            }
            self->playersArray = std::move(players);
            if (self->managerFromAnswer) self->takeManagerRightFromSquad();
            self->buildTable();
        },
        [weak](int, const URLError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (error.code == kURLErrorCancelled) return;
            if (error.code == kURLErrorNotConnectedToInternet) self->showError(PoorNetwork, kListPoorNetwork);
            else self->showError(LoadFailed, kListLoadFailed);
        });
}

void KQPlayersViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    requestPlayers();
}

void KQPlayersViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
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
    auto cell = std::dynamic_pointer_cast<KQPlayerTableViewCell>(table->dequeueReusableCell(kCellId));
    if (!cell) cell = std::make_shared<KQPlayerTableViewCell>(kCellId);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(playersArray.size())) return cell;
    const auto& player = playersArray[indexPath.row];
    if (!player) return cell;
    cell->createContentWithModel(*player);
    cell->managerLogo->setHidden(player->isManager() != "1");
    if (type == 1) cell->hideArrowImage();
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
        self->teamId = jsonText(self->teamDict, "teamId");
        self->requestPlayers();
    };
    std::weak_ptr<KQPlayerModel> weakPlayer = player;
    auto removed = [weak, weakPlayer](bool done) {
        auto self = weak.lock();
        if (!self || !done) return;
        auto gone = weakPlayer.lock();
        Players rest;
        for (const auto& p : self->playersArray)
            if (p != gone) rest.push_back(p);
        self->playersArray = std::move(rest);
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
