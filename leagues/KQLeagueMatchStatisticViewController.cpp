/*
 * Shows a league's statistics in one table whose segments switch between team standings, grouped
 * in sections, and flat player rankings. Choosing a segment runs selectSegment, which shows the
 * list kept from an earlier answer or, when that is empty, requests it; the answer handlers fill
 * the list on show, keep a copy and reload the table. currentIndex decides which of the two kinds
 * the table callbacks describe. In the standings, the column titles of each section and the scores
 * of each row scroll sideways together through one shared offset, contentOfSetX_.
 */
#include "leagues/KQLeagueMatchStatisticViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQTeamStatisticGroupModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "foundation/KQUtility.h"
#include "leagues/KQLeagueMatchStatisticTableViewCell.h"
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "leagues/KQSegementControl.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQShellTexts.h"

using namespace platform;

namespace {

constexpr const char* kNoDataTip = "暂无统计数据";
constexpr const char* kStatisticFailedTip = "联赛统计加载失败了请点击重试";

double statisticScreenWidth() { return Device::screenSize().width; }

// The last collection list among a view's subviews.
std::shared_ptr<CollectionView> lastListOf(const std::shared_ptr<View>& header) {
    // A null header gives null, which callers must check. The search covers direct subviews only,
    // so the title list has to be added to the header itself and not to a view inside it.
    std::shared_ptr<CollectionView> last;
    if (!header) return last;
    for (const auto& sub : header->subviews())
        if (auto list = std::dynamic_pointer_cast<CollectionView>(sub)) last = list;
    return last;
}

}  // namespace

// The sport type has to be set before the view loads, because viewDidLoad picks the column titles
// and segments by it.
std::shared_ptr<KQLeagueMatchStatisticViewController> KQLeagueMatchStatisticViewController::initWithSportType(
    unsigned long sportType, const std::shared_ptr<KQLeagueModel>& leagueModel) {
    auto tab = std::make_shared<KQLeagueMatchStatisticViewController>();
    tab->sportType_ = sportType;
    tab->chooseModel_ = leagueModel;
    return tab;
}

KQLeagueMatchStatisticViewController::KQLeagueMatchStatisticViewController() = default;
KQLeagueMatchStatisticViewController::~KQLeagueMatchStatisticViewController() = default;

std::shared_ptr<KQLeagueMatchStatisticViewController> KQLeagueMatchStatisticViewController::self() {
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot be called
    // from the constructor.
    return std::static_pointer_cast<KQLeagueMatchStatisticViewController>(shared_from_this());
}

Rect KQLeagueMatchStatisticViewController::errorArea() const {
    const double W = statisticScreenWidth(), H = Device::screenSize().height;
    // The area below the fixed parts: 104 is the 44 of the table's top inset plus the 60 of the
    // segment header. On a 360 by 640 screen top is 160 + 104 = 264, and the height is 640 - 64 -
    // 264 = 312.
    const double top = W * 4 / 9 + 104;
    return Rect(0, top, W, H - 64 - top);
}

void KQLeagueMatchStatisticViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double W = statisticScreenWidth(), H = Device::screenSize().height;
    view()->setFrame(Rect(0, 0, W, H - 64));
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    tipTop_ = H > 480 ? 55 : 0;
    teamArray.clear();
    // Sport type 1 has six columns, with draws, and three segments; other types have five columns
    // and four segments. The segment order must agree with rankingTypeForSegment, which maps the
    // same indexes to request types.
    if (sportType_ == 1) {
        headerTitleArray_ = {"场次", "胜", "平", "负", "胜率", "积分"};
        segmentedItemsArray_ = {KQShellTexts::localized("KQ_LeagueStatistics_teamRanklist"),
                                KQShellTexts::localized("KQ_LeagueStatistics_shootScoreList"),
                                KQShellTexts::localized("KQ_LeagueStatistics_assistList")};
    } else {
        headerTitleArray_ = {"场次", "胜", "负", "胜率", "积分"};
        segmentedItemsArray_ = {KQShellTexts::localized("KQ_LeagueStatistics_teamRanklist"),
                                KQShellTexts::localized("KQ_LeagueStatistics_totalScoreList"),
                                KQShellTexts::localized("KQ_LeagueStatistics_reboundList"),
                                KQShellTexts::localized("KQ_LeagueStatistics_assistList")};
    }
    // The table has to exist before its header: createTableHeaderView attaches the header to it
    // and then selects a segment, and selectSegment uses the table.
    createTableView();
    createTableHeaderView();
}

void KQLeagueMatchStatisticViewController::createTableView() {
    const double W = statisticScreenWidth();
    tableView_ = std::make_shared<TableView>(view()->frame(), TableViewStyle::Grouped);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::rgb(240, 240, 240));
    // The inset leaves room for the page's header that lies over the tab. On a 360 wide screen it
    // is 160 + 44 = 204, so the list rests at offset -204 with its first content just below that
    // header.
    const double top = W * 4 / 9 + 44;
    tableView_->setContentInset(EdgeInsets(top, 0, 0, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
    // Set before the delegate, so this first placement is not passed on as a scroll.
    tableView_->setContentOffset(Point(0, -top));
    auto me = self();
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    view()->addSubview(tableView_);
    contentOfSetX_ = 0;
}

void KQLeagueMatchStatisticViewController::createTableHeaderView() {
    const double W = statisticScreenWidth();
    tableHeaderView_ = std::make_shared<View>(Rect(0, 0, W, 60));
    tableHeaderView_->setBackgroundColor(Color::rgb(240, 240, 240));
    // The screen owns the segment control and the control holds this callback; a strong pointer
    // here would close a cycle and keep both alive.
    std::weak_ptr<KQLeagueMatchStatisticViewController> weak = self();
    segmentControl_ = KQSegementControl::initWithFrame(
        Rect(15, 15, W - 30, 30), segmentedItemsArray_, Color::rgb(208, 208, 208), Color::rgb(255, 60, 60),
        Color::rgb(240, 240, 240), Color::white(), Color::rgb(136, 136, 136), [weak](unsigned long index) {
            if (auto me = weak.lock()) me->selectSegment(static_cast<long>(index));
        });
    tableHeaderView_->addSubview(segmentControl_);
    tableView_->setTableHeaderView(tableHeaderView_);
    segmentControl_->segementSelectAtIndex(0);
}

// Segment 0 is the team standings and has no ranking type, so it gives the empty text, as does an
// index out of range.
std::string KQLeagueMatchStatisticViewController::rankingTypeForSegment(long segment) const {
    if (sportType_ == 1) {
        switch (segment) {
            case 1: return "1";
            case 2: return "2";
            default: return "";
        }
    }
    switch (segment) {
        case 1: return "101";
        case 2: return "102";
        case 3: return "103";
        default: return "";
    }
}

void KQLeagueMatchStatisticViewController::selectSegment(long segment) {
    // Set before any reload, since the table callbacks read it to choose between sections of teams
    // and a single list of players.
    currentIndex = segment;
    dataArray_.clear();
    if (segment == 0) {
        loadLeagueTeamDataWith(teamDataArray);
        return;
    }
    const std::string type = rankingTypeForSegment(segment);
    if (type == "101") loadPlayerDataWith(totalScoreArray_, type);
    else if (type == "102") loadPlayerDataWith(reboundDataArray_, type);
    else if (type == "103" || type == "2") loadPlayerDataWith(assistDataArray_, type);
    else if (type == "1") loadPlayerDataWith(shootDataArray, type);
    else tableView_->reloadData();
}

void KQLeagueMatchStatisticViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    // After a failed load the kept list is still empty, so selecting the segment again sends the
    // request again. A segment that has a kept list is simply shown from it.
    selectSegment(currentIndex);
}

void KQLeagueMatchStatisticViewController::loadLeagueTeamDataWith(const std::vector<Group>& held) {
    removeErrorView();
    removeActivityView();
    // An empty kept list counts as not loaded: a league without standings is asked for again each
    // time the segment is chosen.
    if (!held.empty()) {
        teamArray = held;
        tableView_->reloadData();
        return;
    }
    dataArray_.clear();
    teamArray.clear();
    // Reloading with both lists empty clears the former segment's rows before the request starts,
    // so they do not stay under the activity view.
    tableView_->reloadData();
    getLeagueTeamStatisticsData();
}

void KQLeagueMatchStatisticViewController::loadPlayerDataWith(const Players& held, const std::string& rankingType) {
    removeErrorView();
    removeActivityView();
    if (!held.empty()) {
        // teamArray may still hold the standings here. They do not show, because the section and
        // row counts read dataArray_ while currentIndex is not 0.
        dataArray_ = held;
        tableView_->reloadData();
        return;
    }
    dataArray_.clear();
    teamArray.clear();
    tableView_->reloadData();
    getLeaguePlayerStatisticsDataWithType(rankingType);
}

void KQLeagueMatchStatisticViewController::getLeagueTeamStatisticsData() {
    addActivityOnSuperView(view(), errorArea());
    // A standings request is never cancelled: each goes through a helper of
    // its own (a helper cancels its older request of the same kind), so one
    // still under way runs on and both answers fill the standings.
    teamStatisticHelper_ = KQHttpHelper::create();
    const Json params = {{"leagueId", chooseModel_ ? chooseModel_->leagueId() : std::string()}};
    // The callbacks hold the screen strongly, so it stays alive for as long as the request keeps
    // them.
    auto me = self();
    teamStatisticHelper_->send(
        kqop::getLeagueTeamStatistics, params,
        [me](std::vector<std::shared_ptr<KQTeamStatisticGroupModel>>& groups) { me->handleTeamGroups(groups); },
        [me](const KQApiError& error) { me->handleFailure(error, false); });
}

void KQLeagueMatchStatisticViewController::getLeaguePlayerStatisticsDataWithType(const std::string& rankingType) {
    // Player rankings share one helper, so asking for a new ranking cancels the one under way. The
    // cancel comes before the activity view is added, because handleFailure takes that view away
    // even for a cancelled request.
    if (playerStatisticHelper_) playerStatisticHelper_->cancelHttp(kqop::getLeaguePlayerStatistics);
    else playerStatisticHelper_ = KQHttpHelper::create();
    addActivityOnSuperView(view(), errorArea());
    // handlePlayers appends to dataArray_ instead of replacing it, so it is emptied before the
    // request goes out. The request asks for the first page of 20 players, and no later page is
    // requested.
    dataArray_.clear();
    const Json params = {{"leagueId", chooseModel_ ? chooseModel_->leagueId() : std::string()},
                         {"rankingType", rankingType},
                         {"pageIndex", 1},
                         {"pageSize", 20}};
    auto me = self();
    playerStatisticHelper_->send(
        kqop::getLeaguePlayerStatistics, params,
        [me, rankingType](std::vector<std::shared_ptr<KQPlayerLeagueDataModel>>& players) {
            me->handlePlayers(players, rankingType);
        },
        [me](const KQApiError& error) { me->handleFailure(error, true); });
}

void KQLeagueMatchStatisticViewController::handleTeamGroups(
    std::vector<std::shared_ptr<KQTeamStatisticGroupModel>>& groups) {
    // The answer replaces the groups on show.
    teamArray.clear();
    for (const auto& item : groups) {
        // Groups without teams are left out, so each section has at least one row. This also
        // affects the headers: two groups of which one is empty leave a single section, shown
        // without a group name.
        if (item->teamStatistics().empty()) continue;
        Group group;
        group.groupId = item->groupId();
        group.groupName = item->groupName();
        group.teamStatistics = item->teamStatistics();
        teamArray.push_back(std::move(group));
    }
    // This copy is what selectSegment passes back when the standings are chosen again; teamArray
    // itself is cleared whenever a list has to be requested.
    teamDataArray = teamArray;
    if (teamArray.empty()) addErrorViewWithType(ErrorType::NoData, view(), errorArea(), tipTop_, false, kNoDataTip);
    removeActivityView();
    tableView_->reloadData();
}

void KQLeagueMatchStatisticViewController::handlePlayers(std::vector<std::shared_ptr<KQPlayerLeagueDataModel>>& players,
                                                         const std::string& rankingType) {
    // The pointers are moved out, so the entries of the caller's vector are null afterwards.
    for (auto& player : players) dataArray_.push_back(std::move(player));
    // The list is filed under the type captured when the request was sent, not under the segment
    // selected when the answer arrives.
    if (rankingType == "101") totalScoreArray_ = dataArray_;
    else if (rankingType == "102") reboundDataArray_ = dataArray_;
    else if (rankingType == "103" || rankingType == "2") assistDataArray_ = dataArray_;
    else if (rankingType == "1") shootDataArray = dataArray_;
    if (dataArray_.empty()) addErrorViewWithType(ErrorType::NoData, view(), errorArea(), tipTop_, false, kNoDataTip);
    removeActivityView();
    tableView_->reloadData();
}

void KQLeagueMatchStatisticViewController::handleFailure(const KQApiError& error, bool ranking) {
    // A failure view appears only when the list concerned has nothing to show; rows already on
    // show stay. The ranking flag tells which request failed, whatever segment is selected now.
    const bool empty = ranking ? dataArray_.empty() : teamArray.empty();
    if (error.answered()) {
        // A refused or malformed answer: the failed view over an empty table.
        if (empty)
            addErrorViewWithType(ErrorType::LoadFailed, view(), errorArea(), tipTop_, false, kStatisticFailedTip);
        removeActivityView();
        tableView_->reloadData();
        return;
    }
    removeActivityView();
    // A request a newer one replaced shows nothing.
    if (error.cancelled()) return;
    if (!empty) return;
    // Reached only for a request that got no answer and was not cancelled; the error itself is
    // passed on along with the tip.
    addFailureView(error, view(), errorArea(), tipTop_, false, kStatisticFailedTip);
}

// ---- Table ------------------------------------------------------------------

int KQLeagueMatchStatisticViewController::numberOfSectionsInTableView(TableView*) {
    // Standings have one section per group. A ranking has one section, or none while it is empty,
    // so an empty table asks for no section header.
    if (currentIndex == 0) return static_cast<int>(teamArray.size());
    return dataArray_.empty() ? 0 : 1;
}

int KQLeagueMatchStatisticViewController::numberOfRowsInSection(TableView*, int section) {
    if (currentIndex != 0) return static_cast<int>(dataArray_.size());
    const auto s = static_cast<size_t>(section);
    // The check against the group count gives 0 rows for a section that no longer exists.
    return s < teamArray.size() ? static_cast<int>(teamArray[s].teamStatistics.size()) : 0;
}

std::optional<double> KQLeagueMatchStatisticViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return currentIndex == 0 ? KQTeamStatisticTableViewCell::kRowHeight
                             : KQLeagueMatchStatisticTableViewCell::kRowHeight;
}

std::optional<double> KQLeagueMatchStatisticViewController::heightForHeaderInSection(TableView*, int) {
    if (currentIndex != 0) return 0.5;
    // These must equal the heights built in viewForHeaderInSection: 44 is the 34 high title bar
    // with 10 below it, and 74 adds the 30 high group name band used from two groups on.
    return teamArray.size() < 2 ? 44 : 74;
}

std::shared_ptr<View> KQLeagueMatchStatisticViewController::viewForHeaderInSection(TableView* table, int section) {
    if (currentIndex != 0) return nullptr;
    const double W = statisticScreenWidth();
    const double width = table ? table->bounds().width() : W;
    const bool groups = teamArray.size() > 1;
    auto header = std::make_shared<View>(Rect(0, 0, width, groups ? 74 : 44));
    header->setBackgroundColor(Color::rgb(235, 235, 235));
    double y0 = 0;
    if (groups) {
        auto band = std::make_shared<View>(Rect(0, 0, width, 30));
        band->setBackgroundColor(Color::rgb(240, 240, 240));
        auto name = std::make_shared<Label>(Rect(10, 0, view()->frame().width(), 30));
        const auto s = static_cast<size_t>(section);
        name->setText(s < teamArray.size() ? teamArray[s].groupName : std::string());
        name->setBackgroundColor(Color::clear());
        name->setTextColor(Color::rgb(102, 102, 102));
        name->setFont(Font::systemFont(13));
        band->addSubview(name);
        header->addSubview(band);
        y0 = 30;
    }
    auto bar = std::make_shared<View>(Rect(0, y0, width, 34));
    bar->setBackgroundColor(Color::rgb(230, 230, 230));
    const Font titleFont = KQUtility::fontWithName("PingFangSC-Regular", 10);
    // The team title is as wide as this six-character sample in the same font, so its width
    // follows the font and not the two characters it shows.
    maxSize_ = KQUtility::textRectToCalculateWidthWith(std::string("这是标准六字"), titleFont, 34);
    auto team = std::make_shared<Label>(Rect(35, 0, maxSize_.width, 34));
    team->setText("球队");
    team->setTextAlignment(TextAlignment::Left);
    team->setTextColor(Color::rgb(136, 136, 136));
    team->setBackgroundColor(Color::clear());
    team->setFont(titleFont);
    bar->addSubview(team);
    header->addSubview(bar);

    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = Size(kColumnWidth, 34);
    layout->minimumLineSpacing = horizontalSpace_;
    layout->minimumInteritemSpacing = 0;
    // The titles start at x = 120, to the right of the team title. This screen is the list's data
    // source and delegate, so dragging the titles arrives in scrollViewDidScroll.
    auto list = std::make_shared<CollectionView>(Rect(120, y0, width - 120, 34), layout);
    auto me = self();
    list->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(me));
    list->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(me));
    list->showsHorizontalScrollIndicator = false;
    list->setBackgroundColor(Color::clear());
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*list, kTitleIdentifier);
    header->addSubview(list);
    list->setContentSize(Size(headerTitleArray_.size() * kColumnWidth, 34));
    // A header made after the columns were scrolled starts at the shared offset. A scroll notice
    // carrying that same value ends at the comparison in applyOffset.
    list->setContentOffset(Point(contentOfSetX_, 0));

    auto right = KQUtility::progressiveImageframe(Rect(W - 30, y0, 30, 34), false);
    // setTitleCollectionContentOffSet finds the two fades again by these tags. They are added
    // after the list so that they lie over its edges.
    right->setTag(kRightFadeTag);
    auto left = KQUtility::progressiveImageframe(Rect(120, y0, 30, 34), true);
    left->setTag(kLeftFadeTag);
    header->addSubview(right);
    header->addSubview(left);
    dealWithRightTipImageView(right.get());
    dealWithLeftTipImageView(left.get());
    header->addSubview(KQUtility::getLineWithFrame(Rect(0, y0, W, 0.5)));
    header->addSubview(KQUtility::getLineWithFrame(Rect(0, y0 + 33.5, W, 0.5)));
    return header;
}

std::shared_ptr<TableViewCell> KQLeagueMatchStatisticViewController::cellForRowAtIndexPath(TableView* table,
                                                                                           const IndexPath& ip) {
    const auto row = static_cast<size_t>(ip.row);
    if (currentIndex != 0) {
        auto cell = std::dynamic_pointer_cast<KQLeagueMatchStatisticTableViewCell>(
            table->dequeueReusableCell(KQLeagueMatchStatisticTableViewCell::kCellIdentifier));
        if (!cell) cell = KQLeagueMatchStatisticTableViewCell::loadFromLayout();
        const unsigned long kind = sportType_ == 1 ? currentIndex + 2 : currentIndex - 1;
        cell->createCell(row < dataArray_.size() ? dataArray_[row] : nullptr, kind, ip);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        // The closing line ends at 69.5 + 0.5 = 70, the row height. It must be added after
        // createCell, whose clearCellLine removes subviews 0.5 high; that same step takes the line
        // off when the cell is reused for another row.
        if (row + 1 == dataArray_.size())
            cell->contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 69.5, statisticScreenWidth(), 0.5)));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQTeamStatisticTableViewCell>(table->dequeueReusableCell(kRowIdentifier));
    if (!cell) {
        cell = std::make_shared<KQTeamStatisticTableViewCell>(TableViewCellStyle::Default, kRowIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    // Set for reused cells too. Through it, a sideways drag in a row arrives in
    // teamTableViewCellScrollWithContentOffSet.
    cell->t_delegate = std::static_pointer_cast<TeamTableViewCellScrollDelegate>(self());
    const auto s = static_cast<size_t>(ip.section);
    std::shared_ptr<KQTeamStatisticModel> team;
    if (s < teamArray.size() && row < teamArray[s].teamStatistics.size()) team = teamArray[s].teamStatistics[row];
    // configureCell must come before the content size, which is computed from the number of scores
    // the cell then holds. A position outside the lists passes a null team.
    cell->configureCell(team);
    cell->collectionView()->setContentSize(Size(cell->teamScoreArray().size() * (kColumnWidth + 0.5), 40));
    // Brings a row that scrolls into view to the offset the other rows already show;
    // setCellCollectionContentOffSet reaches visible cells only.
    cell->collectionView()->setContentOffset(Point(contentOfSetX_, 0));
    dealWithRightTipImageView(cell->rightTipImageView().get());
    dealWithLeftTipImageView(cell->leftTipImageView().get());
    return cell;
}

int KQLeagueMatchStatisticViewController::numberOfItemsInSection(CollectionView*, int) {
    return currentIndex == 0 ? static_cast<int>(headerTitleArray_.size()) : 0;
}

std::shared_ptr<CollectionViewCell> KQLeagueMatchStatisticViewController::cellForItemAtIndexPath(CollectionView* cv,
                                                                                                 const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(kTitleIdentifier, ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.row);
    cell->configHorizontalCollectionViewCell(i < headerTitleArray_.size() ? headerTitleArray_[i] : std::string(),
                                             Color::rgb(153, 153, 153),
                                             KQUtility::fontWithName("PingFangSC-Regular", 10));
    return cell;
}

// ---- Scrolling --------------------------------------------------------------

void KQLeagueMatchStatisticViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (!scrollView) return;
    // The table's own scroll is vertical and goes to the delegate, which moves the page header.
    // The title lists scroll sideways and go to applyOffset; lists inside rows report through
    // their cell instead.
    if (scrollView == tableView_.get()) {
        if (auto d = delegate.lock()) d->statisticsTableScrollWithContentOffSet(tableView_->contentOffset());
        return;
    }
    if (dynamic_cast<CollectionView*>(scrollView)) applyOffset(scrollView->contentOffset().x);
}

void KQLeagueMatchStatisticViewController::teamTableViewCellScrollWithContentOffSet(Point offset) {
    applyOffset(offset.x);
}

void KQLeagueMatchStatisticViewController::applyOffset(double x) {
    // Lists set to the offset they already show report nothing, so one pass
    // settles every list.
    if (x == contentOfSetX_) return;
    // Stored before the lists are moved. If a drag brings 40, the other lists are set to 40 and
    // their notices come back with 40, which the comparison above stops; storing it afterwards
    // would let each notice start another pass.
    contentOfSetX_ = x;
    setAllCollectionContentOffSet();
}

void KQLeagueMatchStatisticViewController::setAllCollectionContentOffSet() {
    setTitleCollectionContentOffSet();
    setCellCollectionContentOffSet();
}

void KQLeagueMatchStatisticViewController::setTitleCollectionContentOffSet() {
    if (!tableView_) return;
    const int sections = tableView_->numberOfSections();
    for (int s = 0; s < sections; ++s) {
        auto header = tableView_->headerViewForSection(s);
        // Sections without a header view at the moment are skipped; they get the offset when
        // viewForHeaderInSection builds their header.
        if (!header) continue;
        if (auto list = lastListOf(header)) list->setContentOffset(Point(contentOfSetX_, 0));
        dealWithRightTipImageView(header->viewWithTag(kRightFadeTag).get());
        dealWithLeftTipImageView(header->viewWithTag(kLeftFadeTag).get());
    }
}

void KQLeagueMatchStatisticViewController::setCellCollectionContentOffSet() {
    if (!tableView_) return;
    for (const auto& visible : tableView_->visibleCells()) {
        // The cast passes over player rows, which have no columns to scroll.
        auto cell = std::dynamic_pointer_cast<KQTeamStatisticTableViewCell>(visible);
        if (!cell || !cell->collectionView()) continue;
        cell->collectionView()->setContentOffset(Point(contentOfSetX_, 0));
        dealWithRightTipImageView(cell->rightTipImageView().get());
        dealWithLeftTipImageView(cell->leftTipImageView().get());
    }
}

bool KQLeagueMatchStatisticViewController::rightFadeShown(size_t columns, double offsetX, double width) {
    // The columns show in the part right of x = 120. On a 375 wide screen that is 255 points, so
    // with six columns the right fade hides once the offset reaches 6 * kColumnWidth - 255, where
    // the last column is fully in view.
    return !(static_cast<double>(columns) * kColumnWidth <= offsetX + (width - 120));
}

// At 0, or below it when the list is pulled past its start, no column is hidden on the left and
// the fade stays away.
bool KQLeagueMatchStatisticViewController::leftFadeShown(double offsetX) { return offsetX > 0; }

void KQLeagueMatchStatisticViewController::dealWithRightTipImageView(View* fade) const {
    // Null is accepted because the header lookup by tag may find no view. Title bars and rows use
    // the same column count and offset, so their fades change together.
    if (fade) fade->setHidden(!rightFadeShown(headerTitleArray_.size(), contentOfSetX_, statisticScreenWidth()));
}

void KQLeagueMatchStatisticViewController::dealWithLeftTipImageView(View* fade) const {
    if (fade) fade->setHidden(!leftFadeShown(contentOfSetX_));
}
