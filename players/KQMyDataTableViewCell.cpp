/*
 * Builds statistics rows whose columns live in a horizontal collection view, with the row itself
 * as data source and delegate. A builder first fills collectioneArray_ with titles or with the
 * texts of one game, then creates the strip that reads them back by column index. Titles and
 * figures are tied together by position alone. Whether a strip is a title or a game strip is told
 * by comparing it with topCollectView_, which sets heights, fonts and colours. Scrolling one strip
 * goes through the enclosing table to the other visible rows and refreshes their edge shades.
 */
#include "players/KQMyDataTableViewCell.h"

#include <cmath>
#include <cstdio>

#include "api/models/KQGameFiguresModel.h"
#include "foundation/KQDateFormatter.h"
#include "foundation/KQUtility.h"
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// makeStrip() registers the column cell under this id and cellForItemAtIndexPath() dequeues by it,
// so both must use the same one.
const char* kColumnId = "ID";
const Color kValueGrey(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);
const Color kTitleGrey(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kVsGrey(153 / 255.0, 153 / 255.0, 153 / 255.0, 1);
const Color kLine(0, 0, 0, 0.1);
const Color kTitleBackground(0, 0, 0, 0.03);
const Color kRowBackground(0, 0, 0, 0.01);

double screenWidth() { return Device::screenSize().width; }

std::shared_ptr<View> line(const Rect& frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(kLine);
    return view;
}

// The strips of a row being moved in step; the moves they report while the
// owner of the drag sets them are the drag's own.
bool& syncing() {
    // One flag shared by all rows, because the strips being moved belong to other cells than the
    // one that started the move. It is a plain bool, so strips must be scrolled from a single
    // thread.
    static bool active = false;
    return active;
}

}  // namespace

KQMyDataTableViewCell::KQMyDataTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

// ---- Column sets ------------------------------------------------------------

const std::vector<std::string>& KQMyDataTableViewCell::basketTitles() {
    // These 22 titles stand in the order in which translateBasketDic() returns its 22 texts. A
    // column has to be added, moved or removed in both places, or figures appear under the wrong
    // title.
    static const std::vector<std::string> titles = {
        "日期",       "对阵球队", "得分",       "进攻篮板", "篮板",       "助攻",    "投篮",       "命中",
        "命中率",     "三分",     "三分命中率", "两分",     "两分命中率", "一分",    "一分命中率", "罚球",
        "罚球命中率", "抢断",     "失误",       "盖帽",     "犯规",       "是否首发"};
    return titles;
}

const std::vector<std::string>& KQMyDataTableViewCell::footTitles() {
    // Sixteen titles, matched by position with translateFootDic().
    static const std::vector<std::string> titles = {
        "日期", "对阵球队", "进球",       "助攻",   "射门次数", "射正次数", "射门成功率", "角球进球",
        "越位", "拦截次数", "拦截成功率", "乌龙球", "犯规",     "警告",     "黄牌",       "红牌"};
    return titles;
}

const std::vector<std::string>& KQMyDataTableViewCell::teamBasketTitles() {
    // Nine titles, matched by position with translateTeamBasketDic().
    static const std::vector<std::string> titles = {"日期",   "对阵球队", "得分", "助攻", "篮板",
                                                    "三分球", "两分球",   "犯规", "失误"};
    return titles;
}

const std::vector<std::string>& KQMyDataTableViewCell::teamFootTitles() {
    // Fifteen titles, matched by position with translateTeamFootDic().
    static const std::vector<std::string> titles = {"日期", "对阵球队", "进球", "射门次数", "射正次数",
                                                    "角球", "犯规",     "越位", "黄牌",     "红牌",
                                                    "传球", "乌龙",     "点球", "抢断",     "拦截"};
    return titles;
}

std::string KQMyDataTableViewCell::getCommentTimeWith(const std::string& gameStartTime) {
    const auto date = KQDateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(gameStartTime);
    if (!date) return "";
    const KQDateFormatter shown("yyyy年M月d日");
    const std::string game = shown.stringFromDate(*date);
    // Today is formatted with the same pattern as the game, so the two years can be compared as
    // text. The result depends on the day the row is built.
    const std::string today = shown.stringFromDate(wallNow());
    const auto year = game.find("年");
    if (year == std::string::npos) return game;
    // Compares what stands before 年 in both texts. With today in 2016, "2016年4月7日" has the same
    // "2016" and is cut after 年 to "4月7日"; "2015年12月30日" differs and stays whole. The offsets are
    // in bytes, so the length of 年 is taken from the string and not counted as 1.
    if (game.compare(0, year, today, 0, today.find("年")) == 0) return game.substr(year + std::string("年").size());
    return game;
}

std::string KQMyDataTableViewCell::getVsStr(const KQGameFiguresModel& record) {
    auto name = [](std::string value, const char* unknown) {
        // Length and cut are in characters, not bytes: six Chinese characters take 18 bytes in
        // UTF-8, and a cut by bytes could split one.
        if (utf8Length(value) > 6) value = utf8Prefix(value, 6);
        return value.empty() ? std::string(unknown) : value;
    };
    return name(record.gameHomeTeamName(), "未知球队1") + " vs " + name(record.gameGuestTeamName(), "未知球队2");
}

std::string KQMyDataTableViewCell::opponentName(const KQGameFiguresModel& record, const std::string& team) {
    const std::string& home = record.gameHomeTeamName();
    // An empty team would be found in any home name and always give the guest. The team builders
    // put "team" in its place before they get here.
    if (home.find(team) != std::string::npos) return record.gameGuestTeamName();
    return home;
}

// Most columns are the record's own texts; the date, the names, the total of hits, the free throw
// rate and the starter column are worked out here. For the last one "0" gives 否, and any other
// value, an empty one included, gives 是.
std::vector<std::string> KQMyDataTableViewCell::translateBasketDic(const KQGameFiguresModel& r) {
    // The total for the 命中 column: 2 threes, 3 twos, 1 free throw and 0 ones give 6.
    const long long hits = r.threePointHits() + r.twoPointHits() + r.freeThrowHits() + r.onePointHits();
    std::string freeThrowRate = r.freeThrowShotHitRate();
    // Drops the decimals without rounding: "66.67" becomes "66%". Without a point find() returns
    // npos, substr() keeps the whole text, and "50" becomes "50%".
    freeThrowRate = freeThrowRate.substr(0, freeThrowRate.find('.')) + "%";
    return {getCommentTimeWith(r.gameStartTime()),
            getVsStr(r),
            r.score(),
            r.offensiveRebound(),
            r.backboard(),
            r.assist(),
            r.shooting(),
            std::to_string(hits),
            r.fieldgoalPercentage(),
            r.threePointShotHit(),
            r.threePointShotHitRate(),
            r.twoPointShotHit(),
            r.twoPointShotHitRate(),
            r.onePointShotHit(),
            r.onePointShotHitRate(),
            r.freeThrowShotHit(),
            freeThrowRate,
            r.steal(),
            r.turnover(),
            r.blocking(),
            r.foul(),
            r.isFirst() == "0" ? "否" : "是"};
}

std::vector<std::string> KQMyDataTableViewCell::translateFootDic(const KQGameFiguresModel& r) {
    return {getCommentTimeWith(r.gameStartTime()),
            getVsStr(r),
            r.goal(),
            r.assist(),
            r.shooting(),
            r.shootingOn(),
            r.shootingGoalRate(),
            r.cornerKickGoal(),
            r.offSite(),
            r.intercept(),
            r.interceptOkRate(),
            r.ownGoal(),
            r.foul(),
            r.foulWarn(),
            r.foulYellowCard(),
            r.foulRedCard()};
}

// Here the three and two point columns show plain hit counts, while the player table shows the
// threePointShotHit() and twoPointShotHit() texts under similar titles.
std::vector<std::string> KQMyDataTableViewCell::translateTeamBasketDic(const KQGameFiguresModel& r,
                                                                       const std::string& team) {
    return {getCommentTimeWith(r.gameStartTime()),
            opponentName(r, team),
            r.score(),
            r.assist(),
            r.backboard(),
            std::to_string(r.threePointHits()),
            std::to_string(r.twoPointHits()),
            r.foul(),
            r.turnover()};
}

// Reads shoot() and steals(), where the player rows read shooting() and steal(). These are
// separate accessors, so the lists can't be merged by title alone.
std::vector<std::string> KQMyDataTableViewCell::translateTeamFootDic(const KQGameFiguresModel& r,
                                                                     const std::string& team) {
    return {getCommentTimeWith(r.gameStartTime()),
            opponentName(r, team),
            r.goal(),
            r.shoot(),
            r.shootingOn(),
            r.cornerKickGoal(),
            r.foul(),
            r.offSite(),
            r.foulYellowCard(),
            r.foulRedCard(),
            r.passBall(),
            r.ownGoal(),
            r.penaltiesGoal(),
            r.steals(),
            r.intercept()};
}

// Used both for the item sizes and for the label frames inside them, which keeps the two in
// agreement. The 16 player football columns add up to 60 + 120 + 14 x 50 = 880.
double KQMyDataTableViewCell::columnWidth(size_t index) { return index == 0 ? 60 : index == 1 ? 120 : 50; }

// ---- Building ---------------------------------------------------------------

std::shared_ptr<CollectionView> KQMyDataTableViewCell::makeStrip(double width, double height) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    // Only a default, since sizeForItemAtIndexPath() returns a size for each column.
    layout->itemSize = Size(50, height);
    auto strip = std::make_shared<CollectionView>(Rect(0, 0, width, height), layout);
    // shared_from_this() needs a row that is already held by a shared_ptr, so no builder can be
    // called from the constructor or on a row on the stack.
    auto self = std::static_pointer_cast<KQMyDataTableViewCell>(shared_from_this());
    strip->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
    strip->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*strip, kColumnId);
    strip->showsHorizontalScrollIndicator = false;
    strip->showsVerticalScrollIndicator = false;
    strip->bounces = false;
    strip->setTag(kStripTag);
    strip->setBackgroundColor(Color::clear());
    return strip;
}

void KQMyDataTableViewCell::createCollectiveView(double width, double height) {
    collectView_ = makeStrip(width, height);
    collectView_->setContentOffset(Point(offset_, 0));
    contentView()->addSubview(collectView_);
}

void KQMyDataTableViewCell::createTopCollectiveView(double width, double height) {
    topCollectView_ = makeStrip(width, height);
    contentView()->addSubview(topCollectView_);
}

// Lays a 30 wide gradient over each screen edge to hint at more columns. The builders call it
// after adding the strip, so the shades lie above it. The left one starts hidden because a new
// strip stands at its first column; updateShades() later finds both by their tags.
void KQMyDataTableViewCell::addShades(double height, bool leftDeepToShallow) {
    const double W = screenWidth();
    auto left = KQUtility::progressiveImageframe(Rect(0, 0, 30, height), leftDeepToShallow);
    left->setTag(kLeftShadeTag);
    left->setHidden(true);
    contentView()->addSubview(left);
    auto right = KQUtility::progressiveImageframe(Rect(W - 30, 0, 30, height), false);
    right->setTag(kRightShadeTag);
    contentView()->addSubview(right);
}

void KQMyDataTableViewCell::createTeamTopCell(const std::vector<std::string>& titles) {
    const double W = screenWidth();
    contentView()->addSubview(line(Rect(0, 0, W, 0.5)));
    contentView()->addSubview(line(Rect(0, 24, W, 0.5)));
    setBackgroundColor(kTitleBackground);
    isTop_ = true;
    // Filled before the strip is created, because the strip asks this row for its item count and
    // texts.
    collectioneArray_ = titles;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    createTopCollectiveView(W, 24);
    addShades(24, true);
}

// The caller picks the strip width so that it can keep room for a fixed column at the right. No
// shades are added here, so updateShades() has to cope with their absence.
void KQMyDataTableViewCell::createPlayerTopCell(const std::vector<std::string>& titles, double stripWidth) {
    isTop_ = true;
    collectioneArray_ = titles;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(kTitleBackground);
    createTopCollectiveView(stripWidth, 24);
}

void KQMyDataTableViewCell::createTopBasketCell() {
    const double W = screenWidth();
    // The strip stops 10 short of the fixed label, which is 44 wide: on a 375 wide screen it ends
    // at 321 and the label runs from 331 to 375. createBasketBallcell() uses the same numbers, so
    // title and figure line up.
    createPlayerTopCell(basketTitles(), W - 54);
    fixLabel_ = std::make_shared<Label>(Rect(W - 44, 0, 44, 24));
    fixLabel_->setText("效率");
    fixLabel_->setTextColor(kTitleGrey);
    fixLabel_->setFont(Font::systemFont(10));
    fixLabel_->setTextAlignment(TextAlignment::Center);
    fixLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(fixLabel_);
    contentView()->addSubview(line(Rect(0, 23.5, W, 0.5)));
}

void KQMyDataTableViewCell::createTopFootCell() {
    const double W = screenWidth();
    createPlayerTopCell(footTitles(), W);
    contentView()->addSubview(line(Rect(0, 23.5, W, 0.5)));
}

void KQMyDataTableViewCell::createTeamTopBasketCell() { createTeamTopCell(teamBasketTitles()); }

void KQMyDataTableViewCell::createTeamTopFootCell() { createTeamTopCell(teamFootTitles()); }

void KQMyDataTableViewCell::createBasketBallcell(const KQGameFiguresModel& record) {
    // Leaves before anything is changed, so a record without members adds no views and keeps the
    // row's earlier texts and background.
    if (!record.hasMembers()) return;
    const double W = screenWidth();
    isTop_ = false;
    collectioneArray_ = translateBasketDic(record);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    createCollectiveView(W - 54, 44);
    setBackgroundColor(kRowBackground);
    fixLabel_ = std::make_shared<Label>(Rect(W - 44, 0, 44, 44));
    fixLabel_->setText(record.efficiency());
    fixLabel_->setTextColor(kValueGrey);
    fixLabel_->setFont(Font::systemFont(12));
    fixLabel_->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(fixLabel_);
    addShades(44, false);
}

void KQMyDataTableViewCell::createFootballCell(const KQGameFiguresModel& record) {
    // Set before the test, so a row without figures still gets its background, unlike in the
    // basketball builder.
    setBackgroundColor(kRowBackground);
    if (!record.hasMembers()) return;
    isTop_ = false;
    collectioneArray_ = translateFootDic(record);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    createCollectiveView(screenWidth(), 44);
    addShades(44, true);
}

void KQMyDataTableViewCell::createTeamBasketBallcell(const KQGameFiguresModel& record, const std::string& team) {
    // Never left empty, because cellForItemAtIndexPath() takes an empty teamName_ for a player row
    // and then looks for a "vs" to colour.
    teamName_ = team.empty() ? "team" : team;
    if (!record.hasMembers()) return;
    isTop_ = false;
    collectioneArray_ = translateTeamBasketDic(record, teamName_);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    createCollectiveView(screenWidth(), 44);
    addShades(50, true);
}

void KQMyDataTableViewCell::createTeamFootballCell(const KQGameFiguresModel& record, const std::string& team) {
    teamName_ = team.empty() ? "team" : team;
    if (!record.hasMembers()) return;
    isTop_ = false;
    collectioneArray_ = translateTeamFootDic(record, teamName_);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    createCollectiveView(screenWidth() - 10, 44);
    addShades(50, true);
}

// ---- Strips -----------------------------------------------------------------

int KQMyDataTableViewCell::numberOfItemsInSection(CollectionView*, int) {
    return static_cast<int>(collectioneArray_.size());
}

std::optional<Size> KQMyDataTableViewCell::sizeForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    // The same heights the builders give the strips, 24 for titles and 44 for games; change them
    // together.
    const double height = cv == topCollectView_.get() ? 24 : 44;
    return Size(columnWidth(static_cast<size_t>(ip.item())), height);
}

std::shared_ptr<CollectionViewCell> KQMyDataTableViewCell::cellForItemAtIndexPath(CollectionView* cv,
                                                                                  const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(cv->dequeueReusableCell(kColumnId, ip));
    if (!cell) return nullptr;
    const size_t i = static_cast<size_t>(ip.item());
    // An index past the end gives an empty column instead of reading outside the array.
    const std::string value = i < collectioneArray_.size() ? collectioneArray_[i] : std::string();
    const bool title = cv == topCollectView_.get();
    const double height = title ? 24 : 44;
    const bool leading = i < 2;
    // Titles and the first two columns hold words and use the small system font; only the figures
    // of game rows get the larger "Miso-Light".
    Font font = title || leading ? Font::systemFont(10) : KQUtility::fontWithName("Miso-Light", 18);
    cell->configHorizontalCollectionViewCell(value, title ? kTitleGrey : kValueGrey, font);
    auto& label = cell->label;
    // The first label is indented by 10 and is 50 wide, which together fill the 60 of its column.
    // The other labels cover their whole column.
    label->setFrame(i == 0 ? Rect(10, 0, 50, height) : Rect(0, 0, columnWidth(i), height));
    // Date and opponent may wrap to two lines, the remaining titles to three, and figures stay on
    // one.
    label->setNumberOfLines(leading ? 2 : title ? 3 : 1);
    // The "vs" between the two names of a player row in a lighter grey.
    if (i == 1 && teamName_.empty() && value != "对阵球队" && !title) {
        const size_t blank = value.find(' ');
        if (blank != std::string::npos) {
            AttributedString styled(value);
            // find() gives a byte offset but the colour range is set in characters. In "红队 vs 蓝队"
            // the blank is at byte 6, after 2 characters, so the range starts at 3 and covers the
            // 2 letters of "vs".
            styled.addColor(utf8Length(value.substr(0, blank)) + 1, 2, kVsGrey);
            label->setAttributedText(styled);
        }
    }
    return cell;
}

// The members keep pointing at strips of an earlier build after the content view has been emptied.
// Testing for a superview leaves those out, so only strips now in the row are moved or measured.
std::vector<std::shared_ptr<CollectionView>> KQMyDataTableViewCell::strips() const {
    std::vector<std::shared_ptr<CollectionView>> out;
    if (collectView_ && collectView_->superviewPtr()) out.push_back(collectView_);
    if (topCollectView_ && topCollectView_->superviewPtr()) out.push_back(topCollectView_);
    return out;
}

TableView* KQMyDataTableViewCell::getSuperTableView() const {
    // Climbs the whole chain of superviews, since the table need not be the direct parent. A row
    // outside any table gives null.
    for (View* v = superviewPtr(); v; v = v->superviewPtr())
        if (auto* table = dynamic_cast<TableView*>(v)) return table;
    return nullptr;
}

void KQMyDataTableViewCell::updateShades() {
    auto left = contentView()->viewWithTag(kLeftShadeTag);
    auto right = contentView()->viewWithTag(kRightShadeTag);
    const auto all = strips();
    if (all.empty()) return;
    const double W = screenWidth();
    // Both start true and one strip away from an end is enough to clear the flag. For 880 of
    // columns on a 375 wide screen the right shade shows while the offset is below 505.
    bool atStart = true, atEnd = true;
    for (const auto& strip : all) {
        const double x = strip->contentOffset().x;
        if (x > 0) atStart = false;
        if (x < strip->contentSize().width - W) atEnd = false;
    }
    // Title rows of the player tables have no shades, so either view can be null.
    if (left) left->setHidden(atStart);
    if (right) right->setHidden(atEnd);
}

void KQMyDataTableViewCell::scrollViewDidScroll(ScrollView* scrollView) {
    // Setting an offset below makes that strip report a scroll of its own. Without this test each
    // report would start another round over all visible rows.
    if (syncing()) return;
    TableView* table = getSuperTableView();
    if (!table) return;
    const double x = scrollView->contentOffset().x;
    // Raised after the last early return, so no return can leave it set and block later drags.
    syncing() = true;
    // The dragged row is normally among these too; it is given the offset it already has, and its
    // shades are updated along with the rest.
    for (const auto& visible : table->visibleCells()) {
        auto* row = dynamic_cast<KQMyDataTableViewCell*>(visible.get());
        if (!row) continue;
        for (const auto& strip : row->strips()) strip->setContentOffset(Point(x, 0));
        row->updateShades();
    }
    syncing() = false;
}
