// The team page's collapsing header.

#include "teams/KQTeamDetailHeader.h"

#include <algorithm>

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
Font headerLight(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }
// An empty std::function throws when called, so an action the page left unset is skipped and its
// button does nothing.
void runHeaderAction(const std::function<void()>& action) {
    if (action) action();
}
}  // namespace

std::string KQTeamDetailHeader::areaText(const std::string& pro, const std::string& city, const std::string& county) {
    if (KQUtility::isMunicipality(pro)) return city + " " + county;
    return pro + " " + city;
}

// Must run before layoutTitleView: it stores the actions the buttons copy, and its band has to be
// on `parent` first so that the buttons and labels lie above it. The band is 213 high, 210 of
// picture and 3 of shadow; the dimming stops at 210, clear of the shadow.
void KQTeamDetailHeader::build(const std::shared_ptr<View>& parent, Actions actions) {
    actions_ = std::move(actions);
    const double w = headerScreenW();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, w, 213));
    titleBgView_->setBackgroundColor(Color::clear());
    parent->addSubview(titleBgView_);
    auto bg = std::make_shared<ImageView>(Rect(0, 0, w, 210));
    bg->setImage(Image::named("bg.png"));
    titleBgView_->addSubview(bg);
    auto shadow = std::make_shared<ImageView>(Rect(0, 210, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    titleBgView_->addSubview(shadow);
    auto dim = std::make_shared<View>(Rect(0, 0, w, 210));
    dim->setBackgroundColor(Color(0, 0, 0, 0.2));
    titleBgView_->addSubview(dim);
}

void KQTeamDetailHeader::layoutTitleView(const std::shared_ptr<View>& parent, const KQTeamProfileModel* team,
                                         bool favourite) {
    const double w = headerScreenW();
    leftItem_ = std::make_shared<Button>(Rect(5, 20, 44, 44));
    leftItem_->setImage(Image::named("icon_back.png"));
    // The closure holds a copy of the action and not the header, so a later change of actions_
    // does not reach buttons already made. The other two buttons do the same.
    auto back = actions_.back;
    leftItem_->addTarget(
        this, [back](Control*, unsigned) { runHeaderAction(back); }, ControlEventTouchUpInside);
    parent->addSubview(leftItem_);
    shareButton_ = std::make_shared<Button>(Rect(w - 80, 20, 40, 44));
    shareButton_->setImage(Image::named("icon_share.png"));
    auto share = actions_.share;
    shareButton_->addTarget(
        this, [share](Control*, unsigned) { runHeaderAction(share); }, ControlEventTouchUpInside);
    parent->addSubview(shareButton_);
    favoriteButton_ = std::make_shared<Button>(Rect(w - 40, 20, 40, 44));
    favoriteButton_->setImage(Image::named(favourite ? "icon_favorite_on.png" : "icon_favorite.png"));
    auto favouriteTapped = actions_.favourite;
    favoriteButton_->addTarget(
        this, [favouriteTapped](Control*, unsigned) { runHeaderAction(favouriteTapped); }, ControlEventTouchUpInside);
    parent->addSubview(favoriteButton_);

    teamLogo_ = std::make_shared<ImageView>(Rect(40, 85, 70, 70));
    teamLogo_->layer()->setCornerRadius(35);
    teamLogo_->layer()->setMasksToBounds(true);
    KQUtility::setTeamIconImage(teamLogo_, team ? team->logoUrl() : std::string(), true, true, true);
    parent->addSubview(teamLogo_);
    const Font title = KQUtility::NavigationBarTitleFont();
    teamName_ = std::make_shared<Label>(Rect(130, 85, w - 145, 25));
    teamName_->setText(KQUtility::getStringWithWidth(w - 145, team ? team->teamName() : "", title));
    teamName_->setTextColor(Color::white());
    teamName_->setFont(title);
    teamName_->setLineBreakMode(LineBreakMode::Clipping);
    teamName_->setTextAlignment(TextAlignment::Left);
    parent->addSubview(teamName_);
    const std::string area = team ? areaText(team->proName(), team->cityName(), team->countyName()) : " ";
    const double aw = KQUtility::getStringSizeWithTextFont(headerLight(12), w, area).width;
    areaLabel_ = std::make_shared<Label>(Rect(130, 110, aw + 10, 20));
    areaLabel_->setText(area);
    areaLabel_->setFont(headerLight(12));
    areaLabel_->setTextColor(grey(136));
    parent->addSubview(areaLabel_);
    // Has no text yet, as only showTeam is given the number of players.
    playersNumLabel_ = std::make_shared<Label>(Rect(130, 130, 60, 20));
    playersNumLabel_->setFont(headerLight(12));
    playersNumLabel_->setTextColor(grey(136));
    parent->addSubview(playersNumLabel_);
}

void KQTeamDetailHeader::showTeam(const KQTeamProfileModel& team, size_t players) {
    // layoutTitleView makes the logo, name, area and count in one go, so the name stands for all
    // four; before that call there is nothing to fill.
    if (!teamName_) return;
    const double w = headerScreenW();
    KQUtility::setTeamIconImage(teamLogo_, team.logoUrl(), true, true, true);
    teamName_->setText(KQUtility::getStringWithWidth(w - 145, team.sentName(), KQUtility::NavigationBarTitleFont()));
    // collapse narrows this label to the text it had then, so the full width comes back here, or a
    // longer name would be clipped. The position stays as the scroll left it.
    Rect nf = teamName_->frame();
    teamName_->setFrame(Rect(nf.x(), nf.y(), w - 145, nf.height()));
    const std::string area = areaText(team.proName(), team.cityName(), team.countyName());
    const double aw = KQUtility::getStringSizeWithTextFont(headerLight(12), w, area).width;
    Rect af = areaLabel_->frame();
    areaLabel_->setFrame(Rect(130, af.y(), aw + 10, 20));
    areaLabel_->setText(area);
    playersNumLabel_->setText(std::to_string(players) + "人");
}

// Places everything by g, which runs from 0 (offset -210, open) to 146 (offset -64, collapsed).
// Heights on the page are computed from the open positions and not from the current frames, so
// repeated calls at one offset give the same result. It moves views of both build and
// layoutTitleView, so both must have run.
void KQTeamDetailHeader::collapse(Point offset) {
    if (!titleBgView_) return;
    const float y = static_cast<float>(std::clamp(offset.y, -210.0, -64.0));
    const float g = y + 210;
    const double w = headerScreenW();
    Rect f = titleBgView_->frame();
    // Keeps the band's lower edge at -y: open it reaches from -3 to 210, collapsed from -149 to
    // 64.
    titleBgView_->setFrame(Rect(f.x(), -213 - y, f.width(), f.height()));
    // The fade takes only the first 40 of the 146 points: g 20 gives 0.5, g 40 gives 0.
    const double alpha = 1 - g / 40;
    teamLogo_->setAlpha(alpha);
    areaLabel_->setAlpha(alpha);
    playersNumLabel_->setAlpha(alpha);
    const double l = KQUtility::getStringSizeWithTextFont(headerLight(16), w - 145, teamName_->text()).width;
    const Rect nf = teamName_->frame();
    // Runs from x 130 to the centred place (w - l) / 2: with w 375 and l 100 it ends at 137.5. The
    // y runs from 85 to 29.5, where a label 25 high has its middle at 42, level with the buttons
    // (20 + 44 / 2).
    teamName_->setFrame(Rect(130 - g * (130 - (w - l) / 2) / 146, 85 - 55.5 * g / 146, l, nf.height()));
    Rect lf = teamLogo_->frame();
    teamLogo_->setFrame(Rect(lf.x(), 85 - 85 * g / 146, lf.width(), lf.height()));
    Rect af = areaLabel_->frame();
    areaLabel_->setFrame(Rect(af.x(), 110 - 90 * g / 146, af.width(), af.height()));
    Rect pf = playersNumLabel_->frame();
    playersNumLabel_->setFrame(Rect(pf.x(), 130 - 110 * g / 146, pf.width(), pf.height()));
}

void KQTeamDetailHeader::showFavourite(bool favourite) {
    if (favoriteButton_)
        favoriteButton_->setImage(Image::named(favourite ? "icon_favorite_on.png" : "icon_favorite.png"));
}

std::string KQTeamDetailHeader::teamNameText() const { return teamName_ ? teamName_->text() : std::string(); }
