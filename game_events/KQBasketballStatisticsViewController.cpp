#include "game_events/KQBasketballStatisticsViewController.h"

#include <map>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQBasketballBoxScoreModel.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQRulesModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQEventsLook.h"
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;
using namespace kqevents;

namespace {

Font regular10() { return KQUtility::fontWithName("PingFangSC-Regular", 10); }

std::shared_ptr<CollectionView> headerStrip(const Rect& frame, Size item, double offsetX) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    layout->itemSize = item;
    auto strip = std::make_shared<CollectionView>(frame, layout);
    strip->showsHorizontalScrollIndicator = false;
    strip->setBackgroundColor(Color::clear());
    strip->setContentOffset(Point(offsetX, 0));
    return strip;
}

std::shared_ptr<CollectionView> lastStripOf(const std::shared_ptr<View>& header) {
    std::shared_ptr<CollectionView> last;
    if (!header) return last;
    for (const auto& sub : header->subviews())
        if (auto strip = std::dynamic_pointer_cast<CollectionView>(sub)) last = strip;
    return last;
}

}  // namespace

std::shared_ptr<KQBasketballStatisticsViewController> KQBasketballStatisticsViewController::initWithCompetition(
    std::shared_ptr<KQCompetitionModel> game) {
    auto tab = std::make_shared<KQBasketballStatisticsViewController>();
    tab->model = std::move(game);
    return tab;
}

std::string KQBasketballStatisticsViewController::periodTitle(const std::string& code) {
    static const std::map<std::string, std::string> titles = {
        {"B1", "1"}, {"B2", "2"}, {"B3", "3"}, {"B4", "4"}, {"B5", "OT1"}, {"B6", "OT2"}, {"B7", "OT3"}, {"B8", "OT4"}};
    auto it = titles.find(code);
    return it != titles.end() ? it->second : std::string();
}

std::shared_ptr<ScrollView> KQBasketballStatisticsViewController::pageScrollView() {
    view();
    return tableView;
}

void KQBasketballStatisticsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    maxSize = textSize(KQUtility::fontWithName("PingFangSC-Light", 12), platform::Device::screenSize().width - 30,
                       "这是标准六字");
    scoreLabelWidth = ((platform::Device::screenSize().width - 30) - maxSize.width) / 5;
    gameNodesArray.clear();
    rulesArray.clear();
    gameStatisticsArray.clear();
    gameEventSequenceNo = std::to_string(0);
    createTableViewAndTotalScoresView();
    constructTotalScoresInterface();
    requestBasketballStatisticsData();
}

void KQBasketballStatisticsViewController::createTableViewAndTotalScoresView() {
    contentOfSetX = 0;
    totalContentOffSetX = 0;
    const Rect bounds = view()->bounds();
    tableView = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()), TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setTableFooterView(std::make_shared<View>(Rect()));
    const double top = KQUtility::bgTopWHRatio() + 44;
    tableView->setContentInset(EdgeInsets(top, 0, 0, 0));
    tableView->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
    tableView->setContentOffset(Point(0, -top));
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void KQBasketballStatisticsViewController::constructTotalScoresInterface() {
    const double W = platform::Device::screenSize().width;
    auto header = std::make_shared<View>(Rect(0, 0, W, 133));
    totalScoreTableView = std::make_shared<TableView>(Rect(0, 0, view()->bounds().width(), 133), TableViewStyle::Plain);
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    totalScoreTableView->setDataSource(self);
    totalScoreTableView->setDelegate(self);
    totalScoreTableView->bounces = false;
    totalScoreTableView->setBackgroundColor(Color::clear());
    totalScoreTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    totalScoreTableView->setTableFooterView(std::make_shared<View>(Rect()));
    header->addSubview(totalScoreTableView);
    tableView->setTableHeaderView(header);
}

void KQBasketballStatisticsViewController::reloadBasketballEventDataWithModel(
    const std::shared_ptr<KQGameEventDescripsModel>& event) {
    if (!event) return;
    if (model) {
        model->setTeamAScore(event->teamAScore());
        model->setTeamBScore(event->teamBScore());
    }
    gameEventSequenceNo = std::to_string(event->autoId());
    requestBasketballStatisticsData();
}

void KQBasketballStatisticsViewController::requestBasketballStatisticsData() {
    Json params = Json::object();
    params["gameId"] = model ? model->gameId() : std::string();
    params["gameEventSequenceNo"] = gameEventSequenceNo;
    // A helper per request, cancelling nothing: every answer is applied as
    // it arrives, while the page is there (an answer for a page that is gone
    // does nothing).
    auto http = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQBasketballStatisticsViewController> weak =
        std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    http->send(
        kqop::getBasketballStatistics, params,
        [weak](std::shared_ptr<KQBasketballBoxScoreModel>& answer) {
            if (auto self = weak.lock()) self->answered(*answer);
        },
        [weak](const KQApiError& error) {
            // A refusal shows what is held; a failed transfer changes nothing.
            if (!error.answered()) return;
            if (auto self = weak.lock()) self->reloadStatisticData();
        });
}

void KQBasketballStatisticsViewController::answered(const KQBasketballBoxScoreModel& answer) {
    // An answer without data leaves the box score shown.
    if (answer.hasMembers()) {
        rulesArray.clear();
        for (const auto& rule : answer.basketballShowColumnList()) {
            if (rule->show() == 1) rulesArray.push_back(rule);
        }
        gameNodesArray = answer.nodesScore();
        gameStatisticsArray = answer.statisticsList();
    }
    reloadStatisticData();
}

void KQBasketballStatisticsViewController::reloadStatisticData() {
    totalScoreTableView->reloadData();
    if (gameStatisticsArray.empty() || rulesArray.empty()) return;
    Players groupA, groupB;
    std::string idA;
    bool haveId = false;
    for (const auto& entry : gameStatisticsArray) {
        const std::string id = entry ? entry->teamId() : std::string();
        if (!haveId) {
            groupA.push_back(entry);
            if (!id.empty()) {
                idA = id;
                haveId = true;
            }
        } else if (id == idA) {
            groupA.push_back(entry);
        } else {
            groupB.push_back(entry);
        }
    }
    findHostTeamAndGuestTeamWith(groupA, groupB);
}

void KQBasketballStatisticsViewController::findHostTeamAndGuestTeamWith(const Players& groupA, const Players& groupB) {
    gameHostTeamPlayerArray.clear();
    gameGuestTeamPlayerArray.clear();
    const std::string home = model && model->homeTeam() ? model->homeTeam()->teamId() : std::string();
    const std::string guest = model && model->guestTeam() ? model->guestTeam()->teamId() : std::string();
    bool decided = false;
    for (const auto& e : groupA) {
        const std::string id = e ? e->teamId() : std::string();
        if (id.empty()) continue;
        if (!home.empty() && id == home) {
            gameHostTeamPlayerArray = groupA;
            gameGuestTeamPlayerArray = groupB;
            decided = true;
        } else if (!guest.empty() && id == guest) {
            gameHostTeamPlayerArray = groupB;
            gameGuestTeamPlayerArray = groupA;
            decided = true;
        }
        if (decided) break;
    }
    if (!decided) {
        for (const auto& e : groupB) {
            const std::string id = e ? e->teamId() : std::string();
            if (id.empty()) continue;
            if (!guest.empty() && id == guest) {
                gameGuestTeamPlayerArray = groupB;
                gameHostTeamPlayerArray = groupA;
                decided = true;
            } else if (!home.empty() && id == home) {
                gameHostTeamPlayerArray = groupB;
                gameGuestTeamPlayerArray = groupA;
                decided = true;
            }
            if (decided) break;
        }
    }
    tableView->reloadData();
}

// ---- Tables -------------------------------------------------------------------------------

int KQBasketballStatisticsViewController::numberOfSectionsInTableView(TableView* table) {
    if (table == totalScoreTableView.get()) return 1;
    return gameHostTeamPlayerArray.empty() && gameGuestTeamPlayerArray.empty() ? 0 : 2;
}

int KQBasketballStatisticsViewController::numberOfRowsInSection(TableView* table, int section) {
    if (table == totalScoreTableView.get()) return 2;
    return static_cast<int>(section == 0 ? gameHostTeamPlayerArray.size() : gameGuestTeamPlayerArray.size());
}

std::optional<double> KQBasketballStatisticsViewController::heightForRowAtIndexPath(TableView* table,
                                                                                    const IndexPath&) {
    return table == totalScoreTableView.get() ? 39.5 : 40.0;
}

std::optional<double> KQBasketballStatisticsViewController::heightForHeaderInSection(TableView* table, int) {
    return table == totalScoreTableView.get() ? 44.0 : 85.0;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::footer() const {
    const double W = platform::Device::screenSize().width;
    auto v = filled(Rect(0, 0, W, 10), kBackgroundGrey);
    v->addSubview(KQUtility::getLineWithFrame(Rect(0, 9.5, W, 0.5)));
    return v;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::viewForFooterInSection(TableView*, int) { return footer(); }

std::shared_ptr<View> KQBasketballStatisticsViewController::periodHeader(double tableWidth) {
    const double W = platform::Device::screenSize().width, N = maxSize.width, S = scoreLabelWidth;
    auto header = filled(Rect(0, 0, W, 44), grey(238));
    auto band = filled(Rect(0, 10, W, 24), grey(230));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 23.5, W, 0.5)));
    band->addSubview(label(Rect(15, 0, N, 24), "球队", regular10(), kLightText));
    auto total = label(Rect(W - S, 0, S, 24), "总分", regular10(), kLightText);
    total->setTextAlignment(TextAlignment::Center);
    band->addSubview(total);
    header->addSubview(band);
    header->addSubview(filled(Rect(0, 34, W, 10), kBackgroundGrey));

    totalScoreHeaderCollectionView = headerStrip(Rect(N + 30, 10, tableWidth - (N + 30 + S), 24), Size(S, 24),
                                                 totalContentOffSetX);
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*totalScoreHeaderCollectionView, "threeColums");
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    totalScoreHeaderCollectionView->setDataSource(self);
    totalScoreHeaderCollectionView->setDelegate(self);
    header->addSubview(totalScoreHeaderCollectionView);

    auto right = KQUtility::progressiveImageframe(Rect(W - S - 30, 10, 30, 24), false);
    right->setTag(2000);
    auto left = KQUtility::progressiveImageframe(Rect(N + 30, 10, 30, 24), true);
    left->setTag(2001);
    header->addSubview(right);
    header->addSubview(left);
    dealWithTotalScoreRightTipImageView(right);
    dealWithTotalScoreLeftTipImageView(left);
    return header;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::playerHeader(int section, double tableWidth) {
    const double W = platform::Device::screenSize().width, N = maxSize.width;
    auto header = filled(Rect(0, 0, W, 85), grey(238));
    auto band = filled(Rect(0, 10, W, 65), grey(230));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 64.5, W, 0.5)));
    auto team = section == 0 ? (model ? model->homeTeam() : nullptr) : (model ? model->guestTeam() : nullptr);
    band->addSubview(label(Rect(15, 14.5, W - 30, maxSize.height), "球员统计 - " + (team ? team->teamName() : ""),
                           KQUtility::fontWithName("PingFangSC-Light", 12), kDarkText));
    band->addSubview(label(Rect(15, 31, N, 33), "球员", regular10(), kLightText));
    header->addSubview(band);
    header->addSubview(filled(Rect(0, 75, W, 10), kBackgroundGrey));

    auto strip = headerStrip(Rect(N + 30, 41, tableWidth - (N + 30), 33), Size(44, 33), contentOfSetX);
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*strip, "gxyCell");
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    strip->setDataSource(self);
    strip->setDelegate(self);
    header->addSubview(strip);
    auto right = KQUtility::progressiveImageframe(Rect(W - 30, 41, 30, 33), false);
    right->setTag(1000);
    auto left = KQUtility::progressiveImageframe(Rect(N + 30, 41, 30, 33), true);
    left->setTag(1001);
    header->addSubview(right);
    header->addSubview(left);
    dealWithRightTipImageView(right);
    dealWithLeftTipImageView(left);
    return header;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::viewForHeaderInSection(TableView* table, int section) {
    if (table == totalScoreTableView.get()) return periodHeader(table->bounds().width());
    return playerHeader(section, table->bounds().width());
}

std::shared_ptr<TableViewCell> KQBasketballStatisticsViewController::cellForRowAtIndexPath(TableView* table,
                                                                                           const IndexPath& ip) {
    if (table == totalScoreTableView.get()) {
        auto cell = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(table->dequeueReusableCell("threeColums"));
        if (!cell) {
            cell = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "threeColums", 1);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        }
        cell->configTotalScoreWithDic(model, gameNodesArray, ip.row);
        cell->myCollectionView->setContentOffset(Point(totalContentOffSetX, 0));
        dealWithTotalScoreRightTipImageView(cell->rightTipImageView);
        dealWithTotalScoreLeftTipImageView(cell->leftTipImageView);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(table->dequeueReusableCell("playerCell"));
    if (!cell) {
        cell = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "playerCell", 0);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    const auto& players = ip.section == 0 ? gameHostTeamPlayerArray : gameGuestTeamPlayerArray;
    const auto row = static_cast<size_t>(ip.row);
    cell->setDataDictionary(row < players.size() ? players[row] : nullptr);
    cell->confiSelfWithArray(rulesArray);
    cell->myCollectionView->setContentOffset(Point(contentOfSetX, 0));
    dealWithRightTipImageView(cell->rightTipImageView);
    dealWithLeftTipImageView(cell->leftTipImageView);
    return cell;
}

int KQBasketballStatisticsViewController::numberOfItemsInSection(CollectionView* cv, int) {
    if (cv == totalScoreHeaderCollectionView.get()) return static_cast<int>(gameNodesArray.size());
    return static_cast<int>(rulesArray.size());
}

std::shared_ptr<CollectionViewCell> KQBasketballStatisticsViewController::cellForItemAtIndexPath(CollectionView* cv,
                                                                                                 const IndexPath& ip) {
    const bool period = cv == totalScoreHeaderCollectionView.get();
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(period ? "threeColums" : "gxyCell", ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.item());
    std::string text;
    if (period) {
        if (i < gameNodesArray.size() && gameNodesArray[i]) text = periodTitle(gameNodesArray[i]->competitionNode());
    } else if (i < rulesArray.size() && rulesArray[i]) {
        text = rulesArray[i]->KeyCnName();
    }
    cell->configHorizontalCollectionViewCell(text, kLightText, regular10());
    return cell;
}

// ---- Strips in step -------------------------------------------------------------------------

void KQBasketballStatisticsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (scrollView == tableView.get()) {
        if (auto listener = s_delegate.lock()) listener->pageScrollWithContentOffSet(scrollView->contentOffset());
        return;
    }
    if (!dynamic_cast<CollectionView*>(scrollView)) return;
    if (scrollView == totalScoreHeaderCollectionView.get()) {
        totalContentOffSetX = scrollView->contentOffset().x;
        if (stripSyncActive()) return;
        stripSyncActive() = true;
        syncPeriodStrips();
        stripSyncActive() = false;
        return;
    }
    contentOfSetX = scrollView->contentOffset().x;
    if (stripSyncActive()) return;
    stripSyncActive() = true;
    setAllCollectionContentOfSet();
    stripSyncActive() = false;
}

void KQBasketballStatisticsViewController::stripOffsetChanged(unsigned long cellType, double x) {
    if (cellType == 1) {
        totalContentOffSetX = x;
    } else {
        contentOfSetX = x;
    }
}

void KQBasketballStatisticsViewController::syncPeriodStrips() {
    if (auto header = totalScoreTableView->headerViewForSection(0)) {
        if (auto strip = lastStripOf(header)) strip->setContentOffset(Point(totalContentOffSetX, 0));
        dealWithTotalScoreRightTipImageView(header->viewWithTag(2000));
        dealWithTotalScoreLeftTipImageView(header->viewWithTag(2001));
    }
    for (const auto& visible : totalScoreTableView->visibleCells()) {
        auto* row = dynamic_cast<KQPlayerExpressTableViewCell*>(visible.get());
        if (!row || !row->myCollectionView) continue;
        row->myCollectionView->setContentOffset(Point(totalContentOffSetX, 0));
        dealWithTotalScoreRightTipImageView(row->rightTipImageView);
        dealWithTotalScoreLeftTipImageView(row->leftTipImageView);
    }
}

void KQBasketballStatisticsViewController::setAllCollectionContentOfSet() {
    setHeaderCollectionViewContentOfSetWithIndex(0);
    setHeaderCollectionViewContentOfSetWithIndex(1);
    setCellCollectionViewContentOfSet();
}

void KQBasketballStatisticsViewController::setHeaderCollectionViewContentOfSetWithIndex(int section) {
    auto header = tableView->headerViewForSection(section);
    if (!header) return;
    if (auto strip = lastStripOf(header)) strip->setContentOffset(Point(contentOfSetX, 0));
    dealWithRightTipImageView(header->viewWithTag(1000));
    dealWithLeftTipImageView(header->viewWithTag(1001));
}

void KQBasketballStatisticsViewController::setCellCollectionViewContentOfSet() {
    for (const auto& visible : tableView->visibleCells()) {
        auto* row = dynamic_cast<KQPlayerExpressTableViewCell*>(visible.get());
        if (!row || !row->myCollectionView) continue;
        row->myCollectionView->setContentOffset(Point(contentOfSetX, 0));
        dealWithRightTipImageView(row->rightTipImageView);
        dealWithLeftTipImageView(row->leftTipImageView);
    }
}

void KQBasketballStatisticsViewController::dealWithLeftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(contentOfSetX > 0));
}

void KQBasketballStatisticsViewController::dealWithRightTipImageView(const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize.width;
    view->setHidden(static_cast<double>(rulesArray.size()) * 44 <= contentOfSetX + (W - 15 - N - 15));
}

void KQBasketballStatisticsViewController::dealWithTotalScoreLeftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(totalContentOffSetX > 0));
}

void KQBasketballStatisticsViewController::dealWithTotalScoreRightTipImageView(
    const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize.width, S = scoreLabelWidth;
    view->setHidden(S * static_cast<double>(gameNodesArray.size()) <= totalContentOffSetX + (W - 15 - N - S - 15));
}
