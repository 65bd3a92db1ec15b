/*
 * Draws one row of the basketball box score: a fixed name column beside a strip of columns that
 * scrolls sideways, with fade images over its ends. The kind given to the constructor picks the
 * data path: kind 0 takes setDataDictionary and then confiSelfWithArray, kind 1 takes
 * configTotalScoreWithDic. Both rebuild the subviews from nothing and make the cell the strip's
 * data source, which asks columnText and columnColor for its contents. A drag arrives in
 * scrollViewDidScroll, which copies the offset to the table's visible rows and headers.
 */
#include "game_events/KQPlayerExpressTableViewCell.h"

#include <set>

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQRulesModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQEventsLook.h"
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;
using namespace kqevents;

namespace {

Font nameFont() { return KQUtility::fontWithName("PingFangSC-Light", 12); }
Font numberFont() { return KQUtility::fontWithName("Miso-Light", 18); }

// The caller still has to register the column cell and set the data source. The right fade methods
// take the content width as columns times item width, which holds while the spacing is 0.
std::shared_ptr<CollectionView> makeStrip(const Rect& frame, Size item, double spacing) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->minimumLineSpacing = spacing;
    layout->minimumInteritemSpacing = 0;
    layout->sectionInset = EdgeInsets();
    layout->itemSize = item;
    auto strip = std::make_shared<CollectionView>(frame, layout);
    strip->showsHorizontalScrollIndicator = false;
    strip->setBackgroundColor(Color::clear());
    return strip;
}

}  // namespace

KQPlayerExpressTableViewCell::KQPlayerExpressTableViewCell(TableViewCellStyle style, const std::string& reuse,
                                                           unsigned long type)
    : TableViewCell(style, reuse), cellType_(type) {
    // The width of this six-character sample in the name font becomes the name column's width N in
    // both layouts, whatever the real name's length.
    maxSize_ = textSize(nameFont(), platform::Device::screenSize().width, "这是标准六字");
    contentView()->setBackgroundColor(kBackgroundGrey);
}

void KQPlayerExpressTableViewCell::clearContent() {
    // Copied first, because removing a view alters the parent's list.
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

// Gives "-/-" for "freeThrow" and "--" for "assist", for example; a key in neither set stays
// blank, so a new statistic needs an entry here to get a placeholder.
std::string KQPlayerExpressTableViewCell::placeholderForKey(const std::string& key) {
    static const std::set<std::string> slash = {
        "onePointShot", "twoPointShot",        "threePointShot",      "freeThrow",
        "efficiency",   "freeThrowPercentage", "fieldGoalPercentage", "threePointShotPercentage"};
    static const std::set<std::string> dashes = {"backboard", "assist", "steal",    "turnover",
                                                 "foul",      "beFoul", "blocking", "score"};
    if (slash.count(key)) return "-/-";
    if (dashes.count(key)) return "--";
    return {};
}

// Row 0 pairs the home team's name with team A's points, row 1 the guest team's with team B's;
// another row number leaves name and scores blank. Null periods are skipped in both score arrays
// at once, so these keep matching by index.
void KQPlayerExpressTableViewCell::configTotalScoreWithDic(
    const std::shared_ptr<KQCompetitionModel>& game, const std::vector<std::shared_ptr<KQGameNodeScoresModel>>& nodes,
    long row) {
    const double W = platform::Device::screenSize().width, N = maxSize_.width;
    totalScoreArray_.clear();
    otherTotalScoreArray_.clear();
    gameModel_ = game;
    for (const auto& node : nodes) {
        if (!node) continue;
        const std::string a = std::to_string(node->teamAScore()), b = std::to_string(node->teamBScore());
        if (row == 0) {
            totalScoreArray_.push_back(a);
            otherTotalScoreArray_.push_back(b);
        } else if (row == 1) {
            totalScoreArray_.push_back(b);
            otherTotalScoreArray_.push_back(a);
        }
    }
    clearContent();

    nameScrollView_ = std::make_shared<ScrollView>();
    nameScrollView_->setFrame(Rect(15, 0, N, 40));
    nameScrollView_->showsHorizontalScrollIndicator = false;
    nameScrollView_->showsVerticalScrollIndicator = false;
    nameScrollView_->setBackgroundColor(Color::clear());
    contentView()->addSubview(nameScrollView_);
    std::string name;
    if (game && row == 0 && game->homeTeam()) name = game->homeTeam()->teamName();
    if (game && row == 1 && game->guestTeam()) name = game->guestTeam()->teamName();
    // The label gets the full text width while the scroll view shows N of it, so a long name can
    // be scrolled instead of being cut.
    const double w = textSize(nameFont(), W, name).width;
    nameLabel_ = makeLabel(Rect(0, 0, w, 40), name, nameFont(), kDarkText);
    nameLabel_->setBackgroundColor(Color::clear());
    nameScrollView_->addSubview(nameLabel_);
    nameScrollView_->setContentSize(Size(w, 40));

    // A fifth of the room beside the name: with W 375 and N 72, S is (375 - 30 - 72) / 5 = 54.6.
    // The strip gets 375 - 156.6 = 218.4, room for four columns, and the score takes the last
    // share. A fifth period makes the strip scroll.
    scoreLabelWidth_ = (W - 30 - N) / 5;
    const double S = scoreLabelWidth_;
    scoreLabel_ = std::make_shared<Label>(Rect(W - S, 0, S, 40));
    scoreLabel_->setBackgroundColor(Color::clear());
    if (auto f = Font::named("Miso-Light", 18)) scoreLabel_->setFont(*f);
    scoreLabel_->setTextAlignment(TextAlignment::Center);
    if (row == 0 || row == 1) {
        std::string A = game ? game->teamAScore() : std::string(), B = game ? game->teamBScore() : std::string();
        if (A.empty()) A = "0";
        if (B.empty()) B = "0";
        const std::string& shown = row == 0 ? A : B;
        const std::string& other = row == 0 ? B : A;
        scoreLabel_->setText(shown);
        scoreLabel_->setTextColor(integerValue(shown) > integerValue(other) ? kDarkText : kLightText);
    }
    contentView()->addSubview(scoreLabel_);

    myCollectionView_ = makeStrip(Rect(N + 30, 0, W - (S + 30 + N), 40), Size(S, 40), horizontalSpace_);
    // The identifier must match the one cellForItemAtIndexPath picks for kind 1, so this method
    // belongs to kind 1 cells.
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*myCollectionView_, "threeColums");
    auto self = std::static_pointer_cast<KQPlayerExpressTableViewCell>(shared_from_this());
    myCollectionView_->setDataSource(self);
    myCollectionView_->setDelegate(self);
    contentView()->addSubview(myCollectionView_);

    // Added after the strip so that the fades lie on top of it; the right one ends at W - S, where
    // the score label begins.
    rightTipImageView_ = KQUtility::progressiveImageframe(Rect(W - 30 - S, 0, 30, 40), false);
    leftTipImageView_ = KQUtility::progressiveImageframe(Rect(N + 30, 0, 30, 40), true);
    contentView()->addSubview(rightTipImageView_);
    contentView()->addSubview(leftTipImageView_);
}

// Needs the player set beforehand, since the name label is filled here. The strip is made anew, so
// an offset set earlier is lost and has to be applied again afterwards.
void KQPlayerExpressTableViewCell::confiSelfWithArray(const std::vector<std::shared_ptr<KQRulesModel>>& rules) {
    const double W = platform::Device::screenSize().width, N = maxSize_.width;
    rulesDataArray_ = rules;
    clearContent();

    const KQBasketballStatisticsModel none;
    const KQBasketballStatisticsModel& player = dataDictionary_ ? *dataDictionary_ : none;
    const std::string name = player.hasPlayerName() ? player.playerName() : "球队球员";
    const std::string& number = player.playerNumber();
    nameLabel_ = makeLabel(Rect(15, 0, N, 40), name + "(" + number + ")", nameFont(), kDarkText);
    nameLabel_->setBackgroundColor(Color::clear());
    // Cutting the middle keeps the number at the end of the text in view.
    nameLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    contentView()->addSubview(nameLabel_);

    myCollectionView_ = makeStrip(Rect(N + 30, 0, W - (N + 30), 40), Size(44, 40), horizontalSpace_);
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*myCollectionView_, "gxyCell");
    auto self = std::static_pointer_cast<KQPlayerExpressTableViewCell>(shared_from_this());
    myCollectionView_->setDataSource(self);
    myCollectionView_->setDelegate(self);
    contentView()->addSubview(myCollectionView_);

    rightTipImageView_ = KQUtility::progressiveImageframe(Rect(W - 30, 0, 30, 40), false);
    leftTipImageView_ = KQUtility::progressiveImageframe(Rect(N + 30, 0, 30, 40), true);
    contentView()->addSubview(rightTipImageView_);
    contentView()->addSubview(leftTipImageView_);
}

int KQPlayerExpressTableViewCell::numberOfItemsInSection(CollectionView*, int) {
    if (cellType_ == 0) return static_cast<int>(rulesDataArray_.size());
    if (cellType_ == 1) return static_cast<int>(totalScoreArray_.size());
    return 0;
}

// A period without a score reads "0"; a statistic without a value takes its key's placeholder. An
// index past the end gives "0" for kind 1 and blank text for kind 0.
std::string KQPlayerExpressTableViewCell::columnText(size_t i) const {
    if (cellType_ == 1) {
        const std::string v = i < totalScoreArray_.size() ? totalScoreArray_[i] : std::string();
        return v.empty() ? "0" : v;
    }
    if (i >= rulesDataArray_.size() || !rulesDataArray_[i]) return {};
    const std::string& key = rulesDataArray_[i]->keyEnName();
    const std::string v = dataDictionary_ ? dataDictionary_->statistic(key) : std::string();
    return v.empty() ? placeholderForKey(key) : v;
}

// Kind 0 is dark throughout. In kind 1 a period of 25 against 30 is light and the 30 dark, while
// equal scores are dark in both rows.
Color KQPlayerExpressTableViewCell::columnColor(size_t i) const {
    if (cellType_ != 1) return kDarkText;
    const std::string v = i < totalScoreArray_.size() ? totalScoreArray_[i] : std::string();
    const std::string o = i < otherTotalScoreArray_.size() ? otherTotalScoreArray_[i] : std::string();
    return integerValue(v) >= integerValue(o) ? kDarkText : kLightText;
}

std::shared_ptr<CollectionViewCell> KQPlayerExpressTableViewCell::cellForItemAtIndexPath(CollectionView* cv,
                                                                                         const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(cellType_ == 1 ? "threeColums" : "gxyCell", ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.item());
    cell->configHorizontalCollectionViewCell(columnText(i), columnColor(i), numberFont());
    return cell;
}

double KQPlayerExpressTableViewCell::stripX() const {
    return myCollectionView_ ? myCollectionView_->contentOffset().x : 0;
}

// The view may belong to another row or to a header: the dragged row's offset decides for them, as
// the sync gives them the same one. A null view is ignored.
void KQPlayerExpressTableViewCell::dealWithleftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(stripX() > 0));
}

void KQPlayerExpressTableViewCell::dealWithTotalScoreLeftTipImageView(const std::shared_ptr<View>& view) const {
    if (view) view->setHidden(!(stripX() > 0));
}

void KQPlayerExpressTableViewCell::dealWithRightTipImageView(const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize_.width;
    // Hidden once the last column is in view. With W 375, N 72 and 8 columns, 352 <= x + 273 holds
    // from x = 79 on. The count is this row's own, so the rows of a table must show the same
    // columns.
    view->setHidden(static_cast<double>(rulesDataArray_.size()) * 44 <= stripX() + (W - (15 + N + 15)));
}

void KQPlayerExpressTableViewCell::dealWithTotalScoreRightTipImageView(const std::shared_ptr<View>& view) const {
    if (!view) return;
    const double W = platform::Device::screenSize().width, N = maxSize_.width, S = scoreLabelWidth_;
    // The score label takes S from the visible width here: 5 periods of 54.6 make 273 <= x +
    // 218.4, true from about x = 54.6.
    view->setHidden(S * static_cast<double>(totalScoreArray_.size()) <= stripX() + (W - 15 - N - S - 15));
}

// Null while the row is in no table; a drag then moves just its own strip.
TableView* KQPlayerExpressTableViewCell::table() const {
    for (View* v = superviewPtr(); v; v = v->superviewPtr())
        if (auto* t = dynamic_cast<TableView*>(v)) return t;
    return nullptr;
}

void KQPlayerExpressTableViewCell::scrollViewDidScroll(ScrollView* scrollView) {
    if (scrollView != myCollectionView_.get() || stripSyncActive()) return;
    TableView* list = table();
    if (!list) return;
    // Raised before the other strips are moved, because setting their offsets can call back into
    // this method and start another sync. A return added between here and the reset at the end
    // would leave it set and block later syncs.
    stripSyncActive() = true;
    const Point offset = myCollectionView_->contentOffset();
    const bool period = cellType_ == 1;
    for (const auto& visible : list->visibleCells()) {
        auto* row = dynamic_cast<KQPlayerExpressTableViewCell*>(visible.get());
        if (!row || !row->myCollectionView_) continue;
        row->myCollectionView_->setContentOffset(offset);
        if (period) {
            dealWithTotalScoreLeftTipImageView(row->leftTipImageView_);
            dealWithTotalScoreRightTipImageView(row->rightTipImageView_);
        } else {
            dealWithRightTipImageView(row->rightTipImageView_);
            dealWithleftTipImageView(row->leftTipImageView_);
        }
    }
    const int sections = period ? 1 : 2;
    for (int s = 0; s < sections; ++s) {
        auto header = list->headerViewForSection(s);
        if (!header) continue;
        for (const auto& sub : header->subviews())
            if (auto* strip = dynamic_cast<CollectionView*>(sub.get())) strip->setContentOffset(offset);
        if (period) {
            // Whoever builds the headers must tag the fades to match: 2000 right and 2001 left for
            // period tables, 1000 right and 1001 left for player tables.
            dealWithTotalScoreRightTipImageView(header->viewWithTag(2000));
            dealWithTotalScoreLeftTipImageView(header->viewWithTag(2001));
        } else {
            dealWithleftTipImageView(header->viewWithTag(1001));
            dealWithRightTipImageView(header->viewWithTag(1000));
        }
    }
    if (auto* keeper = dynamic_cast<KQStripOffsetListener*>(list->tableDelegate().get()))
        keeper->stripOffsetChanged(cellType_, offset.x);
    stripSyncActive() = false;
}
