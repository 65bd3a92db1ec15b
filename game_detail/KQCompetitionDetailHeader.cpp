// The game detail's header (KQGameDetailHeader): its building at each state,
// the replay entry behind the network gate, the header following the page
// shown, and bringing a collapsed header back to full size.

#include "api/models/KQCompetitionModel.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "game_detail/KQGameDetailTabPlan.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"
#include "foundation/KQUtility.h"

using namespace platform;

void KQCompetitionDetailViewController::addTitleBgImageView() {
    header_.buildPicture(view(), model->sportType());
    if (navigationBar_) view()->bringSubviewToFront(navigationBar_.get());
}

void KQCompetitionDetailViewController::createHeaderTeamLogoAndTeamNameWith(
    const std::shared_ptr<View>& bgView, const std::shared_ptr<KQCompetitionModel>& gameModel) {
    header_.buildTeams(bgView, gameModel);
}

KQGameDetailHeader::Actions KQCompetitionDetailViewController::headerActions() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    return {[weak] {
                if (auto s = weak.lock()) s->startMovie();
            },
            [weak] {
                if (auto s = weak.lock()) s->playPlayBackVideo();
            }};
}

void KQCompetitionDetailViewController::creatOtherHeaderViewWith(const std::shared_ptr<View>& bgView,
                                                                 const std::shared_ptr<KQCompetitionModel>& game) {
    header_.buildState(bgView, game, competitionStatus);
}

void KQCompetitionDetailViewController::rebuildHeaderState() { creatOtherHeaderViewWith(header_.bgImageView(), model); }

std::shared_ptr<Label> KQCompetitionDetailViewController::createTeamNameLabelWith(const Font& font,
                                                                                  const std::string& name,
                                                                                  const Rect& frame) {
    return KQGameDetailHeader::teamNameLabel(font, name, frame);
}

std::shared_ptr<Label> KQCompetitionDetailViewController::createScoreLabelWith(const Rect& frame,
                                                                               const std::string& score,
                                                                               const Font& font,
                                                                               TextAlignment alignment) {
    return KQGameDetailHeader::scoreLabel(frame, score, font, alignment);
}

void KQCompetitionDetailViewController::createStateLabelWithTitle(const std::string& title, Color titleColor,
                                                                  const std::shared_ptr<View>& superView, bool isLiving,
                                                                  Color borderColor) {
    header_.buildStateBox(title, titleColor, superView, isLiving, borderColor);
}

void KQCompetitionDetailViewController::createUnStateLivingImageViewWithFrame(const Rect& frame,
                                                                              const std::shared_ptr<View>& superView) {
    header_.buildNotStartedMark(frame, superView);
}

std::shared_ptr<View> KQCompetitionDetailViewController::createPointView() {
    return header_.makePointView(model->sportType());
}

void KQCompetitionDetailViewController::createPlayBackViewWithSuperView(const std::shared_ptr<View>& superView) {
    header_.buildReplayEntry(superView);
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
            if (auto player = maker(self->model->playbackVideo(), self->model->gameId()))
                self->presentViewController(player, true);
        } else {
            self->openScreen(KQShellScreens::missingScreen());
        }
    });
}

void KQCompetitionDetailViewController::changeHeaderViewBig() { tabs_.scrollShownPageToTop(model->sportType()); }

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithOutVideo() {
    header_.clearScoresAndState();
}

void KQCompetitionDetailViewController::clearnOldTeamScoreViewAndPlayButtonWithVideo() { liveArea_.clearControls(); }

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
