/*
 * Joins one engine player to one view and turns the engine's callbacks into state numbers and
 * notifications that carry this object. Playback calls pass straight to the engine player while
 * there is one; after shutdown() they do nothing or return a fallback value. Times are
 * milliseconds on the engine's side and seconds on this one.
 */
#include "playback/KelvoMediaPlayer.h"

#include <any>

#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "engine/MediaLibraries.h"

void KelvoMediaPlayer::setCacheType(int32_t type) { MediaEnginePlayer::setCacheType(type); }

void KelvoMediaPlayer::preloadMediaLibraries() { engine::preloadMediaLibraries(); }

std::vector<std::string> KelvoMediaPlayer::ownFolders() {
    return {platform::Paths::documentsDir(), platform::Paths::cachesDir(), platform::Paths::tempDir()};
}

void KelvoMediaPlayer::allowLocalFilesInOwnFolders() { engine::set_allowed_folders(ownFolders()); }

// Both initialisers end here; isPath only picks which setter receives the string. The sink and the
// delegate are set before the media, and playback waits for a later play().
std::shared_ptr<KelvoMediaPlayer> KelvoMediaPlayer::make(const std::string& media, bool isPath) {
    auto player = std::make_shared<KelvoMediaPlayer>();
    player->view_ = KelvoMediaPlayerView::create();
    player->mediaplayer_ = MediaEnginePlayer::init();
    player->mediaplayer_->setDrawable(player->view_->sink());
    player->mediaplayer_->setDelegate(player);
    if (isPath) player->mediaplayer_->setMediaPath(media);
    else player->mediaplayer_->setMediaURL(media);
    return player;
}

std::shared_ptr<KelvoMediaPlayer> KelvoMediaPlayer::initWithContentURL(const std::string& url) {
    return make(url, false);
}

std::shared_ptr<KelvoMediaPlayer> KelvoMediaPlayer::initWithContentPath(const std::string& path) {
    return make(path, true);
}

// Preparing is not a separate stage: this already starts playback.
void KelvoMediaPlayer::prepareToPlay() { play(); }

void KelvoMediaPlayer::play() {
    if (mediaplayer_) mediaplayer_->play();
}

void KelvoMediaPlayer::pause() {
    if (mediaplayer_) mediaplayer_->pause();
}

void KelvoMediaPlayer::stop() {
    if (mediaplayer_) mediaplayer_->stop();
}

bool KelvoMediaPlayer::isPlaying() { return mediaplayer_ ? mediaplayer_->isPlaying() : false; }

// Silences and stops the engine player before letting go of it, then takes the view off the
// screen. Both members are null afterwards, so a second call does nothing.
void KelvoMediaPlayer::shutdown() {
    if (mediaplayer_) {
        mediaplayer_->stopAudio();
        mediaplayer_->stop();
        mediaplayer_.reset();  // waits for the stop
    }
    if (view_) {
        view_->removeFromSuperview();
        view_.reset();
    }
}

int32_t KelvoMediaPlayer::getBps() { return mediaplayer_ ? mediaplayer_->getBps() : 0; }

int32_t KelvoMediaPlayer::stopAudio() { return mediaplayer_ ? mediaplayer_->stopAudio() : 0; }

std::optional<std::string> KelvoMediaPlayer::absoluteTimeStamp() {
    if (!mediaplayer_) return std::nullopt;
    return mediaplayer_->absoluteTimeStamp();
}

// Dividing by 1000.0 keeps the fraction: 12500 ms gives 12.5 s. Without an engine player the
// result is -1, which differs from a length of 0.
double KelvoMediaPlayer::duration() { return mediaplayer_ ? mediaplayer_->getDuration() / 1000.0 : -1; }

double KelvoMediaPlayer::currentPlaybackTime() { return mediaplayer_ ? double(mediaplayer_->time()) / 1000.0 : -1; }

void KelvoMediaPlayer::setCurrentPlaybackTime(double seconds) {
    // The cast drops any part below a millisecond: 12.3456 s becomes 12345.
    if (mediaplayer_) mediaplayer_->setTime(int64_t(seconds * 1000.0));
}

void KelvoMediaPlayer::enableAudio(bool enabled) {
    if (mediaplayer_) mediaplayer_->mute(!enabled);
}

void KelvoMediaPlayer::setVolum(int32_t volume) {
    if (mediaplayer_) mediaplayer_->setVolume(volume);
}

void KelvoMediaPlayer::mediaPlayerStateChanged(const platform::Notification& notification) {
    // This form of any_cast yields null for another type instead of throwing, and the second test
    // catches an empty pointer. Either way no field changes and nothing is posted.
    auto engine = std::any_cast<std::shared_ptr<MediaEnginePlayer>>(&notification.object);
    if (!engine || !*engine) return;
    int64_t state = (*engine)->state();
    // States 1 to 5 set loadState_ and leave playbackState_ alone; 6 and 7 do the reverse. So 6
    // followed by 2 ends with loadState_ 4 and playbackState_ still 1.
    switch (state) {
        case 1:
            platform::logDebug(">>>>>>>>>opening<<<<<<<<<");
            mediaPlayerState_ = 1;
            loadState_ = 2;
            break;
        case 2:
            platform::logDebug(">>>>>>>>>buffering<<<<<<<<<");
            mediaPlayerState_ = 2;
            loadState_ = 4;
            break;
        case 3:
            platform::logDebug(">>>>>>>>>bufferingDone<<<<<<<<<");
            mediaPlayerState_ = 3;
            loadState_ = 2;
            break;
        case 4:
            platform::logDebug(">>>>>>>>>ended<<<<<<<<<");
            mediaPlayerState_ = 4;
            loadState_ = 2;
            break;
        case 5:
            platform::logDebug(">>>>>>>>>error<<<<<<<<<");
            mediaPlayerState_ = 5;
            loadState_ = 2;
            break;
        case 6:
            platform::logDebug(">>>>>>>>>playing<<<<<<<<<");
            mediaPlayerState_ = 6;
            playbackState_ = 1;
            break;
        case 7:
            platform::logDebug(">>>>>>>>>paused<<<<<<<<<");
            mediaPlayerState_ = 7;
            playbackState_ = 2;
            break;
        case 8:
            // A live stream more than 30 s behind: stop and play again. The
            // engine player runs both in order on its background thread, the
            // play after the stop has taken effect. The state reads 8, which
            // the streaming engines ignore.
            platform::logDebug(">>>>>>>>>latencyInfoUpdate<<<<<<<<<");
            mediaPlayerState_ = 8;
            if (mediaplayer_) mediaplayer_->restart();
            break;
        default:
            // An unlisted state clears these two, but loadState_ keeps its last value.
            mediaPlayerState_ = 0;
            playbackState_ = 0;
            break;
    }
    // Posted after the fields are set, so observers read the new values. Every branch of the
    // switch gets here, even when the state number is the same as before.
    platform::NotificationCenter::defaultCenter().post("KLMediaStateChangedNotification", this,
                                                       std::any(shared_from_this()));
}

// Passes on only the fact that the time moved; an observer can read the position from
// currentPlaybackTime().
void KelvoMediaPlayer::mediaPlayerTimeChanged(const platform::Notification&) {
    platform::NotificationCenter::defaultCenter().post("KLMediaPlayerTimeChangedNotification", this,
                                                       std::any(shared_from_this()));
}
