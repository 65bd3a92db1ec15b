#pragma once
// The media engine binding's player object: one engine media player with
// its own caching options, its events handed to the main thread in the
// order sent and reported to one listener, and the byte rate, absolute
// time, audio stop, duration and volume operations.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/NotificationCenter.h"
#include "engine/MediaPlayer.h"
#include "engine/VideoSink.h"

class MediaEnginePlayer;

// Listener; the notification's object is the engine player object
// (std::shared_ptr<MediaEnginePlayer>). Called on the main thread.
class MediaEnginePlayerDelegate {
public:
    virtual ~MediaEnginePlayerDelegate() = default;
    virtual void mediaPlayerStateChanged(const platform::Notification& notification) {}
    virtual void mediaPlayerTimeChanged(const platform::Notification& notification) {}
};

class MediaEnginePlayer : public std::enable_shared_from_this<MediaEnginePlayer> {
public:
    // Player states reported to the listener.
    enum : int64_t {
        kStateStopped = 0,
        kStateOpening = 1,
        kStateBuffering = 2,
        kStateBufferingDone = 3,
        kStateEnded = 4,
        kStateError = 5,
        kStatePlaying = 6,
        kStatePaused = 7,
        kStateLatency = 8,
    };

    // Creates the object with its own engine player made with the caching
    // options of the process-wide cache type.
    static std::shared_ptr<MediaEnginePlayer> init();
    static void setCacheType(int32_t type);
    // "--network-caching=%ld" and "--file-caching=%ld" for a cache type.
    static std::vector<std::string> cachingOptions(int32_t type);
    // The state an engine event reports, if any.
    static std::optional<int64_t> stateForEvent(const engine::event_t& event);

    ~MediaEnginePlayer();
    MediaEnginePlayer(const MediaEnginePlayer&) = delete;
    MediaEnginePlayer& operator=(const MediaEnginePlayer&) = delete;

    void setDelegate(std::weak_ptr<MediaEnginePlayerDelegate> delegate);
    void setDrawable(std::shared_ptr<engine::VideoSink> drawable);
    void setMediaURL(const std::string& url);
    void setMediaPath(const std::string& path);

    // play runs on the calling thread, after any stop or pause still in
    // progress; stop and pause are carried out on a background thread.
    void play();
    void pause();
    void stop();
    // The latency restart: stop, then play once the stop has taken effect,
    // in that order on the background thread.
    void restart();
    bool isPlaying();

    int64_t state() const { return state_; }  // main thread
    int64_t time();                           // ms
    void setTime(int64_t ms);
    double getDuration();  // ms, -1 without an input
    int32_t getBps();
    int32_t stopAudio();
    std::string absoluteTimeStamp();
    int setVolume(int32_t volume);
    int mute(bool muted);
    int32_t volume() const { return mVolume; }

    int64_t networkCaching();
    int64_t fileCaching();
    engine::media_player_t* enginePlayer();

private:
    MediaEnginePlayer();
    struct Core;
    struct Bridge;
    static void onEvent(const engine::event_t* event, void* data);
    void deliverState(int64_t state);
    void deliverTime();

    std::shared_ptr<Core> core_;
    std::unique_ptr<Bridge> bridge_;
    std::weak_ptr<MediaEnginePlayerDelegate> delegate_;
    int64_t state_ = 0;
    int32_t mVolume = 50;
    std::unique_ptr<platform::SerialQueue> worker_;
    static std::atomic<int32_t> mCahchType;
};
