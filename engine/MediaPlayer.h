#pragma once
// The engine's media player: one media at a time, played by an input with
// its own threads; play, pause, stop, time, length, volume; events through
// its event manager. Events are sent on the engine's threads (or on the
// caller's, for stop); a listener must not call the player from inside an
// event callback, it hands the event to its own thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/VideoSink.h"

namespace engine {

enum event_type_e {
    MediaPlayerMediaChanged = 0x100,
    MediaPlayerNothingSpecial,
    MediaPlayerOpening,    // 258
    MediaPlayerBuffering,  // 259
    MediaPlayerPlaying,    // 260
    MediaPlayerPaused,     // 261
    MediaPlayerStopped,    // 262
    MediaPlayerForward,
    MediaPlayerBackward,
    MediaPlayerEndReached,        // 265
    MediaPlayerEncounteredError,  // 266
    MediaPlayerTimeChanged,       // 267
    MediaPlayerPositionChanged,   // 268
    MediaPlayerSeekableChanged,
    MediaPlayerPausableChanged,
    MediaPlayerTitleChanged,
    MediaPlayerSnapshotTaken,
    MediaPlayerLengthChanged,  // 273
    MediaPlayerVout,
    MediaPlayerInfoUpdate = 2048,
};

enum state_t { NothingSpecial = 0, Opening, Buffering, Playing, Paused, Stopped, Ended, Error };

struct event_t {
    int type = 0;
    void* p_obj = nullptr;
    union {
        struct {
            float new_cache;
        } media_player_buffering;
        struct {
            int64_t new_time;
        } media_player_time_changed;
        struct {
            float new_position;
        } media_player_position_changed;
        struct {
            int64_t new_length;
        } media_player_length_changed;
        struct {
            int64_t type;
            int64_t value;
        } media_player_info_update;
    } u{};
};

using event_callback_t = void (*)(const event_t* event, void* user_data);

class event_manager_t {
public:
    explicit event_manager_t(void* obj) : obj_(obj) {}
    void register_event_type(int type);
    // 0 on success, -1 for an event type the manager does not know.
    int attach(int type, event_callback_t cb, void* user_data);
    // Waits for a callback in progress on another thread.
    void detach(int type, event_callback_t cb, void* user_data);
    void send(event_t* event);

private:
    struct Listener {
        int type;
        event_callback_t cb;
        void* data;
    };
    void* obj_;
    std::recursive_mutex lock_;
    std::vector<int> types_;
    std::vector<Listener> listeners_;
};

struct media_player_t;

// Options: "--network-caching=<ms>" and "--file-caching=<ms>" (the engine's
// buffering amounts for network addresses and local files).
media_player_t* media_player_new(const std::vector<std::string>& options);
void media_player_release(media_player_t* mp);
event_manager_t* media_player_event_manager(media_player_t* mp);
int64_t media_player_network_caching(media_player_t* mp);
int64_t media_player_file_caching(media_player_t* mp);

// An http, https or rtmp address, an absolute file path or a file:// address.
void media_player_set_media(media_player_t* mp, const std::string& mrl);
void media_player_set_drawable(media_player_t* mp, std::shared_ptr<VideoSink> sink);

int media_player_play(media_player_t* mp);
void media_player_set_pause(media_player_t* mp, int do_pause);
void media_player_stop(media_player_t* mp);
int media_player_is_playing(media_player_t* mp);
state_t media_player_get_state(media_player_t* mp);
int64_t media_player_get_time(media_player_t* mp);  // ms, -1 without input
void media_player_set_time(media_player_t* mp, int64_t ms);
int64_t media_player_get_length(media_player_t* mp);  // ms, -1 without input
int audio_get_volume(media_player_t* mp);
int audio_set_volume(media_player_t* mp, int volume);  // percent, 100 = unchanged
// The device's output level (0 to 1, 1 at start) that scales the sound of
// every player of the process, on top of each player's own volume.
void audio_set_output_gain(float gain);

// Local files are opened only under these folders, for every player of the
// process (any folder while none are set). Symbolic links are resolved
// before the test.
void set_allowed_folders(const std::vector<std::string>& folders);

int64_t media_player_get_absolute_time(media_player_t* mp);
int32_t media_player_get_bps(media_player_t* mp);
int media_player_stop_audio(media_player_t* mp);

// The last error of the calling thread ("No active input"), or null.
const char* errmsg();
void clearerr();

}  // namespace engine
