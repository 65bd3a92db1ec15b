#include "personal/KQMyMessageViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQMessageModel.h"
#include "foundation/KQUtility.h"
#include "personal/KQMyMsgTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "widgets/QPRefresh.h"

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

Rect KQMyMessageViewController::contentFrame() const { return Rect(0, 64, messageScreenW(), messageScreenH() - 64); }

void KQMyMessageViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(235, 235, 235));
    createNavigationBar();
    createTableView();
    messageId = "0";
    isRefresh = false;
    isNoMoreData = false;
    loadData();
    setMessageReaded();
}

void KQMyMessageViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("messages_list");
}

void KQMyMessageViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("messages_list");
}

void KQMyMessageViewController::createNavigationBar() {
    const double w = messageScreenW();
    auto bar = std::make_shared<View>(Rect(0, 0, w, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    auto title = std::make_shared<Label>(Rect(44, 20, w - 88, 44));
    title->setText("消息");
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(KQUtility::NavigationBarTitleFont());
    bar->addSubview(title);
    auto back = std::make_shared<Button>(Rect(0, 20, 44, 44));
    back->setImage(Image::named("icon_back.png"));
    std::weak_ptr<KQMyMessageViewController> weak = std::static_pointer_cast<KQMyMessageViewController>(
        shared_from_this());
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    view()->addSubview(bar);
}

void KQMyMessageViewController::createTableView() {
    auto self = std::static_pointer_cast<KQMyMessageViewController>(shared_from_this());
    messageTableView = std::make_shared<TableView>(contentFrame(), TableViewStyle::Plain);
    messageTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    messageTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    messageTableView->setBackgroundColor(Color::clear());
    messageTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);

    refreshHeaderView = ULMRefreshTableHeaderView::initWithFrame(Rect(0, 0, messageTableView->frame().width(), 0));
    refreshHeaderView->delegate = std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(self);
    refreshHeaderView->defaultEdgInsets = messageTableView->contentInset();
    refreshHeaderView->scrollView = messageTableView;
    refreshHeaderView->setBackgroundColor(Color::clear());
    messageTableView->addSubview(refreshHeaderView);

    std::weak_ptr<KQMyMessageViewController> weak = self;
    QPRefresh::addFooterWithCallback(messageTableView, [weak] {
        if (auto screen = weak.lock()) screen->loadMoreMessageDate();
    });
    view()->addSubview(messageTableView);
}

void KQMyMessageViewController::loadData() {
    Json params = {{"userId", KQUtility::userId()}, {"pageSize", "20"}, {"id", messageId}};
    if (!helper) helper = KQHttpHelper::create();
    else helper->cancelHttp(kqop::getMyMsgList);
    removeErrorView();
    if (dataArray.empty()) addActivityOnSuperView(view(), contentFrame());
    std::weak_ptr<KQMyMessageViewController> weak = std::static_pointer_cast<KQMyMessageViewController>(
        shared_from_this());
    helper->send(
        kqop::getMyMsgList, params,
        [weak](int, Json& answer) {
            if (auto self = weak.lock()) self->handleAnswer(answer);
        },
        [weak](int, const URLError& error) {
            if (auto self = weak.lock()) self->handleFailure(error);
        });
}

void KQMyMessageViewController::handleAnswer(const Json& answer) {
    if (jsonText(answer, "code") == "0") {
        const Json* data = jsonFind(answer, "data");
        const Json* messages = data ? jsonFind(*data, "messages") : nullptr;
        const size_t count = messages && messages->is_array() ? messages->size() : 0;
        if (isRefresh) dataArray.clear();
        if (count < kPageSize) isNoMoreData = true;
        for (size_t i = 0; i < count; ++i)
            if (auto message = KQMessageModel::initWithDictionary((*messages)[i])) dataArray.push_back(message);
        if (dataArray.empty()) addErrorViewWithType(NoData, view(), contentFrame(), 55, false, kNoMessages);
    } else if (dataArray.empty()) {
        addErrorViewWithType(LoadFailed, view(), contentFrame(), 55, false, kLoadFailed);
    }
    removeActivityView();
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*messageTableView, "加载成功");
    QPRefresh::footerEndRefreshing(messageTableView);
    messageTableView->reloadData();
}

void KQMyMessageViewController::handleFailure(const URLError& error) {
    removeActivityView();
    if (dataArray.empty()) {
        if (error.code != kURLErrorCancelled)
            addFailureView(error.code, view(), contentFrame(), 55, false, kLoadFailed);
    }
    isNoMoreData = false;
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*messageTableView, "加载失败");
    QPRefresh::footerEndRefreshing(messageTableView);
}

void KQMyMessageViewController::setMessageReaded() {
    // A helper of its own, not kept: the answer is read and nothing follows.
    KQHttpHelper::create()->send(
        kqop::setMsgReadable, Json{{"userId", KQUtility::userId()}, {"readFlag", "1"}},
        [](int, Json& answer) { (void)(jsonText(answer, "code") == "0"); }, [](int, const URLError&) {});
}

void KQMyMessageViewController::loadMessageData() {
    messageId = "0";
    isNoMoreData = false;
    isRefresh = true;
    QPRefresh::setFooterRefreshingText(messageTableView, "正在加载数据...");
    loadData();
}

void KQMyMessageViewController::loadMoreMessageDate() {
    if (isNoMoreData) {
        QPRefresh::setFooterRefreshingText(messageTableView, "没有更多消息了");
        std::weak_ptr<TableView> table = messageTableView;
        dispatchMainAfter(1.0, [table] {
            if (auto t = table.lock()) QPRefresh::footerEndRefreshing(t);
        });
        return;
    }
    messageId = dataArray.empty() || !dataArray.back() ? "0" : dataArray.back()->messageId();
    isRefresh = false;
    loadData();
}

void KQMyMessageViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    loadMessageData();
}

void KQMyMessageViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

std::shared_ptr<ViewController> KQMyMessageViewController::screenForMessage(const KQMessageModel& message) {
    const Json& extras = message.extras();
    const std::string kind = jsonText(extras, "bizId");
    const std::string gameId = jsonText(extras, "gameId");
    const std::string teamId = jsonText(extras, "teamId");
    if (kind == "gameStart" || kind == "gameAdd" || kind == "gameEdit" || kind == "videoOnShelf")
        return open(KQShellScreens::competitionDetailWithGameId(), gameId);
    if (kind == "joinTeam") return open(KQShellScreens::playerDetailWithIds(), teamId, jsonText(extras, "playerId"));
    if (kind == "quitTeam") return open(KQShellScreens::teamPlayersList(), teamId, jsonText(extras, "teamName"));
    if (kind == "applyForAddTeam") return open(KQShellScreens::playerManagement(), Json{{"teamId", teamId}}, true);
    if (kind == "agreeForAddTeam") return open(KQShellScreens::teamDetail(), teamId, true);
    if (kind == "refuseForAddTeam") return open(KQShellScreens::teamDetail(), teamId, false);
    return nullptr;
}

std::shared_ptr<TableViewCell> KQMyMessageViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQMyMsgTableViewCell>(table->dequeueReusableCell(kCellId));
    if (!cell) cell = std::make_shared<KQMyMsgTableViewCell>(TableViewCellStyle::Default, kCellId);
    if (ip.row >= 0 && ip.row < static_cast<int>(dataArray.size()) && dataArray[ip.row])
        cell->createCellWithModel(*dataArray[ip.row]);
    return cell;
}

void KQMyMessageViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row >= 0 && ip.row < static_cast<int>(dataArray.size()) && dataArray[ip.row]) {
        if (auto screen = screenForMessage(*dataArray[ip.row]))
            if (auto* stack = navigationController()) stack->pushViewController(screen, true);
    }
    table->deselectRowAtIndexPath(ip, true);
}

void KQMyMessageViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQMyMessageViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool) {
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

void KQMyMessageViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) {
    loadMessageData();
}
