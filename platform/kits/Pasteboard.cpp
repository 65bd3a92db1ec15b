/*
 * Passes text to and from the desktop clipboard, recording writes but not reads; the shared
 * instance is never destroyed.
 */
#include "platform/kits/Pasteboard.h"

#include "platform/core/Clipboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard* p = new Pasteboard();
    return *p;
}

void Pasteboard::setString(const std::string& text) {
    log_.record("setString", {{"text", text}});
    Clipboard::setText(text);
}

std::string Pasteboard::string() { return Clipboard::text(); }

}  // namespace platform
