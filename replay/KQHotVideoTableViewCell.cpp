/*
 * Lays out up to two video tiles in a table row, with sizes drawn for a width of 375 and scaled to
 * the screen. createCellWithLeftModel stores the callback, clears the old views and builds a tile
 * for each model it is given. Each tile is a holder over half the row, with the picture, the title
 * and a button on top that leads a tap back to the stored callback. The button, badge and rank
 * label of each side are kept in members for the owner.
 */
#include "replay/KQHotVideoTableViewCell.h"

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

const Color kTitle = Color::rgb(221, 221, 221);
const Color kText = Color::rgb(136, 136, 136);
const Color kStrip = Color::rgb(0, 0, 0, 0.6);

}  // namespace

// The title starts at 112.5 and may take 33, which makes 145.5, so the row has room for two title
// lines whatever the title. At a width of 750 the row is 291 high.
double KQHotVideoTableViewCell::rowHeight() { return platform::Device::screenSize().width / 375 * 145.5; }

KQHotVideoTableViewCell::KQHotVideoTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

void KQHotVideoTableViewCell::createCellWithLeftModel(const std::shared_ptr<Model>& leftModel,
                                                      const std::shared_ptr<Model>& rightModel, unsigned long cellType,
                                                      ItemSelected selected) {
    setBackgroundColor(Color::clear());
    itemSelected = std::move(selected);
    type_ = cellType;
    // Old tiles go before new ones are added, or a reused row would stack them. A null model
    // leaves its half of the row empty.
    clearContentView();
    if (leftModel) createItemWithModel(leftModel, true);
    if (rightModel) createItemWithModel(rightModel, false);
}

void KQHotVideoTableViewCell::clearContentView() {
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

void KQHotVideoTableViewCell::leftButtonClicked() {
    // An empty callback makes the tap do nothing. The cell is passed as a plain pointer, which the
    // callback should not keep beyond the cell's life.
    if (itemSelected) itemSelected(this, true);
}

void KQHotVideoTableViewCell::rightButtonClicked() {
    if (itemSelected) itemSelected(this, false);
}

void KQHotVideoTableViewCell::createItemWithModel(const std::shared_ptr<Model>& model, bool isLeft) {
    const double W = platform::Device::screenSize().width;
    const double s = W / 375;
    const std::string snapshot = model ? model->snapshot() : "";
    const std::string title = model ? model->title() : "";
    const std::string viewCount = model ? model->viewCount() : "";
    const std::string sport = model ? model->type() : "";
    const platform::Font font = KQUtility::fontWithName("PingFangSC-Light", 12 * s);

    auto holder = std::make_shared<platform::View>(Rect());
    holder->setBackgroundColor(Color::clear());
    contentView()->addSubview(holder);

    // The frame is relative to the tile's half of the row. At a width of 375 the left picture
    // spans 15 to 180 and the right one, in a holder starting at 187.5, spans 195 to 360, so both
    // margins and the gap are 15.
    const Rect picFrame(isLeft ? 15 * s : 7.5 * s, 15 * s, 165 * s, 92.4 * s);
    auto picture = std::make_shared<platform::ImageView>(picFrame);
    picture->setUserInteractionEnabled(true);
    picture->setContentMode(platform::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    // With no picture address there is nothing to load, so the load-failed picture is set at once.
    if (!snapshot.empty()) {
        kqvideo::showThumbnail(picture, snapshot, "加载中", "加载失败");
    } else {
        picture->setImage(platform::Image::named("加载失败"));
    }
    holder->addSubview(picture);

    const double pw = picFrame.width(), ph = picFrame.height();
    auto play = std::make_shared<platform::ImageView>(Rect((pw - 30 * s) / 2, 31 * s, 30 * s, 30 * s));
    play->setImage(platform::Image::named("icon_videotop_play.png"));
    picture->addSubview(play);

    auto strip = std::make_shared<platform::View>(Rect(0, ph - 17 * s, pw, 17 * s));
    strip->setBackgroundColor(kStrip);
    picture->addSubview(strip);
    const double sw = strip->frame().width(), sh = strip->frame().height();
    // A sport other than these two leaves the strip's left side blank.
    const std::string sportText = sport == "basketball" ? "篮球" : sport == "football" ? "足球" : "";
    strip->addSubview(widgets::makeLabel(Rect(4.5 * s, 0, sw - 9 * s, sh), sportText, font, kText));

    if (auto count = kqvideo::viewCountLabel(viewCount)) {
        // The count is set from the right by its measured width, with the icon before it. At scale
        // 1 with a text 40 wide, the label starts at 165 - 5 - 40 = 120 and the icon at 107.5.
        const double tw = KQUtility::getStringSizeWithTextFont(font, W, *count).width;
        auto countLabel = widgets::makeLabel(Rect(sw - 5 * s - tw, 0, tw, sh), *count, font, kText);
        strip->addSubview(countLabel);
        auto icon = std::make_shared<platform::ImageView>(
            Rect(countLabel->frame().x() - 5.5 * s - 7 * s, (sh - 7 * s) / 2, 7 * s, 7 * s));
        icon->setImage(platform::Image::named("icon_playnumber.png"));
        strip->addSubview(icon);
    }

    // A title taller than the one-line sample gets a box of 33 at scale 1, otherwise one line's
    // height; sizeToFit then fits the label to its text.
    const double line = KQUtility::getStringSizeWithTextFont(font, pw, "这是个标准").height;
    const double titleHeight = KQUtility::getStringSizeWithTextFont(font, pw, title).height;
    auto titleLabel = widgets::makeLabel(Rect(picFrame.x(), 112.5 * s, pw, titleHeight > line ? 33 * s : line), title,
                                         font, kTitle);
    titleLabel->setNumberOfLines(2);
    titleLabel->sizeToFit();
    holder->addSubview(titleLabel);

    // The holder gets its frame only here, because its height is the bottom of the fitted title.
    // Its children are placed relative to it, so the late frame does not change their offsets.
    holder->setFrame(Rect(isLeft ? 0 : W / 2, 0, W / 2, titleLabel->frame().maxY()));

    auto button = std::make_shared<platform::Button>(picFrame);
    // The cell owns the button, so a strong pointer in the handler would form a cycle and keep
    // both alive. shared_from_this needs a cell already held by a shared_ptr, so tiles cannot be
    // built from the constructor.
    std::weak_ptr<KQHotVideoTableViewCell> weak = std::static_pointer_cast<KQHotVideoTableViewCell>(shared_from_this());
    button->addTarget(
        this,
        [weak, isLeft](platform::Control*, unsigned) {
            auto me = weak.lock();
            if (!me) return;
            if (isLeft) me->leftButtonClicked();
            else me->rightButtonClicked();
        },
        platform::ControlEventTouchUpInside);
    // Added after the picture, the button lies over it and its play mark and strip. It has the
    // picture's frame, so a tap on the title reports nothing.
    holder->addSubview(button);

    auto badge = std::make_shared<platform::ImageView>(Rect(5 * s, -s, 33 * s, 33 * s));
    // Hidden until the owner shows it, so a row without ranks needs no extra step.
    badge->setHidden(true);
    picture->addSubview(badge);
    auto rank = widgets::makeLabel(Rect(0, 0, 33 * s, 28 * s), "", KQUtility::fontWithName("Miso-Bold", 25 * s),
                                   Color::white());
    rank->setTextAlignment(platform::TextAlignment::Center);
    badge->addSubview(rank);

    (isLeft ? leftButton_ : rightButton_) = button;
    (isLeft ? leftRankImage_ : rightRankImage_) = badge;
    (isLeft ? leftRankLabel_ : rightRankLabel_) = rank;
}
