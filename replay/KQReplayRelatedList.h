#pragma once
// The replay player's related list: the videos of the place it was opened
// from, the row of the one playing, the list view that slides in from the
// right edge, and the request that fills the list once (its source,
// KQRelatedVideoSource, names the request and reads the answer). The player
// decides what to play; this part keeps the list, which entry plays, and
// whether its view is open, and finds entries in it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/Geometry.h"

class KQHttpHelper;
class KQRecoderTableView;
class Model;
class NSVideoTableViewDelegate;
struct KQRelatedVideoSource;

class KQReplayRelatedList {
public:
    using Models = std::vector<std::shared_ptr<Model>>;

    // The list view, made on first use over `dataArray`; its row taps go to
    // `delegate`.
    const std::shared_ptr<KQRecoderTableView>& tableView(const std::weak_ptr<NSVideoTableViewDelegate>& delegate);
    // The list view when it has been made, else null.
    const std::shared_ptr<KQRecoderTableView>& madeTableView() const { return tableView_; }
    // Asks `source` for the list, replacing the request still running:
    // `delivered` gets the entries of an answer (none when it holds none or
    // the service refused), `failed` runs when no answer came.
    void request(const KQRelatedVideoSource& source, std::function<void(Models&)> delivered,
                 std::function<void()> failed);

    // The entries, shared with the list view.
    const Models& entries() const { return *dataArray_; }
    // A new empty list, which the list view (when made) shows from now on.
    void reset();
    // The entries become `list`; an empty list becomes `alone` by itself
    // (when there is one).
    void replace(const Models& list, const std::shared_ptr<Model>& alone = nullptr);
    void add(const std::shared_ptr<Model>& entry);
    // A chart's own entries, handed over by the billboard initialiser, and
    // whether the list took them; without them the list is `alone` by
    // itself (when there is one).
    void keepChartEntries(const Models& list) { videoBillboardArray_ = list; }
    const Models& chartEntries() const { return videoBillboardArray_; }
    bool takeChartEntries(const std::shared_ptr<Model>& alone);

    // The id the last entry ends with: the "id" of the last of its clips,
    // else its video id; none for an empty list.
    std::optional<std::string> lastEntryId() const;
    // Whether the entry marked as playing (buttonID) is the last one.
    bool markedIsLast() const;
    // The row of the first entry of `list` whose video id is `id` (an empty
    // id matches none).
    static std::optional<size_t> rowOf(const Models& list, const platform::Json& id);
    // The entry at `row`, none outside the list.
    std::shared_ptr<Model> entryAt(long row) const;

    // The row of the video playing (0 until found).
    long index() const { return index_; }
    // The video marked as playing in the list view.
    const platform::Json& buttonID() const { return buttonID_; }
    // Nothing is playing yet: the row goes back to the first.
    void unmark() { index_ = 0; }
    // The entry at `row` is the one playing (and marked so).
    void markPlaying(size_t row);
    // `entry` of the list is the one playing; false when it is not in it.
    bool markPlaying(const std::shared_ptr<Model>& entry);
    // Finds the entry of `list` (the entries) whose video id is `id` and
    // marks it as playing, in the list view too; none found, nothing is
    // marked and the row goes back to the first.
    std::shared_ptr<Model> markVideo(const Models& list, const platform::Json& id);
    // The list view (when made) marks the entry playing and shows its rows again.
    void showPlayingMark();
    // The next entry becomes the one playing (the first with `fromStart`);
    // none past the end.
    std::shared_ptr<Model> advance(bool fromStart);

    // The list view is collapsed.
    bool isHidden() const { return isVideoTableHide_; }
    // The list view slides out to `frame` (in 0.3 s, or at once without
    // `animated`) and counts as collapsed.
    void slideOut(const platform::Rect& frame, bool animated);
    // The list view slides in to `frame` in 0.3 s and reloads.
    void slideIn(const platform::Rect& frame);
    // An open list view slides out to `closed` in 0.3 s.
    void collapse(const platform::Rect& closed);
    // The related-videos button: a collapsed list view with entries slides
    // in to `open`, an open one slides out to `closed`; true when it opened.
    bool toggle(const platform::Rect& open, const platform::Rect& closed);

private:
    std::shared_ptr<Models> dataArray_ = std::make_shared<Models>();
    long index_ = 0;
    platform::Json buttonID_;
    bool isVideoTableHide_ = false;
    Models videoBillboardArray_;
    std::shared_ptr<KQHttpHelper> getStadiumOverviewHelper_;
    std::shared_ptr<KQRecoderTableView> tableView_;
};
