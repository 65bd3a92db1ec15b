/*
 * Implements the player's public functions on top of an input that is created by play and closed
 * by stop, release or a change of media. The input reports through its "intf-event" variable, and
 * a callback turns each report into a stored state and an event for the listeners. input_lock
 * guards the current input for its whole use, while media_lock covers only the address and
 * drawable that the next play will read. State and volume are atomics, so reading them never waits
 * for an input to close.
 */
#include "engine/MediaPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/Internal.h"

namespace engine {

// ---------------------------------------------------------------- errors

namespace {
// Holds the pointer, not a copy of the text, so seterr needs strings that live for the whole
// program, such as literals. Being thread-local, it shows a caller only errors from its own calls.
thread_local const char* lastError = nullptr;
void seterr(const char* msg) { lastError = msg; }
}  // namespace

const char* errmsg() { return lastError; }
void clearerr() { lastError = nullptr; }

// ---------------------------------------------------------------- event manager

void event_manager_t::register_event_type(int type) {
    std::lock_guard<std::recursive_mutex> l(lock_);
    // Registering a type twice leaves one entry.
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) types_.push_back(type);
}

int event_manager_t::attach(int type, event_callback_t cb, void* user_data) {
    std::lock_guard<std::recursive_mutex> l(lock_);
    // Types must be registered first: attach refuses an unknown one, or a null callback, with -1.
    if (!cb || std::find(types_.begin(), types_.end(), type) == types_.end()) return -1;
    listeners_.push_back({type, cb, user_data});
    return 0;
}

void event_manager_t::detach(int type, event_callback_t cb, void* user_data) {
    std::lock_guard<std::recursive_mutex> l(lock_);
    // Removes one match at most, so a listener attached twice needs two detaches.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Listener& x) { return x.type == type && x.cb == cb && x.data == user_data; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void event_manager_t::send(event_t* event) {
    event->p_obj = obj_;
    // Delivery holds the lock, so a detach waits for a callback in progress.
    std::lock_guard<std::recursive_mutex> l(lock_);
    // Callbacks run from a copy because the lock is recursive: one may attach or detach on this
    // thread, which would upset a loop over listeners_. A listener detached by an earlier callback
    // of the same event is still called this once.
    std::vector<Listener> copy;
    for (auto& x : listeners_)
        if (x.type == event->type) copy.push_back(x);
    for (auto& x : copy) x.cb(event, x.data);
}

// ---------------------------------------------------------------- media player

struct media_player_t {
    media_player_t() : em(this) {}

    std::mutex input_lock;  // the player's input lock
    std::shared_ptr<input_thread_t> input;
    // Outlives the single inputs: each play hands the same resource to its new input, so a volume
    // can be set while nothing plays.
    std::shared_ptr<input_resource_t> resource = std::make_shared<input_resource_t>();
    event_manager_t em;
    std::mutex media_lock;
    std::string mrl;
    std::shared_ptr<VideoSink> drawable;
    int64_t network_caching = 1000;
    int64_t file_caching = 300;
    std::atomic<int> state{NothingSpecial};
    std::atomic<int> volume{100};
};

namespace {

void send_simple(media_player_t* mp, int type) {
    event_t e;
    e.type = type;
    mp->em.send(&e);
}

// Runs on whichever thread set "intf-event". The event value only says what changed; the figures
// are read back from the input's variables.
void input_event_changed(media_player_t* mp, input_thread_t* input, int64_t event) {
    switch (event) {
        case INPUT_EVENT_STATE: {
            int64_t s = input->vars.getOr("state", INIT_S);
            switch (s) {
                case OPENING_S:
                    // The state is stored before the event goes out, so a listener that reacts to
                    // it reads the new state.
                    mp->state = Opening;
                    send_simple(mp, MediaPlayerOpening);
                    break;
                case PLAYING_S:
                    mp->state = Playing;
                    send_simple(mp, MediaPlayerPlaying);
                    break;
                case PAUSE_S:
                    mp->state = Paused;
                    send_simple(mp, MediaPlayerPaused);
                    break;
                case END_S:
                    mp->state = Ended;
                    send_simple(mp, MediaPlayerEndReached);
                    break;
                case ERROR_S:
                    mp->state = Error;
                    send_simple(mp, MediaPlayerEncounteredError);
                    break;
                default: break;
            }
            break;
        }
        case INPUT_EVENT_CACHE: {
            event_t e;
            e.type = MediaPlayerBuffering;
            // A fill of 0.42 is sent as 42; values outside 0 to 1 are clamped first. The player's
            // state stays as it was.
            e.u.media_player_buffering.new_cache = float(std::clamp(input->f_cache.load(), 0.0, 1.0) * 100.0);
            mp->em.send(&e);
            break;
        }
        case INPUT_EVENT_POSITION: {
            event_t e;
            e.type = MediaPlayerTimeChanged;
            e.u.media_player_time_changed.new_time = input->vars.getOr("time", 0);
            mp->em.send(&e);
            event_t p;
            p.type = MediaPlayerPositionChanged;
            // The variable counts in millionths: 250000 is sent as 0.25.
            p.u.media_player_position_changed.new_position = float(input->vars.getOr("position", 0)) / 1e6f;
            mp->em.send(&p);
            break;
        }
        case INPUT_EVENT_LENGTH: {
            event_t e;
            e.type = MediaPlayerLengthChanged;
            e.u.media_player_length_changed.new_length = input->vars.getOr("length", 0);
            mp->em.send(&e);
            break;
        }
        case INPUT_EVENT_INFO_UPDATE: {
            int64_t s = 0;
            // Passed on only while the input's own state is playing; at other times the update is
            // dropped.
            if (!input->vars.getInteger("state", &s) || s != PLAYING_S) break;
            event_t e;
            e.type = MediaPlayerInfoUpdate;
            e.u.media_player_info_update.type = input->vars.getOr("info-update-type", 0);
            e.u.media_player_info_update.value = input->vars.getOr("info-update-value", 0);
            mp->em.send(&e);
            break;
        }
        default: break;
    }
}

// Stops and closes the player's input (input lock held).
void release_input(media_player_t* mp) {
    // Moving the pointer out leaves the player without an input at once, and the local copy keeps
    // the object alive until input_Close has returned.
    std::shared_ptr<input_thread_t> input = std::move(mp->input);
    if (!input) return;
    input_Close(input.get());
}

// Accepts exactly name=number. For "--file-caching=300" n is 14, opt[14] is the '=' and the digits
// start at 15; "300ms" is refused because the parse stops before the end. On refusal *value is
// untouched, so the defaults stand.
bool parse_option(const std::string& opt, const char* name, int64_t* value) {
    size_t n = std::strlen(name);
    if (opt.compare(0, n, name) != 0 || opt.size() <= n || opt[n] != '=') return false;
    char* end = nullptr;
    long long v = std::strtoll(opt.c_str() + n + 1, &end, 10);
    if (!end || *end != '\0') return false;
    *value = v;
    return true;
}

}  // namespace

media_player_t* media_player_new(const std::vector<std::string>& options) {
    auto* mp = new media_player_t;
    for (const auto& o : options) {
        int64_t v;
        if (parse_option(o, "--network-caching", &v)) mp->network_caching = v;
        else if (parse_option(o, "--file-caching", &v)) mp->file_caching = v;
    }
    // Listeners can attach only to the types listed here, so a new event type has to be added too.
    for (int t : {MediaPlayerMediaChanged, MediaPlayerNothingSpecial, MediaPlayerOpening, MediaPlayerBuffering,
                  MediaPlayerPlaying, MediaPlayerPaused, MediaPlayerStopped, MediaPlayerForward, MediaPlayerBackward,
                  MediaPlayerEndReached, MediaPlayerEncounteredError, MediaPlayerTimeChanged,
                  MediaPlayerPositionChanged, MediaPlayerSeekableChanged, MediaPlayerPausableChanged,
                  MediaPlayerTitleChanged, MediaPlayerSnapshotTaken, MediaPlayerLengthChanged, MediaPlayerVout})
        mp->em.register_event_type(t);
    mp->em.register_event_type(MediaPlayerInfoUpdate);
    return mp;
}

void media_player_release(media_player_t* mp) {
    if (!mp) return;
    {
        // The input goes first, since its callback holds a bare pointer to the player. The inner
        // scope frees the lock before the delete destroys it.
        std::lock_guard<std::mutex> l(mp->input_lock);
        release_input(mp);
    }
    delete mp;
}

event_manager_t* media_player_event_manager(media_player_t* mp) { return &mp->em; }
int64_t media_player_network_caching(media_player_t* mp) { return mp->network_caching; }
int64_t media_player_file_caching(media_player_t* mp) { return mp->file_caching; }

void media_player_set_media(media_player_t* mp, const std::string& mrl) {
    {
        std::lock_guard<std::mutex> l(mp->input_lock);
        release_input(mp);
    }
    {
        std::lock_guard<std::mutex> l(mp->media_lock);
        mp->mrl = mrl;
    }
    // Reset after the old input is closed, so the new media doesn't start out with the state of
    // the last one.
    mp->state = NothingSpecial;
    send_simple(mp, MediaPlayerMediaChanged);
}

void media_player_set_drawable(media_player_t* mp, std::shared_ptr<VideoSink> sink) {
    std::lock_guard<std::mutex> l(mp->media_lock);
    mp->drawable = std::move(sink);
}

int media_player_play(media_player_t* mp) {
    std::lock_guard<std::mutex> l(mp->input_lock);
    if (mp->input) {
        // A live input is only resumed, which makes play after pause carry on from the same place.
        if (!mp->input->b_dead.load()) {
            input_SetPaused(mp->input.get(), false);
            return 0;
        }
        release_input(mp);  // ended or failed: play again from the start
    }
    std::string mrl;
    std::shared_ptr<VideoSink> sink;
    {
        // Taken inside input_lock; keep this order wherever both are needed. The copies let
        // set_media and set_drawable go on while the input is created.
        std::lock_guard<std::mutex> m(mp->media_lock);
        mrl = mp->mrl;
        sink = mp->drawable;
    }
    if (mrl.empty()) return -1;
    std::string target;
    bool network = false;
    if (!input_CheckMrl(mrl, &target, &network)) network = false;  // refused by the input itself
    // Milliseconds to microseconds: the default 1000 for network becomes 1000000, and 300 for
    // files becomes 300000.
    mtime_t delay = (network ? mp->network_caching : mp->file_caching) * 1000;
    std::shared_ptr<input_thread_t> input(input_Create(mrl, delay, mp->resource, sink));
    input_thread_t* raw = input.get();
    // Captures the bare pointer because the input owns this callback; a shared_ptr here would make
    // the input keep itself alive.
    raw->vars.addCallback("intf-event", [mp, raw](const std::string&, int64_t v) { input_event_changed(mp, raw, v); });
    mp->resource->SetInput(raw);
    mp->input = input;
    // Started last, with callback, resource and mp->input in place, so the first events find
    // everything set up.
    input_Start(raw);
    return 0;
}

void media_player_set_pause(media_player_t* mp, int do_pause) {
    std::lock_guard<std::mutex> l(mp->input_lock);
    if (!mp->input || mp->input->b_dead.load()) return;
    input_SetPaused(mp->input.get(), do_pause != 0);
}

void media_player_stop(media_player_t* mp) {
    // Read before the input closes, so the choice rests on the state at the call. Stopping a
    // stopped player sends no second event.
    int state = mp->state.load();
    {
        std::lock_guard<std::mutex> l(mp->input_lock);
        release_input(mp);
    }
    if (state != Stopped) {
        mp->state = Stopped;
        send_simple(mp, MediaPlayerStopped);
    }
}

int media_player_is_playing(media_player_t* mp) {
    int s = mp->state.load();
    return s == Playing || s == Buffering;
}

state_t media_player_get_state(media_player_t* mp) { return state_t(mp->state.load()); }

namespace {
// Returns a shared reference, so the caller can read variables after the lock is freed even if
// another thread closes the input meanwhile.
std::shared_ptr<input_thread_t> hold_input(media_player_t* mp) {
    std::lock_guard<std::mutex> l(mp->input_lock);
    if (!mp->input) seterr("No active input");
    return mp->input;
}
}  // namespace

int64_t media_player_get_time(media_player_t* mp) {
    // Held throughout, unlike in hold_input's callers, so the input can't be closed while its
    // output is being asked.
    std::lock_guard<std::mutex> l(mp->input_lock);
    if (!mp->input) {
        seterr("No active input");
        return -1;
    }
    input_thread_t* input = mp->input.get();
    es_out_t* out = input->p_es_out.load();
    int64_t t = out ? EsOutStreamTimeMs(out) : -1;
    // Without an output, or with no valid time from it, the last "time" variable stands in.
    if (t < 0) return input->vars.getOr("time", 0);
    int64_t length = input->vars.getOr("length", 0);
    // Kept within a known length: 60200 in a 60000 ms media gives 60000. A length of 0 sets no
    // limit.
    return length > 0 ? std::min(t, length) : t;
}

void media_player_set_time(media_player_t* mp, int64_t ms) {
    std::lock_guard<std::mutex> l(mp->input_lock);
    if (!mp->input) {
        seterr("No active input");
        return;
    }
    input_SetTime(mp->input.get(), ms);
}

int64_t media_player_get_length(media_player_t* mp) {
    auto input = hold_input(mp);
    if (!input) return -1;
    return input->vars.getOr("length", 0);
}

int audio_get_volume(media_player_t* mp) { return mp->volume.load(); }

int audio_set_volume(media_player_t* mp, int volume) {
    if (volume < 0) return -1;
    mp->volume = volume;
    // 100 becomes a factor of 1.0 and 150 becomes 1.5; there is no upper limit here.
    mp->resource->SetVolume(float(volume) / 100.0f);
    return 0;
}

int64_t media_player_get_absolute_time(media_player_t* mp) {
    auto input = hold_input(mp);
    if (!input) return -1;
    int64_t v = 0;
    // An input without the variable gives 0, which tells it apart from -1 for no input.
    if (!input->vars.getInteger("absolute_time", &v)) return 0;
    return v;
}

int32_t media_player_get_bps(media_player_t* mp) {
    auto input = hold_input(mp);
    if (!input) return -1;
    int64_t v = 0;
    if (!input->vars.getInteger("kelvo_bps", &v)) return 0;
    // Keeps the low 32 bits and reads them as signed, so 4294967295 comes back as -1.
    return int32_t(uint32_t(uint64_t(v) & 0xffffffffu));
}

void set_allowed_folders(const std::vector<std::string>& folders) { input_SetAllowedFolders(folders); }

int media_player_stop_audio(media_player_t* mp) {
    // Keeps this from overlapping a play or stop that is changing the input.
    std::lock_guard<std::mutex> l(mp->input_lock);
    input_resource_stop_audio(mp->resource.get());
    return 0;
}

}  // namespace engine
