#pragma once
// The push-notification kit: registration for remote messages, set-up with
// the application key, the device token, alias and tags, and the delivery of
// messages to the application.
//
// The stand-in (LocalPushKit) takes its messages from a local folder, the
// inbox (setting "push.inboxDir", by default <data dir>/push-inbox): once the
// kit is set up, a run-loop timer looks into it every "push.pollInterval"
// seconds and hands every "*.json" file holding a JSON object to the
// application, as the phone hands over a remote message's payload, oldest
// name first; the file is then removed. The files are read off the main
// thread, at most "push.maxMessagesPerLook" files and "push.maxBytesPerLook"
// bytes a look (the rest waits for the next look), and each is handed over
// as soon as it is read. A file that is not a JSON object (or nests deeper than the JSON
// bound, or is larger than kMaxMessageBytes, which is not read) is moved to
// the inbox's "rejected" folder, always a real folder; only regular files
// are read, and a link is never followed (it is moved to "rejected" as it
// is; an inbox that is itself a link is not read). "rejected" keeps only the
// newest "push.maxRejectedFiles" files within "push.maxRejectedBytes". Writers put a message in
// place whole (write "x.json.part", then rename it to "x.json").
//
// A message whose "aps" holds "content-available" 1 asks for a background
// fetch: it goes to the fetch handler with a completion, which the
// application calls with what the fetch brought (the stand-in records it as
// "fetchCompleted"); every other message, and that one while no fetch
// handler is set, goes to the message handler.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

class PushKit {
public:
    // Result codes of the alias and tags completion.
    static constexpr int kResultOK = 0;
    static constexpr int kResultNotSetUp = 6001;
    static constexpr int kResultInvalidTags = 6002;
    static constexpr int kResultInvalidAlias = 6003;
    // Message types of the registration (alert 4 + sound 2 = 6).
    static constexpr int kTypeBadge = 1;
    static constexpr int kTypeSound = 2;
    static constexpr int kTypeAlert = 4;

    using Tags = std::optional<std::set<std::string>>;
    using Alias = std::optional<std::string>;
    using AliasCompletion = std::function<void(int resultCode, Tags tags, Alias alias)>;
    using MessageHandler = std::function<void(const Json& userInfo)>;
    enum class FetchResult { NewData, NoData, Failed };
    using FetchCompletion = std::function<void(FetchResult result)>;
    using FetchMessageHandler = std::function<void(const Json& userInfo, const FetchCompletion& completion)>;
    using DeviceTokenHandler = std::function<void(const Bytes& token)>;

    virtual ~PushKit() = default;

    static PushKit& shared();
    static void setShared(std::shared_ptr<PushKit> kit);

    virtual void registerForRemoteNotificationTypes(int types, const Json& categories) = 0;
    virtual void setupWithOption(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                                 bool apsForProduction) = 0;
    virtual void registerDeviceToken(const Bytes& token) = 0;
    // Sets the device's tags and alias (nothing: leave as they are). The
    // completion runs on the main thread on a later pass.
    virtual void setTags(Tags tags, Alias alias, AliasCompletion completion) = 0;
    // The application passes a received message back to the kit.
    virtual void handleRemoteNotification(const Json& userInfo) = 0;

    // Where the system's reports go: the device token after registration and
    // the remote messages (the application delegate's side).
    virtual void setDeviceTokenHandler(DeviceTokenHandler handler) = 0;
    virtual void setMessageHandler(MessageHandler handler) = 0;
    virtual void setFetchMessageHandler(FetchMessageHandler handler) = 0;
    // Whether a message asks for a background fetch ("aps" "content-available" 1).
    static bool asksForFetch(const Json& userInfo);
};

class LocalPushKit : public PushKit {
public:
    LocalPushKit();
    ~LocalPushKit() override;

    void registerForRemoteNotificationTypes(int types, const Json& categories) override;
    void setupWithOption(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                         bool apsForProduction) override;
    void registerDeviceToken(const Bytes& token) override;
    void setTags(Tags tags, Alias alias, AliasCompletion completion) override;
    void handleRemoteNotification(const Json& userInfo) override;
    void setDeviceTokenHandler(DeviceTokenHandler handler) override;
    void setMessageHandler(MessageHandler handler) override;
    void setFetchMessageHandler(FetchMessageHandler handler) override;

    // The largest message file read from the inbox; a larger one is moved
    // to "rejected" unread.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    // Looks into the inbox now (the timer does this on its own): the files
    // are read on a worker and their messages handed over on a later pass
    // of the main run loop. Nothing while a look is under way.
    void pollInbox();
    std::string inboxDir() const;
    bool isSetUp() const { return setUp_; }
    const Alias& alias() const { return alias_; }
    const Tags& tags() const { return tags_; }

    // The device token this machine reports (from the installation's vendor id).
    static Bytes localDeviceToken();

    KitCallLog& log() { return log_; }

private:
    struct InboxLook;
    static InboxLook listInbox(const std::string& path, size_t most);
    void deliver(const std::string& name, Json userInfo);
    // Hands a message to its handler; false (nothing done) while it has none.
    bool handOver(const Json& userInfo);
    KitCallLog log_;
    bool setUp_ = false;
    Alias alias_;
    Tags tags_;
    std::shared_ptr<Timer> timer_;
    MessageHandler messageHandler_;
    FetchMessageHandler fetchHandler_;
    DeviceTokenHandler tokenHandler_;
    std::deque<Json> undelivered_;
    bool looking_ = false;
    bool lookedOnce_ = false;
    bool inboxLinked_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
