// Push registration and alias, push message routing and the store version
// check.

#include <cctype>

#include "api/KQAnswerParser.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPushMsgModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/net/URLLoader.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellSettings.h"
#include "shell/KQShellTexts.h"

using platform::Json;

// ------------------------------------------------------ registration, alias

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const platform::Bytes& token) {
    platform::PushKit::shared().registerDeviceToken(token);
    setAlias();
}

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

void AppDelegate::doSetalis() {
    if (!KQUtility::isLogined()) return;
    Json params = {{"appName", "青岚运动馆"},
                   {"platforms", Json::array({"IOS"})},
                   {"userId", KQUtility::userId()},
                   {"alias", KQUtility::uniqueIdForjPush()},
                   {"bindFlag", "1"}};
    auto request = std::make_shared<KQHttpHelper>();
    request->send(
        kqop::setAliasAndGroup, params,
        [](int, const Json& answer) {
            std::string text;
            if (platform::logEnabled(platform::LogLevel::Debug) && platform::jsonDump(answer, text))
                platform::logDebug("setAlias  :" + text);
        },
        [](int, const platform::URLError& error) { platform::logDebug("error  :" + error.message); });
}

// ------------------------------------------------------------------ routing

namespace {
// The alert text with its "%XX" escapes decoded; as it came when an escape is
// broken or the result is not UTF-8.
std::string decodedAlert(const std::string& text) { return kqmodel::unescapedText(text).value_or(text); }
}  // namespace

void AppDelegate::didReceiveRemoteNotification(const Json& payload) {
    // Outside data: written out only when debug messages are shown.
    std::string text;
    if (platform::logEnabled(platform::LogLevel::Debug) && platform::jsonDump(payload, text))
        platform::logDebug("userInfo :" + text);
    receiveRemoteNotification(payload);
}

void AppDelegate::receiveRemoteNotification(const Json& payload) {
    platform::PushKit::shared().handleRemoteNotification(payload);
    if (!payload.is_null()) {
        // The text belongs to this message alone: a message without an alert
        // text shows none rather than an earlier message's.
        pushMsgContent.clear();
        if (const Json* aps = platform::jsonFind(payload, "aps")) {
            if (const Json* alert = platform::jsonFind(*aps, "alert")) {
                if (alert->is_string()) pushMsgContent = decodedAlert(alert->get<std::string>());
                else if (alert->is_object()) pushMsgContent = decodedAlert(platform::jsonText(*alert, "body"));
            }
        }
        if (auto message = KQPushMsgModel::initWithDictionary(payload)) takecarePushMsg(message);
    }
    platform::Application::shared().setApplicationIconBadgeNumber(0);
}

namespace {
void route(AppDelegate& self, const std::shared_ptr<KQPushMsgModel>& message,
           const std::shared_ptr<platform::NavigationController>& stack) {
    const std::string& biz = message->bizId();
    if (biz == "gameStart" || biz == "gameAdd" || biz == "gameEdit" || biz == "videoOnShelf") {
        self.getCompetitionStateWithGameId(message->gameId(), stack);
    } else if (biz == "joinTeam") {
        self.getTeamPlayerInfo(message->teamId(), message->playerId(), stack);
    } else if (biz == "quitTeam") {
        self.teamDic = Json{{"teamId", message->teamId()}, {"teamName", message->teamName()}};
        self.getTeamPlayersByTeamId(message->teamId(), stack);
    } else if (biz == "applyForAddTeam") {
        self.getPlayerManagerByTeamId(message->teamId(), stack);
    } else if (biz == "agreeForAddTeam") {
        self.getTeamDetailAgreeByTeamId(message->teamId(), stack);
    } else if (biz == "refuseForAddTeam") {
        self.getTeamDetailRefuseByTeamId(message->teamId(), stack);
    }
}
}  // namespace

void AppDelegate::takecarePushMsg(const std::shared_ptr<KQPushMsgModel>& message) {
    pendingPush_ = message;
    pendingPushText_ = pushMsgContent;
    if (!tabBarController) return;
    pendingPush_.reset();
    auto front = getCurrentViewController();
    auto stack = std::dynamic_pointer_cast<KQNavigationViewController>(front);
    if (!stack) return;  // dropped
    route(*this, message, stack);
}

void AppDelegate::doPushCompetitionDetailViewController() {
    if (!pendingPush_) return;
    auto message = pendingPush_;
    pendingPush_.reset();
    pushMsgContent = pendingPushText_;
    // The games tab's stack: the root stack around the tab interface.
    std::shared_ptr<platform::NavigationController> stack;
    if (competitionViewController) {
        if (auto* nav = competitionViewController->navigationController())
            stack = std::static_pointer_cast<platform::NavigationController>(nav->shared_from_this());
    }
    if (!stack) stack = navigationController;
    route(*this, message, stack);
}

std::shared_ptr<VNAlertView> AppDelegate::showAlert(const std::string& message, const std::string& cancel,
                                                    const std::string& other) {
    auto holder = std::make_shared<std::weak_ptr<VNAlertView>>();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    std::shared_ptr<platform::View> host = window;
    auto alert = VNAlertView::showAlertWithTitle("", message, std::optional<std::string>(cancel),
                                                 std::vector<std::string>{other}, host,
                                                 [weak, holder](bool, long long index) {
                                                     auto self = weak.lock();
                                                     auto shown = holder->lock();
                                                     if (self && shown)
                                                         self->alertViewClickedButtonAtIndex(*shown, index);
                                                 });
    *holder = alert;
    return alert;
}

std::shared_ptr<VNAlertView> AppDelegate::makePushAlert(const std::string& text) {
    return showAlert(text, "取消", "打开");
}

void AppDelegate::getCompetitionStateWithGameId(const std::string& gameId,
                                                const std::shared_ptr<platform::NavigationController>& stack) {
    std::string text = pushMsgContent;
    auto request = std::make_shared<KQHttpHelper>();
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    request->send(
        kqop::getGame, Json{{"gameId", gameId}, {"clientId", KQUtility::clientId()}},
        [weakSelf, stack, text](int, const Json& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (platform::jsonText(answer, "code") != "0") return;
            const Json* data = platform::jsonFind(answer, "data");
            if (!data || !data->is_object()) return;
            const Json* game = platform::jsonFind(*data, "game");
            if (!game || !game->is_object()) return;
            auto model = KQCompetitionModel::initWithDictionary(*game);
            if (!model) return;
            if (const auto& home = model->homeTeam())
                home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
            if (const auto& guest = model->guestTeam())
                guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
            if (const auto& league = model->league()) league->setGameType(model->gameType());
            self->pushGameModel = model;
            self->superNavigationController = stack;
            self->pushAlert = self->makePushAlert(text);
        },
        [](int, const platform::URLError&) {});
}

void AppDelegate::getTeamPlayerInfo(const std::string& teamId, const std::string& playerId,
                                    const std::shared_ptr<platform::NavigationController>& stack) {
    std::string text = pushMsgContent;
    auto request = std::make_shared<KQHttpHelper>();
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    request->send(
        kqop::getTeamPlayerInfo, Json{{"teamId", teamId}, {"playerId", playerId}},
        [weakSelf, stack, text](int, const Json& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (platform::jsonText(answer, "code") != "0") return;
            const Json* data = platform::jsonFind(answer, "data");
            const Json* player = data ? platform::jsonFind(*data, "player") : nullptr;
            // A null or malformed player counts as an absent one: an empty record.
            self->pushPlayerModel = KQPlayerModel::initWithDictionary(player && player->is_object() ? *player
                                                                                                    : Json::object());
            self->superNavigationController = stack;
            self->pushAlert_playerDetail = self->makePushAlert(text);
        },
        [](int, const platform::URLError&) {});
}

void AppDelegate::getTeamPlayersByTeamId(const std::string& teamId,
                                         const std::shared_ptr<platform::NavigationController>& stack) {
    std::string text = pushMsgContent;
    auto request = std::make_shared<KQHttpHelper>();
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    request->send(
        kqop::getTeamPlayers, Json{{"teamId", teamId}},
        [weakSelf, stack, text](int, const Json& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (platform::jsonText(answer, "code") != "0") return;
            self->teamPlayers_.clear();
            const Json* data = platform::jsonFind(answer, "data");
            const Json* players = data ? platform::jsonFind(*data, "players") : nullptr;
            if (players && players->is_array()) {
                for (const Json& element : *players) {
                    if (!element.is_object()) continue;
                    if (auto player = KQPlayerModel::initWithDictionary(element)) self->teamPlayers_.push_back(player);
                }
            }
            self->superNavigationController = stack;
            self->pushAlert_playersList = self->makePushAlert(text);
        },
        [](int, const platform::URLError&) {});
}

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

void AppDelegate::getTeamDetailRefuseByTeamId(const std::string& id,
                                              const std::shared_ptr<platform::NavigationController>& stack) {
    teamId = id;
    superNavigationController = stack;
    pushAlert_teamDetail_refuse = makePushAlert(pushMsgContent);
}

void AppDelegate::alertViewClickedButtonAtIndex(VNAlertView& alert, long long index) {
    if (updateAlert.get() == &alert) {
        if (index == 1) {
            platform::Application::shared().openURL("itms-apps://" + KQShellSettings::storeHost() + "/app/id" +
                                                    KQShellSettings::storeAppId());
        }
        return;
    }
    if (index != 1) return;
    using Maker = std::function<std::shared_ptr<platform::ViewController>(int pushWay)>;
    Maker make;
    if (pushAlert_playersList.get() == &alert) {
        // The squad list gets the team and the fetched squad; whether the
        // viewer manages the team is the screen's own finding.
        auto players = teamPlayers_;
        Json team = teamDic;
        make = [players, team](int) {
            auto& maker = KQShellScreens::playersList();
            return maker ? maker(0, players, team, std::nullopt) : KQShellScreens::missingScreen();
        };
    } else if (pushAlert_teamDetail_refuse.get() == &alert || pushAlert_teamDetail_agree.get() == &alert) {
        bool isMy = pushAlert_teamDetail_agree.get() == &alert;
        std::string id = teamId;
        make = [id, isMy](int) {
            auto& maker = KQShellScreens::teamDetail();
            return maker ? maker(id, isMy) : KQShellScreens::missingScreen();
        };
    } else if (pushAlert_playersManager.get() == &alert) {
        Json team = {{"teamId", teamId}};
        make = [team](int) {
            auto& maker = KQShellScreens::playerManagement();
            return maker ? maker(team, true) : KQShellScreens::missingScreen();
        };
    } else if (pushAlert_playerDetail.get() == &alert) {
        auto player = pushPlayerModel;
        make = [player](int) {
            auto& maker = KQShellScreens::playerDetail();
            Json team = player && player->team().is_object() ? player->team() : Json::object();
            return maker ? maker(player, team, 2) : KQShellScreens::missingScreen();
        };
    } else if (pushAlert.get() == &alert) {
        auto game = pushGameModel;
        make = [game](int pushWay) {
            auto& maker = KQShellScreens::competitionDetail();
            return maker ? maker(game, true, pushWay) : KQShellScreens::missingScreen();
        };
    } else {
        return;  // an alert a newer message has replaced
    }

    auto player = KQUtility::videoViewController();
    if (!player) {
        if (superNavigationController) superNavigationController->pushViewController(make(0), true);
        return;
    }
    auto stack = std::make_shared<KQNavigationViewController>(make(1));
    stack->setNavigationBarHidden(true);
    KQUtility::setShouldOrientationAll(false);
    player->presentViewController(stack, true, nullptr);
}

// -------------------------------------------------------- store version check

int AppDelegate::compareVersions(const std::string& a, const std::string& b) {
    auto numbers = [](const std::string& text) {
        std::vector<unsigned long long> parts;
        size_t i = 0;
        while (i <= text.size()) {
            size_t dot = text.find('.', i);
            std::string part = text.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
            unsigned long long value = 0;
            for (char c : part) {
                if (!std::isdigit(static_cast<unsigned char>(c))) break;
                value = value * 10 + static_cast<unsigned>(c - '0');
                if (value > 1000000000ULL) break;
            }
            parts.push_back(value);
            if (dot == std::string::npos) break;
            i = dot + 1;
        }
        return parts;
    };
    auto x = numbers(a), y = numbers(b);
    size_t n = std::max(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned long long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

void AppDelegate::checkAppUpdate() {
    Json flag = KQUtility::appEnableUpdatePrompt();
    if (!flag.is_string() || flag.get<std::string>() != "1") return;
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::dispatchGlobal([weak] {
        platform::URLRequest request;
        request.url = KQShellSettings::storeLookupUrl();
        request.method = "POST";
        request.timeout = 20;
        // The store is not the service: none of the service's fixed headers.
        platform::URLLoader::shared()->start(request, [weak](const platform::URLResponse& response) {
            if (!response.ok()) return;
            auto answer = KQAnswerParser::parse(response.body);
            if (!answer) return;
            const Json* results = platform::jsonFind(*answer, "results");
            if (!results || !results->is_array() || results->empty()) return;
            const Json& last = results->back();
            const Json* version = platform::jsonFind(last, "version");
            if (!version || !version->is_string()) return;
            std::string running = platform::Paths::infoValue("CFBundleShortVersionString");
            if (compareVersions(running, version->get<std::string>()) >= 0) return;
            auto self = weak.lock();
            if (!self) return;
            self->updateAlert = self->showAlert(KQShellTexts::localized("KQ_update_message"),
                                                KQShellTexts::localized("KQ_update_cancel"),
                                                KQShellTexts::localized("KQ_update_confirm"));
        });
    });
}
