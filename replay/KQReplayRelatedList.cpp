// The replay player's related list: its entries, its view and its request.

#include "replay/KQReplayRelatedList.h"

#include "api/KQHttpHelper.h"
#include "api/models/Model.h"
#include "platform/ui/Color.h"
#include "replay/KQRecoderTableView.h"
#include "replay/KQRelatedVideoSource.h"

using platform::Json;

const std::shared_ptr<KQRecoderTableView>& KQReplayRelatedList::tableView(
    const std::weak_ptr<NSVideoTableViewDelegate>& delegate) {
    if (!tableView_) {
        tableView_ = KQRecoderTableView::initWithFrame(platform::Rect{}, platform::TableViewStyle::Plain, dataArray,
                                                       Json("1"));
        tableView_->selectDelegate = delegate;
        tableView_->setBackgroundColor(platform::Color::black());
        tableView_->setAlpha(0.8);
        tableView_->setHidden(false);
    }
    return tableView_;
}

void KQReplayRelatedList::request(const KQRelatedVideoSource& source, std::function<void(Models&)> delivered,
                                  std::function<void()> failed) {
    if (getStadiumOverviewHelper) getStadiumOverviewHelper->cancelHttp(kqop::getStadiumOverview);
    getStadiumOverviewHelper = KQHttpHelper::create();
    source.send(*getStadiumOverviewHelper, std::move(delivered), std::move(failed));
}

std::optional<std::string> KQReplayRelatedList::lastEntryId() const {
    if (dataArray->empty() || !dataArray->back()) return std::nullopt;
    const auto& last = *dataArray->back();
    if (!last.clips().empty()) return platform::jsonText(last.clips().back()->id());
    return platform::jsonText(last.videoID());
}

bool KQReplayRelatedList::markedIsLast() const {
    auto last = lastEntryId();
    return last && !buttonID.is_null() && platform::jsonText(buttonID) == *last;
}

std::optional<size_t> KQReplayRelatedList::rowOf(const Models& list, const Json& id) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        std::string entryId = platform::jsonText(list[i]->videoID());
        if (!entryId.empty() && entryId == platform::jsonText(id)) return i;
    }
    return std::nullopt;
}

std::shared_ptr<Model> KQReplayRelatedList::entryAt(long row) const {
    if (row < 0 || row >= static_cast<long>(dataArray->size())) return nullptr;
    return (*dataArray)[static_cast<size_t>(row)];
}
