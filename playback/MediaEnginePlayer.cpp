/*
 * Wraps one engine media player and moves its work between threads. Engine events enter through
 * onEvent, are reduced to a state number or a time tick, and are posted to the main run loop,
 * where the delegate is called. Pause, stop and restart go the other way, onto a serial worker
 * whose tasks hold the shared Core, while play waits for that worker and then runs on the caller's
 * thread. Objects come from init, which makes the engine player and attaches the event callbacks
 * that the destructor detaches.
 */
#include "playback/MediaEnginePlayer.h"

#include <cstdio>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SystemVolume.h"
#include "engine/AbsoluteTime.h"

std::atomic<int32_t> MediaEnginePlayer::mCahchType{1};

// The engine player, shared with the background thread's tasks so that a
// stop still queued there finishes even when the object goes first.
struct MediaEnginePlayer::Core {
    engine::media_player_t* mp = nullptr;
    // Runs when the last holder lets go, be it the player object or a queued task's copy of the
    // pointer.
    ~Core() { engine::media_player_release(mp); }
};

// What the engine's event callbacks reach: a weak reference to the object.
struct MediaEnginePlayer::Bridge {
    // The engine is handed this struct's raw address, so it has to stay allocated for as long as
    // the callbacks are attached.
    std::weak_ptr<MediaEnginePlayer> owner;
};

namespace {
const int kStateEvents[] = {engine::MediaPlayerOpening,          engine::MediaPlayerBuffering,
                            engine::MediaPlayerPlaying,          engine::MediaPlayerPaused,
                            engine::MediaPlayerStopped,          engine::MediaPlayerEndReached,
                            engine::MediaPlayerEncounteredError, engine::MediaPlayerInfoUpdate};
// Of these only MediaPlayerTimeChanged leads to a report; the other two fall through
// stateForEvent's default and are dropped.
const int kTimeEvents[] = {engine::MediaPlayerTimeChanged, engine::MediaPlayerPositionChanged,
                           engine::MediaPlayerMediaChanged};
}  // namespace

// Read once per player, in init, so a change reaches players created afterwards and leaves
// existing ones as they are.
void MediaEnginePlayer::setCacheType(int32_t type) { mCahchType = type; }

std::vector<std::string> MediaEnginePlayer::cachingOptions(int32_t c) {
    long network, file;
    // Types 1 and 2 select fixed pairs. Any other number is itself the network value, with a
    // quarter of it, rounded toward zero, for files: 800 gives 800 and 200, and 0 gives 0 and 0.
    if (c == 1) {
        network = 200;
        file = 50;
    } else if (c == 2) {
        network = 4000;
        file = 1000;
    } else {
        network = c;
        file = c / 4;
    }
    char a[64], b[64];
    std::snprintf(a, sizeof a, "--network-caching=%ld", network);
    std::snprintf(b, sizeof b, "--file-caching=%ld", file);
    return {a, b};
}

std::optional<int64_t> MediaEnginePlayer::stateForEvent(const engine::event_t& e) {
    switch (e.type) {
        case engine::MediaPlayerOpening: return kStateOpening;
        case engine::MediaPlayerBuffering:
            // Only exactly 100 counts as done; 99.5 is still reported as kStateBuffering.
            return e.u.media_player_buffering.new_cache == 100.0f ? kStateBufferingDone : kStateBuffering;
        case engine::MediaPlayerPlaying: return kStatePlaying;
        case engine::MediaPlayerPaused: return kStatePaused;
        case engine::MediaPlayerStopped: return kStateStopped;
        // Reaching the end is reported as a stop, so a listener cannot tell the two apart and
        // kStateEnded is not produced by this mapping.
        case engine::MediaPlayerEndReached: return kStateStopped;
        case engine::MediaPlayerEncounteredError: return kStateError;
        case engine::MediaPlayerInfoUpdate:
            // The limit is exclusive: a value of 30000 reports nothing, 30001 reports
            // kStateLatency.
            if (e.u.media_player_info_update.type == 1 && e.u.media_player_info_update.value > 30000)
                return kStateLatency;
            return std::nullopt;
        default: return std::nullopt;
    }
}

MediaEnginePlayer::MediaEnginePlayer()
    : core_(std::make_shared<Core>()),
      bridge_(std::make_unique<Bridge>()),
      worker_(std::make_unique<platform::SerialQueue>("media-engine-player")) {}

std::shared_ptr<MediaEnginePlayer> MediaEnginePlayer::init() {
    // The device's volume (the system volume view) scales every player's sound.
    // (Observed for the whole process: the observation is never removed.)
    static const bool deviceVolume = [] {
        // The current level is applied once here, because the observer below only hears later
        // changes.
        engine::audio_set_output_gain(static_cast<float>(platform::SystemVolume::level()));
        platform::NotificationCenter::defaultCenter().addObserver(
            platform::SystemVolume::kChangedNotification, nullptr, [](const platform::Notification&) {
                engine::audio_set_output_gain(static_cast<float>(platform::SystemVolume::level()));
            });
        return true;
    }();
    (void)deviceVolume;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<MediaEnginePlayer> self(new MediaEnginePlayer());
    self->core_->mp = engine::media_player_new(cachingOptions(mCahchType));
    // Set before the callbacks are attached: an event that copied an empty owner would be posted
    // and then dropped.
    self->bridge_->owner = self;
    engine::event_manager_t* em = engine::media_player_event_manager(self->core_->mp);
    for (int t : kStateEvents) em->attach(t, &MediaEnginePlayer::onEvent, self->bridge_.get());
    for (int t : kTimeEvents) em->attach(t, &MediaEnginePlayer::onEvent, self->bridge_.get());
    return self;
}

MediaEnginePlayer::~MediaEnginePlayer() {
    engine::event_manager_t* em = engine::media_player_event_manager(core_->mp);
    // Detach while bridge_ still exists, since the members are destroyed only after this body
    // ends.
    for (int t : kStateEvents) em->detach(t, &MediaEnginePlayer::onEvent, bridge_.get());
    for (int t : kTimeEvents) em->detach(t, &MediaEnginePlayer::onEvent, bridge_.get());
    worker_.reset();  // finishes a stop or pause still queued
}

// Engine threads: hand the event to the main thread, in the order sent.
void MediaEnginePlayer::onEvent(const engine::event_t* event, void* data) {
    auto* bridge = static_cast<Bridge*>(data);
    // Only the weak reference is copied on the engine's thread. It is locked on the main thread,
    // so a strong reference taken for delivery is also let go there.
    std::weak_ptr<MediaEnginePlayer> owner = bridge->owner;
    if (event->type == engine::MediaPlayerTimeChanged) {
        platform::RunLoop::main().post([owner] {
            if (auto self = owner.lock()) self->deliverTime();
        });
        return;
    }
    auto state = stateForEvent(*event);
    if (!state) return;
    // The event is read now and just this number travels to the main thread, so the posted task
    // does not depend on the event's lifetime.
    int64_t s = *state;
    platform::RunLoop::main().post([owner, s] {
        if (auto self = owner.lock()) self->deliverState(s);
    });
}

void MediaEnginePlayer::deliverState(int64_t state) {
    // Stored before the delegate is called, and also when there is none, so state() read inside
    // the callback already gives the new value.
    state_ = state;
    if (auto d = delegate_.lock()) {
        platform::Notification n;
        n.name = "MediaEnginePlayerStateChanged";
        n.sender = this;
        n.object = shared_from_this();
        d->mediaPlayerStateChanged(n);
    }
}

void MediaEnginePlayer::deliverTime() {
    if (auto d = delegate_.lock()) {
        platform::Notification n;
        n.name = "MediaEnginePlayerTimeChanged";
        n.sender = this;
        n.object = shared_from_this();
        d->mediaPlayerTimeChanged(n);
    }
}

void MediaEnginePlayer::setDelegate(std::weak_ptr<MediaEnginePlayerDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void MediaEnginePlayer::setDrawable(std::shared_ptr<engine::VideoSink> drawable) {
    engine::media_player_set_drawable(core_->mp, std::move(drawable));
}

void MediaEnginePlayer::setMediaURL(const std::string& url) { engine::media_player_set_media(core_->mp, url); }

void MediaEnginePlayer::setMediaPath(const std::string& path) { engine::media_player_set_media(core_->mp, path); }

void MediaEnginePlayer::play() {
    // Blocks the caller until the worker's queue is empty. A stop followed at once by play
    // therefore ends up playing.
    worker_->waitIdle();  // a stop or pause asked for earlier comes first
    engine::media_player_play(core_->mp);
}

void MediaEnginePlayer::pause() {
    // The task captures the Core and not this, so it needs nothing from the player object when it
    // runs.
    auto core = core_;
    worker_->async([core] { engine::media_player_set_pause(core->mp, 1); });
}

void MediaEnginePlayer::stop() {
    auto core = core_;
    worker_->async([core] { engine::media_player_stop(core->mp); });
}

void MediaEnginePlayer::restart() {
    auto core = core_;
    // Both calls sit in one task, so no other queued pause or stop can run between them.
    worker_->async([core] {
        engine::media_player_stop(core->mp);  // returns once the input is gone
        engine::media_player_play(core->mp);
    });
}

bool MediaEnginePlayer::isPlaying() { return engine::media_player_is_playing(core_->mp) != 0; }

int64_t MediaEnginePlayer::time() { return engine::media_player_get_time(core_->mp); }

void MediaEnginePlayer::setTime(int64_t ms) { engine::media_player_set_time(core_->mp, ms); }

double MediaEnginePlayer::getDuration() { return double(engine::media_player_get_length(core_->mp)); }

int32_t MediaEnginePlayer::getBps() { return engine::media_player_get_bps(core_->mp); }

int32_t MediaEnginePlayer::stopAudio() { return engine::media_player_stop_audio(core_->mp); }

std::string MediaEnginePlayer::absoluteTimeStamp() {
    return engine::absoluteTimeText(engine::media_player_get_absolute_time(core_->mp));
}

int MediaEnginePlayer::setVolume(int32_t volume) {
    // Remembered whatever the engine returns, as mute needs a level to go back to.
    mVolume = volume;
    return engine::audio_set_volume(core_->mp, volume);
}

// Muting leaves mVolume alone. After setVolume(80), mute(true) sends 0, volume() still says 80,
// and mute(false) sends 80 again; if setVolume was never called, unmuting sends the initial 50.
int MediaEnginePlayer::mute(bool muted) { return engine::audio_set_volume(core_->mp, muted ? 0 : mVolume); }

int64_t MediaEnginePlayer::networkCaching() { return engine::media_player_network_caching(core_->mp); }
int64_t MediaEnginePlayer::fileCaching() { return engine::media_player_file_caching(core_->mp); }
// A borrowed pointer: the Core keeps ownership and releases it.
engine::media_player_t* MediaEnginePlayer::enginePlayer() { return core_->mp; }
