// The game detail's header: its building at each state (the views the
// header part, KQGameDetailHeader, keeps and lays out), the start button and
// the replay entry behind the network gate, the header following the page
// shown, and bringing a collapsed header back to full size.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQDetailLook.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "platform/core/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQDetailTeamIconView.h"

using namespace platform;
using kqdetail::rgb;
using kqdetail::scaled;

namespace {

const Color kDetailHomeColour = rgb(29, 143, 242);
const Color kDetailGuestColour = rgb(248, 45, 45);
const Color kDetailGrey = rgb(136, 136, 136);
const Color kDetailRed = rgb(255, 60, 60);

double detailHeaderWidth() { return Device::screenSize().width; }

std::string detailAfterLastBlank(const std::string& text) {
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

bool detailBeginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void KQCompetitionDetailViewController::addTitleBgImageView() {
    header_.buildPicture(view(), model->sportType());
    if (navigationBar_) view()->bringSubviewToFront(navigationBar_.get());
}

void KQCompetitionDetailViewController::createHeaderTeamLogoAndTeamNameWith(
    const std::shared_ptr<View>& bgView, const std::shared_ptr<KQCompetitionModel>& gameModel) {
    if (!bgView || !gameModel) return;
    auto& h = header_;
    const double W = detailHeaderWidth();
    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", scaled(15));
    const auto& home = gameModel->homeTeam();
    const auto& guest = gameModel->guestTeam();

    h.bigLeftIconRect_ = Rect(scaled(25), scaled(75), scaled(70), scaled(70));
    h.leftIcon_ = KQDetailTeamIconView::initWithFrame(h.bigLeftIconRect_, kDetailHomeColour);
    KQUtility::setTeamIconImage(h.leftIcon_->iconImageView(), home ? home->logoUrl() : std::string(), true, true,
                                false);
    bgView->addSubview(h.leftIcon_);

    h.bigRightIconRect_ = Rect(W - scaled(25) - scaled(70), scaled(75), scaled(70), scaled(70));
    h.rightIcon_ = KQDetailTeamIconView::initWithFrame(h.bigRightIconRect_, kDetailGuestColour);
    KQUtility::setTeamIconImage(h.rightIcon_->iconImageView(), guest ? guest->logoUrl() : std::string(), true, false,
                                false);
    bgView->addSubview(h.rightIcon_);

    h.bigLeftTeamNameRect_ = Rect(0, h.leftIcon_->frame().maxY() + scaled(10), 2 * scaled(25) + scaled(70), 20);
    h.leftName_ = createTeamNameLabelWith(nameFont, home ? home->teamName() : std::string(), h.bigLeftTeamNameRect_);
    h.leftName_->setTextColor(kDetailHomeColour);
    bgView->addSubview(h.leftName_);

    h.bigRightTeamNameRect_ = Rect(W - 2 * scaled(25) - scaled(70), h.leftName_->frame().y(),
                                   2 * scaled(25) + scaled(70), 20);
    h.rightName_ = createTeamNameLabelWith(nameFont, guest ? guest->teamName() : std::string(),
                                           h.bigRightTeamNameRect_);
    h.rightName_->setTextColor(kDetailGuestColour);
    bgView->addSubview(h.rightName_);
}

void KQCompetitionDetailViewController::creatOtherHeaderViewWith(const std::shared_ptr<View>& bgView,
                                                                 const std::shared_ptr<KQCompetitionModel>& game) {
    if (!bgView || !game) return;
    const unsigned long state = competitionStatus;
    if (state > 5) return;  // the two teams only
    auto& h = header_;
    const Font light16 = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double W = detailHeaderWidth();

    if (state == 0 || state == 1) {
        const std::string start = kqmodel::cutAtPoint(game->startTime());
        const std::string day = KQUtility::getCompetitionDateStringWithString(game->startTime());
        if (detailBeginsWith(day, "今天")) {
            h.isToday_ = true;
            auto date = KQUtility::convertDateFromString(start, "yyyy-MM-dd HH:mm:ss");
            std::string text = "即将开始";
            if (date && wallNow() < *date) {
                text = detailAfterLastBlank(KQUtility::stringFromDate(date, "yyyy年M月d日 HH:mm").value_or(""));
            }
            h.timeLabel_today_ = kqdetail::makeLabel(Rect(scaled(95), scaled(92.5), W - 2 * scaled(95), scaled(35)),
                                                     text, KQUtility::fontWithName("PingFangSC-Light", scaled(25)),
                                                     Color::white(), TextAlignment::Center);
            bgView->addSubview(h.timeLabel_today_);
            if (state == 0) {
                createUnStateLivingImageViewWithFrame(Rect((W - scaled(12)) / 2, scaled(80.5), scaled(12), scaled(7)),
                                                      bgView);
            }
            return;
        }
        h.isToday_ = false;
        const std::string time = detailAfterLastBlank(start).substr(0, 5);
        const std::string date = detailBeginsWith(day, "明天") ? std::string("明天")
                                                               : KQUtility::getCompetitionHeaderStringWithString(start);
        h.dateSize_ = KQUtility::getStringSizeWithTextFont(light16, W, date);
        h.timeSize_ = KQUtility::getStringSizeWithTextFont(light16, W, "23:59");
        h.timeLabel_unToday_ = kqdetail::makeLabel(Rect(scaled(95), scaled(94), W - 2 * scaled(95), scaled(22.5)), date,
                                                   KQUtility::fontWithName("PingFangSC-Light", scaled(16)),
                                                   Color::white(), TextAlignment::Center);
        bgView->addSubview(h.timeLabel_unToday_);
        createStateLabelWithTitle(time, Color::white(), bgView, state == 0, kDetailGrey);
        return;
    }

    // A game under way or over: the not-started views go.
    h.clearNotStarted();

    const Font scoreFont = Font::named("Miso-Bold", scaled(40)).value_or(Font::boldSystemFont(scaled(40)));
    const std::string a = game->teamAScore().empty() ? "0" : game->teamAScore();
    const std::string b = game->teamBScore().empty() ? "0" : game->teamBScore();
    h.bigLeftScoreRect_ = Rect(h.leftIcon_ ? h.leftIcon_->frame().maxX() + scaled(25) : scaled(120), scaled(79),
                               scaled(50), scaled(46));
    h.leftScore_ = createScoreLabelWith(h.bigLeftScoreRect_, a, scoreFont, TextAlignment::Right);
    // The full-screen player takes its first scores from these two.
    bgView->addSubview(h.leftScore_);
    h.pointView_ = createPointView();
    bgView->addSubview(h.pointView_);
    h.bigRightScoreRect_ = Rect((h.rightIcon_ ? h.rightIcon_->frame().x() : W - scaled(95)) - scaled(50) - scaled(25),
                                scaled(79), scaled(50), scaled(46));
    h.rightScore_ = createScoreLabelWith(h.bigRightScoreRect_, b, scoreFont, TextAlignment::Left);
    bgView->addSubview(h.rightScore_);
    KQGameDetailHeader::warmScoreFonts();

    if (state == 4 || state == 5) {
        const auto& replay = game->playbackVideo();
        const bool hasReplay = replay && !jsonText(replay->videoId()).empty();
        if (hasReplay) {
            createPlayBackViewWithSuperView(bgView);
        } else {
            createStateLabelWithTitle("已结束", kDetailGrey, bgView, false, kDetailGrey);
        }
    } else if (state == 3) {
        createStateLabelWithTitle("进行中", kDetailRed, bgView, false, kDetailRed);
    } else if (state == 2) {
        if (!h.startButton_) {
            h.startButton_ = std::make_shared<Button>();
            std::weak_ptr<KQCompetitionDetailViewController> weak = self();
            h.startButton_->addTarget(
                this,
                [weak](Control*, unsigned) {
                    if (auto s = weak.lock()) s->startMovie();
                },
                ControlEventTouchUpInside);
        }
        h.startButton_->setFrame(Rect((W - scaled(32)) / 2, scaled(130), scaled(32), scaled(32)));
        h.startButton_->setBackgroundImage(Image::named("直播中"));
        h.startButton_->accessibilityLabel = "直播";
        bgView->addSubview(h.startButton_);
        if (!h.stateLabel_living_) {
            h.stateLabel_living_ = kqdetail::makeLabel(Rect(0, scaled(172), W, scaled(14)), "进行中",
                                                       KQUtility::fontWithName("PingFangSC-Regular", scaled(10)),
                                                       kDetailRed, TextAlignment::Center);
        }
        h.stateLabel_living_->setFrame(Rect(0, scaled(172), W, scaled(14)));
        bgView->addSubview(h.stateLabel_living_);
    }
}

void KQCompetitionDetailViewController::rebuildHeaderState() { creatOtherHeaderViewWith(header_.bgImageView(), model); }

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

void KQCompetitionDetailViewController::createStateLabelWithTitle(const std::string& title, Color titleColor,
                                                                  const std::shared_ptr<View>& superView, bool isLiving,
                                                                  Color borderColor) {
    auto& h = header_;
    h.bigStatusRect_ = Rect((detailHeaderWidth() - scaled(60)) / 2, scaled(140), scaled(60), scaled(20));
    if (!h.stateView_) h.stateView_ = std::make_shared<View>();
    h.stateView_->setFrame(h.bigStatusRect_);
    h.stateView_->layer()->setCornerRadius(scaled(20) / 2);
    h.stateView_->layer()->setBorderWidth(1);
    h.stateView_->layer()->setBorderColor(borderColor);
    h.stateView_->setBackgroundColor(Color::clear());
    Rect labelFrame = h.bigStatusRect_;
    if (isLiving) {
        createUnStateLivingImageViewWithFrame(
            Rect(h.bigStatusRect_.x() + scaled(7), h.bigStatusRect_.y() + scaled(6.5), scaled(12), scaled(7)),
            superView);
        labelFrame = Rect(h.bigStatusRect_.x() + scaled(22), h.bigStatusRect_.y(), scaled(32),
                          h.bigStatusRect_.height());
    }
    if (!h.stateLabel_) h.stateLabel_ = std::make_shared<Label>(labelFrame);
    h.stateLabel_->setFrame(labelFrame);
    h.stateLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", scaled(12)));
    h.stateLabel_->setTextColor(titleColor);
    h.stateLabel_->setTextAlignment(TextAlignment::Center);
    h.stateLabel_->setBackgroundColor(Color::clear());
    h.stateLabel_->setText(title);
    superView->addSubview(h.stateView_);
    superView->addSubview(h.stateLabel_);
}

void KQCompetitionDetailViewController::createUnStateLivingImageViewWithFrame(const Rect& frame,
                                                                              const std::shared_ptr<View>& superView) {
    header_.livingImageView_dark_ = std::make_shared<ImageView>(frame);
    header_.livingImageView_dark_->setImage(Image::named("ico_willlive.png"));
    superView->addSubview(header_.livingImageView_dark_);
}

std::shared_ptr<View> KQCompetitionDetailViewController::createPointView() {
    auto& h = header_;
    const double W = detailHeaderWidth();
    const std::string& sport = model->sportType();
    auto container = std::make_shared<View>();
    container->setBackgroundColor(Color::clear());
    if (sport == "basketball" || sport == "other") {
        container->setFrame(Rect((W - scaled(4)) / 2, scaled(96), scaled(4), scaled(12)));
        h.pointView_up_ = kqdetail::makeView(Rect(0, 0, scaled(4), scaled(4)), kDetailGrey);
        h.pointView_down_ = kqdetail::makeView(Rect(0, scaled(12) - scaled(4), scaled(4), scaled(4)), kDetailGrey);
        container->addSubview(h.pointView_up_);
        container->addSubview(h.pointView_down_);
    } else if (sport == "football") {
        container->setFrame(Rect((W - scaled(12)) / 2, scaled(100), scaled(12), scaled(4)));
        h.pointView_football_ = kqdetail::makeView(Rect(0, 0, scaled(12), scaled(4)), kDetailGrey);
        container->addSubview(h.pointView_football_);
    }
    return container;
}

void KQCompetitionDetailViewController::createPlayBackViewWithSuperView(const std::shared_ptr<View>& superView) {
    auto& h = header_;
    if (h.playBackView_) return;
    h.playBackView_ = std::make_shared<View>();
    auto button = std::make_shared<Button>(Rect((100 - scaled(32)) / 2, 0, scaled(32), scaled(32)));
    button->setBackgroundImage(Image::named("直播中"));
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->playPlayBackVideo();
        },
        ControlEventTouchUpInside);
    h.playBackView_->addSubview(button);
    auto label = kqdetail::makeLabel(Rect(0, button->frame().maxY() + scaled(10), 100, scaled(15)), "全场回放",
                                     KQUtility::fontWithName("PingFangSC-Regular", scaled(11)), kDetailGrey,
                                     TextAlignment::Center);
    h.playBackView_->addSubview(label);
    h.playBackView_->setFrame(Rect((detailHeaderWidth() - 100) / 2, scaled(130), 100, label->frame().maxY()));
    superView->addSubview(h.playBackView_);
}

void KQCompetitionDetailViewController::notRotate() { isChanging = true; }

void KQCompetitionDetailViewController::playPlayBackVideo() {
    notRotate();
    // The replay plays only past the network gate; on Wi-Fi the gate runs
    // the completion inside its initialiser.
    std::weak_ptr<KQCompetitionDetailViewController> weakSelf = self();
    checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->model) return;
        auto& maker = KQShellScreens::replayPlayer();
        if (maker) {
            KQShellScreens::presentReplayPlayer(self, maker(self->model->playbackVideo(), self->model->gameId()));
        } else {
            self->openScreen(KQShellScreens::missingScreen());
        }
    });
}

void KQCompetitionDetailViewController::changeHeaderViewBig() { tabs_.scrollShownPageToTop(model->sportType()); }

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithOutVideo() {
    header_.clearScoresAndState();
}

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithVideo() {
    header_.clearLiveStart();
    liveArea_.clearControls();
}

// ---- The header follows the page shown -------------------------------------------------

double KQCompetitionDetailViewController::collapseMenuHeight() const {
    return tabs_.collapseMenuHeight(model && model->sportType() == "other");
}

void KQCompetitionDetailViewController::headerAnimation(Point offset) {
    // While the live video plays in the header area the header stays put.
    if (competitionStatus == 2 && !isVideoPause) return;
    animationHeaderWithContentOffSet(offset);
}

// The live area and the tab menu follow the header themselves.
void KQCompetitionDetailViewController::animationHeaderWithContentOffSet(Point offset) {
    header_.collapse(
        offset.y, {competitionStatus, isVideoPause, model ? model->sportType() : std::string(), collapseMenuHeight()});
}
