/*
 * Shows a team's totals with a win-rate ring, and below them a table of figures for each game. The
 * totals come from teamModel_, handed over by forRecord before the view loads; the games come page
 * by page through askPage into games_. The current sport decides the layout of the totals, the
 * request and the kind of row. When there are no games to show, showNoGames takes the table off
 * the screen, and ReStartRequest puts it back before loading again.
 */
#include "teams/KQTeamCompsDetailViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQStatisticsPageModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTitleBar.h"
#include "teams/KQTeamRecordCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using kqteams::grey;

namespace {
const char* kCompsDetailCellId = "ID";
double compsDetailScreenW() { return Device::screenSize().width; }
double compsDetailScreenH() { return Device::screenSize().height; }

// Every collection view among a view's subviews.
std::vector<std::shared_ptr<CollectionView>> strips(const View& content) {
    std::vector<std::shared_ptr<CollectionView>> out;
    // Only direct subviews are looked at; a collection view nested deeper is not found, and its
    // columns would not scroll along with the others.
    for (const auto& sub : content.subviews())
        if (auto strip = std::dynamic_pointer_cast<CollectionView>(sub)) out.push_back(strip);
    return out;
}
}  // namespace

std::shared_ptr<KQTeamCompsDetailViewController> KQTeamCompsDetailViewController::init() {
    auto page = std::make_shared<KQTeamCompsDetailViewController>();
    page->canShowNoNetAlert = true;
    return page;
}

std::shared_ptr<KQTeamCompsDetailViewController> KQTeamCompsDetailViewController::forRecord(
    const std::shared_ptr<KQTeamRecordIndexModel>& record, const std::string& teamId, const std::string& teamName) {
    if (!record) return nullptr;
    const auto& total = record->teamRecordSum().totalRonda();
    // The total is text, so it is compared with "0" as text. Without a record, without a total or
    // with no games played there is no page, and the caller must be ready for null.
    if (!total || *total == "0") return nullptr;
    auto page = init();
    page->teamModel_ = record;
    page->teamId = teamId;
    page->teamName = teamName;
    return page;
}

void KQTeamCompsDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double w = compsDetailScreenW();
    view()->setBackgroundColor(grey(238));
    addTitleBar("球队战绩", Rect(0, 20, w, 44), Rect(5, 20, 44, 44));
    titleBar->titleLabel->setBackgroundColor(Color::clear());

    const KQTeamTotalsModel noRecord;
    // A page made by init alone has no record, and an empty one takes its place. A total that is
    // absent leaves the brackets of the count without a number.
    const KQTeamTotalsModel& record = teamModel_ ? teamModel_->teamRecordSum() : noRecord;
    auto strip = std::make_shared<View>(Rect(0, 64, w, 30));
    strip->setBackgroundColor(Color(0, 0, 0, 0.03));
    view()->addSubview(strip);
    auto count = std::make_shared<Label>(Rect(15, 0, 100, 30));
    count->setText("球队战绩 (" + record.totalRonda().value_or("") + "场)");
    count->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    count->setTextColor(grey(136));
    strip->addSubview(count);
    auto line = std::make_shared<View>(Rect(0, 29.5, w, 0.5));
    line->setBackgroundColor(Color(0, 0, 0, 0.1));
    strip->addSubview(line);

    // The totals run from 94 to 274. The table starts at 284, which leaves 10 points of background
    // between them.
    topBgView = std::make_shared<View>(Rect(0, 94, w, 180));
    topBgView->setBackgroundColor(Color(0, 0, 0, 0.01));
    view()->addSubview(topBgView);
    buildRecord(KQUtility::getCurrentSportType() == "basketball");

    dataTableView = std::make_shared<TableView>(Rect(0, 284, w, compsDetailScreenH() - 284), TableViewStyle::Plain);
    setListTable(dataTableView);
    dataTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    dataTableView->setBackgroundColor(Color(0.94, 0.94, 0.94, 1));
    dataTableView->setTableFooterView(std::make_shared<View>(Rect(0, 0, w, 0)));
    auto self = std::static_pointer_cast<KQTeamCompsDetailViewController>(shared_from_this());
    dataTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    dataTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(dataTableView);
    // The page size is the 20 that askPage sends; the two must stay equal.
    auto shape = ListShape::paged(20, "上拉可以加载更多比赛", "没有更多比赛了");
    setShape(shape);
    addFooter();
    initLoadDate();
}

// Basketball has no draws: wins stand on the left, losses on the right and the total under the
// ring. Other sports get a grid of two by two with the total in the fourth cell and the ring over
// the crossing of the lines.
void KQTeamCompsDetailViewController::buildRecord(bool basketball) {
    const double w = compsDetailScreenW();
    const KQTeamTotalsModel noRecord;
    const auto v = KQTeamRecordCell::filterDic(teamModel_ ? teamModel_->teamRecordSum() : noRecord);
    const std::string total = v.empty ? "共0场" : "共" + v.total + "场";
    const Font names = KQUtility::fontWithName("PingFangSC-Light", 12);
    auto add = [&](const Rect& frame, const std::string& text, const Font& font, Color color) {
        auto label = widgets::makeLabel(frame, text, font, color, TextAlignment::Center);
        topBgView->addSubview(label);
        return label;
    };
    const Font numberFont = KQUtility::fontWithName(basketball ? "Miso" : "Miso-Light", 30);
    double ringTop = 0, rateTop = 0;
    if (basketball) {
        const Font miso = KQUtility::fontWithName("Miso", 30);
        // Centres the ring, a quarter of the screen wide, in the upper 130 points. At a width of
        // 320 it is 80 across and starts at 25, and the total below it starts at 25 + 80 + 15 =
        // 120.
        const double tb = (130 - w / 4) / 2;
        add(Rect(0, 35, w / 2, 30), v.win, miso, grey(85));
        add(Rect(0, 65, w / 2, 25), "胜场", names, grey(136));
        add(Rect(w / 2, 35, w / 2, 30), v.lose, miso, grey(85));
        add(Rect(w / 2, 65, w / 2, 25), "负场", names, grey(136));
        totalLabel = add(Rect(0, tb + w / 4 + 15, w, 30), total, names, grey(136));
        ringTop = tb;
        // The rate is 30 high and its caption 20, so the pair of 50 is centred in the ring: in a
        // ring of 80 starting at 25, the rate starts at 40 and the caption at 70.
        rateTop = tb + (w / 4 - 50) / 2;
    } else {
        const Font miso = KQUtility::fontWithName("Miso-Light", 38);
        const std::string counts[3] = {v.win, v.fair, v.lose};
        const char* titles[3] = {"胜场", "平局", "负场"};
        for (int i = 0; i < 3; ++i) {
            // Fills the cells row by row: wins at the top left, draws at the top right, losses at
            // the bottom left. The bottom right stays free for the total.
            const int r = i / 2, c = i % 2;
            add(Rect(c * w / 2, 90 * r + 5, w / 2, 45), counts[i], miso, grey(85));
            add(Rect(c * w / 2, 90 * r + 50, w / 2, 35), titles[i], names, grey(136));
        }
        totalLabel = add(Rect(w / 2, 120, w / 2, 40), total, names, grey(136));
        auto across = std::make_shared<View>(Rect(10, 90, w - 20, 0.5));
        across->setBackgroundColor(Color(0, 0, 0, 0.1));
        topBgView->addSubview(across);
        auto down = std::make_shared<View>(Rect(w / 2, 5, 0.5, 170));
        down->setBackgroundColor(Color(0, 0, 0, 0.1));
        topBgView->addSubview(down);
        // Centres the ring in the full 180 points, so at a width of 320 it runs from 50 to 130,
        // around the line at 90.
        ringTop = (180 - w / 4) / 2;
        rateTop = ringTop + 15;
    }
    KQTeamRecordCell::setTotalText(*totalLabel, total, numberFont, Color::black());
    // The rate is a percentage and the ring wants a fraction, so 45 draws 0.45 of the circle.
    // Starting at three eighths of the width with a quarter's width centres it: 120 + 80 + 120 on
    // a 320 screen.
    drawRound(Rect(3 * w / 8, ringTop, w / 4, w / 4), Color(1, 60 / 255.0, 60 / 255.0, 1), v.rate / 100);
    rateLabel = add(Rect(3 * w / 8, rateTop, w / 4, 30), kqteams::rateText(v.rate), numberFont, grey(85));
    add(Rect(3 * w / 8, ringTop + (w / 4 - 50) / 2 + 30, w / 4, 20), "胜率", names, grey(85));
    auto bottom = std::make_shared<View>(Rect(0, 180, w, 0.5));
    bottom->setBackgroundColor(Color(0, 0, 0, 0.1));
    topBgView->addSubview(bottom);
}

BezierPath KQTeamCompsDetailViewController::drawPathWithArcCenter(const Rect& rect) { return kqteams::ringPath(rect); }

void KQTeamCompsDetailViewController::drawRound(const Rect& frame, Color color, double strokeEnd) {
    arcLayer = kqteams::drawRing(*topBgView->layer(), frame, drawPathWithArcCenter(frame), color, Color::white(), 5,
                                 strokeEnd);
}

void KQTeamCompsDetailViewController::initLoadDate() {
    removeErrorView();
    // Read once for each load and kept, so the later pages and the rows follow the same sport as
    // the first page.
    isBasketball = KQUtility::getCurrentSportType() == "basketball";
    refreshData();
}

void KQTeamCompsDetailViewController::askPage(const PageReply& reply) {
    helper = KQHttpHelper::create();
    const Json params = {{"teamId", teamId}, {"pageIndex", reply.page()}, {"pageSize", "20"}};
    // Copied so that the reply is read as the sport it was requested for, whatever isBasketball
    // holds by then.
    const bool basketball = isBasketball;
    auto take = reply.records(&KQTeamCompsDetailViewController::games_,
                              [](const KQGameFiguresModel& game) { return game.gameId(); });
    auto arrived = [take, basketball](std::shared_ptr<KQStatisticsPageModel>& page) {
        // A reply without a page is handed on as an empty list, so take still runs and the request
        // is brought to its end.
        auto games = page ? page->games(basketball) : KQStatisticsPageModel::Games();
        take(games);
    };
    if (basketball) helper->send(kqop::getTeamBasketballData, params, arrived, reply.failure());
    else helper->send(kqop::getTeamFootballData, params, arrived, reply.failure());
}

void KQTeamCompsDetailViewController::pageShown(const PageIn&) {
    // Tests all the games gathered so far, so an empty later page leaves the rows on screen.
    if (games_.empty()) showNoGames(nullptr);
}

void KQTeamCompsDetailViewController::pageFailed(const KQApiError& error, bool) {
    // A refused page brings no games, as an empty one would.
    if (games_.empty()) showNoGames(error.answered() ? nullptr : &error);
}

void KQTeamCompsDetailViewController::showNoGames(const KQApiError* failure) {
    // The table only leaves the view; dataTableView still holds it, with its data source and
    // footer, for ReStartRequest to add again. A null failure means there are no games, otherwise
    // the view for a failed load is shown.
    dataTableView->removeFromSuperview();
    if (!failure) {
        addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 274, compsDetailScreenW(), compsDetailScreenH() - 274),
                             40, false, "我们正在努力计算，1+1+1+....\n请耐心等待");
        return;
    }
    const Rect frame(0, 274, compsDetailScreenW(), compsDetailScreenH() - 274);
    addFailureView(*failure, view(), frame, 40, false, "球队战绩加载失败了请点击重试", kPoorNetworkShortText);
}

void KQTeamCompsDetailViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    // Only a table that showNoGames took away is added, and before the load, so that the new rows
    // have somewhere to appear.
    if (!dataTableView->superview()) view()->addSubview(dataTableView);
    initLoadDate();
}

int KQTeamCompsDetailViewController::numberOfRowsInSection(TableView*, int) {
    // One more than the games: row 0 is the lower line on top that carries no game, and it is
    // there even while games_ is empty.
    return static_cast<int>(games_.size()) + 1;
}

std::optional<double> KQTeamCompsDetailViewController::heightForRowAtIndexPath(TableView*, const IndexPath& ip) {
    return ip.row == 0 ? 24.0 : 50.0;
}

std::shared_ptr<TableViewCell> KQTeamCompsDetailViewController::cellForRowAtIndexPath(TableView* table,
                                                                                      const IndexPath& ip) {
    // New rows open where the user has scrolled the columns.
    double offset = 0;
    // The offset is read from the last strip of the first visible cell and given to the strips of
    // the new one. If the user has scrolled the columns by 120, a row coming into view opens at
    // 120 as well; with no cell visible yet it opens at 0.
    auto visible = table->visibleCells();
    if (!visible.empty() && visible.front()) {
        auto found = strips(*visible.front()->contentView());
        if (!found.empty()) offset = found.back()->contentOffset().x;
    }
    // Row 1 shows games_[0]. Row 0, and a row past the end of the games, pass null to the maker.
    const KQGameFiguresModel* game = ip.row > 0 && ip.row - 1 < static_cast<int>(games_.size())
                                         ? games_[ip.row - 1].get()
                                         : nullptr;
    auto& maker = KQShellScreens::teamDataRow();
    std::shared_ptr<TableViewCell> cell = maker ? maker(isBasketball, game, teamName) : nullptr;
    // The table must be given a cell, so a plain one is used when there is no maker or it returns
    // none.
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, kCompsDetailCellId);
    if (ip.row > 0) cell->setBackgroundColor(Color(0, 0, 0, 0.01));
    for (const auto& strip : strips(*cell->contentView())) strip->setContentOffset(Point(offset, 0));
    return cell;
}
