#pragma once
// The live player's timed work: the table of future events the feed hands
// over, keyed by their second, and the 1 s refresh that takes off it every
// event the displayed picture has reached; the game clock kept from the
// newest period events; the stream opened again a moment after it ended,
// and rebuilt 1 s after the application became active again. It also keeps
// what the feed has shown (the last event shown, the game's status) and the
// helper the boards' statistics of a due event are fetched on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KQGameEventDescripsModel;
class KQHttpHelper;
namespace platform {
class Timer;
}  // namespace platform

class KQLivePolling {
public:
    using Event = std::shared_ptr<KQGameEventDescripsModel>;
    using Events = std::vector<Event>;

    ~KQLivePolling();

    // Future events into the table, oldest first, so that of two events in
    // one second the newer stays; an event without a time is dropped.
    void keepFuture(const Events& future);
    // Every stored event the displayed second `shown` has reached, oldest
    // first (a tick that skipped a second loses nothing), off the table.
    Events takeDue(double shown);

    // `tick` every second until stopped.
    void startRefresh(std::function<void()> tick);
    void stopRefresh();
    // `reopen` in a moment / `rebuild` in a second, in place of a pending one.
    void reopenSoon(std::function<void()> reopen);
    void rebuildSoon(std::function<void()> rebuild);
    // The pending reopening and rebuild cancelled.
    void cancelPending();

    // The clock stops at the newest stop event and runs from the newest run
    // event of the list (newest first); neither leaves it as it is.
    void followClock(const Events& total);
    // The clock text of the event ("MM:00"; "--:--" at full time);
    // `elapsed` the seconds the displayed picture is past the event.
    std::string clockText(const Event& event, bool pause, bool basketball, double elapsed) const;

    // The helper of the head-to-head boards' statistics, made at the first call.
    KQHttpHelper& statisticsHelper();

    // Future events by their second ("yyyy-MM-dd HH:mm:ss").
    std::map<std::string, Event> mutableScoreDic;
    Event lastAvaiableEventDescripsModel;
    Event avaiableEventArrayfirstModel;
    std::string currentGameStatus = "-1";
    bool shouldPauseTime = false;

private:
    std::shared_ptr<KQHttpHelper> statisticsHelper_;
    std::shared_ptr<platform::Timer> refreshTimer_, reopenTimer_, foregroundTimer_;
    static constexpr double kRefreshInterval = 1.0;
    static constexpr double kForegroundDelay = 1.0;
    static constexpr double kReopenDelay = 0.002;
};
