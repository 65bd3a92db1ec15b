// The replay player's related list: its entries, its view and its request.

#include "replay/KQReplayRelatedList.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/Model.h"
#include "platform/ui/Color.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQRelatedVideoSource.h"

using platform::Json;

// Builds the view on the first call and returns the same one afterwards, so a delegate passed
// later has no effect. The view is given dataArray_ itself, which is why the other methods change
// that list in place and do not swap it for a new one.
const std::shared_ptr<KQRecoderTableView>& KQReplayRelatedList::tableView(
    const std::weak_ptr<NSVideoTableViewDelegate>& delegate) {
    if (!tableView_) {
        tableView_ = KQRecoderTableView::initWithFrame(platform::Rect{}, platform::TableViewStyle::Plain, dataArray_,
                                                       Json("1"), delegate);
        tableView_->setBackgroundColor(platform::Color::black());
        tableView_->setAlpha(0.8);
        tableView_->setHidden(false);
    }
    return tableView_;
}

void KQReplayRelatedList::request(const KQRelatedVideoSource& source, std::function<void(Models&)> delivered,
                                  std::function<void()> failed) {
    // The cancel must come before the next line, which drops this object's hold on the earlier
    // request's helper.
    if (getStadiumOverviewHelper_) getStadiumOverviewHelper_->cancelHttp(kqop::getStadiumOverview);
    getStadiumOverviewHelper_ = KQHttpHelper::create();
    source.send(*getStadiumOverviewHelper_, std::move(delivered), std::move(failed));
}

// An entry with clips is represented by its last clip's id, not its own video id. An empty list or
// a null last entry gives nothing.
std::optional<std::string> KQReplayRelatedList::lastEntryId() const {
    if (dataArray_->empty() || !dataArray_->back()) return std::nullopt;
    const auto& last = *dataArray_->back();
    if (!last.clips().empty()) return platform::jsonText(last.clips().back()->id());
    return platform::jsonText(last.videoID());
}

// False while nothing is marked or the list has no last id.
bool KQReplayRelatedList::markedIsLast() const {
    auto last = lastEntryId();
    return last && !buttonID_.is_null() && platform::jsonText(buttonID_) == *last;
}

// The first match wins when ids repeat. Null entries and those with an empty id are passed over,
// so an empty `id` matches no row.
std::optional<size_t> KQReplayRelatedList::rowOf(const Models& list, const Json& id) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        std::string entryId = platform::jsonText(list[i]->videoID());
        if (!entryId.empty() && entryId == platform::jsonText(id)) return i;
    }
    return std::nullopt;
}

// Takes a signed row because index_ can be -1 or past the end; both give nullptr.
std::shared_ptr<Model> KQReplayRelatedList::entryAt(long row) const {
    if (row < 0 || row >= static_cast<long>(dataArray_->size())) return nullptr;
    return (*dataArray_)[static_cast<size_t>(row)];
}

void KQReplayRelatedList::reset() {
    // The same list, which the list view shows.
    dataArray_->clear();
}

// `list` must not be dataArray_ itself, since assign cannot read from the vector it is
// overwriting. `alone` is used only when `list` is empty.
void KQReplayRelatedList::replace(const Models& list, const std::shared_ptr<Model>& alone) {
    dataArray_->assign(list.begin(), list.end());
    if (dataArray_->empty() && alone) add(alone);
}

void KQReplayRelatedList::add(const std::shared_ptr<Model>& entry) { dataArray_->push_back(entry); }

// True only when chart entries replaced the list. `alone` is appended to whatever is already
// there, and the result is still false.
bool KQReplayRelatedList::takeChartEntries(const std::shared_ptr<Model>& alone) {
    if (videoBillboardArray_.empty()) {
        if (alone) add(alone);
        return false;
    }
    replace(videoBillboardArray_);
    return true;
}

// A row outside the list still moves index_, but buttonID_ keeps its former id.
void KQReplayRelatedList::markPlaying(size_t row) {
    index_ = static_cast<long>(row);
    if (auto entry = entryAt(index_)) buttonID_ = entry->videoID();
}

// Matches the same object, not an equal id; when it is not found, the index and id stay as they
// were.
bool KQReplayRelatedList::markPlaying(const std::shared_ptr<Model>& entry) {
    auto it = std::find(dataArray_->begin(), dataArray_->end(), entry);
    if (it == dataArray_->end()) return false;
    index_ = static_cast<long>(it - dataArray_->begin());
    buttonID_ = entry->videoID();
    return true;
}

// The row is found in `list` but marked in dataArray_, so both must hold the same entries in the
// same order. unmark() has already run when an unknown id returns nullptr.
std::shared_ptr<Model> KQReplayRelatedList::markVideo(const Models& list, const Json& id) {
    unmark();
    auto row = rowOf(list, id);
    if (!row) return nullptr;
    markPlaying(*row);
    if (tableView_) tableView_->ButtonID(buttonID_);
    return list[*row];
}

void KQReplayRelatedList::showPlayingMark() {
    if (!tableView_) return;
    // The id goes to the view before the reload, so the rows are rebuilt with the new mark.
    tableView_->ButtonID(buttonID_);
    tableView_->reloadData();
}

// Starting over sets -1 so that the step lands on row 0. With 3 entries and index_ at 2, the step
// gives 3 and nullptr: buttonID_ keeps the last id, but index_ stays past the end.
std::shared_ptr<Model> KQReplayRelatedList::advance(bool fromStart) {
    if (fromStart) index_ = -1;
    index_ += 1;
    auto entry = entryAt(index_);
    if (entry) buttonID_ = entry->videoID();
    return entry;
}

void KQReplayRelatedList::slideOut(const platform::Rect& frame, bool animated) {
    // Set before the view is checked, so the state is right even when no view has been built.
    isVideoTableHide_ = true;
    auto list = tableView_;
    if (!list) return;
    if (!animated) {
        list->setFrame(frame);
        return;
    }
    platform::View::animate(0.3, [list, frame] { list->setFrame(frame); });
}

void KQReplayRelatedList::slideIn(const platform::Rect& frame) {
    isVideoTableHide_ = false;
    auto list = tableView_;
    if (!list) return;
    platform::View::animate(0.3, [list, frame] { list->setFrame(frame); });
    list->reloadData();
}

// Does nothing when the list is already hidden, so no second animation starts.
void KQReplayRelatedList::collapse(const platform::Rect& closed) {
    if (!isVideoTableHide_) slideOut(closed, true);
}

// Returns whether the list is now open. An empty list stays hidden and gives false, as closing
// does.
bool KQReplayRelatedList::toggle(const platform::Rect& open, const platform::Rect& closed) {
    if (!isVideoTableHide_) {
        slideOut(closed, true);
        return false;
    }
    if (dataArray_->empty()) return false;
    slideIn(open);
    return true;
}
