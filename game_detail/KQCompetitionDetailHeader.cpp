// The game detail's header: the picture with both teams, and the views of
// the game's state (start time, scores, state box, start button, replay).

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Clock.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQDetailTeamIconView.h"
#include "platform/core/Device.h"

using namespace platform;
using kqdetail::rgb;
using kqdetail::scaled;

namespace {

double Hh() { return KQUtility::bgTopWHRatio(); }

const Color kHomeColour = rgb(29, 143, 242);
const Color kGuestColour = rgb(248, 45, 45);
const Color kGrey = rgb(136, 136, 136);
const Color kRed = rgb(255, 60, 60);

// The start time without a fraction after a point.

std::string afterLastBlank(const std::string& text) {
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

bool beginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void removeView(const std::shared_ptr<View>& view) {
    if (view) view->removeFromSuperview();
}

}  // namespace

void KQCompetitionDetailViewController::addTitleBgImageView() {
    if (bgImageView) bgImageView->removeFromSuperview();
    bgImageView = std::make_shared<ImageView>(Rect(0, 0, platform::Device::screenSize().width, Hh()));
    bgImageView->setClipsToBounds(true);
    bgImageView->setImage(KQUtility::createImageWithColor(rgb(34, 34, 34, 0.2)));
    bgImageView->setContentMode(ContentMode::ScaleAspectFill);
    bgImageView->setUserInteractionEnabled(true);
    view()->addSubview(bgImageView);

    auto overlay = std::make_shared<ImageView>(Rect(0, 0, platform::Device::screenSize().width, Hh()));
    overlay->setImage(Image::named("bg.png"));
    bgImageView->addSubview(overlay);

    typeBgImageView = std::make_shared<ImageView>(
        Rect(0, Hh() - scaled(50), platform::Device::screenSize().width, scaled(50)));
    const std::string& sport = model->sportType();
    if (sport == "basketball") {
        typeBgImageView->setImage(Image::named("pic_bg_basketball"));
    } else if (sport == "football") {
        typeBgImageView->setImage(Image::named("pic_bg_football"));
    } else if (sport == "other") {
        typeBgImageView->setImage(Image::named("球场背景"));
    }
    bgImageView->addSubview(typeBgImageView);
    if (navigationBar) view()->bringSubviewToFront(navigationBar.get());
}

void KQCompetitionDetailViewController::createHeaderTeamLogoAndTeamNameWith(
    const std::shared_ptr<View>& bgView, const std::shared_ptr<KQCompetitionModel>& gameModel) {
    if (!bgView || !gameModel) return;
    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", scaled(15));
    const auto& home = gameModel->homeTeam();
    const auto& guest = gameModel->guestTeam();

    bigLeftIconRect = Rect(scaled(25), scaled(75), scaled(70), scaled(70));
    leftIcon = KQDetailTeamIconView::initWithFrame(bigLeftIconRect, kHomeColour);
    KQUtility::setTeamIconImage(leftIcon->iconImageView(), home ? home->logoUrl() : std::string(), true, true, false);
    bgView->addSubview(leftIcon);

    bigRightIconRect = Rect(platform::Device::screenSize().width - scaled(25) - scaled(70), scaled(75), scaled(70),
                            scaled(70));
    rightIcon = KQDetailTeamIconView::initWithFrame(bigRightIconRect, kGuestColour);
    KQUtility::setTeamIconImage(rightIcon->iconImageView(), guest ? guest->logoUrl() : std::string(), true, false,
                                false);
    bgView->addSubview(rightIcon);

    bigLeftTeamNameRect = Rect(0, leftIcon->frame().maxY() + scaled(10), 2 * scaled(25) + scaled(70), 20);
    leftName = createTeamNameLabelWith(nameFont, home ? home->teamName() : std::string(), bigLeftTeamNameRect);
    leftName->setTextColor(kHomeColour);
    bgView->addSubview(leftName);

    bigRightTeamNameRect = Rect(platform::Device::screenSize().width - 2 * scaled(25) - scaled(70),
                                leftName->frame().y(), 2 * scaled(25) + scaled(70), 20);
    rightName = createTeamNameLabelWith(nameFont, guest ? guest->teamName() : std::string(), bigRightTeamNameRect);
    rightName->setTextColor(kGuestColour);
    bgView->addSubview(rightName);
}

std::shared_ptr<Label> KQCompetitionDetailViewController::createTeamNameLabelWith(const Font& font,
                                                                                  const std::string& name,
                                                                                  const Rect& frame) {
    return kqdetail::makeLabel(frame, KQUtility::getStringWithWidth(frame.width(), name, font), font, Color::white(),
                               TextAlignment::Center);
}

std::shared_ptr<Label> KQCompetitionDetailViewController::createScoreLabelWith(const Rect& frame,
                                                                               const std::string& score,
                                                                               const Font& font,
                                                                               TextAlignment alignment) {
    auto label = kqdetail::makeLabel(frame, score, font, Color::white(), alignment);
    // A score wider than its box shrinks rather than losing digits.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.4);
    return label;
}

void KQCompetitionDetailViewController::creatOtherHeaderViewWith(const std::shared_ptr<View>& bgView,
                                                                 const std::shared_ptr<KQCompetitionModel>& game) {
    if (!bgView || !game) return;
    const unsigned long state = competitionStatus;
    if (state == kUnknownState) return;  // the two teams only
    const Font light16 = KQUtility::fontWithName("PingFangSC-Light", 16);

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
            timeLabel_today = kqdetail::makeLabel(
                Rect(scaled(95), scaled(92.5), platform::Device::screenSize().width - 2 * scaled(95), scaled(35)), text,
                KQUtility::fontWithName("PingFangSC-Light", scaled(25)), Color::white(), TextAlignment::Center);
            bgView->addSubview(timeLabel_today);
            if (state == 0) {
                createUnStateLivingImageViewWithFrame(
                    Rect((platform::Device::screenSize().width - scaled(12)) / 2, scaled(80.5), scaled(12), scaled(7)),
                    bgView);
            }
            return;
        }
        isToday = false;
        const std::string time = afterLastBlank(start).substr(0, 5);
        const std::string date = beginsWith(day, "明天") ? std::string("明天")
                                                         : KQUtility::getCompetitionHeaderStringWithString(start);
        dateSize = KQUtility::getStringSizeWithTextFont(light16, platform::Device::screenSize().width, date);
        timeSize = KQUtility::getStringSizeWithTextFont(light16, platform::Device::screenSize().width, "23:59");
        timeLabel_unToday = kqdetail::makeLabel(
            Rect(scaled(95), scaled(94), platform::Device::screenSize().width - 2 * scaled(95), scaled(22.5)), date,
            KQUtility::fontWithName("PingFangSC-Light", scaled(16)), Color::white(), TextAlignment::Center);
        bgView->addSubview(timeLabel_unToday);
        createStateLabelWithTitle(time, Color::white(), bgView, state == 0, kGrey);
        return;
    }

    // A game under way or over: the not-started views go.
    removeView(timeLabel_today);
    removeView(timeLabel_unToday);
    removeView(livingImageView_dark);

    const Font scoreFont = Font::named("Miso-Bold", scaled(40)).value_or(Font::boldSystemFont(scaled(40)));
    const std::string a = game->teamAScore().empty() ? "0" : game->teamAScore();
    const std::string b = game->teamBScore().empty() ? "0" : game->teamBScore();
    bigLeftScoreRect = Rect(leftIcon ? leftIcon->frame().maxX() + scaled(25) : scaled(120), scaled(79), scaled(50),
                            scaled(46));
    leftScore = createScoreLabelWith(bigLeftScoreRect, a, scoreFont, TextAlignment::Right);
    // The full-screen player takes its first scores from these two.
    leftScore->setTag(900011);
    bgView->addSubview(leftScore);
    pointView = createPointView();
    bgView->addSubview(pointView);
    bigRightScoreRect = Rect((rightIcon ? rightIcon->frame().x() : platform::Device::screenSize().width - scaled(95)) -
                                 scaled(50) - scaled(25),
                             scaled(79), scaled(50), scaled(46));
    rightScore = createScoreLabelWith(bigRightScoreRect, b, scoreFont, TextAlignment::Left);
    rightScore->setTag(900022);
    bgView->addSubview(rightScore);
    warmCollapseScoreFonts();

    if (state == 4 || state == 5) {
        const auto& replay = game->playbackVideo();
        const bool hasReplay = replay && !jsonText(replay->videoId()).empty();
        if (hasReplay) {
            createPlayBackViewWithSuperView(bgView);
        } else {
            createStateLabelWithTitle("已结束", kGrey, bgView, false, kGrey);
        }
    } else if (state == 3) {
        createStateLabelWithTitle("进行中", kRed, bgView, false, kRed);
    } else if (state == 2) {
        if (!startButton) {
            startButton = std::make_shared<Button>();
            std::weak_ptr<KQCompetitionDetailViewController> weak = self();
            startButton->addTarget(
                this,
                [weak](Control*, unsigned) {
                    if (auto s = weak.lock()) s->startMovie();
                },
                ControlEventTouchUpInside);
        }
        startButton->setFrame(
            Rect((platform::Device::screenSize().width - scaled(32)) / 2, scaled(130), scaled(32), scaled(32)));
        startButton->setBackgroundImage(Image::named("直播中"));
        startButton->accessibilityLabel = "直播";
        bgView->addSubview(startButton);
        if (!stateLabel_living) {
            stateLabel_living = kqdetail::makeLabel(
                Rect(0, scaled(172), platform::Device::screenSize().width, scaled(14)), "进行中",
                KQUtility::fontWithName("PingFangSC-Regular", scaled(10)), kRed, TextAlignment::Center);
        }
        stateLabel_living->setFrame(Rect(0, scaled(172), platform::Device::screenSize().width, scaled(14)));
        bgView->addSubview(stateLabel_living);
    }
}

void KQCompetitionDetailViewController::createStateLabelWithTitle(const std::string& title, Color titleColor,
                                                                  const std::shared_ptr<View>& superView, bool isLiving,
                                                                  Color borderColor) {
    bigStatusRect = Rect((platform::Device::screenSize().width - scaled(60)) / 2, scaled(140), scaled(60), scaled(20));
    if (!stateView) stateView = std::make_shared<View>();
    stateView->setFrame(bigStatusRect);
    stateView->layer()->setCornerRadius(scaled(20) / 2);
    stateView->layer()->setBorderWidth(1);
    stateView->layer()->setBorderColor(borderColor);
    stateView->setBackgroundColor(Color::clear());
    Rect labelFrame = bigStatusRect;
    if (isLiving) {
        createUnStateLivingImageViewWithFrame(
            Rect(bigStatusRect.x() + scaled(7), bigStatusRect.y() + scaled(6.5), scaled(12), scaled(7)), superView);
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

void KQCompetitionDetailViewController::createUnStateLivingImageViewWithFrame(const Rect& frame,
                                                                              const std::shared_ptr<View>& superView) {
    livingImageView_dark = std::make_shared<ImageView>(frame);
    livingImageView_dark->setImage(Image::named("ico_willlive.png"));
    superView->addSubview(livingImageView_dark);
}

std::shared_ptr<View> KQCompetitionDetailViewController::createPointView() {
    auto container = std::make_shared<View>();
    container->setBackgroundColor(Color::clear());
    const std::string& sport = model->sportType();
    if (sport == "basketball" || sport == "other") {
        container->setFrame(
            Rect((platform::Device::screenSize().width - scaled(4)) / 2, scaled(96), scaled(4), scaled(12)));
        pointView_up = kqdetail::makeView(Rect(0, 0, scaled(4), scaled(4)), kGrey);
        pointView_down = kqdetail::makeView(Rect(0, scaled(12) - scaled(4), scaled(4), scaled(4)), kGrey);
        container->addSubview(pointView_up);
        container->addSubview(pointView_down);
    } else if (sport == "football") {
        container->setFrame(
            Rect((platform::Device::screenSize().width - scaled(12)) / 2, scaled(100), scaled(12), scaled(4)));
        pointView_football = kqdetail::makeView(Rect(0, 0, scaled(12), scaled(4)), kGrey);
        container->addSubview(pointView_football);
    }
    return container;
}

void KQCompetitionDetailViewController::createPlayBackViewWithSuperView(const std::shared_ptr<View>& superView) {
    if (playBackView) return;
    playBackView = std::make_shared<View>();
    auto button = std::make_shared<Button>(Rect((100 - scaled(32)) / 2, 0, scaled(32), scaled(32)));
    button->setBackgroundImage(Image::named("直播中"));
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->playPlayBackVideo();
        },
        ControlEventTouchUpInside);
    playBackView->addSubview(button);
    auto label = kqdetail::makeLabel(Rect(0, button->frame().maxY() + scaled(10), 100, scaled(15)), "全场回放",
                                     KQUtility::fontWithName("PingFangSC-Regular", scaled(11)), kGrey,
                                     TextAlignment::Center);
    playBackView->addSubview(label);
    playBackView->setFrame(
        Rect((platform::Device::screenSize().width - 100) / 2, scaled(130), 100, label->frame().maxY()));
    superView->addSubview(playBackView);
}

void KQCompetitionDetailViewController::notRotate() { isChanging = true; }

void KQCompetitionDetailViewController::playPlayBackVideo() {
    notRotate();
    // The replay plays only past the network gate; on Wi-Fi the gate runs
    // the completion inside its initialiser.
    std::weak_ptr<KQCompetitionDetailViewController> weakSelf =
        std::static_pointer_cast<KQCompetitionDetailViewController>(shared_from_this());
    checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->model) return;
        auto& maker = KQShellScreens::replayPlayer();
        if (maker) {
            if (auto player = maker(self->model->playbackVideo(), self->model->gameId()))
                self->presentViewController(player, true);
        } else {
            self->openScreen(KQShellScreens::missingScreen());
        }
    });
}

void KQCompetitionDetailViewController::changeHeaderViewBig() {
    if (!isHeaderSmall) return;
    if (currentPage < 0 || currentPage >= static_cast<long long>(menuTitleArray.size())) return;
    const std::string& title = menuTitleArray[static_cast<size_t>(currentPage)];
    std::shared_ptr<ScrollView> list;
    if (title == introduceTitle()) {
        list = competitionIntroduceVC ? competitionIntroduceVC->myScrollView : nullptr;
    } else if (title == eventTitle()) {
        if (auto* p = pageOf(competitionEventVC)) list = p->pageScrollView();
    } else if (title == statisticsTitle()) {
        if (auto* p = pageOf(model->sportType() == "basketball" ? basketballStatisticsVC
                             : model->sportType() == "football" ? footballStatisticsVC
                                                                : nullptr))
            list = p->pageScrollView();
    } else if (title == videoTitle()) {
        if (auto* p = pageOf(competitionVideoVC)) list = p->pageScrollView();
    } else if (title == hotLineTitle()) {
        if (auto* p = pageOf(hotLineVC)) list = p->pageScrollView();
    }
    const double menu = headerMenu ? headerMenu->frame().height() : 0;
    if (list) list->setContentOffset(Point(0, -(menu + Hh())), false);
}

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithOutVideo() {
    removeView(leftScore);
    removeView(rightScore);
    removeView(pointView);
    removeView(stateView);
    removeView(stateLabel);
}

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithVideo() {
    for (auto* v : {&startButton, &startButton_small, &maxButton, &pauseButton}) {
        removeView(*v);
        v->reset();
    }
    for (auto* v : {&stateLabel_living, &startLabel}) {
        removeView(*v);
        v->reset();
    }
}
