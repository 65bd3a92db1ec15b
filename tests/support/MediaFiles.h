#pragma once
// Test media made with the ffmpeg program, once per test program, into a
// folder of its temporary data folder; and JPEG pictures made in memory.

#include <string>

#include "platform/ui/Color.h"

namespace kqtest {

// The folder the program's media go to.
const std::string& mediaDir();
// Runs ffmpeg with `args` (quiet); true on success.
bool ffmpeg(const std::string& args);
// A file in mediaDir() made by `args` ("-i ... OUT", OUT standing for the
// path) the first time it is asked for; "" when ffmpeg fails. One name, one
// recipe: a program asks for a name always with the same arguments.
std::string makeMedia(const std::string& name, const std::string& args);

// The bytes of a JPEG (libjpeg, quality 90) of `width` x `height` pixels:
// its left half `left`, its right half `right`; grey pictures take the
// colours' red value.
std::string jpegOfHalves(int width, int height, bool grey, platform::Color left, platform::Color right);

}  // namespace kqtest
