#pragma once
// One stream (a live game, or a recording from the network or a cached
// file) played by one KelvoMediaPlayer inside a host view: the loading view
// with the byte rate while the player buffers, the player's states turned
// into listener callbacks, a recording moved to its resume position once
// ready, and the video transfer records (how long the stream took to start,
// each rebuffering, and how long the viewer waited before leaving).
//
// The screen owns the engine and calls engineWillClosed when it is about to
// disappear and releaseResource before it drops the engine.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Label;
class View;
}  // namespace platform
class KelvoMediaPlayer;
class VNRecordStreamingEngine;

// Every operation is optional; each passes the engine.
class VNRecordStreamingEngineDelegate {
public:
    virtual ~VNRecordStreamingEngineDelegate() = default;
    virtual void reLayoutInterface(VNRecordStreamingEngine* engine) {}
    virtual void mediaPreparedToPlay(VNRecordStreamingEngine* engine) {}
    virtual void bufferingDone(VNRecordStreamingEngine* engine) {}
    virtual void mediaPlayBackDidFinish(VNRecordStreamingEngine* engine) {}
    virtual void mediaPlayerError(VNRecordStreamingEngine* engine) {}
    // Declared for the screens; this engine never calls them.
    virtual void mediaPlayBackStateDidChange(VNRecordStreamingEngine* engine, long playbackState) {}
    virtual void medialoadStateDidChange(VNRecordStreamingEngine* engine, long movieLoadState) {}
    virtual void videoPlayError() {}
};

class VNRecordStreamingEngine : public std::enable_shared_from_this<VNRecordStreamingEngine> {
public:
    using ViewPtr = std::shared_ptr<platform::View>;
    using Delegate = std::weak_ptr<VNRecordStreamingEngineDelegate>;

    static constexpr const char* kTransferKey = "KQ_VideoTransferModel_Key";
    static constexpr const char* kTransferNotification = "KQ_VideoTransferLogNotification";

    // A recording (replay or clip) from an address, or from a cached file
    // when isLocalPath.
    static std::shared_ptr<VNRecordStreamingEngine> initWithRecordStreamingUrl(
        const std::optional<std::string>& url, bool shouldPause, const ViewPtr& superView, double lastPlayTime,
        Delegate delegate, const std::string& definition, const std::string& videoId, bool isLocalPath);
    // A live stream.
    static std::shared_ptr<VNRecordStreamingEngine> initWithLiveStreamingUrl(const std::optional<std::string>& url,
                                                                             const ViewPtr& superView,
                                                                             Delegate delegate,
                                                                             const std::string& definition,
                                                                             const std::string& gameId);

    VNRecordStreamingEngine() = default;
    ~VNRecordStreamingEngine();

    void setVideoDefinition(const std::string& definition) { definition_ = definition; }
    void seekTo(double seconds);
    double mediaDuration();
    double currentMediaPlayTime();
    void pauseRecordVideo();
    void playRecordVideo();
    // The time of the picture on screen as nine digits HHMMSSmmm (local
    // time of day), "0" when unknown; nothing without a player.
    std::optional<std::string> currentMediaAbsoluteTime();
    void resizeFrame(const platform::Rect& frame);

    bool isPlayCompleted() const { return isPlayCompleted_; }
    double lastMediaPlayTime() const { return lastMediaPlayTime_; }
    bool isLocalPath() const { return isLocalPath_; }
    bool isLive() const { return isLive_; }
    const std::string& definition() const { return definition_; }
    const std::shared_ptr<KelvoMediaPlayer>& moviePlayer() const { return moviePlayer_; }
    // The loading view and its byte-rate label while shown.
    const ViewPtr& activity() const { return activity_; }
    const std::shared_ptr<platform::Label>& bpsLabel() const { return bpsLabel_; }

    // Writes the closing record (if any) and posts the pending records.
    void engineWillClosed();
    void releaseResource();

    // Appends one transfer record (SubType, milliseconds) to the stored list.
    void addvideoTransferLogWithSubType(const std::string& subType, double dur);

    // The byte-rate text of a rate in bytes per second ("5KB/S").
    static std::string bpsText(int bytesPerSecond);
    // The absolute-time text as the engine hands it on.
    static std::string paddedAbsoluteTime(const std::string& text);

private:
    void openStreaming(const std::optional<std::string>& url, bool shouldPause, const ViewPtr& superView,
                       double lastPlayTime, Delegate delegate);
    void mediaStateChanged();
    void prepareToPlay();
    void showLoadingView();
    void removeLoadingView();
    std::shared_ptr<VNRecordStreamingEngineDelegate> listener() const { return delegate_.lock(); }

    std::shared_ptr<KelvoMediaPlayer> moviePlayer_;
    std::string mediaUrl_;
    ViewPtr superView_;
    Delegate delegate_;
    bool isLive_ = false;
    bool isLocalPath_ = false;
    bool shouldPause_ = false;
    double lastMediaPlayTime_ = 0;
    std::string definition_;
    std::string videoId_;
    std::string gameId_;
    double startDate_ = 0;
    std::optional<double> startLoadingDate_;
    double endLoadingDate_ = 0;
    bool isInitForPlaying_ = false;
    bool isPrepareToPlayFinished_ = false;
    bool isMediaLoading_ = false;
    bool isPlayCompleted_ = false;
    platform::Size pictureSize_;
    ViewPtr activity_;
    std::shared_ptr<platform::Label> bpsLabel_;
    platform::ObserverToken stateObserver_;
};
