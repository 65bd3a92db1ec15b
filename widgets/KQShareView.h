#pragma once
// KQShareView: the panel through which a screen shares its subject. A dark
// bar slides up from the bottom over a dimmed screen with one button per
// platform; a tap hands the screen's link, titles, texts and image to the
// social-sharing kit, and when the kit reports the outcome the panel sends
// one share-log record to the log service. The invitation variant offers
// WeChat and QQ only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/core/Json.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ViewController;
}  // namespace platform

class KQShareView : public platform::View, public platform::ShareUIListener {
public:
    // What is shared; invitations leave it 0.
    enum ShareType : long long { Game = 0, League = 1, Team = 2, OwnRecord = 3, Video = 4 };

    // Platform keys, in the order they are offered.
    static constexpr const char* kWechatSession = "wechatSession";
    static constexpr const char* kWechatTimeLine = "wechatTimeLine";
    static constexpr const char* kQQFriend = "qqFriend";
    static constexpr const char* kQQZone = "qqZone";
    static constexpr const char* kSinaWeibo = "sinaWeibo";

    struct PlatformInfo {
        const char* key;
        int tag;
        const char* image;
        const char* channel;
    };
    static const std::vector<PlatformInfo>& platforms();

    static std::shared_ptr<KQShareView> initWithFrame(const platform::Rect& frame,
                                                      std::weak_ptr<platform::ViewController> viewController,
                                                      long long shareType);
    static std::shared_ptr<KQShareView> initWithFrame(const platform::Rect& frame, bool isPlayerInvitation,
                                                      std::weak_ptr<platform::ViewController> viewController);
    static std::shared_ptr<KQShareView> initWithFrame(const platform::Rect& frame,
                                                      std::weak_ptr<platform::ViewController> viewController);

    // A team's invitation, shared by every screen that invites players, in
    // two steps. First the link SITE/team/ID?h_source=2&isinvite=1; with no
    // network at all, the alert "未连接到互联网，请检查网络配置" on the host's
    // view instead, and no link.
    static std::optional<std::string> teamInvitationLink(const std::shared_ptr<platform::ViewController>& host,
                                                         const KQTeamProfileModel& teamDict);
    // Then the invitation panel (WeChat and QQ) over the host's view bounds
    // sharing `link`, the kit set to portrait first, the team's logo (or the
    // site's default picture) and the titles and texts naming the user and
    // the team. With `hideTabBar` the tab bar hides while the panel shows.
    static std::shared_ptr<KQShareView> showTeamInvitation(const std::shared_ptr<platform::ViewController>& host,
                                                           const KQTeamProfileModel& teamDict, const std::string& link,
                                                           bool hideTabBar);

    // The application delegate's HiddenTabbar(hidden, animation), installed
    // by the shell; the panel calls it with (false, true) when it closes.
    static std::function<void(bool hidden, bool animation)>& hiddenTabbarHandler();

    KQShareView();
    ~KQShareView() override;

    // The platform keys to offer: WeChat's two when WeChat is installed, QQ's
    // two when QQ is installed, Sina Weibo always, last.
    static std::vector<std::string> installedPlatform();

    // An image address ("http...") or a bundle image name.
    void setShareImageUrl(const std::string& url);
    const std::string& shareImageUrl() const { return shareImageUrl_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }

    // Actions.
    void shareButtonPressed(const platform::Button& sender);
    void closeButtonPressed();
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void dismiss();

    void wechatSessionShare();
    void wechatTimelineShare();
    void qqShare();
    void qqZoneShare();
    void sinaShare();

    void uploadShareLog();
    platform::Json generateShareLogDictionary() const;
    static std::string utcTimeStampFromDate(double secondsSince1970);

    // The kit's listener callback (the Sina Weibo composer's outcome).
    void didFinishGetUMSocialDataInViewController(const platform::ShareResponse& response) override;

    // Properties.
    std::weak_ptr<platform::ViewController> viewController;
    std::string linkUrl;
    std::string wechatTitle;
    std::string wechatSessionContext;
    std::string wechatTimeLineContext;
    std::string qqTitle;
    std::string qqContext;
    std::string qqZoneContext;
    std::string sinaContext;
    std::string channel;
    std::string detail;
    bool isShareSucceed = false;

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    double viewWidth() const { return viewWidth_; }
    double viewHeight() const { return viewHeight_; }
    bool isPlayerInvitation() const { return isPlayerInvitation_; }
    long long shareType() const { return shareType_; }
    const std::string& timeStamp() const { return timeStamp_; }
    // The platform buttons, left to right.
    const std::vector<std::shared_ptr<platform::Button>>& shareButtons() const { return shareButtons_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }

private:
    void constructInterface();
    void createUIForQQAndWechat();
    void createUIForAllSharePlatform();
    void createButtons(const std::vector<std::string>& keys);
    void postTo(const std::string& kitPlatform, const std::string& channelValue, const std::string& text);
    std::string linkWithChannel(const std::string& channelValue) const;

    double viewWidth_ = 0;
    double viewHeight_ = 0;
    bool isPlayerInvitation_ = false;
    long long shareType_ = 0;
    std::string timeStamp_;
    std::string shareImageUrl_;
    platform::ImagePtr shareImage_;
    std::shared_ptr<platform::View> bgView_;
    std::vector<std::shared_ptr<platform::Button>> shareButtons_;
    std::shared_ptr<platform::Button> closeButton_;
    bool dismissing_ = false;
    // Keeps the panel alive until the Sina Weibo composer answers.
    std::shared_ptr<KQShareView> pendingSina_;
};
