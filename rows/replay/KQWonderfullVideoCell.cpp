/*
 * Turns any of four record types into one set of fields and rebuilds the whole row from it. Each
 * creatContentView overload copies what its record holds, or leaves the fields empty for a null
 * record, and passes them to build, which removes the old views before it adds new ones. The main
 * distances scale with the screen from a design 375 wide, while fonts, icons and the badge keep
 * fixed sizes. The view members that build fills point at the latest views, so a change made to
 * them by a host is lost at the next build.
 */
#include "rows/replay/KQWonderfullVideoCell.h"

#include "api/models/KQGameClipsModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rows/replay/KQVideoTexts.h"
#include "widgets/WidgetSupport.h"

using platform::Color;
using platform::Rect;

namespace {

const Color kPanel = Color::rgb(235, 235, 235);
const Color kSelected = Color::rgb(246, 246, 246);
const Color kTitle = Color::rgb(85, 85, 85);
const Color kCaption = Color::rgb(136, 136, 136);
const Color kBadge = Color::rgb(0, 0, 0, 0.4);
const Color kStrip = Color::rgb(0, 0, 0, 0.65);

// Takes any record type with these seven getters. The pack fields keep their defaults, so of the
// overloads only the wrapper's can make a pack.
template <class Record>
KQWonderfullVideoCell::Fields fieldsOf(const Record& r) {
    KQWonderfullVideoCell::Fields f;
    f.snapshot = r.snapshot();
    f.title = r.title();
    f.date = r.date();
    f.viewCount = r.viewCount();
    f.makeType = r.makeType();
    f.cutVideoType = r.cutVideoType();
    f.manualVideoType = r.manualVideoType();
    return f;
}

}  // namespace

// A screen 414 wide gives about 125.9. The build works out the same height for itself, so the two
// formulas have to change together.
double KQWonderfullVideoCell::rowHeight() { return 114 * platform::Device::screenSize().width / 375; }

KQWonderfullVideoCell::KQWonderfullVideoCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier) {}

void KQWonderfullVideoCell::creatContentView(const std::shared_ptr<KQGameClipsModel>& record, unsigned long) {
    build(record ? fieldsOf(*record) : Fields());
}

void KQWonderfullVideoCell::creatContentView(const std::shared_ptr<KQVideosModel>& record, unsigned long) {
    build(record ? fieldsOf(*record) : Fields());
}

void KQWonderfullVideoCell::creatContentView(const std::shared_ptr<KQVideoWrapperModel>& record, unsigned long) {
    Fields f;
    if (record) {
        // A wrapper may hold no video, and its pack flag and count are still taken. For a pack
        // only the title is replaced; picture, date and play count stay those of the video inside.
        if (record->video()) f = fieldsOf(*record->video());
        f.isPack = record->isPack();
        f.videoPackCount = record->videoPackCount();
        if (f.isPack) f.title = record->videoPackTitle();
    }
    build(f);
}

void KQWonderfullVideoCell::creatContentView(const std::shared_ptr<Model>& record, unsigned long) {
    build(record ? fieldsOf(*record) : Fields());
}

void KQWonderfullVideoCell::removeContentView() {
    // The loop runs over a copy of the list, so taking views out of the content view does not
    // disturb it.
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

std::optional<std::string> KQWonderfullVideoCell::getVideoTime(const std::string& day) {
    return kqvideo::videoDayText(day);
}

void KQWonderfullVideoCell::build(const Fields& f) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const double height = 114 * s;
    removeContentView();
    setBackgroundColor(kPanel);

    auto selected = std::make_shared<platform::View>(Rect(0, 0, W, height));
    selected->setBackgroundColor(kSelected);
    setSelectedBackgroundView(selected);

    // Added before bgView, which spans the whole row, so the button lies beneath it. Seeing it
    // takes both unhiding it and moving bgView aside.
    deleteButton = std::make_shared<platform::Button>(Rect(0, 0, 60, height));
    deleteButton->setImageEdgeInsets(platform::EdgeInsets(0, 8, 0, 0));
    deleteButton->setImage(platform::Image::named("我的收藏-删除.png"));
    deleteButton->setHidden(true);
    contentView()->addSubview(deleteButton);

    bgView = std::make_shared<platform::View>(Rect(0, 0, W, height));
    bgView->setBackgroundColor(kPanel);
    contentView()->addSubview(bgView);

    // The height of 84 with 15 above and 15 below makes up the row's 114, all scaled by s.
    const double picW = 150 * s, picH = 84 * s;
    contentImageView = std::make_shared<platform::ImageView>(Rect(15 * s, 15 * s, picW, picH));
    contentImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    contentImageView->setClipsToBounds(true);
    bgView->addSubview(contentImageView);
    kqvideo::showThumbnail(contentImageView, f.snapshot, "加载中小图", "加载失败小图");

    if (f.isPack) {
        const std::string badgeText = f.videoPackCount + "个";
        const platform::Font badgeFont = KQUtility::fontWithName("PingFangSC-Regular", 10);
        const double w = KQUtility::textRectToCalculateWidthWith(badgeText, badgeFont, 15).width;
        // The badge is 5 wider than its text and ends 5 before the picture's right edge: with a
        // picture of 150 and a text of 20 it runs from 120 to 145.
        auto badge = widgets::makeLabel(Rect(picW - w - 10, 5, w + 5, 15), badgeText, badgeFont, Color::white());
        badge->setBackgroundColor(kBadge);
        badge->setTextAlignment(platform::TextAlignment::Center);
        contentImageView->addSubview(badge);
        // Goes into bgView, not into the picture, because it lies in the 4 points above the
        // picture, and the picture clips its subviews.
        auto strip = std::make_shared<platform::ImageView>(Rect(15 * s, 15 * s - 4, picW, 4));
        strip->setImage(platform::Image::named("bg_视频_集锦层.png"));
        bgView->addSubview(strip);
    }

    auto play = std::make_shared<platform::ImageView>(Rect((picW - 34) / 2, (picH - 34) / 2, 34, 34));
    play->setImage(platform::Image::named("icon_videotop_play.png"));
    contentImageView->addSubview(play);

    auto caption = std::make_shared<platform::ImageView>(Rect(0, picH - 17, picW, 17));
    caption->setImage(KQUtility::createImageWithColor(kStrip));
    contentImageView->addSubview(caption);

    const platform::Font light12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    caption->addSubview(widgets::makeLabel(
        Rect(5, 0, 40, 17), kqvideo::videoKindText(f.makeType, f.cutVideoType, f.manualVideoType), light12, kCaption));

    const platform::Font titleFont = KQUtility::fontWithName("PingFangSC-Light", 15);
    // The title starts at 180 s, which is 15 s after the picture's end at 165 s, and stops 15 s
    // before the row's end. At 375 that leaves it 180.
    const double maxWidth = W - 195 * s;
    const platform::Size title = KQUtility::getStringSizeWithTextFont(titleFont, maxWidth, f.title);
    // A sample text gives the height of one line, by which the label is capped at two: with a line
    // of 21, a title measuring 63 gets 42.
    const double line = KQUtility::getStringSizeWithTextFont(titleFont, W, "标准一行高度").height;
    contentLabel = widgets::makeLabel(
        Rect(180 * s, 15 * s, title.width, title.height > 2 * line ? 2 * line : title.height), f.title, titleFont,
        kTitle);
    contentLabel->setTextAlignment(platform::TextAlignment::Left);
    contentLabel->setNumberOfLines(2);
    bgView->addSubview(contentLabel);

    contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, height - 0.5, W, 0.5)));

    // Keeps what stands before the first space. Without a space the whole text stays, and a day
    // that cannot be read ends as an empty label.
    const std::string day = f.date.substr(0, f.date.find(' '));
    auto dayLabel = widgets::makeLabel(Rect(165 * s, height - 15 * s - 16.5, W - 180 * s, 16.5),
                                       getVideoTime(day).value_or(""), light12, kCaption);
    dayLabel->setTextAlignment(platform::TextAlignment::Right);
    bgView->addSubview(dayLabel);

    // Laid out from the right, text first and then the icon: in a strip of 150 a text of 30 starts
    // at 115 and the icon at 103. Without a count text the icon is left out too.
    if (auto count = kqvideo::viewCountLabel(f.viewCount)) {
        const double cw = KQUtility::getStringSizeWithTextFont(light12, W, *count).width;
        auto countLabel = widgets::makeLabel(Rect(picW - 5 - cw, 0, cw, 17), *count, light12, kCaption);
        caption->addSubview(countLabel);
        auto icon = std::make_shared<platform::ImageView>(Rect(countLabel->frame().x() - 5 - 7, 5, 7, 7));
        icon->setImage(platform::Image::named("icon_playnumber.png"));
        caption->addSubview(icon);
    }
}
