/*
 * Builds the share panel, passes the chosen platform's content to ShareKit and logs the outcome.
 * An initWithFrame() overload creates the panel and constructInterface() adds the bar and buttons;
 * the screen then fills in the public link, title and text fields, which are read only when a
 * button is tapped. Each share method writes into the kit's shared content before posting. Four
 * platforms answer through the callback in postTo(), Sina Weibo through the listener method, and
 * both routes set channel, detail and isShareSucceed before uploadShareLog() reads them. The panel
 * is dismissed as soon as a share starts, so pending shares keep it alive themselves.
 */
#include "widgets/KQShareView.h"

#include "api/KQLogUpload.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "widgets/VNAlertView.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {
constexpr double kBarHeight = 200;
constexpr double kButtonSide = 40;
}  // namespace

// The tags must agree with the switch in shareButtonPressed(). The share methods spell out their
// channel values themselves, so a changed channel has to be changed there too.
const std::vector<KQShareView::PlatformInfo>& KQShareView::platforms() {
    static const std::vector<PlatformInfo> table = {
        {kWechatSession, 200, "微信.png", "wc_friend"}, {kWechatTimeLine, 201, "朋友圈.png", "wc_moment"},
        {kQQFriend, 202, "  qq.png", "qq_friend"},      {kQQZone, 203, "空间.png", "qq_space"},
        {kSinaWeibo, 204, "微博.png", "sina_weibo"},
    };
    return table;
}

// Returned by reference so that the handler can be assigned through it. It is empty until then, so
// callers test it before the call.
std::function<void(bool, bool)>& KQShareView::hiddenTabbarHandler() {
    static std::function<void(bool, bool)> handler;
    return handler;
}

KQShareView::KQShareView() = default;
KQShareView::~KQShareView() = default;

// The order matters: constructInterface() reads the frame for its measurements and calls
// shared_from_this(), so it runs last, on an object already owned by a shared_ptr. timeStamp_
// records when the panel was created, not when something was shared.
std::shared_ptr<KQShareView> KQShareView::initWithFrame(const Rect& frame, std::weak_ptr<ViewController> vc,
                                                        long long shareType) {
    auto view = std::make_shared<KQShareView>();
    view->setFrame(frame);
    view->viewController = std::move(vc);
    view->shareType_ = shareType;
    view->timeStamp_ = utcTimeStampFromDate(wallNow());
    view->setBackgroundColor(Color::clear());
    view->constructInterface();
    return view;
}

std::shared_ptr<KQShareView> KQShareView::initWithFrame(const Rect& frame, bool isPlayerInvitation,
                                                        std::weak_ptr<ViewController> vc) {
    auto view = std::make_shared<KQShareView>();
    view->setFrame(frame);
    view->viewController = std::move(vc);
    // Must be set before constructInterface(), which chooses the set of buttons by it. shareType_
    // keeps its default 0.
    view->isPlayerInvitation_ = isPlayerInvitation;
    view->timeStamp_ = utcTimeStampFromDate(wallNow());
    view->setBackgroundColor(Color::clear());
    view->constructInterface();
    return view;
}

std::shared_ptr<KQShareView> KQShareView::initWithFrame(const Rect& frame, std::weak_ptr<ViewController> vc) {
    return initWithFrame(frame, std::move(vc), 0LL);
}

std::string KQShareView::utcTimeStampFromDate(double secondsSince1970) {
    return KQUtility::utcTimeStampFromDate(secondsSince1970);
}

// The order of the keys is the order of the buttons from left to right. With neither app installed
// one key remains, and createButtons() puts that single button in the middle.
std::vector<std::string> KQShareView::installedPlatform() {
    std::vector<std::string> keys;
    auto& kit = ShareKit::shared();
    if (kit.isWXAppInstalled()) {
        keys.push_back(kWechatSession);
        keys.push_back(kWechatTimeLine);
    }
    if (kit.isQQInstalled()) {
        keys.push_back(kQQFriend);
        keys.push_back(kQQZone);
    }
    keys.push_back(kSinaWeibo);
    return keys;
}

void KQShareView::constructInterface() {
    viewWidth_ = frame().width();
    viewHeight_ = frame().height();

    // The bar starts just below the visible area and the animation at the end slides it up. In a
    // panel 568 high it moves from y 568 to 368.
    bgView_ = std::make_shared<View>(Rect(0, viewHeight_, viewWidth_, kBarHeight));
    bgView_->setBackgroundColor(Color::black().withAlpha(0.75));
    addSubview(bgView_);

    auto title = std::make_shared<Label>(Rect(15, 20, viewWidth_ - 30, 25));
    title->setText("分享到");
    title->setFont(KQUtility::fontWithName("PingFangSC-Light", 18));
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    bgView_->addSubview(title);

    if (isPlayerInvitation_) {
        createUIForQQAndWechat();
    } else {
        createUIForAllSharePlatform();
    }

    // The panel owns its buttons, so a handler holding the panel strongly would form a cycle and
    // neither would be freed. The handlers take a weak pointer and do nothing once the panel is
    // gone.
    std::weak_ptr<KQShareView> weakSelf = std::static_pointer_cast<KQShareView>(shared_from_this());
    closeButton_ = Button::withType(ButtonType::Custom);
    closeButton_->setFrame(Rect(viewWidth_ / 2 - 15, 160, 30, 30));
    closeButton_->setImage(Image::named("关闭按钮.png"));
    closeButton_->addTarget(
        this,
        [weakSelf](Control*, unsigned) {
            if (auto self = weakSelf.lock()) self->closeButtonPressed();
        },
        ControlEventTouchUpInside);
    bgView_->addSubview(closeButton_);

    auto bar = bgView_;
    auto self = shared_from_this();
    double w = viewWidth_, h = viewHeight_;
    View::animate(0.5, [bar, self, w, h] {
        bar->setFrame(Rect(0, h - kBarHeight, w, kBarHeight));
        self->setBackgroundColor(Color::black().withAlpha(0.4));
    });
}

// The two keys are fixed here, without asking the kit which apps are installed.
void KQShareView::createUIForQQAndWechat() { createButtons({kWechatSession, kQQFriend}); }

void KQShareView::createUIForAllSharePlatform() { createButtons(installedPlatform()); }

void KQShareView::createButtons(const std::vector<std::string>& keys) {
    double n = static_cast<double>(keys.size());
    // Equal gaps before, between and after the buttons. At width 320, five buttons give (320 -
    // 200) / 6 = 20 and x positions 20, 80, 140, 200 and 260; two buttons give a gap of 80 and
    // positions 80 and 200.
    double gap = (viewWidth_ - kButtonSide * n) / (n + 1);
    std::weak_ptr<KQShareView> weakSelf = std::static_pointer_cast<KQShareView>(shared_from_this());
    for (size_t i = 0; i < keys.size(); ++i) {
        const PlatformInfo* info = nullptr;
        for (const auto& p : platforms()) {
            if (keys[i] == p.key) info = &p;
        }
        // A key missing from the table gets no button, but its place stays empty because positions
        // follow the index in keys.
        if (!info) continue;
        auto button = Button::withType(ButtonType::Custom);
        button->setFrame(Rect(gap + (gap + kButtonSide) * static_cast<double>(i), 80, kButtonSide, kButtonSide));
        button->setImage(Image::named(info->image));
        button->setTag(info->tag);
        button->addTarget(
            this,
            [weakSelf](Control* sender, unsigned) {
                if (auto self = weakSelf.lock()) self->shareButtonPressed(*static_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        bgView_->addSubview(button);
        shareButtons_.push_back(button);
    }
}

void KQShareView::setShareImageUrl(const std::string& url) {
    shareImageUrl_ = url;
    // The previous picture is dropped at once, so a share made before the new one arrives cannot
    // carry the old one.
    shareImage_.reset();
    if (url.rfind("http", 0) == 0) {
        // The platform loads addresses asynchronously: the image is in hand
        // as soon as the answer is, normally long before a platform is chosen.
        std::weak_ptr<KQShareView> weakSelf = std::static_pointer_cast<KQShareView>(shared_from_this());
        URLRequest request;
        request.url = url;
        request.timeout = 20;
        URLLoader::shared()->start(request, [weakSelf, url](const URLResponse& response) {
            auto self = weakSelf.lock();
            // The answer counts only if the panel still exists, the address is still the current
            // one and the request succeeded. If A is set and then B, a late answer for A is
            // ignored. After a failure shareImage_ stays empty.
            if (!self || self->shareImageUrl_ != url || !response.ok()) return;
            self->shareImage_ = Image::withData(response.body);
        });
    } else {
        shareImage_ = Image::named(url);
    }
}

void KQShareView::shareButtonPressed(const Button& sender) {
    switch (sender.tag()) {
        case 200: wechatSessionShare(); break;
        case 201: wechatTimelineShare(); break;
        case 202: qqShare(); break;
        case 203: qqZoneShare(); break;
        case 204: sinaShare(); break;
        default: break;
    }
    // Runs for an unknown tag as well. The share just started goes on without the panel on screen.
    dismiss();
}

void KQShareView::closeButtonPressed() { dismiss(); }

void KQShareView::touchesBegan(const TouchSet&, const Event*) { dismiss(); }

void KQShareView::dismiss() {
    // Further taps during the fade are ignored, so the removal and the tab bar handler run once
    // per panel.
    if (dismissing_) return;
    dismissing_ = true;
    auto self = std::static_pointer_cast<KQShareView>(shared_from_this());
    auto bar = bgView_;
    double w = viewWidth_, h = viewHeight_;
    // Both callbacks hold the panel strongly, which keeps it alive until it has been removed from
    // its host.
    View::animate(
        0.25,
        [self, bar, w, h] {
            bar->setFrame(Rect(0, h, w, kBarHeight));
            self->setAlpha(0);
        },
        [self](bool) {
            self->removeFromSuperview();
            if (auto& handler = hiddenTabbarHandler()) handler(false, true);
        });
}

// Joins with "&", so linkUrl must already contain a query. "team/7?h_source=2&isinvite=1" becomes
// "team/7?h_source=2&isinvite=1&channel=wc_friend".
std::string KQShareView::linkWithChannel(const std::string& channelValue) const {
    return linkUrl + "&channel=" + channelValue;
}

// The caller must have filled the kit's shareContent() for this platform first. The text argument
// is only recorded for the log; the text to be shared travels in that content.
void KQShareView::postTo(const std::string& kitPlatform, const std::string& channelValue, const std::string& text) {
    auto self = std::static_pointer_cast<KQShareView>(shared_from_this());
    // Null if the screen has already gone, since the panel holds it only weakly.
    std::any presenter = viewController.lock();
    // The callback owns the panel, because dismiss() normally takes it off the screen before the
    // kit answers. The three fields are set before the upload because the log record is built from
    // them.
    ShareKit::shared().postSNSWithTypes({kitPlatform}, "", std::any(shareImage_), "", "", presenter,
                                        [self, channelValue, text](const ShareResponse& response) {
                                            self->channel = channelValue;
                                            self->detail = text;
                                            self->isShareSucceed = response.responseCode == ShareKit::kResponseSuccess;
                                            self->uploadShareLog();
                                        });
}

// shareContent() belongs to the shared kit, not to this panel, so each share method writes every
// field it relies on instead of counting on what an earlier share left there.
void KQShareView::wechatSessionShare() {
    auto& data = ShareKit::shared().shareContent().wechatSession;
    data.url = linkWithChannel("wc_friend");
    data.title = wechatTitle;
    data.text = wechatSessionContext;
    data.messageType = 4;
    postTo(ShareKit::kWechatSession, "wc_friend", wechatSessionContext);
}

void KQShareView::wechatTimelineShare() {
    auto& data = ShareKit::shared().shareContent().wechatTimeline;
    data.url = linkWithChannel("wc_moment");
    // Cleared rather than skipped, so that no title from an earlier share remains.
    data.title.clear();
    data.text = wechatTimeLineContext;
    data.messageType = 4;
    postTo(ShareKit::kWechatTimeline, "wc_moment", wechatTimeLineContext);
}

void KQShareView::qqShare() {
    auto& data = ShareKit::shared().shareContent().qq;
    data.url = linkWithChannel("qq_friend");
    data.title = qqTitle;
    data.text = qqContext;
    data.messageType = 0;
    postTo(ShareKit::kQQ, "qq_friend", qqContext);
}

void KQShareView::qqZoneShare() {
    auto& data = ShareKit::shared().shareContent().qzone;
    data.url = linkWithChannel("qq_space");
    data.title = qqTitle;
    data.text = qqZoneContext;
    // Emptied for the same reason: a value left in the shared content would otherwise go along
    // with this post.
    data.messageType.reset();
    postTo(ShareKit::kQzone, "qq_space", qqZoneContext);
}

// Unlike the other platforms, this one reports through the listener interface. The kit is first
// limited to the orientation the screen has now; anything other than the two landscape values
// counts as portrait.
void KQShareView::sinaShare() {
    auto& kit = ShareKit::shared();
    InterfaceOrientation o = Application::shared().statusBarOrientation();
    if (o == InterfaceOrientationLandscapeLeft || o == InterfaceOrientationLandscapeRight) {
        kit.setSupportedInterfaceOrientations(ShareKit::kOrientationLandscape);
    } else {
        kit.setSupportedInterfaceOrientations(ShareKit::kOrientationPortrait);
    }
    auto self = std::static_pointer_cast<KQShareView>(shared_from_this());
    // The kit receives only a weak listener, so the panel holds itself here until
    // didFinishGetUMSocialDataInViewController() lets go. Without this, dismissal could destroy it
    // before the answer.
    pendingSina_ = self;
    std::any presenter = viewController.lock();
    kit.sinaShare(sinaContext, std::any(shareImage_), presenter,
                  std::weak_ptr<ShareUIListener>(std::static_pointer_cast<ShareUIListener>(self)));
}

void KQShareView::didFinishGetUMSocialDataInViewController(const ShareResponse& response) {
    // Other kinds of response are ignored and leave pendingSina_ in place, so the panel goes on
    // waiting for the share result.
    if (response.responseType != ShareKit::kResponseTypeShare) return;
    // The local copy keeps the object alive to the end of the method. pendingSina_ may be the last
    // owner, and resetting it alone would destroy the panel before the writes below.
    auto keep = pendingSina_;
    pendingSina_.reset();
    channel = "sina_weibo";
    detail = sinaContext;
    isShareSucceed = response.responseCode == ShareKit::kResponseSuccess;
    uploadShareLog();
}

// Reads channel, detail and isShareSucceed, so they must describe the finished share before this
// is called.
Json KQShareView::generateShareLogDictionary() const {
    Json record = Json::object();
    record["@timestamp"] = timeStamp_;
    record["@version"] = "1";
    record["LogLevel"] = "3";
    record["AppId"] = "1000000";
    record["Type"] = "shr";
    static const char* kSubTypes[] = {"202", "203", "204", "205", "201"};
    // The codes follow shareType_ by position and are not in numeric order: 0 gives "202", 3 gives
    // "205" and 4 gives "201". A type outside 0 to 4 leaves SubType out of the record.
    if (shareType_ >= 0 && shareType_ <= 4) record["SubType"] = kSubTypes[shareType_];
    record["Detail"] = detail;
    record["UserId"] = KQUtility::userId();
    record["Channel"] = channel;
    std::string network = KQUtility::currentNetWorkType();
    // Any other network name leaves Network out.
    if (network == "Wifi") {
        record["Network"] = 1;
    } else if (network == "WWAN") {
        record["Network"] = 2;
    } else if (network == "Unknown") {
        record["Network"] = 3;
    }
    record["Sport"] = KQUtility::getCurrentSportType() == "football" ? 2 : 1;
    record["PhoneM"] = KQUtility::currentDeviceModel();
    // The time at which the record is built, whereas "@timestamp" is the time the panel was
    // created.
    record["ShrTime"] = utcTimeStampFromDate(wallNow());
    record["ShrStatus"] = isShareSucceed ? 1 : 0;
    return record;
}

// {"logModels": [the record], "appName": "sharelog"} with a request helper
// of its own; the outcome is only written to the console.
void KQShareView::uploadShareLog() {
    // The record is complete before the upload starts and the callback captures nothing, so the
    // panel may be gone by the time the result arrives.
    KQLogUpload::uploadShareLog(generateShareLogDictionary(), [](bool delivered) {
        platform::logInfo(delivered ? "sharelog 上传成功" : "sharelog 上传失败");
    });
}

std::optional<std::string> KQShareView::teamInvitationLink(const std::shared_ptr<ViewController>& host,
                                                           const KQTeamProfileModel& teamDict) {
    // No alert appears in this case, as there is no view to show it on. The caller gets the same
    // empty result as with no network.
    if (!host || !host->view()) return std::nullopt;
    if (platform::Reachability::internet().currentStatus() == platform::Reachability::NotReachable) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", host->view());
        return std::nullopt;
    }
    return KQUtility::mobileSiteUrl("team/" + teamDict.teamId() + "?h_source=2&isinvite=1");
}

// Returns null, with nothing shown, when the host or its view is missing. Otherwise the host's
// view holds the panel, so the caller need not keep the returned pointer.
std::shared_ptr<KQShareView> KQShareView::showTeamInvitation(const std::shared_ptr<ViewController>& host,
                                                             const KQTeamProfileModel& teamDict,
                                                             const std::string& link, bool hideTabBar) {
    if (!host || !host->view()) return nullptr;
    auto panel = initWithFrame(host->view()->bounds(), true, std::weak_ptr<ViewController>(host));
    host->view()->addSubview(panel);
    if (hideTabBar && hiddenTabbarHandler()) hiddenTabbarHandler()(true, true);
    platform::ShareKit::shared().setSupportedInterfaceOrientations(platform::ShareKit::kOrientationPortrait);
    const std::string& logo = teamDict.logoUrl();
    // An address starts loading here, while the panel is already sliding in, so the picture has
    // some time to arrive before a button is tapped.
    panel->setShareImageUrl(logo.empty() ? KQUtility::mobileSiteUrl("style/img/72_72.png") : logo);
    panel->linkUrl = link;
    const std::string userName = KQUtility::user().userName();
    const std::string title = userName + "邀请您加入球队";
    const std::string text = teamDict.sentName() + "正在火热招募中，" + userName + "邀请您加入";
    // Only the WeChat session and QQ fields are filled, because the invitation panel has only
    // those two buttons. Setting them after the panel is built is early enough, as they are read
    // on a tap.
    panel->wechatTitle = title;
    panel->wechatSessionContext = text;
    panel->qqTitle = title;
    panel->qqContext = text;
    return panel;
}
