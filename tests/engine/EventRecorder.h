#pragma once
// An event recorder for the engine's media player.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/MediaPlayer.h"

namespace enginetest {

// Records the player's events.
class EventRecorder {
public:
    explicit EventRecorder(engine::media_player_t* mp);
    ~EventRecorder();
    // Stops recording (before the player is released).
    void detach();
    std::vector<int> types();
    std::vector<float> cacheValues();
    // Waits until an event of `type` was recorded (up to `seconds`).
    bool waitFor(int type, double seconds = 15);
    int count(int type);
    std::vector<std::pair<int64_t, int64_t>> infoUpdates();

private:
    static void onEvent(const engine::event_t* e, void* self);
    engine::media_player_t* mp_;
    bool attached_ = true;
    std::mutex lock_;
    std::condition_variable cv_;
    std::vector<int> types_;
    std::vector<float> caches_;
    std::vector<std::pair<int64_t, int64_t>> infos_;
};

}  // namespace enginetest
