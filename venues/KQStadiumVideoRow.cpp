/*
 * Lays out the subviews of a video row once, in the constructor, from the screen's width;
 * afterwards only their texts and picture are exchanged, so a reused row keeps its frames.
 */
#include "venues/KQStadiumVideoRow.h"

#include "api/models/KQVideosModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KQStadiumVideoRow::KQStadiumVideoRow(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Device::screenSize().width;
    const double scale = W / 375.0;
    // On a screen 375 wide the row is 114 high and the still 94 high and 94 * 16 / 9, about 167,
    // wide, so the texts start at about 187 and get about 178.
    const double height = 114 * scale;
    const double pictureWidth = (height - 20) * 16 / 9;
    snapshotView = std::make_shared<ImageView>(Rect(10, 10, pictureWidth, height - 20));
    // AspectFill keeps the picture's proportions and overflows the frame when they are not 16:9;
    // clipping keeps the excess off the texts.
    snapshotView->setContentMode(ContentMode::ScaleAspectFill);
    snapshotView->setClipsToBounds(true);
    contentView()->addSubview(snapshotView);
    const double x = 10 + pictureWidth + 10;
    titleLabel = std::make_shared<Label>(Rect(x, 10, W - x - 10, 40));
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(KQUtility::fontWithName("PingFangSC-Regular", 14));
    titleLabel->setTextColor(Color::white());
    contentView()->addSubview(titleLabel);
    dateLabel = std::make_shared<Label>(Rect(x, height - 50, W - x - 10, 18));
    dateLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    dateLabel->setTextColor(Color(0.6, 0.6, 0.6, 1));
    contentView()->addSubview(dateLabel);
    lengthLabel = std::make_shared<Label>(Rect(x, height - 30, W - x - 10, 18));
    lengthLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    lengthLabel->setTextColor(Color(0.6, 0.6, 0.6, 1));
    contentView()->addSubview(lengthLabel);
}

void KQStadiumVideoRow::creatContentView(const std::shared_ptr<KQVideosModel>& video, int) {
    // Without a video the row keeps what it showed before.
    if (!video) return;
    titleLabel->setText(video->title());
    dateLabel->setText(video->date());
    lengthLabel->setText(video->timeLength());
    KQUtility::setImageForImageView(snapshotView, video->snapshot(), "加载中小图.png", "加载失败小图.png");
}
