/*
 * Shows a basketball box score as two nested tables: a small one with the scores by period, which
 * is the header of a large one with a section of players per team. A request fills the rules,
 * period nodes and player entries; the entries are then split by team and matched to home and
 * guest before the large table reloads. Headers and rows contain horizontal strips that must
 * scroll together, so one shared offset is kept for the period strips and another for the player
 * strips. Each scroll stores its offset and copies it to the visible strips, while newly built
 * headers and rows start from it.
 */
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

// With both spacings at zero, column i starts at i times the item width, which the tip
// calculations at the end rely on. The offset is set before the caller attaches a delegate, so
// placing a new strip does not set off a round of syncing.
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

// Finds the strip by its type among the bands, lines and tip images of a header. Null comes back
// for a null header or one without a strip.
std::shared_ptr<CollectionView> lastStripOf(const std::shared_ptr<View>& header) {
    std::shared_ptr<CollectionView> last;
    if (!header) return last;
    for (const auto& sub : header->subviews())
        if (auto strip = std::dynamic_pointer_cast<CollectionView>(sub)) last = strip;
    return last;
}

}  // namespace

// Only stores the game; the views are made in viewDidLoad. The page must be owned by a shared_ptr,
// since later steps call shared_from_this.
std::shared_ptr<KQBasketballStatisticsViewController> KQBasketballStatisticsViewController::initWithCompetition(
    std::shared_ptr<KQCompetitionModel> game) {
    auto tab = std::make_shared<KQBasketballStatisticsViewController>();
    tab->model_ = std::move(game);
    return tab;
}

// A code outside the table gives an empty title, so its column stays but has no heading.
std::string KQBasketballStatisticsViewController::periodTitle(const std::string& code) {
    static const std::map<std::string, std::string> titles = {
        {"B1", "1"}, {"B2", "2"}, {"B3", "3"}, {"B4", "4"}, {"B5", "OT1"}, {"B6", "OT2"}, {"B7", "OT3"}, {"B8", "OT4"}};
    auto it = titles.find(code);
    return it != titles.end() ? it->second : std::string();
}

std::shared_ptr<ScrollView> KQBasketballStatisticsViewController::pageScrollView() {
    // Called for its effect: asking for the view loads it, and viewDidLoad is what creates
    // tableView_.
    view();
    return tableView_;
}

void KQBasketballStatisticsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    // The width of a six-character sample fixes the name column for both tables. It must be
    // measured before any header is built, because their strips and tips are placed from it.
    maxSize_ = textSize(KQUtility::fontWithName("PingFangSC-Light", 12), platform::Device::screenSize().width - 30,
                        "这是标准六字");
    // What remains beside the names is shared by five columns: four periods in view and the total.
    // On a 375 wide screen with a sample 72 wide, each gets (345 - 72) / 5 = 54.6.
    scoreLabelWidth_ = ((platform::Device::screenSize().width - 30) - maxSize_.width) / 5;
    gameNodesArray_.clear();
    rulesArray_.clear();
    gameStatisticsArray_.clear();
    // Opened during a live game, the box score is asked at the event the
    // picture has reached, whose score the period table shows beside the
    // periods; otherwise "0", all of it.
    gameEventSequenceNo_ = std::to_string(firstEvent_ ? firstEvent_->autoId() : 0);
    // The scores are written into the game object itself, so everyone who shares that model sees
    // them change.
    if (firstEvent_ && model_) {
        model_->setTeamAScore(firstEvent_->teamAScore());
        model_->setTeamBScore(firstEvent_->teamBScore());
    }
    // The order matters: the period table is installed as the header of tableView_, and an answer
    // reloads both tables, so both must exist before the request goes out.
    createTableViewAndTotalScoresView();
    constructTotalScoresInterface();
    requestBasketballStatisticsData();
}

void KQBasketballStatisticsViewController::createTableViewAndTotalScoresView() {
    contentOfSetX_ = 0;
    totalContentOffSetX_ = 0;
    const Rect bounds = view()->bounds();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()), TableViewStyle::Grouped);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<View>(Rect()));
    // The inset keeps the first rows clear of the area at the top. The offset of -top starts the
    // list at that inset instead of underneath it.
    const double top = KQUtility::bgTopWHRatio() + 44;
    tableView_->setContentInset(EdgeInsets(top, 0, 0, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
    tableView_->setContentOffset(Point(0, -top));
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void KQBasketballStatisticsViewController::constructTotalScoresInterface() {
    const double W = platform::Device::screenSize().width;
    // The fixed height of 133 covers the 44 point section header and two rows of 39.5, leaving 10,
    // the height of the view that footer() makes. Change these numbers together.
    auto header = std::make_shared<View>(Rect(0, 0, W, 133));
    totalScoreTableView_ = std::make_shared<TableView>(Rect(0, 0, view()->bounds().width(), 133),
                                                       TableViewStyle::Plain);
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    totalScoreTableView_->setDataSource(self);
    totalScoreTableView_->setDelegate(self);
    totalScoreTableView_->bounces = false;
    totalScoreTableView_->setBackgroundColor(Color::clear());
    totalScoreTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    totalScoreTableView_->setTableFooterView(std::make_shared<View>(Rect()));
    header->addSubview(totalScoreTableView_);
    tableView_->setTableHeaderView(header);
}

// Moves the page to another event: scores and sequence number are updated first, then the box
// score is requested for that number. Nothing is redrawn here, so the new scores appear only once
// an answer or a refusal reaches reloadStatisticData. A null event is ignored.
void KQBasketballStatisticsViewController::reloadBasketballEventDataWithModel(
    const std::shared_ptr<KQGameEventDescripsModel>& event) {
    if (!event) return;
    if (model_) {
        model_->setTeamAScore(event->teamAScore());
        model_->setTeamBScore(event->teamBScore());
    }
    gameEventSequenceNo_ = std::to_string(event->autoId());
    requestBasketballStatisticsData();
}

void KQBasketballStatisticsViewController::requestBasketballStatisticsData() {
    Json params = Json::object();
    params["gameId"] = model_ ? model_->gameId() : std::string();
    params["gameEventSequenceNo"] = gameEventSequenceNo_;
    // A helper per request, cancelling nothing: every answer is applied as
    // it arrives, while the page is there (an answer for a page that is gone
    // does nothing).
    auto http = std::make_shared<KQHttpHelper>();
    // The callbacks hold the page weakly, so a pending request does not prolong its life.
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

// Replaces rules, nodes and entries together, so that columns and values come from the same
// answer. The reload runs even when the answer has no members, which lets a changed team score
// show.
void KQBasketballStatisticsViewController::answered(const KQBasketballBoxScoreModel& answer) {
    // An answer without data leaves the box score shown.
    if (answer.hasMembers()) {
        rulesArray_.clear();
        // Only rules with show equal to 1 become columns, in the order of the answer. Header
        // strips and player rows both read this filtered array, which keeps headings and values
        // aligned.
        for (const auto& rule : answer.basketballShowColumnList()) {
            if (rule->show() == 1) rulesArray_.push_back(rule);
        }
        gameNodesArray_ = answer.nodesScore();
        gameStatisticsArray_ = answer.statisticsList();
    }
    reloadStatisticData();
}

// The period table reloads every time, since it needs just the game and the nodes. The player
// table is left as it stands when there are no entries or no visible columns.
void KQBasketballStatisticsViewController::reloadStatisticData() {
    totalScoreTableView_->reloadData();
    if (gameStatisticsArray_.empty() || rulesArray_.empty()) return;
    Players groupA, groupB;
    std::string idA;
    bool haveId = false;
    // The first non-empty team id defines group A. Entries before it join A as well, while later
    // entries with another id or none go to B: the ids "", "7", "9", "", "7" give A = "", "7", "7"
    // and B = "9", "".
    for (const auto& entry : gameStatisticsArray_) {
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

// Decides which group is home by looking for a known team id, and one match settles both sides.
// With home "5" and guest "9", a group A carrying "9" becomes the guests and group B the hosts. If
// nothing matches, both arrays stay empty and the player table shows no sections.
void KQBasketballStatisticsViewController::findHostTeamAndGuestTeamWith(const Players& groupA, const Players& groupB) {
    gameHostTeamPlayerArray_.clear();
    gameGuestTeamPlayerArray_.clear();
    const std::string home = model_ && model_->homeTeam() ? model_->homeTeam()->teamId() : std::string();
    const std::string guest = model_ && model_->guestTeam() ? model_->guestTeam()->teamId() : std::string();
    bool decided = false;
    // Entries without an id are passed over, and empty team ids are never compared, so two missing
    // ids cannot count as a match.
    for (const auto& e : groupA) {
        const std::string id = e ? e->teamId() : std::string();
        if (id.empty()) continue;
        if (!home.empty() && id == home) {
            gameHostTeamPlayerArray_ = groupA;
            gameGuestTeamPlayerArray_ = groupB;
            decided = true;
        } else if (!guest.empty() && id == guest) {
            gameHostTeamPlayerArray_ = groupB;
            gameGuestTeamPlayerArray_ = groupA;
            decided = true;
        }
        if (decided) break;
    }
    // Group B is consulted only when A gave no answer, for example when A's id is unknown but B's
    // is the guest's; A is then taken as the hosts.
    if (!decided) {
        for (const auto& e : groupB) {
            const std::string id = e ? e->teamId() : std::string();
            if (id.empty()) continue;
            if (!guest.empty() && id == guest) {
                gameGuestTeamPlayerArray_ = groupB;
                gameHostTeamPlayerArray_ = groupA;
                decided = true;
            } else if (!home.empty() && id == home) {
                gameHostTeamPlayerArray_ = groupB;
                gameGuestTeamPlayerArray_ = groupA;
                decided = true;
            }
            if (decided) break;
        }
    }
    tableView_->reloadData();
}

// ---- Tables -------------------------------------------------------------------------------

int KQBasketballStatisticsViewController::numberOfSectionsInTableView(TableView* table) {
    if (table == totalScoreTableView_.get()) return 1;
    // Both sections exist as soon as one team has players, so section 0 stays home and section 1
    // guest even when one of them has no rows.
    return gameHostTeamPlayerArray_.empty() && gameGuestTeamPlayerArray_.empty() ? 0 : 2;
}

int KQBasketballStatisticsViewController::numberOfRowsInSection(TableView* table, int section) {
    if (table == totalScoreTableView_.get()) return 2;
    return static_cast<int>(section == 0 ? gameHostTeamPlayerArray_.size() : gameGuestTeamPlayerArray_.size());
}

std::optional<double> KQBasketballStatisticsViewController::heightForRowAtIndexPath(TableView* table,
                                                                                    const IndexPath&) {
    return table == totalScoreTableView_.get() ? 39.5 : 40.0;
}

std::optional<double> KQBasketballStatisticsViewController::heightForHeaderInSection(TableView* table, int) {
    return table == totalScoreTableView_.get() ? 44.0 : 85.0;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::footer() const {
    const double W = platform::Device::screenSize().width;
    auto v = filled(Rect(0, 0, W, 10), kBackgroundGrey);
    v->addSubview(KQUtility::getLineWithFrame(Rect(0, 9.5, W, 0.5)));
    return v;
}

std::shared_ptr<View> KQBasketballStatisticsViewController::viewForFooterInSection(TableView*, int) { return footer(); }

// Lays out the fixed name and total columns with the scrolling period strip between them. It is
// built anew for each request and starts at the stored offset.
std::shared_ptr<View> KQBasketballStatisticsViewController::periodHeader(double tableWidth) {
    const double W = platform::Device::screenSize().width, N = maxSize_.width, S = scoreLabelWidth_;
    auto header = filled(Rect(0, 0, W, 44), grey(238));
    auto band = filled(Rect(0, 10, W, 24), grey(230));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 23.5, W, 0.5)));
    band->addSubview(makeLabel(Rect(15, 0, N, 24), "球队", regular10(), kLightText));
    auto total = makeLabel(Rect(W - S, 0, S, 24), "总分", regular10(), kLightText);
    total->setTextAlignment(TextAlignment::Center);
    band->addSubview(total);
    header->addSubview(band);
    header->addSubview(filled(Rect(0, 34, W, 10), kBackgroundGrey));

    // The strip fills the space between names and total; in a table as wide as the screen that is
    // four period columns. The member is assigned before the data source and delegate are
    // attached, because the callbacks recognise the period strip by comparing with it.
    totalScoreHeaderCollectionView_ = headerStrip(Rect(N + 30, 10, tableWidth - (N + 30 + S), 24), Size(S, 24),
                                                  totalContentOffSetX_);
    // The identifier has to match the one cellForItemAtIndexPath dequeues for this strip.
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*totalScoreHeaderCollectionView_, "threeColums");
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    totalScoreHeaderCollectionView_->setDataSource(self);
    totalScoreHeaderCollectionView_->setDelegate(self);
    header->addSubview(totalScoreHeaderCollectionView_);

    // The tips are added after the strip so that they lie over its ends. syncPeriodStrips finds
    // them again by tags 2000 and 2001.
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

// Builds the heading of one team's section. Its strip starts at y 41, which is the band's top of
// 10 plus the 31 at which the name heading sits inside the band.
std::shared_ptr<View> KQBasketballStatisticsViewController::playerHeader(int section, double tableWidth) {
    const double W = platform::Device::screenSize().width, N = maxSize_.width;
    auto header = filled(Rect(0, 0, W, 85), grey(238));
    auto band = filled(Rect(0, 10, W, 65), grey(230));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 64.5, W, 0.5)));
    // Without a game or a team, the title keeps its prefix and has no name after it.
    auto team = section == 0 ? (model_ ? model_->homeTeam() : nullptr) : (model_ ? model_->guestTeam() : nullptr);
    band->addSubview(makeLabel(Rect(15, 14.5, W - 30, maxSize_.height), "球员统计 - " + (team ? team->teamName() : ""),
                               KQUtility::fontWithName("PingFangSC-Light", 12), kDarkText));
    band->addSubview(makeLabel(Rect(15, 31, N, 33), "球员", regular10(), kLightText));
    header->addSubview(band);
    header->addSubview(filled(Rect(0, 75, W, 10), kBackgroundGrey));

    // This strip is not kept in a member: the callbacks treat a strip other than the period one as
    // a player strip. Its 44 point item width is also used by dealWithRightTipImageView.
    auto strip = headerStrip(Rect(N + 30, 41, tableWidth - (N + 30), 33), Size(44, 33), contentOfSetX_);
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*strip, "gxyCell");
    auto self = std::static_pointer_cast<KQBasketballStatisticsViewController>(shared_from_this());
    strip->setDataSource(self);
    strip->setDelegate(self);
    header->addSubview(strip);
    // Tags 1000 and 1001 are how setHeaderCollectionViewContentOfSetWithIndex reaches these tips
    // later.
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
    if (table == totalScoreTableView_.get()) return periodHeader(table->bounds().width());
    return playerHeader(section, table->bounds().width());
}

std::shared_ptr<TableViewCell> KQBasketballStatisticsViewController::cellForRowAtIndexPath(TableView* table,
                                                                                           const IndexPath& ip) {
    if (table == totalScoreTableView_.get()) {
        auto cell = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(table->dequeueReusableCell("threeColums"));
        if (!cell) {
            cell = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "threeColums", 1);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        }
        cell->configTotalScoreWithDic(model_, gameNodesArray_, ip.row);
        // A reused row may still stand at an older offset, so the shared one is applied on each
        // fill, followed by the tips that depend on it.
        cell->myCollectionView()->setContentOffset(Point(totalContentOffSetX_, 0));
        dealWithTotalScoreRightTipImageView(cell->rightTipImageView());
        dealWithTotalScoreLeftTipImageView(cell->leftTipImageView());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQPlayerExpressTableViewCell>(table->dequeueReusableCell("playerCell"));
    if (!cell) {
        cell = std::make_shared<KQPlayerExpressTableViewCell>(TableViewCellStyle::Subtitle, "playerCell", 0);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    const auto& players = ip.section == 0 ? gameHostTeamPlayerArray_ : gameGuestTeamPlayerArray_;
    const auto row = static_cast<size_t>(ip.row);
    // A row beyond the array passes null instead of reading out of range.
    cell->setDataDictionary(row < players.size() ? players[row] : nullptr);
    cell->confiSelfWithArray(rulesArray_);
    cell->myCollectionView()->setContentOffset(Point(contentOfSetX_, 0));
    dealWithRightTipImageView(cell->rightTipImageView());
    dealWithLeftTipImageView(cell->leftTipImageView());
    return cell;
}

int KQBasketballStatisticsViewController::numberOfItemsInSection(CollectionView* cv, int) {
    if (cv == totalScoreHeaderCollectionView_.get()) return static_cast<int>(gameNodesArray_.size());
    return static_cast<int>(rulesArray_.size());
}

std::shared_ptr<CollectionViewCell> KQBasketballStatisticsViewController::cellForItemAtIndexPath(CollectionView* cv,
                                                                                                 const IndexPath& ip) {
    // Period and player strips register different identifiers, so the strip must be identified
    // before a cell is dequeued.
    const bool period = cv == totalScoreHeaderCollectionView_.get();
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(period ? "threeColums" : "gxyCell", ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.item());
    std::string text;
    // An index out of range or a null entry leaves the text empty, and the cell is still
    // configured, which clears what a reused one showed.
    if (period) {
        if (i < gameNodesArray_.size() && gameNodesArray_[i]) text = periodTitle(gameNodesArray_[i]->competitionNode());
    } else if (i < rulesArray_.size() && rulesArray_[i]) {
        text = rulesArray_[i]->KeyCnName();
    }
    cell->configHorizontalCollectionViewCell(text, kLightText, regular10());
    return cell;
}

// ---- Strips in step -------------------------------------------------------------------------

void KQBasketballStatisticsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // Vertical scrolling of the main table is only reported to the listener. The period table's
    // own scrolling is dropped by the cast below, as it is not a collection view.
    if (scrollView == tableView_.get()) {
        if (auto listener = s_delegate_.lock())
            listener->statisticsScrollWithContentOffSet(scrollView->contentOffset());
        return;
    }
    if (!dynamic_cast<CollectionView*>(scrollView)) return;
    if (scrollView == totalScoreHeaderCollectionView_.get()) {
        // The offset is stored before the flag is tested, so it is recorded even during a sync.
        // The flag stops the offsets set by syncPeriodStrips from starting another sync through
        // this method.
        totalContentOffSetX_ = scrollView->contentOffset().x;
        if (stripSyncActive()) return;
        stripSyncActive() = true;
        syncPeriodStrips();
        stripSyncActive() = false;
        return;
    }
    // The same scheme for the player strips, with their own offset; both kinds share one flag,
    // which must be cleared again or later scrolls would move nothing else.
    contentOfSetX_ = scrollView->contentOffset().x;
    if (stripSyncActive()) return;
    stripSyncActive() = true;
    setAllCollectionContentOfSet();
    stripSyncActive() = false;
}

// Only records the offset, for period strips when cellType is 1 and for player strips otherwise.
// It moves no other strip; headers and rows made afterwards pick the value up.
void KQBasketballStatisticsViewController::stripOffsetChanged(unsigned long cellType, double x) {
    if (cellType == 1) {
        totalContentOffSetX_ = x;
    } else {
        contentOfSetX_ = x;
    }
}

// Moves the header strip and the visible rows to the stored offset and refreshes their tips. Rows
// off screen need nothing, since cellForRowAtIndexPath applies the offset when they appear.
void KQBasketballStatisticsViewController::syncPeriodStrips() {
    if (auto header = totalScoreTableView_->headerViewForSection(0)) {
        if (auto strip = lastStripOf(header)) strip->setContentOffset(Point(totalContentOffSetX_, 0));
        dealWithTotalScoreRightTipImageView(header->viewWithTag(2000));
        dealWithTotalScoreLeftTipImageView(header->viewWithTag(2001));
    }
    for (const auto& visible : totalScoreTableView_->visibleCells()) {
        auto* row = dynamic_cast<KQPlayerExpressTableViewCell*>(visible.get());
        if (!row || !row->myCollectionView()) continue;
        row->myCollectionView()->setContentOffset(Point(totalContentOffSetX_, 0));
        dealWithTotalScoreRightTipImageView(row->rightTipImageView());
        dealWithTotalScoreLeftTipImageView(row->leftTipImageView());
    }
}

// Covers both team sections, so scrolling one team's columns moves the other's too.
void KQBasketballStatisticsViewController::setAllCollectionContentOfSet() {
    setHeaderCollectionViewContentOfSetWithIndex(0);
    setHeaderCollectionViewContentOfSetWithIndex(1);
    setCellCollectionViewContentOfSet();
}

void KQBasketballStatisticsViewController::setHeaderCollectionViewContentOfSetWithIndex(int section) {
    auto header = tableView_->headerViewForSection(section);
    // A section header that does not exist at the moment is skipped; playerHeader gives it the
    // current offset when it is built.
    if (!header) return;
    if (auto strip = lastStripOf(header)) strip->setContentOffset(Point(contentOfSetX_, 0));
    dealWithRightTipImageView(header->viewWithTag(1000));
    dealWithLeftTipImageView(header->viewWithTag(1001));
}

void KQBasketballStatisticsViewController::setCellCollectionViewContentOfSet() {
    for (const auto& visible : tableView_->visibleCells()) {
        auto* row = dynamic_cast<KQPlayerExpressTableViewCell*>(visible.get());
        // Cells of another type, or without a strip, are passed over.
        if (!row || !row->myCollectionView()) continue;
        row->myCollectionView()->setContentOffset(Point(contentOfSetX_, 0));
        dealWithRightTipImageView(row->rightTipImageView());
        dealWithLeftTipImageView(row->leftTipImageView());
    }
}

// Hidden at offset 0 and also at negative offsets, which a bounce past the left end can produce.
void KQBasketballStatisticsViewController::dealWithLeftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(contentOfSetX_ > 0));
}

// Hidden once the columns end within the visible width. Ten columns take 440; with a screen of 375
// and names 72 wide, 273 are visible, so the tip disappears from an offset of 167 on.
void KQBasketballStatisticsViewController::dealWithRightTipImageView(const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize_.width;
    view->setHidden(static_cast<double>(rulesArray_.size()) * 44 <= contentOfSetX_ + (W - 15 - N - 15));
}

void KQBasketballStatisticsViewController::dealWithTotalScoreLeftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(totalContentOffSetX_ > 0));
}

// As for the player strips, but the visible width also loses the total column. With columns of
// 54.6 and 218.4 visible, three periods (163.8) never need the tip, while five (273) show it until
// an offset of about 54.6.
void KQBasketballStatisticsViewController::dealWithTotalScoreRightTipImageView(
    const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize_.width, S = scoreLabelWidth_;
    view->setHidden(S * static_cast<double>(gameNodesArray_.size()) <= totalContentOffSetX_ + (W - 15 - N - S - 15));
}
