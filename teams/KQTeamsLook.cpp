/*
 * Gives the team screens their favourite requests, share panel, win-rate ring and section headers.
 * Nothing is stored here: callers keep the request helper, the share link and the returned views
 * and layers. Service answers reach a screen through a weak pointer, so an answer for a closed
 * screen is dropped. openTeamShare joins teamShareUrl and fillTeamShare, and drawRing strokes a
 * path such as ringPath makes.
 */
#include "teams/KQTeamsLook.h"

#include <cmath>
#include <cstdio>

#include "api/KQHttpHelper.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace kqteams {

std::string rateText(double rate) {
    // Only an exact 0 loses the percent sign: 0.4 gives "0%" and 56.7 gives "57%". The rate is
    // expected in percent, as 0.567 would give "1%".
    if (rate == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", rate);
    return buffer;
}

Json favoriteParams(const std::string& teamId) {
    Json params = {{"bizId", teamId}, {"bizType", "4"}, {"clientId", KQUtility::clientId()}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

void checkFavorite(const std::string& teamId, std::weak_ptr<ViewController> host, FavoriteState state) {
    auto helper = KQHttpHelper::create();
    helper->send(
        kqop::checkIsFavorite, favoriteParams(teamId),
        [host, state](std::shared_ptr<KQResultModel>& check) {
            auto screen = host.lock();
            // Just the text "1" means favourite; another value, an empty one included, is reported
            // as false.
            if (screen && state) state(*screen, check->hasFavorite() == "1");
        },
        [](const KQApiError&) {});
}

// `isFavorite` is the state before the change. With true the remove request is sent, and once
// confirmed `state` receives false, the new value; without confirmation `state` does not run, so
// the star keeps its old look.
void changeFavorite(std::shared_ptr<KQHttpHelper>& helper, const std::string& teamId, bool isFavorite,
                    std::weak_ptr<ViewController> host, FavoriteState state) {
    Json params = favoriteParams(teamId);
    if (!helper) {
        helper = KQHttpHelper::create();
    } else {
        // The pending change may be of either kind, so both are cancelled; otherwise a late answer
        // to the earlier tap could set the star again.
        helper->cancelHttp(kqop::addBizFavorite);
        helper->cancelHttp(kqop::removeBizFavorite);
    }
    const char* done = isFavorite ? "取消收藏" : "收藏成功";
    const char* failed = isFavorite ? "取消收藏失败" : "未收藏成功";
    // A change counts only when the service confirms it.
    auto success = [host, state, done, failed, added = !isFavorite](bool& confirmed) {
        auto screen = host.lock();
        if (!screen) return;
        if (!confirmed) {
            ToastInfo::showInfo(screen->view(), failed, true);
            return;
        }
        ToastInfo::showInfo(screen->view(), done, true);
        if (state) state(*screen, added);
    };
    auto failure = [host, failed](const KQApiError& error) {
        auto screen = host.lock();
        if (screen && !error.cancelled()) ToastInfo::showInfo(screen->view(), failed, true);
    };
    if (isFavorite) helper->send(kqop::removeBizFavorite, params, success, failure);
    else helper->send(kqop::addBizFavorite, params, success, failure);
}

std::shared_ptr<KQShareView> openTeamShare(ViewController& host, const std::string& teamId, const std::string& teamName,
                                           const std::string& logoUrl, std::string& shortUrl) {
    // This exit comes before `shortUrl` is written, so the caller's old link stays as it was.
    if (!KQUtility::isWifi()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", host.view());
        return nullptr;
    }
    shortUrl = teamShareUrl(teamId);
    auto panel = KQShareView::initWithFrame(host.view()->bounds(), host.weak_from_this(), 2);
    host.view()->addSubview(panel);
    fillTeamShare(*panel, shortUrl, teamName, logoUrl);
    // The orientation is set on the shared kit, so it outlasts this call and is not tied to the
    // panel.
    ShareKit::shared().setSupportedInterfaceOrientations(ShareKit::kOrientationPortrait);
    return panel;
}

std::string teamShareUrl(const std::string& teamId) {
    return KQUtility::mobileSiteUrl("team/" + teamId + "?h_source=2");
}

void fillTeamShare(KQShareView& panel, const std::string& shortUrl, const std::string& teamName,
                   const std::string& logoUrl) {
    panel.setShareImageUrl(logoUrl.empty() ? KQUtility::mobileSiteUrl("style/img/72_72.png") : logoUrl);
    panel.linkUrl = shortUrl;
    panel.wechatTitle = teamName;
    panel.qqTitle = teamName;
    const std::string context = teamName + "已踏上了青岚运动馆的征程，快来和我们一起，争霸青岚运动馆。";
    panel.wechatSessionContext = context;
    panel.wechatTimeLineContext = context;
    panel.qqContext = context;
    panel.qqZoneContext = context;
    // The channel is appended with "&", which relies on teamShareUrl having already opened the
    // query with "?h_source=2". The space after it keeps the link apart from the text that
    // follows.
    panel.sinaContext = context + "更多详情点击查看：" + shortUrl + "&channel=sina_weibo" +
                        " 下载青岚运动馆，关注更多内容： " + KQUtility::mobileSiteUrl("download");
}

BezierPath ringPath(const Rect& frame) {
    // The frame's origin is left out, because the path is drawn inside a layer that already has
    // that frame. For a frame at (10, 20) of 60 x 60 the centre is (30, 30) and the radius 30.
    const Point center(frame.width() / 2, frame.height() / 2);
    return BezierPath::withArc(center, frame.height() / 2, -M_PI / 2, 3 * M_PI / 2, true);
}

std::shared_ptr<ShapeLayer> drawRing(Layer& host, const Rect& frame, const BezierPath& path, Color color, Color disc,
                                     double trackWidth, double strokeEnd) {
    auto track = ShapeLayer::make();
    track->setFrame(frame);
    track->setPath(path);
    track->setStrokeColor(grey(204));
    track->setFillColor(Color::clear());
    track->setLineWidth(trackWidth);
    track->setStrokeEnd(1);
    host.addSublayer(track);
    auto arc = ShapeLayer::make();
    // The arc is a child of the track, so it starts at 0, 0; using `frame` again would shift it
    // twice. Lying above the track, an opaque disc covers the inner half of the track's stroke.
    arc->setFrame(Rect(0, 0, frame.width(), frame.height()));
    arc->setPath(path);
    arc->setStrokeColor(color);
    arc->setFillColor(disc);
    arc->setLineWidth(3);
    arc->setLineCap(LineCap::Round);
    arc->setLineJoin(LineJoin::Round);
    arc->setStrokeEnd(strokeEnd);
    track->addSublayer(arc);
    return arc;
}

std::shared_ptr<View> sectionHeaderView(double height, const std::string& title, const std::string& count,
                                        bool arrowHidden, Color line, Color bar, int section,
                                        std::function<void(int tag)> pressed, std::optional<double> arrowY) {
    const double width = Device::screenSize().width;
    auto header = std::make_shared<View>(Rect(0, 0, width, height));
    header->setBackgroundColor(Color::clear());
    // The top 10 points are a gap that ends in the rule. A header 50 high has the rule from 9.5 to
    // 10 and a bar 40 high below it.
    auto rule = std::make_shared<View>(Rect(0, 9.5, width, 0.5));
    rule->setBackgroundColor(line);
    header->addSubview(rule);
    auto barView = std::make_shared<View>(Rect(0, 10, width, height - 10));
    barView->setBackgroundColor(bar);
    header->addSubview(barView);
    const double barHeight = height - 10;
    // With the arrow, the bar's texts lie in its tap control.
    std::shared_ptr<View> holder = barView;
    if (!arrowHidden) {
        auto control = std::make_shared<Button>(Rect(0, 0, width, barHeight));
        control->setBackgroundColor(Color::clear());
        // The callback gets this tag, not the section: section 2 arrives as 102, and the receiver
        // must take off 100.
        control->setTag(100 + section);
        control->addTarget(
            nullptr,
            [pressed](Control* sender, unsigned) {
                if (pressed && sender) pressed(sender->tag());
            },
            ControlEventTouchUpInside);
        barView->addSubview(control);
        holder = control;
    }
    auto titleLabel = std::make_shared<Label>(Rect(15, 0, 150, barHeight));
    titleLabel->setText(title);
    titleLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    titleLabel->setTextColor(grey(136));
    holder->addSubview(titleLabel);
    // In a bar 40 high the centred arrow has y 13.5. It ends 15 from the right edge, matching the
    // title's left margin, and the count's right end (width - 28) meets its left side.
    auto arrow = std::make_shared<ImageView>(Rect(width - 28, arrowY.value_or((barHeight - 13) / 2), 13, 13));
    arrow->setImage(Image::named("icon_arrow.png"));
    arrow->setHidden(arrowHidden);
    holder->addSubview(arrow);
    auto countLabel = std::make_shared<Label>(Rect(width - 128, 0, 100, barHeight));
    countLabel->setText(count);
    countLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    countLabel->setTextColor(grey(136));
    countLabel->setTextAlignment(TextAlignment::Right);
    countLabel->setHidden(arrowHidden);
    holder->addSubview(countLabel);
    return header;
}

}  // namespace kqteams
