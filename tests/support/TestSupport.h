#pragma once
// Shared by every test program: a temporary data folder per program, the
// virtual clock, the time zone pinned to Asia/Shanghai, a seeded random.

#include <string>

namespace kqtest {

// The service addresses of the unit tests, answered in-process by the
// table URL loader (platform/net/TableURLLoader.h); nothing listens there.
constexpr const char* kApiBase = "http://127.0.0.1:9/api/";
constexpr const char* kLogBase = "http://127.0.0.1:9/logapi/";

// The program's temporary data folder (removed at exit).
const std::string& dataDir();
// A new empty folder under the data folder.
std::string makeTempDir(const std::string& name);
// The source tree's root (tests read fixtures from it).
std::string sourceDir();
// The folder, made when missing, for pictures the tests keep to be looked at:
// artifacts/ (with `sub` below it) in the build folder.
std::string artifactsDir(const std::string& sub = "");
// Clears the defaults and the run loop between tests.
void resetState();

}  // namespace kqtest
