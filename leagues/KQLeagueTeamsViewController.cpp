/*
 * Shows a league's teams in a plain table that grows page by page. viewDidLoad builds the table
 * and then asks for the first page; each page request reaches getLeagueTeams with a reply object,
 * whose handlers put the records into dataArray_. The table callbacks read their rows from that
 * array alone, while pageShown and pageFailed put up a message only when it is empty. Scroll
 * offsets go out through the weakly held l_delegate.
 */
#include "leagues/KQLeagueTeamsViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {

constexpr const char* kEmptyTip = "联赛尚在筹备中，请耐心等待";
constexpr const char* kFailedTip = "参赛球队加载失败了请点击重试";

// Four ninths of the screen width plus 44, so a width of 360 gives 160 + 44 = 204. The table inset
// and tipFrame share this value, which makes messages start where the first row does.
double headerHeight() { return Device::screenSize().width * 4 / 9 + 44; }

}  // namespace

KQLeagueTeamsViewController::KQLeagueTeamsViewController() = default;
KQLeagueTeamsViewController::~KQLeagueTeamsViewController() = default;

std::shared_ptr<KQLeagueTeamsViewController> KQLeagueTeamsViewController::self() {
    return std::static_pointer_cast<KQLeagueTeamsViewController>(shared_from_this());
}

Rect KQLeagueTeamsViewController::tipFrame() const {
    // On a 360 by 640 screen the area starts at y 204 and is 640 - 204 - 64 = 372 high, ending at
    // 576, the bottom edge of the view.
    const double W = Device::screenSize().width, H = Device::screenSize().height;
    return Rect(0, headerHeight(), W, H - headerHeight() - 64);
}

void KQLeagueTeamsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    dataArray_.clear();
    const double W = Device::screenSize().width, H = Device::screenSize().height;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    view()->setFrame(Rect(0, 0, W, H - 64));
    // The table and its page size are set up before the first page is requested, so that a reply
    // finds a table to fill.
    createLeagueTeamTableView();
    loadFirstPage();
}

void KQLeagueTeamsViewController::createLeagueTeamTableView() {
    // A repeated call keeps the existing table instead of stacking a second one on the view.
    if (teamTableView_) return;
    const double W = Device::screenSize().width, H = Device::screenSize().height;
    teamTableView_ = std::make_shared<TableView>(Rect(0, 0, W, H - 64), TableViewStyle::Plain);
    setListTable(teamTableView_);
    ListShape shape;
    shape.pageSize = kPageSize;
    shape.endText = "没有更多球队了";
    shape.loadingText = std::string();
    setShape(shape);
    teamTableView_->setBackgroundColor(Color::rgb(235, 235, 235));
    teamTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The inset keeps room for the header above the first row. The offset must be the negative of
    // it: with a top of 204, an offset of 0 would begin with the first row at the table's upper
    // edge, under the header.
    const double top = headerHeight();
    teamTableView_->setContentInset(EdgeInsets(top, 0, 0, 0));
    teamTableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
    teamTableView_->setContentOffset(Point(0, -top));
    auto me = self();
    teamTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    teamTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    addFooter();
    view()->addSubview(teamTableView_);
}

void KQLeagueTeamsViewController::getLeagueTeams(const PageReply& reply) {
    // Without a league there is no id to send, so no request is made.
    if (!leagueModel_) return;
    // Only the first page shows the activity view; later pages leave the loaded rows uncovered.
    if (reply.first()) addActivityOnSuperView(view(), tipFrame());
    const Json params = {{"leagueId", leagueModel_->leagueId()}, {"pageIndex", std::to_string(reply.page())}};
    // The helper is created on first use and kept for the following pages.
    if (!leagueTeamsRequestHelper_) leagueTeamsRequestHelper_ = KQHttpHelper::create();
    leagueTeamsRequestHelper_->send(kqop::getLeagueTeamsById, params,
                                    reply.records(&KQLeagueTeamsViewController::dataArray_,
                                                  [](const KQTeamProfileModel& team) { return team.teamId(); }),
                                    reply.failure());
}

void KQLeagueTeamsViewController::pageShown(const PageIn&) {
    if (dataArray_.empty()) addErrorViewWithType(ErrorType::NoData, view(), tipFrame(), 55, false, kEmptyTip);
}

void KQLeagueTeamsViewController::pageFailed(const KQApiError& error, bool) {
    // A refused page redraws the teams it keeps.
    if (!dataArray_.empty()) return;
    // An answered error gets the fixed load-failed view, while any other is handed on whole so
    // that addFailureView can take it into account.
    if (error.answered()) addErrorViewWithType(ErrorType::LoadFailed, view(), tipFrame(), 55, false, kFailedTip);
    else addFailureView(error, view(), tipFrame(), 55, false, kFailedTip);
}

void KQLeagueTeamsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    // The old message goes before the new request, or it would stay over the teams that arrive.
    removeErrorView();
    loadFirstPage();
}

int KQLeagueTeamsViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray_.size()); }

std::shared_ptr<TableViewCell> KQLeagueTeamsViewController::cellForRowAtIndexPath(TableView* tableView,
                                                                                  const IndexPath& indexPath) {
    // A negative row becomes a huge unsigned number, so the single bounds check below covers both
    // ends. A row out of range gives a null team and ends as a cell with empty text.
    const auto row = static_cast<size_t>(indexPath.row);
    auto team = row < dataArray_.size() ? dataArray_[row] : nullptr;
    if (auto& maker = KQShellScreens::teamRow(); maker && team) {
        if (auto cell = maker(*tableView, kCellIdentifier, team, false, 1)) return cell;
    }
    // Until the team row is installed: the team's name on the compact row's grey.
    auto cell = tableView->dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
    cell->setBackgroundColor(Color::rgb(235, 235, 235));
    cell->textLabel()->setText(team ? team->teamName() : std::string());
    return cell;
}

std::optional<double> KQLeagueTeamsViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return kRowHeight;
}

void KQLeagueTeamsViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row < dataArray_.size() && dataArray_[row]) {
        auto& maker = KQShellScreens::teamDetail();
        auto page = maker ? maker(dataArray_[row]->teamId(), false) : KQShellScreens::missingScreen();
        // The push goes through the navigation controller of the controller that contains this
        // one. If either is absent, the tap just clears the row's selection.
        auto host = KQUtility::getSuperViewControllerFrom(self());
        if (auto* nav = host ? host->navigationController() : nullptr) nav->pushViewController(page, true);
    }
    if (tableView) tableView->deselectRowAtIndexPath(indexPath, false);
}

void KQLeagueTeamsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // Offsets of any other scroll view are ignored, and a listener that no longer exists is
    // skipped.
    if (scrollView != teamTableView_.get()) return;
    if (auto d = l_delegate.lock()) d->leagueTeamsTableViewScrollWithContentOffSet(teamTableView_->contentOffset());
}
