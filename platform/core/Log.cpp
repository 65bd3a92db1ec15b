/*
 * Writes messages at or above a shared level to standard error, one line each. The level is
 * atomic, so it is checked without taking the mutex, which guards only the printing.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {
LogLevel initialLevel() {
    const char* env = std::getenv("KQ_LOG");
    if (!env) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(env, "error") == 0 || std::strcmp(env, "quiet") == 0) return LogLevel::Error;
    return LogLevel::Info;  // "info", and anything unknown
}
std::atomic<LogLevel> gLevel{initialLevel()};
std::mutex gLogMutex;
}  // namespace

void setLogLevel(LogLevel level) { gLevel = level; }

bool logEnabled(LogLevel level) { return level >= gLevel.load(); }

void log(LogLevel level, std::string_view message) {
    if (level < gLevel.load()) return;
    // Indexed by the enum's value, so the order must match LogLevel.
    static const char* names[] = {"debug", "info", "warning", "error"};
    std::lock_guard<std::mutex> lock(gLogMutex);
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

}  // namespace platform
