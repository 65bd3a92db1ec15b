#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "engine/Internal.h"
#include "platform/core/SettingBound.h"

namespace engine {

bool DemuxOpen(input_thread_t* input, const std::string& target, bool network);
void DemuxClose(input_thread_t* input);
int Demux(input_thread_t* input);
bool DemuxSeek(input_thread_t* input, int64_t ms);

// ---------------------------------------------------------------- addresses

namespace {
std::mutex allowedLock;
std::vector<std::string> allowedFolders;

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool percentDecode(const std::string& in, std::string* out) {
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%') {
            if (i + 2 >= in.size()) return false;
            int h = hexValue(in[i + 1]), l = hexValue(in[i + 2]);
            if (h < 0 || l < 0) return false;
            char c = char(h * 16 + l);
            if (c == '\0') return false;
            out->push_back(c);
            i += 2;
        } else {
            out->push_back(in[i]);
        }
    }
    return true;
}

bool localFileAllowed(const std::string& path, std::string* resolved) {
    if (path.empty() || path[0] != '/') return false;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return false;
    std::string r(real);
    free(real);
    struct stat st {};
    if (stat(r.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::lock_guard<std::mutex> l(allowedLock);
    if (!allowedFolders.empty()) {
        bool inside = std::any_of(allowedFolders.begin(), allowedFolders.end(), [&](const std::string& prefix) {
            return r.size() > prefix.size() && r.compare(0, prefix.size(), prefix) == 0 && r[prefix.size()] == '/';
        });
        if (!inside) return false;
    }
    *resolved = r;
    return true;
}
}  // namespace

void input_SetAllowedFolders(std::vector<std::string> prefixes) {
    std::vector<std::string> cleaned;
    for (auto& p : prefixes) {
        char* real = realpath(p.c_str(), nullptr);
        std::string r = real ? std::string(real) : p;
        free(real);
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        if (!r.empty()) cleaned.push_back(r);
    }
    std::lock_guard<std::mutex> l(allowedLock);
    allowedFolders = std::move(cleaned);
}

bool input_CheckMrl(const std::string& mrl, std::string* target, bool* network) {
    std::string lo = lower(mrl.substr(0, std::min<size_t>(mrl.size(), 8)));
    if (lo.rfind("http://", 0) == 0 || lo.rfind("https://", 0) == 0 || lo.rfind("rtmp://", 0) == 0) {
        // No control characters or blanks in an address.
        if (std::any_of(mrl.begin(), mrl.end(), [](char c) { return uint8_t(c) <= 0x20 || c == 0x7f; })) return false;
        *target = mrl;
        *network = true;
        return true;
    }
    std::string path;
    if (lo.rfind("file://", 0) == 0) {
        std::string rest = mrl.substr(7);
        if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
        if (!percentDecode(rest, &path)) return false;
    } else {
        path = mrl;
    }
    std::string resolved;
    if (!localFileAllowed(path, &resolved)) return false;
    *target = "file:" + resolved;
    *network = false;
    return true;
}

// ---------------------------------------------------------------- input thread

input_limits_t input_limits_t::FromSettings() {
    using platform::settingBound;
    input_limits_t l;
    l.i_max_buffered = int64_t(settingBound("player.maxBufferedBytes"));
    l.i_max_playlist_bytes = int64_t(settingBound("player.maxPlaylistBytes"));
    l.i_max_playlist_entries = int64_t(settingBound("player.maxPlaylistEntries"));
    l.i_max_playlist_readings = int64_t(settingBound("player.maxPlaylistReadings"));
    l.i_max_playlist_read_bytes = int64_t(settingBound("player.maxPlaylistReadBytes"));
    l.i_max_playlists_named = int64_t(settingBound("player.maxPlaylistsNamed"));
    l.i_max_queued_bytes = int64_t(settingBound("player.maxQueuedBytes"));
    l.i_max_queued_packets = int64_t(settingBound("player.maxQueuedPackets"));
    l.f_stall_seconds = settingBound("player.stallSeconds");
    l.f_minimum_rate_percent = std::min(100.0, settingBound("player.minimumRatePercent"));
    l.f_minimum_bytes_per_second = settingBound("player.minimumBytesPerSecond");
    return l;
}

void input_thread_t::ReadFailed(const std::string& why) {
    if (b_stop_requested.load() || b_read_failed.exchange(true)) return;
    msg_Err("input", "the stream fails: %s", why.c_str());
}

double input_thread_t::MinimumBytesPerSecond() const {
    // A share of the stream's own rate, never below the fixed floor (a
    // stream that says nothing of its rate, or claims a tiny one).
    const double share = double(i_bit_rate.load()) / 8 * limits.f_minimum_rate_percent / 100;
    return std::max(limits.f_minimum_bytes_per_second, share);
}

input_thread_t::input_thread_t(std::string mrl, mtime_t pts_delay, std::shared_ptr<input_resource_t> resource,
                               std::shared_ptr<VideoSink> sink)
    : psz_mrl(std::move(mrl)),
      i_pts_delay(pts_delay),
      p_resource(std::move(resource)),
      p_sink(std::move(sink)),
      limits(input_limits_t::FromSettings()) {
    vars.create("state", INIT_S);
    vars.create("time", 0);
    vars.create("length", 0);
    vars.create("position", 0);  // millionths
    vars.create("can-seek", 0);
    vars.create("time-offset", 0);
    vars.create("absolute_time", 0);
    vars.create("kelvo_bps", 0);
    vars.create("info-update-type", 0);
    vars.create("info-update-value", 0);
    vars.create("intf-event", 0);
}

input_thread_t::~input_thread_t() = default;

void input_thread_t::SendEvent(int event) { vars.setInteger("intf-event", event); }

void input_thread_t::SetState(int state) {
    vars.setValue("state", state);
    SendEvent(INPUT_EVENT_STATE);
}

bool input_thread_t::Init() {
    std::string target;
    bool network = false;
    if (!input_CheckMrl(psz_mrl, &target, &network)) {
        msg_Err("input", "refused address (only http, https, rtmp and allowed local files are played)");
        return false;
    }
    p_es_out.store(input_EsOutNew(this, i_pts_delay));
    if (!DemuxOpen(this, target, network) || b_read_failed.load()) {
        if (!b_stop_requested.load()) msg_Err("input", "cannot open the stream");
        return false;
    }
    vars.setValue("can-seek", p_demux->b_can_seek ? 1 : 0);
    vars.setValue("length", p_demux->i_length_ms);
    SendEvent(INPUT_EVENT_LENGTH);
    return true;
}

void input_thread_t::UpdatePosition(bool force) {
    mtime_t now = mdate();
    if (!force && now - last_position_update < 250000) return;
    last_position_update = now;
    es_out_t* out = p_es_out.load();
    if (!out) return;
    int64_t t = EsOutStreamTimeMs(out);
    if (t < 0) return;
    int64_t length = vars.getOr("length", 0);
    if (length > 0) t = std::min(t, length);
    vars.setValue("time", t);
    vars.setValue("position", length > 0 ? t * 1000000 / length : 0);
    if (vars.getOr("state", INIT_S) == PLAYING_S) SendEvent(INPUT_EVENT_POSITION);
}

void input_thread_t::Seek(int64_t ms) {
    es_out_t* out = p_es_out.load();
    if (!out || !p_demux) return;
    if (ms < 0) ms = 0;
    // A stream that cannot seek (a server that answers every range with the
    // whole file) plays on from where it is: its demuxer would take the
    // seek and then fail the next read, ending the stream.
    if (!p_demux->b_can_seek) {
        msg_Warn("input", "the stream cannot seek; it plays on");
        return;
    }
    if (!DemuxSeek(this, ms)) {
        msg_Warn("input", "cannot seek to %lld ms", (long long)ms);
        return;
    }
    EsOutChangePosition(out);
    EsOutSetPreroll(out, ms * 1000 + VLC_TS_0);
    b_eof = false;
    vars.setValue("time", ms);
}

void input_thread_t::MainLoop() {
    es_out_t* out = p_es_out.load();
    bool paused = false;
    uint64_t drain_progress = 0;
    mtime_t drain_since = 0;
    // A paused input goes on reading until the picture of its place (the
    // start or a seek) is shown, so a seek while paused, or a start paused,
    // shows where it is (StillPending).
    for (;;) {
        int want;
        bool seek;
        int64_t seekMs;
        {
            std::unique_lock<std::mutex> l(control_lock);
            want = i_request_state;
            seek = b_seek_pending;
            seekMs = i_seek_ms;
            b_seek_pending = false;
            if (want == PAUSE_S && paused && !seek && !b_stop_requested.load() && !StillPending()) {
                control_cv.wait_for(l, std::chrono::milliseconds(50));
                continue;
            }
        }
        if (want == PAUSE_S && !paused) {
            paused = true;
            EsOutPause(out, true, mdate());
            SetState(PAUSE_S);
        } else if (want == PLAYING_S && paused) {
            paused = false;
            EsOutPause(out, false, mdate());
            if (b_cache_event_pending.exchange(false)) SendEvent(INPUT_EVENT_CACHE);
        }
        if (want == PLAYING_S && vars.getOr("state", INIT_S) == PAUSE_S) {
            bool started;
            {
                std::lock_guard<std::mutex> l(out->p_sys->lock);
                started = out->p_sys->b_buffering_done_once;
            }
            SetState(started ? PLAYING_S : OPENING_S);
        }
        if (seek) Seek(seekMs);
        if (seek || paused) drain_since = 0;
        // Pause test done: a stop request, or a read that failed, leaves at
        // once.
        if (b_stop_requested.load() || b_read_failed.load()) return;
        if (paused && !StillPending()) continue;

        es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mdate());
        // A clock waiting for a first picture that does not come. Not while
        // paused: the clock would stand at the place, where a first picture
        // later than it (one slow to decode on a busy machine, after a
        // skipped one) is never due; that picture starts the clock itself.
        if (mtime_t since = out->p_sys->clock.ArmedSince(); !paused && since && mdate() - since > 500000)
            out->p_sys->clock.StartArmedFallback(mdate());
        if (!b_eof) {
            if (EsOutWaitRoom(out, 100000)) {
                if (Demux(this) == 0) {
                    b_eof = true;
                    EsOutEof(out);
                }
            }
        } else {
            if (EsOutIsDrained(out)) {
                UpdatePosition(true);
                return;
            }
            // What is left may never play (dates a broken stream made up):
            // without progress for a while, the stream has ended.
            uint64_t progress = EsOutProgress(out);
            mtime_t now = mdate();
            if (progress != drain_progress || drain_since == 0) {
                drain_progress = progress;
                drain_since = now;
            } else if (now - drain_since > 3000000) {
                msg_Warn("input", "the end of the stream does not drain; ending");
                UpdatePosition(true);
                return;
            }
            std::unique_lock<std::mutex> l(control_lock);
            control_cv.wait_for(l, std::chrono::milliseconds(10));
        }
        UpdatePosition(false);
    }
}

bool input_thread_t::StillPending() {
    es_out_t* out = p_es_out.load();
    if (!out || b_eof) return false;
    // Counted by the output against its flushes, not as a number of
    // pictures taken after the seek: a picture of the place before, shown
    // just as the seek came, does not end the reading.
    return EsOutShownAtPlace(out) == 0;
}

void input_thread_t::Run() {
    SetState(OPENING_S);
    // The first input opens the media libraries here, off the caller's
    // thread.
    engineInit();
    // Dead before the last state goes out: a listener that plays again on
    // the end or the error gets a new input.
    if (!Init()) {
        b_dead.store(true);
        if (!b_stop_requested.load()) SetState(ERROR_S);
        SendEvent(INPUT_EVENT_DEAD);
        return;
    }
    MainLoop();
    b_dead.store(true);
    if (!b_stop_requested.load()) SetState(b_read_failed.load() ? ERROR_S : END_S);
    SendEvent(INPUT_EVENT_DEAD);
}

input_thread_t* input_Create(const std::string& mrl, mtime_t pts_delay, std::shared_ptr<input_resource_t> resource,
                             std::shared_ptr<VideoSink> sink) {
    return new input_thread_t(mrl, pts_delay, std::move(resource), std::move(sink));
}

int input_Start(input_thread_t* input) {
    input->thread = std::thread([input] {
        pthread_setname_np(pthread_self(), "kq-input");
        input->Run();
    });
    return 0;
}

void input_thread_t::WakeAll() {
    { std::lock_guard<std::mutex> l(control_lock); }
    control_cv.notify_all();
    if (es_out_t* out = p_es_out.load()) {
        { std::lock_guard<std::mutex> r(out->p_sys->room_lock); }
        out->p_sys->room_cv.notify_all();
        out->p_sys->clock.Wake();
    }
}

void input_Stop(input_thread_t* input) {
    if (!input) return;
    input->b_stop_requested.store(true);
    input->WakeAll();
}

void input_Close(input_thread_t* input) {
    if (!input) return;
    input_Stop(input);
    if (input->thread.joinable()) input->thread.join();
    es_out_t* out = input->p_es_out.exchange(nullptr);
    input_EsOutDelete(out);
    DemuxClose(input);
    if (input->p_resource && input->p_resource->Input() == input) input->p_resource->SetInput(nullptr);
    input->vars.clearCallbacks();
}

namespace {
// Wakes the input thread wherever it waits (controls, or room in the fifos).
void WakeInput(input_thread_t* input) {
    input->control_cv.notify_all();
    if (es_out_t* out = input->p_es_out.load()) {
        { std::lock_guard<std::mutex> r(out->p_sys->room_lock); }
        out->p_sys->room_cv.notify_all();
    }
}
}  // namespace

void input_SetPaused(input_thread_t* input, bool paused) {
    {
        std::lock_guard<std::mutex> l(input->control_lock);
        input->i_request_state = paused ? PAUSE_S : PLAYING_S;
    }
    WakeInput(input);
}

void input_SetTime(input_thread_t* input, int64_t ms) {
    {
        std::lock_guard<std::mutex> l(input->control_lock);
        input->b_seek_pending = true;
        input->i_seek_ms = ms;
    }
    WakeInput(input);
}

void input_SendABSTimeEvent(input_thread_t* input, int64_t time) {
    if (input) input->vars.setValue("absolute_time", time);
}

void input_SendInfoUpdate(input_thread_t* input, int64_t type, int64_t value) {
    if (!input) return;
    input->vars.setValue("info-update-type", type);
    input->vars.setValue("info-update-value", value);
    input->SendEvent(INPUT_EVENT_INFO_UPDATE);
}

void input_DecoderDeleteAudio(input_thread_t* input) {
    if (!input) return;
    es_out_sys_t* sys = input->p_es_out_sys.load();
    if (!sys) return;
    std::lock_guard<std::mutex> l(sys->lock);
    es_out_id_t* es = input->p_audio_es;
    if (es && es->p_dec) {
        input_DecoderDelete(es->p_dec);
        es->p_dec = nullptr;
    }
}

}  // namespace engine
