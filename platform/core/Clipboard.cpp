/*
 * Sends the clipboard calls through a switchable table of three functions, one table backed by SDL
 * and one by a string in memory. The choice is an atomic pointer, read afresh on each call, so a
 * switch takes effect from the next call.
 */
#include "platform/core/Clipboard.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

#include "platform/core/Utf8.h"

namespace platform {

namespace {

std::mutex gMutex;
std::string gText;

// Each function takes the lock itself, and text returns a copy, so a caller never holds a
// reference into gText.
const Clipboard::Functions kInProcess = {
    [] {
        std::lock_guard<std::mutex> lock(gMutex);
        return !gText.empty();
    },
    [] {
        std::lock_guard<std::mutex> lock(gMutex);
        return gText;
    },
    [](const std::string& text) {
        std::lock_guard<std::mutex> lock(gMutex);
        gText = text;
    },
};

const Clipboard::Functions kDesktop = {
    [] { return SDL_HasClipboardText() == SDL_TRUE; },
    [] {
        char* t = SDL_GetClipboardText();
        // SDL hands over a buffer the caller must release with SDL_free, so the text is copied
        // first.
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    },
    [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
};

std::atomic<const Clipboard::Functions*> gUsed{&kInProcess};

}  // namespace

const Clipboard::Functions& Clipboard::desktop() { return kDesktop; }
const Clipboard::Functions& Clipboard::inProcess() { return kInProcess; }
void Clipboard::use(const Functions& functions) { gUsed = &functions; }

bool Clipboard::hasText() { return gUsed.load()->hasText(); }
// What another program copied may be Latin-1 or a piece of a binary file:
// it comes as valid UTF-8, ill-formed bytes as U+FFFD.
std::string Clipboard::text() { return validUtf8(gUsed.load()->text()); }
void Clipboard::setText(const std::string& text) { gUsed.load()->setText(text); }

}  // namespace platform
