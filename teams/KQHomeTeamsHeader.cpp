// The teams tab's collapsing header.

#include "teams/KQHomeTeamsHeader.h"

#include <algorithm>
#include <string>

#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

namespace {

double headerScreenW() { return Device::screenSize().width; }

// Knows two sports; for another one the strip keeps the image it had, or none if build has just
// made it.
void showSportStrip(ImageView& strip) {
    const std::string sport = KQUtility::getCurrentSportType();
    if (sport == "basketball") strip.setImage(Image::named("pic_bg_basketball"));
    else if (sport == "football") strip.setImage(Image::named("pic_bg_football"));
}

void runHeaderAction(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

// The strip, the shadow and the share and favourite buttons are children of headBgView_ and slide
// with it. The logo and the name button sit directly on the parent, because collapse moves them at
// their own speeds. An earlier header isn't taken down here, so remove() has to run before a
// second build.
void KQHomeTeamsHeader::build(const std::shared_ptr<View>& parent, const KQTeamProfileModel& team, long long teamsCount,
                              bool favourite, Actions actions) {
    parent_ = parent;
    actions_ = std::move(actions);
    const double w = headerScreenW();
    // 213 is 210 points of band plus 3 of shadow. The 210 has to match the table's top inset and
    // the range in collapse.
    headBgView_ = std::make_shared<View>(Rect(0, 0, w, 213));
    headBgView_->setBackgroundColor(Color::clear());
    parent->addSubview(headBgView_);
    if (KQUtility::isSystemBiggerThenEight()) {
        headBgView_->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, w, 210), 1));
        auto dim = std::make_shared<View>(Rect(0, 0, w, 210));
        dim->setBackgroundColor(Color(0, 0, 0, 0.6));
        headBgView_->addSubview(dim);
    } else {
        auto dim = std::make_shared<View>(Rect(0, 0, w, 210));
        dim->setBackgroundColor(Color(0, 0, 0, 0.2));
        headBgView_->addSubview(dim);
    }
    auto shadow = std::make_shared<ImageView>(Rect(0, 210, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    headBgView_->addSubview(shadow);

    teamImage_ = std::make_shared<ImageView>(Rect((w - 70) / 2, 74, 70, 70));
    KQUtility::setImageForImageView(teamImage_, team.logoUrl(), "加载中小图", "加载失败小图");
    teamImage_->layer()->setCornerRadius(35);
    teamImage_->layer()->setMasksToBounds(true);
    teamImage_->layer()->setBorderWidth(1);
    teamImage_->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    parent->addSubview(teamImage_);

    // Scales with the screen: at a width of 375 the strip is 50 high and starts at 213 - 3 - 50 =
    // 160, ending where the shadow begins.
    const double bandHeight = w * 50 / 375;
    typeImageView_ = std::make_shared<ImageView>(Rect(0, 213 - 3 - bandHeight, w, bandHeight));
    showSportStrip(*typeImageView_);
    headBgView_->addSubview(typeImageView_);

    // The width of 0 is provisional; applyNameButton measures the name and sets the real frame.
    teamNameButton_ = std::make_shared<Button>(Rect(0, 145, 0, 44));
    applyNameButton(team, teamsCount);
    parent->addSubview(teamNameButton_);

    auto makeAction = [&](const std::string& title, const std::string& image, double x) {
        auto button = std::make_shared<Button>(Rect(x, 143, 30, 47));
        button->setTitle(title);
        button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
        button->setTitleColor(grey(136));
        button->setImage(Image::named(image));
        button->setTitleEdgeInsets(EdgeInsets(30, -25, 0, 0));
        headBgView_->addSubview(button);
        return button;
    };
    shareButton_ = makeAction("分享", "ico_分享_50.png", 30);
    auto share = actions_.share;
    shareButton_->addTarget(
        this, [share](Control*, unsigned) { runHeaderAction(share); }, ControlEventTouchUpInside);
    collectButton_ = makeAction("收藏", favourite ? "我的-收藏1.png" : "我的-收藏2.png", w - 55);
    collectButton_->setImageEdgeInsets(EdgeInsets(0, 2.5, 22, 2.5));
    auto favouriteTapped = actions_.favourite;
    collectButton_->addTarget(
        this, [favouriteTapped](Control*, unsigned) { runHeaderAction(favouriteTapped); }, ControlEventTouchUpInside);
}

// Runs on build and again on each showTeam, so both branches set the image, insets, alignment,
// enabled state and frame. A value set in one branch alone would outlive a change in the number of
// teams.
void KQHomeTeamsHeader::applyNameButton(const KQTeamProfileModel& team, long long teamsCount) {
    const double w = headerScreenW();
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 16);
    const std::string name = KQUtility::getStringWithWidth(w - 170, team.sentName(), font);
    const double nameWidth = KQUtility::textRectToCalculateWidthWith(name, font, 25).width;
    teamNameButton_->setTitle(name);
    teamNameButton_->setTitleColor(Color::white());
    teamNameButton_->titleLabel()->setFont(font);
    // Drops the handler of the previous call; otherwise handlers would pile up and one tap would
    // open the switcher several times.
    teamNameButton_->removeTarget(nullptr, ControlEventTouchUpInside);
    if (teamsCount < 2) {
        teamNameButton_->setImage(nullptr);
        teamNameButton_->setTitleEdgeInsets(EdgeInsets());
        teamNameButton_->setImageEdgeInsets(EdgeInsets());
        teamNameButton_->contentHorizontalAlignment = ContentHorizontalAlignment::Left;
        teamNameButton_->setEnabled(false);
        teamNameButton_->setFrame(Rect((w - nameWidth) / 2, 145, nameWidth, 44));
    } else {
        // Adds 25 points for the arrow. On a screen 375 wide, a name of 100 is under the cap of
        // 205, so the button is 125 wide and starts at 125.
        const double b = std::min(nameWidth, w - 170) + 25;
        teamNameButton_->setImage(Image::named("ico_箭头_向下_白色.png"));
        teamNameButton_->setTitleEdgeInsets(EdgeInsets(16, -10, 14, 10));
        // Opposite left and right insets shift the arrow past the name without resizing it: 110
        // and -110 for a name 100 wide.
        teamNameButton_->setImageEdgeInsets(EdgeInsets(17, nameWidth + 10, 12, -(nameWidth + 10)));
        auto switchTeam = actions_.switchTeam;
        teamNameButton_->addTarget(
            this, [switchTeam](Control*, unsigned) { runHeaderAction(switchTeam); }, ControlEventTouchUpInside);
        teamNameButton_->contentHorizontalAlignment = ContentHorizontalAlignment::Center;
        teamNameButton_->setEnabled(true);
        teamNameButton_->setFrame(Rect((w - b) / 2, 145, b, 44));
    }
}

// applyNameButton puts the name back at its unscrolled height of 145, so on a scrolled list
// collapse has to follow, as in reloadHeadView.
void KQHomeTeamsHeader::showTeam(const KQTeamProfileModel& team, long long teamsCount) {
    if (typeImageView_) showSportStrip(*typeImageView_);
    if (teamImage_) KQUtility::setImageForImageView(teamImage_, team.logoUrl(), "加载中小图", "加载失败小图");
    if (teamNameButton_) applyNameButton(team, teamsCount);
}

// The clamp keeps the header still when the list is pulled below its top (offset under -210) or
// scrolled past -64. m is the distance travelled, 0 to 146. At m = 146 the band stands at -146,
// leaving 64 of its 210 points, the logo has gone from 74 to 0 and the name from 145 to 20.
void KQHomeTeamsHeader::collapse(Point offset) {
    const double y = std::clamp(offset.y, -210.0, -64.0);
    const double m = y + 210;
    if (headBgView_) {
        Rect f = headBgView_->frame();
        headBgView_->setFrame(Rect(f.x(), -210 - y, f.width(), f.height()));
    }
    // Fades within the first 40 points: at offset -190, m is 20 and alpha 0.5; at -170 alpha
    // reaches 0.
    const double alpha = 1 - m / 40;
    if (teamImage_) {
        Rect f = teamImage_->frame();
        teamImage_->setFrame(Rect(f.x(), 74 - m * 74 / 146, f.width(), f.height()));
        teamImage_->setAlpha(alpha);
    }
    if (shareButton_) shareButton_->setAlpha(alpha);
    if (collectButton_) collectButton_->setAlpha(alpha);
    if (typeImageView_) typeImageView_->setAlpha(alpha);
    if (teamNameButton_) {
        Rect f = teamNameButton_->frame();
        teamNameButton_->setFrame(Rect(f.x(), 145 - m * 125 / 146, f.width(), f.height()));
    }
    auto parent = parent_.lock();
    if (!parent) return;
    // The title bar is added after the header and would cover the name sliding into it. The name
    // is raised last, so it also lies above the logo.
    if (teamImage_) parent->bringSubviewToFront(teamImage_.get());
    if (teamNameButton_) parent->bringSubviewToFront(teamNameButton_.get());
}

void KQHomeTeamsHeader::showFavourite(bool favourite) {
    if (collectButton_) collectButton_->setImage(Image::named(favourite ? "我的-收藏1.png" : "我的-收藏2.png"));
}

void KQHomeTeamsHeader::showButtons() {
    if (shareButton_) shareButton_->setHidden(false);
    if (collectButton_) collectButton_->setHidden(false);
}

// Three views are detached by hand; the strip and the two side buttons leave with headBgView_,
// their parent. Clearing the pointers turns later calls of showTeam, collapse and showFavourite
// into no-ops until the next build.
void KQHomeTeamsHeader::remove() {
    for (const auto& v :
         {headBgView_, std::static_pointer_cast<View>(teamNameButton_), std::static_pointer_cast<View>(teamImage_)})
        if (v) v->removeFromSuperview();
    headBgView_.reset();
    typeImageView_.reset();
    shareButton_.reset();
    collectButton_.reset();
    teamNameButton_.reset();
    teamImage_.reset();
}
