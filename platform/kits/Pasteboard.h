#pragma once
// The general pasteboard. The desktop host connects it to the desktop's
// clipboard; without it (headless, tests) the text stays in the program.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/kits/KitCallLog.h"

namespace platform {

class Pasteboard {
public:
    static Pasteboard& general();

    void setString(const std::string& text);
    // The text on the pasteboard; "" when none.
    std::string string();

    // The desktop clipboard (set by the host): a reader and a writer.
    using Reader = std::function<std::optional<std::string>()>;
    using Writer = std::function<void(const std::string&)>;
    void setBackend(Reader reader, Writer writer);

    KitCallLog& log() { return log_; }

private:
    std::mutex mutex_;
    std::string text_;
    Reader reader_;
    Writer writer_;
    KitCallLog log_;
};

}  // namespace platform
