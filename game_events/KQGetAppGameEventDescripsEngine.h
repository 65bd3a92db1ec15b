#pragma once
// The live event poller of one game. While the game is live it asks the
// service every 3 s (10 s for sports other than basketball and football)
// for the event descriptions after the newest one it has, and sorts every
// event it holds into the events the live player's displayed picture has
// reached (the available total list, newest first) and those still ahead
// of it (the future list). After each answer it tells its owner (the game
// detail) the lists and the game's state code.
//
// Whether an event is reached is the live player's question
// (KQShellScreens::eventShouldDisplay), asked with the attached player or
// none (the live player then counts every event as due); while no live
// player is installed, every event is due at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/KQGameDetailPage.h"

namespace platform {
class Timer;
class ViewController;
}  // namespace platform
class KQCompetitionModel;
class KQGameEventDescripsModel;
class KQGameEventListModel;
class KQHttpHelper;

class KQGetAppGameEventDescripsEngine : public KQLiveEventPoller,
                                        public std::enable_shared_from_this<KQGetAppGameEventDescripsEngine> {
public:
    using Events = KQLiveEventPoller::Events;
    // (available total, available increase, future), each newest first.
    using EventsHandler = std::function<void(const Events& total, const Events& increase, const Events& future)>;

    static std::shared_ptr<KQGetAppGameEventDescripsEngine> initWithCompetitionModel(
        std::shared_ptr<KQCompetitionModel> competitionModel, EventsHandler appEventDescripsHandler);
    ~KQGetAppGameEventDescripsEngine() override;

    void setNodeDurationHandler(NodeHandler handler) override { nodeDurationHandler_ = std::move(handler); }
    const NodeHandler& nodeDurationHandler() const { return nodeDurationHandler_; }
    void startAppEventDescripsRefresh() override;
    void endAppEventDescripsRefresh() override;
    Events totalAviableEventArray() const override { return avaiableTotalEventArray; }
    void setMovieView(std::shared_ptr<platform::ViewController> view) override { movieView_ = std::move(view); }
    const std::shared_ptr<platform::ViewController>& movieView() const { return movieView_; }

    // One poll; the poller schedules it itself.
    void doAppEventDescripsHttp();

    // The events held and the last one's id; the benchmark fills them.
    int64_t appEventDescripsAutoId = 0;
    Events avaiableTotalEventArray;

    double appEventDescripsRefreshInterval() const { return appEventDescripsRefreshInterval_; }
    bool isRunning() const { return isRunning_; }

private:
    KQGetAppGameEventDescripsEngine() = default;
    bool isDue(const std::shared_ptr<KQGameEventDescripsModel>& event) const;
    void scheduleNextPoll();
    void handleAnswer(const KQGameEventListModel& answer, const std::shared_ptr<bool>& changed);
    void handleFailure(const std::shared_ptr<bool>& changed);

    bool isRunning_ = false;
    std::shared_ptr<platform::ViewController> movieView_;
    NodeHandler nodeDurationHandler_;
    std::shared_ptr<KQHttpHelper> appEventDescripsHttp_;
    double appEventDescripsRefreshInterval_ = 0;
    std::shared_ptr<KQCompetitionModel> competitionModel_;
    EventsHandler eventDescripsHandler_;
    Events futureEventArray_;
    Events avaiableIncreaseArray_;
    std::shared_ptr<platform::Timer> pollTimer_;
};
