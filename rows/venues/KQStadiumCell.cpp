/*
 * Builds a venue row from separate views at fixed offsets: the picture on the left, a text column
 * from x = 180 on the right. creatContentModel adds them back to front, then lets two helpers add
 * the live mark and the distance when the venue calls for them. Those helpers draw into
 * contentImageView and bgView and narrow contentLabel, so they must run after these exist. The
 * members point at the latest build only, which is why removeView clears the content view by its
 * subviews and not by the members.
 */
#include "rows/venues/KQStadiumCell.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Takes the level on the 0 to 255 scale: grey(136) is a white value of about 0.53.
Color grey(double level, double alpha = 1) { return Color::white(level / 255.0, alpha); }

// The colours that differ between the two looks; panel is for bgView, separator for bottomView.
struct Scheme {
    Color cell, panel, name, separator;
};

Scheme schemeOf(int cellType) {
    if (cellType == 1) return {grey(235), grey(235), grey(85), Color(0, 0, 0, 0.1)};
    return {Color::clear(), Color(0, 0, 0, 0.1), Color::white(), Color(1, 1, 1, 0.05)};
}

}  // namespace

void KQStadiumCell::removeView() {
    if (deleteButton) deleteButton->removeFromSuperview();
    // Works on a copy of the list, since each removal changes the content view's own.
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
}

std::string KQStadiumCell::getNewDistanceWithOld(const std::string& distance) {
    // Reads the leading whole number only, so "1500.7" counts as 1500.
    long metres = std::strtol(distance.c_str(), nullptr, 10);
    char text[64];
    // 999 gives "999m", 1000 gives "1.00km" and 1999 rounds up to "2.00km".
    if (metres < 1000) std::snprintf(text, sizeof text, "%ldm", metres);
    else std::snprintf(text, sizeof text, "%.2fkm", metres / 1000.0);
    return text;
}

bool KQStadiumCell::hasLiveMark(const Model& venue) {
    const auto& list = venue.businessList();
    // Null entries are skipped, and the search stops at the first match.
    return std::any_of(list.begin(), list.end(), [](const auto& entry) { return entry && entry->isReadyLive(); });
}

void KQStadiumCell::creatContentModel(const std::shared_ptr<Model>& venue, bool hideDistance, int cellType) {
    if (!venue) return;
    const double W = Device::screenSize().width;
    const Scheme scheme = schemeOf(cellType);
    setBackgroundColor(scheme.cell);
    auto selected = std::make_shared<View>(bounds());
    selected->setBackgroundColor(grey(246));
    setSelectedBackgroundView(selected);

    // Added before bgView, so it lies beneath the panel at the left edge even once an owner shows
    // it.
    deleteButton = std::make_shared<Button>(Rect(0, 0, 60, 95));
    deleteButton->setImage(Image::named("我的收藏-删除.png"));
    deleteButton->setImageEdgeInsets(EdgeInsets(0, 8, 0, 0));
    deleteButton->setHidden(true);
    contentView()->addSubview(deleteButton);

    bgView = std::make_shared<View>(Rect(0, 0, W, 114));
    bgView->setBackgroundColor(scheme.panel);
    contentView()->addSubview(bgView);

    contentImageView = std::make_shared<ImageView>(Rect(15, 15, 150, 84));
    // Filling the frame can make the picture larger than it, so the overflow is clipped.
    contentImageView->setContentMode(ContentMode::ScaleAspectFill);
    contentImageView->setClipsToBounds(true);
    if (venue->images().empty()) {
        contentImageView->setImage(Image::named("加载失败小图"));
    } else {
        KQUtility::setImageForImageView(contentImageView, venue->images(), "加载中小图", "加载失败小图");
    }
    bgView->addSubview(contentImageView);

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", 16);
    // The sample text gives the height of one line. With 22 points a line, a name needing 66 is
    // cut to 44, while a one-line name keeps its 22.
    const double lineHeight = KQUtility::getStringSizeWithTextFont(nameFont, W - 180, "标准球场").height;
    const double nameHeight = KQUtility::getStringSizeWithTextFont(nameFont, W - 180, venue->name()).height;
    // x = 180 is the picture's margin, its width and a gap (15 + 150 + 15); W - 195 leaves 15
    // points free on the right.
    nameLabel = std::make_shared<Label>(Rect(180, 15, W - 195, std::min(nameHeight, 2 * lineHeight)));
    nameLabel->setFont(nameFont);
    nameLabel->setNumberOfLines(2);
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setTextColor(scheme.name);
    nameLabel->setText(venue->name());
    bgView->addSubview(nameLabel);

    const Font smallFont = KQUtility::fontWithName("PingFangSC-Light", 12);
    cityNameLabel = std::make_shared<Label>(Rect(180, 62, W - 195, 20));
    cityNameLabel->setText(venue->cityName());
    cityNameLabel->setFont(smallFont);
    cityNameLabel->setTextColor(grey(136));
    cityNameLabel->setTextAlignment(TextAlignment::Left);
    cityNameLabel->setHidden(true);
    bgView->addSubview(cityNameLabel);

    const double addressHeight = TextMeasure::singleLineSize(venue->address(), smallFont).height;
    contentLabel = std::make_shared<Label>(Rect(180, 82, W - 195, addressHeight));
    contentLabel->setText(venue->address());
    contentLabel->setNumberOfLines(1);
    contentLabel->setTextAlignment(TextAlignment::Left);
    contentLabel->setTextColor(grey(136));
    contentLabel->setFont(smallFont);
    bgView->addSubview(contentLabel);

    // The line takes the last half point of the 114 and is added after bgView, so the panel cannot
    // cover it.
    bottomView = std::make_shared<View>(Rect(0, 113.5, W, 0.5));
    bottomView->setBackgroundColor(scheme.separator);
    contentView()->addSubview(bottomView);

    // Both optional members are cleared first, so that a reused row without a mark or distance
    // does not keep the previous venue's.
    canLiveLogo.reset();
    creatLiveLogo(*venue);
    distanceLabel.reset();
    if (!venue->distance().empty() && !hideDistance) creatDistanceLabel(venue->distance());
}

void KQStadiumCell::creatLiveLogo(const Model& venue) {
    if (!hasLiveMark(venue)) return;
    canLiveLogo = std::make_shared<ImageView>(Rect(5, 0, 34, 35));
    canLiveLogo->setImage(Image::named("场馆logo.png"));
    contentImageView->addSubview(canLiveLogo);
}

void KQStadiumCell::creatDistanceLabel(const std::string& distance) {
    const double W = Device::screenSize().width;
    const std::string text = getNewDistanceWithOld(distance);
    const Size size = TextMeasure::boundingSize(text, Font::systemFont(12), Size(80, 12000));
    // Ends 15 points from the right edge: with W = 375 and a text 40 wide, x is 320.
    distanceLabel = std::make_shared<Label>(Rect(W - 15 - size.width, 82, size.width, size.height));
    distanceLabel->setText(text);
    distanceLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    distanceLabel->setTextColor(grey(136));
    bgView->addSubview(distanceLabel);
    // Makes room for the distance on the same line. In that example the address shrinks from 180
    // to 126 points and ends at 306, 14 before the distance.
    Rect frame = contentLabel->frame();
    contentLabel->setFrame(Rect(frame.x(), frame.y(), frame.width() - size.width - 14, frame.height()));
}
