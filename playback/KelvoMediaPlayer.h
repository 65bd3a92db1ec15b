#pragma once
// The player object the streaming engines use: a movie-player style surface
// over MediaEnginePlayer with the player state number, posted as
// "KLMediaStateChangedNotification" on every change, the byte rate, the
// absolute time of the picture on screen, audio on and off, and a restart
// when a live stream lags more than 30000 ms.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/MediaEnginePlayer.h"
#include "playback/KelvoMediaPlayerView.h"

class KelvoMediaPlayer : public MediaEnginePlayerDelegate, public std::enable_shared_from_this<KelvoMediaPlayer> {
public:
    static void setCacheType(int32_t type);
    // Starts opening the media libraries in the background (a screen that
    // can play video calls it as it appears); the first play no longer waits
    // for them, or only for what is left.
    static void preloadMediaLibraries();
    // Local files play only from the program's own folders (documents, with
    // the offline videos, caches and temporary files); the program sets
    // this at start-up, once its data folder is known.
    static void allowLocalFilesInOwnFolders();
    static std::vector<std::string> ownFolders();
    static std::shared_ptr<KelvoMediaPlayer> initWithContentURL(const std::string& url);
    static std::shared_ptr<KelvoMediaPlayer> initWithContentPath(const std::string& path);

    // The view the engine draws into; the owner adds it to its own views.
    // None after shutdown.
    std::shared_ptr<KelvoMediaPlayerView> view() const { return view_; }
    std::shared_ptr<MediaEnginePlayer> mediaplayer() const { return mediaplayer_; }

    void prepareToPlay();
    void play();
    void pause();
    void stop();
    bool isPlaying();
    void shutdown();

    int32_t getBps();
    int32_t stopAudio();
    std::optional<std::string> absoluteTimeStamp();
    double duration();
    double currentPlaybackTime();
    void setCurrentPlaybackTime(double seconds);
    void enableAudio(bool enabled);
    void setVolum(int32_t volume);

    int64_t mediaPlayerState() const { return mediaPlayerState_; }
    void setMediaPlayerState(int64_t state) { mediaPlayerState_ = state; }
    uint64_t loadState() const { return mediaplayer_ ? loadState_ : 0; }
    int64_t playbackState() const { return mediaplayer_ ? playbackState_ : 0; }
    bool isPreparedToPlay() const { return false; }

    void mediaPlayerStateChanged(const platform::Notification& notification) override;
    void mediaPlayerTimeChanged(const platform::Notification& notification) override;

    KelvoMediaPlayer() = default;

private:
    static std::shared_ptr<KelvoMediaPlayer> make(const std::string& media, bool isPath);

    std::shared_ptr<MediaEnginePlayer> mediaplayer_;
    std::shared_ptr<KelvoMediaPlayerView> view_;
    int64_t mediaPlayerState_ = 0;
    uint64_t loadState_ = 0;
    int64_t playbackState_ = 0;
};
