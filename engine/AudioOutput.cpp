#include "engine/Internal.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include <sys/stat.h>

#include <string>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {

// The device's output level every player's sound is scaled by.
std::atomic<float> gOutputGain{1.0f};
std::mutex sdlAudioLock;
int sdlAudioUsers = 0;

bool initAudioSubsystem() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SDL_AudioDeviceID openDevice(SDL_AudioSpec* have) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued audio
    return SDL_OpenAudioDevice(nullptr, 0, &want, have, 0);
}
}  // namespace

// A machine with no sound card and no sound server.
static bool noSoundAtAll() {
    if (std::getenv("PULSE_SERVER")) return false;
    struct stat st {};
    if (stat("/dev/snd", &st) == 0) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime) {
        std::string dir(runtime);
        if (stat((dir + "/pulse/native").c_str(), &st) == 0 || stat((dir + "/pipewire-0").c_str(), &st) == 0)
            return false;
    }
    return true;
}

namespace {
// Whether the outputs are silent from now on, and the one line that says
// why (a missing sound card is said once a run, not at every video).
bool gSilent = false;
void goSilent(const std::string& why) {
    if (gSilent) return;
    gSilent = true;
    platform::logInfo("no sound device (" + why + "): videos play without sound");
}
}  // namespace

std::unique_ptr<audio_output_t> audio_output_t::New() {
    std::lock_guard<std::mutex> l(sdlAudioLock);
    std::unique_ptr<audio_output_t> aout(new audio_output_t());
    aout->rate_ = 48000;
    aout->channels_ = 2;
    if (!gSilent) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver && std::string(driver) == "dummy") goSilent("the dummy driver");
        // (nothing to open: not tried, so the sound libraries do not
        // complain on the console either)
        else if (!driver && noSoundAtAll()) goSilent("no sound card");
    }
    if (gSilent) return aout;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID dev = initAudioSubsystem() ? openDevice(&have) : 0;
    if (dev == 0) {
        // No device: silent outputs keep the timing without sound.
        goSilent(SDL_GetError());
        if (SDL_WasInit(SDL_INIT_AUDIO) && sdlAudioUsers == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return aout;
    }
    ++sdlAudioUsers;
    aout->dev_ = dev;
    aout->rate_ = have.freq > 0 ? have.freq : 48000;
    SDL_PauseAudioDevice(dev, 0);
    return aout;
}

mtime_t audio_output_t::QueuedUs() {
    if (dev_) {
        const uint32_t queued = SDL_GetQueuedAudioSize(dev_);
        return mtime_t(queued / (size_t(channels_) * sizeof(int16_t))) * 1000000 / rate_;
    }
    if (silentLeft_ >= 0) return silentLeft_;
    return std::max<mtime_t>(0, silentEnd_ - mdate());
}

audio_output_t::~audio_output_t() {
    std::lock_guard<std::mutex> l(sdlAudioLock);
    if (dev_) {
        SDL_CloseAudioDevice(dev_);
        --sdlAudioUsers;
    }
}

void audio_output_t::Play(const int16_t* samples, int frames, mtime_t date, input_clock_t* clock,
                          const std::function<bool()>& cancelled) {
    if (frames <= 0) return;
    const size_t bytesPerFrame = size_t(channels_) * sizeof(int16_t);
    mtime_t sys_date = VLC_TS_INVALID;
    // Samples appended now start after what is queued: append them when
    // they are due within that time (plus a little).
    for (;;) {
        if (cancelled && cancelled()) return;
        if (clock->IsPaused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        sys_date = clock->ToSystem(date);
        if (sys_date == VLC_TS_INVALID) return;  // clock reset
        mtime_t now = mdate();
        if (sys_date > now + 20000000) return;  // a broken date: dropped
        mtime_t queuedUs = QueuedUs();
        mtime_t early = sys_date - now - queuedUs - 50000;
        if (early <= 0) break;
        // One sleep per buffer (buffers last about 21 ms), with stop and
        // pause looked at again at least every 30 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<mtime_t>(early, 30000)));
    }
    if (sys_date < mdate() - 40000) return;  // too late: the picture went ahead
    if (!dev_) {
        // Silent: the samples play out in their time.
        silentEnd_ = std::max(silentEnd_, mdate()) + mtime_t(frames) * 1000000 / rate_;
        return;
    }
    // A device that does not consume (no sound hardware) must not grow the
    // queue without end.
    if (SDL_GetQueuedAudioSize(dev_) > uint32_t(rate_ * bytesPerFrame)) SDL_ClearQueuedAudio(dev_);
    const float vol = volume_.load() * gOutputGain.load();
    const size_t n = size_t(frames) * size_t(channels_);
    if (vol == 1.0f) {
        SDL_QueueAudio(dev_, samples, uint32_t(n * sizeof(int16_t)));
        return;
    }
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float v = float(samples[i]) * vol;
        scratch_[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
    SDL_QueueAudio(dev_, scratch_.data(), uint32_t(n * sizeof(int16_t)));
}

void audio_output_t::Flush() {
    if (dev_) SDL_ClearQueuedAudio(dev_);
    silentEnd_ = 0;
    if (silentLeft_ > 0) silentLeft_ = 0;
}

void audio_output_t::Pause(bool paused) {
    if (dev_) {
        SDL_PauseAudioDevice(dev_, paused ? 1 : 0);
    } else if (paused && silentLeft_ < 0) {
        silentLeft_ = std::max<mtime_t>(0, silentEnd_ - mdate());
    } else if (!paused && silentLeft_ >= 0) {
        silentEnd_ = mdate() + silentLeft_;
        silentLeft_ = -1;
    }
}

void audio_output_t::SetVolume(float volume) { volume_.store(std::max(0.0f, volume)); }

// ---------------------------------------------------------------- input resource

input_resource_t::~input_resource_t() = default;

audio_output_t* input_resource_t::RequestAout() {
    std::lock_guard<std::mutex> l(lock);
    if (!p_aout_) p_aout_ = audio_output_t::New();
    if (p_aout_ && !b_aout_busy_) {
        b_aout_busy_ = true;
        p_aout_->SetVolume(volume_);
        return p_aout_.get();
    }
    // The resource's own output is in use: an extra one.
    auto extra = audio_output_t::New();
    if (extra) extra->SetVolume(volume_);
    return extra.release();
}

void input_resource_t::PutAout(audio_output_t* aout) {
    if (!aout) return;
    std::lock_guard<std::mutex> l(lock);
    if (aout == p_aout_.get()) {
        if (p_input_ && p_input_->b_audio_stopped.load()) {
            msg_Dbg("resource", "force stop audio output");
            p_aout_.reset();
        } else {
            msg_Dbg("resource", "keeping audio output");
            p_aout_->Flush();
        }
        b_aout_busy_ = false;
    } else {
        msg_Dbg("resource", "destroying extra audio output");
        delete aout;
    }
}

void input_resource_t::SetInput(input_thread_t* input) {
    std::lock_guard<std::mutex> l(lock);
    p_input_ = input;
}

input_thread_t* input_resource_t::Input() {
    std::lock_guard<std::mutex> l(lock);
    return p_input_;
}

void input_resource_t::SetVolume(float volume) {
    std::lock_guard<std::mutex> l(lock);
    volume_ = volume;
    if (p_aout_) p_aout_->SetVolume(volume);
}

bool input_resource_t::HasAout() {
    std::lock_guard<std::mutex> l(lock);
    return p_aout_ != nullptr;
}

void input_resource_PutAout(input_resource_t* resource, audio_output_t* aout) {
    if (resource) resource->PutAout(aout);
    else delete aout;
}

void input_resource_stop_audio(input_resource_t* resource) {
    if (!resource) return;
    input_thread_t* input = resource->Input();
    if (!input) return;
    input->b_audio_stopped.store(true);
    input_DecoderDeleteAudio(input);
}

void audio_set_output_gain(float gain) { gOutputGain.store(std::clamp(gain, 0.0f, 1.0f)); }

}  // namespace engine
