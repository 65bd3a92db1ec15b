#pragma once
// The social-sharing kit: its application key, the WeChat, QQ and Sina
// handlers, the orientations its own screens may use, sharing per platform,
// login through QQ and WeChat with the stored account and the platform
// user's information, and the open-address callbacks. With it, the QQ and
// WeChat kits' checks whether their applications are installed.
//
// The stand-in (LocalShareKit) records every call. Whether WeChat and QQ are
// installed are the settings "share.wechatInstalled" and "share.qqInstalled"
// (false by default: the desktop has neither). A share to a missing
// application is answered as the real kit answers it: a notice to the user
// and the response code kResponseNotInstalled. A share it can hand over is
// written as a JSON file to the outbox folder ("share.outboxDir", by default
// <data dir>/share-outbox), standing in for the target application, which
// answers with the response code of "share.targetAnswerCode" (by default
// kResponseCancel: nobody shared anything); a notice says where it went
// ("分享到新浪微博（桌面上存为文件）", "分享到QQ好友失败" when it could not be
// written). A login is answered with the
// account of "share.account.qq" or "share.account.wechat"
// ({"openid","unionid","profile_image_url","userName","accessToken"}) when the
// application is installed and such an account is set, with
// kResponseCancel otherwise. Completions arrive on the main thread, later.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

struct SharePlatformData {
    std::string url;
    std::string title;
    std::string text;
    std::optional<int> messageType;
};

// The kit's common share content, one record per platform.
struct ShareContent {
    SharePlatformData wechatSession;
    SharePlatformData wechatTimeline;
    SharePlatformData qq;
    SharePlatformData qzone;
    SharePlatformData sina;
};

struct ShareResponse {
    int responseCode = 0;  // kResponseSuccess when the share or login went through
    int responseType = 0;
    std::string platform;
    Json data;  // the user information of getUserInfo, else null
};

struct SnsAccount {
    std::string platformName;
    std::string usid;  // the account id ("openid")
    std::string unionId;
    std::string userName;
    std::string accessToken;
    std::string iconURL;
};

// The kit's listener of its own screens (the Sina composer).
class ShareUIListener {
public:
    virtual ~ShareUIListener() = default;
    virtual void didFinishGetUMSocialDataInViewController(const ShareResponse& response) {}
};

class ShareKit {
public:
    static constexpr int kResponseSuccess = 200;
    static constexpr int kResponseFailed = 510;
    static constexpr int kResponseNotInstalled = 5040;
    static constexpr int kResponseCancel = 5052;
    static constexpr int kResponseTypeOauth = 2;
    static constexpr int kResponseTypeUserInfo = 3;
    static constexpr int kResponseTypeShare = 4;

    // Platform names.
    static constexpr const char* kWechatSession = "wxsession";
    static constexpr const char* kWechatTimeline = "wxtimeline";
    static constexpr const char* kQQ = "qq";
    static constexpr const char* kQzone = "qzone";
    static constexpr const char* kSina = "sina";

    // Orientation masks.
    static constexpr int kOrientationPortrait = 2;
    static constexpr int kOrientationLandscape = 24;

    using Completion = std::function<void(const ShareResponse& response)>;

    virtual ~ShareKit() = default;
    static ShareKit& shared();
    static void setShared(std::shared_ptr<ShareKit> kit);

    virtual void setAppKey(const std::string& appKey) = 0;
    virtual void setSupportedInterfaceOrientations(int mask) = 0;
    virtual int supportedInterfaceOrientations() const = 0;
    virtual void openLog(bool on) = 0;
    virtual void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) = 0;
    virtual void setQQWithAppId(const std::string& appId, const std::string& appKey, const std::string& url) = 0;
    virtual void openNewSinaSSOWithRedirectURL(const std::string& redirectURL) = 0;
    // An address coming back from WeChat, QQ or Sina; false when it is not one of theirs.
    virtual bool handleOpenURL(const std::string& url) = 0;

    // The QQ and WeChat kits.
    virtual bool isWXAppInstalled() = 0;
    virtual bool isQQInstalled() = 0;

    virtual ShareContent& shareContent() = 0;
    // Shares the platform's content (shareContent()) to each platform named.
    // `image` and `presenter` are the caller's (an image, the presenting
    // screen); the kit only keeps them while it works.
    virtual void postSNSWithTypes(const std::vector<std::string>& platforms, const std::string& content, std::any image,
                                  const std::string& location, const std::string& urlResource, std::any presenter,
                                  Completion completion) = 0;
    // The kit's share sheet over `presenter`: the platforms' icons in the
    // order given, each sharing its content (shareContent()) with `image`
    // when the user picks it. The stand-in shows no sheet: it records the
    // sheet with every platform's content and says so in a notice.
    virtual void presentSnsIconSheetView(std::any presenter, const std::string& text, std::any image,
                                         const std::vector<std::string>& platforms) = 0;
    // The Sina Weibo composer: the controller service's text and image, shown
    // over `presenter`; the outcome goes to the listener (response type 4).
    virtual void sinaShare(const std::string& text, std::any image, std::any presenter,
                           std::weak_ptr<ShareUIListener> listener) = 0;

    // Login with a platform (kQQ or kWechatSession), the account it stored,
    // and the platform user's information ({"openid", "profile_image_url"}).
    virtual void login(const std::string& platform, std::any presenter, bool presentInside, Completion completion) = 0;
    virtual std::optional<SnsAccount> account(const std::string& platform) = 0;
    virtual void getUserInfo(const std::string& platform, Completion completion) = 0;
};

class LocalShareKit : public ShareKit {
public:
    LocalShareKit();
    ~LocalShareKit() override;

    void setAppKey(const std::string& appKey) override;
    void setSupportedInterfaceOrientations(int mask) override;
    int supportedInterfaceOrientations() const override { return orientations_; }
    void openLog(bool on) override;
    void setWXAppId(const std::string& appId, const std::string& appSecret, const std::string& url) override;
    void setQQWithAppId(const std::string& appId, const std::string& appKey, const std::string& url) override;
    void openNewSinaSSOWithRedirectURL(const std::string& redirectURL) override;
    bool handleOpenURL(const std::string& url) override;
    bool isWXAppInstalled() override;
    bool isQQInstalled() override;
    ShareContent& shareContent() override { return content_; }
    void postSNSWithTypes(const std::vector<std::string>& platforms, const std::string& content, std::any image,
                          const std::string& location, const std::string& urlResource, std::any presenter,
                          Completion completion) override;
    void presentSnsIconSheetView(std::any presenter, const std::string& text, std::any image,
                                 const std::vector<std::string>& platforms) override;
    void sinaShare(const std::string& text, std::any image, std::any presenter,
                   std::weak_ptr<ShareUIListener> listener) override;
    void login(const std::string& platform, std::any presenter, bool presentInside, Completion completion) override;
    std::optional<SnsAccount> account(const std::string& platform) override;
    void getUserInfo(const std::string& platform, Completion completion) override;

    std::string outboxDir() const;
    KitCallLog& log() { return log_; }

private:
    // Whether the platform's application is there; when not, the notice.
    bool targetPresent(const std::string& platform);
    // Writes the share to the outbox; false when it could not.
    bool handOver(const std::string& platform, const Json& share);
    int targetAnswer() const;
    void answerLater(Completion completion, ShareResponse response);

    KitCallLog log_;
    ShareContent content_;
    int orientations_ = kOrientationPortrait;
    std::string wechatAppId_;
    std::string qqAppId_;
    std::string sinaRedirect_;
    std::map<std::string, SnsAccount> accounts_;
    int outboxSeq_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
