// The game detail's header follows the visible page: as the page's list
// scrolls up the header picture slides up until its bottom 64 points remain,
// the menu stays under it, the teams fade out during the first 20 points and
// the time, scores and dots shrink into one line; scrolling down reverses it.
// The shrinking fonts change size in half points: every new size of a font
// costs its first layout the loading of that size, so the sizes are few and
// the score's are loaded ahead while the page is idle (KQGameDetailHeader).

#include <algorithm>
#include <cmath>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;

namespace {

// Callers may pass a plain fade value that has left the range: after 40 points of scrolling 1 - 40
// / 20 is -1, which becomes 0 here. Null views are skipped because not every header has all of
// them.
void setAlpha(const std::shared_ptr<View>& view, double alpha) {
    if (view) view->setAlpha(std::clamp(alpha, 0.0, 1.0));
}

void setHidden(const std::shared_ptr<View>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A collapsing font's size, to the half point.
double halfPoint(double size) { return std::round(size * 2) / 2; }

}  // namespace

// The height that the scroll range must allow for the menu. Page 1 of the sport "other" uses a
// fixed 30; otherwise the menu's own height counts, or 0 while there is no menu.
double KQCompetitionDetailViewController::collapseMenuHeight() const {
    if (model && model->sportType() == "other" && tabs.currentPage == 1) return 30;
    return tabs.headerMenu ? tabs.headerMenu->frame().height() : 0;
}

void KQCompetitionDetailViewController::headerAnimation(Point offset) {
    // While the live video plays in the header area the header stays put.
    if (competitionStatus == 2 && !isVideoPause) return;
    animationHeaderWithContentOffSet(offset);
}

// Sets the whole header from the scroll offset alone, without building on the previous step, so
// skipped or repeated offsets do no harm. The picture and menu move first; then states 0 and 1 lay
// out the time line, and states 2 to 5 the scores and dots.
void KQCompetitionDetailViewController::animationHeaderWithContentOffSet(Point offset) {
    if (!header.bgImageView) return;
    const double W = Device::screenSize().width;
    const double s = W / 375.0;
    // Used as the header's open height in points, despite the name. It must be greater than 64: T
    // works out as Hh - 64, is a divisor below, and has to be positive for the clamp.
    const double Hh = KQUtility::bgTopWHRatio();
    const double M = collapseMenuHeight();
    // yF is the offset of the open header and yS that of the collapsed one. With Hh = 210 and M =
    // 40 they are -250 and -104, so T is 146.
    const double yF = -Hh - M, yS = -64 - M, T = yS - yF;
    // Clamping keeps p between 0 and T, so pulling past the top or scrolling far down leaves the
    // header at one of its two end layouts.
    const double y = std::clamp(offset.y, yF, yS);
    const double p = y - yF;
    // Goes from a at p = 0 to b at p = T: with T = 146 and p = 73, lerp(40, 22) gives 31. Below,
    // the first argument is thus the open layout and the second the collapsed one.
    auto lerp = [p, T](double a, double b) { return a - p * (a - b) / T; };
    const double fade = 1 - p / 20;
    const bool pausedLive = competitionStatus == 2 && isVideoPause;

    // True from the first bit of scrolling, not just when fully collapsed.
    header.isHeaderSmall = y > yF;

    Rect picture = header.bgImageView->frame();
    // With Hh = 210 and M = 40, the offset -250 puts the picture at y = 0 and -104 at y = -146,
    // which leaves 64 points of its 210 in view.
    picture.origin.y = -Hh - y - M;
    header.bgImageView->setFrame(picture);

    if (pausedLive) {
        if (liveArea.movie && liveArea.movie->isViewLoaded()) liveArea.movie->view()->setFrame(picture);
        if (liveArea.halfVideoMaskView) liveArea.halfVideoMaskView->setFrame(picture);
        // In the last 32 * s points before the collapsed layout, the small start button and its
        // label take over from the large button, so the two forms are never shown together.
        const bool nearSmall = yS - y < 32 * s;
        setHidden(liveArea.startButton_small, !nearSmall);
        setHidden(liveArea.startLabel, !nearSmall);
        setHidden(header.startButton, nearSmall);
    }

    // Uses the picture frame changed above, so the menu keeps touching the picture's lower edge.
    if (tabs.menuBgView) {
        Rect menu = tabs.menuBgView->frame();
        menu.origin.y = picture.y() + picture.height();
        tabs.menuBgView->setFrame(menu);
    }

    const unsigned long state = competitionStatus;
    if (state == 0 || state == 1) {
        if (header.isToday) {
            if (header.timeLabel_today) {
                // The height is computed first because the collapsed y depends on it: Hh - 11 - h
                // keeps the label's bottom 11 points above the header's lower edge.
                const double h = lerp(35 * s, 22.5);
                Rect f = header.timeLabel_today->frame();
                header.timeLabel_today->setFrame(Rect(f.x(), lerp(92.5 * s, Hh - 11 - h), f.width(), h));
                header.timeLabel_today->setFont(
                    KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(25 * s, 16))));
            }
        } else {
            const double Dw = header.dateSize.width, Dh = header.dateSize.height, Tw = header.timeSize.width,
                         Th = header.timeSize.height;
            // Centres date, a gap of 5 and time as one line. With W = 375, Dw = 80 and Tw = 40 the
            // line starts at 125, and the second label at 125 + 80 + 5 = 210.
            const double lineX = (W - Dw - 5 - Tw) / 2;
            if (header.timeLabel_unToday) {
                const double h = lerp(22.5 * s, Th);
                header.timeLabel_unToday->setFrame(
                    Rect(lerp(95 * s, lineX), lerp(94 * s, Hh - (44 - Dh) / 2 - h), lerp(W - 2 * 95 * s, Dw), h));
                header.timeLabel_unToday->setFont(
                    KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(16 * s, 16))));
            }
            if (header.stateLabel) {
                const double h = lerp(20 * s, Th);
                // The two states start from different places, state 0 inside bigStatusRect and
                // state 1 centred at 60 * s wide, but end at the same spot on the line.
                const double x = state == 0 ? lerp(header.bigStatusRect.x() + 22 * s, lineX + Dw + 5)
                                            : lerp((W - 60 * s) / 2, lineX + Dw + 5);
                const double w = state == 0 ? lerp(32 * s, Tw) : lerp(60 * s, Tw);
                header.stateLabel->setFrame(Rect(x, lerp(140 * s, Hh - (44 - Th) / 2 - h), w, h));
                header.stateLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(12 * s, 16))));
            }
        }
        // The state label is left out of this fade because it becomes the second half of the
        // collapsed line.
        for (const auto& v :
             {header.stateView, std::static_pointer_cast<View>(header.livingImageView_dark),
              std::static_pointer_cast<View>(header.leftName), std::static_pointer_cast<View>(header.rightName),
              std::static_pointer_cast<View>(header.leftIcon), std::static_pointer_cast<View>(header.rightIcon),
              header.playBackView})
            setAlpha(v, fade);
        return;
    }
    if (state == 2 && !isVideoPause) return;
    if (state != 2 && state != 3 && state != 4 && state != 5) return;

    // The dots' grey level rises from 0.53 when open to 1.0, full white, when collapsed.
    const double g = 0.53 + 0.47 * p / T;
    if (pausedLive) {
        setHidden(liveArea.pauseButton, header.isHeaderSmall);
        setHidden(liveArea.maxButton, header.isHeaderSmall);
        for (const auto& v :
             {std::static_pointer_cast<View>(header.leftScore), std::static_pointer_cast<View>(header.rightScore),
              header.pointView, std::static_pointer_cast<View>(header.stateLabel_living)})
            setAlpha(v, fade);
        if (header.startButton)
            header.startButton->setFrame(Rect((W - 32 * s) / 2, lerp(130 * s, Hh - 32 * s), 32 * s, 32 * s));
    }

    // The width of the dots, which the score positions below rely on. For a sport without dots it
    // stays 0, and the scores are parted by the gaps alone.
    double w = 0;
    const std::string sport = model ? model->sportType() : std::string();
    if (sport == "basketball" || sport == "other") {
        const double h = lerp(12 * s, 9);
        w = lerp(4 * s, 3);
        if (header.pointView) header.pointView->setFrame(Rect((W - w) / 2, lerp(96 * s, Hh - 18 - h), w, h));
        // Two square dots sit at the top and bottom of pointView: open at s = 1, the height is 12
        // and the dots 4, so the lower one starts at 8.
        for (const auto& [dot, y0] : {std::pair{header.pointView_up, 0.0}, std::pair{header.pointView_down, h - w}}) {
            if (!dot) continue;
            dot->setFrame(Rect(0, y0, w, w));
            dot->setBackgroundColor(Color(g, g, g, 1));
        }
    } else if (sport == "football") {
        // Football has one flat bar instead of two dots, going from 12 by 4 to 10 by 3 at s = 1.
        const double h = lerp(4 * s, 3);
        w = lerp(12 * s, 10);
        if (header.pointView) header.pointView->setFrame(Rect((W - w) / 2, lerp(100 * s, Hh - (44 - h) / 2 - h), w, h));
        if (header.pointView_football) {
            header.pointView_football->setFrame(Rect(0, 0, w, h));
            header.pointView_football->setBackgroundColor(Color(g, g, g, 1));
        }
    }

    const double sw = lerp(50 * s, 27.5), sh = lerp(46 * s, 25);
    const double sy = lerp(79 * s, Hh - 10 - sh);
    // At s = 1, T = 146 and p = 50 the plain size is about 33.84, which rounds to 34.
    const double f = halfPoint(lerp(40 * s, 22));
    const double gap = lerp(15.5 * s, 12.5);
    const Font scoreFont = KQGameDetailHeader::scoreFontOfSize(f, s);
    if (header.leftScore) {
        // The scores are placed outwards from the dots. With W = 375, s = 1 and w = 4 the open
        // header has the left score at 185.5 - 15.5 - 50 = 120 and the right one at 185.5 + 4 +
        // 15.5 = 205.
        header.leftScore->setFrame(Rect((W - w) / 2 - gap - sw, sy, sw, sh));
        header.leftScore->setFont(scoreFont);
    }
    if (header.rightScore) {
        header.rightScore->setFrame(Rect((W - w) / 2 + w + gap, sy, sw, sh));
        header.rightScore->setFont(scoreFont);
    }

    // Here the state label fades with the teams, unlike in states 0 and 1, because the collapsed
    // line consists of the scores and dots.
    for (const auto& v :
         {header.stateView, std::static_pointer_cast<View>(header.leftIcon),
          std::static_pointer_cast<View>(header.rightIcon), std::static_pointer_cast<View>(header.leftName),
          std::static_pointer_cast<View>(header.rightName), std::static_pointer_cast<View>(header.typeBgImageView),
          std::static_pointer_cast<View>(header.stateLabel), header.playBackView})
        setAlpha(v, fade);
}
