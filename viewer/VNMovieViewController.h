#pragma once
// The venue's camera viewer: full screen, landscape, one page per live
// camera of one court, all playing at once. The user pages between the
// cameras, opens the court picker to switch court and leaves with the back
// button or the back gesture. The viewer enforces the user's mobile-data rule itself whenever
// the network changes while it is open.
//
// The presenter creates it with the venue's courts, presents it modally and,
// once the presentation has completed, hides the status bar and calls
// presentFinished.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BackGesture.h"
#include "platform/ui/ScrollView.h"
#include "playback/VNLiveStreamingEngine.h"
#include "playback/VNSwithCameraView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Control;
class SwipeGestureRecognizer;
class TextView;
class Timer;
}  // namespace platform
class KQCourtStadiumModel;
class Model;
class VNPagesTipView;
class VNScrollView;

class VNMovieViewController : public KQRootViewController,
                              public VNLiveStreamingEngineDelegate,
                              public VNSwithCameraViewDelegate,
                              public platform::ScrollViewDelegate,
                              public platform::BackGestureTarget {
public:
    using Courts = std::vector<std::shared_ptr<Model>>;

    static constexpr double kFirstHideDelay = 2.0;
    static constexpr double kHideDelay = 5.0;
    static constexpr double kPageTipLife = 3.0;
    static constexpr double kReturnDelay = 1.0;
    static constexpr int kTitleTag = 330;

    static std::shared_ptr<VNMovieViewController> initWithCourtArray(const Courts& courts,
                                                                     const std::string& mediaTitle,
                                                                     const std::string& mainUrl,
                                                                     const KQCourtStadiumModel& stadiumDic);
    // The same without the venue record (the network panel reads "未知").
    static std::shared_ptr<VNMovieViewController> initWithCourtArray(const Courts& courts,
                                                                     const std::string& mediaTitle,
                                                                     const std::string& mainUrl);
    ~VNMovieViewController() override;

    void presentFinished();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override;

    // The engine's listener.
    void reLayoutInterface(VNLiveStreamingEngine* engine) override;
    void allLiveStreamingLoadErr(VNLiveStreamingEngine* engine) override {}
    void videoPlayError(VNLiveStreamingEngine* engine) override {}
    // The picker's listener.
    void touchScreen(VNSwithCameraView* picker) override;
    // The page scroll view's listener.
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    void switchCamera(long index);
    void showOrHide();
    void hide();
    void clickSwitchPlace();
    void showTipPageView(long index);
    // The page tip's timer ran out: the tip goes.
    void hidimage(platform::Timer& timer);
    // A swipe over a lone camera: the page tip of page 0.
    void swipMediaController();
    void checkNetWork(const platform::Notification& notification);
    void appEnterBackGround();
    void appEnterForeGround();
    void dealWithAppEnterForeGround();
    void doBack();
    // The back gesture (Escape) leaves as the back button does.
    bool answerBackGesture() override;
    void releaseResource();

    // State, read by the presenter and the tests.
    const Courts& stadiumArray() const { return stadiumArray_; }
    const VNLiveStreamingEngine::Cameras& courtArray() const { return courtArray_; }
    long selectedCourtIndex() const { return selectedCourtIndex_; }
    bool mediaHide() const { return mediaHide_; }
    bool isPickerShown() const;
    int lastNetState() const { return lastNetState_; }
    const std::shared_ptr<VNLiveStreamingEngine>& liveStreamingEngine() const { return liveStreamingEngine_; }
    const std::shared_ptr<VNScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Control>& mediaControl() const { return mediaControl_; }
    const std::shared_ptr<platform::View>& topViewBG() const { return topViewBG_; }
    const std::shared_ptr<platform::View>& bottomViewBG() const { return bottomViewBG_; }
    std::shared_ptr<const platform::Button> switchButton() const { return button_; }
    std::shared_ptr<const platform::TextView> networkInfoTextView() const { return networkInfoTextView_; }
    std::shared_ptr<const VNSwithCameraView> swithCamer() const { return swithCamer_; }
    std::shared_ptr<const VNPagesTipView> pagesTipView() const { return pagesTipView_; }

    // The network panel's text for a venue record.
    static std::string networkInfoText(const KQCourtStadiumModel& stadiumDic);
    // The court shown first: its index and its cameras.
    static std::pair<long, VNLiveStreamingEngine::Cameras> courtAtEntry(const Courts& courts);
    // The page of a camera list shown first: 0, the court's first camera,
    // for any list.
    static long majorCameraIndex(const VNLiveStreamingEngine::Cameras& cameraList);

private:
    platform::Size landscapeSize();
    // The picker over the whole viewer, its strip in place.
    void layoutPicker();
    void initCourtArrayWith(const Courts& courts);
    void initDisplay();
    void instructLiveStreamingContainer();
    void setupNetworkInfoTextView(const std::shared_ptr<platform::View>& view);
    void moveToMajorCamera(long index, const std::shared_ptr<platform::ScrollView>& bgScrollView);
    void reloadMediaPlayersAndAdjustAccessoryView(bool adjust, const std::shared_ptr<platform::ScrollView>& superView);
    void creatCameraSwitchView();
    void closePicker();
    void setSwitchButtonImage(bool pickerShown);
    void attachSwipe();
    void bringControlsToFront();
    void startHideTimer(double seconds);
    void cancelHideTimer();
    void cancelPageTipTimer();
    void notReacharility();
    void wwmaNetwork();
    void wifiNetwork();
    void observeCheckNet();
    std::shared_ptr<VNMovieViewController> self();

    Courts stadiumArray_;
    std::string mediaTitle_;
    std::shared_ptr<const KQCourtStadiumModel> stadiumDic_;
    VNLiveStreamingEngine::Cameras courtArray_;
    long selectedCourtIndex_ = 0;
    long majorCameraIndex_ = 0;
    bool mediaHide_ = false;
    int lastNetState_ = 0;
    // A network alert is up: page drags leave the cameras paused.
    bool netAlertShown_ = false;

    std::shared_ptr<VNLiveStreamingEngine> liveStreamingEngine_;
    std::shared_ptr<VNScrollView> scrollView_;
    std::shared_ptr<platform::Control> mediaControl_;
    std::shared_ptr<platform::View> topViewBG_;
    std::shared_ptr<platform::View> bottomViewBG_;
    std::shared_ptr<platform::Button> button_;
    std::shared_ptr<platform::TextView> networkInfoTextView_;
    std::shared_ptr<VNSwithCameraView> swithCamer_;
    std::shared_ptr<VNPagesTipView> pagesTipView_;
    std::shared_ptr<platform::SwipeGestureRecognizer> swipe_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::Timer> hidePageTipTimer_;
    std::shared_ptr<platform::Timer> returnTimer_;
    platform::ObserverToken checkNetObserver_;
    platform::ObserverToken becomeActiveObserver_;
    platform::ObserverToken resignActiveObserver_;
};
