#include "platform/kits/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard* p = new Pasteboard();
    return *p;
}

void Pasteboard::setString(const std::string& text) {
    log_.record("setString", {{"text", text}});
    Writer writer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = text;
        writer = writer_;
    }
    if (writer) writer(text);
}

std::string Pasteboard::string() {
    Reader reader;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reader = reader_;
    }
    if (reader) {
        if (auto t = reader()) {
            std::lock_guard<std::mutex> lock(mutex_);
            text_ = *t;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

void Pasteboard::setBackend(Reader reader, Writer writer) {
    std::lock_guard<std::mutex> lock(mutex_);
    reader_ = std::move(reader);
    writer_ = std::move(writer);
}

}  // namespace platform
