#include "platform/kits/PushKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

namespace {
std::shared_ptr<PushKit>& sharedSlot() {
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

PushKit& PushKit::shared() { return *sharedSlot(); }

void PushKit::setShared(std::shared_ptr<PushKit> kit) {
    sharedSlot() = kit ? std::move(kit) : std::make_shared<LocalPushKit>();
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

void LocalPushKit::setupWithOption(const Json& launchOptions, const std::string& appKey,
                                   const std::string& channel, bool apsForProduction) {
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
    RunLoop::main().post([this, alive, code, tags = std::move(tags), alias = std::move(alias),
                          completion = std::move(completion)] {
        if (alive.expired()) return;
        log_.record("setTagsCompletion", {{"resultCode", code}});
        if (completion) completion(code, tags, alias);
    });
}

void LocalPushKit::handleRemoteNotification(const Json& userInfo) {
    log_.record("handleRemoteNotification", {{"userInfo", userInfo}});
}

void LocalPushKit::setDeviceTokenHandler(DeviceTokenHandler handler) { tokenHandler_ = std::move(handler); }

void LocalPushKit::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
    // Messages that came before anyone listened are handed over now, in order.
    while (messageHandler_ && !undelivered_.empty()) {
        Json next = std::move(undelivered_.front());
        undelivered_.pop_front();
        messageHandler_(next);
    }
}

std::string LocalPushKit::inboxDir() const {
    std::string dir = Settings::shared().string(keys::kPushInboxDir);
    return dir.empty() ? joinPath(Paths::dataDir(), "push-inbox") : dir;
}

void LocalPushKit::deliver(const Json& userInfo) {
    log_.record("deliverMessage", {{"userInfo", userInfo}});
    if (messageHandler_) {
        messageHandler_(userInfo);
    } else {
        undelivered_.push_back(userInfo);
    }
}

namespace {
namespace fs = std::filesystem;

// The bytes of an inbox file: a regular file reached without following a
// link (a link could lead anywhere, a pipe would never end); nothing else.
std::optional<std::string> readInboxFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        char buffer[16384];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
        }
        if (n == 0) text = std::move(bytes);
    }
    ::close(fd);
    return text;
}

// The inbox's "rejected" folder, a real folder: a link or a file in its
// place is taken away first (the link itself, never what it points at).
std::optional<fs::path> rejectedFolder(const fs::path& inbox) {
    fs::path folder = inbox / "rejected";
    std::error_code ec;
    auto status = fs::symlink_status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) fs::remove(folder, ec);
    if (!makeDirectories(folder.string())) return std::nullopt;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return std::nullopt;
    return folder;
}
}  // namespace

void LocalPushKit::pollInbox() {
    if (!setUp_) return;
    std::error_code ec;
    fs::path inbox = inboxDir();
    std::vector<fs::path> files;
    for (fs::directory_iterator it(inbox, ec), end; !ec && it != end; it.increment(ec)) {
        // Regular files only; a link is never followed out of the inbox.
        if (it->symlink_status(ec).type() != fs::file_type::regular) {
            if (it->is_symlink(ec) && it->path().extension() == ".json") {
                // The link itself goes aside; what it points at stays untouched.
                auto rejected = rejectedFolder(inbox);
                std::error_code moved;
                if (rejected) fs::rename(it->path(), *rejected / it->path().filename(), moved);
                if (!rejected || moved) fs::remove(it->path(), moved);
                logWarning("push: " + it->path().filename().string() + " is a link; moved to rejected/");
            }
            continue;
        }
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = readInboxFile(file);
        if (!text) continue;
        auto payload = jsonParse(*text);
        if (payload && payload->is_object()) {
            fs::remove(file, ec);
            deliver(*payload);
        } else {
            auto rejected = rejectedFolder(inbox);
            if (rejected) fs::rename(file, *rejected / file.filename(), ec);
            if (!rejected || ec) fs::remove(file, ec);
            logWarning("push: " + file.filename().string() +
                       " is not a JSON object (or nests too deep); moved to rejected/");
        }
    }
}

}  // namespace platform
