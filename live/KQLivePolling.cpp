// The live player's timed work.

#include "live/KQLivePolling.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "api/KQHttpHelper.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveTimeBase.h"
#include "platform/core/Numbers.h"
#include "platform/core/RunLoop.h"

using namespace platform;

namespace {

bool isOneOfIds(const std::string& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == candidate) return true;
    return false;
}

// Taken by reference so that the caller's own field ends up empty; a field with no timer in it is
// left as it is.
void cancelTimer(std::shared_ptr<Timer>& timer) {
    if (timer) timer->invalidate();
    timer.reset();
}

}  // namespace

KQLivePolling::~KQLivePolling() {
    if (refreshTimer_) refreshTimer_->invalidate();
    if (reopenTimer_) reopenTimer_->invalidate();
    if (foregroundTimer_) foregroundTimer_->invalidate();
}

KQHttpHelper& KQLivePolling::statisticsHelper() {
    if (!statisticsHelper_) statisticsHelper_ = KQHttpHelper::create();
    return *statisticsHelper_;
}

// ---- The table of future events ----------------------------------------------------------------

void KQLivePolling::keepFuture(const Events& future) {
    // The list comes newest first, so the walk starts at its back: events of one second share a
    // key, and the write made last, the newer event's, is the one that stays.
    for (auto it = future.rbegin(); it != future.rend(); ++it) {
        const Event& event = *it;
        if (!event) continue;
        const double second = KQLiveTimeBase::dateSecond(event->eventAbsoluteTime());
        if (second <= 0) continue;  // no time to show it at
        // The key runs from year down to second at fixed width, so the map's text order is also
        // time order. takeDue relies on this, and on both sides using the same format.
        if (auto key = KQUtility::stringFromDate(second, KQLiveTimeBase::kDateFormat)) mutableScoreDic[*key] = event;
    }
}

KQLivePolling::Events KQLivePolling::takeDue(double shown) {
    Events due;
    const auto K = KQUtility::stringFromDate(shown, KQLiveTimeBase::kDateFormat);
    if (!K) return due;
    // The table is sorted, so the loop can stop at the first later key. With 20:15:07 shown,
    // entries for 20:15:05 and 20:15:07 on the same day leave in that order, and 20:15:08 stays
    // for a later tick.
    while (!mutableScoreDic.empty() && mutableScoreDic.begin()->first <= *K) {
        due.push_back(mutableScoreDic.begin()->second);
        mutableScoreDic.erase(mutableScoreDic.begin());
    }
    return due;
}

// ---- Timers ---------------------------------------------------------------------------------------

void KQLivePolling::startRefresh(std::function<void()> tick) {
    // The former repeating timer is stopped first, so a second start replaces the tick instead of
    // doubling it.
    stopRefresh();
    refreshTimer_ = Timer::scheduled(kRefreshInterval, true, [tick = std::move(tick)](Timer&) { tick(); });
}

void KQLivePolling::stopRefresh() { cancelTimer(refreshTimer_); }

// The timers die with this object (the destructor stops them), so their
// callbacks may reach it.
void KQLivePolling::reopenSoon(std::function<void()> reopen) {
    if (reopenTimer_) reopenTimer_->invalidate();
    reopenTimer_ = Timer::scheduled(kReopenDelay, false, [this, reopen = std::move(reopen)](Timer&) {
        // The field is emptied before the callback runs. If `reopen` asks for another reopening,
        // the new timer goes into the field and is not dropped afterwards.
        reopenTimer_.reset();
        reopen();
    });
}

void KQLivePolling::rebuildSoon(std::function<void()> rebuild) {
    if (foregroundTimer_) foregroundTimer_->invalidate();
    foregroundTimer_ = Timer::scheduled(kForegroundDelay, false, [this, rebuild = std::move(rebuild)](Timer&) {
        foregroundTimer_.reset();
        rebuild();
    });
}

void KQLivePolling::cancelPending() {
    cancelTimer(foregroundTimer_);
    cancelTimer(reopenTimer_);
}

// ---- The game clock -----------------------------------------------------------------------------------

void KQLivePolling::followClock(const Events& total) {
    for (const Event& event : total) {
        if (!event) continue;
        const std::string& id = event->eventId();
        // The first id found in either list decides and ends the walk, as older events no longer
        // count. With "23" ahead of "24" the clock runs; ids in neither list are passed over.
        if (isOneOfIds(id, {"24", "26", "81", "83", "22", "201", "204"})) {
            shouldPauseTime = true;
            break;
        }
        if (isOneOfIds(id, {"23", "25", "80", "82", "202", "21"})) {
            shouldPauseTime = false;
            break;
        }
    }
}

std::string KQLivePolling::clockText(const Event& event, bool pause, bool basketball, double elapsed) const {
    if (!event) return {};
    if (event->eventId() == "100") return "--:--";
    // A picture still short of the event counts as 0 elapsed, so the clock does not fall behind
    // the event's own time.
    const double G = std::max(0.0, elapsed);
    char text[32];
    if (!basketball) {
        // Football stops on the `pause` argument, while basketball below ignores it and follows
        // shouldPauseTime, as set by followClock. An event at 2700 s with 60 s elapsed gives
        // "46:00" running and "45:00" paused.
        const double S = pause ? event->eventTime() : event->eventTime() + G;
        std::snprintf(text, sizeof text, "%02d:00", platform::clampedInteger<int>(S / 60));
    } else if (shouldPauseTime) {
        std::snprintf(text, sizeof text, "%2ld:00", std::atol(event->eventNodeTime().c_str()) / 60);
    } else {
        std::snprintf(text, sizeof text, "%02d:00",
                      platform::clampedInteger<int>((std::atof(event->eventNodeTime().c_str()) + G) / 60));
    }
    return text;
}
