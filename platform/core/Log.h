#pragma once
// Debug text to the console (standard error). Never pass a secret here.

#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view message);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }
// Messages below `level` are dropped. The first level comes from KQ_LOG:
// debug, info (the default, also for an unknown name), warning, error or
// quiet (the same as error).
void setLogLevel(LogLevel level);
// Whether messages of `level` are shown: a message whose text is costly to
// build (a dump of outside data) is built only then.
bool logEnabled(LogLevel level);

}  // namespace platform
