#pragma once
// Every live camera of one court played at once, one KelvoMediaPlayer per
// camera, each picture filling one page of the viewer's paging scroll view.
// A camera gets 30 s to become ready, then one reload with a fresh player
// and 15 s more, then it is given up. Errors are noted per camera; the
// listener hears when every camera has failed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Timer;
class View;
}  // namespace platform
class KQCameraModel;
class KelvoMediaPlayer;
class VNLiveStreamingEngine;

// Every operation is optional; each passes the engine.
class VNLiveStreamingEngineDelegate {
public:
    virtual ~VNLiveStreamingEngineDelegate() = default;
    virtual void reLayoutInterface(VNLiveStreamingEngine* engine) {}
    virtual void allLiveStreamingLoadErr(VNLiveStreamingEngine* engine) {}
    virtual void videoPlayError(VNLiveStreamingEngine* engine) {}
};

class VNLiveStreamingEngine : public std::enable_shared_from_this<VNLiveStreamingEngine> {
public:
    using ViewPtr = std::shared_ptr<platform::View>;
    using PlayerPtr = std::shared_ptr<KelvoMediaPlayer>;

    static constexpr int kLoadingTagBase = 30000;
    static constexpr int kGivenUpTipTag = 40000;
    static constexpr double kLoadTimeout = 30;
    static constexpr double kReloadTimeout = 15;

    using Cameras = std::vector<std::shared_ptr<KQCameraModel>>;

    // `liveStreamingData` is the court's cameras in page order.
    static std::shared_ptr<VNLiveStreamingEngine> initWithLiveStreamingData(
        const Cameras& liveStreamingData, const ViewPtr& superView, long majorIndex, bool shouldPause,
        std::weak_ptr<VNLiveStreamingEngineDelegate> delegate);

    VNLiveStreamingEngine() = default;
    ~VNLiveStreamingEngine();

    void pauseAllLiveVideo();
    void playAllLiveVideo();
    // Every camera plays; only the one on `index` is heard.
    void playCurrentVisualViewLiveVideo(long index);
    void notifyPushTimeExpired(long index, const platform::Json& dataSource) {}
    void releaseResource();

    const std::map<int, PlayerPtr>& mediaPlayerDic() const { return mediaPlayerDic_; }
    const std::map<std::string, PlayerPtr>& mediaErrorDic() const { return mediaErrorDic_; }
    long currentVisualScreenIndex() const { return currentVisualScreenIndex_; }

private:
    void creatMediaPlayers();
    PlayerPtr startPlayer(int index, const std::string& livePath, const platform::Rect& frame);
    void observe(int index, const PlayerPtr& player);
    void mediaStateChanged(const KelvoMediaPlayer* sender);
    void firstTimeout(int index);
    void finalTimeout(int index, const PlayerPtr& player);
    void cancelTimer(int index);
    void showLoadingBox(int index, const PlayerPtr& player);
    static void removeLoadingBox(int index, const PlayerPtr& player);
    static std::string livePathOf(const std::shared_ptr<KQCameraModel>& camera);
    std::shared_ptr<VNLiveStreamingEngineDelegate> listener() const { return delegate_.lock(); }

    Cameras liveStreamingArray_;
    ViewPtr superView_;
    std::map<int, PlayerPtr> mediaPlayerDic_;
    std::map<int, std::shared_ptr<platform::Timer>> loadMediaPlayerOutTimerDic_;
    std::map<std::string, PlayerPtr> mediaErrorDic_;
    std::map<int, platform::ObserverToken> observers_;
    long currentVisualScreenIndex_ = 0;
    bool shouldPause_ = false;
    std::weak_ptr<VNLiveStreamingEngineDelegate> delegate_;
};
