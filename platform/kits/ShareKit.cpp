/*
 * Plays the part of the sharing and login kit on the desktop, recording calls in a log and
 * answering them from settings. A share or login does its work at once, notices and files
 * included, and settles on a response code; answerLater then delivers the response through the
 * main run loop. The set-up calls belong first, because handleOpenURL compares against the ids and
 * the redirect address they stored. login fills the account table that account and getUserInfo
 * read, so those two find nothing before a successful login.
 */
#include "platform/kits/ShareKit.h"

#include <cstdio>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/KitNotice.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

namespace {
// The one owner of the shared kit, built on first use. It returns a reference to the pointer
// itself so that setShared can replace the kit in place.
std::shared_ptr<ShareKit>& sharedSlot() {
    static std::shared_ptr<ShareKit> kit = std::make_shared<LocalShareKit>();
    return kit;
}

// Both WeChat targets depend on the same application, as do the two QQ targets below. Sina belongs
// to neither group, so targetPresent lets it through and login refuses it.
bool isWechat(const std::string& p) { return p == ShareKit::kWechatSession || p == ShareKit::kWechatTimeline; }
bool isQQ(const std::string& p) { return p == ShareKit::kQQ || p == ShareKit::kQzone; }

// The platform's name in a notice.
std::string platformTitle(const std::string& p) {
    if (p == ShareKit::kWechatSession) return "微信好友";
    if (p == ShareKit::kWechatTimeline) return "微信朋友圈";
    if (p == ShareKit::kQQ) return "QQ好友";
    if (p == ShareKit::kQzone) return "QQ空间";
    if (p == ShareKit::kSina) return "新浪微博";
    // An unknown name is shown as it stands.
    return p;
}

Json platformJson(const SharePlatformData& d) {
    Json j = {{"url", d.url}, {"title", d.title}, {"text", d.text}};
    // The key is left out when no type was set, so a reader can tell "not set" from a type of 0.
    if (d.messageType) j["messageType"] = *d.messageType;
    return j;
}

// An empty prefix matches nothing here. Without that test, an unset Sina redirect address would
// make handleOpenURL claim every address.
bool startsWith(const std::string& s, const std::string& prefix) {
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

ShareKit& ShareKit::shared() { return *sharedSlot(); }

// Null puts a fresh LocalShareKit back in the slot, without the ids, content or accounts of the
// old one. The slot lets go of the previous kit, so a reference taken earlier from shared() must
// not be used afterwards unless something else owns that kit.
void ShareKit::setShared(std::shared_ptr<ShareKit> kit) {
    sharedSlot() = kit ? std::move(kit) : std::make_shared<LocalShareKit>();
}

LocalShareKit::LocalShareKit() = default;
LocalShareKit::~LocalShareKit() { *alive_ = false; }

void LocalShareKit::setAppKey(const std::string& appKey) { log_.record("setAppKey", {{"appKey", appKey}}); }

void LocalShareKit::setSupportedInterfaceOrientations(int mask) {
    log_.record("setSupportedInterfaceOrientations", {{"mask", mask}});
    orientations_ = mask;
}

void LocalShareKit::openLog(bool on) { log_.record("openLog", {{"on", on}}); }

void LocalShareKit::setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) {
    log_.record("setWXAppId", {{"appId", appId}, {"appSecret", appSecret}, {"url", url}});
    wechatAppId_ = appId;
}

void LocalShareKit::setQQWithAppId(const std::string& appId, const std::string& appKey, const std::string& url) {
    log_.record("setQQWithAppId", {{"appId", appId}, {"appKey", appKey}, {"url", url}});
    qqAppId_ = appId;
}

void LocalShareKit::openNewSinaSSOWithRedirectURL(const std::string& redirectURL) {
    log_.record("openNewSinaSSOWithRedirectURL", {{"redirectURL", redirectURL}});
    sinaRedirect_ = redirectURL;
}

bool LocalShareKit::handleOpenURL(const std::string& url) {
    // The addresses the platforms call back with: "<wechat app id>://...",
    // "tencent<qq app id>://...", "QQ<qq app id in 8 hex digits>://..." and
    // the Sina redirect address.
    bool ours = false;
    // Without a colon, find gives npos and the whole text becomes the scheme; the "://" test below
    // keeps such text from matching an application id.
    std::string scheme = url.substr(0, url.find(':'));
    std::string lowScheme = lower(scheme);
    if (url.find("://") != std::string::npos) {
        // An id that was never set is skipped. Both sides are lowered because the scheme of an
        // address may arrive in any case.
        if (!wechatAppId_.empty() && lowScheme == lower(wechatAppId_)) ours = true;
        if (!qqAppId_.empty()) {
            if (lowScheme == "tencent" + qqAppId_) ours = true;
            char hex[32];
            // The decimal id is turned into at least eight hexadecimal digits, padded with zeros:
            // "1000000" is f4240 in hexadecimal and gives "qq000f4240". The prefix is in small
            // letters because it is compared with the lowered scheme. Even a full 64-bit value
            // needs only 19 bytes with the closing zero, so the buffer is large enough.
            std::snprintf(hex, sizeof hex, "qq%08llx", std::strtoull(qqAppId_.c_str(), nullptr, 10));
            if (lowScheme == hex) ours = true;
        }
    }
    // This compares the address as received, case included, and needs no "://".
    if (startsWith(url, sinaRedirect_)) ours = true;
    log_.record("handleOpenURL", {{"url", url}, {"handled", ours}});
    return ours;
}

bool LocalShareKit::isWXAppInstalled() { return Settings::shared().boolean(keys::kShareWechatInstalled); }

bool LocalShareKit::isQQInstalled() { return Settings::shared().boolean(keys::kShareQQInstalled); }

// A missing application also puts a notice on the screen, so call this once per request and not as
// a silent test. The settings are read each time, so a change counts from the next call.
bool LocalShareKit::targetPresent(const std::string& platform) {
    if (isWechat(platform) && !isWXAppInstalled()) {
        KitNotice::show("您的设备没有安装微信");
        return false;
    }
    if (isQQ(platform) && !isQQInstalled()) {
        KitNotice::show("您的设备没有安装QQ");
        return false;
    }
    return true;
}

std::string LocalShareKit::outboxDir() const {
    std::string dir = Settings::shared().string(keys::kShareOutboxDir);
    return dir.empty() ? joinPath(Paths::dataDir(), "share-outbox") : dir;
}

// Makes the folder if needed, writes the share as indented JSON and shows a notice for success and
// failure alike. Callers turn false into kResponseFailed and ask targetAnswer only after a
// successful write.
bool LocalShareKit::handOver(const std::string& platform, const Json& share) {
    std::string dir = outboxDir();
    bool written = makeDirectories(dir);
    if (written) {
        char name[64];
        // The counter rises before use, so the first share of a kit to WeChat friends is
        // "0001-wxsession.json" and a following one to QQ is "0002-qq.json". Four digits are a
        // minimum width, and snprintf cuts a name that would not fit the buffer.
        std::snprintf(name, sizeof name, "%04d-%s.json", ++outboxSeq_, platform.c_str());
        // Mode 0600 lets only the file's owner read or write the share.
        written = writeFileAtomic(joinPath(dir, name), jsonDumpReplacing(share, true), 0600);
    }
    // The phone shows the target application; the desktop says where the share went.
    KitNotice::show("分享到" + platformTitle(platform) + (written ? "（桌面上存为文件）" : "失败"));
    return written;
}

int LocalShareKit::targetAnswer() const {
    return clampedInteger<int>(Settings::shared().number(keys::kShareTargetAnswer));
}

// Posting, even when the result is already known, means the completion does not run inside the
// call that asked for it. Callers can finish their own set-up first.
void LocalShareKit::answerLater(Completion completion, ShareResponse response) {
    // The task holds only a weak reference to the flag. The kit owns the flag, so once the kit is
    // gone the reference has expired, and the task returns before it touches log_ through this.
    // The completion is then not called.
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive, completion = std::move(completion), response = std::move(response)] {
        if (alive.expired()) return;
        log_.record("answer", {{"platform", response.platform},
                               {"responseType", response.responseType},
                               {"responseCode", response.responseCode}});
        if (completion) completion(response);
    });
}

// Gives one response, for the first platform in the list; the others appear only in the call log.
// With {"qq", "qzone"}, one file is written for "qq" and the completion runs once.
void LocalShareKit::postSNSWithTypes(const std::vector<std::string>& platforms, const std::string& content,
                                     std::any image, const std::string& location, const std::string& urlResource,
                                     std::any presenter, Completion completion) {
    Json list = platforms;
    Json data = Json::object();
    // Only platforms with a branch here get an entry in data, so contains() must be asked before
    // the entry is merged into the share below.
    for (const auto& p : platforms) {
        if (p == kWechatSession) data[p] = platformJson(content_.wechatSession);
        else if (p == kWechatTimeline) data[p] = platformJson(content_.wechatTimeline);
        else if (p == kQQ) data[p] = platformJson(content_.qq);
        else if (p == kQzone) data[p] = platformJson(content_.qzone);
    }
    log_.record("postSNSWithTypes", {{"platforms", list},
                                     {"content", content},
                                     {"hasImage", image.has_value()},
                                     {"location", location},
                                     {"urlResource", urlResource},
                                     {"hasPresenter", presenter.has_value()},
                                     {"platformData", data}});
    ShareResponse response;
    response.responseType = kResponseTypeShare;
    response.platform = platforms.empty() ? "" : platforms.front();
    // The empty list has to be dealt with first, because front() on an empty vector is undefined.
    if (platforms.empty()) {
        response.responseCode = kResponseFailed;
    } else if (!targetPresent(platforms.front())) {
        response.responseCode = kResponseNotInstalled;
    } else {
        Json share = {{"platform", response.platform}, {"content", content}, {"hasImage", image.has_value()}};
        // Adds url, title, text and perhaps messageType beside the keys already in the share; the
        // names do not overlap.
        if (data.contains(response.platform)) share.update(data[response.platform]);
        response.responseCode = handOver(response.platform, share) ? targetAnswer() : kResponseFailed;
    }
    answerLater(std::move(completion), std::move(response));
}

// Writes nothing to the outbox and gives no response, since no platform is picked. For "wxsession"
// and "qq" the notice names "微信好友、QQ好友".
void LocalShareKit::presentSnsIconSheetView(std::any presenter, const std::string& text, std::any image,
                                            const std::vector<std::string>& platforms) {
    Json data = Json::object();
    std::string titles;
    for (const auto& p : platforms) {
        if (p == kWechatSession) data[p] = platformJson(content_.wechatSession);
        else if (p == kWechatTimeline) data[p] = platformJson(content_.wechatTimeline);
        else if (p == kQQ) data[p] = platformJson(content_.qq);
        else if (p == kQzone) data[p] = platformJson(content_.qzone);
        else if (p == kSina) data[p] = platformJson(content_.sina);
        titles += (titles.empty() ? "" : "、") + platformTitle(p);
    }
    log_.record("presentSnsIconSheetView", {{"platforms", Json(platforms)},
                                            {"text", text},
                                            {"hasImage", image.has_value()},
                                            {"hasPresenter", presenter.has_value()},
                                            {"platformData", data}});
    // The phone shows the kit's sheet of icons; the desktop has no such sheet.
    KitNotice::show("分享到" + titles + "（桌面上没有分享面板）");
}

// Goes straight to handOver, as there is no installed setting for Sina. The text comes from the
// argument; content_.sina is not used here.
void LocalShareKit::sinaShare(const std::string& text, std::any image, std::any presenter,
                              std::weak_ptr<ShareUIListener> listener) {
    log_.record("sinaShare",
                {{"text", text}, {"hasImage", image.has_value()}, {"hasPresenter", presenter.has_value()}});
    ShareResponse response;
    response.responseType = kResponseTypeShare;
    response.platform = kSina;
    Json share = {{"platform", kSina}, {"text", text}, {"hasImage", image.has_value()}};
    response.responseCode = handOver(kSina, share) ? targetAnswer() : kResponseFailed;
    answerLater(
        [listener](const ShareResponse& r) {
            // The listener is held weakly, so a screen closed before the answer arrives is neither
            // kept alive nor called.
            if (auto l = listener.lock()) l->didFinishGetUMSocialDataInViewController(r);
        },
        std::move(response));
}

// The checks run from general to specific: kResponseFailed for a platform that offers no login,
// kResponseNotInstalled for a missing application, and kResponseCancel when the account setting
// has no "openid".
void LocalShareKit::login(const std::string& platform, std::any presenter, bool presentInside, Completion completion) {
    log_.record("login",
                {{"platform", platform}, {"presentInside", presentInside}, {"hasPresenter", presenter.has_value()}});
    ShareResponse response;
    response.responseType = kResponseTypeOauth;
    response.platform = platform;
    if (!isWechat(platform) && !isQQ(platform)) {
        response.responseCode = kResponseFailed;
    } else if (!targetPresent(platform)) {
        response.responseCode = kResponseNotInstalled;
    } else {
        Json acc = isQQ(platform) ? Settings::shared().get(keys::kShareAccountQQ)
                                  : Settings::shared().get(keys::kShareAccountWechat);
        if (acc.is_object() && !jsonText(acc, "openid").empty()) {
            SnsAccount a;
            a.platformName = platform;
            a.usid = jsonText(acc, "openid");
            a.unionId = jsonText(acc, "unionid");
            a.userName = jsonText(acc, "userName");
            a.accessToken = jsonText(acc, "accessToken");
            a.iconURL = jsonText(acc, "profile_image_url");
            // Stored before the answer is posted, so account() already finds it when the
            // completion runs. The key is the exact platform name: a login with "wxsession" is not
            // found under "wxtimeline". A login that fails leaves an earlier account in place.
            accounts_[platform] = a;
            response.responseCode = kResponseSuccess;
        } else {
            response.responseCode = kResponseCancel;
        }
    }
    answerLater(std::move(completion), std::move(response));
}

// Hands out a copy, so changing the result does not alter the stored account.
std::optional<SnsAccount> LocalShareKit::account(const std::string& platform) {
    log_.record("account", {{"platform", platform}});
    auto it = accounts_.find(platform);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

void LocalShareKit::getUserInfo(const std::string& platform, Completion completion) {
    log_.record("getUserInfo", {{"platform", platform}});
    ShareResponse response;
    response.responseType = kResponseTypeUserInfo;
    response.platform = platform;
    auto it = accounts_.find(platform);
    if (it == accounts_.end()) {
        response.responseCode = kResponseFailed;  // nobody has logged in with it
    } else {
        response.responseCode = kResponseSuccess;
        // Built from the account stored at login, not from the settings, so a later change of the
        // setting shows only after another login.
        response.data = {{"openid", it->second.usid},
                         {"profile_image_url", it->second.iconURL},
                         {"screen_name", it->second.userName}};
    }
    answerLater(std::move(completion), std::move(response));
}

}  // namespace platform
