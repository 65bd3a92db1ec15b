/*
 * Holds keyed JSON values in memory, reads their file on first use and writes it back from a
 * serial queue. Access to stored values takes mutex_ and calls loadLocked() first; a change then
 * goes through changedLocked(), which marks the values dirty and queues a save. synchronize() does
 * the writing for the queue, for direct callers and for the exit handler, which reaches the
 * instances through a shared list. Methods ending in Locked expect the caller to hold mutex_.
 */
#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Utf8.h"

namespace platform {
namespace {

std::mutex gInstancesMutex;
std::vector<UserDefaults*>& instances() {
    static std::vector<UserDefaults*> v;
    return v;
}

SerialQueue& saveQueue() {
    static SerialQueue* q = new SerialQueue("defaults-save");
    return *q;
}

void saveAllAtExit() { UserDefaults::synchronizeAll(); }

}  // namespace

UserDefaults& UserDefaults::standard() {
    // Allocated and not deleted, so the instance is still there when the exit handler saves it.
    static UserDefaults* d = new UserDefaults("defaults.json");
    return *d;
}

UserDefaults& UserDefaults::secure() {
    static UserDefaults* d = new UserDefaults("secure.json");
    return *d;
}

UserDefaults::UserDefaults(std::string fileName) : fileName_(std::move(fileName)) {
    std::lock_guard<std::mutex> lock(gInstancesMutex);
    // The list exists before the exit handler is registered, so it is
    // destroyed after the handler has run.
    instances().push_back(this);
    // Guarded by gInstancesMutex, so the handler is registered once however many instances are
    // made.
    static bool registered = false;
    if (!registered) {
        std::atexit(saveAllAtExit);
        registered = true;
    }
}

UserDefaults::~UserDefaults() {
    // A save queued for this instance must not outlive it.
    saveQueue().waitIdle();
    // The queue is idle by now, so this is one more try for changes that an earlier failed save
    // left dirty.
    synchronize();
    std::lock_guard<std::mutex> lock(gInstancesMutex);
    auto& v = instances();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::string UserDefaults::path() const { return joinPath(Paths::dataDir(), fileName_); }

void UserDefaults::loadLocked() {
    if (loaded_) return;
    // Set before reading, so a missing or unreadable file is not tried again on each access;
    // reload() clears it.
    loaded_ = true;
    values_ = Json::object();
    std::string file = path();
    auto text = readFile(file);
    if (!text) return;
    auto parsed = jsonParse(*text);
    if (!parsed || !parsed->is_object()) {
        logWarning("defaults: " + file + " is unreadable; starting with empty defaults (kept as .corrupt)");
        // Moved aside while mutex_ is still held, before a later save can write a new file over
        // it.
        std::rename(file.c_str(), (file + ".corrupt").c_str());
        return;
    }
    values_ = std::move(*parsed);
}

Json UserDefaults::object(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = values_.find(key);
    if (it != values_.end()) return *it;
    // Reached when nothing is stored under the key, so a stored value hides the registered one.
    auto registered = registered_.find(key);
    return registered == registered_.end() ? Json() : *registered;
}

void UserDefaults::registerDefaults(const Json& values) {
    if (!values.is_object()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = values.begin(); it != values.end(); ++it) registered_[it.key()] = it.value();
}

bool UserDefaults::has(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    return values_.contains(key);
}

std::string UserDefaults::string(const std::string& key) {
    Json v = object(key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

long long UserDefaults::integer(const std::string& key) { return jsonInt(object(key)); }
double UserDefaults::real(const std::string& key) { return jsonDouble(object(key)); }

bool UserDefaults::boolean(const std::string& key) {
    Json v = object(key);
    if (v.is_string()) return jsonInt(v) != 0 || v == "YES" || v == "true";
    return jsonInt(v) != 0;
}

std::optional<Bytes> UserDefaults::data(const std::string& key) {
    Json v = object(key);
    // Reads back the wrapper that setData() stores; a plain text under the key gives nullopt.
    const Json* b = jsonFind(v, "$bytes");
    if (!b || !b->is_string()) return std::nullopt;
    return base64Decode(b->get<std::string>());
}

std::vector<std::string> UserDefaults::keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    std::vector<std::string> out;
    for (auto& [k, v] : values_.items()) out.push_back(k);
    return out;
}

void UserDefaults::set(const std::string& key, Json value) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    // Setting what is already stored changes nothing and writes nothing: the
    // start-up stores the same tables on every launch, and a write ends in
    // an fsync that can hold the caller (often the main thread) for long.
    auto current = values_.find(key);
    // Null means removal, so it changes nothing when the key is absent; another value changes
    // nothing when it equals the stored one.
    if (value.is_null() ? current == values_.end() : current != values_.end() && *current == value) return;
    if (value.is_null()) {
        values_.erase(key);
    } else {
        values_[key] = std::move(value);
    }
    changedLocked();
}

void UserDefaults::setData(const std::string& key, const Bytes& value) {
    set(key, Json{{"$bytes", base64Encode(value)}});
}

void UserDefaults::remove(const std::string& key) { set(key, nullptr); }

void UserDefaults::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    values_ = Json::object();
    changedLocked();
}

void UserDefaults::changedLocked() {
    dirty_ = true;
    ++version_;
    // One queued save covers a burst of changes, because synchronize() takes the values as they
    // are when it runs.
    if (saveScheduled_) return;
    saveScheduled_ = true;
    // Saved shortly after a change, off the caller's thread.
    saveQueue().async([this] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared before the write, so a change made during the write queues another save.
            // Cleared afterwards, such a change would be missing from the file with no save to
            // follow.
            saveScheduled_ = false;
        }
        synchronize();
    });
}

bool UserDefaults::synchronize() {
    // One writer at a time, each writing the newest values.
    static std::mutex writeMutex;
    // Taken before mutex_, which is held just to copy the text and again to settle dirty_; other
    // threads can read and set values during the slow file write.
    std::lock_guard<std::mutex> writeLock(writeMutex);
    std::string text;
    unsigned long long version;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!loaded_ || !dirty_) return true;
        // A text that is not UTF-8 (taken before it was made valid) is
        // written with U+FFFD: one bad value never stops the rest from
        // being saved.
        text = jsonDumpReplacing(values_, true);
        version = version_;
    }
    if (!writeFileAtomic(path(), text, 0600)) {
        logError("defaults: cannot write " + path());
        // dirty_ stays set, so the next synchronize() tries again.
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // If the text was taken at version 5 and a set() made it 6 during the write, the file is
    // already behind and dirty_ must stay set.
    if (version_ == version) dirty_ = false;
    return true;
}

void UserDefaults::reload() {
    // Lets queued saves finish first, so recent changes reach the file before memory is dropped.
    saveQueue().waitIdle();
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    dirty_ = false;
    values_ = Json();
    // Registered defaults go too, as in a new process, and have to be registered again.
    registered_ = Json::object();
}

void UserDefaults::synchronizeAll() {
    std::vector<UserDefaults*> all;
    {
        std::lock_guard<std::mutex> lock(gInstancesMutex);
        // Works on a copy, so gInstancesMutex is not held while files are written.
        all = instances();
    }
    for (auto* d : all) d->synchronize();
}

}  // namespace platform
