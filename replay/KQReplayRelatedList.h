#pragma once
// The replay player's related list: the videos of the place it was opened
// from, the row of the one playing, the list view that slides in from the
// right edge, and the request that fills the list once (its source,
// KQRelatedVideoSource, names the request and reads the answer). The player
// decides what to play; this part keeps the list and finds entries in it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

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

    // The list, shared with the list view.
    std::shared_ptr<Models> dataArray = std::make_shared<Models>();
    // The row of the video playing (0 until found; -1 for a moment when the
    // next video wraps to the first).
    long index = 0;
    // The video marked as playing in the list view.
    platform::Json buttonID;
    // The list view is collapsed.
    bool isVideoTableHide = false;
    // A chart's own entries, handed over by the billboard initialiser.
    Models videoBillboardArray;
    std::shared_ptr<KQHttpHelper> getStadiumOverviewHelper;

private:
    std::shared_ptr<KQRecoderTableView> tableView_;
};
