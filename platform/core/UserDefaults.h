#pragma once
// Keyed values kept across starts: texts, numbers, flags, dictionaries,
// lists, bytes (and so archived records). Kept in one JSON file under the
// data folder, written whole or not at all and readable only by the user.
// Saved on synchronize(), shortly after a change, and at exit. A missing or
// corrupt file gives empty defaults (the corrupt file is kept aside).
// Usable from any thread.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"

namespace platform {

class UserDefaults {
public:
    // The general defaults ("defaults.json" in the data folder).
    static UserDefaults& standard();
    // The secure store ("secure.json"): the user's token, recovery token and
    // personal information live here, apart from the general defaults.
    static UserDefaults& secure();

    explicit UserDefaults(std::string fileName);
    ~UserDefaults();

    // The stored value, or null when there is none. Bytes come back as
    // {"$bytes": base64}; use data() for them.
    Json object(const std::string& key);
    bool has(const std::string& key);
    std::string string(const std::string& key);  // "" unless a text is stored
    long long integer(const std::string& key);   // numbers and numeric texts
    double real(const std::string& key);
    bool boolean(const std::string& key);
    std::optional<Bytes> data(const std::string& key);
    std::vector<std::string> keys();

    // The registration domain: values that object() gives for keys with
    // nothing stored. They are never written to the file and last until the
    // process ends; has() does not see them.
    void registerDefaults(const Json& values);

    void set(const std::string& key, Json value);  // null removes
    void setString(const std::string& key, const std::string& value) { set(key, value); }
    void setInteger(const std::string& key, long long value) { set(key, value); }
    void setDouble(const std::string& key, double value) { set(key, value); }
    void setBool(const std::string& key, bool value) { set(key, value); }
    void setData(const std::string& key, const Bytes& value);
    void remove(const std::string& key);
    void removeAll();

    // Writes the file now; false when it could not be written.
    bool synchronize();
    // Forgets what is in memory and reads the file again (a new start).
    void reload();
    std::string path() const;

    // Saves every instance (at exit and when the application ends).
    static void synchronizeAll();

private:
    void loadLocked();
    void changedLocked();
    std::string fileName_;
    std::mutex mutex_;
    Json values_;
    Json registered_ = Json::object();
    bool loaded_ = false;
    bool dirty_ = false;
    bool saveScheduled_ = false;
    unsigned long long version_ = 0;
};

}  // namespace platform
