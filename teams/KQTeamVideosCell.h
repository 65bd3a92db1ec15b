#pragma once
// A team's videos as a row of at most five tiles that scrolls sideways (one
// video, or a pack standing for a game's videos), or the notice
// "暂无球队视频" when there is none. A tap passes the network gate and
// presents the shared player on the entry's video from the host screen; the
// player's favourite changes are written back to every entry of that video.
// Type 0 is the teams tab's look, 1 a team page's.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ViewController;
}  // namespace platform
class KQCheckNetForMediaPlay;
class KQVideoWrapperModel;

class KQTeamVideoCollectionCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "teamVideoCollectionCell";
    explicit KQTeamVideoCollectionCell(const std::string& identifier);
    // Rebuilds the tile from an entry.
    void creatCollectionCellWithImageName(const KQVideoWrapperModel& wrapper);
    void clearSubViews();
};

class KQTeamVideosCell : public platform::TableViewCell,
                         public platform::CollectionViewDataSource,
                         public platform::CollectionViewDelegate {
public:
    using Wrappers = std::vector<std::shared_ptr<KQVideoWrapperModel>>;

    KQTeamVideosCell();

    void createContentView(const Wrappers& wrappers, long long totalVideoCount, long long teamVideoCellType);

    int numberOfItemsInSection(platform::CollectionView* cv, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void didSelectItemAtIndexPath(platform::CollectionView* cv, const platform::IndexPath& ip) override;

    // Set by the screen that shows the strip: the screen the tiles open
    // videos over, and the team whose videos they are.
    std::weak_ptr<platform::ViewController> superViewController;
    std::string teamId;

    long long collectionType() const { return collectionType_; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }

private:
    Wrappers wrappers_;
    long long collectionType_ = 0;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
    static constexpr int kMaxTiles = 5;
    long long totalVideoCount = 0;
    std::shared_ptr<platform::Label> noVideoLabel;
};
