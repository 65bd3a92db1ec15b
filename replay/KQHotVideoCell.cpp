/*
 * Builds one video card by hand: creatContentView empties the content view, measures the title and
 * places the views at fixed offsets for the screen's width. The measure sets one flag, which
 * lengthens the card and the title's box and lowers the count line. Each build replaces the views
 * held in the public members, so an owner must take them again after it. The rank's text is not
 * set here.
 */
#include "replay/KQHotVideoCell.h"

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "rows/replay/KQVideoTexts.h"

using platform::Color;
using platform::Rect;

KQHotVideoCell::KQHotVideoCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier) {}

void KQHotVideoCell::removeContentView() {
    // auto makes this a copy, so taking views out of their parent does not disturb the loop.
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

void KQHotVideoCell::creatContentView(const std::shared_ptr<Model>& record) {
    // A null record reads as this empty one, so the code below needs no null checks.
    const Model empty;
    const Model& r = record ? *record : empty;
    const double S = platform::Device::screenSize().width;
    removeContentView();

    std::string title = r.title();
    // The kind word joins the title before the height is measured, since it can push the text onto
    // a second line.
    const std::string kind = kqvideo::videoKindText(r.makeType(), r.cutVideoType(), r.manualVideoType());
    if (!kind.empty()) title = "[" + kind + "] " + title;
    const platform::Font font14 = KQUtility::fontWithName("PingFangSC-Light", 14);
    const int width = static_cast<int>(S - 30);
    const double e = KQUtility::textRectToCalculateHeightWith(title, font14, width).height >
                             KQUtility::textRectToCalculateHeightWith("标准一行高度", font14, width).height
                         ? 1
                         : 0;

    setBackgroundColor(Color::clear());
    bgView = std::make_shared<platform::View>(Rect(0, 0, S, 265 + 25 * e));
    bgView->setBackgroundColor(Color(0, 0, 0, 0.1));
    contentView()->addSubview(bgView);

    contentImageView = std::make_shared<platform::ImageView>(Rect(0, 0, S, 210));
    contentImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    contentImageView->setClipsToBounds(true);
    kqvideo::showThumbnail(contentImageView, r.snapshot(), "加载中", "加载失败");
    bgView->addSubview(contentImageView);

    numberImageView = std::make_shared<platform::ImageView>(Rect(15, -1, 40, 46));
    numberLabel = std::make_shared<platform::Label>(Rect(0, 0, 40, 39));
    numberLabel->setFont(KQUtility::fontWithName("Miso-Bold", 25));
    numberLabel->setTextColor(Color::white());
    numberLabel->setTextAlignment(platform::TextAlignment::Center);
    numberImageView->addSubview(numberLabel);
    contentImageView->addSubview(numberImageView);

    auto shade = std::make_shared<platform::View>(Rect(0, 0, S, 210));
    shade->setBackgroundColor(Color(0, 0, 0, 0.2));
    contentImageView->addSubview(shade);
    // Added after the shade, so the play mark is not dimmed by it. Its top of 75 is (210 - 60) /
    // 2, the middle of the picture.
    auto play = std::make_shared<platform::ImageView>(Rect((S - 60) / 2, 75, 60, 60));
    play->setImage(platform::Image::named("icon_videotop_play.png"));
    contentImageView->addSubview(play);

    contentLabel = std::make_shared<platform::Label>(Rect(15, 220, S - 30, 20 + 25 * e));
    contentLabel->setNumberOfLines(2);
    contentLabel->setLineBreakMode(platform::LineBreakMode::WordWrapping);
    contentLabel->setTextAlignment(platform::TextAlignment::Left);
    contentLabel->setTextColor(Color::rgb(187, 187, 187));
    contentLabel->setFont(platform::Font::systemFont(14));
    platform::AttributedString text(title);
    text.lineSpacing = 5;
    contentLabel->setAttributedText(text);
    contentLabel->sizeToFit();
    bgView->addSubview(contentLabel);

    // Without a count text neither icon nor label is made, and the card keeps its height. The
    // icon's middle, 246 + 3.5, meets the label's, 242 + 7.5.
    if (auto count = kqvideo::viewCountLabel(r.viewCount())) {
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 246 + 25 * e, 7, 7));
        icon->setImage(platform::Image::named("icon_playnumber.png"));
        bgView->addSubview(icon);
        auto countLabel = std::make_shared<platform::Label>(Rect(27, 242 + 25 * e, S - 42, 15));
        countLabel->setText(*count);
        countLabel->setTextColor(Color::rgb(136, 136, 136));
        countLabel->setFont(platform::Font::systemFont(12));
        bgView->addSubview(countLabel);
    }
}
