/*
 * Builds a clip tile by hand inside the cell's content view. Each fill first removes the old
 * subviews, then stacks a container, a picture with a play mark, a dark strip carrying kind and
 * views, and a title label. Sizes come from the screen width, and the view count passes through
 * viewCountText, whose empty result leaves out both the count and its icon. A null clip still
 * yields a complete tile with empty texts and the failure picture.
 */
#include "game_detail/KQOtherCompetitonVideoCell.h"

#include <cstdio>
#include <cstdlib>

#include "api/models/KQGameClipsModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;
using kqdetail::makeLabel;
using kqdetail::rgb;

// Works on the text's length: up to four characters pass unchanged, longer ones are divided by
// 10000 and kept to one decimal, so "12345" becomes "1.2万次" and "10000" becomes "1.0万次".
std::string KQOtherCompetitonVideoCell::viewCountText(const std::string& viewCount) {
    std::string count = "0";
    if (!viewCount.empty()) {
        if (viewCount.size() <= 4) {
            count = viewCount;
        } else {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.1f万",
                          static_cast<float>(std::strtof(viewCount.c_str(), nullptr)) / 10000);
            count = buffer;
        }
    }
    // The "万" test has to come first, because atoll reads "1.2万" as 1 and the count would be
    // dropped as less than 10. An empty input has become "0" by now and gives "".
    if (count.find("万") == std::string::npos && std::atoll(count.c_str()) < 10) return "";
    return count + "次";
}

void KQOtherCompetitonVideoCell::clearSubViews() {
    for (const auto& sub : contentView()->subviews()) sub->removeFromSuperview();
}

void KQOtherCompetitonVideoCell::createItemWithLeftModel(const std::shared_ptr<KQGameClipsModel>& clip) {
    clearSubViews();
    const double W = Device::screenSize().width;
    // The picture is 150 x 84 on a screen 375 wide and scales with it: at 414 it is 165.6 x about
    // 92.7.
    const double w = W / 375 * 150, h = W / 375 * 84;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 12);
    const std::string snapshot = clip ? clip->snapshot() : "";
    const std::string makeType = clip ? clip->makeType() : "";
    const std::string kind = clip ? (makeType == "2" ? clip->cutVideoType() : clip->manualVideoType()) : "";
    const std::string title = clip ? clip->title() : "";

    auto container = std::make_shared<View>(Rect(0, 0, frame().width(), frame().height()));
    container->setBackgroundColor(Color::clear());
    contentView()->addSubview(container);

    auto picture = std::make_shared<ImageView>(Rect(5, 15, w, h));
    picture->setUserInteractionEnabled(true);
    picture->setContentMode(ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    // Only a non-empty web address is loaded; anything else shows the failure picture at once.
    if (!snapshot.empty() && kqdetail::isWebAddress(snapshot)) {
        KQUtility::setImageForImageView(picture, snapshot, "加载中", "加载失败");
    } else {
        picture->setImage(Image::named("加载失败"));
    }
    container->addSubview(picture);

    auto play = std::make_shared<ImageView>(Rect((w - 34) / 2, (h - 34) / 2, 34, 34));
    play->setImage(Image::named("icon_videotop_play.png"));
    picture->addSubview(play);

    auto strip = kqdetail::makeView(Rect(0, h - 17, w, 17), Color(0, 0, 0, 0.6));
    picture->addSubview(strip);
    strip->addSubview(makeLabel(Rect(5, 0, 40, 17), kind, font, rgb(136, 136, 136)));

    const std::string count = viewCountText(clip ? clip->viewCount() : "");
    if (!count.empty()) {
        // The measured text width lets the count end 5 points from the strip's right edge, and the
        // icon is then placed from the label's left edge.
        const double tw = KQUtility::getStringSizeWithTextFont(font, W, count).width;
        auto label = makeLabel(Rect(w - 5 - tw, 0, tw, 17), count, font, rgb(136, 136, 136));
        strip->addSubview(label);
        auto icon = std::make_shared<ImageView>(Rect(label->frame().x() - 5.5 - 7, (17 - 7) / 2.0, 7, 7));
        icon->setImage(Image::named("icon_playnumber.png"));
        strip->addSubview(icon);
    }

    // A short sample gives the height of one line. A title measuring taller than that gets room
    // for two lines, however long it is.
    const double line = KQUtility::getStringSizeWithTextFont(font, w, "这是个标准").height;
    const double titleHeight = KQUtility::getStringSizeWithTextFont(font, w, title).height;
    auto titleLabel = makeLabel(Rect(5, picture->frame().maxY() + 5, w, titleHeight > line ? 2 * line : line), title,
                                font, rgb(85, 85, 85));
    titleLabel->setNumberOfLines(2);
    container->addSubview(titleLabel);
}
