// The game detail's header picture and the views of the game's state.

#include "game_detail/KQGameDetailHeader.h"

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

double headerHeight() { return KQUtility::bgTopWHRatio(); }
double headerScreenW() { return Device::screenSize().width; }

const Color kHeaderHomeColour = rgb(29, 143, 242);
const Color kHeaderGuestColour = rgb(248, 45, 45);
const Color kHeaderGrey = rgb(136, 136, 136);
const Color kHeaderRed = rgb(255, 60, 60);

// The start time without a fraction after a point.

std::string afterLastBlank(const std::string& text) {
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

bool beginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void removeHeaderView(const std::shared_ptr<View>& view) {
    if (view) view->removeFromSuperview();
}

// A collapsing font's size, to the half point.
double headerHalfPoint(double size) { return std::round(size * 2) / 2; }

// Lays out the digits in fonts[i], then posts the next size.
void warmFonts(std::shared_ptr<std::vector<Font>> fonts, size_t i) {
    if (i >= fonts->size()) return;
    TextMeasure::singleLineSize("0123456789", (*fonts)[i]);
    RunLoop::main().post([fonts, i] { warmFonts(fonts, i + 1); });
}

}  // namespace

void KQGameDetailHeader::buildPicture(const std::shared_ptr<View>& parent, const std::string& sportType) {
    if (bgImageView) bgImageView->removeFromSuperview();
    bgImageView = std::make_shared<ImageView>(Rect(0, 0, headerScreenW(), headerHeight()));
    bgImageView->setClipsToBounds(true);
    bgImageView->setImage(KQUtility::createImageWithColor(rgb(34, 34, 34, 0.2)));
    bgImageView->setContentMode(ContentMode::ScaleAspectFill);
    bgImageView->setUserInteractionEnabled(true);
    parent->addSubview(bgImageView);

    auto overlay = std::make_shared<ImageView>(Rect(0, 0, headerScreenW(), headerHeight()));
    overlay->setImage(Image::named("bg.png"));
    bgImageView->addSubview(overlay);

    typeBgImageView = std::make_shared<ImageView>(Rect(0, headerHeight() - scaled(50), headerScreenW(), scaled(50)));
    if (sportType == "basketball") {
        typeBgImageView->setImage(Image::named("pic_bg_basketball"));
    } else if (sportType == "football") {
        typeBgImageView->setImage(Image::named("pic_bg_football"));
    } else if (sportType == "other") {
        typeBgImageView->setImage(Image::named("球场背景"));
    }
    bgImageView->addSubview(typeBgImageView);
}

void KQGameDetailHeader::buildTeams(const std::shared_ptr<View>& bgView,
                                    const std::shared_ptr<KQCompetitionModel>& gameModel) {
    if (!bgView || !gameModel) return;
    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", scaled(15));
    const auto& home = gameModel->homeTeam();
    const auto& guest = gameModel->guestTeam();

    bigLeftIconRect = Rect(scaled(25), scaled(75), scaled(70), scaled(70));
    leftIcon = KQDetailTeamIconView::initWithFrame(bigLeftIconRect, kHeaderHomeColour);
    KQUtility::setTeamIconImage(leftIcon->iconImageView(), home ? home->logoUrl() : std::string(), true, true, false);
    bgView->addSubview(leftIcon);

    bigRightIconRect = Rect(headerScreenW() - scaled(25) - scaled(70), scaled(75), scaled(70), scaled(70));
    rightIcon = KQDetailTeamIconView::initWithFrame(bigRightIconRect, kHeaderGuestColour);
    KQUtility::setTeamIconImage(rightIcon->iconImageView(), guest ? guest->logoUrl() : std::string(), true, false,
                                false);
    bgView->addSubview(rightIcon);

    bigLeftTeamNameRect = Rect(0, leftIcon->frame().maxY() + scaled(10), 2 * scaled(25) + scaled(70), 20);
    leftName = teamNameLabel(nameFont, home ? home->teamName() : std::string(), bigLeftTeamNameRect);
    leftName->setTextColor(kHeaderHomeColour);
    bgView->addSubview(leftName);

    bigRightTeamNameRect = Rect(headerScreenW() - 2 * scaled(25) - scaled(70), leftName->frame().y(),
                                2 * scaled(25) + scaled(70), 20);
    rightName = teamNameLabel(nameFont, guest ? guest->teamName() : std::string(), bigRightTeamNameRect);
    rightName->setTextColor(kHeaderGuestColour);
    bgView->addSubview(rightName);
}

std::shared_ptr<Label> KQGameDetailHeader::teamNameLabel(const Font& font, const std::string& name, const Rect& frame) {
    return kqdetail::makeLabel(frame, KQUtility::getStringWithWidth(frame.width(), name, font), font, Color::white(),
                               TextAlignment::Center);
}

std::shared_ptr<Label> KQGameDetailHeader::scoreLabel(const Rect& frame, const std::string& score, const Font& font,
                                                      TextAlignment alignment) {
    auto label = kqdetail::makeLabel(frame, score, font, Color::white(), alignment);
    // A score wider than its box shrinks rather than losing digits.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.4);
    return label;
}

void KQGameDetailHeader::buildState(const std::shared_ptr<View>& bgView,
                                    const std::shared_ptr<KQCompetitionModel>& game, unsigned long state) {
    if (!bgView || !game) return;
    if (state > 5) return;  // the two teams only
    const Font light16 = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double W = headerScreenW();

    if (state == 0 || state == 1) {
        const std::string start = kqmodel::cutAtPoint(game->startTime());
        const std::string day = KQUtility::getCompetitionDateStringWithString(game->startTime());
        if (beginsWith(day, "今天")) {
            isToday = true;
            auto date = KQUtility::convertDateFromString(start, "yyyy-MM-dd HH:mm:ss");
            std::string text = "即将开始";
            if (date && wallNow() < *date) {
                text = afterLastBlank(KQUtility::stringFromDate(date, "yyyy年M月d日 HH:mm").value_or(""));
            }
            timeLabel_today = kqdetail::makeLabel(Rect(scaled(95), scaled(92.5), W - 2 * scaled(95), scaled(35)), text,
                                                  KQUtility::fontWithName("PingFangSC-Light", scaled(25)),
                                                  Color::white(), TextAlignment::Center);
            bgView->addSubview(timeLabel_today);
            if (state == 0) {
                buildNotStartedMark(Rect((W - scaled(12)) / 2, scaled(80.5), scaled(12), scaled(7)), bgView);
            }
            return;
        }
        isToday = false;
        const std::string time = afterLastBlank(start).substr(0, 5);
        const std::string date = beginsWith(day, "明天") ? std::string("明天")
                                                         : KQUtility::getCompetitionHeaderStringWithString(start);
        dateSize = KQUtility::getStringSizeWithTextFont(light16, W, date);
        timeSize = KQUtility::getStringSizeWithTextFont(light16, W, "23:59");
        timeLabel_unToday = kqdetail::makeLabel(Rect(scaled(95), scaled(94), W - 2 * scaled(95), scaled(22.5)), date,
                                                KQUtility::fontWithName("PingFangSC-Light", scaled(16)), Color::white(),
                                                TextAlignment::Center);
        bgView->addSubview(timeLabel_unToday);
        buildStateBox(time, Color::white(), bgView, state == 0, kHeaderGrey);
        return;
    }

    // A game under way or over: the not-started views go.
    removeHeaderView(timeLabel_today);
    removeHeaderView(timeLabel_unToday);
    removeHeaderView(livingImageView_dark);

    const Font scoreFont = Font::named("Miso-Bold", scaled(40)).value_or(Font::boldSystemFont(scaled(40)));
    const std::string a = game->teamAScore().empty() ? "0" : game->teamAScore();
    const std::string b = game->teamBScore().empty() ? "0" : game->teamBScore();
    bigLeftScoreRect = Rect(leftIcon ? leftIcon->frame().maxX() + scaled(25) : scaled(120), scaled(79), scaled(50),
                            scaled(46));
    leftScore = scoreLabel(bigLeftScoreRect, a, scoreFont, TextAlignment::Right);
    // The full-screen player takes its first scores from these two.
    leftScore->setTag(900011);
    bgView->addSubview(leftScore);
    pointView = makePointView(game->sportType());
    bgView->addSubview(pointView);
    bigRightScoreRect = Rect((rightIcon ? rightIcon->frame().x() : W - scaled(95)) - scaled(50) - scaled(25),
                             scaled(79), scaled(50), scaled(46));
    rightScore = scoreLabel(bigRightScoreRect, b, scoreFont, TextAlignment::Left);
    rightScore->setTag(900022);
    bgView->addSubview(rightScore);
    warmScoreFonts();

    if (state == 4 || state == 5) {
        const auto& replay = game->playbackVideo();
        const bool hasReplay = replay && !jsonText(replay->videoId()).empty();
        if (hasReplay) {
            buildReplayEntry(bgView);
        } else {
            buildStateBox("已结束", kHeaderGrey, bgView, false, kHeaderGrey);
        }
    } else if (state == 3) {
        buildStateBox("进行中", kHeaderRed, bgView, false, kHeaderRed);
    } else if (state == 2) {
        if (!startButton) {
            startButton = std::make_shared<Button>();
            auto tapped = startTapped;
            startButton->addTarget(
                this,
                [tapped](Control*, unsigned) {
                    if (tapped) tapped();
                },
                ControlEventTouchUpInside);
        }
        startButton->setFrame(Rect((W - scaled(32)) / 2, scaled(130), scaled(32), scaled(32)));
        startButton->setBackgroundImage(Image::named("直播中"));
        startButton->accessibilityLabel = "直播";
        bgView->addSubview(startButton);
        if (!stateLabel_living) {
            stateLabel_living = kqdetail::makeLabel(Rect(0, scaled(172), W, scaled(14)), "进行中",
                                                    KQUtility::fontWithName("PingFangSC-Regular", scaled(10)),
                                                    kHeaderRed, TextAlignment::Center);
        }
        stateLabel_living->setFrame(Rect(0, scaled(172), W, scaled(14)));
        bgView->addSubview(stateLabel_living);
    }
}

void KQGameDetailHeader::buildStateBox(const std::string& title, Color titleColor,
                                       const std::shared_ptr<View>& superView, bool isLiving, Color borderColor) {
    bigStatusRect = Rect((headerScreenW() - scaled(60)) / 2, scaled(140), scaled(60), scaled(20));
    if (!stateView) stateView = std::make_shared<View>();
    stateView->setFrame(bigStatusRect);
    stateView->layer()->setCornerRadius(scaled(20) / 2);
    stateView->layer()->setBorderWidth(1);
    stateView->layer()->setBorderColor(borderColor);
    stateView->setBackgroundColor(Color::clear());
    Rect labelFrame = bigStatusRect;
    if (isLiving) {
        buildNotStartedMark(Rect(bigStatusRect.x() + scaled(7), bigStatusRect.y() + scaled(6.5), scaled(12), scaled(7)),
                            superView);
        labelFrame = Rect(bigStatusRect.x() + scaled(22), bigStatusRect.y(), scaled(32), bigStatusRect.height());
    }
    if (!stateLabel) stateLabel = std::make_shared<Label>(labelFrame);
    stateLabel->setFrame(labelFrame);
    stateLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", scaled(12)));
    stateLabel->setTextColor(titleColor);
    stateLabel->setTextAlignment(TextAlignment::Center);
    stateLabel->setBackgroundColor(Color::clear());
    stateLabel->setText(title);
    superView->addSubview(stateView);
    superView->addSubview(stateLabel);
}

void KQGameDetailHeader::buildNotStartedMark(const Rect& frame, const std::shared_ptr<View>& superView) {
    livingImageView_dark = std::make_shared<ImageView>(frame);
    livingImageView_dark->setImage(Image::named("ico_willlive.png"));
    superView->addSubview(livingImageView_dark);
}

std::shared_ptr<View> KQGameDetailHeader::makePointView(const std::string& sport) {
    auto container = std::make_shared<View>();
    container->setBackgroundColor(Color::clear());
    if (sport == "basketball" || sport == "other") {
        container->setFrame(Rect((headerScreenW() - scaled(4)) / 2, scaled(96), scaled(4), scaled(12)));
        pointView_up = kqdetail::makeView(Rect(0, 0, scaled(4), scaled(4)), kHeaderGrey);
        pointView_down = kqdetail::makeView(Rect(0, scaled(12) - scaled(4), scaled(4), scaled(4)), kHeaderGrey);
        container->addSubview(pointView_up);
        container->addSubview(pointView_down);
    } else if (sport == "football") {
        container->setFrame(Rect((headerScreenW() - scaled(12)) / 2, scaled(100), scaled(12), scaled(4)));
        pointView_football = kqdetail::makeView(Rect(0, 0, scaled(12), scaled(4)), kHeaderGrey);
        container->addSubview(pointView_football);
    }
    return container;
}

void KQGameDetailHeader::buildReplayEntry(const std::shared_ptr<View>& superView) {
    if (playBackView) return;
    playBackView = std::make_shared<View>();
    auto button = std::make_shared<Button>(Rect((100 - scaled(32)) / 2, 0, scaled(32), scaled(32)));
    button->setBackgroundImage(Image::named("直播中"));
    auto tapped = replayTapped;
    button->addTarget(
        this,
        [tapped](Control*, unsigned) {
            if (tapped) tapped();
        },
        ControlEventTouchUpInside);
    playBackView->addSubview(button);
    auto label = kqdetail::makeLabel(Rect(0, button->frame().maxY() + scaled(10), 100, scaled(15)), "全场回放",
                                     KQUtility::fontWithName("PingFangSC-Regular", scaled(11)), kHeaderGrey,
                                     TextAlignment::Center);
    playBackView->addSubview(label);
    playBackView->setFrame(Rect((headerScreenW() - 100) / 2, scaled(130), 100, label->frame().maxY()));
    superView->addSubview(playBackView);
}

void KQGameDetailHeader::showScores(const std::string& home, const std::string& guest) {
    if (leftScore) leftScore->setText(home.empty() ? "0" : home);
    if (rightScore) rightScore->setText(guest.empty() ? "0" : guest);
}

void KQGameDetailHeader::clearScoresAndState() {
    removeHeaderView(leftScore);
    removeHeaderView(rightScore);
    removeHeaderView(pointView);
    removeHeaderView(stateView);
    removeHeaderView(stateLabel);
}

void KQGameDetailHeader::clearLiveStart() {
    removeHeaderView(startButton);
    startButton.reset();
    removeHeaderView(stateLabel_living);
    stateLabel_living.reset();
}

Font KQGameDetailHeader::scoreFontOfSize(double f, double s) {
    return 40 * s - f <= 1 ? Font::namedOrSystem("Miso-Bold", f) : Font::namedOrSystem("Miso", f);
}

void KQGameDetailHeader::warmScoreFonts() {
    const double s = headerScreenW() / 375.0;
    auto fonts = std::make_shared<std::vector<Font>>();
    for (double f = headerHalfPoint(40 * s); f >= 22; f -= 0.5) fonts->push_back(scoreFontOfSize(f, s));
    RunLoop::main().post([fonts] { warmFonts(fonts, 0); });
}
