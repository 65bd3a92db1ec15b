#include "platform/kits/PushKit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingBound.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

namespace {
std::shared_ptr<PushKit>& sharedPushKit() {
    static std::shared_ptr<PushKit> kit = std::make_shared<LocalPushKit>();
    return kit;
}

Json tagsJson(const PushKit::Tags& tags) {
    if (!tags) return nullptr;
    return Json(std::vector<std::string>(tags->begin(), tags->end()));
}

// Letters, digits and _!@#$&*+=.| ; at most 40 bytes (the forms the
// service's aliases take: the vendor id with "_" for "-").
bool validAlias(const std::string& alias) {
    if (alias.empty() || alias.size() > 40) return false;
    return std::all_of(alias.begin(), alias.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("_!@#$&*+=.|").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool validTag(const std::string& tag) { return !tag.empty() && tag.size() <= 40; }
}  // namespace

PushKit& PushKit::shared() { return *sharedPushKit(); }

void PushKit::setShared(std::shared_ptr<PushKit> kit) {
    sharedPushKit() = kit ? std::move(kit) : std::make_shared<LocalPushKit>();
}

LocalPushKit::LocalPushKit() = default;

LocalPushKit::~LocalPushKit() {
    *alive_ = false;
    if (timer_) timer_->invalidate();
}

Bytes LocalPushKit::localDeviceToken() {
    std::string hex;
    for (char c : Device::vendorIdentifier()) {
        if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    }
    Bytes token;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        token.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return token;
}

void LocalPushKit::registerForRemoteNotificationTypes(int types, const Json& categories) {
    log_.record("registerForRemoteNotificationTypes", {{"types", types}, {"categories", categories}});
    if (!Settings::shared().boolean(keys::kPushDeliverToken)) return;
    // The system answers a registration with the device token, later.
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive] {
        if (alive.expired()) return;
        Bytes token = localDeviceToken();
        log_.record("deliverDeviceToken", {{"token", base64Encode(token)}});
        if (tokenHandler_) tokenHandler_(token);
    });
}

void LocalPushKit::setupWithOption(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                                   bool apsForProduction) {
    log_.record("setupWithOption", {{"launchOptions", launchOptions},
                                    {"appKey", appKey},
                                    {"channel", channel},
                                    {"apsForProduction", apsForProduction}});
    if (appKey.empty()) {
        logWarning("push: set up without an application key; no messages will be taken");
        return;
    }
    setUp_ = true;
    makeDirectories(inboxDir());
    if (timer_) timer_->invalidate();
    double interval = std::max(0.05, Settings::shared().number(keys::kPushPollInterval));
    std::weak_ptr<bool> alive = alive_;
    timer_ = Timer::scheduled(interval, true, [this, alive](Timer&) {
        if (!alive.expired()) pollInbox();
    });
}

void LocalPushKit::registerDeviceToken(const Bytes& token) {
    log_.record("registerDeviceToken", {{"token", base64Encode(token)}});
}

void LocalPushKit::setTags(Tags tags, Alias alias, AliasCompletion completion) {
    log_.record("setTags", {{"tags", tagsJson(tags)}, {"alias", alias ? Json(*alias) : Json(nullptr)}});
    int code = kResultOK;
    if (!setUp_) {
        code = kResultNotSetUp;
    } else if (alias && !validAlias(*alias)) {
        code = kResultInvalidAlias;
    } else if (tags && (tags->size() > 100 || !std::all_of(tags->begin(), tags->end(), validTag))) {
        code = kResultInvalidTags;
    }
    if (code == kResultOK) {
        if (alias) alias_ = alias;
        if (tags) tags_ = tags;
    }
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post(
        [this, alive, code, tags = std::move(tags), alias = std::move(alias), completion = std::move(completion)] {
            if (alive.expired()) return;
            log_.record("setTagsCompletion", {{"resultCode", code}});
            if (completion) completion(code, tags, alias);
        });
}

void LocalPushKit::handleRemoteNotification(const Json& userInfo) {
    Json keys = Json::array();
    if (userInfo.is_object()) {
        for (auto it = userInfo.begin(); it != userInfo.end(); ++it) keys.push_back(it.key());
    }
    log_.record("handleRemoteNotification", {{"keys", std::move(keys)}});
}

void LocalPushKit::setDeviceTokenHandler(DeviceTokenHandler handler) { tokenHandler_ = std::move(handler); }

void LocalPushKit::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
    // Messages that came before anyone listened are handed over now, in order.
    while (!undelivered_.empty() && handOver(undelivered_.front())) undelivered_.pop_front();
}

void LocalPushKit::setFetchMessageHandler(FetchMessageHandler handler) { fetchHandler_ = std::move(handler); }

bool PushKit::asksForFetch(const Json& userInfo) {
    if (!userInfo.is_object()) return false;
    auto aps = userInfo.find("aps");
    if (aps == userInfo.end() || !aps->is_object()) return false;
    auto flag = aps->find("content-available");
    return flag != aps->end() && flag->is_number_integer() && flag->get<long long>() == 1;
}

bool LocalPushKit::handOver(const Json& userInfo) {
    if (fetchHandler_ && asksForFetch(userInfo)) {
        std::weak_ptr<bool> alive = alive_;
        fetchHandler_(userInfo, [this, alive](FetchResult result) {
            if (alive.expired()) return;
            const char* said = result == FetchResult::NewData  ? "newData"
                               : result == FetchResult::NoData ? "noData"
                                                               : "failed";
            log_.record("fetchCompleted", {{"result", said}});
        });
        return true;
    }
    if (!messageHandler_) return false;
    messageHandler_(userInfo);
    return true;
}

std::string LocalPushKit::inboxDir() const {
    std::string dir = Settings::shared().string(keys::kPushInboxDir);
    return dir.empty() ? joinPath(Paths::dataDir(), "push-inbox") : dir;
}

void LocalPushKit::deliver(const std::string& name, Json userInfo) {
    // The call log keeps which message came, not the message: it lives as
    // long as the program.
    log_.record("deliverMessage", {{"file", name}});
    if (!undelivered_.empty() || !handOver(userInfo)) undelivered_.push_back(std::move(userInfo));
}

namespace {

// An open folder, closed when the last holder lets go.
using FolderHandle = std::shared_ptr<int>;

FolderHandle holdFolder(int fd) {
    return FolderHandle(new int(fd), [](int* held) {
        ::close(*held);
        delete held;
    });
}

// The inbox's "rejected" folder, opened as a real folder: a link or a file
// in its place is taken away first (the link itself, never what it points
// at).
std::optional<FolderHandle> rejectedFolder(int inbox) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::mkdirat(inbox, "rejected", 0700);
        int fd = ::openat(inbox, "rejected", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) return holdFolder(fd);
        struct stat st {};
        if (::fstatat(inbox, "rejected", &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) break;
        ::unlinkat(inbox, "rejected", 0);
    }
    return std::nullopt;
}

// Moves a message to "rejected" as it is (removed when it cannot be moved).
void reject(int inbox, const std::string& name, const std::string& why, bool& rejectedAny) {
    rejectedAny = true;
    auto rejected = rejectedFolder(inbox);
    if (!rejected || ::renameat(inbox, name.c_str(), **rejected, name.c_str()) != 0) {
        ::unlinkat(inbox, name.c_str(), 0);
    }
    logWarning("push: " + name + " " + why + "; moved to rejected/");
}

// Keeps the newest `files` files of "rejected" (newest by when they were put
// there) within `bytes` bytes of the disk in all; the older ones are removed.
void pruneRejected(int inbox, size_t files, unsigned long long bytes) {
    auto rejected = rejectedFolder(inbox);
    if (!rejected) return;
    const int folder = **rejected;
    struct Entry {
        std::string name;
        struct timespec changed;
        unsigned long long size;
    };
    std::vector<Entry> entries;
    if (int listing = ::dup(folder); listing >= 0) {
        if (DIR* dir = ::fdopendir(listing)) {
            while (const dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..") continue;
                struct stat st {};
                if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
                // What the file takes on the disk: a sparse file counts as little.
                entries.push_back({std::move(name), st.st_ctim, static_cast<unsigned long long>(st.st_blocks) * 512});
            }
            ::closedir(dir);
        } else {
            ::close(listing);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
        if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec > b.changed.tv_nsec;
        return a.name > b.name;
    });
    // The newest ones that fit stay; from the first that does not, every
    // older one goes.
    unsigned long long kept = 0;
    size_t removed = 0;
    bool full = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        full = full || i >= files || kept + entries[i].size > bytes;
        if (!full) {
            kept += entries[i].size;
            continue;
        }
        if (::unlinkat(folder, entries[i].name.c_str(), 0) == 0) ++removed;
    }
    if (removed > 0) logInfo("push: " + std::to_string(removed) + " older refused messages removed from rejected/");
}

// The bytes of an inbox file: a regular file of at most the bound, reached
// without following a link (a link could lead anywhere, a pipe would never
// end). `tooLarge` tells a file past the bound, which is not read.
std::optional<std::string> readMessage(int inbox, const std::string& name, bool& tooLarge) {
    tooLarge = false;
    int fd = ::openat(inbox, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto text = readRegularFile(fd, LocalPushKit::kMaxMessageBytes, tooLarge);
    ::close(fd);
    return text;
}

}  // namespace

// What a look into the inbox found: the opened inbox folder, whether the
// inbox is a link (and was not read), and the oldest names of its messages.
struct LocalPushKit::InboxLook {
    FolderHandle folder;
    std::vector<std::string> names;  // oldest first, at most the look's count
    bool linked = false;
    bool rejected = false;  // something was moved to "rejected"
};

LocalPushKit::InboxLook LocalPushKit::listInbox(const std::string& path, size_t most) {
    InboxLook look;
    // The inbox itself is never followed if it is a link.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        look.linked = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        return look;
    }
    look.folder = holdFolder(fd);
    const int inbox = fd;

    // Only the `most` oldest names are kept, however many files there are.
    std::set<std::string> oldest;
    if (int listing = ::dup(inbox); listing >= 0) {
        if (DIR* dir = ::fdopendir(listing)) {
            while (const dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
                if (oldest.size() >= most && name > *oldest.rbegin()) continue;
                struct stat st {};
                if (::fstatat(inbox, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                if (S_ISLNK(st.st_mode)) {
                    // The link itself goes aside; what it points at stays untouched.
                    reject(inbox, name, "is a link", look.rejected);
                } else if (S_ISREG(st.st_mode)) {
                    oldest.insert(std::move(name));
                    if (oldest.size() > most) oldest.erase(std::prev(oldest.end()));
                }
            }
            ::closedir(dir);
        } else {
            ::close(listing);
        }
    }
    look.names.assign(oldest.begin(), oldest.end());
    return look;
}

void LocalPushKit::pollInbox() {
    if (!setUp_ || looking_) return;
    // Messages that came before anyone listened wait for a listener; no new
    // ones are taken meanwhile, so they stay one look's worth.
    if (!undelivered_.empty()) return;
    looking_ = true;
    std::weak_ptr<bool> alive = alive_;
    const auto most = static_cast<size_t>(settingBound(keys::kPushMaxMessagesPerLook));
    const auto budget = static_cast<unsigned long long>(settingBound(keys::kPushMaxBytesPerLook));
    const auto keepFiles = static_cast<size_t>(settingBound(keys::kPushMaxRejectedFiles));
    const auto keepBytes = static_cast<unsigned long long>(settingBound(keys::kPushMaxRejectedBytes));
    // "rejected" is trimmed at the first look (what earlier runs left) and
    // after every look that put something there.
    const bool firstLook = !lookedOnce_;
    lookedOnce_ = true;
    // Listing, reading and parsing stay off the main thread. Each message goes
    // to the main thread as soon as it is read, where it is handed over and
    // leaves the inbox; what is past the look's count or bytes waits for the
    // next look.
    dispatchGlobal([this, alive, most, budget, keepFiles, keepBytes, firstLook, path = inboxDir()] {
        auto look = std::make_shared<InboxLook>(listInbox(path, most));
        unsigned long long taken = 0;
        for (const auto& name : look->names) {
            if (alive.expired()) break;
            const int inbox = *look->folder;
            struct stat st {};
            if (::fstatat(inbox, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            const auto size = static_cast<unsigned long long>(st.st_size);
            // A file past the message bound is set aside unread below.
            if (size <= kMaxMessageBytes) {
                if (taken > 0 && taken + size > budget) break;
                taken += size;
            }
            bool tooLarge = false;
            auto text = readMessage(inbox, name, tooLarge);
            if (tooLarge) {
                reject(inbox, name, "is larger than " + std::to_string(kMaxMessageBytes) + " bytes", look->rejected);
                continue;
            }
            if (!text) continue;
            // The sender's texts may hold bytes that are not UTF-8: they
            // come in as U+FFFD, so the message is read and nothing stored
            // from it holds them.
            auto payload = jsonParse(validUtf8(*text));
            text.reset();
            if (!payload || !payload->is_object()) {
                reject(inbox, name, "is not a JSON object (or nests too deep)", look->rejected);
                continue;
            }
            dispatchMain(
                [this, alive, folder = look->folder, name, message = std::make_shared<Json>(std::move(*payload))] {
                    if (alive.expired()) return;
                    // Gone from the inbox as it is handed over.
                    ::unlinkat(*folder, name.c_str(), 0);
                    deliver(name, std::move(*message));
                });
        }
        if (look->folder && (look->rejected || firstLook)) pruneRejected(*look->folder, keepFiles, keepBytes);
        dispatchMain([this, alive, linked = look->linked] {
            if (alive.expired()) return;
            looking_ = false;
            if (linked && !inboxLinked_) {
                logWarning("push: the inbox " + inboxDir() + " is a link; it is not read");
            }
            inboxLinked_ = linked;
        });
    });
}

}  // namespace platform
