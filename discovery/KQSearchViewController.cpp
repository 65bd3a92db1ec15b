/*
 * Shows one kind of search record in a table and fetches further pages on request. searchType
 * selects the operation, the end-of-list rule, the row's height and cell and the target of a tap,
 * while dataArray holds the rows they work on. initWithSearchType fills both, viewDidLoad builds
 * the table and footer from them, and later pages run through startRequestData and getRequestData,
 * whose answer becomes records for the base list. Taps lead to screens made by the shell's makers,
 * shown through the host controller that is held weakly.
 */
#include "discovery/KQSearchViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQSearchResultModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "shell/KQShellScreens.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "rows/venues/KQStadiumCell.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using namespace discovery;

namespace {
const char* const kGameCell = "searchGameCell";
const char* const kLeagueCell = "searchLeagueCell";
const char* const kVideoCell = "searchVideoCell";
const char* const kTeamCell = "searchTeamCell";
const char* const kStadiumCell = "searchStadiumCell";
// The records a page holds at most; fewer (by each kind's rule) end the list.
constexpr size_t kSearchPageSize = 20;

// Gives null for a row outside the records, for a record of another type and for an empty pointer,
// so callers need just one check. The range test matters because the table may ask with a row that
// dataArray no longer has.
template <typename T>
std::shared_ptr<T> recordAs(const SearchRecords& records, int row) {
    if (row < 0 || row >= static_cast<int>(records.size())) return nullptr;
    const auto* held = std::get_if<std::shared_ptr<T>>(&records[static_cast<size_t>(row)]);
    return held ? *held : nullptr;
}

// A found record's key: the id of its game, league, team, video or venue.
std::string recordKey(const KQCompetitionModel& game) { return game.gameId(); }
std::string recordKey(const KQLeagueModel& league) { return league.leagueId(); }
std::string recordKey(const KQTeamProfileModel& team) { return team.teamId(); }
std::string recordKey(const Model& videoOrVenue) { return videoOrVenue.ID(); }
// The type held in the variant picks the recordKey overload. A null record gets an empty key
// instead of being dereferenced.
std::string keyOf(const SearchRecord& record) {
    return std::visit(
        [](const auto& held) {
            return held ? KQListViewController::idOrContent(recordKey(*held), *held) : std::string();
        },
        record);
}
// Keeps one key per record in the records' order, empty keys included.
std::vector<std::string> keysOf(const SearchRecords& records) {
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(keyOf(record));
    return keys;
}

Color grey(int level) { return Color(level / 255.0, level / 255.0, level / 255.0, 1); }

// The league row while the personal folder's row is not installed: the
// league's name and its dates.
std::shared_ptr<TableViewCell> plainLeagueRow(TableView& table, const KQLeagueModel& league) {
    auto cell = table.dequeueReusableCell(kLeagueCell);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, kLeagueCell);
    if (cell->textLabel()) cell->textLabel()->setText(league.leagueName());
    // Records that came through getRequestData already have their dates rewritten, so the line
    // reads like "2024年3月5日-2024年6月1日". A date that could not be read leaves its side of the dash
    // empty.
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(league.startDate() + "-" + league.endDate());
    return cell;
}
}  // namespace

KQSearchViewController::Ptr KQSearchViewController::initWithSearchType(
    int searchType, const std::string& searchString, const SearchRecords& dataArray,
    const std::shared_ptr<ViewController>& superViewController) {
    auto list = std::make_shared<KQSearchViewController>();
    list->searchType = searchType;
    list->searchString_ = searchString;
    list->dataArray = dataArray;
    // Held weakly, so a host that keeps this list does not form an ownership cycle with it. Each
    // use has to lock it and cope with a host that is gone.
    list->superViewController_ = superViewController;
    list->startAfterHandedPage(keysOf(dataArray));
    return list;
}

// Needs a shared_ptr that already owns the list, as initWithSearchType provides; it cannot be
// called from a constructor.
KQSearchViewController::Ptr KQSearchViewController::self() {
    return std::static_pointer_cast<KQSearchViewController>(shared_from_this());
}

void KQSearchViewController::viewDidLoad() {
    KQListViewController::viewDidLoad();
    const Size2 screen = Device::screenSize();
    view()->setBackgroundColor(grey(238));
    view()->setFrame(Rect(0, 0, screen.width, screen.height - 108));
    // Measured once from a short sample, so it stands for one line of text. A long league name
    // does not make its row taller.
    leagueNameHeight_ = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                             screen.width - 48, std::string("联赛的名字"))
                            .height;
    // Taken again from the rows as they are now, since dataArray is public and may have been set
    // after initWithSearchType.
    startAfterHandedPage(keysOf(dataArray));

    if (tableView_) tableView_->removeFromSuperview();
    tableView_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clear());
    auto me = self();
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    // Only the game cell is registered. The other kinds make their own cell in
    // cellForRowAtIndexPath when the table has none to reuse.
    KQCompetitionViewCell::registerIn(*tableView_, kGameCell);
    view()->addSubview(tableView_);
    setListTable(tableView_);
    // The footer's texts are fixed here from searchType, so the kind must be set before the view
    // loads.
    auto shape = ListShape::paged(kSearchPageSize, footerPullText(searchType), footerNoMoreText(searchType));
    shape.loadingText.clear();
    shape.footerEndsAfterPull = 1.0;
    // An empty page moves on too (each kind's own rule says when it ends).
    shape.emptyPageCounts = true;
    setShape(shape);
    addFooter();
}

// ------------------------------------------------------------------ paging

Json KQSearchViewController::requestParameters(long long pageIndex) const {
    // The page number is sent as text and the page size as a number: page 2 goes out as "2" with
    // 20.
    return {{"keyword", searchString_},
            {"sportType", KQUtility::getCurrentSportType()},
            {"pageIndex", std::to_string(pageIndex)},
            {"pageSize", static_cast<int>(kSearchPageSize)}};
}

void KQSearchViewController::startRequestData(const PageReply& reply) {
    getRequestData(*searchKind(searchType).operation, requestParameters(reply.page()), reply);
}

void KQSearchViewController::getRequestData(const SearchOperation& operation, const Json& dict,
                                            const PageReply& reply) {
    // The first request has nothing to cancel and just creates the helper, which later requests
    // use again.
    if (helper_) helper_->cancelHttp(kqop::searchIndex);
    else helper_ = KQHttpHelper::create();
    // Copied because searchType is public and may change before the answer arrives; the answer
    // must be read as the kind that was asked for.
    const int type = searchType;
    auto take = reply.recordsWithEnd(&KQSearchViewController::dataArray, keyOf);
    helper_->send(
        operation, dict,
        [take, type](std::shared_ptr<KQSearchResultModel>& found) {
            // An answer without data gives no records, and isLastPage is false for it with each
            // kind, so it does not end the list.
            SearchRecords records;
            if (found) records = searchRecords(type, *found, &KQSearchViewController::getChineseDateStringWithOldDate);
            take(records, isLastPage(type, found.get()));
        },
        reply.failure());
}

void KQSearchViewController::pageFailed(const KQApiError&, bool) {
    // The message goes on the host's view, not on this list's; without a host it is dropped.
    if (auto host = superViewController_.lock()) ToastInfo::showInfo(host->view(), "无法加载更多", true, 2);
}

// A full page of 20 never ends the list, and a page with 1 to 19 records normally does. The kinds
// differ on a page with none: for videos it does not end the list, for teams and venues it does as
// long as there is a data object, for leagues only if the answer has a league list, and for games
// only if the result as a whole is not empty. So 7 videos end the list, but 0 videos leave it
// open.
bool KQSearchViewController::isLastPage(int type, const KQSearchResultModel* found) {
    const size_t count = found ? foundCount(type, *found) : 0;
    switch (type) {
        case kGames: return found && !found->isEmpty() && count < kSearchPageSize;
        case kLeagues: return found && found->hasLeagueList() && count < kSearchPageSize;
        case kVideos: return count > 0 && count < kSearchPageSize;
        default: return found && count < kSearchPageSize;
    }
}

// ------------------------------------------------------------------ rows

int KQSearchViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray.size()); }

// These heights must fit what the cells draw. A game row without a league name is 43 + 50 = 93
// high; with one, and a measured name height of 17, it is 57 + 50 + 17 = 124.
std::optional<double> KQSearchViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    switch (searchType) {
        case kGames: {
            auto game = recordAs<KQCompetitionModel>(dataArray, indexPath.row);
            if (game && KQCompetitionViewCell::hasLeagueName(*game)) return 57 + 2 * 25 + leagueNameHeight_;
            return 43 + 2 * 25;
        }
        // Scaled from a row of 114 on a screen 375 wide, so the proportions hold: a width of 414
        // gives about 125.9.
        case kVideos: return Device::screenSize().width / 375.0 * 114;
        case kTeams: return 80;
        default: return 114;
    }
}

std::shared_ptr<TableViewCell> KQSearchViewController::cellForRowAtIndexPath(TableView* table,
                                                                             const IndexPath& indexPath) {
    const int row = indexPath.row;
    switch (searchType) {
        case kGames: {
            auto cell = KQCompetitionViewCell::dequeue(*table, kGameCell, indexPath);
            // If the record is missing, the cell is still returned, as the table needs one for
            // each row it asks about.
            if (auto game = recordAs<KQCompetitionModel>(dataArray, row))
                cell->creatViewWithCompetitionModel(game, 3, true);
            return cell;
        }
        case kLeagues: {
            auto league = recordAs<KQLeagueModel>(dataArray, row);
            // Made anew and not taken from the table, so no earlier league's text can show in it.
            if (!league) return std::make_shared<TableViewCell>(TableViewCellStyle::Default, kLeagueCell);
            if (auto& maker = KQShellScreens::collectLeagueRow()) return maker(*table, kLeagueCell, league);
            return plainLeagueRow(*table, *league);
        }
        case kVideos: {
            // The cast gives null both when there is nothing to reuse and when the cell is of
            // another class; the next line covers both.
            auto cell = std::dynamic_pointer_cast<KQWonderfullVideoCell>(table->dequeueReusableCell(kVideoCell));
            if (!cell) cell = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, kVideoCell);
            if (auto video = recordAs<Model>(dataArray, row)) cell->creatContentView(video, 2);
            return cell;
        }
        case kTeams: {
            auto cell = std::dynamic_pointer_cast<KQTeamTableViewCell>(table->dequeueReusableCell(kTeamCell));
            if (!cell) cell = std::make_shared<KQTeamTableViewCell>(kTeamCell);
            // Runs before the record is looked up, so a reused cell is cleared even when the row
            // has no team.
            cell->removeView();
            if (auto team = recordAs<KQTeamProfileModel>(dataArray, row)) cell->creatContentView(*team, 2);
            cell->setBackgroundColor(grey(235));
            return cell;
        }
        default: {
            auto cell = std::dynamic_pointer_cast<KQStadiumCell>(table->dequeueReusableCell(kStadiumCell));
            if (!cell) cell = std::make_shared<KQStadiumCell>(TableViewCellStyle::Default, kStadiumCell);
            cell->removeView();
            if (auto venue = recordAs<Model>(dataArray, row)) {
                cell->creatContentModel(venue, true, 1);
                // Has to follow creatContentModel, which fills the cell; the label is checked
                // because it may not be there.
                if (cell->cityNameLabel) cell->cityNameLabel->setHidden(false);
            }
            return cell;
        }
    }
}

// ------------------------------------------------------------------ taps

void KQSearchViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // Done before anything opens, so the row is not still highlighted when the user comes back.
    table->deselectRowAtIndexPath(indexPath, false);
    auto host = superViewController_.lock();
    auto* nav = host ? host->navigationController() : nullptr;
    const int row = indexPath.row;
    // Does nothing without a host, a navigation controller or a screen. It holds nav as a raw
    // pointer, so it must not be kept beyond this call; host stays locked until the method
    // returns.
    auto push = [nav](const std::shared_ptr<ViewController>& screen) {
        if (nav && screen) nav->pushViewController(screen, true);
    };
    switch (searchType) {
        case kGames:
            if (auto game = recordAs<KQCompetitionModel>(dataArray, row)) pushCompetitionToDetail(game);
            return;
        case kLeagues: {
            auto league = recordAs<KQLeagueModel>(dataArray, row);
            if (!league) return;
            auto& maker = KQShellScreens::leagueDetail();
            // Where the shell has no maker set, the tap still leads somewhere: the missing screen.
            // Teams and venues follow the same pattern.
            push(maker ? maker(league) : KQShellScreens::missingScreen());
            return;
        }
        case kVideos:
            if (auto video = recordAs<Model>(dataArray, row)) openVideo(video);
            return;
        case kTeams: {
            auto team = recordAs<KQTeamProfileModel>(dataArray, row);
            if (!team) return;
            auto& maker = KQShellScreens::teamDetail();
            push(maker ? maker(team->teamId(), false) : KQShellScreens::missingScreen());
            return;
        }
        default: {
            auto venue = recordAs<Model>(dataArray, row);
            if (!venue) return;
            auto& maker = KQShellScreens::stadiumDetail();
            push(maker ? maker(venue, venue->ID(), venue->name()) : KQShellScreens::missingScreen());
            return;
        }
    }
}

// Static, so that getRequestData can pass it to searchRecords as a plain function pointer.
std::string KQSearchViewController::getChineseDateStringWithOldDate(const std::string& oldDate) {
    return chineseDate(oldDate);
}

void KQSearchViewController::pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game) {
    if (!game) return;
    // The mark is text, and only exactly "1" counts as deleted. It is tested first, so a deleted
    // game never reaches the maker of the game page.
    if (game->isDel() == "1") {
        pushToNoDataViewController();
        return;
    }
    auto host = superViewController_.lock();
    auto* nav = host ? host->navigationController() : nullptr;
    if (!nav) return;
    auto& maker = KQShellScreens::competitionDetail();
    nav->pushViewController(maker ? maker(game, false, 0) : KQShellScreens::missingScreen(), true);
}

void KQSearchViewController::pushToNoDataViewController() {
    auto host = superViewController_.lock();
    if (auto* nav = host ? host->navigationController() : nullptr)
        nav->pushViewController(KQShellScreens::missingScreen(), true);
}

// The gate decides when the callback runs, so it is kept in a member to outlive this call; another
// tap replaces it. The callback holds the list weakly, because a strong pointer could keep the
// list alive through its own gate. The video is held strongly, so it is still there if dataArray
// changes meanwhile.
void KQSearchViewController::openVideo(const std::shared_ptr<Model>& video) {
    std::weak_ptr<KQSearchViewController> weak = self();
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak, video] {
        auto me = weak.lock();
        if (!me) return;
        auto& maker = KQShellScreens::videoPlayer();
        auto player = maker ? maker(video, KQShellScreens::VideoPlayerMode::Search, nullptr)
                            : KQShellScreens::missingScreen();
        // The controller found from the list itself comes first; the host given at creation is the
        // fallback.
        auto host = KQUtility::getSuperViewControllerFrom(me);
        if (!host) host = me->superViewController_.lock();
        KQShellScreens::presentReplayPlayer(host, player);
    });
}
