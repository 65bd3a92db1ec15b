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
    auto subviews = contentView()->subviews();
    for (const auto& v : subviews) v->removeFromSuperview();
}

void KQTeamStatisticTableViewCell::configureCell(const std::shared_ptr<KQTeamStatisticModel>& model) {
    clearCell();
    const double W = Device::screenSize().width;
    setBackgroundColor(Color::rgb(235, 235, 235));
    contentView()->setBackgroundColor(Color::rgb(235, 235, 235));
    teamScoreArray = model ? model->teamScoreArray() : std::vector<std::string>{};

    rankLabel = std::make_shared<Label>(Rect(15, 0, 20, kRowHeight));
    rankLabel->setBackgroundColor(Color::clear());
    rankLabel->setTextColor(Color::rgb(85, 85, 85));
    rankLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    rankLabel->setText(model ? std::to_string(model->autoOrderId()) : std::string());
    rankLabel->setTextAlignment(TextAlignment::Left);
    contentView()->addSubview(rankLabel);

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Regular", 12);
    const double stripWidth = KQUtility::textRectToCalculateWidthWith(std::string("这是标准六字"), nameFont, 44).width;
    nameScrollView = std::make_shared<ScrollView>(Rect(35, 0, stripWidth, kRowHeight));
    nameScrollView->showsHorizontalScrollIndicator = false;
    nameScrollView->showsVerticalScrollIndicator = false;
    nameScrollView->setBackgroundColor(Color::clear());
    const std::string name = model ? model->teamName() : std::string();
    const double nameWidth = KQUtility::textRectToCalculateWidthWith(name, nameFont, 40).width;
    teamNameLabel = std::make_shared<Label>(Rect(0, 0, nameWidth, kRowHeight));
    teamNameLabel->setBackgroundColor(Color::clear());
    teamNameLabel->setTextColor(Color::rgb(85, 85, 85));
    teamNameLabel->setFont(nameFont);
    teamNameLabel->setText(name);
    nameScrollView->addSubview(teamNameLabel);
    nameScrollView->setContentSize(Size(nameWidth, kRowHeight));
    contentView()->addSubview(nameScrollView);

    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = Size(kColumnWidth, kRowHeight);
    layout->minimumLineSpacing = 0.5;
    layout->minimumInteritemSpacing = 0;
    layout->sectionInset = EdgeInsets();
    collectionView = std::make_shared<CollectionView>(Rect(kColumnsX, 0, W - kColumnsX, kRowHeight), layout);
    auto me = std::static_pointer_cast<KQTeamStatisticTableViewCell>(shared_from_this());
    collectionView->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(me));
    collectionView->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(me));
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->setBackgroundColor(Color::clear());
    KQPlayerDataCollectionViewCell::registerWithCollectionView(*collectionView, kColumnIdentifier);
    contentView()->addSubview(collectionView);

    rightTipImageView = KQUtility::progressiveImageframe(Rect(W - 30, 0, 30, kRowHeight), false);
    leftTipImageView = KQUtility::progressiveImageframe(Rect(kColumnsX, 0, 30, kRowHeight), true);
    contentView()->addSubview(rightTipImageView);
    contentView()->addSubview(leftTipImageView);
}

int KQTeamStatisticTableViewCell::numberOfItemsInSection(CollectionView*, int) {
    return static_cast<int>(teamScoreArray.size());
}

std::shared_ptr<CollectionViewCell> KQTeamStatisticTableViewCell::cellForItemAtIndexPath(CollectionView* cv,
                                                                                         const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        cv->dequeueReusableCell(kColumnIdentifier, ip));
    if (!cell) return nullptr;
    const auto i = static_cast<size_t>(ip.row);
    cell->configHorizontalCollectionViewCell(i < teamScoreArray.size() ? teamScoreArray[i] : std::string(),
                                             Color::rgb(85, 85, 85), KQUtility::fontWithName("Miso-Light", 18));
    return cell;
}

void KQTeamStatisticTableViewCell::scrollViewDidScroll(ScrollView* scrollView) {
    if (!collectionView || scrollView != collectionView.get()) return;
    if (auto d = t_delegate.lock()) d->teamTableViewCellScrollWithContentOffSet(collectionView->contentOffset());
}
