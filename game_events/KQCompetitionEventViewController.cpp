/*
 * Feeds one table from two sources, chosen once when the page is made. Live events arrive through
 * reloadTableViewWithDataSource and replace the rows; a finished game's events are requested page
 * by page and gathered in gameDescriptionArray_, from which the rows are rebuilt. Both paths
 * filter first, then go through setRows, which merges groups and stores the result in the array of
 * the current sport. The table methods read only that array through rows(), and row heights come
 * from the same cell classes that draw the rows.
 */
#include "game_events/KQCompetitionEventViewController.h"

#include <algorithm>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameEventListModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQCompetitionEventCell.h"
#include "game_events/KQEventsLook.h"
#include "game_events/KQFootballEventCell.h"
#include "platform/core/Device.h"
#include "platform/ui/View.h"
#include "shell/KQShellTexts.h"

using namespace platform;
using namespace kqevents;

namespace {
constexpr const char* kReuse = "reuserIdentifier";
const char* const kNoEventsTip = "暂时没有赛况内容，请耐心等待";
const char* const kEventsFailedTip = "比赛内容加载失败了\n请点击重试";

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

// siftArray_ has opposite meanings per sport: for basketball it lists ids to drop, for football
// the template ids to show live. A sport that is neither keeps type 0 with an empty list, so its
// live feed yields no rows.
std::shared_ptr<KQCompetitionEventViewController> KQCompetitionEventViewController::initWithGameModel(
    std::shared_ptr<KQCompetitionModel> game, const Events& events) {
    auto tab = std::make_shared<KQCompetitionEventViewController>();
    tab->model_ = std::move(game);
    tab->siftArray_football_ = {"99", "100"};
    const std::string sport = tab->model_ ? tab->model_->sportType() : std::string();
    if (sport == "basketball") {
        tab->sportType_ = 1;
        tab->siftArray_ = {"201", "202", "203", "204", "99", "100"};
    } else if (sport == "football") {
        tab->sportType_ = 0;
        auto description = KQUtility::footballDescription();
        if (description && !description->empty() && description->front())
            tab->siftArray_ = description->front()->eventTemplateIds();
    }
    const std::string state = tab->model_ ? tab->model_->gameMixStatus() : std::string();
    // Decided here and not changed afterwards: a game that ends while the page is open stays in
    // live mode, with live ordering and row shapes.
    tab->isCompleted_ = state == "21" || state == "22" || state == "23";
    // The table does not exist yet, so the events wait here until viewDidLoad shows them.
    if (!events.empty()) tab->firstLoadArray_ = events;
    return tab;
}

std::shared_ptr<ScrollView> KQCompetitionEventViewController::pageScrollView() {
    // Called for its effect: the table is created in viewDidLoad, so the view has to be loaded
    // before the table can be handed out.
    view();
    return tableView_;
}

void KQCompetitionEventViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    const double W = platform::Device::screenSize().width, H = KQUtility::bgTopWHRatio();
    // Tips cover the area under the top H + 44 points, the same band the table's inset leaves
    // free.
    tipViewFrame_ = Rect(0, H + 44, W, platform::Device::screenSize().height - (H + 44));
    autoId_ = -1;

    const Rect bounds = view()->bounds();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()), TableViewStyle::Plain);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(kBackgroundGrey);
    tableView_->setContentInset(EdgeInsets(H + 44, 0, 0, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(H + 44, 0, 0, 0));
    // The offset has to match the inset for the first row to start just below the band: with H =
    // 200 the inset is 244 and the offset -244. The table itself still fills the whole view, so
    // rows can scroll up under the band.
    tableView_->setContentOffset(Point(0, -(H + 44)));
    auto footer = std::make_shared<View>(Rect());
    footer->setBackgroundColor(Color::clear());
    tableView_->setTableFooterView(footer);
    auto self = std::static_pointer_cast<KQCompetitionEventViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    setListTable(tableView_);

    if (isCompleted_) {
        // The footer keeps its own words; it shows once there are rows. Nothing
        // ends the events, neither an empty nor a short page nor answers that
        // repeat events already held: the service decides what comes after the
        // last one held.
        ListShape shape;
        shape.loadingText = "正在加载内容...";
        shape.emptyPageEnds = false;
        shape.shortPageEnds = false;
        shape.repeatedPageEnds = false;
        shape.footerHiddenUntilRows = true;
        setShape(shape);
        addFooter();
        startOver();
        addActivityOnSuperView(view(), tipViewFrame_);
        askAgain();
    } else {
        // The tip goes up first and is taken down by the reload only if some event survives the
        // filter, so a first batch that is filtered out completely leaves it standing.
        showNoEventsTip();
        if (!firstLoadArray_.empty()) reloadTableViewWithDataSource(firstLoadArray_);
    }
}

void KQCompetitionEventViewController::showNoEventsTip() {
    addErrorViewWithType(ErrorType::NoData, view(), tipViewFrame_, 55, false, kNoEventsTip);
}

// Football is filtered more loosely here than in keptLive: the template list is not consulted and
// only "99" and "100" are dropped. Basketball uses the same exclusion list in both modes.
bool KQCompetitionEventViewController::keptInFinished(const KQGameEventDescripsModel& event) const {
    if (sportType_ == 1) return !contains(siftArray_, event.eventId());
    return !contains(siftArray_football_, event.eventId());
}

// A football event must be on the template list and also not be "99" or "100", even if the list
// names them. With an empty list nothing passes.
bool KQCompetitionEventViewController::keptLive(const KQGameEventDescripsModel& event) const {
    if (sportType_ == 1) return !contains(siftArray_, event.eventId());
    return contains(siftArray_, event.eventId()) && !contains(siftArray_football_, event.eventId());
}

void KQCompetitionEventViewController::setRows(const Events& events) {
    // The merged list is a reference to a member that the next call clears, so the rows are stored
    // as a copy.
    Events& merged = getDataArrayWithArray(events);
    if (sportType_ == 1) {
        basketballDataArray = merged;
    } else {
        footballDataArray = merged;
    }
}

// The batch replaces the rows and is not appended, so it has to hold the complete feed. An empty
// batch, or one with nothing left after filtering, returns early and leaves the current rows and
// any tip alone.
void KQCompetitionEventViewController::reloadTableViewWithDataSource(const Events& events) {
    if (events.empty()) return;
    Events kept;
    kept.reserve(events.size());
    for (const auto& e : events)
        if (e && keptLive(*e)) kept.push_back(e);
    if (kept.empty()) return;
    removeErrorView();
    setRows(kept);
    // A batch can arrive before the view is loaded; the rows are then stored and there is no table
    // to refresh yet.
    if (tableView_) tableView_->reloadData();
}

// Only neighbours merge, and an empty or "0" group never does. Groups 5, 5, 0, 0, 5 with texts a,
// b, c, d, e give four rows: "a\nb", c, d and e. The result stays valid until the next call, and
// it must not be passed back in as the input, because it is cleared before the input is read.
KQCompetitionEventViewController::Events& KQCompetitionEventViewController::getDataArrayWithArray(
    const Events& events) {
    myMutableArray_.clear();
    for (const auto& event : events) {
        if (!event) continue;
        // This sets the flag on the caller's own event object, which the basketball row reads to
        // decide whether to draw the time.
        event->setIsNeedTime(true);
        if (!myMutableArray_.empty()) {
            auto& last = myMutableArray_.back();
            const std::string& group = event->groupSequenceNo();
            if (!group.empty() && group != "0" && group == last->groupSequenceNo()) {
                // The merge works on a copy because the source events are merged again each time
                // the rows are rebuilt. Appending to the original would add the same text once
                // more with every page loaded.
                auto merged = last->copyWithZone();
                merged->setIsNeedTime(true);
                merged->setEventDescription(last->eventDescription() + "\n" + event->eventDescription());
                last = merged;
                continue;
            }
        }
        myMutableArray_.push_back(event);
    }
    return myMutableArray_;
}

void KQCompetitionEventViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), tipViewFrame_);
    askAgain();
}

void KQCompetitionEventViewController::askPage(const PageReply& reply) { requestGameEventData(reply); }

void KQCompetitionEventViewController::requestGameEventData(const PageReply& reply) {
    removeErrorView();
    // A pull-up asks for the events after the last one held.
    if (!reply.first() && !gameDescriptionArray_.empty()) autoId_ = gameDescriptionArray_.back()->autoId();
    Json params = Json::object();
    params["gameId"] = model_ ? model_->gameId() : std::string();
    params["pageSize"] = "20";
    params["orderBy"] = KQShellTexts::localized("KQ_SortBy_Asc");
    // There are two ways to ask. While no cursor is set, the request goes by page number; after
    // that it names the last event held, so an event with autoId 730 at the end sends autoId=730
    // and no pageIndex. The cursor comes from the filtered events, not from the merged rows.
    if (autoId_ == -1) {
        params["pageIndex"] = std::to_string(reply.page());
    } else {
        params["autoId"] = std::to_string(autoId_);
    }
    const auto& operation = sportType_ == 1 ? kqop::getAppGameEventDescrips : kqop::getFootballEventDescrips;
    if (!gameEventsHttp_) {
        gameEventsHttp_ = std::make_shared<KQHttpHelper>();
    } else {
        gameEventsHttp_->cancelHttp(kqop::getAppGameEventDescrips);
    }
    // The events the page keeps, each once (by its "autoId").
    auto events = reply.records(&KQCompetitionEventViewController::gameDescriptionArray_,
                                [](const KQGameEventDescripsModel& event) {
                                    // Events without a positive autoId yield an empty key rather
                                    // than sharing the key "0" or "-1".
                                    return event.autoId() > 0 ? std::to_string(event.autoId()) : std::string();
                                });
    // The page owns the request helper and may be closed before the answer comes. A strong
    // reference in the callback could keep the closed page alive.
    std::weak_ptr<KQCompetitionEventViewController> weak = std::static_pointer_cast<KQCompetitionEventViewController>(
        shared_from_this());
    gameEventsHttp_->send(
        operation, params,
        [weak, events](std::shared_ptr<KQGameEventListModel>& answer) {
            auto self = weak.lock();
            if (!self || !answer) return;
            // Filtering happens before the events are handed over, so dropped ones never enter
            // gameDescriptionArray_. A page whose events are all dropped is still reported, as an
            // empty list.
            Events kept;
            for (const auto& event : answer->eventDescrips())
                if (event && self->keptInFinished(*event)) kept.push_back(event);
            events(kept);
        },
        reply.failure());
}

// Rows are rebuilt from all the events held, not just the new page, so a group split between the
// end of one page and the start of the next still becomes one row.
void KQCompetitionEventViewController::pageShown(const PageIn&) {
    setRows(gameDescriptionArray_);
    if (rows().empty()) showNoEventsTip();
}

void KQCompetitionEventViewController::pageFailed(const KQApiError& error, bool) {
    // A request a newer one superseded shows nothing.
    if (error.cancelled()) return;
    setRows(gameDescriptionArray_);
    // Events already on screen stay there when a later page fails; a tip appears only when there
    // is nothing to show.
    if (!rows().empty()) return;
    if (error.answered())
        addErrorViewWithType(ErrorType::LoadFailed, view(), tipViewFrame_, 55, false, kEventsFailedTip);
    else showFailure(error, view(), tipViewFrame_, 55, false, kEventsFailedTip);
}

int KQCompetitionEventViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(rows().size()); }

std::shared_ptr<TableViewCell> KQCompetitionEventViewController::cellForRowAtIndexPath(TableView* table,
                                                                                       const IndexPath& ip) {
    const auto& list = rows();
    const auto row = static_cast<size_t>(ip.row);
    // A row beyond the list gives a null event, which the basketball cell draws as a blank row.
    auto event = row < list.size() ? list[row] : nullptr;
    if (sportType_ == 1) {
        // Both cell classes use one reuse identifier. That works because a page's sport is fixed,
        // so its table only ever holds one class; the cast falls back to a new cell when nothing
        // fits.
        auto cell = std::dynamic_pointer_cast<KQCompetitionEventCell>(table->dequeueReusableCell(kReuse));
        if (!cell) cell = std::make_shared<KQCompetitionEventCell>(TableViewCellStyle::Default, kReuse);
        cell->setEventModelData(event, model_, isCompleted_);
        cell->setBackgroundColor(kBackgroundGrey);
        cell->setClipsToBounds(true);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQFootballEventCell>(table->dequeueReusableCell(kReuse));
    if (!cell) cell = std::make_shared<KQFootballEventCell>(TableViewCellStyle::Default, kReuse);
    cell->setBackgroundColor(kBackgroundGrey);
    cell->setEventModelData(event, model_, isCompleted_);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// These heights must be asked with the same isCompleted_ the cells are configured with, since it
// decides between the short and the tall title row. Missing or null events take no height.
std::optional<double> KQCompetitionEventViewController::heightForRowAtIndexPath(TableView*, const IndexPath& ip) {
    const auto& list = rows();
    const auto row = static_cast<size_t>(ip.row);
    if (row >= list.size() || !list[row]) return 0.0;
    if (sportType_ == 1) return KQCompetitionEventCell::heightOf(*list[row], isCompleted_);
    return KQFootballEventCell::heightOf(*list[row], isCompleted_);
}

void KQCompetitionEventViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // Only this page's own table is reported, and nothing is sent once the listener is gone.
    if (scrollView != tableView_.get()) return;
    if (auto listener = e_delegate_.lock())
        listener->competitionEventDidScrollWithContentOffSet(scrollView->contentOffset());
}
