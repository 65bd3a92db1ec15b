#pragma once
// The application delegate: start-up, the first screen, the four-tab
// interface, the network watch and lifecycle notices, push messages, the red
// dot, the store version check, the download glue and the log uploads. The
// other subsystems reach it through AppDelegate::shared().
//
// It keeps the shell's shared references and answers under its own names;
// each job is a part of its own, which the delegate calls:
//
//   start-up        KQStartupRequests (the configuration, the token check),
//                   KQEventTypeTables (the event-template tables)
//   the tabs        KQRedDot (what is new since the last visit, the dot)
//   notices         KQLifecycleNotices (the notices of the application's
//                   states, the visit records' upload)
//   push            KQPushRoute (a message's kind, the screen its alert
//                   opens), KQPushFetch (what a message names)
//   store version   KQStoreVersion
//   downloads       KQDownloadReports (the downloads' records)
//
// Its own files: AppDelegate.cpp (start-up, the session check, the
// guidance's actions), AppDelegateTabs.cpp (the four tabs, the red dot),
// AppDelegateNetwork.cpp (the network and the lifecycle), AppDelegatePush.cpp
// (push registration, routing and alerts, the update alert) and
// AppDelegateDownloads.cpp (the download glue).

#include <any>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/PushKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "shell/KQGuidanceViewController.h"
#include "shell/KQTabBarController.h"
#include "shell/KQNavigationViewController.h"
#include "downloads/KQFileCacheEngine.h"

class KQHttpHelper;
class KQCompetitionModel;
class KQPlayerModel;
class KQPushMsgModel;
class KQFileCacheModel;
class KQSportTypeModel;
class KQStadiumSportTypeModel;
class KQDownloadReports;

namespace platform {
class Reachability;
class Timer;
}  // namespace platform

class AppDelegate : public std::enable_shared_from_this<AppDelegate>,
                    public KQTabBarControllerDelegate,
                    public KQGuidanceViewControllerDelegate,
                    public KQFileCacheEngineDelegate,
                    public platform::AlertViewDelegate,
                    public platform::ApplicationDelegate {
public:
    AppDelegate();
    ~AppDelegate() override;

    // The one delegate of the process (set by the program at launch).
    static std::shared_ptr<AppDelegate> shared();
    static void setShared(std::shared_ptr<AppDelegate> delegate);

    // ---- start-up and the first screen
    bool didFinishLaunchingWithOptions(const platform::Json& launchOptions);
    static void uncaughtExceptionHandler(const std::exception& exception);
    static void installUncaughtExceptionHandler();
    void loadHomePage();
    void doLauchHomepage();
    // An address another application opened the program with: both forms
    // hand it to the social-sharing kit and answer what it answers.
    bool handleOpenURL(platform::Application* app, const std::string& url) override;
    bool openURL(platform::Application* app, const std::string& url, const std::string& sourceApplication,
                 const std::string& annotation) override;

    // ---- service-id table, configuration, sport types
    void parseServiceIDXml();
    void getConfigRequest();
    void getDataDictionary();
    static const std::vector<std::pair<std::string, std::string>>& sportTypeTable();
    static const std::vector<std::string>& configKeys();
    // Sport-type records from a list of dictionaries: each dictionary's first
    // key (in key order) and its value, as texts; an empty dictionary or an
    // element that is not a dictionary gives none.
    static std::vector<std::shared_ptr<KQSportTypeModel>> convertToSportTypeModelArray(const platform::Json& list);
    // The same from each dictionary's "itemKey" and "itemValue" (a missing
    // one an empty text).
    static std::vector<std::shared_ptr<KQStadiumSportTypeModel>> convertToStadiumSportTypeModelArray(
        const platform::Json& list);

    // ---- event-type tables
    void requestGameEventTypes();
    // The built-in groups, each the whole of its table.
    void setupDefaultBasketballTemplateIds();
    void setupDefaultFootballTemplateIds();
    void setupDefaultFootballEventDescription();

    // ---- session check
    void getUserInfo();
    static platform::Json filterDic(const platform::Json& dictionary);

    // ---- network watch and lifecycle
    // Watches the internet monitor: its changes within 0.2 s of the first
    // are merged into one reading, posted as "checkNet" (0 none, 1 Wi-Fi,
    // 2 mobile data) when it differs from the last one.
    void checkNetWork();
    void reachabilityChanged(const platform::Notification& notification);
    void updateInterfaceWithReachability(platform::Reachability& monitor);
    void timerCallBack(platform::Timer& timer);
    int64_t lastAppActiveNetworkStatus() const { return appActiveNetworkStatus; }
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    int supportedInterfaceOrientationsForWindow() const;
    // The application's reports.
    void applicationWillResignActive(platform::Application*) override { applicationWillResignActive(); }
    void applicationDidEnterBackground(platform::Application*) override { applicationDidEnterBackground(); }
    void applicationWillEnterForeground(platform::Application*) override { applicationWillEnterForeground(); }
    void applicationDidBecomeActive(platform::Application*) override { applicationDidBecomeActive(); }
    void applicationWillTerminate(platform::Application*) override { applicationWillTerminate(); }
    std::optional<unsigned> supportedInterfaceOrientationsForWindow(platform::Application*,
                                                                    platform::Window*) override {
        return static_cast<unsigned>(supportedInterfaceOrientationsForWindow());
    }
    void uploadVisitStatisticsData();

    // ---- the four tabs
    void setupViewControllers();
    void customizeTabBarForController(const std::shared_ptr<KQTabBarController>& controller);
    void resetToolbarIconForTeam(int sportIndex);
    void HiddenTabbar(bool hidden, bool animated);
    void swithToSpecifiedPage(int tabIndex, int subPageIndex);
    std::shared_ptr<platform::ViewController> getCurrentViewController();
    bool tabBarControllerShouldSelectViewController(KQTabBarController& controller,
                                                    const std::shared_ptr<platform::ViewController>& screen) override;
    void tabBarControllerDidSelectViewController(KQTabBarController& controller,
                                                 const std::shared_ptr<platform::ViewController>& screen) override;

    // ---- red dot
    void showRedNode();
    void showReddot();
    void hideReddot();

    // ---- push registration and routing
    void didRegisterForRemoteNotificationsWithDeviceToken(const platform::Bytes& token);
    void setAlias();
    void tagsAliasCallback(int32_t resultCode, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias);
    void doSetalis();
    void didReceiveRemoteNotification(const platform::Json& payload);
    // A message that asks for a background fetch: handled as any message,
    // then the completion is told new data came.
    void didReceiveRemoteNotification(const platform::Json& payload,
                                      const platform::PushKit::FetchCompletion& completionHandler);
    void receiveRemoteNotification(const platform::Json& payload);
    void takecarePushMsg(const std::shared_ptr<KQPushMsgModel>& message);
    void doPushCompetitionDetailViewController();
    void getCompetitionStateWithGameId(const std::string& gameId,
                                       const std::shared_ptr<platform::NavigationController>& stack);
    void getTeamPlayerInfo(const std::string& teamId, const std::string& playerId,
                           const std::shared_ptr<platform::NavigationController>& stack);
    void getTeamPlayersByTeamId(const std::string& teamId,
                                const std::shared_ptr<platform::NavigationController>& stack);
    void getPlayerManagerByTeamId(const std::string& teamId,
                                  const std::shared_ptr<platform::NavigationController>& stack);
    void getTeamDetailAgreeByTeamId(const std::string& teamId,
                                    const std::shared_ptr<platform::NavigationController>& stack);
    void getTeamDetailRefuseByTeamId(const std::string& teamId,
                                     const std::shared_ptr<platform::NavigationController>& stack);
    // The answer of the push alerts and the update alert (0 "取消", 1 the other button).
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    // ---- store version check
    void checkAppUpdate();
    // -1, 0 or 1: number by number, missing numbers count as 0 ("2.3" equals "2.3.0").
    static int compareVersions(const std::string& a, const std::string& b);

    // ---- offline downloads
    void changeReadyAndDownloadingCacheVideoToPause();
    void downloadVideo(const platform::Notification& notification);
    // Toggles the file between running and paused whatever `isPause` says
    // (the list asking shows the state it asked for); an empty id does
    // nothing.
    void pauseOrResumeCacheWithFileId(const std::string& fileId, bool isPause);
    // A deleted cache entry: its download (if any) stops and what it had
    // downloaded goes (call it while the catalogue still holds the entry).
    void cancelCacheWithFileId(const std::string& fileId);
    void downloadProgress(KQFileCacheEngine& engine, int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite,
                          const std::string& fileId) override;
    void downloadFinished(KQFileCacheEngine& engine, const std::string& fileId) override;
    void downloadError(KQFileCacheEngine& engine, const std::string& fileId, const platform::URLError& error) override;
    void downloadAllFinished(KQFileCacheEngine& engine) override;
    void downloadAllError(KQFileCacheEngine& engine) override;
    void postFinishedTagToLocoalVideo(const std::shared_ptr<KQFileCacheModel>& record);

    // ---- transfer logs
    void uploadVideoTransferLog(const platform::Notification& notification);

    // ---- the guidance's actions
    void loginSelected(KQGuidanceViewController& guidance) override;
    void registerSelected(KQGuidanceViewController& guidance) override;
    void skipSelected(KQGuidanceViewController& guidance) override;

    // ---- properties
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<KQTabBarController> tabBarController;
    std::shared_ptr<platform::ViewController> viewController;
    std::shared_ptr<platform::ViewController> findViewController;
    std::shared_ptr<KQNavigationViewController> navigationController;
    int64_t appActiveNetworkStatus = 0;
    platform::Reachability* reachability = nullptr;  // set by checkNetWork
    std::shared_ptr<platform::ViewController> competitionViewController;
    std::shared_ptr<platform::ViewController> stadiumViewController;
    std::shared_ptr<platform::ViewController> myViewController;
    std::shared_ptr<platform::ViewController> homeTeamsViewController;
    std::shared_ptr<KQHttpHelper> helper;
    bool RedNode = false;
    std::shared_ptr<KQFileCacheEngine> fileCacheEngine;
    std::shared_ptr<KQGuidanceViewController> guidanceViewController;
    // System alerts over the dimmed screen, answered by alertViewClickedButtonAtIndex.
    std::shared_ptr<platform::AlertView> updateAlert;
    std::shared_ptr<platform::AlertView> pushAlert, pushAlert_playerDetail, pushAlert_playersList,
        pushAlert_playersManager, pushAlert_teamDetail_agree, pushAlert_teamDetail_refuse;
    std::string pushMsgContent;
    std::shared_ptr<KQCompetitionModel> pushGameModel;
    std::shared_ptr<KQPlayerModel> pushPlayerModel;
    std::vector<std::shared_ptr<KQPlayerModel>> teamPlayersArray;
    KQTeamProfileModel teamDic;
    std::string teamId;
    std::shared_ptr<platform::NavigationController> superNavigationController;

    // The network status last posted as "checkNet" (0 at process start).
    int lastPostedNetworkStatus() const;
    // The message waiting for the tab interface, if any.
    std::shared_ptr<KQPushMsgModel> pendingPushMessage() const { return pendingPush_; }

private:
    // Shows a system alert whose buttons answer through alertViewClickedButtonAtIndex.
    std::shared_ptr<platform::AlertView> showAlert(const std::string& message, const std::string& cancel,
                                                   const std::string& other);
    std::shared_ptr<platform::AlertView> makePushAlert(const std::string& text);
    void ensureFileCacheEngine();

    std::shared_ptr<KQPushMsgModel> pendingPush_;
    std::shared_ptr<platform::Timer> netTimer;  // the pending merge, if any
    int lastPostedNetworkStatus_ = 0;
    platform::ObserverToken reachabilityObserver_;
    std::unique_ptr<KQDownloadReports> downloadReports_;
    std::vector<platform::ObserverToken> observers_;
    // The alert text of the waiting message.
    std::string pendingPushText_;
};
