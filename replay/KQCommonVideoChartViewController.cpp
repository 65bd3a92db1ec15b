/*
 * Fills a two-column table with ranked videos and plays the one tapped. Loading runs from
 * loadFirstPage through askPage and startRequestVideoChart to getStadiumData, and the answer's
 * videos land in videoDataArray, which the rows, the taps and the error checks all read. Position
 * in that array is the rank, so its order must be kept as it came. A tap goes from the cell
 * through itemSelected and pushToMoviePlayer to presentPlayer. The table has to exist before the
 * first page is asked for, which viewDidLoad sees to.
 */
#include "replay/KQCommonVideoChartViewController.h"

#include <cstdio>

#include "api/KQHttpHelper.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "replay/KQHotVideoTableViewCell.h"
#include "replay/KQRecoderViewController.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

// The completion holds the player by shared pointer, so it lives at least until the presentation
// ends. The host is used unchecked: both callers test it first.
void presentPlayer(const std::shared_ptr<platform::ViewController>& host, const KQRecoderViewController::Ptr& player) {
    host->presentViewController(player, true, [player] {
        platform::Application::shared().setStatusBarHidden(true);
        player->presentFinished();
    });
}

}  // namespace

KQCommonVideoChartViewController::KQCommonVideoChartViewController() = default;
KQCommonVideoChartViewController::~KQCommonVideoChartViewController() = default;

// The host is stored as a weak pointer, so the chart doesn't keep the screen that shows it alive.
// sportType records the sport at creation; requests read the current one again.
KQCommonVideoChartViewController::Ptr KQCommonVideoChartViewController::initWithChartType(
    unsigned long chartType, const std::shared_ptr<platform::ViewController>& superVC) {
    auto list = std::make_shared<KQCommonVideoChartViewController>();
    list->chartType = chartType;
    list->superVC = superVC;
    list->sportType = KQUtility::getCurrentSportType();
    return list;
}

KQCommonVideoChartViewController::Ptr KQCommonVideoChartViewController::initWithSprotType(
    unsigned long sprotType, unsigned long chartType, const std::shared_ptr<platform::ViewController>& superVC) {
    auto list = std::make_shared<KQCommonVideoChartViewController>();
    list->sprotType = sprotType;
    list->chartType = chartType;
    list->superVC = superVC;
    return list;
}

// Needs an object already owned by a shared pointer, as both factories make it; it can't be called
// from the constructor.
KQCommonVideoChartViewController::Ptr KQCommonVideoChartViewController::self() {
    return std::static_pointer_cast<KQCommonVideoChartViewController>(shared_from_this());
}

void KQCommonVideoChartViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    // Both branches leave the same room for tips. On a 667 point high screen the first keeps the
    // full view and puts tips at y 108, 509 high; the second shrinks the view itself to 509. The
    // 158 is the 108 top and 50 bottom inset that constructTableView sets in the first case, so
    // these numbers change together.
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->setFrame(Rect(0, 0, W, H));
        tipOrErrorViewFrame = Rect(0, 108, W, H - 158);
    } else {
        view()->setFrame(Rect(0, 0, W, H - 158));
        tipOrErrorViewFrame = view()->frame();
    }
    // Emptied before loading, because startRequestVideoChart shows the loading view just for an
    // empty chart.
    videoDataArray.clear();
    constructContainerView();
    loadFirstPage();
}

void KQCommonVideoChartViewController::constructContainerView() {
    constructTableView(Rect(0, 0, view()->frame().width(), view()->frame().height()));
}

void KQCommonVideoChartViewController::constructTableView(const Rect& frame) {
    // Building again replaces the old table instead of laying a second one over it.
    if (tableView) tableView->removeFromSuperview();
    tableView = std::make_shared<platform::TableView>(frame);
    tableView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    auto me = self();
    tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    tableView->estimatedRowHeight = 270;
    auto footer = std::make_shared<platform::View>(Rect(0, 0, frame.width(), 0));
    footer->setBackgroundColor(Color::clear());
    tableView->setTableFooterView(footer);
    if (KQUtility::isSystemBiggerThenEight()) {
        tableView->setContentInset(platform::EdgeInsets(108, 0, 50, 0));
        tableView->setScrollIndicatorInsets(platform::EdgeInsets(108, 0, 50, 0));
        // The inset alone doesn't move the content; starting at -108 puts the first row right
        // below the covered strip.
        tableView->setContentOffset(platform::Point(0, -108));
    }
    view()->addSubview(tableView);
    setListTable(tableView);
    ListShape shape;
    shape.pullText = "上拉可以加载更多视频";
    // A page with fewer than the 20 videos asked for doesn't end the chart, so the next page can
    // still be requested.
    shape.shortPageEnds = false;
    setShape(shape);
}

void KQCommonVideoChartViewController::reloadVideoData() {
    // The order matters: the array is emptied before reloadData so the table counts no rows, and
    // the load comes last so it finds an empty chart and shows the loading view.
    videoDataArray.clear();
    if (tableView) tableView->reloadData();
    backToTop();
    forgetRows();
    loadFirstPage();
}

void KQCommonVideoChartViewController::startRequest() {
    removeErrorView();
    loadFirstPage();
}

void KQCommonVideoChartViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    startRequest();
}

// All values go out as text: page 2 of a type 0 chart sends day "3" and pageIndex "2". The sport
// is read at each request, so a reload after a change of sport asks for the new one.
Json KQCommonVideoChartViewController::requestParameters(long long page) const {
    return {{"day", chartType == 0 ? "3" : "7"},
            {"pageSize", "20"},
            {"sportType", KQUtility::getCurrentSportType()},
            {"pageIndex", std::to_string(page)}};
}

void KQCommonVideoChartViewController::startRequestVideoChart(const PageReply& reply) {
    // Refreshing and paging keep the rows in view without the loading view.
    if (reply.first() && videoDataArray.empty()) {
        // A loading view left from an earlier request goes first, so two don't pile up.
        removeActivityView();
        addActivityOnSuperView(view(), tipOrErrorViewFrame);
    }
    removeErrorView();
    getStadiumData(requestParameters(reply.page()), reply);
}

void KQCommonVideoChartViewController::getStadiumData(const Json& params, const PageReply& reply) {
    helper = KQHttpHelper::create();
    // The videos go into videoDataArray, with ID() as the key that tells one from another; a
    // failure takes the separate failure callback.
    helper->send(
        kqop::getVideoClipsByDay, params,
        reply.records(&KQCommonVideoChartViewController::videoDataArray, [](const Model& video) { return video.ID(); }),
        reply.failure());
}

void KQCommonVideoChartViewController::pageShown(const PageIn&) {
    // Looks at the whole chart, not the page: an empty page 3 after 40 videos leaves the rows as
    // they are.
    if (videoDataArray.empty())
        addErrorViewWithType(ErrorType::NoData, view(), tipOrErrorViewFrame, 55, true,
                             "我们正在加紧视频处理，请耐心等待");
}

void KQCommonVideoChartViewController::pageFailed(const KQApiError& error, bool) {
    // Only an empty chart says the service refused or the load failed.
    if (!videoDataArray.empty()) return;
    if (error.answered())
        addErrorViewWithType(ErrorType::LoadFailed, view(), tipOrErrorViewFrame, 55, true,
                             "视频排行加载失败了\n请点击重试");
    else if (!error.cancelled())
        addFailureView(error, view(), tipOrErrorViewFrame, 55, true, "视频排行加载失败了\n请点击重试");
}

// ---- Rows -------------------------------------------------------------------

int KQCommonVideoChartViewController::numberOfRowsInSection(platform::TableView*, int) {
    const size_t count = videoDataArray.size();
    // Rounds up, so an odd last video gets its own row: 5 videos give 2 + 1 = 3 rows, and none
    // give 0.
    return static_cast<int>(count / 2 + count % 2);
}

// Rows 0 to 2 hold ranks 1 to 6, each with its own picture: rank 4 gives "pic_video_top04.png".
// Rows 3 to 9, ranks 7 to 20, share the picture of rank 6, and later rows have none. The fixed "0"
// in the format relies on one-digit ranks.
std::string KQCommonVideoChartViewController::badgeImageName(long row, long rank) {
    if (row <= 2) {
        char name[32];
        std::snprintf(name, sizeof name, "pic_video_top0%ld.png", rank);
        return name;
    }
    if (row <= 9) return "pic_video_top06.png";
    return "";
}

std::string KQCommonVideoChartViewController::rankText(long row, long rank, bool isLeft) {
    // Pads ranks 1 to 9 to two digits. Rows 0 to 3 end at rank 8; row 4 has 9 on the left, shown
    // as "09", and 10 on the right, which needs no zero.
    const bool padded = row <= 3 || (row == 4 && isLeft);
    return (padded ? "0" : "") + std::to_string(rank);
}

std::shared_ptr<platform::TableViewCell> KQCommonVideoChartViewController::cellForRowAtIndexPath(
    platform::TableView* table, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQHotVideoTableViewCell>(table->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQHotVideoTableViewCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    const long row = indexPath.row;
    // Row 3 shows entries 6 and 7, ranks 7 and 8. itemSelected does the same sum in reverse, so
    // the two must agree.
    const size_t left = static_cast<size_t>(2 * row), right = left + 1;
    const bool hasRight = right < videoDataArray.size();
    // The cell keeps the tap callback, so it holds the chart weakly; a strong pointer would let a
    // cell keep the chart alive.
    std::weak_ptr<KQCommonVideoChartViewController> weak = self();
    cell->createCellWithLeftModel(left < videoDataArray.size() ? videoDataArray[left] : nullptr,
                                  hasRight ? videoDataArray[right] : nullptr, 0,
                                  [weak](KQHotVideoTableViewCell* c, bool isLeft) {
                                      if (auto me = weak.lock()) me->itemSelected(c, isLeft);
                                  });
    // The badges of both sides by row (a side without an entry keeps the
    // views of an earlier tile, no longer shown); the right rank only with a
    // right entry.
    auto setBadge = [row](const std::shared_ptr<platform::ImageView>& badge, long rank) {
        if (!badge) return;
        const std::string name = badgeImageName(row, rank);
        // Set both ways because cells are reused: one hidden for row 12 may come back for row 0.
        badge->setHidden(name.empty());
        if (!name.empty()) badge->setImage(platform::Image::named(name));
    };
    setBadge(cell->leftRankImage(), 2 * row + 1);
    setBadge(cell->rightRankImage(), 2 * row + 2);
    if (const auto& label = cell->leftRankLabel()) label->setText(rankText(row, 2 * row + 1, true));
    if (const auto& label = cell->rightRankLabel(); label && hasRight)
        label->setText(rankText(row, 2 * row + 2, false));
    return cell;
}

std::optional<double> KQCommonVideoChartViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                const platform::IndexPath&) {
    return KQHotVideoTableViewCell::rowHeight();
}

void KQCommonVideoChartViewController::itemSelected(KQHotVideoTableViewCell* cell, bool isLeft) {
    if (!tableView || !cell) return;
    // The row is looked up at the tap, since a reused cell may have moved since it was filled. The
    // right tile of row 2 gives index 2 * 2 + 1 = 5.
    auto indexPath = tableView->indexPathForCell(cell);
    if (!indexPath) return;
    const size_t index = static_cast<size_t>(2 * indexPath->row + (isLeft ? 0 : 1));
    // Drops a tap on the blank right half of an odd last row, or on an entry that a reload has
    // removed.
    if (index < videoDataArray.size()) pushToMoviePlayer(videoDataArray[index]);
}

void KQCommonVideoChartViewController::pushToMoviePlayer(const std::shared_ptr<Model>& model) {
    std::weak_ptr<KQCommonVideoChartViewController> weak = self();
    // The gate is kept in a member while it decides, and its callback holds the chart weakly
    // because the chart owns the gate. The video is captured itself, so a reload meanwhile doesn't
    // change what plays.
    checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weak, model] {
        auto me = weak.lock();
        if (!me) return;
        auto player = KQRecoderViewController::initWithModel(
            model, [](const std::string&, bool) {}, 0);
        auto host = KQUtility::getSuperViewControllerFrom(me);
        if (!host || !player) return;
        presentPlayer(host, player);
    });
}

void KQCommonVideoChartViewController::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex) {
    auto host = superVC.lock();
    // Button 0 plays nothing. The empty check also makes the fallback to entry 0 below valid when
    // videoIndex is out of range.
    if (buttonIndex == 0 || videoDataArray.empty() || !host) return;
    const size_t index = videoIndex >= 0 && static_cast<size_t>(videoIndex) < videoDataArray.size()
                             ? static_cast<size_t>(videoIndex)
                             : 0;
    // The player gets the whole chart along with the video to start from, unlike a tap on a tile,
    // which passes a single video.
    auto player = KQRecoderViewController::initWithVideoBillboardArray(videoDataArray, videoDataArray[index],
                                                                       [](const std::string&, bool) {});
    presentPlayer(host, player);
    player->isNetwwan = true;
}
