#pragma once
// Text got ready to be drawn before a frame needs it.

#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace platform {

// On a later pass of the main run loop (the idle time while an answer is
// awaited), lays out `characters` in each of `fonts` and draws them once at
// the screen's scale, off the screen: the fonts (and those that stand in for
// characters they lack) are matched, and the glyphs drawn are kept by the
// font caches, so that the frame that first shows text in those fonts does
// neither for those characters.
void prepareTextDrawing(std::vector<Font> fonts, std::string characters);

}  // namespace platform
