// Push registration and alias, push message routing (the kinds and the
// screens in KQPushRoute, the fetches in KQPushFetch) and the store version
// check (KQStoreVersion).

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPushMsgModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/KQPushFetch.h"
#include "shell/KQPushRoute.h"
#include "shell/KQShellSettings.h"
#include "shell/KQShellTexts.h"
#include "shell/KQStoreVersion.h"

using platform::Json;

// ------------------------------------------------------ registration, alias

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const platform::Bytes& token) {
    // The token goes in before the alias is asked for, and each new token asks for the alias
    // again.
    platform::PushKit::shared().registerDeviceToken(token);
    setAlias();
}

// Asks the push kit for the alias from uniqueIdForjPush. The answer arrives in tagsAliasCallback,
// which calls doSetalis to report the same id to the server; the weak pointer drops an answer that
// outlives the delegate.
void AppDelegate::setAlias() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::PushKit::shared().setTags(std::nullopt, KQUtility::uniqueIdForjPush(),
                                        [weak](int code, platform::PushKit::Tags tags, platform::PushKit::Alias alias) {
                                            if (auto self = weak.lock()) self->tagsAliasCallback(code, tags, alias);
                                        });
}

void AppDelegate::tagsAliasCallback(int32_t resultCode, const std::optional<std::set<std::string>>& tags,
                                    const std::optional<std::string>& alias) {
    doSetalis();
    platform::logDebug("tagsAliasCallback code " + std::to_string(resultCode) + " tags " +
                       std::to_string(tags ? tags->size() : 0) + " alias " + (alias ? *alias : std::string("(none)")));
}

// The server ties the alias to a user id, so nothing is sent while nobody is logged in. This
// method does not try again later: after a login the binding needs a new call to it or to
// setAlias.
void AppDelegate::doSetalis() {
    if (!KQUtility::isLogined()) return;
    Json params = {{"appName", "青岚运动馆"},
                   {"platforms", Json::array({"IOS"})},
                   {"userId", KQUtility::userId()},
                   {"alias", KQUtility::uniqueIdForjPush()},
                   {"bindFlag", "1"}};
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::setAliasAndGroup, params, [](std::string& message) { platform::logDebug("setAlias  :" + message); },
        [](const KQApiError& error) { platform::logDebug("error  :" + error.message); });
}

// ------------------------------------------------------------------ routing

void AppDelegate::didReceiveRemoteNotification(const Json& payload) {
    // Outside data: written out only when debug messages are shown.
    std::string text;
    // The level is tested first, so the payload is not turned into text when debug output is off.
    if (platform::logEnabled(platform::LogLevel::Debug) && platform::jsonDump(payload, text))
        platform::logDebug("userInfo :" + text);
    receiveRemoteNotification(payload);
}

void AppDelegate::didReceiveRemoteNotification(const Json& payload,
                                               const platform::PushKit::FetchCompletion& completionHandler) {
    // Routing may start a fetch that answers later; the completion handler is called without
    // waiting for it, and an empty handler is skipped.
    receiveRemoteNotification(payload);
    if (completionHandler) completionHandler(platform::PushKit::FetchResult::NewData);
}

// Both receiving overloads end here. The push kit gets the payload first, then the message is
// routed; the badge goes back to 0 even for a null payload.
void AppDelegate::receiveRemoteNotification(const Json& payload) {
    platform::PushKit::shared().handleRemoteNotification(payload);
    if (!payload.is_null()) {
        // The text belongs to this message alone: a message without an alert
        // text shows none rather than an earlier message's.
        pushMsgContent = KQPushFetch::alertText(payload);
        // pushMsgContent has to be set by now, because takecarePushMsg and the alert methods read
        // it from the member. A payload that yields no message model is not routed, though its
        // text has already replaced the member.
        if (auto message = KQPushMsgModel::initWithDictionary(payload)) takecarePushMsg(message);
    }
    platform::Application::shared().setApplicationIconBadgeNumber(0);
}

namespace {
// Picks the handling by the message's bizId. Game, PlayerJoined and PlayerLeft fetch their data
// before the alert is made; Application, Agreed and Refused need only the team id and show it at
// once. The stack travels along because the screen is opened on it only after the alert is
// confirmed.
void route(AppDelegate& self, const std::shared_ptr<KQPushMsgModel>& message,
           const std::shared_ptr<platform::NavigationController>& stack) {
    using Kind = KQPushRoute::Kind;
    switch (KQPushRoute::kindOf(message->bizId())) {
        case Kind::Game: self.getCompetitionStateWithGameId(message->gameId(), stack); break;
        case Kind::PlayerJoined: self.getTeamPlayerInfo(message->teamId(), message->playerId(), stack); break;
        case Kind::PlayerLeft:
            // A fresh profile keeps fields of an earlier message out. It is filled before the
            // fetch because the confirmed alert combines teamDic with the fetched squad.
            self.teamDic = KQTeamProfileModel();
            self.teamDic.setTeamId(message->teamId());
            self.teamDic.setSentName(message->teamName());
            self.getTeamPlayersByTeamId(message->teamId(), stack);
            break;
        case Kind::Application: self.getPlayerManagerByTeamId(message->teamId(), stack); break;
        case Kind::Agreed: self.getTeamDetailAgreeByTeamId(message->teamId(), stack); break;
        case Kind::Refused: self.getTeamDetailRefuseByTeamId(message->teamId(), stack); break;
        case Kind::Other: break;
    }
}
}  // namespace

// Routes the message now if the tab interface exists, otherwise leaves it for
// doPushCompetitionDetailViewController. There is room for one waiting message: if two arrive
// before the tabs are built, the second replaces the first.
void AppDelegate::takecarePushMsg(const std::shared_ptr<KQPushMsgModel>& message) {
    pendingPush_ = message;
    pendingPushText_ = pushMsgContent;
    if (!tabBarController) return;
    // Cleared before routing so that a later doPushCompetitionDetailViewController does not handle
    // the same message twice.
    pendingPush_.reset();
    auto front = getCurrentViewController();
    // The cast gives null both for a missing front screen and for one that is not a
    // KQNavigationViewController. The waiting copy is already cleared, so such a message is not
    // tried again.
    auto stack = std::dynamic_pointer_cast<KQNavigationViewController>(front);
    if (!stack) return;  // dropped
    route(*this, message, stack);
}

void AppDelegate::doPushCompetitionDetailViewController() {
    if (!pendingPush_) return;
    // The local copy keeps the message alive after the member is reset.
    auto message = pendingPush_;
    pendingPush_.reset();
    // The text is put back because a later payload without a message model may have overwritten
    // pushMsgContent while this message waited.
    pushMsgContent = pendingPushText_;
    // The games tab's stack: the root stack around the tab interface.
    std::shared_ptr<platform::NavigationController> stack;
    if (competitionViewController) {
        // The screen hands out a raw pointer; shared_from_this turns it into a shared one, so the
        // stack stays alive while a fetch callback holds it.
        if (auto* nav = competitionViewController->navigationController())
            stack = std::static_pointer_cast<platform::NavigationController>(nav->shared_from_this());
    }
    // Used when the games screen is missing or sits in no navigation controller.
    if (!stack) stack = navigationController;
    route(*this, message, stack);
}

// The caller has to store the returned pointer: alertViewClickedButtonAtIndex recognises an alert
// only by comparing it with the stored ones. The alert gets the delegate as a weak pointer.
std::shared_ptr<platform::AlertView> AppDelegate::showAlert(const std::string& message, const std::string& cancel,
                                                            const std::string& other) {
    std::weak_ptr<platform::AlertViewDelegate> listener = weak_from_this();
    auto alert = platform::AlertView::make("", message, listener, cancel, {other});
    alert->show();
    return alert;
}

std::shared_ptr<platform::AlertView> AppDelegate::makePushAlert(const std::string& text) {
    return showAlert(text, "取消", "打开");
}

void AppDelegate::getCompetitionStateWithGameId(const std::string& gameId,
                                                const std::shared_ptr<platform::NavigationController>& stack) {
    // Copied now, since a newer message may change pushMsgContent before the fetch answers.
    std::string text = pushMsgContent;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    KQPushFetch::game(gameId, [weakSelf, stack, text](std::shared_ptr<KQCompetitionModel> model) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Model and stack are stored before makePushAlert, which already shows the alert; a tap
        // then finds both in place. superNavigationController is shared by all push alerts, so it
        // holds the stack of the latest one.
        self->pushGameModel = std::move(model);
        self->superNavigationController = stack;
        self->pushAlert = self->makePushAlert(text);
    });
}

// Works like getCompetitionStateWithGameId, but keeps the player and its own alert pointer, which
// is how the tap handler knows to open the player's details.
void AppDelegate::getTeamPlayerInfo(const std::string& teamId, const std::string& playerId,
                                    const std::shared_ptr<platform::NavigationController>& stack) {
    std::string text = pushMsgContent;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    KQPushFetch::player(teamId, playerId, [weakSelf, stack, text](std::shared_ptr<KQPlayerModel> player) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->pushPlayerModel = std::move(player);
        self->superNavigationController = stack;
        self->pushAlert_playerDetail = self->makePushAlert(text);
    });
}

void AppDelegate::getTeamPlayersByTeamId(const std::string& teamId,
                                         const std::shared_ptr<platform::NavigationController>& stack) {
    std::string text = pushMsgContent;
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    KQPushFetch::squad(teamId, [weakSelf, stack, text](std::vector<std::shared_ptr<KQPlayerModel>> squad) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Goes with the teamDic that route filled before starting this fetch; the squad screen is
        // made from the two together.
        self->teamPlayersArray = std::move(squad);
        self->superNavigationController = stack;
        self->pushAlert_playersList = self->makePushAlert(text);
    });
}

// Needs no fetch, so the text is read straight from pushMsgContent. The id goes into teamId, which
// the two team detail methods below also write.
void AppDelegate::getPlayerManagerByTeamId(const std::string& id,
                                           const std::shared_ptr<platform::NavigationController>& stack) {
    teamId = id;
    superNavigationController = stack;
    pushAlert_playersManager = makePushAlert(pushMsgContent);
}

void AppDelegate::getTeamDetailAgreeByTeamId(const std::string& id,
                                             const std::shared_ptr<platform::NavigationController>& stack) {
    teamId = id;
    superNavigationController = stack;
    pushAlert_teamDetail_agree = makePushAlert(pushMsgContent);
}

// Differs from the agree method only in the pointer that keeps the alert; the tap handler derives
// the screen's flag from that pointer.
void AppDelegate::getTeamDetailRefuseByTeamId(const std::string& id,
                                              const std::shared_ptr<platform::NavigationController>& stack) {
    teamId = id;
    superNavigationController = stack;
    pushAlert_teamDetail_refuse = makePushAlert(pushMsgContent);
}

void AppDelegate::alertViewClickedButtonAtIndex(platform::AlertView* alert, int index) {
    // Without this test a null alert would equal any stored pointer that is still empty, and would
    // be taken for that alert.
    if (!alert) return;
    if (updateAlert.get() == alert) {
        if (index == 1) {
            platform::Application::shared().openURL("itms-apps://" + KQShellSettings::storeHost() + "/app/id" +
                                                    KQShellSettings::storeAppId());
        }
        // The update alert ends here whichever button was pressed, so it does not reach the push
        // branches.
        return;
    }
    // Index 1 is the confirming button; any other index opens nothing.
    if (index != 1) return;
    KQPushRoute::Maker make;
    if (pushAlert_playersList.get() == alert) {
        make = KQPushRoute::squad(teamPlayersArray, teamDic);
    } else if (pushAlert_teamDetail_refuse.get() == alert || pushAlert_teamDetail_agree.get() == alert) {
        // One branch serves both answers: the flag is true for the agree alert and false for the
        // refuse alert.
        make = KQPushRoute::teamDetail(teamId, pushAlert_teamDetail_agree.get() == alert);
    } else if (pushAlert_playersManager.get() == alert) {
        make = KQPushRoute::playerManagement(teamId);
    } else if (pushAlert_playerDetail.get() == alert) {
        make = KQPushRoute::playerDetail(pushPlayerModel);
    } else if (pushAlert.get() == alert) {
        make = KQPushRoute::gameDetail(pushGameModel);
    } else {
        return;  // an alert a newer message has replaced
    }
    KQPushRoute::open(make, superNavigationController);
}

// -------------------------------------------------------- store version check

int AppDelegate::compareVersions(const std::string& a, const std::string& b) { return KQStoreVersion::compare(a, b); }

void AppDelegate::checkAppUpdate() {
    Json flag = KQUtility::appEnableUpdatePrompt();
    // Only the string "1" switches the prompt on; a number 1 or a missing value does not. The type
    // is tested first because the value is then read as a string.
    if (!flag.is_string() || flag.get<std::string>() != "1") return;
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    KQStoreVersion::lookUp([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Kept so that the tap handler can tell this alert from the push alerts and open the store
        // page.
        self->updateAlert = self->showAlert(KQShellTexts::localized("KQ_update_message"),
                                            KQShellTexts::localized("KQ_update_cancel"),
                                            KQShellTexts::localized("KQ_update_confirm"));
    });
}
