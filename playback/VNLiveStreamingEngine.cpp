/*
 * Plays the cameras that have a live path next to each other in the super view, each under its
 * index in the camera list. startPlayer puts up a loading box and subscribes to the player's state
 * notifications; mediaStateChanged removes the box and stops the load timer when the player is
 * ready. If the timer fires first, firstTimeout swaps in a fresh player under the same index, and
 * a second timer leads to finalTimeout, which gives up. Players, timers and observers are kept in
 * maps sharing that index, and releaseResource empties all three.
 */
#include "playback/VNLiveStreamingEngine.h"

#include <any>

#include "api/models/KQCameraModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/LoadingAnimationView.h"
#include "widgets/ToastInfo.h"

std::shared_ptr<VNLiveStreamingEngine> VNLiveStreamingEngine::initWithLiveStreamingData(
    const Cameras& liveStreamingData, const ViewPtr& superView, long majorIndex, bool shouldPause,
    std::weak_ptr<VNLiveStreamingEngineDelegate> delegate) {
    auto engine = std::make_shared<VNLiveStreamingEngine>();
    engine->liveStreamingArray_ = liveStreamingData;
    engine->superView_ = superView;
    engine->currentVisualScreenIndex_ = majorIndex;
    engine->shouldPause_ = shouldPause;
    engine->delegate_ = std::move(delegate);
    // Has to follow make_shared, because the timers and observers use weak_from_this, which is
    // empty inside a constructor. The delegate is set first since it can be called from here,
    // before the caller has received the engine.
    engine->creatMediaPlayers();
    return engine;
}

VNLiveStreamingEngine::~VNLiveStreamingEngine() { releaseResource(); }

std::string VNLiveStreamingEngine::livePathOf(const std::shared_ptr<KQCameraModel>& camera) {
    return camera ? camera->livePath() : std::string();
}

void VNLiveStreamingEngine::creatMediaPlayers() {
    if (liveStreamingArray_.empty()) return;
    platform::Rect page = superView_ ? superView_->frame() : platform::Rect{};
    double w = page.width(), h = page.height();
    std::weak_ptr<VNLiveStreamingEngine> weak = weak_from_this();
    for (size_t k = 0; k < liveStreamingArray_.size(); ++k) {
        int i = static_cast<int>(k);
        std::string livePath = livePathOf(liveStreamingArray_[k]);
        // A skipped camera still keeps its page. With pages 375 wide, camera 2 sits at x 750 even
        // if camera 1 has no path and leaves 375 to 750 empty.
        if (livePath.empty()) continue;
        if (auto player = startPlayer(i, livePath, {i * w, 0, w, h})) {
            if (auto l = listener()) l->reLayoutInterface(this);
            mediaPlayerDic_[i] = player;
        }
        // Started even when no player could be made; firstTimeout then finds no entry for the
        // index and returns.
        loadMediaPlayerOutTimerDic_[i] = platform::Timer::scheduled(kLoadTimeout, false, [weak, i](platform::Timer&) {
            if (auto self = weak.lock()) self->firstTimeout(i);
        });
    }
}

VNLiveStreamingEngine::PlayerPtr VNLiveStreamingEngine::startPlayer(int index, const std::string& livePath,
                                                                    const platform::Rect& frame) {
    auto player = KelvoMediaPlayer::initWithContentURL(livePath);
    if (!player) return nullptr;
    // The frame comes before showLoadingBox, which centres the box by the picture's size.
    player->view()->setFrame(frame);
    player->prepareToPlay();
    showLoadingBox(index, player);
    observe(index, player);
    if (superView_) superView_->addSubview(player->view());
    return player;
}

void VNLiveStreamingEngine::observe(int index, const PlayerPtr& player) {
    std::weak_ptr<VNLiveStreamingEngine> weak = weak_from_this();
    // Used only to filter notifications and to compare addresses, never dereferenced, so the
    // observer does not keep the player alive.
    const KelvoMediaPlayer* sender = player.get();
    observers_[index] = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "KLMediaStateChangedNotification", sender, [weak, sender](const platform::Notification&) {
            if (auto self = weak.lock()) self->mediaStateChanged(sender);
        }));
}

void VNLiveStreamingEngine::mediaStateChanged(const KelvoMediaPlayer* sender) {
    int index = -1;
    // A copy of the pointer, so the player survives if the listener empties the map during a
    // callback.
    PlayerPtr player;
    for (auto& [i, p] : mediaPlayerDic_) {
        if (p.get() == sender) {
            index = i;
            player = p;
            break;
        }
    }
    // Notifications from a player not stored in mediaPlayerDic_, such as one already replaced, end
    // here.
    if (!player) return;
    auto self = shared_from_this();  // the listener may drop the engine
    switch (player->mediaPlayerState()) {
        case 0:
        case 3:
            removeLoadingBox(index, player);
            cancelTimer(index);
            break;
        // The box returns for renewed loading, but no timer is started with it; a timer cancelled
        // earlier stays cancelled.
        case 2: showLoadingBox(index, player); break;
        case 5:
            // With no network the message is left out, but the error is still recorded below. A
            // load timer still running is not cancelled, so it can lead to a reload.
            if (platform::Reachability::localWiFi().currentStatus() != platform::Reachability::NotReachable &&
                player->view()) {
                ToastInfo::showInfo(player->view(), "抱歉，视频不能播放~", false);
            }
            // Keyed by index, so repeated errors of one camera count once. With three players,
            // errors from 0, 0 and 2 make two entries; one from 1 makes three and the listener is
            // told. Cameras without a player are not part of the count.
            mediaErrorDic_[std::to_string(index)] = player;
            if (mediaErrorDic_.size() == mediaPlayerDic_.size()) {
                if (auto l = listener()) l->allLiveStreamingLoadErr(this);
            }
            break;
        default: break;
    }
}

void VNLiveStreamingEngine::cancelTimer(int index) {
    auto it = loadMediaPlayerOutTimerDic_.find(index);
    // The invalidated timer stays in the map until a new one is assigned to the index or
    // releaseResource clears it.
    if (it != loadMediaPlayerOutTimerDic_.end() && it->second) it->second->invalidate();
}

void VNLiveStreamingEngine::firstTimeout(int index) {
    auto it = mediaPlayerDic_.find(index);
    if (it == mediaPlayerDic_.end() || static_cast<size_t>(index) >= liveStreamingArray_.size()) return;
    std::string livePath = livePathOf(liveStreamingArray_[static_cast<size_t>(index)]);
    if (livePath.empty()) return;
    // Keeps the engine alive to the end of the method if the listener drops it.
    auto self = shared_from_this();
    PlayerPtr old = it->second;
    // Read before the shutdown, which takes the picture view away; the new player gets the same
    // page.
    platform::Rect frame = old->view() ? old->view()->frame() : platform::Rect{};
    // Unsubscribed before the shutdown, so state changes it causes are not handled as those of a
    // live player.
    observers_.erase(index);
    old->shutdown();
    cancelTimer(index);

    auto player = startPlayer(index, livePath, frame);
    // The index then keeps the shut-down player, and no second timer is started.
    if (!player) return;
    mediaPlayerDic_[index] = player;
    std::weak_ptr<VNLiveStreamingEngine> weak = weak_from_this();
    std::weak_ptr<KelvoMediaPlayer> weakPlayer = player;
    // Tied weakly to this one player, so it does nothing once that player is gone. A camera that
    // never gets ready is given up about 45 s after its first start, 30 plus 15.
    loadMediaPlayerOutTimerDic_[index] = platform::Timer::scheduled(kReloadTimeout, false,
                                                                    [weak, weakPlayer, index](platform::Timer&) {
                                                                        auto self = weak.lock();
                                                                        auto p = weakPlayer.lock();
                                                                        if (self && p) self->finalTimeout(index, p);
                                                                    });
    if (auto l = listener()) l->reLayoutInterface(this);
}

void VNLiveStreamingEngine::finalTimeout(int index, const PlayerPtr& player) {
    auto self = shared_from_this();
    // Has to precede the shutdown, because the box is found through the player's picture view.
    removeLoadingBox(index, player);
    cancelTimer(index);
    observers_.erase(index);
    // The shut-down player stays under its index; play and pause reach it
    // and do nothing.
    player->shutdown();
    // The tip goes to the picture view the shutdown has just taken away, so
    // none shows and the camera's page stays empty.
    KQUtility::showTipInfo(player->view(), "抱歉，视频不能播放~", false, kGivenUpTipTag);
    if (auto l = listener()) {
        l->reLayoutInterface(this);
        l->videoPlayError(this);
    }
}

void VNLiveStreamingEngine::showLoadingBox(int index, const PlayerPtr& player) {
    auto picture = player ? player->view() : nullptr;
    if (!picture) return;
    // Repeated calls therefore leave one box, not a stack of them.
    removeLoadingBox(index, player);
    // The box is placed in the picture's own coordinates, so the page offset in x plays no part: a
    // 400 by 300 picture at y 0 puts it at x 160, y 110.
    platform::Rect pf = picture->frame();
    auto box = std::make_shared<platform::View>(
        platform::Rect{(pf.width() - 80) / 2, (pf.height() - 80) / 2 + pf.y(), 80, 80});
    box->setBackgroundColor(platform::Color(0, 0, 0, 0.7));
    box->layer()->setCornerRadius(10);
    // This tag is how removeLoadingBox finds the box again; camera 2 uses 30002.
    box->setTag(kLoadingTagBase + index);
    picture->addSubview(box);
    picture->bringSubviewToFront(box.get());

    auto animation = std::make_shared<LoadingAnimationView>(platform::Rect{20, 10, 40, 40},
                                                            KQUtility::animationImageNames(), 4);
    box->addSubview(animation);
    animation->start();

    auto label = std::make_shared<platform::Label>(platform::Rect{0, 50, 80, 20});
    label->setText("加载中...");
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFont(13));
    label->setTextColor(platform::Color(0.6, 0.6, 0.6, 1));
    box->addSubview(label);
}

void VNLiveStreamingEngine::removeLoadingBox(int index, const PlayerPtr& player) {
    auto picture = player ? player->view() : nullptr;
    if (!picture) return;
    while (auto box = picture->viewWithTag(kLoadingTagBase + index)) {
        // A tag search can return the view it starts from. Stopping there keeps the picture itself
        // in place and the loop from running forever.
        if (box == picture) break;
        box->removeFromSuperview();
    }
}

void VNLiveStreamingEngine::pauseAllLiveVideo() {
    for (auto& [i, player] : mediaPlayerDic_) player->pause();
}

void VNLiveStreamingEngine::playAllLiveVideo() {
    for (auto& [i, player] : mediaPlayerDic_) player->play();
}

void VNLiveStreamingEngine::playCurrentVisualViewLiveVideo(long index) {
    for (auto& [i, player] : mediaPlayerDic_) {
        player->play();
        // An index that has no player leaves all of them silent.
        player->enableAudio(i == index);
    }
}

void VNLiveStreamingEngine::releaseResource() {
    // Observers go first, so state changes during the shutdowns reach no handler. The destructor
    // calls this too, so it must not use shared_from_this; a repeated call finds empty maps.
    observers_.clear();
    for (auto& [i, player] : mediaPlayerDic_) player->shutdown();
    mediaPlayerDic_.clear();
    for (auto& [i, timer] : loadMediaPlayerOutTimerDic_)
        if (timer) timer->invalidate();
    loadMediaPlayerOutTimerDic_.clear();
}
