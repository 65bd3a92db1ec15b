/*
 * Collects a media player's events so that a test can wait for them and check them afterwards. The
 * static callback appends to vectors under one mutex and then signals a condition variable; the
 * readers take the same mutex and return copies, so a caller can walk a result while more events
 * arrive. Detaching has to come before the player's release, since it goes through the player's
 * event manager.
 */
#include "tests/engine/EventRecorder.h"

#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace enginetest {

EventRecorder::EventRecorder(engine::media_player_t* mp) : mp_(mp) {
    auto* em = engine::media_player_event_manager(mp);
    for (int t : {engine::MediaPlayerOpening, engine::MediaPlayerBuffering, engine::MediaPlayerPlaying,
                  engine::MediaPlayerPaused, engine::MediaPlayerStopped, engine::MediaPlayerEndReached,
                  engine::MediaPlayerEncounteredError, engine::MediaPlayerTimeChanged, engine::MediaPlayerInfoUpdate})
        em->attach(t, &EventRecorder::onEvent, this);
}

EventRecorder::~EventRecorder() { detach(); }

void EventRecorder::detach() {
    // The destructor calls this again, and by then the player may be released: the flag keeps that
    // second call from touching mp_.
    if (!attached_) return;
    attached_ = false;
    auto* em = engine::media_player_event_manager(mp_);
    for (int t : {engine::MediaPlayerOpening, engine::MediaPlayerBuffering, engine::MediaPlayerPlaying,
                  engine::MediaPlayerPaused, engine::MediaPlayerStopped, engine::MediaPlayerEndReached,
                  engine::MediaPlayerEncounteredError, engine::MediaPlayerTimeChanged, engine::MediaPlayerInfoUpdate})
        em->detach(t, &EventRecorder::onEvent, this);
}

void EventRecorder::onEvent(const engine::event_t* e, void* self) {
    auto* r = static_cast<EventRecorder*>(self);
    {
        std::lock_guard<std::mutex> l(r->lock_);
        // Time changes are left out of the history, so counting them gives 0 and waiting for them
        // runs to the timeout.
        if (e->type != engine::MediaPlayerTimeChanged) r->types_.push_back(e->type);
        if (e->type == engine::MediaPlayerBuffering) r->caches_.push_back(e->u.media_player_buffering.new_cache);
        if (e->type == engine::MediaPlayerInfoUpdate)
            r->infos_.emplace_back(e->u.media_player_info_update.type, e->u.media_player_info_update.value);
    }
    r->cv_.notify_all();
}

std::vector<int> EventRecorder::types() {
    std::lock_guard<std::mutex> l(lock_);
    return types_;
}

std::vector<float> EventRecorder::cacheValues() {
    std::lock_guard<std::mutex> l(lock_);
    return caches_;
}

std::vector<std::pair<int64_t, int64_t>> EventRecorder::infoUpdates() {
    std::lock_guard<std::mutex> l(lock_);
    return infos_;
}

int EventRecorder::count(int type) {
    std::lock_guard<std::mutex> l(lock_);
    int n = 0;
    for (int t : types_) n += t == type;
    return n;
}

bool EventRecorder::waitFor(int type, double seconds) {
    std::unique_lock<std::mutex> l(lock_);
    // The whole history is searched, so an event recorded before the call returns true at once;
    // waiting for a second Playing needs count() == 2 instead.
    return cv_.wait_for(l, std::chrono::duration<double>(seconds), [&] {
        for (int t : types_)
            if (t == type) return true;
        return false;
    });
}

}  // namespace enginetest
