/*
 * Runs the teams tab, which shows a team's page, a no-team page or a notice for other sports. Each
 * appearance syncs the sport and, unless it is "other", requests the record of teamId_; the answer
 * fills the shared team fields first, then refreshes the page in place or builds the fitting one.
 * teamId_ carries the choice from one request to the next: picking or creating a team changes it
 * and the stored id, and the next appearance loads that team. Rows, section headers and pushed
 * screens read the same fields, so these have to be set before views reload.
 */
#include "teams/KQHomeTeamsViewController.h"

#include <algorithm>
#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerTeamsAndRecordModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "teams/KQHomeTeamsHeader.h"
#include "teams/KQNoHomeTeamCompetitionCountLabel.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamRecordCell.h"
#include "teams/KQTeamVideosCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/KQFailView.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using kqteams::grey;

namespace {
// Names under which the chosen team is stored on the device, one per sport; renaming one loses the
// user's stored choice.
const char* kBasketballKey = "homeTeam_Id_Basketball";
const char* kFootballKey = "homeTeam_Id_Football";
const char* kCellId = "homeTeamCell";
}  // namespace

double KQHomeTeamsViewController::screenW() { return Device::screenSize().width; }
double KQHomeTeamsViewController::screenH() { return Device::screenSize().height; }

std::shared_ptr<KQHomeTeamsViewController> KQHomeTeamsViewController::init() {
    return std::make_shared<KQHomeTeamsViewController>();
}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the object, so tabs are made
// through init() and self() can't be used in a constructor.
std::shared_ptr<KQHomeTeamsViewController> KQHomeTeamsViewController::self() {
    return std::static_pointer_cast<KQHomeTeamsViewController>(shared_from_this());
}

// ---- Life cycle ---------------------------------------------------------------------

void KQHomeTeamsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    bgImageView_ = std::make_shared<ImageView>(Rect(0, 0, screenW(), screenH()));
    bgImageView_->setImage(Image::named("bg.png"));
    view()->addSubview(bgImageView_);
    // Sport first, since getTeamId picks the storage key by it. No request starts here;
    // viewWillAppear, which follows the loading, sends it.
    sportType_ = KQUtility::getCurrentSportType();
    teamId_ = getTeamId();
    isFavorite_ = false;
    scheduleGameCount = 0;
    // Indexed by table section, 0 to 4; the order has to match the cases in the table methods and
    // in headerPressed.
    sectionTitle = {"比赛日程", "球队战绩", "球队视频", "球队球员", "球队资料"};
    gameModelArray_.clear();
}

// Runs on return from a pushed or presented screen too, which is how a team picked in the switcher
// or just created gets loaded. When the sport has changed, the id is read again, so that one
// sport's team isn't requested under another.
void KQHomeTeamsViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_channel");
    const std::string current = KQUtility::getCurrentSportType();
    if (current != sportType_) {
        sportType_ = current;
        teamId_ = getTeamId();
    }
    if (sportType_ == "other") {
        removeSubViews();
        createOtherSportTypeView();
    } else {
        getPlayerTeamsAndTeamRecordIndexWithTeamId(teamId_);
    }
}

void KQHomeTeamsViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // The menu and its cover lie on the tab's view and would still be there on return.
    removePopImageView();
}

void KQHomeTeamsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_info");
    KQUtility::pageStatisticsEndLogPageView("team_channel");
    if (collectHelper_) {
        collectHelper_->cancelHttp(kqop::addBizFavorite);
        collectHelper_->cancelHttp(kqop::removeBizFavorite);
    }
}

// ---- Home team per sport ------------------------------------------------------------

std::string KQHomeTeamsViewController::getTeamId() const {
    // Every sport but basketball falls to the football key, here and in saveLastSelectedTeam; the
    // two have to choose alike.
    return UserDefaults::standard().string(sportType_ == "basketball" ? kBasketballKey : kFootballKey);
}

void KQHomeTeamsViewController::saveLastSelectedTeam(const std::string& id) {
    const char* key = sportType_ == "basketball" ? kBasketballKey : kFootballKey;
    auto& defaults = UserDefaults::standard();
    defaults.remove(key);
    defaults.setString(key, id);
    defaults.synchronize();
}

// Records the choice without loading it. The page keeps showing the old team until the next
// viewWillAppear requests teamId_.
void KQHomeTeamsViewController::didTeamSelected(const std::string& id) {
    teamId_ = id;
    saveLastSelectedTeam(id);
}

// ---- Request ---------------------------------------------------------------------------

void KQHomeTeamsViewController::getPlayerTeamsAndTeamRecordIndexWithTeamId(const std::string& id) {
    addActivityOnSuperView(view(), Rect(0, 64, screenW(), screenH() - 64 - 50));
    // The helper is kept so that a new request can cancel the last one; otherwise an older answer
    // could arrive late and replace the newer team.
    if (!playerTeamHelper) playerTeamHelper = KQHttpHelper::create();
    else playerTeamHelper->cancelHttp(kqop::getPlayerTeamsAndTeamRecordIndex);
    Json params = {{"userId", KQUtility::userId()},
                   {"sportType", KQUtility::getCurrentSportType()},
                   {"pageSize", "20"},
                   {"pageIndex", "1"}};
    // With no stored team the field is left out and the server's answer names the team, which
    // dispatchResponseData then takes over.
    if (!id.empty()) params["teamId"] = id;
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    playerTeamHelper->send(
        kqop::getPlayerTeamsAndTeamRecordIndex, params,
        [weak](std::shared_ptr<KQPlayerTeamsAndRecordModel>& record) {
            auto tab = weak.lock();
            if (!tab) return;
            // An answer without data is no answer.
            if (record) tab->dispatchResponseData(*record);
            else tab->showNoTeamAfterFailure();
            // Comes last, because removeSubViews, which the calls above may run, puts up an
            // activity view of its own.
            tab->removeActivityView();
        },
        [weak](const KQApiError& error) {
            auto tab = weak.lock();
            // A request replaced by a newer one: the newer one answers.
            if (!tab || error.cancelled()) return;
            tab->showNoTeamAfterFailure();
            tab->removeActivityView();
        });
}

// The title label and gamesCount_ are dealt with in this order because constructTitleInterface
// creates the label hidden and createNoTeamView reads the count. The "--" stays until an answer
// without teams brings a number. teamDict_ keeps the last team as well.
void KQHomeTeamsViewController::showNoTeamAfterFailure() {
    // The team shown last stays the tab's team: the next appearance asks
    // for it again.
    removeSubViews();
    constructTitleInterface();
    titleLabel_->setHidden(false);
    gamesCount_ = "--";
    createNoTeamView();
}

void KQHomeTeamsViewController::clearShownTeam() {
    // An answer without a team of the sport: the manager's right and the
    // team's record go; the id stays the one the next request sends, and the
    // stored home-team ids stay.
    teamName_.clear();
    teamDict_ = KQTeamProfileModel();
    isManager_ = false;
    teamsArray.clear();
    teamsCount_ = 0;
    recordIndexModel_.reset();
    gameModelArray_.clear();
    playerModelArray.clear();
    scheduleGameCount = 0;
}

// The list of teams decides which page appears. With teams, the fields are taken from the record
// index and the team page is reloaded; without, the team's data is cleared and just the count of
// games is kept. The stored home-team id isn't written in either case.
void KQHomeTeamsViewController::dispatchResponseData(const KQPlayerTeamsAndRecordModel& data) {
    const auto& teams = data.teams();
    if (!teams.empty()) {
        teamsArray = teams;
        teamsCount_ = static_cast<long long>(teams.size());
        recordIndexModel_ = data.teamRecordIndex();
        // An empty index replaces a missing one, so the lines below can read it without tests.
        if (!recordIndexModel_) recordIndexModel_ = std::make_shared<KQTeamRecordIndexModel>();
        // Has to stand before the next line, which overwrites the old team it compares with.
        // reloadHomeTeamView uses the result to choose between the top of the list and its old
        // position.
        anotherTeam_ = recordIndexModel_->team().teamId() != teamDict_.teamId();
        teamDict_ = recordIndexModel_->team();
        gameModelArray_ = recordIndexModel_->games();
        // Unfinished and finished games together: 3 and 5 give 8, shown as "8场" in the first
        // section's header.
        scheduleGameCount = platform::addClamped(jsonInt(recordIndexModel_->gamesCountUnEnd()),
                                                 jsonInt(recordIndexModel_->gamesCountEnd()));
        teamName_ = teamDict_.sentName();
        playerModelArray = recordIndexModel_->players();
        isManager_ = teamDict_.isManager();
        teamId_ = teamDict_.teamId();
        reloadHomeTeamView();
    } else {
        gamesCount_ = data.gamesCount();
        clearShownTeam();
        reloadNoTeamView();
    }
}

// ---- View states --------------------------------------------------------------------

void KQHomeTeamsViewController::removeSubViews() {
    // Clears the pointers as well as the views, because reloadHomeTeamView and reloadNoTeamView
    // test them to learn which page is up. A pointer left set would make them update a view that's
    // no longer on screen. bgImageView_ stays, as it serves all the pages.
    addActivityOnSuperView(view(), Rect(0, 64, screenW(), screenH() - 64));
    if (noTeamBgView_) noTeamBgView_->removeFromSuperview();
    if (tableView_) tableView_->removeFromSuperview();
    header_.remove();
    if (titleBgView_) titleBgView_->removeFromSuperview();
    noTeamBgView_.reset();
    noTeamImage.reset();
    competitionCountLabel_.reset();
    tableView_.reset();
    titleBgView_.reset();
    titleLabel_.reset();
    manageTeamButton_.reset();
}

// A standing table is refreshed in place. Otherwise the page is built from the back to the front:
// table, header, title bar, so that the list scrolls beneath the header and the bar's button stays
// reachable.
void KQHomeTeamsViewController::reloadHomeTeamView() {
    if (tableView_) {
        tableView_->reloadData();
        // Another team (chosen in the switcher, just created, the other
        // sport's) opens at its top; the same team shown again (back from a
        // screen it opened) stays where the list was.
        if (anotherTeam_) tableView_->setContentOffset(Point(0, -tableView_->contentInset().top));
        reloadHeadView();
        checkIsTeamFavorited();
        return;
    }
    removeSubViews();
    initTableView();
    constructHeadView();
    checkIsTeamFavorited();
    constructTitleInterface();
    titleLabel_->setHidden(true);
    header_.showButtons();
}

// If the no-team page is already up, even after a failed request, just its count changes.
// Otherwise the title bar comes first, because createNoTeamView puts its page underneath it.
void KQHomeTeamsViewController::reloadNoTeamView() {
    if (noTeamBgView_ && competitionCountLabel_) {
        competitionCountLabel_->setText(gamesCount_);
        return;
    }
    removeSubViews();
    constructTitleInterface();
    titleLabel_->setHidden(false);
    createNoTeamView();
}

void KQHomeTeamsViewController::createOtherSportTypeView() {
    createTitleBgView();
    addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 64, screenW(), screenH() - 64), 70, true,
                         "抱歉，其它运动类型的球队功能尚未开通");
}

// ---- Table ---------------------------------------------------------------------------

void KQHomeTeamsViewController::initTableView() {
    tableView_ = std::make_shared<TableView>(Rect(0, 0, screenW(), screenH()), TableViewStyle::Grouped);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The top inset leaves room for the header, so the list rests at offset -210, the value
    // collapse treats as unscrolled. The table fills the screen and rows pass under the header;
    // the lower 50 keeps the last rows clear of the bottom edge.
    tableView_->setContentInset(EdgeInsets(210, 0, 50, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(210, 0, 50, 0));
    tableView_->setContentOffset(Point(0, -210));
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(tableView_);
}

std::shared_ptr<TableViewCell> KQHomeTeamsViewController::cellForRowAtIndexPath(TableView*, const IndexPath& ip) {
    // Empty totals for the time when no record index is held, so the record row can be drawn
    // without a null test.
    const KQTeamTotalsModel noRecord;
    switch (ip.section) {
        case 0: {
            auto cell = std::make_shared<KQCompetitionScheduleTableViewCell>(TableViewCellStyle::Default, kCellId);
            cell->setBackgroundColor(Color::clear());
            if (!gameModelArray_.empty()) cell->creatViewWithCompetitionModel(gameModelArray_.front(), 0);
            else cell->createNoDataView(0);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        case 1: {
            auto cell = std::make_shared<KQTeamRecordCell>();
            const KQTeamTotalsModel& record = recordIndexModel_ ? recordIndexModel_->teamRecordSum() : noRecord;
            if (sportType_ == "basketball") cell->createBasketballRecord(record, 0);
            else cell->createFootballRecord(record, 0);
            return cell;
        }
        case 2: {
            auto cell = std::make_shared<KQTeamVideosCell>();
            cell->superViewController = self();
            cell->teamId = teamId_;
            cell->setUserInteractionEnabled(true);
            cell->createContentView(recordIndexModel_ ? recordIndexModel_->wrappers() : KQTeamVideosCell::Wrappers{},
                                    recordIndexModel_ ? recordIndexModel_->videoTotalCount() : 0, 0);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        case 3: {
            auto& maker = KQShellScreens::teamPlayersStrip();
            // Without a registered maker, or when it returns null, a plain clear cell fills the
            // row, since a table view needs a cell for each row.
            std::shared_ptr<TableViewCell> cell =
                maker ? maker(playerModelArray, teamDict_, 0, isManager_, weak_from_this()) : nullptr;
            if (!cell) {
                cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellId);
                cell->setBackgroundColor(Color::clear());
            }
            cell->setUserInteractionEnabled(true);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        // The last section is a header to tap; its row gets height 0 from heightForRowAtIndexPath.
        default: {
            auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellId);
            cell->contentView()->setBackgroundColor(Color::clear());
            cell->setBackgroundColor(Color(0, 0, 0, 0.1));
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
    }
}

std::optional<double> KQHomeTeamsViewController::heightForRowAtIndexPath(TableView*, const IndexPath& ip) {
    switch (ip.section) {
        case 0: {
            std::shared_ptr<KQCompetitionModel> first;
            if (recordIndexModel_ && !recordIndexModel_->games().empty()) first = recordIndexModel_->games()[0];
            // A game in a league needs an extra line for the league's name. Its height is measured
            // on a fixed sample, not on the real name, so a long name doesn't stretch the row: if
            // the sample is 17 high, the row is 140, against 113 without a league.
            const bool league = first && first->league() && !first->league()->leagueName().empty();
            if (!league) return 113.0;
            return 123.0 + KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                                screenW() - 48, "联赛的名字")
                               .height;
        }
        case 1: return KQTeamRecordCell::kHeight;
        case 2: return recordIndexModel_ && !recordIndexModel_->wrappers().empty() ? 150.0 : 90.0;
        case 3: return 85.0;
        default: return 0.0;
    }
}

std::optional<double> KQHomeTeamsViewController::heightForHeaderInSection(TableView*, int section) {
    // The same 60 and 40 are passed on in sectionHeaderView; the two places have to agree.
    return section == 4 ? 60.0 : 40.0;
}

// Works out the count text and whether the arrow shows. A section with nothing to open hides its
// arrow: no games, no players or no videos. The videos' count text stays empty, and the last
// section has an arrow and no count.
std::shared_ptr<View> KQHomeTeamsViewController::viewForHeaderInSection(TableView*, int section) {
    if (section < 0 || section > 4) return nullptr;
    std::string count;
    bool hidden = true;
    const KQTeamTotalsModel noRecord;
    const KQTeamTotalsModel& record = recordIndexModel_ ? recordIndexModel_->teamRecordSum() : noRecord;
    switch (section) {
        case 0:
            hidden = scheduleGameCount < 1;
            count = std::to_string(scheduleGameCount) + "场";
            break;
        case 1:
            hidden = record.totalCount() < 1;
            count = record.totalRonda().value_or("") + "场";
            break;
        case 2: hidden = !recordIndexModel_ || recordIndexModel_->videoTotalCount() < 1; break;
        case 3: {
            const size_t players = recordIndexModel_ ? recordIndexModel_->players().size() : 0;
            hidden = players == 0;
            count = std::to_string(players) + "人";
            break;
        }
        default: hidden = false; break;
    }
    return sectionHeaderView(section, count, hidden);
}

std::shared_ptr<View> KQHomeTeamsViewController::sectionHeaderView(int section, const std::string& headCountString,
                                                                   bool isArrowHidden) {
    if (section < 0 || section > 4) return nullptr;
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    return kqteams::sectionHeaderView(section == 4 ? 60 : 40, sectionTitle[section], headCountString, isArrowHidden,
                                      Color(1, 1, 1, 0.06), Color(0, 0, 0, 0.3), section, [weak](int tag) {
                                          if (auto tab = weak.lock()) tab->headerPressed(tag);
                                      });
}

void KQHomeTeamsViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& ip) {
    // Rows of the other sections don't react here. The first one needs a game, since its row also
    // stands there empty when none is planned.
    if (ip.section == 0 && !gameModelArray_.empty()) pushCompetitionToDetail(gameModelArray_.front());
    else if (ip.section == 1) pushToTeamRecordVC();
}

void KQHomeTeamsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (scrollView) animationHeaderWithContentOffSet(scrollView->contentOffset());
}

// ---- Navigation -----------------------------------------------------------------------

void KQHomeTeamsViewController::headerPressed(int tag) {
    // The headers' tags start at 100: 102 gives 2 and opens the videos. Numbers outside 100 to 104
    // are ignored.
    switch (tag - 100) {
        case 0: pushToTeamCompetitionVC(); break;
        case 1: pushToTeamRecordVC(); break;
        case 2: pushToTeamVideosVC(); break;
        case 3: pushToPlayersVC(); break;
        case 4: {
            auto& maker = KQShellScreens::teamForm();
            // A manager gets mode 1, others mode 2; the null callback means no new team id is
            // expected back.
            auto form = maker ? maker(isManager_ ? 1 : 2, teamDict_, nullptr) : KQShellScreens::missingScreen();
            if (auto* stack = navigationController()) stack->pushViewController(form, true);
            break;
        }
        default: break;
    }
}

void KQHomeTeamsViewController::pushToTeamCompetitionVC() {
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
    list->teamId = teamId_;
    if (recordIndexModel_) {
        const Json& unEnd = recordIndexModel_->gamesCountUnEnd();
        const Json& end = recordIndexModel_->gamesCountEnd();
        // Compared as text, and a missing count is taken as none. With 0 unfinished and 7 finished
        // games the list opens at bar index 2; with 2 unfinished, or with none of either, it keeps
        // its own starting index.
        const bool noUnfinished = unEnd.is_null() || jsonText(unEnd) == "0";
        const bool finished = !end.is_null() && jsonText(end) != "0";
        if (noUnfinished && finished) list->setBarIndex(2);
    }
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

void KQHomeTeamsViewController::pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game) {
    auto& maker = KQShellScreens::competitionDetail();
    auto detail = maker ? maker(game, false, 0) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
}

void KQHomeTeamsViewController::pushToTeamRecordVC() {
    auto page = KQTeamCompsDetailViewController::forRecord(recordIndexModel_, teamId_, teamName_);
    // forRecord may give no page, and then the tap has no effect.
    if (!page) return;
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}

void KQHomeTeamsViewController::pushToTeamVideosVC() {
    auto& maker = KQShellScreens::teamVideos();
    auto list = maker ? maker(teamId_) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

void KQHomeTeamsViewController::pushToPlayersVC() {
    auto& maker = KQShellScreens::playersList();
    auto list = maker
                    ? maker(0, playerModelArray, recordIndexModel_ ? recordIndexModel_->team() : teamDict_, isManager_)
                    : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

// ---- Header ------------------------------------------------------------------------------

void KQHomeTeamsViewController::constructHeadView() {
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    // Wraps a method of the tab for the header's buttons. The weak pointer keeps the header, a
    // part of the tab, from holding the tab alive through its own actions. The three are passed by
    // position: share, favourite, switch team.
    auto with = [weak](void (KQHomeTeamsViewController::*action)()) {
        return [weak, action] {
            if (auto tab = weak.lock()) (tab.get()->*action)();
        };
    };
    header_.build(
        view(), teamDict_, teamsCount_, isFavorite_,
        {with(&KQHomeTeamsViewController::shareButtonPressed), with(&KQHomeTeamsViewController::favoriteButtonPressed),
         with(&KQHomeTeamsViewController::teamNameButtonPressed)});
}

void KQHomeTeamsViewController::reloadHeadView() {
    header_.showTeam(teamDict_, teamsCount_);
    // The name and the logo stand where the list's offset puts them, not
    // where an unscrolled header has them.
    if (tableView_) animationHeaderWithContentOffSet(tableView_->contentOffset());
}

void KQHomeTeamsViewController::animationHeaderWithContentOffSet(Point offset) { header_.collapse(offset); }

// The switcher's choice only goes into didTeamSelected; the page changes when the tab appears
// again and requests the new id.
void KQHomeTeamsViewController::teamNameButtonPressed() {
    auto& maker = KQShellScreens::teamSwitcher();
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    auto switcher = maker ? maker(teamsArray, teamId_,
                                  [weak](const std::string& picked) {
                                      if (auto tab = weak.lock()) tab->didTeamSelected(picked);
                                  })
                          : KQShellScreens::missingScreen();
    presentViewController(switcher, true);
}

// ---- Favourite and share -------------------------------------------------------------------

namespace {

// Shows a favourite state on the tab, which keeps it.
void showFavorite(platform::ViewController& host, bool favorite) {
    // The cast is unchecked, so this may be passed along only with a host that is this class, as
    // the two callers below do with their own weak pointer.
    static_cast<KQHomeTeamsViewController&>(host).changeFavoriteButtonState(favorite);
}

}  // namespace

void KQHomeTeamsViewController::checkIsTeamFavorited() {
    kqteams::checkFavorite(teamId_, weak_from_this(), showFavorite);
}

void KQHomeTeamsViewController::changeFavoriteButtonState(bool favorite) {
    // Kept here besides the button, because a rebuilt header takes its first mark from isFavorite_
    // and the next tap passes it to changeFavorite.
    isFavorite_ = favorite;
    header_.showFavourite(favorite);
}

void KQHomeTeamsViewController::favoriteButtonPressed() {
    // Hands over collectHelper_, the helper on which viewDidDisappear cancels the add and remove
    // requests.
    kqteams::changeFavorite(collectHelper_, teamId_, isFavorite_, weak_from_this(), showFavorite);
}

void KQHomeTeamsViewController::shareButtonPressed() {
    auto panel = kqteams::openTeamShare(*this, teamId_, teamDict_.sentName(), teamDict_.logoUrl(), shortUrl_);
    // Without a panel the tab bar stays as it is; it's hidden only once there is a panel to show.
    if (!panel) return;
    shareView_ = panel;
    if (auto app = AppDelegate::shared()) app->HiddenTabbar(true, true);
}
