/*
 * Shows the user's own record for one sport in a single table: milestones and career figures in
 * the table header, then one row per game. loadSport clears the sport's arrays and starts the list
 * screen, whose askPage call reaches askSportPage; the answer fills the arrays and ends in
 * pageShown or pageFailed. The table is built once, when a first page with games arrives, and
 * later pages add rows to it. sport_ is the sport being asked for, shownSport_ the one the built
 * table reads, and the has-data flags carry the choice from one to the other.
 */
#include "players/KQPlayerDataViewController.h"

#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQStatisticsPageModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQDateFormatter.h"
#include "foundation/KQDebug.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "players/KQMyDataTableViewCell.h"
#include "players/KQMyDataView.h"
#include "shell/KQTitleBar.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

const char* kNoData = "我们正在努力计算，1+1+1+....\n请耐心等待";
const char* kLoadFailed = "我的战绩加载失败了请点击重试";
const char* kPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
const Color kBlockLine(0, 0, 0, 0.1);
const Color kStripLine(224 / 255.0, 224 / 255.0, 224 / 255.0, 1);
const Color kStripBackground(0, 0, 0, 0.03);
const Color kClearBlack(0, 0, 0, 0.01);

Size2 screen() { return Device::screenSize(); }

std::shared_ptr<View> filled(const Rect& frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

// A 30-high title strip ("青岚运动馆数据", "比赛数据") at `y`.
std::shared_ptr<View> titleStrip(double y, const std::string& title) {
    const double W = screen().width;
    auto strip = filled(Rect(0, y, W, 30), kStripBackground);
    strip->addSubview(filled(Rect(0, 0, W, 0.5), kStripLine));
    auto label = std::make_shared<Label>(Rect(10, 0.5, W, 29));
    label->setText(title);
    label->setTextColor(Color(0.4, 0.4, 0.4, 1));
    label->setFont(Font::systemFont(12));
    strip->addSubview(label);
    strip->addSubview(filled(Rect(0, 29.5, W, 0.5), kStripLine));
    return strip;
}

// The horizontal offset of the strips of the first visible row (the last
// strip found), 0 with no row in view.
double sharedStripOffset(TableView& table) {
    double x = 0;
    const auto visible = table.visibleCells();
    if (visible.empty()) return 0;
    for (const auto& sub : visible.front()->contentView()->subviews())
        if (auto* strip = dynamic_cast<CollectionView*>(sub.get())) x = strip->contentOffset().x;
    return x;
}

}  // namespace

std::shared_ptr<KQPlayerDataViewController> KQPlayerDataViewController::init() {
    auto page = std::make_shared<KQPlayerDataViewController>();
    page->canShowNoNetAlert = true;
    return page;
}

KQPlayerDataViewController::Sport KQPlayerDataViewController::sportFromCurrentType() {
    return KQUtility::getCurrentSportType() == "basketball" ? Basketball : Football;
}

// Any value but Basketball gives the football games. The reference is to the live array, which
// grows with the pages and empties on a reload, so its size must not be kept.
const KQPlayerDataViewController::Games& KQPlayerDataViewController::matchData(int64_t sport) const {
    return sport == Basketball ? basketballMatchDataArray_ : footballMatchDataArray_;
}

// The list's shape is set before loadSport, whose request already runs under it. The title bar has
// to exist by then too, because the answer unhides rightItem_.
void KQPlayerDataViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // The 20 here and the "pageSize" sent by askSportPage belong together; change both or neither.
    auto shape = ListShape::paged(20, "上拉可以加载更多比赛", "没有更多数据了");
    // A short page asks for the next; a page without games ends the list.
    shape.shortPageEnds = false;
    // The footer rests a second after the pull, whatever the answer.
    shape.footerEndsAfterPull = 1.0;
    shape.oneAskAtATime = true;
    shape.endWordsEndAtOnce = true;
    setShape(shape);
    constructTitleView();
    UserDefaults::standard().setString("DATAVISIT", KQDateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(wallNow()));
    view()->setBackgroundColor(Color(238 / 255.0, 238 / 255.0, 238 / 255.0, 1));
    basketballMatchDataArray_.clear();
    footballMatchDataArray_.clear();
    basketballCareersArray_.clear();
    footballCareersArray_.clear();
    hasbasketballData_ = false;
    hasfootballData_ = false;
    addActivityOnSuperView(view(), Rect(0, 0, screen().width, screen().height));
    isFirstLoad_ = true;
    loadSport(sportFromCurrentType(), false);
}

void KQPlayerDataViewController::constructTitleView() {
    const double W = screen().width;
    addTitleBar("我的战绩", Rect(0.3 * W, 20, 0.4 * W, 44), Rect(5, 10, 44, 44));
    titleBgView_ = titleBar;
    std::weak_ptr<KQPlayerDataViewController> weak = std::static_pointer_cast<KQPlayerDataViewController>(
        shared_from_this());
    rightItem_ = std::make_shared<Button>(Rect(W - 34, 28, 24, 24));
    rightItem_->setImage(Image::named("icon_share.png"));
    rightItem_->setHidden(true);
    rightItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->rightButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(rightItem_);
}

// ---- Requests ---------------------------------------------------------------

void KQPlayerDataViewController::loadSport(Sport sport, bool retry) {
    // sport_ is set before the request goes out because askPage picks the request by it. Only this
    // sport's arrays are cleared; what the other sport holds stays.
    sport_ = sport;
    (sport == Basketball ? basketballMatchDataArray_ : footballMatchDataArray_).clear();
    (sport == Basketball ? basketballCareersArray_ : footballCareersArray_).clear();
    if (retry) loadFromStart(false);
    else loadFirstPage();
}

// The callback carries the sport asked for and the reply with its page number, so a later change
// of sport_ cannot put games into the wrong array.
void KQPlayerDataViewController::askSportPage(Sport sport, const PageReply& reply) {
    if (sport == Football) addActivityOnSuperView(view(), Rect(0, 64, screen().width, screen().height));
    const Json params = {{"clientId", KQApiContext::clientId()},
                         {"playerId", KQUtility::userId()},
                         {"pageIndex", reply.page()},
                         {"pageSize", "20"}};
    std::weak_ptr<KQPlayerDataViewController> weak = std::static_pointer_cast<KQPlayerDataViewController>(
        shared_from_this());
    auto take = reply.records(sport == Basketball ? &KQPlayerDataViewController::basketballMatchDataArray_
                                                  : &KQPlayerDataViewController::footballMatchDataArray_,
                              [](const KQGameFiguresModel& game) { return game.gameId(); });
    auto delivered = [weak, reply, take, sport](std::shared_ptr<KQStatisticsPageModel>& record) {
        auto self = weak.lock();
        // A reply that is no longer current is dropped before anything is stored, so an answer
        // from before a retry cannot overwrite the new milestones.
        if (!self || !reply.current()) return;
        // Careers go in before the games: taking the games leads to pageShown, which on the first
        // load builds the header from the career array. A missing record counts as an empty one,
        // with no milestones and no games.
        self->careersIn(sport, reply.first(), record ? *record : KQStatisticsPageModel());
        auto games = record ? record->games(sport == Basketball) : Games();
        take(games);
    };
    helper_ = std::make_shared<KQHttpHelper>();
    if (sport == Basketball) helper_->send(kqop::getPlayerBasketballData, params, delivered, reply.failure());
    else helper_->send(kqop::getPlayerFootballData, params, delivered, reply.failure());
}

// For football careersGiven is enough to show the share button; basketball needs careersListed as
// well. This method only unhides the button; pageFailed hides it.
void KQPlayerDataViewController::careersIn(Sport sport, bool first, const KQStatisticsPageModel& record) {
    if (record.careersGiven() && (sport == Football || record.careersListed())) rightItem_->setHidden(false);
    // Milestones come with every page; the first page's are the page's.
    if (first) (sport == Basketball ? basketballCareersArray_ : footballCareersArray_) = record.careers();
}

// Looks at all games held, not only the new ones. With 20 games held and an empty second page,
// games.size() is still 20 and the table stays; the no-data view needs an empty array, as after an
// empty first page.
void KQPlayerDataViewController::pageShown(const PageIn&) {
    const auto& games = matchData(sport_);
    bool& hasData = sport_ == Basketball ? hasbasketballData_ : hasfootballData_;
    if (!games.empty()) rightItem_->setHidden(false);
    removeActivityView();
    if (games.empty()) {
        hasData = false;
        addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 64, screen().width, screen().height - 64),
                             screen().height / 4, false, kNoData);
        return;
    }
    // Has to be set before createView, which returns at once while both flags are false.
    hasData = true;
    if (isFirstLoad_) createView();
    isFirstLoad_ = false;
}

// An answered error leaves the share button and the has-data flag as they are; an unanswered one
// hides the button and clears the flag. In both cases a built table is not removed here but by
// ReStartRequest.
void KQPlayerDataViewController::pageFailed(const KQApiError& error, bool first) {
    // Why the page did not come, for the debug log.
    KQDebug::log(error.message);
    removeActivityView();
    if (error.answered()) {
        // A refused first football page still empties what was kept.
        if (first && sport_ == Football) {
            footballMatchDataArray_.clear();
            footballCareersArray_.clear();
        }
        showError(ErrorType::LoadFailed, kLoadFailed);
        return;
    }
    rightItem_->setHidden(true);
    (sport_ == Basketball ? hasbasketballData_ : hasfootballData_) = false;
    showFailure(error, view(), Rect(0, 64, screen().width, screen().height - 64), screen().height / 4, false,
                kLoadFailed, kPoorNetwork);
}

void KQPlayerDataViewController::showError(ErrorType type, const std::string& tip) {
    addErrorViewWithType(type, view(), Rect(0, 64, screen().width, screen().height - 64), screen().height / 4, false,
                         tip);
}

// Takes the page back to its unbuilt state and loads again. The sport is read anew, so a retry
// follows a sport type changed since the last load. Both flags are cleared so that createView goes
// by the new answer alone.
void KQPlayerDataViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeActivityView();
    removeErrorView();
    if (dataTableView_) dataTableView_->removeFromSuperview();
    dataTableView_.reset();
    setListTable(nullptr);
    tableHeaderView_.reset();
    hasbasketballData_ = false;
    hasfootballData_ = false;
    addActivityOnSuperView(view(), Rect(0, 0, screen().width, screen().height));
    // Start again from the first page: the answer builds the page.
    isFirstLoad_ = true;
    loadSport(sportFromCurrentType(), true);
}

// ---- Building ---------------------------------------------------------------

void KQPlayerDataViewController::createView() {
    removeActivityView();
    if (!hasbasketballData_ && !hasfootballData_) return;
    // Set before the table is built, since the row callbacks read the sport from shownSport_.
    shownSport_ = hasbasketballData_ ? Basketball : Football;
    createViewWithIndex(shownSport_);
}

// The index shapes only the header; the rows follow shownSport_, so a caller has to keep the two
// equal. A table from an earlier build is taken off first.
void KQPlayerDataViewController::createViewWithIndex(int64_t index) {
    const auto size = screen();
    if (dataTableView_) dataTableView_->removeFromSuperview();
    dataTableView_ = std::make_shared<TableView>(Rect(0, 64, size.width, size.height - 64), TableViewStyle::Plain);
    setListTable(dataTableView_);
    dataTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    dataTableView_->setTableFooterView(std::make_shared<View>(Rect()));
    dataTableView_->setBackgroundColor(Color(0.94, 0.94, 0.94, 1));
    auto self = std::static_pointer_cast<KQPlayerDataViewController>(shared_from_this());
    dataTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    dataTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableHeaderView_ = createTableHeaderViewWithIndex(index);
    dataTableView_->setTableHeaderView(tableHeaderView_);
    view()->addSubview(dataTableView_);
    addFooter();
}

// Stacks the career block on the record block; the header's height is their sum. Two milestones of
// 70 give a career block of 160, and with the record block's 250.5 the header is 410.5 high.
std::shared_ptr<View> KQPlayerDataViewController::createTableHeaderViewWithIndex(int64_t index) {
    auto careers = createCareerViewWithIndex(index);
    auto record = createPlayerCareerMaxDataViewWithIndex(index, Point(0, careers->frame().maxY()));
    auto header = std::make_shared<View>(
        Rect(0, 0, screen().width, careers->frame().height() + record->frame().height()));
    header->addSubview(careers);
    header->addSubview(record);
    return header;
}

// Starts at y = 10, adds each entry's height and closes with another 10: two entries of 70 give
// 160, no entries give 20. Null entries take no room.
std::shared_ptr<View> KQPlayerDataViewController::createCareerViewWithIndex(int64_t index) {
    const double W = screen().width;
    auto block = std::make_shared<View>(Rect(0, 0, W, 20));
    block->addSubview(filled(Rect(0, 0, W, 0.5), kBlockLine));
    double y = 10;
    for (const auto& career : index == Basketball ? basketballCareersArray_ : footballCareersArray_) {
        if (!career) continue;
        auto entry = std::make_shared<KQMyDataView>(Rect());
        // The entry knows its height only after its builder has run, so the frame is set
        // afterwards.
        entry->createCareerViewWithModel(*career);
        entry->setBackgroundColor(kClearBlack);
        entry->setFrame(Rect(0, y, W, entry->height()));
        block->addSubview(entry);
        y += entry->height();
    }
    block->setFrame(Rect(0, 0, W, y + 10));
    return block;
}

// Fixed layout: title strip from 0 to 30, record from 30 to 210, a line at 210, a gap of 10, then
// the strip above the game rows from 220.5 to 250.5, which is the block's height. Moving one part
// means adjusting those below it and the total.
std::shared_ptr<View> KQPlayerDataViewController::createPlayerCareerMaxDataViewWithIndex(int64_t index, Point point) {
    const double W = screen().width;
    auto block = std::make_shared<View>(Rect(point.x, point.y, W, 250.5));
    block->addSubview(titleStrip(0, "青岚运动馆数据"));
    auto record = std::make_shared<KQMyDataView>(Rect(0, 30, W, 180));
    record->setBackgroundColor(kClearBlack);
    if (index == Basketball) record->createBasketballCareerMaxView(KQUtility::getBasketballIndexModel());
    else record->createFootballCareerMaxView(KQUtility::getFootballIndexModel());
    block->addSubview(record);
    block->addSubview(filled(Rect(0, 210, W, 0.5), kBlockLine));
    block->addSubview(titleStrip(220.5, "比赛数据"));
    return block;
}

// ---- Table ------------------------------------------------------------------

int KQPlayerDataViewController::numberOfRowsInSection(TableView*, int) {
    // One more than the games, for the column titles in row 0: 20 games make 21 rows, and the game
    // at index n sits in row n + 1.
    return static_cast<int>(matchData(shownSport_).size()) + 1;
}

std::optional<double> KQPlayerDataViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    return indexPath.row == 0 ? 24.0 : 44.0;
}

// Rebuilds the cell's content from nothing each time, because a reused cell may have held the
// titles or another game. The new strips take the offset of the first visible row, so a row coming
// into view lines up with columns already scrolled sideways.
std::shared_ptr<TableViewCell> KQPlayerDataViewController::cellForRowAtIndexPath(TableView* table,
                                                                                 const IndexPath& indexPath) {
    const double x = sharedStripOffset(*table);
    auto cell = std::dynamic_pointer_cast<KQMyDataTableViewCell>(
        table->dequeueReusableCell(KQMyDataTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<KQMyDataTableViewCell>();
    // Loops over a copy, as removeFromSuperview changes the list being read.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(cell->contentView()->subviews()))
        sub->removeFromSuperview();
    const auto& games = matchData(shownSport_);
    const bool basketball = shownSport_ == Basketball;
    if (indexPath.row == 0) {
        if (basketball) cell->createTopBasketCell();
        else cell->createTopFootCell();
    } else if (indexPath.row - 1 < static_cast<int>(games.size())) {
        // Row 1 is games[0] and row 20 is games[19]. A row past the array, possible if it was
        // emptied after the rows were counted, stays blank.
        const auto& game = games[indexPath.row - 1];
        if (basketball) cell->createBasketBallcell(*game);
        else cell->createFootballCell(*game);
    }
    // Comes after the builders, since it is they that create the strips.
    for (const auto& sub : cell->contentView()->subviews())
        if (auto* strip = dynamic_cast<CollectionView*>(sub.get())) strip->setContentOffset(Point(x, 0));
    return cell;
}

// ---- Sharing ----------------------------------------------------------------

void KQPlayerDataViewController::rightButtonPressed() {
    // Only a local Wi-Fi connection shares: mobile data alone gets the alert.
    if (!KQUtility::isWifi()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", view());
        return;
    }
    const std::string sportType = KQUtility::getCurrentSportType();
    shortUrl_ = KQUtility::mobileSiteUrl("profile/" + KQUtility::userId() + "?sporttype=" + sportType + "&h_source=2");
    KQUtility::pageStatisticsBeginLogPageView("share");
    KQUtility::pageStatisticsEndLogPageView("share");
    auto self = std::static_pointer_cast<KQPlayerDataViewController>(shared_from_this());
    // The panel gets the page weakly, because the page holds the panel in shareView and a strong
    // reference back could keep both alive.
    shareView = KQShareView::initWithFrame(view()->bounds(), std::weak_ptr<ViewController>(self),
                                           static_cast<long long>(KQShareView::OwnRecord));
    view()->addSubview(shareView);
    // Counts the games loaded so far, not a career total: after two full pages of new games it is
    // 40.
    const long n = static_cast<long>(basketballMatchDataArray_.size() + footballMatchDataArray_.size());
    std::string name = KQUtility::user().alias();
    if (name.empty()) name = "我";
    const std::string count = std::to_string(n);
    ShareKit::shared().setSupportedInterfaceOrientations(ShareKit::kOrientationPortrait);
    shareView->setShareImageUrl("icon57.png");
    shareView->linkUrl = shortUrl_;
    const std::string title = "青岚运动馆见证了" + name + "的比赛";
    shareView->wechatTitle = title;
    shareView->qqTitle = title;
    const std::string session = name + "已在青岚运动馆进行了" + count + "场比赛,青岚运动馆为" + name +
                                "记录了详细比赛数据,快来看看吧.";
    shareView->wechatSessionContext = session;
    shareView->qqZoneContext = session;
    const std::string timeline = "青岚运动馆已为" + name + "记录" + count + "场详细比赛数据,快来看看吧";
    shareView->wechatTimeLineContext = timeline;
    shareView->qqContext = timeline;
    // The channel is appended with & because shortUrl_ already carries a query; the spaces after
    // it keep the following words out of the link.
    shareView->sinaContext = title + "：" + shortUrl_ + "&channel=sina_weibo  " + name + "已在青岚运动馆进行了" +
                             count + "场比赛, @青岚运动馆 为" + name +
                             "记录了详细比赛数据,快来看看吧.更多青岚运动馆精彩内容请戳: " +
                             KQUtility::mobileSiteUrl("download");
}
