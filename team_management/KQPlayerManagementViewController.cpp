/*
 * Runs one page in one of two modes, chosen by manageType. The players mode embeds a list made
 * elsewhere and follows it through a listener, which fills dataArray and puts the invitation
 * button up or takes it down. The applications mode loads through the base list's hooks: askPage
 * sends the request, the answer fills the applications vector, and pageShown or pageFailed draws
 * the outcome. An approval is a request of its own that updates the shared record and redraws the
 * table. Replies and taps reach the page through weak pointers, so one that comes after the page
 * is gone does nothing.
 */
#include "team_management/KQPlayerManagementViewController.h"

#include <limits>

#include "api/KQHttpHelper.h"
#include "api/models/KQApplyListModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "rows/players/KQTeamPlayerList.h"
#include "shell/KQShellScreens.h"
#include "shell/KQSquadPage.h"
#include "team_management/KQPlayerApplicationManagementTableViewCell.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
const char* kApplyCell = "KQPlayerApplicationManagementTableViewCell";
const char* kApplyFailed = "球员申请列表加载失败了\n请点击重试";
const char* kPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
}  // namespace

std::shared_ptr<KQPlayerManagementViewController> KQPlayerManagementViewController::initWithTeamDict(
    const KQTeamProfileModel& teamDict, long long manageType, bool isFromPush,
    std::weak_ptr<ViewController> superViewController) {
    // The fields must be set before the view loads, because viewDidLoad picks its request by
    // manageType.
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
    // A 667-point screen gives a page 559 points high. The lists, the button and the error views
    // take their size from these bounds, so the frame is set before any request starts.
    view()->setFrame(Rect(0, 0, screen.width, screen.height - 64 - 44));
    view()->setBackgroundColor(Color::clear());
    // Both lists come whole in one answer.
    ListShape shape;
    shape.pageSize = std::numeric_limits<size_t>::max();
    setShape(shape);
    // Every manageType other than Players counts as the applications page, here and in
    // ReStartRequest.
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

void KQPlayerManagementViewController::requestPlayers() {
    if (playersList) {
        // The list is already placed, so a retry asks it to load again and keeps its view and
        // listener.
        playersList->squadList().loadFirstPage();
        return;
    }
    auto& maker = KQShellScreens::teamPlayersPage();
    // This page owns the list and the list is given the listener; a strong pointer in the listener
    // could keep both alive for good.
    auto weak = weakSelf();
    KQShellScreens::SquadListener listener;
    listener.squadShown = [weak](const std::vector<std::shared_ptr<KQPlayerModel>>& squad, bool loaded) {
        auto self = weak.lock();
        if (!self) return;
        // The rows are copied on every report, but the button waits for a report marked as loaded.
        self->dataArray = squad;
        if (loaded && !self->isFromPush) self->constructInviteButton();
    };
    // An edited player: the list loads the squad again, and the button comes
    // back with it.
    listener.squadDropped = [weak] {
        auto self = weak.lock();
        if (!self || !self->inviteButton_) return;
        self->inviteButton_->removeFromSuperview();
        self->inviteButton_.reset();
    };
    listener.rowSelected = [weak](TableView* tableView, const IndexPath& indexPath) {
        if (auto self = weak.lock()) self->didSelectRowAtIndexPath(tableView, indexPath);
    };
    playersList = maker ? maker(teamDict, superViewController, std::move(listener)) : nullptr;
    // Its view, once loaded, asks for the squad.
    placedList_ = playersList ? playersList->squadList().shared_from_this() : KQShellScreens::missingScreen();
    placedList_->view()->setFrame(view()->bounds());
    view()->addSubview(placedList_->view());
}

std::weak_ptr<KQPlayerManagementViewController> KQPlayerManagementViewController::weakSelf() {
    return std::static_pointer_cast<KQPlayerManagementViewController>(shared_from_this());
}

void KQPlayerManagementViewController::constructInviteButton() {
    // Each loaded squad comes through here, so the former button is taken out first or they would
    // pile up. On a page 559 points high the new one lies at y 509, added after the list and
    // therefore above it.
    if (inviteButton_) inviteButton_->removeFromSuperview();
    const Size size = view()->bounds().size;
    auto weak = weakSelf();
    inviteButton_ = kqplayers::inviteButton(Rect(0, size.height - 50, size.width, 50), [weak] {
        if (auto self = weak.lock()) self->invitePlayer();
    });
    view()->addSubview(inviteButton_);
}

void KQPlayerManagementViewController::invitePlayer() {
    auto link = KQShareView::teamInvitationLink(shared_from_this(), teamDict);
    if (!link) return;
    // Stored before the panel opens, because showSharePanel takes the link from this field.
    inviteUrl_ = *link;
    showSharePanel();
}

void KQPlayerManagementViewController::showSharePanel() {
    // When no panel comes back, shareView keeps its former value.
    if (auto panel = KQShareView::showTeamInvitation(superViewController.lock(), teamDict, inviteUrl_, false))
        shareView = panel;
}

void KQPlayerManagementViewController::requestApplyList() { loadFirstPage(); }

void KQPlayerManagementViewController::askPage(const PageReply& reply) {
    if (!helper_) helper_ = KQHttpHelper::create();
    // Clears the message of an earlier attempt, which would otherwise stay while the new request
    // runs.
    removeErrorView();
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 0, screen.width, screen.height - 64));
    // Applications have no key of their own: a user may apply again.
    helper_->send(kqop::getApplyListByTeamId, Json{{"userId", KQUtility::userId()}, {"teamId", teamDict.teamId()}},
                  reply.records(&KQPlayerManagementViewController::applications,
                                [](const KQApplyListModel&) { return std::string(); }),
                  reply.failure());
}

void KQPlayerManagementViewController::pageShown(const PageIn&) {
    removeActivityView();
    // An empty answer is shown as a message and builds no table; that is why tableView may still
    // be null later.
    if (applications.empty()) showError(ErrorType::NoData, "暂无球员申请");
    else constructTableView();
}

void KQPlayerManagementViewController::pageFailed(const KQApiError& error, bool) {
    removeActivityView();
    // A cancelled request still has its activity view removed, but shows no error.
    if (error.cancelled()) return;
    showFailure(error, view(), view()->bounds(), 55, false, kApplyFailed, kPoorNetwork);
}

void KQPlayerManagementViewController::constructTableView() {
    // Every successful load makes a new table, so the old one must leave the page first.
    if (tableView) tableView->removeFromSuperview();
    const Size size = view()->bounds().size;
    tableView = std::make_shared<TableView>(Rect(0, 0, size.width, size.height), TableViewStyle::Plain);
    setListTable(tableView);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    // The page is its own data source and delegate. shared_from_this needs the page to be held by
    // a shared pointer, as initWithTeamDict returns it.
    auto self = std::static_pointer_cast<KQPlayerManagementViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView);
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
            // The captured application keeps the record alive until the reply, even if the list
            // has been loaded anew meanwhile.
            auto self = weak.lock();
            if (!self) return;
            // This is the object the list holds, so setting "1" and reloading turns the row to
            // "已通过" without another request. The cell compares text, hence "1" here and the number
            // 1 in the request.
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
    // There is no table until a load has brought at least one application.
    if (tableView) tableView->reloadData();
}

int KQPlayerManagementViewController::numberOfRowsInSection(TableView*, int) {
    return static_cast<int>(applications.size());
}

std::optional<double> KQPlayerManagementViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return KQPlayerApplicationManagementTableViewCell::kRowHeight;
}

std::shared_ptr<TableViewCell> KQPlayerManagementViewController::cellForRowAtIndexPath(TableView* table,
                                                                                       const IndexPath& indexPath) {
    const int row = indexPath.row;
    auto cell = std::dynamic_pointer_cast<KQPlayerApplicationManagementTableViewCell>(
        table->dequeueReusableCell(kApplyCell));
    if (!cell) cell = std::make_shared<KQPlayerApplicationManagementTableViewCell>(kApplyCell);
    // Checked before the vector is read; a row outside it gets a cell that is not built here.
    if (row < 0 || row >= static_cast<int>(applications.size())) return cell;
    auto application = applications[row];
    std::weak_ptr<KQPlayerManagementViewController> weak = std::static_pointer_cast<KQPlayerManagementViewController>(
        shared_from_this());
    // The cell keeps this callback, and the page keeps the table with its cells, so a strong page
    // pointer would close a circle. If page or record is gone, the tap is ignored.
    std::weak_ptr<KQApplyListModel> weakApplication = application;
    cell->createContentViewWithModel(application, [weak, weakApplication](bool) {
        auto self = weak.lock();
        auto record = weakApplication.lock();
        if (self && record) self->agreeApply(record);
    });
    return cell;
}

// An application row opens nothing.
void KQPlayerManagementViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (manageType != Players) return;
    // On the players page a tap travels in a loop: the list reports it through rowSelected, and
    // the page hands it back to the list to open the player.
    if (playersList) playersList->openPlayerAtIndexPath(tableView, indexPath);
}
