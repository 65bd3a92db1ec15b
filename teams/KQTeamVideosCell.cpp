/*
 * Shows a team's videos as tiles in a strip that scrolls sideways, or a short notice when there
 * are none. createContentView keeps the list and makes the collection view with the row itself as
 * data source and delegate, which then asks the row for the count and the tiles. A tap passes
 * through KQCheckNetForMediaPlay, whose callback opens the player over superViewController. The
 * player is given a second callback, by which favourite changes come back into the entries of
 * wrappers_.
 */
#include "teams/KQTeamVideosCell.h"

#include <algorithm>

#include "api/models/KQGameClipsModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

KQTeamVideoCollectionCell::KQTeamVideoCollectionCell(const std::string& identifier) { setReuseIdentifier(identifier); }

void KQTeamVideoCollectionCell::clearSubViews() {
    // A copy of the list, because each removal changes the view's own list while the loop runs.
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
}

void KQTeamVideoCollectionCell::creatCollectionCellWithImageName(const KQVideoWrapperModel& wrapper) {
    // A reused tile still holds the views of its last entry, and the new ones would be laid over
    // them.
    clearSubViews();
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    auto snapshot = std::make_shared<ImageView>(Rect(0, 15, 134, 75));
    const auto& video = wrapper.video();
    KQUtility::setImageForImageView(snapshot, video ? video->snapshot() : std::string(), "加载中", "加载失败");
    snapshot->setUserInteractionEnabled(false);
    contentView()->addSubview(snapshot);
    const std::string title = wrapper.isPack() ? wrapper.videoPackTitle() : (video ? video->title() : std::string());
    if (wrapper.isPack()) {
        const std::string badgeText = wrapper.videoPackCount() + "个";
        const Font badgeFont = KQUtility::fontWithName("PingFangSC-Regular", 10);
        const double w = KQUtility::textRectToCalculateWidthWith(badgeText, badgeFont, 15).width;
        // The right edge stays 5 points inside the picture whatever the text's width: w 20 gives x
        // 104 and width 25, which ends at 129 of 134.
        auto badge = std::make_shared<Label>(Rect(134 - w - 10, 5, w + 5, 15));
        badge->setText(badgeText);
        badge->setFont(badgeFont);
        badge->setTextColor(Color::white());
        badge->setBackgroundColor(Color(0, 0, 0, 0.3));
        badge->setTextAlignment(TextAlignment::Center);
        snapshot->addSubview(badge);
        // A strip 4 high that ends at 15, just where the picture begins, so a pack shows an edge
        // above its picture.
        auto layer = std::make_shared<ImageView>(Rect(0, 11, 134, 4));
        layer->setImage(Image::named("bg_视频_集锦层.png"));
        contentView()->insertSubviewAbove(layer, snapshot.get());
    }
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 12);
    // The title's own height, but at most two lines: with a line of 17, a title measured at 51
    // gets 34. sizeToFit below may make the label higher than this, and the frame is then cut
    // back.
    const double h = std::min(KQUtility::getStringSizeWithTextFont(font, 150, title).height,
                              2 * KQUtility::getStringSizeWithTextFont(font, 150, "一行").height);
    auto titleLabel = std::make_shared<Label>(Rect(0, 99, 134, h));
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(font);
    titleLabel->setTextColor(grey(136));
    titleLabel->setTextAlignment(TextAlignment::Left);
    titleLabel->setText(title);
    titleLabel->sizeToFit();
    if (titleLabel->frame().height() > h) {
        Rect f = titleLabel->frame();
        titleLabel->setFrame(Rect(f.x(), f.y(), std::min(f.width(), 134.0), h));
    }
    contentView()->addSubview(titleLabel);
    auto play = std::make_shared<ImageView>(Rect(45, 16, 43, 43));
    play->setImage(Image::named("icon_videotop_play.png"));
    play->setUserInteractionEnabled(false);
    snapshot->addSubview(play);
}

KQTeamVideosCell::KQTeamVideosCell() : TableViewCell(TableViewCellStyle::Default, "") {}

// Call it once per row, and only on a row already owned by a shared_ptr, since shared_from_this
// needs one. Views are added without removing earlier ones, and the touches an empty list turns
// off are not turned on again here. A type other than 0 and 1 leaves collectionType_ and the
// background as they were.
void KQTeamVideosCell::createContentView(const Wrappers& list, long long total, long long teamVideoCellType) {
    wrappers_ = list;
    totalVideoCount = total;
    if (teamVideoCellType == 0 || teamVideoCellType == 1) collectionType_ = teamVideoCellType;
    if (teamVideoCellType == 0) setBackgroundColor(Color(0, 0, 0, 0.1));
    else if (teamVideoCellType == 1) setBackgroundColor(Color(0, 0, 0, 0.01));
    contentView()->setBackgroundColor(Color::clear());
    const double width = Device::screenSize().width;
    if (!wrappers_.empty()) {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
        layout->minimumLineSpacing = 10;
        layout->sectionInset = EdgeInsets(0, 15, 0, 0);
        layout->itemSize = Size(150, 150);
        collectionView_ = std::make_shared<CollectionView>(Rect(0, 0, width, 150), layout);
        collectionView_->setBackgroundColor(Color::clear());
        auto self = std::static_pointer_cast<KQTeamVideosCell>(shared_from_this());
        collectionView_->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
        collectionView_->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
        collectionView_->registerCellClass<KQTeamVideoCollectionCell>(KQTeamVideoCollectionCell::kIdentifier);
        collectionView_->setUserInteractionEnabled(true);
        contentView()->addSubview(collectionView_);
    } else {
        noVideoLabel = std::make_shared<Label>(Rect(0, 0, width, 90));
        noVideoLabel->setText("暂无球队视频");
        noVideoLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
        noVideoLabel->setTextColor(grey(136));
        noVideoLabel->setTextAlignment(TextAlignment::Center);
        contentView()->addSubview(noVideoLabel);
        setUserInteractionEnabled(false);
    }
}

int KQTeamVideosCell::numberOfItemsInSection(CollectionView*, int) {
    // Limits the tiles only; wrappers_ keeps the whole list, which the favourite callback goes
    // through.
    return static_cast<int>(std::min<size_t>(wrappers_.size(), kMaxTiles));
}

std::shared_ptr<CollectionViewCell> KQTeamVideosCell::cellForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    auto cell = cv->dequeueReusableCell(KQTeamVideoCollectionCell::kIdentifier, ip);
    auto tile = std::dynamic_pointer_cast<KQTeamVideoCollectionCell>(cell);
    // The collection view needs a cell in any case, so a null entry or a row outside the list
    // returns one that is not filled here.
    if (tile && ip.row >= 0 && ip.row < static_cast<int>(wrappers_.size()) && wrappers_[ip.row])
        tile->creatCollectionCellWithImageName(*wrappers_[ip.row]);
    cell->setUserInteractionEnabled(true);
    return cell;
}

void KQTeamVideosCell::didSelectItemAtIndexPath(CollectionView*, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<int>(wrappers_.size()) || !wrappers_[ip.row]) return;
    auto wrapper = wrappers_[ip.row];
    // The callback is handed to an object this row keeps in a member, so a strong reference could
    // make the row keep itself alive. The entry is captured itself, so the tapped video is played
    // even if wrappers_ has been replaced by then.
    std::weak_ptr<KQTeamVideosCell> weak = std::static_pointer_cast<KQTeamVideosCell>(shared_from_this());
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak, wrapper] {
        auto self = weak.lock();
        if (!self) return;
        // The row's owner has to set superViewController; without it, or once that screen has
        // gone, the tap opens nothing.
        auto host = self->superViewController.lock();
        if (!host) return;
        // Every entry of the video follows the player's favourite changes,
        // also those beyond the fifth.
        std::weak_ptr<KQTeamVideosCell> strip = self;
        // Compares ids as text, since the player reports a string, and does not stop at the first
        // match, so a video listed twice is updated in both entries. The weak reference lets the
        // player outlive the row.
        auto favourite = [strip](const std::string& videoId, bool isFavorite) {
            auto cell = strip.lock();
            if (!cell) return;
            for (const auto& entry : cell->wrappers_)
                if (entry && entry->video() && platform::jsonText(entry->video()->videoId()) == videoId)
                    entry->video()->setIsFavourite(isFavorite);
        };
        auto& maker = KQShellScreens::teamVideoPlayer();
        auto player = maker ? maker(wrapper->video(), wrapper->gameId(), self->teamId, favourite)
                            : KQShellScreens::missingScreen();
        KQShellScreens::presentReplayPlayer(host, player);
    });
}
