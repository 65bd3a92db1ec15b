#include "team_management/KQPlayerManagementViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQApplyListModel.h"
#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rows/players/KQPlayerTableViewCell.h"
#include "rows/players/KQTeamPlayerList.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQPlayerApplicationManagementTableViewCell.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
const char* kPlayerCell = "playerCell";
const char* kApplyCell = "KQPlayerApplicationManagementTableViewCell";
const char* kPlayersFailed = "球员列表加载失败了\n请点击重试";
const char* kApplyFailed = "球员申请列表加载失败了\n请点击重试";
const char* kPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
}  // namespace

std::shared_ptr<KQPlayerManagementViewController> KQPlayerManagementViewController::initWithTeamDict(
    const KQTeamProfileModel& teamDict, long long manageType, bool isFromPush,
    std::weak_ptr<ViewController> superViewController) {
    auto page = std::make_shared<KQPlayerManagementViewController>();
    page->teamDict = teamDict;
    page->manageType = manageType;
    page->isFromPush = isFromPush;
    page->superViewController = std::move(superViewController);
    return page;
}

void KQPlayerManagementViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto screen = Device::screenSize();
    view()->setFrame(Rect(0, 0, screen.width, screen.height - 64 - 44));
    view()->setBackgroundColor(Color::clear());
    if (manageType == Players) requestPlayers();
    else requestApplyList();
}

void KQPlayerManagementViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    if (manageType == Players) requestPlayers();
    else requestApplyList();
}

void KQPlayerManagementViewController::showError(ErrorType type, const std::string& tip) {
    addErrorViewWithType(type, view(), view()->bounds(), 55, false, tip);
}

void KQPlayerManagementViewController::listFailed(const KQApiError& error, const std::string& tip) {
    removeActivityView();
    if (error.cancelled()) return;
    showFailure(error, view(), view()->bounds(), 55, false, tip, kPoorNetwork);
}

void KQPlayerManagementViewController::requestPlayers() {
    if (!helper_) helper_ = KQHttpHelper::create();
    removeErrorView();
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 0, screen.width, screen.height - 64 - 45));
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    helper_->send(
        kqop::getTeamPlayers, Json{{"teamId", teamDict.teamId()}},
        [weak](kqplayers::Players& players) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            self->players = std::move(players);
            self->constructTableView();
            if (!self->isFromPush) self->constructInviteButton();
        },
        [weak](const KQApiError& error) {
            if (auto self = weak.lock()) self->listFailed(error, kPlayersFailed);
        });
}

void KQPlayerManagementViewController::requestApplyList() {
    if (!helper_) helper_ = KQHttpHelper::create();
    removeErrorView();
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 0, screen.width, screen.height - 64));
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    helper_->send(
        kqop::getApplyListByTeamId, Json{{"userId", KQUtility::userId()}, {"teamId", teamDict.teamId()}},
        [weak](std::vector<std::shared_ptr<KQApplyListModel>>& list) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            if (list.empty()) {
                self->showError(ErrorType::NoData, "暂无球员申请");
                return;
            }
            self->applications = std::move(list);
            self->constructTableView();
        },
        [weak](const KQApiError& error) {
            if (auto self = weak.lock()) self->listFailed(error, kApplyFailed);
        });
}

void KQPlayerManagementViewController::constructTableView() {
    if (tableView) tableView->removeFromSuperview();
    const Size size = view()->bounds().size;
    const double height = manageType == Players ? size.height - 50 : size.height;
    tableView = std::make_shared<TableView>(Rect(0, 0, size.width, height), TableViewStyle::Plain);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    auto self = std::static_pointer_cast<KQPlayerManagementViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView);
}

void KQPlayerManagementViewController::constructInviteButton() {
    if (inviteButton) inviteButton->removeFromSuperview();
    const Size size = view()->bounds().size;
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    inviteButton = kqplayers::inviteButton(Rect(0, size.height - 50, size.width, 50), [weak] {
        if (auto self = weak.lock()) self->invitePlayer();
    });
    view()->addSubview(inviteButton);
}

void KQPlayerManagementViewController::invitePlayer() {
    // The panel covers the whole management screen, title bar and menu too.
    auto host = superViewController.lock();
    if (!host) host = shared_from_this();
    if (auto panel = KQShareView::showTeamInvitation(host, teamDict, false, &inviteUrl)) shareView = panel;
}

void KQPlayerManagementViewController::agreeApply(const std::shared_ptr<KQApplyListModel>& application) {
    if (!application) return;
    addActivityOnSuperView(view(), view()->bounds());
    if (!helper_) helper_ = KQHttpHelper::create();
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    helper_->send(
        kqop::agreeOrRefuseApply,
        Json{{"userId", application->applyUserId()}, {"teamId", teamDict.teamId()}, {"applyState", 1}},
        [weak, application](std::string&) {
            auto self = weak.lock();
            if (!self) return;
            application->setApplyState("1");
            self->removeActivityView();
            self->reloadTableView();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            // A refusal leaves the application waiting; a failed transfer says so.
            if (error.answered()) self->reloadTableView();
            else ToastInfo::showInfo(self->view(), "通过失败", true);
        });
}

void KQPlayerManagementViewController::reloadTableView() {
    if (tableView) tableView->reloadData();
}

int KQPlayerManagementViewController::numberOfRowsInSection(TableView*, int) {
    return static_cast<int>(manageType == Players ? players.size() : applications.size());
}

std::optional<double> KQPlayerManagementViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return manageType == Players ? KQPlayerTableViewCell::kRowHeight
                                 : KQPlayerApplicationManagementTableViewCell::kRowHeight;
}

std::shared_ptr<TableViewCell> KQPlayerManagementViewController::cellForRowAtIndexPath(TableView* table,
                                                                                       const IndexPath& indexPath) {
    const int row = indexPath.row;
    if (manageType == Players) {
        const bool inList = row >= 0 && row < static_cast<int>(players.size());
        return kqplayers::playerRow(*table, kPlayerCell, inList ? players[row].get() : nullptr);
    }
    auto cell = std::dynamic_pointer_cast<KQPlayerApplicationManagementTableViewCell>(
        table->dequeueReusableCell(kApplyCell));
    if (!cell) cell = std::make_shared<KQPlayerApplicationManagementTableViewCell>(kApplyCell);
    if (row < 0 || row >= static_cast<int>(applications.size())) return cell;
    auto application = applications[row];
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    std::weak_ptr<KQApplyListModel> weakApplication = application;
    cell->createContentViewWithModel(application, [weak, weakApplication](bool) {
        auto self = weak.lock();
        auto record = weakApplication.lock();
        if (self && record) self->agreeApply(record);
    });
    return cell;
}

void KQPlayerManagementViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (manageType != Players) return;
    const int row = indexPath.row;
    if (row < 0 || row >= static_cast<int>(players.size()) || !players[row]) return;
    auto player = players[row];
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    auto updated = [weak](bool changed) {
        auto self = weak.lock();
        if (!self || !changed) return;
        if (self->tableView) self->tableView->removeFromSuperview();
        if (self->inviteButton) self->inviteButton->removeFromSuperview();
        self->tableView.reset();
        self->inviteButton.reset();
        self->requestPlayers();
    };
    std::weak_ptr<KQPlayerModel> weakPlayer = player;
    auto removed = [weak, weakPlayer](bool done) {
        auto self = weak.lock();
        if (!self || !done) return;
        self->players = kqplayers::without(self->players, weakPlayer.lock());
        dispatchMainAfter(0, [weak] {
            if (auto page = weak.lock()) page->reloadTableView();
        });
    };
    const int ownerType = player->isMe() ? 1 : 0;
    auto& maker = KQShellScreens::playerDetailWithCallbacks();
    auto page = maker ? maker(player, teamDict, ownerType, {player->playerId()}, updated, removed)
                      : KQShellScreens::missingScreen();
    auto host = superViewController.lock();
    if (auto* stack = host ? host->navigationController() : navigationController())
        stack->pushViewController(page, true);
    table->deselectRowAtIndexPath(indexPath, true);
}
