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
const char* kBasketballKey = "homeTeam_Id_Basketball";
const char* kFootballKey = "homeTeam_Id_Football";
const char* kCellId = "homeTeamCell";
}  // namespace

double KQHomeTeamsViewController::screenW() { return Device::screenSize().width; }
double KQHomeTeamsViewController::screenH() { return Device::screenSize().height; }

std::shared_ptr<KQHomeTeamsViewController> KQHomeTeamsViewController::init() {
    return std::make_shared<KQHomeTeamsViewController>();
}

std::shared_ptr<KQHomeTeamsViewController> KQHomeTeamsViewController::self() {
    return std::static_pointer_cast<KQHomeTeamsViewController>(shared_from_this());
}

// ---- Life cycle ---------------------------------------------------------------------

void KQHomeTeamsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    bgImageView = std::make_shared<ImageView>(Rect(0, 0, screenW(), screenH()));
    bgImageView->setImage(Image::named("bg.png"));
    view()->addSubview(bgImageView);
    sportType = KQUtility::getCurrentSportType();
    teamId = getTeamId();
    isFavorite = false;
    scheduleGameCount = 0;
    sectionTitle = {"比赛日程", "球队战绩", "球队视频", "球队球员", "球队资料"};
    gameModelArray.clear();
}

void KQHomeTeamsViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_channel");
    const std::string current = KQUtility::getCurrentSportType();
    if (current != sportType) {
        sportType = current;
        teamId = getTeamId();
    }
    if (sportType == "other") {
        removeSubViews();
        createOtherSportTypeView();
    } else {
        getPlayerTeamsAndTeamRecordIndexWithTeamId(teamId);
    }
}

void KQHomeTeamsViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    removePopImageView();
}

void KQHomeTeamsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_info");
    KQUtility::pageStatisticsEndLogPageView("team_channel");
    if (collectHelper) {
        collectHelper->cancelHttp(kqop::addBizFavorite);
        collectHelper->cancelHttp(kqop::removeBizFavorite);
    }
}

// ---- Home team per sport ------------------------------------------------------------

std::string KQHomeTeamsViewController::getTeamId() const {
    return UserDefaults::standard().string(sportType == "basketball" ? kBasketballKey : kFootballKey);
}

void KQHomeTeamsViewController::saveLastSelectedTeam(const std::string& id) {
    const char* key = sportType == "basketball" ? kBasketballKey : kFootballKey;
    auto& defaults = UserDefaults::standard();
    defaults.remove(key);
    defaults.setString(key, id);
    defaults.synchronize();
}

void KQHomeTeamsViewController::didTeamSelected(const std::string& id) {
    teamId = id;
    saveLastSelectedTeam(id);
}

// ---- Request ---------------------------------------------------------------------------

void KQHomeTeamsViewController::getPlayerTeamsAndTeamRecordIndexWithTeamId(const std::string& id) {
    addActivityOnSuperView(view(), Rect(0, 64, screenW(), screenH() - 64 - 50));
    if (!playerTeamHelper) playerTeamHelper = KQHttpHelper::create();
    else playerTeamHelper->cancelHttp(kqop::getPlayerTeamsAndTeamRecordIndex);
    Json params = {{"userId", KQUtility::userId()},
                   {"sportType", KQUtility::getCurrentSportType()},
                   {"pageSize", "20"},
                   {"pageIndex", "1"}};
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

void KQHomeTeamsViewController::showNoTeamAfterFailure() {
    // The team shown last stays the tab's team: the next appearance asks
    // for it again.
    removeSubViews();
    constructTitleInterface();
    titleLabel->setHidden(false);
    gamesCount = "--";
    createNoTeamView();
}

void KQHomeTeamsViewController::clearShownTeam() {
    // An answer without a team of the sport: the manager's right and the
    // team's record go; the id stays the one the next request sends, and the
    // stored home-team ids stay.
    teamName.clear();
    teamDict = KQTeamProfileModel();
    isManager = false;
    teamsArray.clear();
    teamsCount = 0;
    recordIndexModel.reset();
    gameModelArray.clear();
    playerModelArray.clear();
    scheduleGameCount = 0;
}

void KQHomeTeamsViewController::dispatchResponseData(const KQPlayerTeamsAndRecordModel& data) {
    const auto& teams = data.teams();
    if (!teams.empty()) {
        teamsArray = teams;
        teamsCount = static_cast<long long>(teams.size());
        recordIndexModel = data.teamRecordIndex();
        if (!recordIndexModel) recordIndexModel = std::make_shared<KQTeamRecordIndexModel>();
        teamDict = recordIndexModel->team();
        gameModelArray = recordIndexModel->games();
        scheduleGameCount = platform::addClamped(jsonInt(recordIndexModel->gamesCountUnEnd()),
                                                 jsonInt(recordIndexModel->gamesCountEnd()));
        teamName = teamDict.sentName();
        playerModelArray = recordIndexModel->players();
        isManager = teamDict.isManager();
        teamId = teamDict.teamId();
        reloadHomeTeamView();
    } else {
        gamesCount = data.gamesCount();
        clearShownTeam();
        reloadNoTeamView();
    }
}

// ---- View states --------------------------------------------------------------------

void KQHomeTeamsViewController::removeSubViews() {
    addActivityOnSuperView(view(), Rect(0, 64, screenW(), screenH() - 64));
    if (noTeamBgView) noTeamBgView->removeFromSuperview();
    if (tableView) tableView->removeFromSuperview();
    header_.remove();
    if (titleBgView) titleBgView->removeFromSuperview();
    noTeamBgView.reset();
    noTeamImage.reset();
    competitionCountLabel.reset();
    tableView.reset();
    titleBgView.reset();
    titleLabel.reset();
    manageTeamButton.reset();
}

void KQHomeTeamsViewController::reloadHomeTeamView() {
    if (tableView) {
        tableView->reloadData();
        reloadHeadView();
        checkIsTeamFavorited();
        return;
    }
    removeSubViews();
    initTableView();
    constructHeadView();
    checkIsTeamFavorited();
    constructTitleInterface();
    titleLabel->setHidden(true);
    header_.showButtons();
}

void KQHomeTeamsViewController::reloadNoTeamView() {
    if (noTeamBgView && competitionCountLabel) {
        competitionCountLabel->setText(gamesCount);
        return;
    }
    removeSubViews();
    constructTitleInterface();
    titleLabel->setHidden(false);
    createNoTeamView();
}

void KQHomeTeamsViewController::createOtherSportTypeView() {
    createTitleBgView();
    addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 64, screenW(), screenH() - 64), 70, true,
                         "抱歉，其它运动类型的球队功能尚未开通");
}

// ---- Table ---------------------------------------------------------------------------

void KQHomeTeamsViewController::initTableView() {
    tableView = std::make_shared<TableView>(Rect(0, 0, screenW(), screenH()), TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setContentInset(EdgeInsets(210, 0, 50, 0));
    tableView->setScrollIndicatorInsets(EdgeInsets(210, 0, 50, 0));
    tableView->setContentOffset(Point(0, -210));
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(tableView);
}

std::shared_ptr<TableViewCell> KQHomeTeamsViewController::cellForRowAtIndexPath(TableView*, const IndexPath& ip) {
    const KQTeamTotalsModel noRecord;
    switch (ip.section) {
        case 0: {
            auto cell = std::make_shared<KQCompetitionScheduleTableViewCell>(TableViewCellStyle::Default, kCellId);
            cell->setBackgroundColor(Color::clear());
            if (!gameModelArray.empty()) cell->creatViewWithCompetitionModel(gameModelArray.front(), 0);
            else cell->createNoDataView(0);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        case 1: {
            auto cell = std::make_shared<KQTeamRecordCell>();
            const KQTeamTotalsModel& record = recordIndexModel ? recordIndexModel->teamRecordSum() : noRecord;
            if (sportType == "basketball") cell->createBasketballRecord(record, 0);
            else cell->createFootballRecord(record, 0);
            return cell;
        }
        case 2: {
            auto cell = std::make_shared<KQTeamVideosCell>();
            cell->superViewController = self();
            cell->teamId = teamId;
            cell->setUserInteractionEnabled(true);
            cell->createContentView(recordIndexModel ? recordIndexModel->wrappers() : KQTeamVideosCell::Wrappers{},
                                    recordIndexModel ? recordIndexModel->videoTotalCount() : 0, 0);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        case 3: {
            auto& maker = KQShellScreens::teamPlayersStrip();
            std::shared_ptr<TableViewCell> cell =
                maker ? maker(playerModelArray, teamDict, 0, isManager, weak_from_this()) : nullptr;
            if (!cell) {
                cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellId);
                cell->setBackgroundColor(Color::clear());
            }
            cell->setUserInteractionEnabled(true);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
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
            if (recordIndexModel && !recordIndexModel->games().empty()) first = recordIndexModel->games()[0];
            const bool league = first && first->league() && !first->league()->leagueName().empty();
            if (!league) return 113.0;
            return 123.0 + KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                                screenW() - 48, "联赛的名字")
                               .height;
        }
        case 1: return KQTeamRecordCell::kHeight;
        case 2: return recordIndexModel && !recordIndexModel->wrappers().empty() ? 150.0 : 90.0;
        case 3: return 85.0;
        default: return 0.0;
    }
}

std::optional<double> KQHomeTeamsViewController::heightForHeaderInSection(TableView*, int section) {
    return section == 4 ? 60.0 : 40.0;
}

std::shared_ptr<View> KQHomeTeamsViewController::viewForHeaderInSection(TableView*, int section) {
    if (section < 0 || section > 4) return nullptr;
    std::string count;
    bool hidden = true;
    const KQTeamTotalsModel noRecord;
    const KQTeamTotalsModel& record = recordIndexModel ? recordIndexModel->teamRecordSum() : noRecord;
    switch (section) {
        case 0:
            hidden = scheduleGameCount < 1;
            count = std::to_string(scheduleGameCount) + "场";
            break;
        case 1:
            hidden = record.totalCount() < 1;
            count = record.totalRonda().value_or("") + "场";
            break;
        case 2: hidden = !recordIndexModel || recordIndexModel->videoTotalCount() < 1; break;
        case 3: {
            const size_t players = recordIndexModel ? recordIndexModel->players().size() : 0;
            hidden = players == 0;
            count = std::to_string(players) + "人";
            break;
        }
        default: hidden = false; break;
    }
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    return kqteams::sectionHeaderView(section == 4 ? 60 : 40, sectionTitle[section], count, hidden,
                                      Color(1, 1, 1, 0.06), Color(0, 0, 0, 0.3), section, [weak](int tag) {
                                          if (auto tab = weak.lock()) tab->headerPressed(tag);
                                      });
}

void KQHomeTeamsViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& ip) {
    if (ip.section == 0 && !gameModelArray.empty()) pushCompetitionToDetail(gameModelArray.front());
    else if (ip.section == 1) pushToTeamRecordVC();
}

void KQHomeTeamsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (scrollView) animationHeaderWithContentOffSet(scrollView->contentOffset());
}

// ---- Navigation -----------------------------------------------------------------------

void KQHomeTeamsViewController::headerPressed(int tag) {
    switch (tag - 100) {
        case 0: pushToTeamCompetitionVC(); break;
        case 1: pushToTeamRecordVC(); break;
        case 2: pushToTeamVideosVC(); break;
        case 3: pushToPlayersVC(); break;
        case 4: {
            auto& maker = KQShellScreens::teamForm();
            auto form = maker ? maker(isManager ? 1 : 2, teamDict, nullptr) : KQShellScreens::missingScreen();
            if (auto* stack = navigationController()) stack->pushViewController(form, true);
            break;
        }
        default: break;
    }
}

void KQHomeTeamsViewController::pushToTeamCompetitionVC() {
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
    list->teamId = teamId;
    if (recordIndexModel) {
        const Json& unEnd = recordIndexModel->gamesCountUnEnd();
        const Json& end = recordIndexModel->gamesCountEnd();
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
    auto page = KQTeamCompsDetailViewController::forRecord(recordIndexModel, teamId, teamName);
    if (!page) return;
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}

void KQHomeTeamsViewController::pushToTeamVideosVC() {
    auto& maker = KQShellScreens::teamVideos();
    auto list = maker ? maker(teamId) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

void KQHomeTeamsViewController::pushToPlayersVC() {
    auto& maker = KQShellScreens::playersList();
    auto list = maker ? maker(0, playerModelArray, recordIndexModel ? recordIndexModel->team() : teamDict, isManager)
                      : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

// ---- Header ------------------------------------------------------------------------------

void KQHomeTeamsViewController::constructHeadView() {
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    auto with = [weak](void (KQHomeTeamsViewController::*action)()) {
        return [weak, action] {
            if (auto tab = weak.lock()) (tab.get()->*action)();
        };
    };
    header_.build(
        view(), teamDict, teamsCount, isFavorite,
        {with(&KQHomeTeamsViewController::shareButtonPressed), with(&KQHomeTeamsViewController::favoriteButtonPressed),
         with(&KQHomeTeamsViewController::teamNameButtonPressed)});
}

void KQHomeTeamsViewController::reloadHeadView() {
    header_.showTeam(teamDict, teamsCount);
    // The name and the logo stand where the list's offset puts them, not
    // where an unscrolled header has them.
    if (tableView) animationHeaderWithContentOffSet(tableView->contentOffset());
}

void KQHomeTeamsViewController::animationHeaderWithContentOffSet(Point offset) { header_.collapse(offset); }

void KQHomeTeamsViewController::teamNameButtonPressed() {
    auto& maker = KQShellScreens::teamSwitcher();
    std::weak_ptr<KQHomeTeamsViewController> weak = self();
    auto switcher = maker ? maker(teamsArray, teamId,
                                  [weak](const std::string& picked) {
                                      if (auto tab = weak.lock()) tab->didTeamSelected(picked);
                                  })
                          : KQShellScreens::missingScreen();
    presentViewController(switcher, true);
}

// ---- Favourite and share -------------------------------------------------------------------

namespace {

// Shows a favourite state on the tab and keeps it.
void showFavorite(platform::ViewController& host, bool favorite) {
    auto& tab = static_cast<KQHomeTeamsViewController&>(host);
    tab.isFavorite = favorite;
    tab.changeFavoriteButtonState(favorite);
}

}  // namespace

void KQHomeTeamsViewController::checkIsTeamFavorited() {
    kqteams::checkFavorite(teamId, weak_from_this(), showFavorite);
}

void KQHomeTeamsViewController::changeFavoriteButtonState(bool favorite) { header_.showFavourite(favorite); }

void KQHomeTeamsViewController::favoriteButtonPressed() {
    kqteams::changeFavorite(collectHelper, teamId, isFavorite, weak_from_this(), showFavorite);
}

void KQHomeTeamsViewController::shareButtonPressed() {
    auto panel = kqteams::openTeamShare(*this, teamId, teamDict.sentName(), teamDict.logoUrl(), shortUrl);
    if (!panel) return;
    shareView = panel;
    if (auto app = AppDelegate::shared()) app->HiddenTabbar(true, true);
}
