/*
 * Loads a football game's team statistics and shows them in a table. viewDidLoad builds the table
 * and sends the first request; a retry or a newer live event sends another, which replaces the one
 * in flight. Every outcome that is not a cancellation ends in answered, refused or failed, and
 * these decide between rows and an error view by whether footballStaticsArray_ is empty. A
 * starting live event must be set before the view loads, because viewDidLoad reads it once.
 */
#include "game_events/KQFootballStatisticsViewController.h"

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQFootballBoxScoreModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQEventsLook.h"
#include "game_events/KQFootBallStatisticCell.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"

using namespace platform;
using namespace kqevents;

namespace {
const char* const kStatisticsFailedTip = "比赛内容加载失败了\n请点击重试";
}  // namespace

std::shared_ptr<KQFootballStatisticsViewController> KQFootballStatisticsViewController::initWithCompetiton(
    std::shared_ptr<KQCompetitionModel> game) {
    // The page must be owned by a shared_ptr, since later steps call shared_from_this().
    auto tab = std::make_shared<KQFootballStatisticsViewController>();
    tab->model_ = std::move(game);
    return tab;
}

std::shared_ptr<ScrollView> KQFootballStatisticsViewController::pageScrollView() {
    // Called for its effect: tableView_ is created in viewDidLoad, so the view has to be loaded
    // before the table is handed out.
    view();
    return tableView_;
}

// The area below the top bar, used for the activity and error views. The table fills the whole
// view instead and keeps clear of the bar by its inset.
Rect KQFootballStatisticsViewController::contentFrame() const {
    const double top = KQUtility::bgTopWHRatio() + 44;
    return Rect(0, top, platform::Device::screenSize().width, platform::Device::screenSize().height - top);
}

void KQFootballStatisticsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    // Opened during a live game: the figures at the event the picture has
    // reached; otherwise "0", all of them.
    gameEventSequenceNo_ = firstEvent_ ? std::to_string(firstEvent_->autoId()) : "0";
    footballStaticsArray_.clear();

    const double top = KQUtility::bgTopWHRatio() + 44;
    const Rect bounds = view()->bounds();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()), TableViewStyle::Grouped);
    auto self = std::static_pointer_cast<KQFootballStatisticsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setContentInset(EdgeInsets(top, 0, 0, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
    // An inset alone does not fix the starting position. Offset -top puts the first row just below
    // the bar, while later scrolling can still carry rows beneath it.
    tableView_->setContentOffset(Point(0, -top));
    view()->addSubview(tableView_);

    addActivityOnSuperView(view(), contentFrame());
    requestFootballStaticsInfo();
}

void KQFootballStatisticsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    // The error view goes before the activity view is put up, so the two are not shown together
    // during a retry.
    removeErrorView();
    addActivityOnSuperView(view(), contentFrame());
    requestFootballStaticsInfo();
}

void KQFootballStatisticsViewController::reloadFootballStatisticsWithModel(
    const std::shared_ptr<KQGameEventDescripsModel>& event) {
    // A null event keeps the current sequence number and sends nothing. Otherwise the number is
    // stored, so a later retry asks at the same event. The view should be loaded by then:
    // viewDidLoad sets the number anew, and the answer handlers use tableView_.
    if (!event) return;
    gameEventSequenceNo_ = std::to_string(event->autoId());
    requestFootballStaticsInfo();
}

void KQFootballStatisticsViewController::requestFootballStaticsInfo() {
    if (!footballStaticsHttp_) {
        footballStaticsHttp_ = std::make_shared<KQHttpHelper>();
    } else {
        // The helper is kept between requests so that the previous one can be cancelled here.
        // Without this, a late answer for an older event could overwrite newer figures.
        footballStaticsHttp_->cancelHttp(kqop::getFootBallStatistics);
    }
    Json params = Json::object();
    params["gameId"] = model_ ? model_->gameId() : std::string();
    params["gameEventSequenceNo"] = gameEventSequenceNo_;
    // The callbacks hold the page weakly, so a pending request does not keep a closed page alive;
    // an answer that arrives afterwards is dropped.
    std::weak_ptr<KQFootballStatisticsViewController> weak =
        std::static_pointer_cast<KQFootballStatisticsViewController>(shared_from_this());
    footballStaticsHttp_->send(
        kqop::getFootBallStatistics, params,
        [weak](std::shared_ptr<KQFootballBoxScoreModel>& answer) {
            if (auto self = weak.lock()) self->answered(answer.get());
        },
        [weak](const KQApiError& error) {
            // Returning early also leaves the activity view alone, which may by now belong to the
            // newer request.
            if (error.cancelled()) return;  // replaced by a newer request
            auto self = weak.lock();
            if (!self) return;
            // A refusal that the service itself answered shows the fixed tip; any other error is
            // passed on so that addFailureView can take account of it.
            if (error.answered()) self->refused();
            else self->failed(error);
        });
}

void KQFootballStatisticsViewController::answered(const KQFootballBoxScoreModel* answer) {
    // The answer's statistics replace those shown, none when its data
    // lists none; an answer without data keeps them.
    if (answer) footballStaticsArray_ = answer->footBallEventsStatistics();
    // The test is on the stored rows, not on the answer: an answer without data after an earlier
    // success still counts as having rows. An empty list shows a "please wait" text, not the
    // failure tip.
    if (!footballStaticsArray_.empty()) {
        removeErrorView();
    } else {
        addErrorViewWithType(ErrorType::Loading, view(), contentFrame(), 55, false, "请耐心等待，比赛数据即将到来");
    }
    removeActivityView();
    tableView_->reloadData();
}

void KQFootballStatisticsViewController::refused() {
    // Rows from an earlier answer stay on screen, so a refused live update does not blank the
    // page.
    if (!footballStaticsArray_.empty()) {
        removeErrorView();
    } else {
        addErrorViewWithType(ErrorType::LoadFailed, view(), contentFrame(), 55, false, kStatisticsFailedTip);
    }
    removeActivityView();
    tableView_->reloadData();
}

void KQFootballStatisticsViewController::failed(const KQApiError& error) {
    tableView_->reloadData();
    removeActivityView();
    // As in refused(), older rows win over an error view; only a page with nothing to show reports
    // the failure.
    if (!footballStaticsArray_.empty()) return;
    addFailureView(error, view(), contentFrame(), 55, false, kStatisticsFailedTip);
}

int KQFootballStatisticsViewController::numberOfSectionsInTableView(TableView*) {
    // No section at all when there are no rows, so the header title does not appear above an empty
    // table.
    return footballStaticsArray_.empty() ? 0 : 1;
}

int KQFootballStatisticsViewController::numberOfRowsInSection(TableView*, int) {
    return static_cast<int>(footballStaticsArray_.size());
}

std::shared_ptr<View> KQFootballStatisticsViewController::viewForHeaderInSection(TableView*, int) {
    const double W = platform::Device::screenSize().width;
    // The height must match heightForHeaderInSection, which returns the same 46.5.
    auto header = filled(Rect(0, 0, W, 46.5), kBackgroundGrey);
    header->addSubview(
        makeLabel(Rect(15, 20, W - 30, 16.5), "球队统计", KQUtility::fontWithName("PingFangSC-Light", 12), kDarkText));
    return header;
}

std::shared_ptr<TableViewCell> KQFootballStatisticsViewController::cellForRowAtIndexPath(TableView* table,
                                                                                         const IndexPath& ip) {
    // The cast gives null both when nothing can be reused and when the cell is of another type;
    // either way a new cell is made. The identifier must be the same here and in the constructor
    // call.
    auto cell = std::dynamic_pointer_cast<KQFootBallStatisticCell>(table->dequeueReusableCell("cell"));
    if (!cell) {
        cell = std::make_shared<KQFootBallStatisticCell>(TableViewCellStyle::Default, "cell");
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(kBackgroundGrey);
    const auto row = static_cast<size_t>(ip.row);
    // A row beyond the array leaves the cell as it came instead of reading past the end.
    if (row < footballStaticsArray_.size()) {
        const auto& r = footballStaticsArray_[row];
        cell->setContentText(r->teamAEventsCount(), Color::rgb(29, 143, 242), r->eventName(), r->teamBEventsCount(),
                             Color::rgb(248, 45, 45));
    }
    return cell;
}

void KQFootballStatisticsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // Only this page's own table is reported. f_delegate() locks a weak pointer, so a listener
    // that is gone is skipped.
    if (scrollView != tableView_.get()) return;
    if (auto listener = f_delegate()) listener->footcompetitionDidScrollWithContentOffSet(scrollView->contentOffset());
}
