#include "personal/KQCollectViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQFavouritesModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQDateFormatter.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "personal/KQCollectLeagueCell.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellScreens.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "rows/venues/KQStadiumCell.h"
#include "widgets/QPRefresh.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

constexpr const char* kLoadingText = "正在加载数据...";
constexpr double kFooterEndDelay = 1.0;
constexpr double kEditOffset = 70;

// Whether a value holds something: present, not null, not an empty text.
bool hasValue(const Json& value) {
    return !value.is_null() && !(value.is_string() && value.get<std::string>().empty());
}

}  // namespace

KQCollectViewController::KQCollectViewController() = default;
KQCollectViewController::~KQCollectViewController() = default;

KQCollectViewController::Kind KQCollectViewController::kindOf(unsigned long type) {
    switch (type) {
        case Stadiums: return {&kqop::getFavouriteStadiums, "stadiums", "场馆", "0"};
        case Games: return {&kqop::getFavouriteGames, "games", "比赛", "3"};
        case Videos: return {&kqop::getFavouriteClips, "videos", "视频", "2"};
        case Leagues: return {&kqop::getFavouriteLeagues, "leagues", "联赛", nullptr};
        default: return {&kqop::getFavouriteTeams, "teams", "球队", "4"};
    }
}

std::string KQCollectViewController::footerPullText(unsigned long type) {
    return std::string("上拉可以加载更多") + kindOf(type).word;
}
std::string KQCollectViewController::noMoreText(unsigned long type) {
    return std::string("没有更多") + kindOf(type).word + "了";
}
std::string KQCollectViewController::emptyText(unsigned long type) {
    return std::string("您还没有收藏任何") + kindOf(type).word;
}
std::string KQCollectViewController::failedText(unsigned long type) {
    return std::string("收藏的") + kindOf(type).word + "加载失败了\n请点击重试";
}

KQCollectViewController::Ptr KQCollectViewController::initCollection(unsigned long type,
                                                                     std::weak_ptr<ViewController> host) {
    auto list = std::make_shared<KQCollectViewController>();
    list->collectType = type > Teams ? Teams : type;
    list->superViewController = std::move(host);
    return list;
}

KQCollectViewController::Ptr KQCollectViewController::self() {
    return std::static_pointer_cast<KQCollectViewController>(shared_from_this());
}

void KQCollectViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto screen = Device::screenSize();
    isCellCanTouch = true;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    view()->setFrame(Rect(0, 0, screen.width, screen.height - 108));

    LeagueNameHeight = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                            screen.width - 48, std::string("联赛的名字"))
                           .height;
    dataArray.clear();
    clientId = KQUtility::clientId();
    isNoMoreData = isEdit = isRefresh = isLoadMore = false;
    page = 1;

    tableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(tableView);

    refreshHeaderView = ULMRefreshTableHeaderView::initWithFrame(Rect(0, 0, tableView->frame().width(), 0));
    refreshHeaderView->defaultEdgInsets = EdgeInsets(0, 0, 0, 0);
    refreshHeaderView->delegate = std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(self());
    refreshHeaderView->scrollView = tableView;
    tableView->addSubview(refreshHeaderView);

    listTable = tableView;
    addFooter(footerPullText(collectType), std::string());
    footerEndText = noMoreText(collectType);
    footerLoadingText = kLoadingText;
    pageSize = kPageSize;

    sendPage(1);
}

// ---- Loading ------------------------------------------------------------------------------------

void KQCollectViewController::startRequestData() { sendPage(page); }

void KQCollectViewController::sendPage(long long pageIndex) {
    removeErrorView();
    if (tableView) tableView->setHidden(false);
    if (!isRefresh) addActivityOnSuperView(view(), view()->bounds());

    Json params = Json::object();
    params["clientId"] = clientId;
    params["pageIndex"] = std::to_string(pageIndex);
    params["pageSize"] = std::to_string(kPageSize);
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    params["sportType"] = KQUtility::getCurrentSportType();

    if (heaper) heaper->cancelHttp(kqop::getFavouriteGames);
    else heaper = KQHttpHelper::create();
    const unsigned long long number = nextRequest();
    const bool refresh = isRefresh, loadMore = isLoadMore;
    std::weak_ptr<KQCollectViewController> weak = self();
    heaper->send(
        *kindOf(collectType).operation, params,
        [weak, number, pageIndex, refresh, loadMore](std::shared_ptr<KQFavouritesModel>& answer) {
            auto list = weak.lock();
            if (list && list->isLatest(number) && answer) list->handleAnswer(*answer, pageIndex, refresh, loadMore);
        },
        [weak, number, loadMore](const KQApiError& error) {
            auto list = weak.lock();
            if (list && list->isLatest(number)) list->handleFailure(error, loadMore);
        });
}

void KQCollectViewController::handleAnswer(const KQFavouritesModel& answer, long long pageIndex, bool refresh,
                                           bool loadMore) {
    // The page has arrived: paging goes on from it.
    page = pageIndex;
    std::vector<KQFavourite> favourites;
    const auto take = [&favourites](const auto& records, auto KQFavourite::*field) {
        for (const auto& record : records) {
            KQFavourite favourite;
            favourite.*field = record;
            favourites.push_back(std::move(favourite));
        }
    };
    switch (collectType) {
        case Stadiums: take(answer.stadiums(), &KQFavourite::record); break;
        case Games: take(answer.games(), &KQFavourite::game); break;
        case Videos: take(answer.videos(), &KQFavourite::record); break;
        case Leagues: take(answer.leagues(), &KQFavourite::league); break;
        default: take(answer.teams(), &KQFavourite::team); break;
    }
    const size_t count = favourites.size();
    const bool clear = refresh && !loadMore;
    bool read = true;
    switch (collectType) {
        case Stadiums:
        case Teams:
            read = answer.dataGiven();
            if (read && count < kPageSize) isNoMoreData = true;
            break;
        case Games:
            read = answer.dataFilled();
            if (read && count < kPageSize) isNoMoreData = true;
            break;
        case Videos:
            if (clear) dataArray.clear();
            if (count > 0 && count < kPageSize) isNoMoreData = true;
            break;
        default:  // leagues
            if (count < kPageSize) isNoMoreData = true;
            break;
    }
    if (read && clear && collectType != Videos) dataArray.clear();
    if (read) {
        for (auto& favourite : favourites) {
            if (auto& record = favourite.record) {
                record->setHomeTeamName(KQUtility::getHomeTeamName(record->homeTeamName(), std::string()));
                record->setGuestTeamName(KQUtility::getGuestTeamName(record->guestTeamName(), std::string()));
            } else if (auto& game = favourite.game) {
                if (auto& home = game->homeTeam())
                    home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
                if (auto& guest = game->guestTeam())
                    guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
            } else if (auto& league = favourite.league) {
                league->setStartDate(getChineseDateStringWithOldDate(league->startDate()).value_or(""));
                league->setEndDate(getChineseDateStringWithOldDate(league->endDate()).value_or(""));
            }
            dataArray.push_back(std::move(favourite));
        }
    }
    if (!loadMore && dataArray.empty()) addCollectErrorViewWithErrorType(ErrorType::NoData);
    tellEmptiness();
    removeActivityView();
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载成功");
    tableView->reloadData();
}

void KQCollectViewController::handleFailure(const KQApiError& error, bool loadMore) {
    if (error.answered()) {
        // A refusal: the load-failed view over an empty first page.
        if (!loadMore && dataArray.empty()) addCollectErrorViewWithErrorType(ErrorType::LoadFailed);
        removeActivityView();
        if (refreshHeaderView)
            refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载成功");
        tableView->reloadData();
        return;
    }
    removeActivityView();
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载失败");
    if (dataArray.empty()) {
        tableView->setHidden(true);
        addFailureView(error, view(), view()->bounds(), 70, false, failedText(collectType), kPoorNetworkText);
    }
    tellEmptiness();
    isNoMoreData = false;
    QPRefresh::footerEndRefreshing(tableView);
}

void KQCollectViewController::tellEmptiness() {
    if (auto listener = d_delegate.lock()) listener->hiddenEditbutton(dataArray.empty());
}

void KQCollectViewController::addCollectErrorViewWithErrorType(ErrorType type) {
    removeErrorView();
    tableView->setHidden(true);
    const std::string tip = type == ErrorType::NoData       ? emptyText(collectType)
                            : type == ErrorType::LoadFailed ? failedText(collectType)
                                                            : std::string(kPoorNetworkText);
    addErrorViewWithType(type, view(), view()->bounds(), 70, false, tip);
}

void KQCollectViewController::requestPage() {
    // The first load follows when the view loads.
    if (!isViewLoaded() || !tableView) return;
    sendPage(isLoadMore ? page + 1 : 1);
}

void KQCollectViewController::nextPage() {
    isLoadMore = true;
    std::weak_ptr<TableView> table = tableView;
    dispatchMainAfter(kFooterEndDelay, [table] {
        if (auto t = table.lock()) QPRefresh::footerEndRefreshing(t);
    });
}

void KQCollectViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    startRequest();
}

void KQCollectViewController::startRequest() {
    if (tableView) QPRefresh::setFooterRefreshingText(tableView, kLoadingText);
    isRefresh = false;
    isLoadMore = false;
    isNoMoreData = false;
    dataArray.clear();
    if (tableView) tableView->reloadData();
    sendPage(1);
}

std::optional<std::string> KQCollectViewController::getChineseDateStringWithOldDate(const std::string& text) {
    if (!dateFormatter1_) dateFormatter1_ = std::make_unique<KQDateFormatter>("yyyy-MM-dd HH:mm:ss");
    if (!dateFormatter2_) dateFormatter2_ = std::make_unique<KQDateFormatter>("yyyy年M月d日");
    auto date = dateFormatter1_->dateFromString(text);
    if (!date) return std::nullopt;
    return dateFormatter2_->stringFromDate(*date);
}

// ---- Rows -----------------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> KQCollectViewController::cellForRowAtIndexPath(TableView* table,
                                                                              const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    const KQFavourite empty;
    const KQFavourite& favourite = row < dataArray.size() ? dataArray[row] : empty;
    std::shared_ptr<TableViewCell> cell;
    std::shared_ptr<Button> deleteButton;
    std::shared_ptr<View> content;
    switch (collectType) {
        case Stadiums: {
            auto venue = std::dynamic_pointer_cast<KQStadiumCell>(table->dequeueReusableCell("KQCompetitionViewCell"));
            if (!venue) venue = std::make_shared<KQStadiumCell>(TableViewCellStyle::Default, "KQCompetitionViewCell");
            venue->removeView();
            if (favourite.record) venue->creatContentModel(favourite.record, true, 1);
            cell = venue, deleteButton = venue->deleteButton, content = venue->bgView;
            break;
        }
        case Games: {
            auto game = std::dynamic_pointer_cast<KQCompetitionViewCell>(
                table->dequeueReusableCell("KQCompetitionViewCell"));
            if (!game)
                game = std::make_shared<KQCompetitionViewCell>(TableViewCellStyle::Default, "KQCompetitionViewCell");
            game->removeView();
            if (favourite.game) game->creatViewWithCompetitionModel(favourite.game, 3, true);
            cell = game, deleteButton = game->deleteButton, content = game->bottomView;
            break;
        }
        case Videos: {
            auto video = std::dynamic_pointer_cast<KQWonderfullVideoCell>(
                table->dequeueReusableCell("KQWonderfullVideoCell"));
            if (!video)
                video = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "KQWonderfullVideoCell");
            if (favourite.record) video->creatContentView(favourite.record, 2);
            cell = video, deleteButton = video->deleteButton, content = video->bgView;
            break;
        }
        case Leagues: {
            auto league = std::dynamic_pointer_cast<KQCollectLeagueCell>(
                table->dequeueReusableCell("KQCollectLeagueMatchCell"));
            if (!league)
                league = std::make_shared<KQCollectLeagueCell>(TableViewCellStyle::Default, "KQCollectLeagueMatchCell");
            league->createCellWithModel(favourite.league);
            cell = league, deleteButton = league->deleteButton, content = league->bgView;
            break;
        }
        default: {
            auto team = std::dynamic_pointer_cast<KQTeamTableViewCell>(
                table->dequeueReusableCell("KQCompetitionViewCell"));
            if (!team) team = std::make_shared<KQTeamTableViewCell>("KQCompetitionViewCell");
            team->removeView();
            if (favourite.team) team->creatContentView(*favourite.team, 2);
            team->setBackgroundColor(Color::rgb(235, 235, 235));
            cell = team, deleteButton = team->deleteButton, content = team->bgView;
            break;
        }
    }
    // The row by edit mode: the panel moved aside and the delete button shown.
    if (deleteButton) {
        std::weak_ptr<KQCollectViewController> weak = self();
        std::weak_ptr<TableViewCell> weakCell = cell;
        deleteButton->removeTarget(this);
        deleteButton->addTarget(
            this,
            [weak, weakCell](Control*, unsigned) {
                auto list = weak.lock();
                auto row = weakCell.lock();
                if (list && row) list->deleteCollected(row.get());
            },
            ControlEventTouchUpInside);
        deleteButton->setHidden(!isEdit);
    }
    if (content) {
        Rect frame = content->frame();
        content->setFrame(Rect(isEdit ? kEditOffset : 0, frame.y(), frame.width(), frame.height()));
    }
    return cell;
}

std::optional<double> KQCollectViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    switch (collectType) {
        case Games: {
            const auto row = static_cast<size_t>(indexPath.row);
            const auto game = row < dataArray.size() ? dataArray[row].game : nullptr;
            if (!game || !KQCompetitionViewCell::hasLeagueName(*game)) return 43.0 + 2 * 25;
            return 57.0 + 2 * 25 + LeagueNameHeight;
        }
        case Videos: return Device::screenSize().width / 375 * 114;
        case Teams: return 80.0;
        default: return 114.0;
    }
}

std::shared_ptr<ViewController> KQCollectViewController::viewController() {
    return KQUtility::getSuperViewControllerFrom(self());
}

void KQCollectViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (isEdit) {
        isEdit = false;
        tableView->reloadData();
        if (auto listener = d_delegate.lock()) listener->deleteCell();
    }
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    const KQFavourite favourite = dataArray[row];
    if (collectType == Games) {
        competitionModel = favourite.game;
        if (!isCellCanTouch) return;  // a game is opening: this tap does nothing
    }
    openFavourite(favourite);
    if (table) table->deselectRowAtIndexPath(indexPath, false);
}

void KQCollectViewController::openFavourite(const KQFavourite& favourite) {
    auto host = superViewController.lock();
    auto push = [](const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& page) {
        if (auto* stack = from ? from->navigationController() : nullptr) stack->pushViewController(page, true);
    };
    switch (collectType) {
        case Stadiums: {
            if (!favourite.record) return;
            auto& maker = KQShellScreens::stadiumDetail();
            auto page = maker ? maker(favourite.record, favourite.record->ID(), favourite.record->name())
                              : KQShellScreens::missingScreen();
            if (auto& named = KQShellScreens::stadiumDetailPageName(); named && maker) named(page, "favorite");
            push(host, page);
            break;
        }
        case Games: {
            if (!favourite.game) return;
            isCellCanTouch = false;
            std::shared_ptr<ViewController> page;
            if (favourite.game->isDel() == "1") {
                page = std::make_shared<KQNoDataViewController>();
            } else {
                auto& maker = KQShellScreens::competitionDetail();
                page = maker ? maker(favourite.game, false, 0) : KQShellScreens::missingScreen();
            }
            auto opener = viewController();
            auto* stack = opener ? opener->navigationController() : nullptr;
            if (!stack) return;  // no screen to push on: game rows stay closed
            stack->pushViewController(page, true);
            isCellCanTouch = true;
            break;
        }
        case Videos: {
            if (!favourite.record) return;
            std::weak_ptr<ViewController> weakHost = host;
            auto video = favourite.record;
            checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weakHost, video, push] {
                auto presenter = weakHost.lock();
                if (!presenter) return;
                auto& maker = KQShellScreens::videoPlayer();
                if (!maker) {
                    push(presenter, KQShellScreens::missingScreen());
                    return;
                }
                auto player = maker(video, KQShellScreens::VideoPlayerMode::Favourite, [](const Json&, bool) {});
                if (!player) return;
                presenter->presentViewController(player, true, [] { Application::shared().setStatusBarHidden(true); });
            });
            break;
        }
        case Leagues: {
            if (!favourite.league) return;
            auto& maker = KQShellScreens::leagueDetail();
            push(host, maker ? maker(favourite.league) : KQShellScreens::missingScreen());
            break;
        }
        default: {
            if (!favourite.team) return;
            auto& maker = KQShellScreens::teamDetail();
            push(host, maker ? maker(favourite.team->teamId(), false) : KQShellScreens::missingScreen());
            break;
        }
    }
}

// ---- Edit mode and removal ----------------------------------------------------------------------------

void KQCollectViewController::deleteCollectCellWithEditingState(bool editing) {
    isEdit = editing;
    if (tableView) tableView->reloadData();
}

Json KQCollectViewController::favouriteId(const KQFavourite& favourite) const {
    switch (collectType) {
        case Stadiums: return favourite.record ? Json(favourite.record->ID()) : Json();
        case Games: return favourite.game ? Json(favourite.game->gameId()) : Json();
        case Videos: return favourite.record ? favourite.record->videoID() : Json();
        case Leagues: return favourite.league ? Json(favourite.league->leagueId()) : Json();
        default: return favourite.team ? Json(favourite.team->teamId()) : Json();
    }
}

std::optional<Json> KQCollectViewController::removalParameters(const KQFavourite& favourite) const {
    const Json bizId = favouriteId(favourite);
    if ((collectType == Videos || collectType == Leagues) && !hasValue(bizId)) return std::nullopt;
    Json params = Json::object();
    params["bizId"] = bizId;
    if (collectType == Leagues) params["bizType"] = 5;
    else params["bizType"] = kindOf(collectType).bizType;
    params["clientId"] = clientId;
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

void KQCollectViewController::deleteCollected(const TableViewCell* cell) {
    if (Reachability::localWiFi().currentStatus() == 0) {
        VNAlertView::showAlertWithTitle("", "当前没有网络", std::string("知道了"), view(), nullptr);
        return;
    }
    if (!tableView || !cell) return;
    auto indexPath = tableView->indexPathForCell(cell);
    if (!indexPath || indexPath->row < 0 || static_cast<size_t>(indexPath->row) >= dataArray.size()) return;
    if (auto params = removalParameters(dataArray[static_cast<size_t>(indexPath->row)])) removeCollect(*params);
}

void KQCollectViewController::removeCollect(const Json& params) {
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    std::weak_ptr<KQCollectViewController> weak = self();
    const Json bizId = params.contains("bizId") ? params["bizId"] : Json();
    collectHelper->send(
        kqop::removeBizFavorite, params,
        [weak, bizId](bool& confirmed) {
            if (auto list = weak.lock()) list->handleRemoval(confirmed, bizId);
        },
        [weak, bizId](const KQApiError& error) {
            auto list = weak.lock();
            // A removal replaced by a newer one is not a failure of the service.
            if (!list || error.cancelled()) return;
            if (error.answered()) {
                list->handleRemoval(false, bizId);
                return;
            }
            ToastInfo::showInfo(list->view(), "移除收藏失败", nullptr, true, 2);
        });
}

void KQCollectViewController::handleRemoval(bool removed, const Json& bizId) {
    if (removed) {
        // The favourite is found by its id now: rows may have changed since the tap.
        for (auto it = dataArray.begin(); it != dataArray.end(); ++it) {
            if (favouriteId(*it) == bizId) {
                dataArray.erase(it);
                break;
            }
        }
        if (dataArray.empty()) addCollectErrorViewWithErrorType(ErrorType::NoData);
    } else {
        ToastInfo::showInfo(view(), "移除收藏失败", nullptr, true, 2);
    }
    if (tableView) tableView->reloadData();
}
