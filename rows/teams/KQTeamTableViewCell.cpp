/*
 * Draws a team's row in one of three looks picked by a type number. The creatContentView forms
 * store the type and whether the player count is wanted, and doCreatContentView builds the views
 * from these. Widths are settled from the outside in: place and count are measured first, the name
 * is fitted to what remains, and the count follows right behind the name. Building only adds
 * views, so removeView has to run before a cell is filled again.
 */
#include "rows/teams/KQTeamTableViewCell.h"

#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using widgets::grey;

namespace {
// What differs between the looks. lookOf fills it by position, so the order of the fields here has
// to match the lists there.
struct Look {
    double rowHeight;
    Color cell, background;
    double logoX, logoY, logoSide;
    Color border;
    double nameY, nameHeight, nameSize;
    Color name, detail;
};

// The area ends this far from the row's right edge, in every look (on a
// league's teams under the arrow's right end).
constexpr double kDetailRight = 15;

Look lookOf(unsigned long long type) {
    switch (type) {
        case 1: return {70.5, grey(235), grey(235), 15, 15, 40, grey(229), 25, 21.5, 15, grey(85), grey(221)};
        case 2: return {80, grey(235), grey(235), 14, 19, 42, grey(229), 28, 24, 16, grey(85), grey(136)};
        // Any type but 1 and 2 lands here: white and light grey text on a see-through cell, for a
        // dark ground behind the list.
        default:
            return {80,
                    Color::clear(),
                    Color(0, 0, 0, 0.1),
                    14,
                    19,
                    42,
                    Color(1, 1, 1, 0.2),
                    28,
                    24,
                    16,
                    Color::white(),
                    grey(221)};
    }
}
}  // namespace

KQTeamTableViewCell::KQTeamTableViewCell(const std::string& reuseIdentifier, TableViewCellStyle style)
    : TableViewCell(style, reuseIdentifier) {}

std::string KQTeamTableViewCell::locationText(const std::string& pro, const std::string& city) {
    if (isNull(pro) && isNull(city)) return "";
    if (isNull(city)) return pro;
    if (isNull(pro)) return city;
    // A municipality stands alone, without the province; another pair is joined by a space, as in
    // "广东 深圳".
    if (KQUtility::isMunicipality(city)) return city;
    return pro + " " + city;
}

void KQTeamTableViewCell::creatContentView(const KQTeamProfileModel& team, bool need, unsigned long long type) {
    // Both have to be stored before the build, which is handed only the team and reads them from
    // the cell.
    needTeamerCount = need;
    teamType = type;
    doCreatContentView(team);
}

void KQTeamTableViewCell::creatContentView(const KQTeamProfileModel& team, unsigned long long type) {
    creatContentView(team, true, type);
}

void KQTeamTableViewCell::removeView() {
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
}

void KQTeamTableViewCell::doCreatContentView(const KQTeamProfileModel& team) {
    const Look look = lookOf(teamType);
    const double w = Device::screenSize().width;
    setBackgroundColor(look.cell);
    bgView = std::make_shared<View>(Rect(0, 0, w, look.rowHeight));
    bgView->setBackgroundColor(look.background);
    contentView()->addSubview(bgView);

    logoImageView = std::make_shared<ImageView>(Rect(look.logoX, look.logoY, look.logoSide, look.logoSide));
    KQUtility::setTeamIconImage(logoImageView, team.logoUrl(), false, true, true);
    // Half the side cuts the square logo to a circle: 20 for type 1, 21 for the others.
    logoImageView->layer()->setCornerRadius(look.logoSide / 2);
    logoImageView->layer()->setMasksToBounds(true);
    logoImageView->layer()->setBorderWidth(1);
    logoImageView->layer()->setBorderColor(look.border);
    bgView->addSubview(logoImageView);

    // Added to the content view after bgView, so once unhidden it lies over the logo and not
    // beneath it.
    deleteButton = std::make_shared<Button>(Rect(15, 10, 40, 60));
    deleteButton->setImage(Image::named("我的收藏-删除.png"));
    deleteButton->setImageEdgeInsets(EdgeInsets(18, 16, 18, 0));
    deleteButton->setHidden(true);
    contentView()->addSubview(deleteButton);

    const Font small = KQUtility::fontWithName("PingFangSC-Light", 12);
    const std::string location = locationText(team.proName(), team.cityName());
    const std::string count = team.playerCount() + "人";
    const double cw = KQUtility::textRectToCalculateWidthWith(count, small, 80).width;
    double mw = 0;
    // Without a place this label stays at zero width and joins no view, but the member still holds
    // a label after the build.
    locationLabel = std::make_shared<Label>(Rect(0, 32, 0, 18));
    if (!location.empty()) {
        const double lw = KQUtility::textRectToCalculateWidthWith(location, small, 80).width;
        locationLabel->setFrame(Rect(w - kDetailRight - lw, 32, lw, 18));
        locationLabel->setText(location);
        locationLabel->setFont(small);
        locationLabel->setTextColor(look.detail);
        locationLabel->setTextAlignment(TextAlignment::Right);
        bgView->addSubview(locationLabel);
        // Takes off the name's start at 70, the count with its gap of 10, and the place with its
        // gap and right margin. With a width of 375, a count of 30 and a place of 60 the name may
        // take 180.
        mw = w - 70 - (10 + cw) - (10 + lw + kDetailRight);
    } else {
        mw = w - 70 - (10 + cw) - 15;
    }
    // Replaces either result above: with the count hidden, the name may take 275 at a width of
    // 375, whatever the place measures.
    if (!needTeamerCount) mw = w - 70 - 30;

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", look.nameSize);
    // Fitted to mw before it is measured, so nw is the width of the text really shown and the
    // count can start 10 behind it.
    const std::string name = KQUtility::getStringWithWidth(mw, team.teamName(), nameFont);
    const double nw = KQUtility::textRectToCalculateWidthWith(name, nameFont, 44).width;
    teamNameLabel = std::make_shared<Label>(Rect(70, look.nameY, nw, look.nameHeight));
    teamNameLabel->setText(name);
    teamNameLabel->setFont(nameFont);
    teamNameLabel->setTextColor(look.name);
    teamNameLabel->setTextAlignment(TextAlignment::Left);
    teamNameLabel->setLineBreakMode(LineBreakMode::Clipping);
    bgView->addSubview(teamNameLabel);

    playerCountLabel = std::make_shared<Label>(Rect(70 + nw + 10, 32, cw, 18));
    playerCountLabel->setText(count);
    playerCountLabel->setFont(small);
    playerCountLabel->setTextColor(look.detail);
    playerCountLabel->setTextAlignment(TextAlignment::Left);
    // The count is built and measured even when it is not wanted, and then only hidden.
    playerCountLabel->setHidden(!needTeamerCount);
    bgView->addSubview(playerCountLabel);

    // This look is 70.5 high, so the line at 70 fills its last half point. The arrow's middle, 29
    // + 6 = 35, is level with the logo's, 15 + 20.
    if (teamType == 1) {
        auto arrow = std::make_shared<ImageView>(Rect(w - 15 - 12, 29, 12, 12));
        arrow->setImage(Image::named("icon_arrow.png"));
        contentView()->addSubview(arrow);
        contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 70, w, 0.5)));
    } else {
        // The other looks are 80 high, which puts the line on the bottom edge: a dark tint on the
        // grey of type 2, a faint white one otherwise.
        auto line = std::make_shared<View>(Rect(0, 79.5, w, 0.5));
        line->setBackgroundColor(teamType == 2 ? Color(0, 0, 0, 0.1) : Color(1, 1, 1, 0.05));
        contentView()->addSubview(line);
    }
}
