/*
 * Loads messages page by page and turns a tap on one into the screen it is about. viewDidLoad sets
 * up the table and the list shape before it asks for the first page; askPage forwards to loadData,
 * and the outcome comes back through pageShown or pageFailed. dataArray is the shared state: it
 * fills the rows, gives the cursor for the next page and decides whether a loading or error view
 * may cover the list.
 */
#include "personal/KQMyMessageViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQMessageModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "personal/KQMyMsgTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {
const char* kCellId = "messageCell";
double messageScreenW() { return Device::screenSize().width; }
double messageScreenH() { return Device::screenSize().height; }

// A screen from a slot, or the missing-content page while the slot is empty.
template <typename Slot, typename... Args>
std::shared_ptr<ViewController> open(Slot& slot, Args&&... args) {
    return slot ? slot(std::forward<Args>(args)...) : KQShellScreens::missingScreen();
}
}  // namespace

std::shared_ptr<KQMyMessageViewController> KQMyMessageViewController::init() {
    return std::make_shared<KQMyMessageViewController>();
}

// The title bar starts at y 20 and is 44 high, so the content begins at 64. The loading and error
// views use this frame too, which leaves the bar uncovered.
Rect KQMyMessageViewController::contentFrame() const { return Rect(0, 64, messageScreenW(), messageScreenH() - 64); }

void KQMyMessageViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(235, 235, 235));
    createNavigationBar();
    createTableView();
    loadFirstPage();
    setMessageReaded();
}

void KQMyMessageViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("messages_list");
}

void KQMyMessageViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    // The page name has to match the one in viewWillAppear, so that the begin and end entries
    // belong to the same page.
    KQUtility::pageStatisticsEndLogPageView("messages_list");
}

void KQMyMessageViewController::createNavigationBar() {
    addTitleBar("消息", Rect(44, 20, messageScreenW() - 88, 44), Rect(0, 20, 44, 44));
}

void KQMyMessageViewController::createTableView() {
    auto self = std::static_pointer_cast<KQMyMessageViewController>(shared_from_this());
    messageTableView_ = std::make_shared<TableView>(contentFrame(), TableViewStyle::Plain);
    messageTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    messageTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    messageTableView_->setBackgroundColor(Color::clear());
    messageTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    setListTable(messageTableView_);
    ListShape shape;
    shape.pageSize = kPageSize;
    shape.endText = "没有更多消息了";
    setShape(shape);
    addPullDownHeader(&KQMyMessageViewController::loadMessageData);
    addFooterWithCallback(&KQMyMessageViewController::loadMoreMessageDate);
    view()->addSubview(messageTableView_);
}

void KQMyMessageViewController::loadData(const PageReply& reply) {
    // A first page starts from "0" even if old rows are still in dataArray. Otherwise the cursor
    // is the last row's id, so a list that ends with id "57" asks with "57". An empty list or a
    // null last entry also gives "0".
    messageId_ = reply.first() || dataArray.empty() || !dataArray.back() ? "0" : dataArray.back()->messageId();
    // The "20" has to agree with kPageSize, which createTableView puts into the list shape.
    Json params = {{"userId", KQUtility::userId()}, {"pageSize", "20"}, {"id", messageId_}};
    // The helper is made on first use and kept. Later calls first cancel the earlier list request,
    // and pageFailed shows nothing for a cancelled one.
    if (!helper_) helper_ = KQHttpHelper::create();
    else helper_->cancelHttp(kqop::getMyMsgList);
    removeErrorView();
    // The loading indicator appears only when there are no rows to look at.
    if (dataArray.empty()) addActivityOnSuperView(view(), contentFrame());
    helper_->send(kqop::getMyMsgList, params,
                  reply.records(&KQMyMessageViewController::dataArray,
                                [](const KQMessageModel& message) { return message.messageId(); }),
                  reply.failure());
}

void KQMyMessageViewController::pageShown(const PageIn&) {
    if (dataArray.empty()) addErrorViewWithType(ErrorType::NoData, view(), contentFrame(), 55, false, kNoMessages);
}

void KQMyMessageViewController::pageFailed(const KQApiError& error, bool) {
    // Rows already shown stay in place when a refresh or a later page fails.
    if (!dataArray.empty()) return;
    // A refusal: the load-failed view over an empty list.
    if (error.answered()) addErrorViewWithType(ErrorType::LoadFailed, view(), contentFrame(), 55, false, kLoadFailed);
    else if (!error.cancelled()) addFailureView(error, view(), contentFrame(), 55, false, kLoadFailed);
}

void KQMyMessageViewController::setMessageReaded() {
    // A helper of its own, not kept: nothing follows the answer.
    KQHttpHelper::create()->send(
        kqop::setMsgReadable, Json{{"userId", KQUtility::userId()}, {"readFlag", "1"}}, [](std::string&) {},
        [](const KQApiError&) {});
}

void KQMyMessageViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    loadMessageData();
}

// The kinds here have to stay in step with KQMyMsgTableViewCell::opensScreen, which decides on the
// arrow. A kind known to only one of them would show an arrow that opens nothing, or open a screen
// without an arrow.
std::shared_ptr<ViewController> KQMyMessageViewController::screenForMessage(const KQMessageModel& message) {
    const KQMessageTargetModel& extras = message.extras();
    const std::string& kind = extras.bizId();
    const std::string& gameId = extras.gameId();
    const std::string& teamId = extras.teamId();
    if (kind == "gameStart" || kind == "gameAdd" || kind == "gameEdit" || kind == "videoOnShelf")
        return open(KQShellScreens::competitionDetailWithGameId(), gameId);
    if (kind == "joinTeam") return open(KQShellScreens::playerDetailWithIds(), teamId, extras.playerId());
    if (kind == "quitTeam") return open(KQShellScreens::teamPlayersList(), teamId, extras.teamName());
    if (kind == "applyForAddTeam") {
        KQTeamProfileModel team;
        team.setTeamId(teamId);
        return open(KQShellScreens::playerManagement(), team, true);
    }
    // Both answers to a request open the same team screen and differ only in the flag passed to
    // it.
    if (kind == "agreeForAddTeam") return open(KQShellScreens::teamDetail(), teamId, true);
    if (kind == "refuseForAddTeam") return open(KQShellScreens::teamDetail(), teamId, false);
    return nullptr;
}

std::shared_ptr<TableViewCell> KQMyMessageViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQMyMsgTableViewCell>(table->dequeueReusableCell(kCellId));
    if (!cell) cell = std::make_shared<KQMyMsgTableViewCell>(TableViewCellStyle::Default, kCellId);
    // The row is checked before indexing, negative values included, so an index path that no
    // longer fits the list cannot read outside dataArray.
    if (ip.row >= 0 && ip.row < static_cast<int>(dataArray.size()) && dataArray[ip.row])
        cell->createCellWithModel(*dataArray[ip.row]);
    return cell;
}

void KQMyMessageViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row >= 0 && ip.row < static_cast<int>(dataArray.size()) && dataArray[ip.row]) {
        // A kind without a screen gives null, so nothing is pushed, but the row is still
        // deselected below.
        if (auto screen = screenForMessage(*dataArray[ip.row]))
            if (auto* stack = navigationController()) stack->pushViewController(screen, true);
    }
    table->deselectRowAtIndexPath(ip, true);
}
