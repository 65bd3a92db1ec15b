// Praise and favourite of the game shown: the floating praise control
// (KQPraiseBadge) with its one-way praise, the favourite button of the top bar, the two
// checks at opening, and the live player's marks kept in step.

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQPraiseBadge.h"
#include "platform/core/Device.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/KQLivePlayer.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {

// Keeps the praise and favourite marks of the game in step between the server, the page and the
// live player. Praise goes one way: a tap sends a request while isPraised_ is false, and nothing
// here takes it back. The favourite button adds or removes according to isFavorite_. The marks
// change when an answer arrives and not on the tap, so a failed request leaves them as they were.
// The badge, the button and the player may each be missing, and updates skip those that are.
Json praiseParams(const std::string& gameId) {
    return Json{{"bizId", gameId}, {"clientId", KQUtility::clientId()}, {"bizType", "2"}};
}

Json favouriteParams(const std::string& gameId) {
    Json params = {{"bizId", gameId}, {"bizType", "3"}, {"clientId", KQUtility::clientId()}};
    // A user who is not logged in is known by clientId alone; the userId key is left out rather
    // than sent empty.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

}  // namespace

// ---- The praise control -----------------------------------------------------------

void KQCompetitionDetailViewController::createPraiseItem() {
    // One badge for the life of the screen, so later calls neither add a second one nor move the
    // first.
    if (praiseBadge_) return;
    const auto screen = Device::screenSize();
    const double W = screen.width, H = screen.height;
    // For the sport "other" in states 2 and 3 the badge sits 50 points higher. On a screen 667
    // high its top is at 502 instead of 552, which leaves 65 points below it instead of 15.
    const bool raised = model->sportType() == "other" && (competitionStatus == 3 || competitionStatus == 2);
    const std::string count = model->praiseNum().empty() ? std::string("0") : model->praiseNum();
    // This can set the flag but not clear it, so a praise already known from the check or from a
    // tap is not lost to an older model.
    if (model->hasPraised() == "1") isPraised_ = true;
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    praiseBadge_ = std::make_shared<KQPraiseBadge>(view(), Rect(W - 65, raised ? H - 165 : H - 115, 50, 100), count,
                                                   [weak] {
                                                       if (auto s = weak.lock()) s->praiseButtonClicked();
                                                   });
    // Applies the flag just read above; the constructor was given the count but not whether the
    // game is praised.
    dealPraiseItem();
}

void KQCompetitionDetailViewController::reSetPraiseViewFrame(double top) {
    if (praiseBadge_) praiseBadge_->setTop(top);
}

void KQCompetitionDetailViewController::dealPraiseItem() {
    // Flag and count are read at this moment, so callers store both before calling.
    if (praiseBadge_) praiseBadge_->show(isPraised_, model->praiseNum());
}

void KQCompetitionDetailViewController::praiseButtonClicked() {
    if (isPraised_) return;
    addPraiseRequest();
}

void KQCompetitionDetailViewController::addPraiseRequest() {
    if (!praiseHelper) {
        praiseHelper = KQHttpHelper::create();
    } else {
        // The flag changes only with the answer, so a second quick tap gets this far. Its request
        // replaces the pending one, and the count does not go up twice on the page.
        praiseHelper->cancelHttp(kqop::addBizPraise);
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    praiseHelper->send(
        kqop::addBizPraise, praiseParams(model->gameId()),
        [weak](std::string&) {
            auto s = weak.lock();
            if (!s) return;
            s->isPraised_ = true;
            // The count is kept as text and raised by one here, not taken from the answer. "12"
            // becomes "13", and an empty count reads as 0 and becomes "1".
            s->model->setPraiseNum(
                std::to_string(platform::addClamped(std::atoll(s->model->praiseNum().c_str()), 1LL)));
            s->animationWithTitle("+1");
            // A player exists only while the live video is in use. One made later gets the same
            // flag and count in constructHalfVideo.
            if (auto* player = s->livePlayer()) {
                player->setIsPraised(true);
                player->setPraiseCount(s->model->praiseNum());
            }
            s->dealPraiseItem();
        },
        [weak](const KQApiError& error) {
            auto s = weak.lock();
            // The badge is drawn again from the unchanged flag and count when the server did
            // answer; without an answer nothing is touched.
            if (s && error.answered()) s->dealPraiseItem();
        });
}

void KQCompetitionDetailViewController::animationWithTitle(const std::string& title) {
    if (praiseBadge_) praiseBadge_->rise(title);
}

void KQCompetitionDetailViewController::checkCompetitionIsPraised() {
    // This helper is a local, so both callbacks capture it to keep it alive until the answer
    // arrives.
    auto helper = KQHttpHelper::create();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    helper->send(
        kqop::checkIsPraise, praiseParams(model->gameId()),
        [weak, helper](std::shared_ptr<KQResultModel>& check) {
            auto s = weak.lock();
            if (!s) return;
            // The server's answer replaces the flag in both directions, unlike createPraiseItem,
            // which can only set it.
            s->isPraised_ = check->hasPraise() == "1";
            s->model->setPraiseNum(check->praiseNum());
            if (auto* player = s->livePlayer()) {
                player->setIsPraised(s->isPraised_);
                player->setPraiseCount(s->model->praiseNum());
            }
            s->dealPraiseItem();
        },
        [weak, helper](const KQApiError& error) {
            auto s = weak.lock();
            if (s && error.answered()) s->dealPraiseItem();
        });
}

// ---- The favourite ---------------------------------------------------------------

void KQCompetitionDetailViewController::showFavouriteMark() {
    // The button may not be there yet when the check answers; isFavorite_ still holds the result,
    // so a later call shows it.
    if (collectCompetition_)
        collectCompetition_->setImage(Image::named(isFavorite_ ? collectOnImageName_ : collectOffImageName_));
}

void KQCompetitionDetailViewController::checkCompetitionIsFavorited() {
    auto helper = KQHttpHelper::create();
    // Held strongly here, so the screen lives at least until the request is done and the callbacks
    // need no null check.
    auto screen = self();
    helper->send(
        kqop::checkIsFavorite, favouriteParams(model->gameId()),
        [screen, helper](std::shared_ptr<KQResultModel>& check) {
            screen->isFavorite_ = check->hasFavorite() == "1";
            screen->showFavouriteMark();
            if (auto* player = screen->livePlayer()) player->setIsFavorited(screen->isFavorite_);
        },
        [screen, helper](const KQApiError& error) {
            // An answered error shows the last known mark again on the page and in the player;
            // without an answer both are left alone.
            if (!error.answered()) return;
            screen->showFavouriteMark();
            if (auto* player = screen->livePlayer()) player->setIsFavorited(screen->isFavorite_);
        });
}

void KQCompetitionDetailViewController::collectCompetition(const std::shared_ptr<Button>& sender) {
    // The flag changes after the server confirms, so a second tap during a pending request repeats
    // the same action and does not undo it.
    if (isFavorite_) {
        cancleCollect(sender);
    } else {
        clickCollect(sender);
    }
}

void KQCompetitionDetailViewController::clickCollect(const std::shared_ptr<Button>& sender) {
    // The helper is made on first use and kept in a member, shared by adding and removing.
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    collectHelper->send(
        kqop::addBizFavorite, favouriteParams(model->gameId()),
        [weak, sender](bool& confirmed) {
            auto s = weak.lock();
            // An answer can arrive and still refuse the request. It is treated like an error: the
            // user is told, and the button, the player and the flag keep their values.
            if (!confirmed) {
                if (s) ToastInfo::showInfo(s->view(), "未收藏成功", true);
                return;
            }
            // The tapped button is changed directly, using the image name the screen holds, so
            // both have to be present.
            if (sender && s) sender->setImage(Image::named(s->collectOnImageName_));
            if (!s) return;
            ToastInfo::showInfo(s->view(), "收藏成功", true);
            if (auto* player = s->livePlayer()) player->setIsFavorited(true);
            s->isFavorite_ = true;
        },
        [weak](const KQApiError&) {
            if (auto s = weak.lock()) ToastInfo::showInfo(s->view(), "未收藏成功", true);
        });
}

void KQCompetitionDetailViewController::cancleCollect(const std::shared_ptr<Button>& sender) {
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    // The removal holds the screen strongly, so its callbacks can show their message without
    // checking that it still exists.
    auto screen = self();
    collectHelper->send(
        kqop::removeBizFavorite, favouriteParams(model->gameId()),
        [screen, sender](bool& confirmed) {
            if (!confirmed) {
                ToastInfo::showInfo(screen->view(), "取消收藏失败", true);
                return;
            }
            ToastInfo::showInfo(screen->view(), "取消收藏", true);
            if (sender) sender->setImage(Image::named(screen->collectOffImageName_));
            // Reached only after a confirmed removal. After a refusal or an error the flag stays
            // true, and the next tap tries the removal again.
            screen->isFavorite_ = false;
            if (auto* player = screen->livePlayer()) player->setIsFavorited(false);
        },
        [screen](const KQApiError&) { ToastInfo::showInfo(screen->view(), "取消收藏失败", true); });
}
