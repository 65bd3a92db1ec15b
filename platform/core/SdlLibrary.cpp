// SDL2 is opened when the program first needs it, not when it starts.
//
// A headless run needs no window and, until a video plays sound, no audio;
// linked in, SDL2 brings some 35 shared libraries of its own (X11, Wayland,
// the sound servers) that the loader would map and relocate before main.
// The program therefore does not link it: the functions the window host and
// the media engine call are defined here, each forwarding to SDL's own,
// found with dlsym in the library opened on the first call. The definitions
// are checked against SDL's headers, so a changed signature fails to compile.
//
// Where SDL2 cannot be opened every function answers as SDL does on a
// failure, and SDL_GetError says why: the window host reports that it
// cannot open a window, the media engine plays without sound.

#include <string>
#include <type_traits>

#include <SDL.h>
// The window's system information as a declaration only (none of the
// window systems' own headers).
#define SDL_PROTOTYPES_ONLY
#include <SDL_syswm.h>
#undef SDL_PROTOTYPES_ONLY

#include "platform/core/LazyLibrary.h"

namespace {

constexpr const char* kSoname = "libSDL2-2.0.so.0";

const platform::LazyLibrary& library() {
    static const platform::LazyLibrary opened(kSoname, platform::LogLevel::Warning);  // once, by the first caller
    return opened;
}

void* symbol(const char* name) { return library().symbol(name); }

// What a function answers when SDL is missing: SDL's own failure values.
template <typename R>
R unavailable() {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_pointer_v<R> || std::is_enum_v<R> || std::is_unsigned_v<R>) return R{};
    else return static_cast<R>(-1);
}

}  // namespace

extern "C" {

const char* SDL_GetError(void) {
    static const auto real = reinterpret_cast<decltype(&::SDL_GetError)>(symbol("SDL_GetError"));
    if (!real) return library().error().empty() ? "SDL2 lacks SDL_GetError" : library().error().c_str();
    return real();
}

// Start-up, hints and events.
KQ_LAZY_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
KQ_LAZY_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
KQ_LAZY_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
KQ_LAZY_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
KQ_LAZY_FORWARD(void, SDL_free, (void* mem), (mem))
KQ_LAZY_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
KQ_LAZY_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
KQ_LAZY_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
KQ_LAZY_FORWARD(Uint32, SDL_RegisterEvents, (int count), (count))
KQ_LAZY_FORWARD(void, SDL_StartTextInput, (void), ())
KQ_LAZY_FORWARD(void, SDL_StopTextInput, (void), ())
KQ_LAZY_FORWARD(void, SDL_SetTextInputRect, (const SDL_Rect* rect), (rect))
KQ_LAZY_FORWARD(char*, SDL_GetClipboardText, (void), ())
KQ_LAZY_FORWARD(SDL_bool, SDL_HasClipboardText, (void), ())
KQ_LAZY_FORWARD(int, SDL_SetClipboardText, (const char* text), (text))

// The window and its drawing.
KQ_LAZY_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                (title, x, y, w, h, flags))
KQ_LAZY_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
KQ_LAZY_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
KQ_LAZY_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
KQ_LAZY_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
KQ_LAZY_FORWARD(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
KQ_LAZY_FORWARD(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
KQ_LAZY_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
KQ_LAZY_FORWARD(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
KQ_LAZY_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
KQ_LAZY_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
                (window, index, flags))
KQ_LAZY_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
KQ_LAZY_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                (renderer, format, access, w, h))
KQ_LAZY_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
KQ_LAZY_FORWARD(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                (texture, rect, pixels, pitch))
KQ_LAZY_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
KQ_LAZY_FORWARD(int, SDL_RenderCopy,
                (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst),
                (renderer, texture, src, dst))
KQ_LAZY_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
KQ_LAZY_FORWARD(int, SDL_RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h), (renderer, w, h))
KQ_LAZY_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                (renderer, r, g, b, a))

// Audio.
KQ_LAZY_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
KQ_LAZY_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
                (device, capture, desired, obtained, changes))
KQ_LAZY_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
KQ_LAZY_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause), (dev, pause))
KQ_LAZY_FORWARD(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len), (dev, data, len))
KQ_LAZY_FORWARD(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))
KQ_LAZY_FORWARD(void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID dev), (dev))

}  // extern "C"
