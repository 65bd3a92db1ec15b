/*
 * Draws one standings row, discarding and rebuilding its content on every configureCell. The
 * scores are copied from the model into teamScoreArray_, which the data source callbacks then feed
 * to a horizontal collection view; rank and name sit to its left as labels. Scrolling that
 * collection view is reported to the weakly held t_delegate. The cell keeps no reference to the
 * model itself.
 */
#include "leagues/KQTeamStatisticTableViewCell.h"

#include "api/models/KQTeamStatisticModel.h"
#include "foundation/KQUtility.h"
#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "platform/core/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KQTeamStatisticTableViewCell::KQTeamStatisticTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

void KQTeamStatisticTableViewCell::clearCell() {
    // The loop runs over a copy of the list, because removing a view changes the content view's
    // own list.
    auto subviews = contentView()->subviews();
    for (const auto& v : subviews) v->removeFromSuperview();
}

void KQTeamStatisticTableViewCell::configureCell(const std::shared_ptr<KQTeamStatisticModel>& model) {
    // A reused cell still holds the views of its previous row, and the new ones would be stacked
    // on top of them.
    clearCell();
    const double W = Device::screenSize().width;
    setBackgroundColor(Color::rgb(235, 235, 235));
    contentView()->setBackgroundColor(Color::rgb(235, 235, 235));
    // A null model leaves no columns, and the rank and name below are blank as well.
    teamScoreArray_ = model ? model->teamScoreArray() : std::vector<std::string>{};

    rankLabel_ = std::make_shared<Label>(Rect(15, 0, 20, kRowHeight));
    rankLabel_->setBackgroundColor(Color::clear());
    rankLabel_->setTextColor(Color::rgb(85, 85, 85));
    rankLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    rankLabel_->setText(model ? std::to_string(model->autoOrderId()) : std::string());
    rankLabel_->setTextAlignment(TextAlignment::Left);
    contentView()->addSubview(rankLabel_);

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Regular", 12);
    // The strip is as wide as this six-character sample in the name font, whatever the team is
    // called, so names take the same room in every row.
    const double stripWidth = KQUtility::textRectToCalculateWidthWith(std::string("这是标准六字"), nameFont, 44).width;
    nameScrollView_ = std::make_shared<ScrollView>(Rect(35, 0, stripWidth, kRowHeight));
    nameScrollView_->showsHorizontalScrollIndicator = false;
    nameScrollView_->showsVerticalScrollIndicator = false;
    nameScrollView_->setBackgroundColor(Color::clear());
    const std::string name = model ? model->teamName() : std::string();
    const double nameWidth = KQUtility::textRectToCalculateWidthWith(name, nameFont, 40).width;
    teamNameLabel_ = std::make_shared<Label>(Rect(0, 0, nameWidth, kRowHeight));
    teamNameLabel_->setBackgroundColor(Color::clear());
    teamNameLabel_->setTextColor(Color::rgb(85, 85, 85));
    teamNameLabel_->setFont(nameFont);
    teamNameLabel_->setText(name);
    nameScrollView_->addSubview(teamNameLabel_);
    // The content is as wide as the name, so a name longer than the strip can be dragged into
    // view.
    nameScrollView_->setContentSize(Size(nameWidth, kRowHeight));
    contentView()->addSubview(nameScrollView_);

    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = Size(kColumnWidth, kRowHeight);
    // In a horizontal flow the line spacing is the gap between columns: column i starts at i *
    // 44.5, which puts column 2 at x 89.
    layout->minimumLineSpacing = 0.5;
    layout->minimumInteritemSpacing = 0;
    layout->sectionInset = EdgeInsets();
    collectionView_ = std::make_shared<CollectionView>(Rect(kColumnsX, 0, W - kColumnsX, kRowHeight), layout);
    // shared_from_this requires the cell to be owned by a shared pointer already, so configureCell
    // can't be called from the constructor.
    auto me = std::static_pointer_cast<KQTeamStatisticTableViewCell>(shared_from_this());
    collectionView_->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(me));
    collectionView_->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(me));
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->setBackgroundColor(Color::clear());
    // The column cell must be registered under this identifier before cellForItemAtIndexPath
    // dequeues it.
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*collectionView_, kColumnIdentifier);
    contentView()->addSubview(collectionView_);

    // The fades are added after the columns so that they lie over them. At a width of 360 the
    // columns span 120 to 360, the left fade 120 to 150 and the right one 330 to 360.
    rightTipImageView_ = KQUtility::progressiveImageframe(Rect(W - 30, 0, 30, kRowHeight), false);
    leftTipImageView_ = KQUtility::progressiveImageframe(Rect(kColumnsX, 0, 30, kRowHeight), true);
    contentView()->addSubview(rightTipImageView_);
    contentView()->addSubview(leftTipImageView_);
}

int KQTeamStatisticTableViewCell::numberOfItemsInSection(CollectionView*, int) {
    return static_cast<int>(teamScoreArray_.size());
}

std::shared_ptr<CollectionViewCell> KQTeamStatisticTableViewCell::cellForItemAtIndexPath(CollectionView* cv,
                                                                                         const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(kColumnIdentifier, ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.row);
    // An index beyond the scores gives a blank column instead of reading past the end.
    cell->configHorizontalCollectionViewCell(i < teamScoreArray_.size() ? teamScoreArray_[i] : std::string(),
                                             Color::rgb(85, 85, 85), KQUtility::fontWithName("Miso-Light", 18));
    return cell;
}

void KQTeamStatisticTableViewCell::scrollViewDidScroll(ScrollView* scrollView) {
    // Only the current columns count; a late event from a collection view that an earlier
    // configureCell made is dropped.
    if (!collectionView_ || scrollView != collectionView_.get()) return;
    if (auto d = t_delegate.lock()) d->teamTableViewCellScrollWithContentOffSet(collectionView_->contentOffset());
}
