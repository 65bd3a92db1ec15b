/*
 * Shows the current sport's teams as a list loaded page by page. viewDidLoad fixes the frames and
 * builds the table before it asks for the first page. A request runs through startRequestTeamsData
 * and getTeamsDataWithDictionary, whose reply fills teamsDataArray_; the row count, the cells and
 * the taps read that array, and the notices depend on whether it is empty. Frames, insets and
 * offsets follow one system check and must agree.
 */
#include "teams/KQTeamViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQTabListInset.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"

using namespace platform;

namespace {
const char* kTeamCellId = "teamCell";
double teamScreenW() { return Device::screenSize().width; }
double teamScreenH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQTeamViewController> KQTeamViewController::initWithSuperViewController(
    const std::shared_ptr<ViewController>& host) {
    auto page = std::make_shared<KQTeamViewController>();
    page->superViewController_ = host;
    page->sportType = KQUtility::getCurrentSportType();
    return page;
}

void KQTeamViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    // When the check holds, the view keeps the full screen height and notices start 108 down;
    // otherwise the view itself is 158 shorter and notices take its whole frame. On a height of
    // 667 both notice frames are 509 high.
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->setFrame(Rect(0, 0, teamScreenW(), teamScreenH()));
        tipOrErrorViewFrame = Rect(0, 108, teamScreenW(), teamScreenH() - 158);
    } else {
        view()->setFrame(Rect(0, 0, teamScreenW(), teamScreenH() - 158));
        tipOrErrorViewFrame = view()->frame();
    }
    teamsDataArray_.clear();
    initTableView();
    loadFirstPage();
}

void KQTeamViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_list");
}

void KQTeamViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_list");
}

void KQTeamViewController::initTableView() {
    if (tableView_) tableView_->removeFromSuperview();
    tableView_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    setListTable(tableView_);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->rowHeight = 80;
    auto self = std::static_pointer_cast<KQTeamViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    if (KQUtility::isSystemBiggerThenEight()) {
        tableView_->setContentInset(EdgeInsets(108, 0, kqshell::kTabListBottomInset, 0));
        tableView_->setScrollIndicatorInsets(EdgeInsets(108, 0, kqshell::kTabBarHeight, 0));
        // With a top inset of 108 the list rests at offset -108, not 0; upToTopPressed must return
        // to the same value.
        tableView_->setContentOffset(Point(0, -108));
    }
    view()->addSubview(tableView_);
    addULMRefreshView();
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多球队", "没有更多球队了");
    shape.footerHiddenUntilRows = true;
    shape.footerEndsAfterPull = 2.0;
    setShape(shape);
    addFooter();
    createUPToTop();
}

void KQTeamViewController::createUPToTop() {
    const double h = view()->frame().height();
    // The button ends 20 from the right edge (67 - 47). Its bottom lies 70 above the view's end in
    // the full-height layout (117 - 47) and 20 above it in the shortened one.
    upToTopView_ = std::make_shared<View>(
        Rect(teamScreenW() - 67, KQUtility::isSystemBiggerThenEight() ? h - 117 : h - 67, 47, 47));
    upToTopView_->setBackgroundColor(Color::clear());
    upToTopView_->layer()->setCornerRadius(23);
    auto button = std::make_shared<Button>(Rect(0, 0, 47, 47));
    button->setImage(Image::named("top.png"));
    // The page owns the button through its views, so a strong capture would form a cycle and keep
    // the page alive.
    std::weak_ptr<KQTeamViewController> weak = std::static_pointer_cast<KQTeamViewController>(shared_from_this());
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto page = weak.lock()) page->upToTopPressed();
        },
        ControlEventTouchUpInside);
    upToTopView_->addSubview(button);
    upToTopView_->setHidden(true);
    view()->addSubview(upToTopView_);
}

void KQTeamViewController::addULMRefreshView() { addPullDownHeader(); }

void KQTeamViewController::startRequestTeamsData(const PageReply& reply) {
    // The page size must stay equal to kPageSize, which initTableView gives to the list's shape.
    // The sport is read afresh for each request, not taken from sportType.
    Json params = {
        {"pageSize", 20}, {"sportType", KQUtility::getCurrentSportType()}, {"pageIndex", std::to_string(reply.page())}};
    getTeamsDataWithDictionary(params, reply);
}

void KQTeamViewController::getTeamsDataWithDictionary(const Json& params, const PageReply& reply) {
    // A new request cancels the pending one, so two replies do not compete for teamsDataArray_;
    // pageFailed passes over the cancelled one without a notice.
    if (!helper) helper = KQHttpHelper::create();
    else helper->cancelHttp(kqop::getTeams);
    removeErrorView();
    removeActivityView();
    // The activity view is for a first page with nothing to show yet; a refresh over existing rows
    // leaves them in view.
    if (teamsDataArray_.empty() && reply.first()) {
        addActivityOnSuperView(view(), tipOrErrorViewFrame);
        startOver();
    }
    helper->send(kqop::getTeams, params,
                 reply.records(&KQTeamViewController::teamsDataArray_,
                               [](const KQTeamProfileModel& team) { return team.teamId(); }),
                 reply.failure());
}

void KQTeamViewController::pageShown(const PageIn&) {
    if (teamsDataArray_.empty())
        addErrorViewWithType(ErrorType::NoData, view(), tipOrErrorViewFrame, 55, true, "暂未发现任何球队");
}

void KQTeamViewController::pageFailed(const KQApiError& error, bool first) {
    // A refusal of a later page leaves the loaded rows and shows no notice; a refused first page
    // empties the array, so the notice below follows.
    if (error.answered()) {
        // A refused first page takes the rows away.
        if (first) {
            teamsDataArray_.clear();
            forgetRows();
        }
        if (teamsDataArray_.empty())
            addErrorViewWithType(ErrorType::LoadFailed, view(), tipOrErrorViewFrame, 55, true,
                                 "球队内容加载失败了\n请点击重试");
        return;
    }
    // A request replaced by a newer one: the newer one answers.
    if (error.cancelled() || !teamsDataArray_.empty()) return;
    showFailure(error, view(), tipOrErrorViewFrame, 55, true, "球队内容加载失败了\n请点击重试");
}

void KQTeamViewController::reloadTeamsData() {
    // Without a table viewDidLoad has not run yet, and it will ask for the first page itself.
    if (!tableView_) return;
    teamsDataArray_.clear();
    tableView_->reloadData();
    backToTop();
    startOver();
    refreshData();
}

void KQTeamViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    reloadTeamsData();
}

void KQTeamViewController::upToTopPressed() {
    tableView_->setContentOffset(Point(0, KQUtility::isSystemBiggerThenEight() ? -108 : 0), false);
}

std::shared_ptr<TableViewCell> KQTeamViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQTeamTableViewCell>(table->dequeueReusableCell(kTeamCellId));
    if (!cell) {
        cell = std::make_shared<KQTeamTableViewCell>(kTeamCellId);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    // A reused cell is emptied before it is filled; a row out of range or without a model stays
    // blank.
    cell->removeView();
    if (ip.row >= 0 && ip.row < static_cast<int>(teamsDataArray_.size()) && teamsDataArray_[ip.row])
        cell->creatContentView(*teamsDataArray_[ip.row], 0);
    return cell;
}

void KQTeamViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<int>(teamsDataArray_.size()) || !teamsDataArray_[ip.row]) return;
    auto detail = KQMyTeamDetailViewController::initWithTeamId(teamsDataArray_[ip.row]->teamId());
    detail->setIsMy(false);
    auto host = superViewController_.lock();
    // The host's stack comes first, the page's own when the host is gone or has none. With
    // neither, the tap just deselects the row.
    auto* stack = host && host->navigationController() ? host->navigationController() : navigationController();
    if (stack) stack->pushViewController(detail, true);
    table->deselectRowAtIndexPath(ip, false);
}

void KQTeamViewController::scrollViewDidScroll(ScrollView* scrollView) {
    KQListViewController::scrollViewDidScroll(scrollView);
    // initTableView sets the delegate and an offset before the button is made, so a scroll may
    // arrive while upToTopView_ is null. At exactly 1000 the button stays hidden.
    if (upToTopView_) upToTopView_->setHidden(scrollView->contentOffset().y <= 1000);
}
