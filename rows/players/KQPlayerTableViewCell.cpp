/*
 * Builds the row's views once, in the constructor, and refills them for each player, so a reused
 * cell keeps its views. Filling clears the old picture and texts, sets the new ones and asks for a
 * layout, which places whatever depends on the row's width. Whether the arrow is hidden is kept in
 * a flag that the layout reads to give the texts more room. The managers' badge starts hidden and
 * filling leaves it alone, so the caller has to set it for each player.
 */
#include "rows/players/KQPlayerTableViewCell.h"

#include <cstdlib>

#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
const Color kRowColor(235 / 255.0, 235 / 255.0, 235 / 255.0, 1);
const Color kNameColor(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);
const Color kNumberColor(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kLineColor(211 / 255.0, 211 / 255.0, 211 / 255.0, 1);
}  // namespace

KQPlayerTableViewCell::KQPlayerTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    playerLogoImage = std::make_shared<ImageView>(Rect(15, 15, 40, 40));
    // Half the side of 40, which together with the masking makes the picture a circle.
    playerLogoImage->layer()->setCornerRadius(20);
    playerLogoImage->layer()->setMasksToBounds(true);
    playerNameLabel = std::make_shared<Label>(Rect(67, 14, 200, 22));
    playerNameLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    playerNameLabel->setTextColor(kNameColor);
    playerNameLabel->setTextAlignment(TextAlignment::Left);
    playerNoLabel = std::make_shared<Label>(Rect(67, 38, 200, 18));
    playerNoLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    playerNoLabel->setTextColor(kNumberColor);
    playerNoLabel->setTextAlignment(TextAlignment::Left);
    managerLogo = std::make_shared<ImageView>(Rect(0, 17, 16, 16));
    managerLogo->setImage(Image::named("ico_admin"));
    managerLogo->setHidden(true);
    arrowImage = std::make_shared<ImageView>(Rect(0, 28.5, 13, 13));
    arrowImage->setImage(Image::named("icon_arrow"));
    line_ = std::make_shared<View>(Rect(0, kRowHeight - 0.5, 0, 0.5));
    line_->setBackgroundColor(kLineColor);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{playerLogoImage, playerNameLabel, playerNoLabel,
                                                                      managerLogo, arrowImage, line_})
        contentView()->addSubview(v);
}

std::string KQPlayerTableViewCell::jerseyText(const std::string& playerNumber) {
    if (playerNumber.empty()) return "";  // a member who has not taken a number yet
    // Text without leading digits reads as 0 and so takes the zero too; "0" itself gives "00号".
    const long value = std::strtol(playerNumber.c_str(), nullptr, 10);
    return (value < 10 ? "0" + playerNumber : playerNumber) + "号";
}

void KQPlayerTableViewCell::emptyContentView() {
    playerLogoImage->setImage(nullptr);
    playerNameLabel->setText("");
    playerNoLabel->setText("");
}

void KQPlayerTableViewCell::createContentWithModel(const KQPlayerModel& player) {
    // Takes the previous player's picture and texts off a reused row before the new ones are set.
    emptyContentView();
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(kRowColor);
    KQUtility::setImageForImageView(playerLogoImage, player.logoUrl(), "球员默认头像_男.png", "球员默认头像_男.png");
    playerLogoImage->layer()->setBorderWidth(1);
    playerLogoImage->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    playerNameLabel->setText(player.playerName());
    playerNoLabel->setText(jerseyText(player.playerNumber()));
    setNeedsLayout();
}

// Also turns off touches on the row. Nothing in this class turns the arrow or the touches on
// again, so a reused cell stays this way.
void KQPlayerTableViewCell::hideArrowImage() {
    arrowHidden_ = true;
    arrowImage->setHidden(true);
    setUserInteractionEnabled(false);
    setNeedsLayout();
}

void KQPlayerTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    arrowImage->setFrame(Rect(width - 15 - 13, 28.5, 13, 13));
    // At a width of 375 the arrow starts at 347 and the texts end at 337; with the arrow hidden
    // they end at 360.
    const double textRight = arrowHidden_ ? width - 15 : arrowImage->frame().origin.x - 10;
    // The 24 holds the badge: a gap of 4, its side of 16 and 4 to spare. At 375 with the arrow the
    // name gets 246 and the badge starts at 317. The lower bound of 0 keeps a narrow row from
    // giving a negative width.
    const double nameWidth = std::max(0.0, textRight - 67 - 24);
    playerNameLabel->setFrame(Rect(67, 14, nameWidth, 22));
    managerLogo->setFrame(Rect(67 + nameWidth + 4, 17, 16, 16));
    playerNoLabel->setFrame(Rect(67, 38, std::max(0.0, textRight - 67), 18));
    line_->setFrame(Rect(0, kRowHeight - 0.5, width, 0.5));
}
