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
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqdetail::scaled;

namespace {

// Fills the page's header for the game's current state and passes scroll offsets on to it.
// rebuildHeaderState hands the background view and the model to creatOtherHeaderViewWith, which
// branches on competitionStatus: 0 and 1 show a start time or day, 2 to 5 show the scores with a
// live start, a state box or a replay entry, and higher values leave early. The small create
// methods make a label or view and give it to header_, which keeps it. Offsets come in through
// headerAnimation, which holds them back while live video plays. Most of these paths return
// quietly when a view or the model is missing.
constexpr Color kDetailGrey = KQGameDetailHeader::kGrey;
constexpr Color kDetailRed = KQGameDetailHeader::kRed;

double detailHeaderWidth() { return Device::screenSize().width; }

// Without a blank the whole text comes back, so a bare time passes through unchanged. "day
// 19:30:00" gives "19:30:00", and a text ending in a blank gives an empty string.
std::string detailAfterLastBlank(const std::string& text) {
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// Searching backwards from position 0 can match at the very start and nowhere else, so the rest of
// the text is not scanned. An empty prefix matches any text.
bool detailBeginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void KQCompetitionDetailViewController::addTitleBgImageView() {
    header_.buildPicture(view(), model->sportType());
    // Raised after the picture is built, so that a picture placed in the same view cannot cover
    // the bar. The bar may not exist yet.
    if (navigationBar_) view()->bringSubviewToFront(navigationBar_.get());
}

void KQCompetitionDetailViewController::createHeaderTeamLogoAndTeamNameWith(
    const std::shared_ptr<View>& bgView, const std::shared_ptr<KQCompetitionModel>& gameModel) {
    if (!bgView || !gameModel) return;
    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", scaled(15));
    const auto& home = gameModel->homeTeam();
    const auto& guest = gameModel->guestTeam();
    // A missing team turns into an empty logo address here and an empty name below, so the header
    // is laid out the same with one team, both or neither.
    header_.showLogos(bgView, home ? home->logoUrl() : std::string(), guest ? guest->logoUrl() : std::string());
    const auto frames = header_.fullFrames();
    // Made in a statement of its own because C++ does not fix the order in which call arguments
    // are evaluated; this way the home label is made before the guest's.
    auto homeName = createTeamNameLabelWith(nameFont, home ? home->teamName() : std::string(), frames.leftName);
    header_.showNames(bgView, std::move(homeName),
                      createTeamNameLabelWith(nameFont, guest ? guest->teamName() : std::string(), frames.rightName));
}

// Adds what the state calls for to a header that already has its teams. It may run again on the
// same header when the state changes, which is why the branch for a started game first clears the
// not-started views.
void KQCompetitionDetailViewController::creatOtherHeaderViewWith(const std::shared_ptr<View>& bgView,
                                                                 const std::shared_ptr<KQCompetitionModel>& game) {
    if (!bgView || !game) return;
    // Held as unsigned, so a negative status would become a huge number and leave at the next
    // check along with the values above 5.
    const unsigned long state = competitionStatus;
    if (state > 5) return;  // the two teams only
    const auto frames = header_.fullFrames();

    if (state == 0 || state == 1) {
        // This text is parsed below as "yyyy-MM-dd HH:mm:ss" and split at its last blank, so both
        // steps rely on date and time being parted by a blank.
        const std::string start = kqmodel::cutAtPoint(game->startTime());
        const std::string day = KQUtility::getCompetitionDateStringWithString(game->startTime());
        if (detailBeginsWith(day, "今天")) {
            auto date = KQUtility::convertDateFromString(start, "yyyy-MM-dd HH:mm:ss");
            std::string text = "即将开始";
            // The clock time is shown while the start still lies ahead: a 19:30 start seen at
            // 18:00 shows "19:30". From 19:30 on, or when the start cannot be parsed, the "about
            // to start" text stays.
            if (date && wallNow() < *date) {
                text = detailAfterLastBlank(KQUtility::stringFromDate(date, "yyyy年M月d日 HH:mm").value_or(""));
            }
            header_.showStartsToday(bgView, text);
            // State 0 gets the extra mark and state 1 does not; apart from that the two share this
            // branch.
            if (state == 0) createUnStateLivingImageViewWithFrame(frames.markAboveTime, bgView);
            return;
        }
        // Keeps hours and minutes: "19:30:00" becomes "19:30". A shorter text comes out whole,
        // since substr from 0 does not throw.
        const std::string time = detailAfterLastBlank(start).substr(0, 5);
        header_.showStartDay(bgView, detailBeginsWith(day, "明天")
                                         ? std::string("明天")
                                         : KQUtility::getCompetitionHeaderStringWithString(start));
        // The fourth argument asks for the will-live mark, so here too it goes with state 0 alone.
        createStateLabelWithTitle(time, Color::white(), bgView, state == 0, kDetailGrey);
        return;
    }

    // A game under way or over: the not-started views go.
    header_.clearNotStarted();

    // Both fonts are asked for at the same size, so the score boxes fit either way.
    const Font scoreFont = Font::named("Miso-Bold", scaled(40)).value_or(Font::boldSystemFont(scaled(40)));
    // An empty score reads as "0", so a game that has just begun shows 0 and 0 rather than two
    // blank boxes.
    const std::string a = game->teamAScore().empty() ? "0" : game->teamAScore();
    const std::string b = game->teamBScore().empty() ? "0" : game->teamBScore();
    // The full-screen player takes its first scores from these two.
    auto leftScore = createScoreLabelWith(frames.leftScore, a, scoreFont, TextAlignment::Right);
    auto pointView = createPointView();
    header_.showScoreViews(bgView, std::move(leftScore), std::move(pointView),
                           createScoreLabelWith(frames.rightScore, b, scoreFont, TextAlignment::Left));

    if (state == 4 || state == 5) {
        const auto& replay = game->playbackVideo();
        // A replay record without a video id counts as no replay; the header then shows the
        // "ended" box instead of an entry that has nothing to play.
        const bool hasReplay = replay && !jsonText(replay->videoId()).empty();
        if (hasReplay) {
            createPlayBackViewWithSuperView(bgView);
        } else {
            createStateLabelWithTitle("已结束", kDetailGrey, bgView, false, kDetailGrey);
        }
    } else if (state == 3) {
        createStateLabelWithTitle("进行中", kDetailRed, bgView, false, kDetailRed);
    } else if (state == 2) {
        // The closure goes to header_, which belongs to this screen. A strong pointer kept there
        // would make the screen hold itself alive.
        std::weak_ptr<KQCompetitionDetailViewController> weak = self();
        header_.showLiveStart(bgView, [weak] {
            if (auto s = weak.lock()) s->startMovie();
        });
    }
}

// Callers need no checks of their own: without a background view or a model,
// creatOtherHeaderViewWith returns and the header stays as it is.
void KQCompetitionDetailViewController::rebuildHeaderState() { creatOtherHeaderViewWith(header_.bgImageView(), model); }

std::shared_ptr<Label> KQCompetitionDetailViewController::createTeamNameLabelWith(const Font& font,
                                                                                  const std::string& name,
                                                                                  const Rect& frame) {
    // The name is fitted with the same font and width the label draws with; if one of them
    // changes, the other must change too.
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
    // The factor is a share of the label's font size, so a score at scaled(40) can shrink to about
    // scaled(16). It has an effect only with the width fitting turned on above.
    label->setMinimumScaleFactor(0.4);
    return label;
}

void KQCompetitionDetailViewController::createStateLabelWithTitle(const std::string& title, Color titleColor,
                                                                  const std::shared_ptr<View>& superView, bool isLiving,
                                                                  Color borderColor) {
    // The picture lies under the box.
    if (isLiving) createUnStateLivingImageViewWithFrame(header_.fullFrames().markInStateBox, superView);
    header_.showStateBox(superView, {title, titleColor, borderColor, isLiving});
}

void KQCompetitionDetailViewController::createUnStateLivingImageViewWithFrame(const Rect& frame,
                                                                              const std::shared_ptr<View>& superView) {
    header_.showWillLiveMark(superView, frame);
}

// Makes the sign between the two scores: two stacked dots for basketball and "other", a dash for
// football. Any other sport gets an empty container with no frame, so the caller receives a view
// in each case.
std::shared_ptr<View> KQCompetitionDetailViewController::createPointView() {
    const double W = detailHeaderWidth();
    const std::string& sport = model->sportType();
    auto container = std::make_shared<View>();
    container->setBackgroundColor(Color::clear());
    if (sport == "basketball" || sport == "other") {
        container->setFrame(Rect((W - scaled(4)) / 2, scaled(96), scaled(4), scaled(12)));
        container->addSubview(kqdetail::makeView(Rect(0, 0, scaled(4), scaled(4)), kDetailGrey));
        // The lower dot starts at 12 - 4 = 8 units, so the dots cover 0 to 4 and 8 to 12 with a
        // gap of 4 between them.
        container->addSubview(kqdetail::makeView(Rect(0, scaled(12) - scaled(4), scaled(4), scaled(4)), kDetailGrey));
    } else if (sport == "football") {
        // The dash covers 100 to 104 and the dots cover 96 to 108, so both signs are centred on
        // 102. Moving one without the other puts the sports out of line.
        container->setFrame(Rect((W - scaled(12)) / 2, scaled(100), scaled(12), scaled(4)));
        container->addSubview(kqdetail::makeView(Rect(0, 0, scaled(12), scaled(4)), kDetailGrey));
    }
    return container;
}

void KQCompetitionDetailViewController::createPlayBackViewWithSuperView(const std::shared_ptr<View>& superView) {
    // The header may be built again while the entry is still there; leaving here keeps a second
    // one from being added on top.
    if (header_.playBackView()) return;
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    header_.showReplayEntry(superView, [weak] {
        if (auto s = weak.lock()) s->playPlayBackVideo();
    });
}

// deviceOrientationDidChange ignores turns while this flag is set, so turning the device does not
// open the live full screen over the replay.
void KQCompetitionDetailViewController::notRotate() { isChanging = true; }

void KQCompetitionDetailViewController::playPlayBackVideo() {
    notRotate();
    // The replay plays only past the network gate; on Wi-Fi the gate runs
    // the completion inside its initialiser.
    std::weak_ptr<KQCompetitionDetailViewController> weakSelf = self();
    // The completion can run before this assignment is done, so it must not reach for
    // checkNetForMediaPlayer. The member keeps the gate alive when the answer comes later.
    checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->model) return;
        auto& maker = KQShellScreens::replayPlayer();
        // The maker is an empty function when no replay player has been registered; the user then
        // gets the placeholder screen.
        if (maker) {
            KQShellScreens::presentReplayPlayer(self, maker(self->model->playbackVideo(), self->model->gameId()));
        } else {
            self->openScreen(KQShellScreens::missingScreen());
        }
    });
}

// The header is not resized here. The shown page is scrolled to its top, and the header grows back
// as it follows that offset.
void KQCompetitionDetailViewController::changeHeaderViewBig() { tabs_.scrollShownPageToTop(model->sportType()); }

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithOutVideo() {
    header_.clearScoresAndState();
}

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithVideo() {
    header_.clearLiveStart();
    // The live controls go together with the start button. startMovie builds them again when
    // controlsMissing reports them gone.
    liveArea_.clearControls();
}

// ---- The header follows the page shown -------------------------------------------------

double KQCompetitionDetailViewController::collapseMenuHeight() const {
    // Without a model the sport counts as not "other", so a height can be asked for before the
    // game has loaded.
    return tabs_.collapseMenuHeight(model && model->sportType() == "other");
}

void KQCompetitionDetailViewController::headerAnimation(Point offset) {
    // While the live video plays in the header area the header stays put.
    if (competitionStatus == 2 && !isVideoPause) return;
    animationHeaderWithContentOffSet(offset);
}

// The live area and the tab menu follow the header themselves.
void KQCompetitionDetailViewController::animationHeaderWithContentOffSet(Point offset) {
    // The state is gathered afresh for each offset, so a pause or a change of status takes effect
    // on the next scroll step without any notice to header_.
    header_.collapse(
        offset.y, {competitionStatus, isVideoPause, model ? model->sportType() : std::string(), collapseMenuHeight()});
}
