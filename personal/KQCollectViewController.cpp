/*
 * Loads one kind of favourites page by page into a table, opens the one that is tapped, and
 * removes favourites in edit mode. collectType, fixed at creation, steers nearly everything: the
 * request, the texts, the cell class, the screen to open and the removal's parameters. Answers are
 * turned into KQFavourite entries in dataArray, from which the table's callbacks read; pageShown
 * and pageFailed then choose between rows and a message view. The listener in d_delegate learns
 * whether there are rows and when a tap ends edit mode. Network callbacks hold the list weakly, so
 * an answer that arrives after the list is gone is dropped.
 */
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
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

constexpr const char* kLoadingText = "正在加载数据...";
constexpr double kFooterEndDelay = 1.0;
// Where a row's panel moves in edit mode, uncovering the delete button at
// the row's left: 68 points for venues and teams, 70 for the others.
double editOffset(unsigned long kind) {
    // The delete button of a league row is 60 wide from the left edge, so a shift of 70 uncovers
    // it fully.
    return kind == KQCollectViewController::Stadiums || kind == KQCollectViewController::Teams ? 68 : 70;
}

// Whether a value holds something: present, not null, not an empty text.
bool hasValue(const Json& value) {
    // Only null and "" count as nothing; a number 0 is a value.
    return !value.is_null() && !(value.is_string() && value.get<std::string>().empty());
}

}  // namespace

KQCollectViewController::KQCollectViewController() = default;
KQCollectViewController::~KQCollectViewController() = default;

// One table for what differs by kind: the request, the key of the data, the word used in the
// texts, and the bizType of a removal. Leagues have no bizType text here, because
// removalParameters sends a number for them. Any other type falls to the teams entry.
KQCollectViewController::Kind KQCollectViewController::kindOf(unsigned long type) {
    switch (type) {
        case Stadiums: return {&kqop::getFavouriteStadiums, "stadiums", "场馆", "0"};
        case Games: return {&kqop::getFavouriteGames, "games", "比赛", "3"};
        case Videos: return {&kqop::getFavouriteClips, "videos", "视频", "2"};
        case Leagues: return {&kqop::getFavouriteLeagues, "leagues", "联赛", nullptr};
        default: return {&kqop::getFavouriteTeams, "teams", "球队", "4"};
    }
}

// The kind's word completes the sentence: for Games this gives "上拉可以加载更多比赛", and noMoreText gives
// "没有更多比赛了".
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
    // A type beyond Teams is held down to Teams, in line with the default branches of the switches
    // below.
    list->collectType = type > Teams ? Teams : type;
    // The host is held weakly, so the list does not keep the screen that shows it alive.
    list->superViewController = std::move(host);
    return list;
}

KQCollectViewController::Ptr KQCollectViewController::self() {
    // Needs the list to be owned by a shared_ptr, which initCollection sees to; a list on the
    // stack could not hand itself out.
    return std::static_pointer_cast<KQCollectViewController>(shared_from_this());
}

void KQCollectViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const auto screen = Device::screenSize();
    isCellCanTouch = true;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    view()->setFrame(Rect(0, 0, screen.width, screen.height - 108));

    // The height of one sample line in the league name's font, measured once and reused by
    // heightForRowAtIndexPath. It has to be known before the table asks for row heights.
    LeagueNameHeight = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                            screen.width - 48, std::string("联赛的名字"))
                           .height;
    dataArray.clear();
    clientId = KQUtility::clientId();
    isEdit = false;

    tableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(tableView);

    setListTable(tableView);
    // The same kPageSize goes into the request in startRequestData; the two must agree, or the
    // paging would misjudge how full a page is.
    auto shape = ListShape::paged(kPageSize, footerPullText(collectType), noMoreText(collectType));
    shape.loadingText = kLoadingText;
    // Videos are the exception: for them an empty page is not taken as the end of the list.
    shape.emptyPageEnds = collectType != Videos;
    shape.footerEndsAfterPull = kFooterEndDelay;
    setShape(shape);
    addPullDownHeader();
    addFooter();

    // Set before the load begins, since startRequestData reads it to decide on the loading view.
    withLoadingView_ = true;
    loadFirstPage();
}

// ---- Loading ------------------------------------------------------------------------------------

void KQCollectViewController::startRequestData(const PageReply& reply) {
    // The first load follows when the view loads.
    if (!isViewLoaded() || !tableView) return;
    // Undoes what a failed or empty load left behind: the message view is taken away and the
    // hidden table shown again.
    removeErrorView();
    tableView->setHidden(false);
    // The loading view appears for a load that asked for it and for each page after the first. A
    // refresh of the first page without the flag shows none. The flag is used up here, so every
    // load that wants the view has to set it again.
    if (withLoadingView_ || !reply.first()) addActivityOnSuperView(view(), view()->bounds());
    withLoadingView_ = false;

    Json params = Json::object();
    params["clientId"] = clientId;
    params["pageIndex"] = std::to_string(reply.page());
    params["pageSize"] = std::to_string(kPageSize);
    // clientId is sent in every case, userId only for a logged-in user. removalParameters follows
    // the same rule, so a removal names the same owner as the load did.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    params["sportType"] = KQUtility::getCurrentSportType();

    if (heaper) heaper->cancelHttp(kqop::getFavouriteGames);
    else heaper = KQHttpHelper::create();
    std::weak_ptr<KQCollectViewController> weak = self();
    // Gives the paging a key for each favourite, made from its id and whichever record it carries.
    // The id comes from favouriteId, the same source that handleRemoval compares with.
    auto take = reply.records(&KQCollectViewController::dataArray, [weak](const KQFavourite& favourite) {
        auto list = weak.lock();
        const std::string id = list ? jsonText(list->favouriteId(favourite)) : std::string();
        if (favourite.record) return idOrContent(id, *favourite.record);
        if (favourite.game) return idOrContent(id, *favourite.game);
        if (favourite.league) return idOrContent(id, *favourite.league);
        return favourite.team ? idOrContent(id, *favourite.team) : id;
    });
    auto failure = reply.failure();
    // `take` and `failure` are captured by value, because the answer arrives after this method has
    // returned.
    heaper->send(
        *kindOf(collectType).operation, params,
        [weak, take, failure](std::shared_ptr<KQFavouritesModel>& answer) {
            auto list = weak.lock();
            if (!list || !answer) return;
            if (auto favourites = list->favouritesIn(*answer)) {
                take(*favourites);
                return;
            }
            // Without the kind's data the rows stay as they are.
            list->withoutData_ = true;
            // An answer came but lacks this kind's data, so it is passed on as a failure.
            // withoutData_ is up only during the call, which lets pageFailed tell this case from a
            // refusal; left up, it would turn a later refusal into the empty view.
            KQApiError error;
            error.kind = KQErrorKind::Malformed;
            failure(error);
            list->withoutData_ = false;
        },
        failure);
}

std::optional<std::vector<std::shared_ptr<KQFavourite>>> KQCollectViewController::favouritesIn(
    const KQFavouritesModel& answer) {
    // No result means that the answer lacks its data, whereas an empty vector is a valid page
    // without records. Venues and teams need the data to be given, games need it to be filled, and
    // videos and leagues are taken as they come.
    if ((collectType == Stadiums || collectType == Teams) && !answer.dataGiven()) return std::nullopt;
    if (collectType == Games && !answer.dataFilled()) return std::nullopt;
    std::vector<std::shared_ptr<KQFavourite>> favourites;
    // The pointer to member lets one lambda fill any field. Each favourite gets exactly one field
    // set and the others stay null. Venues and videos share `record`, so the field alone does not
    // tell the kind; collectType does.
    const auto take = [&favourites](const auto& records, auto KQFavourite::*field) {
        for (const auto& record : records) {
            auto favourite = std::make_shared<KQFavourite>();
            (*favourite).*field = record;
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
    // Names and dates are put into display form once, on arrival, so the cells can show them as
    // they are.
    for (auto& favourite : favourites) {
        if (auto& record = favourite->record) {
            record->setHomeTeamName(KQUtility::getHomeTeamName(record->homeTeamName(), std::string()));
            record->setGuestTeamName(KQUtility::getGuestTeamName(record->guestTeamName(), std::string()));
        } else if (auto& game = favourite->game) {
            if (auto& home = game->homeTeam())
                home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
            if (auto& guest = game->guestTeam())
                guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
        } else if (auto& league = favourite->league) {
            // "2024-05-01 19:30:00" becomes "2024年5月1日", and a date that cannot be read becomes
            // "". The league cell relies on this form when it drops the current year.
            league->setStartDate(getChineseDateStringWithOldDate(league->startDate()).value_or(""));
            league->setEndDate(getChineseDateStringWithOldDate(league->endDate()).value_or(""));
        }
    }
    return favourites;
}

void KQCollectViewController::pageShown(const PageIn& page) {
    // Only an empty first page brings up the empty view; an empty later page leaves the rows
    // alone.
    if (page.first && dataArray.empty()) addCollectErrorViewWithErrorType(ErrorType::NoData);
    tellEmptiness();
}

void KQCollectViewController::pageFailed(const KQApiError& error, bool first) {
    // Splits failures in two: the service answered, or no usable answer came at all. After a plain
    // refusal the listener is not told anything, so its edit button stays as it was.
    if (error.answered()) {
        // A refusal: the load-failed view over an empty first page; an
        // answer without the kind's data: the empty view.
        if (first && dataArray.empty())
            addCollectErrorViewWithErrorType(withoutData_ ? ErrorType::NoData : ErrorType::LoadFailed);
        if (withoutData_) tellEmptiness();
        return;
    }
    // With rows on hand the table stays visible, and a lost connection does not replace them with
    // a message.
    if (dataArray.empty()) {
        tableView->setHidden(true);
        addFailureView(error, view(), view()->bounds(), 70, false, failedText(collectType), kPoorNetworkText);
    }
    tellEmptiness();
}

void KQCollectViewController::tellEmptiness() {
    // Passes true when there are no rows, as there is nothing to edit then.
    if (auto listener = d_delegate.lock()) listener->hiddenEditbutton(dataArray.empty());
}

void KQCollectViewController::addCollectErrorViewWithErrorType(ErrorType type) {
    // Any earlier message goes first, so that two never lie on top of each other. The table stays
    // hidden until startRequestData shows it again.
    removeErrorView();
    tableView->setHidden(true);
    const std::string tip = type == ErrorType::NoData       ? emptyText(collectType)
                            : type == ErrorType::LoadFailed ? failedText(collectType)
                                                            : std::string(kPoorNetworkText);
    addErrorViewWithType(type, view(), view()->bounds(), 70, false, tip);
}

void KQCollectViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    startRequest();
}

void KQCollectViewController::startRequest() {
    // The rows are dropped and the table reloaded before the new load, so no old favourites show
    // while it runs. The flag is set before refreshData, because the load reads it.
    dataArray.clear();
    startOver();
    if (tableView) tableView->reloadData();
    withLoadingView_ = true;
    refreshData();
}

std::optional<std::string> KQCollectViewController::getChineseDateStringWithOldDate(const std::string& text) {
    // The formatters are made on first use and kept, as each league needs them twice.
    if (!dateFormatter1_) dateFormatter1_ = std::make_unique<KQDateFormatter>("yyyy-MM-dd HH:mm:ss");
    if (!dateFormatter2_) dateFormatter2_ = std::make_unique<KQDateFormatter>("yyyy年M月d日");
    auto date = dateFormatter1_->dateFromString(text);
    if (!date) return std::nullopt;
    return dateFormatter2_->stringFromDate(*date);
}

// ---- Rows -----------------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> KQCollectViewController::cellForRowAtIndexPath(TableView* table,
                                                                              const IndexPath& indexPath) {
    // A row past the end, or a null entry, falls back to an empty favourite. The table still gets
    // a cell, just without content.
    const auto row = static_cast<size_t>(indexPath.row);
    const KQFavourite empty;
    const KQFavourite& favourite = row < dataArray.size() && dataArray[row] ? *dataArray[row] : empty;
    // Each branch leaves its cell's button and panel here, so the edit mode handling after the
    // switch is written only once.
    std::shared_ptr<TableViewCell> cell;
    std::shared_ptr<Button> deleteButton;
    std::shared_ptr<View> content;
    switch (collectType) {
        case Stadiums: {
            // Venues, games and teams use the same reuse identifier. The dynamic cast turns a cell
            // of another class into null, and a new one is made.
            auto venue = std::dynamic_pointer_cast<KQStadiumCell>(table->dequeueReusableCell("KQCompetitionViewCell"));
            if (!venue) venue = std::make_shared<KQStadiumCell>(TableViewCellStyle::Default, "KQCompetitionViewCell");
            // A reused cell still carries the views of its former row; they have to go before new
            // ones are built.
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
            // Must run before the button and panel are read on the next line, as each build
            // replaces both.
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
        // A reused button still has the action of its last use. Without this removal the actions
        // would add up, and one tap would ask for several removals.
        deleteButton->removeTarget(this);
        deleteButton->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto list = weak.lock()) list->deleteButtonTapped(sender);
            },
            ControlEventTouchUpInside);
        deleteButton->setHidden(!isEdit);
    }
    if (content) {
        Rect frame = content->frame();
        // The x position is set outright instead of shifted, so a reused cell ends up right
        // whichever mode it was last shown in: a team panel sits at 68 in edit mode and at 0
        // otherwise.
        content->setFrame(Rect(isEdit ? editOffset(collectType) : 0, frame.y(), frame.width(), frame.height()));
    }
    return cell;
}

std::optional<double> KQCollectViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    switch (collectType) {
        case Games: {
            const auto row = static_cast<size_t>(indexPath.row);
            const auto game = row < dataArray.size() && dataArray[row] ? dataArray[row]->game : nullptr;
            // A game without a league name is 93 points high. With one it is 107 plus the measured
            // line, for example 124 for a line of 17.
            if (!game || !KQCompetitionViewCell::hasLeagueName(*game)) return 43.0 + 2 * 25;
            return 57.0 + 2 * 25 + LeagueNameHeight;
        }
        // Scales with the screen: 114 at a width of 375, about 125.9 at 414.
        case Videos: return Device::screenSize().width / 375 * 114;
        case Teams: return 80.0;
        // Venues and leagues. The value equals KQCollectLeagueCell::kRowHeight and has to follow
        // it if that changes.
        default: return 114.0;
    }
}

std::shared_ptr<ViewController> KQCollectViewController::viewController() {
    return KQUtility::getSuperViewControllerFrom(self());
}

void KQCollectViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // A tap in edit mode ends the mode and tells the listener, then goes on to open the favourite
    // as usual.
    if (isEdit) {
        isEdit = false;
        tableView->reloadData();
        if (auto listener = d_delegate.lock()) listener->deleteCell();
    }
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size() || !dataArray[row]) return;
    // A copy, so that opening works on this favourite even if the list changes meanwhile.
    const KQFavourite favourite = *dataArray[row];
    if (collectType == Games) {
        competitionModel = favourite.game;
        if (!isCellCanTouch) return;  // a game is opening: this tap does nothing
    }
    openFavourite(favourite);
    if (table) table->deselectRowAtIndexPath(indexPath, false);
}

void KQCollectViewController::openFavourite(const KQFavourite& favourite) {
    auto host = superViewController.lock();
    // Does nothing when the host is gone or has no navigation stack, so the callers need no check
    // of their own.
    auto push = [](const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& page) {
        if (auto* stack = from ? from->navigationController() : nullptr) stack->pushViewController(page, true);
    };
    switch (collectType) {
        case Stadiums: {
            if (!favourite.record) return;
            auto& maker = KQShellScreens::stadiumDetail();
            auto page = maker ? maker(favourite.record, favourite.record->ID(), favourite.record->name())
                              : KQShellScreens::missingScreen();
            // The page name is given only to a page the maker built, not to the substitute screen.
            if (auto& named = KQShellScreens::stadiumDetailPageName(); named && maker) named(page, "favorite");
            push(host, page);
            break;
        }
        case Games: {
            if (!favourite.game) return;
            // Taps on game rows are ignored from here until the page has been pushed. The other
            // kinds do not use this lock.
            isCellCanTouch = false;
            std::shared_ptr<ViewController> page;
            // A game marked as deleted has no detail to show and opens the no-data screen instead.
            if (favourite.game->isDel() == "1") {
                page = std::make_shared<KQNoDataViewController>();
            } else {
                auto& maker = KQShellScreens::competitionDetail();
                page = maker ? maker(favourite.game, false, 0) : KQShellScreens::missingScreen();
            }
            // Games are pushed from the controller found through viewController(), the other kinds
            // from the host given at creation.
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
            // The checker is kept in a member so that it outlives this method. Its callback may
            // run later, and therefore holds the host weakly and owns the video.
            checkNetForMediaPlayer = KQCheckNetForMediaPlay::initWith([weakHost, video, push] {
                auto presenter = weakHost.lock();
                if (!presenter) return;
                auto& maker = KQShellScreens::videoPlayer();
                if (!maker) {
                    push(presenter, KQShellScreens::missingScreen());
                    return;
                }
                auto player = maker(video, KQShellScreens::VideoPlayerMode::Favourite, [](const std::string&, bool) {});
                KQShellScreens::presentReplayPlayer(presenter, player);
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
    // Only the flag changes here; the reload makes cellForRowAtIndexPath move the panels and show
    // the buttons. Set before the view has loaded, the flag is lost, as viewDidLoad clears it.
    isEdit = editing;
    if (tableView) tableView->reloadData();
}

// The one source of a favourite's id: for the paging key, for the bizId of a removal, and for
// finding the entry again once the removal is confirmed. A favourite without its record gives a
// null value.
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
    // A video or league without an id yields no parameters, and removeFavouriteInRow then sends
    // nothing.
    if ((collectType == Videos || collectType == Leagues) && !hasValue(bizId)) return std::nullopt;
    Json params = Json::object();
    params["bizId"] = bizId;
    // A number here, while the other kinds send text. kindOf holds a null pointer for leagues,
    // which must not reach the Json value.
    if (collectType == Leagues) params["bizType"] = 5;
    else params["bizType"] = kindOf(collectType).bizType;
    params["clientId"] = clientId;
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

namespace {
// The row a view lies in.
const TableViewCell* cellOf(const View* view) {
    // Climbs from the view itself towards the root and stops at the first cell. A view outside any
    // row gives null, which removeFavouriteInRow ignores.
    while (view) {
        if (auto* cell = dynamic_cast<const TableViewCell*>(view)) return cell;
        view = view->superview().get();
    }
    return nullptr;
}
}  // namespace

void KQCollectViewController::deleteButtonTapped(const View* sender) {
    // Each branch finds the sender's row and ends in removeFavouriteInRow with the matching kind.
    switch (collectType) {
        case Stadiums: deleteCollectedStadium(sender); break;
        case Games: deleteCollectedCompetition(sender); break;
        case Videos: deleteCollectedVideo(sender); break;
        case Leagues: deleteCollectedLeagueMatch(sender); break;
        default: deleteCollectedTeam(sender); break;
    }
}

void KQCollectViewController::deleteCollectedStadium(const View* sender) { deleteCollectStadium(cellOf(sender)); }
void KQCollectViewController::deleteCollectedCompetition(const View* sender) { deleteCollect(cellOf(sender)); }
void KQCollectViewController::deleteCollectedVideo(const View* sender) { deleteWonderfulVideo(cellOf(sender)); }
void KQCollectViewController::deleteCollectedLeagueMatch(const View* sender) {
    deleteCollectLeagueMatch(cellOf(sender));
}
void KQCollectViewController::deleteCollectedTeam(const View* sender) { deleteTeam(cellOf(sender)); }

void KQCollectViewController::deleteCollectStadium(const TableViewCell* cell) { removeFavouriteInRow(cell, Stadiums); }
void KQCollectViewController::deleteCollect(const TableViewCell* cell) { removeFavouriteInRow(cell, Games); }
void KQCollectViewController::deleteWonderfulVideo(const TableViewCell* cell) { removeFavouriteInRow(cell, Videos); }
void KQCollectViewController::deleteCollectLeagueMatch(const TableViewCell* cell) {
    removeFavouriteInRow(cell, Leagues);
}
void KQCollectViewController::deleteTeam(const TableViewCell* cell) { removeFavouriteInRow(cell, Teams); }

void KQCollectViewController::removeFavouriteInRow(const TableViewCell* cell, CollectType kind) {
    // Checked before anything else, so without a network the user gets the alert and no request is
    // sent.
    if (Reachability::localWiFi().currentStatus() == 0) {
        VNAlertView::showAlertWithTitle("", "当前没有网络", std::string("知道了"), view(), nullptr);
        return;
    }
    // The rows hold favourites of the list's kind: another kind's removal
    // would read the wrong record.
    if (kind != collectType || !tableView || !cell) return;
    // The row is looked up at the time of the tap, because earlier removals may have moved the
    // cell since it was filled. The bounds check covers a table that is behind dataArray.
    auto indexPath = tableView->indexPathForCell(cell);
    if (!indexPath || indexPath->row < 0 || static_cast<size_t>(indexPath->row) >= dataArray.size()) return;
    const auto& favourite = dataArray[static_cast<size_t>(indexPath->row)];
    if (!favourite) return;
    if (auto params = removalParameters(*favourite)) removeCollect(favouriteId(*favourite), *params);
}

void KQCollectViewController::removeCollect(const Json& bizId, const Json& params) {
    // Removals use a helper of their own, apart from the one whose requests startRequestData
    // cancels.
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    std::weak_ptr<KQCollectViewController> weak = self();
    collectHelper->send(
        kqop::removeBizFavorite, params,
        [weak, bizId](bool& confirmed) {
            // The row goes only now, after the service has confirmed; until then the list is
            // unchanged. The id travels with the callback instead of a row number.
            if (auto list = weak.lock()) list->handleRemoval(confirmed, bizId);
        },
        [weak, bizId](const KQApiError& error) {
            auto list = weak.lock();
            // A removal replaced by a newer one is not a failure of the service.
            if (!list || error.cancelled()) return;
            // A refusal takes the same path as an unconfirmed removal, with toast and reload. When
            // no answer came, only the toast is shown.
            if (error.answered()) {
                list->handleRemoval(false, bizId);
                return;
            }
            ToastInfo::showInfo(list->view(), "移除收藏失败");
        });
}

void KQCollectViewController::handleRemoval(bool removed, const Json& bizId) {
    if (removed) {
        // The favourite is found by its id now: rows may have changed since the tap.
        for (auto it = dataArray.begin(); it != dataArray.end(); ++it) {
            // Erasing invalidates the iterator, so the loop must end at once. If a reload has
            // already dropped the favourite, nothing matches and nothing is erased.
            if (*it && favouriteId(**it) == bizId) {
                dataArray.erase(it);
                break;
            }
        }
        // Removing the last favourite brings up the same view as an empty first page.
        if (dataArray.empty()) addCollectErrorViewWithErrorType(ErrorType::NoData);
    } else {
        ToastInfo::showInfo(view(), "移除收藏失败");
    }
    if (tableView) tableView->reloadData();
}
