// Start-up, the first screen, the service-id table, the configuration, the
// sport-type table, the event-type tables and the session check.

#include "shell/AppDelegate.h"
#include "shell/KQShellUI.h"

#include <exception>
#include <stdexcept>

#include "api/KQHttpHelper.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQSportTypeModel.h"
#include "api/models/KQStadiumSportTypeModel.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQFoundationHooks.h"
#include "foundation/KQUtility.h"
#include "foundation/KQXmlParser.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/LocationKit.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/kits/UsageStatistics.h"
#include "platform/ui/Application.h"
#include "shell/KQDownloadReports.h"
#include "shell/KQEventTypeTables.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellSettings.h"
#include "shell/KQStartupRequests.h"
#include "widgets/KQShareView.h"
#include "platform/core/Device.h"

using platform::Json;

namespace {
// The slot is created on first use, so it does not depend on the order in which static objects are
// set up. It is returned by reference because setShared writes through it; until then shared()
// gives null.
std::shared_ptr<AppDelegate>& sharedSlot() {
    static std::shared_ptr<AppDelegate> slot;
    return slot;
}
}  // namespace

AppDelegate::AppDelegate() : downloadReports_(std::make_unique<KQDownloadReports>()) {}
// The destructor is defined here because the header only declares KQDownloadReports, and
// unique_ptr needs the complete type to delete it.
AppDelegate::~AppDelegate() = default;

std::shared_ptr<AppDelegate> AppDelegate::shared() { return sharedSlot(); }
void AppDelegate::setShared(std::shared_ptr<AppDelegate> delegate) { sharedSlot() = std::move(delegate); }

// ---------------------------------------------------------------- start-up

bool AppDelegate::didFinishLaunchingWithOptions(const Json& launchOptions) {
    // The delegate must already be owned by a shared_ptr when this runs. Otherwise weak_from_this
    // gives an empty pointer and the callbacks set up below would do nothing.
    auto& defaults = platform::UserDefaults::standard();

    // 1. Uncaught exceptions go to the usage-analytics client.
    installUncaughtExceptionHandler();

    // 2. Mobile-data playback is off until the user allows it.
    if (!defaults.has("user_netState_key")) {
        // Written only when the key is absent, so a choice the user has made survives later
        // launches.
        defaults.setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
        defaults.synchronize();
    }
    // 3.
    platform::Application::shared().setApplicationIconBadgeNumber(0);

    // 4-5. Push messages: sound and alert. The system's reports (the device
    // token, the messages) come to this delegate.
    auto& push = platform::PushKit::shared();
    // The push kit is shared and can outlive the delegate. Its handlers therefore hold a weak
    // reference, and a report that arrives after the delegate is gone is dropped.
    std::weak_ptr<AppDelegate> reports = weak_from_this();
    push.setDeviceTokenHandler([reports](const platform::Bytes& token) {
        if (auto self = reports.lock()) self->didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
    // Messages with a fetch completion go to the overload that takes it; the handler below passes
    // plain ones to the overload with the payload alone.
    push.setFetchMessageHandler([reports](const Json& payload, const platform::PushKit::FetchCompletion& done) {
        if (auto self = reports.lock()) self->didReceiveRemoteNotification(payload, done);
    });
    push.setMessageHandler([reports](const Json& payload) {
        if (auto self = reports.lock()) self->didReceiveRemoteNotification(payload);
    });
    // Registration comes after the handlers are set, so that a token reported at once finds its
    // receiver.
    push.registerForRemoteNotificationTypes(platform::PushKit::kTypeSound | platform::PushKit::kTypeAlert, nullptr);
    push.setupWithOption(launchOptions, KQShellSettings::pushAppKey(), KQShellSettings::pushChannel(),
                         KQShellSettings::pushProduction());

    // 6. The map kit; its answer is not acted on.
    (void)platform::LocationKit::shared().start(KQShellSettings::mapAccessKey());

    // 7. Downloads that were running when the process ended are paused.
    changeReadyAndDownloadingCacheVideoToPause();
    // 8. The request envelope reads the session and this table from KQUtility.
    KQUtility::installApiContext();
    // Must stay ahead of the requests further down, which need the service ids when their
    // envelopes are built.
    parseServiceIDXml();

    // 9. Sharing and usage statistics.
    auto& share = platform::ShareKit::shared();
    share.setAppKey(KQShellSettings::shareAppKey());
    auto& stats = platform::UsageStatistics::shared();
    stats.startWithAppkey(KQShellSettings::shareAppKey(), 7, "");
    stats.setLogEnabled(false);
    share.setSupportedInterfaceOrientations(platform::ShareKit::kOrientationLandscape);
    share.openLog(false);
    share.setWXAppId(KQShellSettings::wechatAppId(), KQShellSettings::wechatAppSecret(), KQShellSettings::shareUrl());
    share.setQQWithAppId(KQShellSettings::qqAppId(), KQShellSettings::qqAppKey(), KQShellSettings::shareUrl());
    share.openNewSinaSSOWithRedirectURL(KQShellSettings::sinaRedirectUrl());

    // 10-11.
    getConfigRequest();
    getDataDictionary();

    // 12. The first screen appears on the next pass of the run loop.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The delay of 0 only queues the call: the loop gets its turn after this method returns, so
    // the remaining steps, the tab bar hooks included, are done before a screen is built.
    platform::RunLoop::main().postAfter(0, [weak] {
        if (auto self = weak.lock()) self->loadHomePage();
    });

    // 13-14. City lists.
    if (KQUtility::kelvoTest()) KQUtility::requestCityList();
    KQUtility::requestUsefullCityList();
    KQUtility::requestAllProCityCountys();

    // 15.
    checkNetWork();

    // 16. Session check.
    std::string token = KQUtility::token();
    // An empty token means nobody is logged in, so there is no session to check.
    if (!token.empty()) {
        // The helper is a member so that it lives on after this method returns, while the check is
        // still running.
        helper = std::make_shared<KQHttpHelper>();
        std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
        KQStartupRequests::tokenCheck(
            *helper, token,
            [weakSelf] {
                // The first outcome keeps the session and reloads the user's profile; the second
                // one below ends it.
                if (auto self = weakSelf.lock()) self->getUserInfo();
            },
            [weakSelf] {
                // The lock only tests that the delegate still exists; quitLogin itself does not
                // need it.
                if (weakSelf.lock()) KQUtility::quitLogin();
            });
    }

    // 17. Red dot.
    RedNode = false;
    showRedNode();

    // 18. Event types, two seconds later.
    platform::RunLoop::main().postAfter(2.0, [weak] {
        if (auto self = weak.lock()) self->requestGameEventTypes();
    });

    // 19.
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both notifications are received by name, so whoever posts them needs no reference to the
    // delegate.
    observers_.emplace_back(
        center.addObserver("KQ_CacheVideoFileKey", nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->downloadVideo(n);
        }));
    observers_.emplace_back(
        center.addObserver("KQ_VideoTransferLogNotification", nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->uploadVideoTransferLog(n);
        }));

    // The foundation reaches the tab bar through this hook.
    KQFoundationHooks::resetToolbarIconForTeam() = [weak](int sportIndex) {
        // The hook is global and may be called late, hence the weak reference here as well.
        if (auto self = weak.lock()) self->resetToolbarIconForTeam(sportIndex);
    };
    // The team invitation's share panel hides the tab bar while it shows.
    KQShareView::hiddenTabbarHandler() = [weak](bool hidden, bool animated) {
        if (auto self = weak.lock()) self->HiddenTabbar(hidden, animated);
    };
    return true;
}

void AppDelegate::uncaughtExceptionHandler(const std::exception& exception) {
    platform::UsageAnalytics::sharedInstance().reportError("AppDelegate", "Uncaught", nullptr, exception.what());
}

void AppDelegate::installUncaughtExceptionHandler() {
    // The static is initialised once, so a second call does not install the handler again. If it
    // did, previous would be the handler itself and line of calls would never end. The lambda must
    // capture nothing, as set_terminate takes a plain function pointer; it can still read previous
    // because that is static.
    static std::terminate_handler previous = std::set_terminate([] {
        // Null when the program terminates without an exception in flight, for example when a
        // joinable thread is destroyed; nothing is reported then.
        if (auto current = std::current_exception()) {
            try {
                // Rethrowing is the way to get at the type: a std::exception is reported with its
                // own text, anything else with a fixed one.
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                uncaughtExceptionHandler(e);
            } catch (...) {
                uncaughtExceptionHandler(std::runtime_error("unknown exception"));
            }
        }
        // The earlier handler normally ends the process. The abort covers the case that there is
        // none or that it returns, which a terminate handler must not do.
        if (previous) previous();
        std::abort();
    });
}

void AppDelegate::loadHomePage() {
    auto& defaults = platform::UserDefaults::standard();
    // The mark exists from the second launch on, so the guidance is shown only on the first.
    if (defaults.has("launchedApp")) {
        doLauchHomepage();
        return;
    }
    // Set before the guidance appears: a user who quits halfway through goes straight to the tabs
    // next time.
    defaults.setString("launchedApp", "launchedApp");
    guidanceViewController = std::make_shared<KQGuidanceViewController>();
    // Through this link the guidance's buttons reach loginSelected, registerSelected and
    // skipSelected below.
    guidanceViewController->delegate = weak_from_this();
    if (!window)
        window = std::make_shared<platform::Window>(
            platform::Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    window->setBackgroundColor(platform::Color::white());
    window->setRootViewController(guidanceViewController);
    window->makeKeyAndVisible();
}

void AppDelegate::doLauchHomepage() {
    // On a first launch loadHomePage has already made the window for the guidance and it is kept;
    // otherwise it is made here.
    if (!window)
        window = std::make_shared<platform::Window>(
            platform::Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    // Runs before viewController is made the root below, so that the tab interface is in place
    // when the window takes it.
    setupViewControllers();
    window->setBackgroundColor(platform::Color::white());
    // The check keeps a view from being loaded merely to be removed.
    if (guidanceViewController && guidanceViewController->isViewLoaded())
        guidanceViewController->view()->removeFromSuperview();
    window->setRootViewController(viewController);
    window->makeKeyAndVisible();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Gives the new root 0.3 seconds to come up before another screen may be opened on top of it.
    platform::RunLoop::main().postAfter(0.3, [weak] {
        if (auto self = weak.lock()) self->doPushCompetitionDetailViewController();
    });
}

bool AppDelegate::handleOpenURL(platform::Application*, const std::string& url) {
    return platform::ShareKit::shared().handleOpenURL(url);
}

bool AppDelegate::openURL(platform::Application*, const std::string& url, const std::string&, const std::string&) {
    return platform::ShareKit::shared().handleOpenURL(url);
}

// ------------------------------------------- service ids, configuration, sports

void AppDelegate::parseServiceIDXml() {
    // If the resource is not found, the parser is given an empty path.
    auto path = platform::Paths::resourcePath("serviceID", "xml");
    KQXmlParser parser;
    parser.parseXmlWithFilePath(path ? *path : std::string());
}

const std::vector<std::string>& AppDelegate::configKeys() { return KQStartupRequests::configKeys(); }

void AppDelegate::getConfigRequest() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The version check waits for the configuration's callback and does not start alongside the
    // request.
    KQStartupRequests::configuration([weak] {
        if (auto self = weak.lock()) self->checkAppUpdate();
    });
}

const std::vector<std::pair<std::string, std::string>>& AppDelegate::sportTypeTable() {
    // Keys are stored exactly as spelled, and lookups are case-sensitive: "Yoga" and "Body" start
    // with a capital, the others do not.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"football", "足球"}, {"basketball", "篮球"},    {"volleyball", "排球"}, {"badminton", "羽毛球"},
        {"boxing", "泰拳"},   {"tableTennis", "乒乓球"}, {"baseball", "棒球"},   {"swim", "游泳"},
        {"tennis", "网球"},   {"pool", "桌球"},          {"dance", "舞蹈"},      {"Yoga", "瑜伽"},
        {"martial", "武术"},  {"Body", "健身"},          {"bowling", "保龄球"},  {"golf", "高尔夫"},
        {"skidding", "轮滑"}, {"shoot", "射击"},         {"swordplay", "击剑"},  {"arrow", "射箭"},
        {"racing", "赛车"},   {"taekwondo", "跆拳道"}};
    return table;
}

void AppDelegate::getDataDictionary() {
    // Needs no request: the built-in table is saved anew at each launch.
    Json table = Json::object();
    for (const auto& [key, name] : sportTypeTable()) table[key] = name;
    KQUtility::saveAllSportType(table);
}

std::vector<std::shared_ptr<KQSportTypeModel>> AppDelegate::convertToSportTypeModelArray(const Json& list) {
    std::vector<std::shared_ptr<KQSportTypeModel>> records;
    if (!list.is_array()) return records;
    for (const auto& item : list) {
        // The empty check also protects the lines below, since begin() of an empty object has no
        // key to read.
        if (!item.is_object() || item.empty()) continue;
        auto record = std::make_shared<KQSportTypeModel>();
        // {"football": "足球"} becomes a record with "football" as the EN text and "足球" as the CN
        // text; further keys in the same dictionary are ignored.
        record->setSportType_EN(item.begin().key());
        record->setSportType_CN(kqmodel::asText(item.begin().value()));
        records.push_back(record);
    }
    return records;
}

std::vector<std::shared_ptr<KQStadiumSportTypeModel>> AppDelegate::convertToStadiumSportTypeModelArray(
    const Json& list) {
    std::vector<std::shared_ptr<KQStadiumSportTypeModel>> records;
    if (!list.is_array()) return records;
    for (const auto& item : list) {
        // Unlike the conversion above, an empty dictionary is not skipped here and still yields a
        // record.
        if (!item.is_object()) continue;
        records.push_back(KQStadiumSportTypeModel::initWithItem(item));
    }
    return records;
}

// -------------------------------------------------------------- event types

void AppDelegate::requestGameEventTypes() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Turns a member function into a callback that holds the delegate weakly, so the three
    // fallbacks below share one liveness check.
    auto fallback = [weak](void (AppDelegate::*setup)()) {
        return [weak, setup] {
            if (auto self = weak.lock()) (self.get()->*setup)();
        };
    };
    // The order of the arguments matters: basketball, football, then the football description. All
    // three have the same type, so the compiler would not notice a swap.
    KQEventTypeTables::fetch(fallback(&AppDelegate::setupDefaultBasketballTemplateIds),
                             fallback(&AppDelegate::setupDefaultFootballTemplateIds),
                             fallback(&AppDelegate::setupDefaultFootballEventDescription));
}

namespace {
// Used by both football groups, so a change here alters the overlay table and the description
// table together.
const char* kFootballOverlayIds = "53,55,101,70,58,66,67,61,62";
}

void AppDelegate::setupDefaultBasketballTemplateIds() {
    KQUtility::setBasketballEventTypes(
        KQEventTypeTables::builtInGroup(14, "赛事详情-篮球视频贴片配置", "5,7,6,8,20,32,2,44,48,10,38,39,14,16,150"));
}

void AppDelegate::setupDefaultFootballTemplateIds() {
    KQUtility::setFootballEventTypes(
        KQEventTypeTables::builtInGroup(13, "赛事详情-足球视频贴片配置", kFootballOverlayIds));
}

void AppDelegate::setupDefaultFootballEventDescription() {
    // The description takes the nine shared ids and adds eight of its own, 17 in all. The leading
    // comma joins the two lists, and the std::string is needed because two character pointers
    // cannot be added.
    KQUtility::setFootballDescription(KQEventTypeTables::builtInGroup(
        12, "赛事详情-足球赛事赛况配置", std::string(kFootballOverlayIds) + ",23,24,25,26,80,81,82,83"));
}

// ------------------------------------------------------------ session check

Json AppDelegate::filterDic(const Json& dictionary) { return kqmodel::nullsAsEmptyText(dictionary); }

void AppDelegate::getUserInfo() {
    // A new helper replaces the one from the token check and is kept as a member while the request
    // runs. If the request fails, the empty error handler leaves the stored user info as it was.
    helper = std::make_shared<KQHttpHelper>();
    helper->send(
        kqop::getUserInfo, Json{{"accountId", KQUtility::userId()}, {"accountType", "1"}},
        [](std::shared_ptr<KQUserInfoModel>& record) {
            // An answer without data stores an empty record.
            if (!record) record = KQUserInfoModel::initWithDictionary(Json::object());
            KQUtility::setUserInfo(record->profile());
            // Without a favourite in the answer, the current sport stays as it is.
            if (!record->favoriteSportType().empty()) KQUtility::setCurrentSportType(record->favoriteSportType());
            // Runs after the user info is stored. The empty callbacks mean that nothing here waits
            // for the three answers.
            for (const char* sport : {"basketball", "football", "other"}) {
                KQUtility::getPlayerRecordIndexRequest(sport, [] {});
            }
        },
        [](const KQApiError&) {});
}

// ---------------------------------------------------------- guidance actions

void AppDelegate::loginSelected(KQGuidanceViewController& guidance) {
    // Stops the guidance's timer first, as the guidance is about to be replaced.
    guidance.invalidateTimer();
    // The tabs are built before the login screen, so that there is a navigation stack to push it
    // on and something to return to.
    doLauchHomepage();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The handler ignores its flag and switches to tab index 2, first sub-page, whatever the login
    // screen reports.
    auto handler = [weak](bool) {
        if (auto self = weak.lock()) self->swithToSpecifiedPage(2, 0);
    };
    // The maker is a replaceable function and may be unset; the placeholder screen is pushed then.
    auto& maker = KQShellScreens::login();
    auto login = maker ? maker(handler, true) : KQShellScreens::missingScreen();
    if (navigationController) navigationController->pushViewController(login, true);
}

void AppDelegate::registerSelected(KQGuidanceViewController& guidance) {
    guidance.invalidateTimer();
    doLauchHomepage();
    auto& maker = KQShellScreens::registration();
    // Registration passes a handler that does nothing, so finishing it does not switch tabs as a
    // login does.
    auto screen = maker ? maker([](bool) {}) : KQShellScreens::missingScreen();
    // Registration gets a navigation stack of its own and is presented over the tabs, where the
    // login is pushed onto the existing stack.
    auto stack = std::make_shared<KQNavigationViewController>(screen);
    if (viewController) viewController->presentViewController(stack, true, nullptr);
}

void AppDelegate::skipSelected(KQGuidanceViewController& guidance) {
    guidance.invalidateTimer();
    // The handler may run long after this method returns, so it holds the guidance strongly. The
    // cast is needed because shared_from_this gives a pointer to the base type.
    auto kept = std::static_pointer_cast<KQGuidanceViewController>(guidance.shared_from_this());
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The chosen sport's text is not used here; the call only signals that the choice is over.
    auto handler = [kept, weak](const std::string&) {
        if (kept->isViewLoaded()) kept->view()->removeFromSuperview();
        // In contrast to the other two actions, the tabs are built only now, so the guidance stays
        // the root while the sport is being chosen.
        if (auto self = weak.lock()) self->doLauchHomepage();
    };
    auto& maker = KQShellScreens::favoriteSport();
    if (!maker) {
        // Until the favourite-sport screen exists, skipping goes straight on.
        handler(KQUtility::getCurrentSportType());
        return;
    }
    auto screen = maker(handler);
    // The root at this point is still the guidance, and the sport screen is presented over it.
    // Without a window or root nothing is shown and the handler is not called from here.
    if (window && window->rootViewController())
        window->rootViewController()->presentViewController(screen, true, nullptr);
}
