// The game detail's header picture and the views of the game's state.

#include "game_detail/KQGameDetailHeader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using kqdetail::rgb;
using kqdetail::scaled;

namespace {

// The pages below use the same value for their top inset, so picture and content meet at rest.
double headerHeight() { return KQUtility::bgTopWHRatio(); }
double headerScreenW() { return Device::screenSize().width; }

// Only detaches the view. The caller's pointer stays set, so a non-null member doesn't mean that
// the view is on screen.
void removeHeaderView(const std::shared_ptr<View>& view) {
    if (view) view->removeFromSuperview();
}

// The state box's full-size frame.
Rect stateBoxFrame() { return Rect((headerScreenW() - scaled(60)) / 2, scaled(140), scaled(60), scaled(20)); }

// A collapsing font's size, to the half point.
double headerHalfPoint(double size) { return std::round(size * 2) / 2; }

// The clamp lets callers pass a fade that runs on below 0: 100 points into a collapse it is 1 -
// 100 / 20 = -4, which gives 0.
void headerSetAlpha(const std::shared_ptr<View>& view, double alpha) {
    if (view) view->setAlpha(std::clamp(alpha, 0.0, 1.0));
}

void headerSetHidden(const std::shared_ptr<View>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// Lays out the digits in fonts[i], then posts the next size.
void warmFonts(std::shared_ptr<std::vector<Font>> fonts, size_t i) {
    if (i >= fonts->size()) return;
    TextMeasure::singleLineSize("0123456789", (*fonts)[i]);
    // One size per turn of the run loop, so that the main thread can handle other work between two
    // layouts. The captured pointer keeps the list alive until the last size is done.
    RunLoop::main().post([fonts, i] { warmFonts(fonts, i + 1); });
}

}  // namespace

// Builds the picture at full height, with its overlay and the sport's strip inside it, so that
// both move along when it collapses. Calling it again removes the former picture first, and the
// header counts as full size.
void KQGameDetailHeader::buildPicture(const std::shared_ptr<View>& parent, const std::string& sportType) {
    if (bgImageView_) bgImageView_->removeFromSuperview();
    parent_ = parent;
    isHeaderSmall_ = false;
    bgImageView_ = std::make_shared<ImageView>(Rect(0, 0, headerScreenW(), headerHeight()));
    bgImageView_->setClipsToBounds(true);
    bgImageView_->setImage(KQUtility::createImageWithColor(rgb(34, 34, 34, 0.2)));
    bgImageView_->setContentMode(ContentMode::ScaleAspectFill);
    bgImageView_->setUserInteractionEnabled(true);
    parent->addSubview(bgImageView_);

    auto overlay = std::make_shared<ImageView>(Rect(0, 0, headerScreenW(), headerHeight()));
    overlay->setImage(Image::named("bg.png"));
    bgImageView_->addSubview(overlay);

    // A strip along the lower edge. A sport other than these three leaves it without an image.
    typeBgImageView_ = std::make_shared<ImageView>(Rect(0, headerHeight() - scaled(50), headerScreenW(), scaled(50)));
    if (sportType == "basketball") {
        typeBgImageView_->setImage(Image::named("pic_bg_basketball"));
    } else if (sportType == "football") {
        typeBgImageView_->setImage(Image::named("pic_bg_football"));
    } else if (sportType == "other") {
        typeBgImageView_->setImage(Image::named("球场背景"));
    }
    bgImageView_->addSubview(typeBgImageView_);
}

// Adds both logos, the right one mirroring the left: on a width of 375 they span 25 to 95 and 280
// to 350. Call it before fullFrames, which takes the names' height and the scores' positions from
// the logos.
void KQGameDetailHeader::showLogos(const std::shared_ptr<View>& on, const std::string& homeLogoUrl,
                                   const std::string& guestLogoUrl) {
    bigLeftIconRect_ = Rect(scaled(25), scaled(75), scaled(70), scaled(70));
    leftIcon_ = KQDetailTeamIconView::initWithFrame(bigLeftIconRect_, kHomeColour);
    KQUtility::setTeamIconImage(leftIcon_->iconImageView(), homeLogoUrl, true, true, false);
    on->addSubview(leftIcon_);
    bigRightIconRect_ = Rect(headerScreenW() - scaled(25) - scaled(70), scaled(75), scaled(70), scaled(70));
    rightIcon_ = KQDetailTeamIconView::initWithFrame(bigRightIconRect_, kGuestColour);
    KQUtility::setTeamIconImage(rightIcon_->iconImageView(), guestLogoUrl, true, false, false);
    on->addSubview(rightIcon_);
}

// Computes where names, scores, separator and mark go while the header is full size. On a width of
// 375 a name is 120 wide and centred under its logo, and the scores start at 120 and 205. Without
// logos the scores fall back to these same places, but the names go to y 0.
KQGameDetailHeader::FullFrames KQGameDetailHeader::fullFrames() const {
    const double W = headerScreenW();
    const double nameWidth = 2 * scaled(25) + scaled(70);
    const double nameY = leftIcon_ ? leftIcon_->frame().maxY() + scaled(10) : 0;
    const Rect state = stateBoxFrame();
    return {Rect(0, nameY, nameWidth, 20),
            Rect(W - 2 * scaled(25) - scaled(70), nameY, nameWidth, 20),
            Rect(leftIcon_ ? leftIcon_->frame().maxX() + scaled(25) : scaled(120), scaled(79), scaled(50), scaled(46)),
            Rect((rightIcon_ ? rightIcon_->frame().x() : W - scaled(95)) - scaled(50) - scaled(25), scaled(79),
                 scaled(50), scaled(46)),
            Rect((W - scaled(12)) / 2, scaled(80.5), scaled(12), scaled(7)),
            Rect(state.x() + scaled(7), state.y() + scaled(6.5), scaled(12), scaled(7))};
}

// Takes over labels that already have their frames, which are remembered as the full-size ones.
// Neither label may be null.
void KQGameDetailHeader::showNames(const std::shared_ptr<View>& on, std::shared_ptr<Label> home,
                                   std::shared_ptr<Label> guest) {
    leftName_ = std::move(home);
    bigLeftTeamNameRect_ = leftName_->frame();
    leftName_->setTextColor(kHomeColour);
    on->addSubview(leftName_);
    rightName_ = std::move(guest);
    bigRightTeamNameRect_ = rightName_->frame();
    rightName_->setTextColor(kGuestColour);
    on->addSubview(rightName_);
}

// Sets the flag that makes the collapse treat the start as this single centred text, not as a day
// and a time side by side.
void KQGameDetailHeader::showStartsToday(const std::shared_ptr<View>& on, const std::string& text) {
    isToday_ = true;
    timeLabel_today_ = kqdetail::makeLabel(Rect(scaled(95), scaled(92.5), headerScreenW() - 2 * scaled(95), scaled(35)),
                                           text, KQUtility::fontWithName("PingFangSC-Light", scaled(25)),
                                           Color::white(), TextAlignment::Center);
    on->addSubview(timeLabel_today_);
}

void KQGameDetailHeader::showStartDay(const std::shared_ptr<View>& on, const std::string& day) {
    isToday_ = false;
    const double W = headerScreenW();
    const Font light16 = KQUtility::fontWithName("PingFangSC-Light", 16);
    // Measured at an unscaled 16, the size the texts shrink to, while the label itself starts at
    // the scaled size. "23:59" serves as a sample for the width of a time.
    dateSize_ = KQUtility::getStringSizeWithTextFont(light16, W, day);
    timeSize_ = KQUtility::getStringSizeWithTextFont(light16, W, "23:59");
    timeLabel_unToday_ = kqdetail::makeLabel(Rect(scaled(95), scaled(94), W - 2 * scaled(95), scaled(22.5)), day,
                                             KQUtility::fontWithName("PingFangSC-Light", scaled(16)), Color::white(),
                                             TextAlignment::Center);
    on->addSubview(timeLabel_unToday_);
}

void KQGameDetailHeader::showWillLiveMark(const std::shared_ptr<View>& on, const Rect& frame) {
    livingImageView_dark_ = std::make_shared<ImageView>(frame);
    livingImageView_dark_->setImage(Image::named("ico_willlive.png"));
    on->addSubview(livingImageView_dark_);
}

// Creates the box and its label on the first call and restyles them on later ones. They are
// siblings rather than nested, because the collapse can move the label while the box stays and
// fades.
void KQGameDetailHeader::showStateBox(const std::shared_ptr<View>& on, const StateBox& box) {
    bigStatusRect_ = stateBoxFrame();
    if (!stateView_) stateView_ = std::make_shared<View>();
    stateView_->setFrame(bigStatusRect_);
    stateView_->layer()->setCornerRadius(scaled(20) / 2);
    stateView_->layer()->setBorderWidth(1);
    stateView_->layer()->setBorderColor(box.borderColor);
    stateView_->setBackgroundColor(Color::clear());
    // With a mark the label starts 22 points in and is 32 wide, which leaves the left part of the
    // 60 point box to the mark. Without one it is centred over the whole box.
    const Rect labelFrame = box.withMark ? Rect(bigStatusRect_.x() + scaled(22), bigStatusRect_.y(), scaled(32),
                                                bigStatusRect_.height())
                                         : bigStatusRect_;
    if (!stateLabel_) stateLabel_ = std::make_shared<Label>(labelFrame);
    stateLabel_->setFrame(labelFrame);
    stateLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", scaled(12)));
    stateLabel_->setTextColor(box.titleColor);
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setBackgroundColor(Color::clear());
    stateLabel_->setText(box.title);
    on->addSubview(stateView_);
    on->addSubview(stateLabel_);
}

// Remembers the score frames and starts preparing the fonts, so that the first collapse doesn't
// have to lay out each size itself. None of the three views may be null.
void KQGameDetailHeader::showScoreViews(const std::shared_ptr<View>& on, std::shared_ptr<Label> left,
                                        std::shared_ptr<View> between, std::shared_ptr<Label> right) {
    leftScore_ = std::move(left);
    pointView_ = std::move(between);
    rightScore_ = std::move(right);
    bigLeftScoreRect_ = leftScore_->frame();
    bigRightScoreRect_ = rightScore_->frame();
    on->addSubview(leftScore_);
    on->addSubview(pointView_);
    on->addSubview(rightScore_);
    warmScoreFonts();
}

void KQGameDetailHeader::showLiveStart(const std::shared_ptr<View>& on, std::function<void()> start) {
    const double W = headerScreenW();
    // The handler is stored only when the button is created; while the button exists, a later call
    // keeps the first one. clearLiveStart drops the button, and the next call then takes a new
    // handler.
    if (!startButton_) {
        startButton_ = std::make_shared<Button>();
        startButton_->addTarget(
            this, [start = std::move(start)](Control*, unsigned) { start(); }, ControlEventTouchUpInside);
    }
    // Set on each call, since a collapse may have moved the button.
    startButton_->setFrame(Rect((W - scaled(32)) / 2, scaled(130), scaled(32), scaled(32)));
    startButton_->setBackgroundImage(Image::named("直播中"));
    startButton_->accessibilityLabel = "直播";
    on->addSubview(startButton_);
    const Rect livingFrame(0, scaled(172), W, scaled(14));
    if (!stateLabel_living_) {
        stateLabel_living_ = kqdetail::makeLabel(livingFrame, "进行中",
                                                 KQUtility::fontWithName("PingFangSC-Regular", scaled(10)), kRed,
                                                 TextAlignment::Center);
    }
    stateLabel_living_->setFrame(livingFrame);
    on->addSubview(stateLabel_living_);
}

// Puts the button and its caption in one container, so that both fade together. The container is
// 100 points wide on any screen and takes its height from the caption's lower edge: at scale 1
// that is 32 + 10 + 15 = 57.
void KQGameDetailHeader::showReplayEntry(const std::shared_ptr<View>& on, std::function<void()> play) {
    playBackView_ = std::make_shared<View>();
    auto button = std::make_shared<Button>(Rect((100 - scaled(32)) / 2, 0, scaled(32), scaled(32)));
    button->setBackgroundImage(Image::named("直播中"));
    button->addTarget(
        this, [play = std::move(play)](Control*, unsigned) { play(); }, ControlEventTouchUpInside);
    playBackView_->addSubview(button);
    auto label = kqdetail::makeLabel(Rect(0, button->frame().maxY() + scaled(10), 100, scaled(15)), "全场回放",
                                     KQUtility::fontWithName("PingFangSC-Regular", scaled(11)), kGrey,
                                     TextAlignment::Center);
    playBackView_->addSubview(label);
    playBackView_->setFrame(Rect((headerScreenW() - 100) / 2, scaled(130), 100, label->frame().maxY()));
    on->addSubview(playBackView_);
}

// Tells the separators apart by their number of parts: one part is the dash, two are the dots of a
// colon. Otherwise the result is null.
std::shared_ptr<const View> KQGameDetailHeader::pointView_football() const {
    if (!pointView_ || pointView_->subviews().size() != 1) return nullptr;
    return pointView_->subviews().front();
}

// The index must be 0 or 1; only the number of dots is checked, not the index.
std::shared_ptr<View> KQGameDetailHeader::colonDot(size_t i) const {
    if (!pointView_ || pointView_->subviews().size() != 2) return nullptr;
    return pointView_->subviews()[i];
}

// Detaches the views but keeps the pointers, so a later collapse still lays them out without
// showing them.
void KQGameDetailHeader::clearNotStarted() {
    removeHeaderView(timeLabel_today_);
    removeHeaderView(timeLabel_unToday_);
    removeHeaderView(livingImageView_dark_);
}

// An empty score shows as "0". Labels that were not created are skipped.
void KQGameDetailHeader::showScores(const std::string& home, const std::string& guest) {
    if (leftScore_) leftScore_->setText(home.empty() ? "0" : home);
    if (rightScore_) rightScore_->setText(guest.empty() ? "0" : guest);
}

// Checks that both labels are really in the parent's tree, because clearScoresAndState leaves the
// pointers set after taking them off. Without that check, scores no longer on screen would be
// returned.
std::optional<std::pair<std::string, std::string>> KQGameDetailHeader::shownScores() const {
    auto parent = parent_.lock();
    if (!parent || !leftScore_ || !rightScore_ || !leftScore_->isDescendantOfView(parent.get()) ||
        !rightScore_->isDescendantOfView(parent.get()))
        return std::nullopt;
    return std::make_pair(leftScore_->text(), rightScore_->text());
}

void KQGameDetailHeader::clearScoresAndState() {
    removeHeaderView(leftScore_);
    removeHeaderView(rightScore_);
    removeHeaderView(pointView_);
    removeHeaderView(stateView_);
    removeHeaderView(stateLabel_);
}

// Also drops the pointers, unlike the other clear methods, so that the next showLiveStart builds a
// new button with its own handler.
void KQGameDetailHeader::clearLiveStart() {
    removeHeaderView(startButton_);
    startButton_.reset();
    removeHeaderView(stateLabel_living_);
    stateLabel_living_.reset();
}

// Bold within one point of the full size, regular below it. At scale 1 the sizes 40 to 39 are bold
// and 38.5 is not.
Font KQGameDetailHeader::scoreFontOfSize(double f, double s) {
    return 40 * s - f <= 1 ? Font::namedOrSystem("Miso-Bold", f) : Font::namedOrSystem("Miso", f);
}

// Lists the sizes the scores can take while collapsing, in the same half-point steps and from the
// same font choice as collapseViews. At scale 1 that is 40 down to 22, 37 fonts. If the steps or
// limits change there, they must change here too.
void KQGameDetailHeader::warmScoreFonts() {
    const double s = headerScreenW() / 375.0;
    auto fonts = std::make_shared<std::vector<Font>>();
    for (double f = headerHalfPoint(40 * s); f >= 22; f -= 0.5) fonts->push_back(scoreFontOfSize(f, s));
    RunLoop::main().post([fonts] { warmFonts(fonts, 0); });
}

void KQGameDetailHeader::bringPictureToFront() {
    if (auto parent = parent_.lock(); parent && bgImageView_) parent->bringSubviewToFront(bgImageView_.get());
}

double KQGameDetailHeader::pictureBottom() const { return bgImageView_ ? bgImageView_->frame().maxY() : 0; }

void KQGameDetailHeader::setPictureHidden(bool hidden) {
    if (bgImageView_) bgImageView_->setHidden(hidden);
}

// Moves the header's own views first, then hands the result to the followers, which can thus rely
// on the new picture frame. Without a picture they are not called.
std::optional<KQGameDetailHeader::Collapsed> KQGameDetailHeader::collapse(double offsetY, const CollapseState& screen) {
    const auto moved = collapseViews(offsetY, screen);
    if (moved) {
        for (const auto& follower : followers_) follower(*moved, screen);
    }
    return moved;
}

// Places the header's views for a scroll offset. Frames are computed from that offset and the
// full-size values rather than from the last step, so jumps and reversed scrolls end in the same
// place.
std::optional<KQGameDetailHeader::Collapsed> KQGameDetailHeader::collapseViews(double offsetY,
                                                                               const CollapseState& screen) {
    if (!bgImageView_) return std::nullopt;
    const double W = Device::screenSize().width;
    const double s = W / 375.0;
    const double Hh = KQUtility::bgTopWHRatio();
    const double M = screen.menuHeight;
    // yF is the offset at rest, yS the one where 64 points of the picture are left. With a height
    // of 200 and a menu of 44 they are -244 and -108, and T is 136. The height must be above 64,
    // as T is a divisor and the clamp needs its limits in order.
    const double yF = -Hh - M, yS = -64 - M, T = yS - yF;
    // Pulling down beyond the top or scrolling on after the collapse changes nothing more.
    const double y = std::clamp(offsetY, yF, yS);
    const double p = y - yF;
    // Goes from a at rest to b when collapsed. Halfway, with p at 68 of 136, lerp(40, 22) gives
    // 31.
    auto lerp = [p, T](double a, double b) { return a - p * (a - b) / T; };
    // Reaches 0 after 20 points of scrolling, long before the collapse ends.
    const double fade = 1 - p / 20;
    const unsigned long state = screen.state;
    const bool pausedLive = state == 2 && screen.videoPaused;

    // True from the first bit of scrolling, not only at the end.
    isHeaderSmall_ = y > yF;

    Rect picture = bgImageView_->frame();
    // With the numbers above y runs from 0 to -136, which leaves the lower edge at 64. The last 32
    // scaled points of the way count as near small, and hide the start button of a paused video.
    picture.origin.y = -Hh - y - M;
    bgImageView_->setFrame(picture);
    const Collapsed moved{picture, isHeaderSmall_, yS - y < 32 * s};
    if (pausedLive) headerSetHidden(startButton_, moved.nearSmall);

    if (state == 0 || state == 1) {
        if (isToday_) {
            if (timeLabel_today_) {
                // End positions count up from Hh, the picture's height, because its lower part is
                // what stays visible. The text's lower edge ends 11 points above it.
                const double h = lerp(35 * s, 22.5);
                Rect f = timeLabel_today_->frame();
                timeLabel_today_->setFrame(Rect(f.x(), lerp(92.5 * s, Hh - 11 - h), f.width(), h));
                timeLabel_today_->setFont(
                    KQUtility::fontWithName("PingFangSC-Light", headerHalfPoint(lerp(25 * s, 16))));
            }
        } else {
            const double Dw = dateSize_.width, Dh = dateSize_.height, Tw = timeSize_.width, Th = timeSize_.height;
            // Day and time end up as one centred line with 5 points between them. On a width of
            // 375, a day of 80 and a time of 45 start at 122.5 and 207.5.
            const double lineX = (W - Dw - 5 - Tw) / 2;
            if (timeLabel_unToday_) {
                const double h = lerp(22.5 * s, Th);
                timeLabel_unToday_->setFrame(
                    Rect(lerp(95 * s, lineX), lerp(94 * s, Hh - (44 - Dh) / 2 - h), lerp(W - 2 * 95 * s, Dw), h));
                timeLabel_unToday_->setFont(
                    KQUtility::fontWithName("PingFangSC-Light", headerHalfPoint(lerp(16 * s, 16))));
            }
            if (stateLabel_) {
                const double h = lerp(20 * s, Th);
                // The start values repeat the label frames of showStateBox, with and without the
                // mark, so that the label doesn't jump when the scroll begins.
                const double x = state == 0 ? lerp(bigStatusRect_.x() + 22 * s, lineX + Dw + 5)
                                            : lerp((W - 60 * s) / 2, lineX + Dw + 5);
                const double w = state == 0 ? lerp(32 * s, Tw) : lerp(60 * s, Tw);
                stateLabel_->setFrame(Rect(x, lerp(140 * s, Hh - (44 - Th) / 2 - h), w, h));
                stateLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", headerHalfPoint(lerp(12 * s, 16))));
            }
        }
        for (const auto& v :
             {stateView_, std::static_pointer_cast<View>(livingImageView_dark_),
              std::static_pointer_cast<View>(leftName_), std::static_pointer_cast<View>(rightName_),
              std::static_pointer_cast<View>(leftIcon_), std::static_pointer_cast<View>(rightIcon_), playBackView_})
            headerSetAlpha(v, fade);
        return moved;
    }
    // While the video plays, only the picture moves. The same goes for states without scores; what
    // follows handles a paused video and states 3 to 5.
    if (state == 2 && !screen.videoPaused) return moved;
    if (state != 2 && state != 3 && state != 4 && state != 5) return moved;

    // The separator's grey rises from 0.53 to 1, so it is white when collapsed.
    const double g = 0.53 + 0.47 * p / T;
    if (pausedLive) {
        for (const auto& v : {std::static_pointer_cast<View>(leftScore_), std::static_pointer_cast<View>(rightScore_),
                              pointView_, std::static_pointer_cast<View>(stateLabel_living_)})
            headerSetAlpha(v, fade);
        if (startButton_) startButton_->setFrame(Rect((W - 32 * s) / 2, lerp(130 * s, Hh - 32 * s), 32 * s, 32 * s));
    }

    // The separator's width, needed below to place the scores around it. For an unlisted sport it
    // stays 0 and the scores close up around the centre line.
    double w = 0;
    const std::string& sport = screen.sportType;
    if (sport == "basketball" || sport == "other") {
        const double h = lerp(12 * s, 9);
        w = lerp(4 * s, 3);
        if (pointView_) pointView_->setFrame(Rect((W - w) / 2, lerp(96 * s, Hh - 18 - h), w, h));
        // The dots are squares at the top and bottom of the separator: the second one's y goes
        // from 12 - 4 = 8 to 9 - 3 = 6 at scale 1.
        for (const auto& [dot, y0] : {std::pair{colonDot(0), 0.0}, std::pair{colonDot(1), h - w}}) {
            if (!dot) continue;
            dot->setFrame(Rect(0, y0, w, w));
            dot->setBackgroundColor(Color(g, g, g, 1));
        }
    } else if (sport == "football") {
        const double h = lerp(4 * s, 3);
        w = lerp(12 * s, 10);
        if (pointView_) pointView_->setFrame(Rect((W - w) / 2, lerp(100 * s, Hh - (44 - h) / 2 - h), w, h));
        if (pointView_football()) {
            const auto& dash = pointView_->subviews().front();
            dash->setFrame(Rect(0, 0, w, h));
            dash->setBackgroundColor(Color(g, g, g, 1));
        }
    }

    // The scores shrink towards the centre, half a separator and a gap away from it. At rest, on a
    // width of 375 with a separator of 4, they start at 120 and 205, as in fullFrames.
    const double sw = lerp(50 * s, 27.5), sh = lerp(46 * s, 25);
    const double sy = lerp(79 * s, Hh - 10 - sh);
    // Rounded to half points, which keeps to the sizes warmScoreFonts has prepared.
    const double f = headerHalfPoint(lerp(40 * s, 22));
    const double gap = lerp(15.5 * s, 12.5);
    const Font scoreFont = scoreFontOfSize(f, s);
    if (leftScore_) {
        leftScore_->setFrame(Rect((W - w) / 2 - gap - sw, sy, sw, sh));
        leftScore_->setFont(scoreFont);
    }
    if (rightScore_) {
        rightScore_->setFrame(Rect((W - w) / 2 + w + gap, sy, sw, sh));
        rightScore_->setFont(scoreFont);
    }

    // What has no place in the small header fades out here, the sport's strip included. The state
    // label fades as well, while in states 0 and 1 it can move next to the day.
    for (const auto& v :
         {stateView_, std::static_pointer_cast<View>(leftIcon_), std::static_pointer_cast<View>(rightIcon_),
          std::static_pointer_cast<View>(leftName_), std::static_pointer_cast<View>(rightName_),
          std::static_pointer_cast<View>(typeBgImageView_), std::static_pointer_cast<View>(stateLabel_), playBackView_})
        headerSetAlpha(v, fade);
    return moved;
}
