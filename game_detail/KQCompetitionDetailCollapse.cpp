// The game detail's header follows the visible page: as the page's list
// scrolls up the header picture slides up until its bottom 64 points remain,
// the menu stays under it, the teams fade out during the first 20 points and
// the time, scores and dots shrink into one line; scrolling down reverses it.
// The shrinking fonts change size in half points: every new size of a font
// costs its first layout the loading of that size, so the sizes are few and
// the score's are loaded ahead while the page is idle.

#include <algorithm>
#include <cmath>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;

namespace {

void setAlpha(const std::shared_ptr<View>& view, double alpha) {
    if (view) view->setAlpha(std::clamp(alpha, 0.0, 1.0));
}

void setHidden(const std::shared_ptr<View>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A collapsing font's size, to the half point.
double halfPoint(double size) { return std::round(size * 2) / 2; }

// The score font at size `f` (full size 40 * s): bold within a point of the full size.
Font scoreFontOfSize(double f, double s) {
    return 40 * s - f <= 1 ? Font::namedOrSystem("Miso-Bold", f) : Font::namedOrSystem("Miso", f);
}

// Lays out the digits in fonts[i], then posts the next size.
void warmFonts(std::shared_ptr<std::vector<Font>> fonts, size_t i) {
    if (i >= fonts->size()) return;
    TextMeasure::singleLineSize("0123456789", (*fonts)[i]);
    RunLoop::main().post([fonts, i] { warmFonts(fonts, i + 1); });
}

}  // namespace

double KQCompetitionDetailViewController::collapseMenuHeight() const {
    if (model && model->sportType() == "other" && currentPage == 1) return 30;
    return headerMenu ? headerMenu->frame().height() : 0;
}

void KQCompetitionDetailViewController::headerAnimation(Point offset) {
    // While the live video plays in the header area the header stays put.
    if (competitionStatus == 2 && !isVideoPause) return;
    animationHeaderWithContentOffSet(offset);
}

void KQCompetitionDetailViewController::animationHeaderWithContentOffSet(Point offset) {
    if (!bgImageView) return;
    const double W = Device::screenSize().width;
    const double s = W / 375.0;
    const double Hh = KQUtility::bgTopWHRatio();
    const double M = collapseMenuHeight();
    const double yF = -Hh - M, yS = -64 - M, T = yS - yF;
    const double y = std::clamp(offset.y, yF, yS);
    const double p = y - yF;
    auto lerp = [p, T](double a, double b) { return a - p * (a - b) / T; };
    const double fade = 1 - p / 20;
    const bool pausedLive = competitionStatus == 2 && isVideoPause;

    isHeaderSmall = y > yF;

    Rect picture = bgImageView->frame();
    picture.origin.y = -Hh - y - M;
    bgImageView->setFrame(picture);

    if (pausedLive) {
        if (movie && movie->isViewLoaded()) movie->view()->setFrame(picture);
        if (halfVideoMaskView) halfVideoMaskView->setFrame(picture);
        const bool nearSmall = yS - y < 32 * s;
        setHidden(startButton_small, !nearSmall);
        setHidden(startLabel, !nearSmall);
        setHidden(startButton, nearSmall);
    }

    if (menuBgView) {
        Rect menu = menuBgView->frame();
        menu.origin.y = picture.y() + picture.height();
        menuBgView->setFrame(menu);
    }

    const unsigned long state = competitionStatus;
    if (state == 0 || state == 1) {
        if (isToday) {
            if (timeLabel_today) {
                const double h = lerp(35 * s, 22.5);
                Rect f = timeLabel_today->frame();
                timeLabel_today->setFrame(Rect(f.x(), lerp(92.5 * s, Hh - 11 - h), f.width(), h));
                timeLabel_today->setFont(KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(25 * s, 16))));
            }
        } else {
            const double Dw = dateSize.width, Dh = dateSize.height, Tw = timeSize.width, Th = timeSize.height;
            const double lineX = (W - Dw - 5 - Tw) / 2;
            if (timeLabel_unToday) {
                const double h = lerp(22.5 * s, Th);
                timeLabel_unToday->setFrame(
                    Rect(lerp(95 * s, lineX), lerp(94 * s, Hh - (44 - Dh) / 2 - h), lerp(W - 2 * 95 * s, Dw), h));
                timeLabel_unToday->setFont(KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(16 * s, 16))));
            }
            if (stateLabel) {
                const double h = lerp(20 * s, Th);
                const double x = state == 0 ? lerp(bigStatusRect.x() + 22 * s, lineX + Dw + 5)
                                            : lerp((W - 60 * s) / 2, lineX + Dw + 5);
                const double w = state == 0 ? lerp(32 * s, Tw) : lerp(60 * s, Tw);
                stateLabel->setFrame(Rect(x, lerp(140 * s, Hh - (44 - Th) / 2 - h), w, h));
                stateLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", halfPoint(lerp(12 * s, 16))));
            }
        }
        for (const auto& v :
             {stateView, std::static_pointer_cast<View>(livingImageView_dark), std::static_pointer_cast<View>(leftName),
              std::static_pointer_cast<View>(rightName), std::static_pointer_cast<View>(leftIcon),
              std::static_pointer_cast<View>(rightIcon), playBackView})
            setAlpha(v, fade);
        return;
    }
    if (state == 2 && !isVideoPause) return;
    if (state != 2 && state != 3 && state != 4 && state != 5) return;

    const double g = 0.53 + 0.47 * p / T;
    if (pausedLive) {
        setHidden(pauseButton, isHeaderSmall);
        setHidden(maxButton, isHeaderSmall);
        for (const auto& v : {std::static_pointer_cast<View>(leftScore), std::static_pointer_cast<View>(rightScore),
                              pointView, std::static_pointer_cast<View>(stateLabel_living)})
            setAlpha(v, fade);
        if (startButton) startButton->setFrame(Rect((W - 32 * s) / 2, lerp(130 * s, Hh - 32 * s), 32 * s, 32 * s));
    }

    double w = 0;
    const std::string sport = model ? model->sportType() : std::string();
    if (sport == "basketball" || sport == "other") {
        const double h = lerp(12 * s, 9);
        w = lerp(4 * s, 3);
        if (pointView) pointView->setFrame(Rect((W - w) / 2, lerp(96 * s, Hh - 18 - h), w, h));
        for (const auto& [dot, y0] : {std::pair{pointView_up, 0.0}, std::pair{pointView_down, h - w}}) {
            if (!dot) continue;
            dot->setFrame(Rect(0, y0, w, w));
            dot->setBackgroundColor(Color(g, g, g, 1));
        }
    } else if (sport == "football") {
        const double h = lerp(4 * s, 3);
        w = lerp(12 * s, 10);
        if (pointView) pointView->setFrame(Rect((W - w) / 2, lerp(100 * s, Hh - (44 - h) / 2 - h), w, h));
        if (pointView_football) {
            pointView_football->setFrame(Rect(0, 0, w, h));
            pointView_football->setBackgroundColor(Color(g, g, g, 1));
        }
    }

    const double sw = lerp(50 * s, 27.5), sh = lerp(46 * s, 25);
    const double sy = lerp(79 * s, Hh - 10 - sh);
    const double f = halfPoint(lerp(40 * s, 22));
    const double gap = lerp(15.5 * s, 12.5);
    const Font scoreFont = scoreFontOfSize(f, s);
    if (leftScore) {
        leftScore->setFrame(Rect((W - w) / 2 - gap - sw, sy, sw, sh));
        leftScore->setFont(scoreFont);
    }
    if (rightScore) {
        rightScore->setFrame(Rect((W - w) / 2 + w + gap, sy, sw, sh));
        rightScore->setFont(scoreFont);
    }

    for (const auto& v :
         {stateView, std::static_pointer_cast<View>(leftIcon), std::static_pointer_cast<View>(rightIcon),
          std::static_pointer_cast<View>(leftName), std::static_pointer_cast<View>(rightName),
          std::static_pointer_cast<View>(typeBgImageView), std::static_pointer_cast<View>(stateLabel), playBackView})
        setAlpha(v, fade);
}

void KQCompetitionDetailViewController::warmCollapseScoreFonts() {
    const double s = Device::screenSize().width / 375.0;
    auto fonts = std::make_shared<std::vector<Font>>();
    for (double f = halfPoint(40 * s); f >= 22; f -= 0.5) fonts->push_back(scoreFontOfSize(f, s));
    RunLoop::main().post([fonts] { warmFonts(fonts, 0); });
}
