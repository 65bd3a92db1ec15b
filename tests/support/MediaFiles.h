#pragma once
// Test media made with the ffmpeg program, once per test program, into a
// folder of its temporary data folder.

#include <string>

namespace kqtest {

// The folder the program's media go to.
const std::string& mediaDir();
// Runs ffmpeg with `args` (quiet); true on success.
bool ffmpeg(const std::string& args);
// A file in mediaDir() made by `args` ("-i ... OUT", OUT standing for the
// path) the first time it is asked for; "" when ffmpeg fails. One name, one
// recipe: a program asks for a name always with the same arguments.
std::string makeMedia(const std::string& name, const std::string& args);

}  // namespace kqtest
