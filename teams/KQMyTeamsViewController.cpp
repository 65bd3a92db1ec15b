/*
 * Lists the current user's teams in a paged table and opens a team's page when its row is tapped.
 * viewDidLoad sets up the list's paging and views and then starts the first load. getMyTeams
 * requests one page of teams with teamsArray as the target for the records, and the row and tap
 * methods read that array by row index. pageShown and pageFailed put up the empty or error view,
 * and ReStartRequest takes both down before loading again.
 */
#include "teams/KQMyTeamsViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "teams/KQTeamsLook.h"

using namespace platform;

namespace {
const char* kMyTeamsCellId = "ID";
double myTeamsScreenW() { return Device::screenSize().width; }
double myTeamsScreenH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQMyTeamsViewController> KQMyTeamsViewController::init() {
    auto list = std::make_shared<KQMyTeamsViewController>();
    list->canShowNoNetAlert = true;
    return list;
}

void KQMyTeamsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kqteams::grey(238));
    constructTitleInterface();
    teamsArray.clear();
    // Fills teamTableView_, so it has to run before the table is added to the view below. Loading
    // comes last, when the views are in place.
    createTableView();
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多球队", "没有更多球队了");
    shape.footerHiddenOnOnePage = true;
    setShape(shape);
    addULMRefreshView();
    addFooter();
    view()->addSubview(teamTableView_);
    initLoadDate();
}

void KQMyTeamsViewController::constructTitleInterface() {
    addTitleBar("我的球队", Rect(0, 20, myTeamsScreenW(), 44), Rect(5, 10, 44, 64));
}

void KQMyTeamsViewController::createTableView() {
    const double w = myTeamsScreenW();
    // The table starts where the title bar ends (20 + 44 = 64) and fills the rest: on a screen 667
    // high it is 603 high.
    teamTableView_ = std::make_shared<TableView>(Rect(0, 64, w, myTeamsScreenH() - 64), TableViewStyle::Plain);
    serveListTable(teamTableView_);
    teamTableView_->setBackgroundColor(Color(0.94, 0.94, 0.95, 1));
    auto footer = std::make_shared<View>(Rect(0, 0, w, 0));
    footer->setBackgroundColor(Color::clear());
    teamTableView_->setTableFooterView(footer);
}

void KQMyTeamsViewController::addULMRefreshView() { addPullDownHeader(); }

void KQMyTeamsViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // The name must stay the same as in viewDidDisappear, so that the begin and end calls refer to
    // one page.
    KQUtility::pageStatisticsBeginLogPageView("my_team");
}

void KQMyTeamsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("my_team");
}

void KQMyTeamsViewController::initLoadDate() { refreshData(); }

void KQMyTeamsViewController::getMyTeams(const PageReply& reply) {
    // Only while no team is held, so a reload over existing rows goes without the activity view.
    if (teamsArray.empty()) addActivityOnSuperView(view(), view()->frame());
    // The page size here is a literal separate from the kPageSize given to the list's shape; a
    // change to one needs the same change to the other.
    Json params = {{"userId", KQUtility::userId()},
                   {"pageIndex", reply.page()},
                   {"pageSize", "20"},
                   {"sportType", KQUtility::getCurrentSportType()}};
    KQHttpHelper::create()->send(kqop::getPlayerTeams, params,
                                 reply.records(&KQMyTeamsViewController::teamsArray,
                                               [](const KQTeamProfileModel& team) { return team.teamId(); }),
                                 reply.failure());
}

void KQMyTeamsViewController::pageShown(const PageIn&) {
    if (teamsArray.empty()) addFailView("");
}

void KQMyTeamsViewController::pageFailed(const KQApiError& error, bool) {
    const double w = myTeamsScreenW(), h = myTeamsScreenH();
    // Both branches cover the same area with the same retry text; a request that got no answer
    // also passes the poor-network text.
    if (error.answered())
        addErrorViewWithType(ErrorType::LoadFailed, view(), Rect(0, 44, w, h - 140), h / 4, false,
                             "我的球队加载失败了请点击重试");
    else
        showFailure(error, view(), Rect(0, 44, w, h - 140), h / 4, false, "我的球队加载失败了请点击重试",
                    kPoorNetworkShortText);
}

void KQMyTeamsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    removeFailView();
    refreshData();
}

// The argument is ignored: the text is always kNoTeamText. The tag is what removeFailView uses to
// find the view again.
void KQMyTeamsViewController::addFailView(const std::string&) {
    showEmpty(Rect(0, 64, myTeamsScreenW(), myTeamsScreenH() - 64), kNoTeamText, kFailViewTag);
}

void KQMyTeamsViewController::removeFailView() { removeEmpty(kFailViewTag); }

std::shared_ptr<TableViewCell> KQMyTeamsViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQTeamTableViewCell>(table->dequeueReusableCell(kMyTeamsCellId));
    if (!cell) cell = std::make_shared<KQTeamTableViewCell>(kMyTeamsCellId, TableViewCellStyle::Subtitle);
    // A reused cell still carries its former row's content, so that is cleared before the new team
    // is drawn. A row outside the array, or a null team, leaves the cell without team content.
    cell->removeView();
    if (ip.row >= 0 && ip.row < static_cast<int>(teamsArray.size()) && teamsArray[ip.row])
        cell->creatContentView(*teamsArray[ip.row], 2);
    return cell;
}

void KQMyTeamsViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<int>(teamsArray.size()) || !teamsArray[ip.row]) return;
    auto detail = KQMyTeamDetailViewController::initWithTeamId(teamsArray[ip.row]->teamId());
    // The detail page gets the model and the "my team" flag before it is pushed, so both are set
    // by the time it appears.
    detail->setTeamModel(teamsArray[ip.row]);
    detail->setIsMy(true);
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
    table->deselectRowAtIndexPath(ip, true);
}
