#pragma once
// The team's players as one strip of at most five round tiles: photo, a
// jersey with the number, the managers' badge. A manager's interactive strip
// (type 0) ends with the tile "邀请\n球员", which shares an invitation; a
// player tile opens the player page. The team page's strip (type 1) only
// shows.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace platform
class KQPlayerModel;
class KQShareView;

class KQTeamPlayerCollectionCell : public platform::CollectionViewCell {
public:
    explicit KQTeamPlayerCollectionCell(const std::string& reuseIdentifier = "TeamPlayerCell");
    // A player tile; jersey type 0 the dark-background icon, 1 the light one.
    // Its manager badge stays hidden until the strip shows it.
    void createContentViewWithModel(const KQPlayerModel& player, int type);
    void showManagerLogo(bool shown);
    void createInvitePlayerCollectionCell();
    // The number on the jersey: "0" before a number below 10; none for a
    // player without a number.
    static std::string numberText(const std::string& playerNumber);

    std::shared_ptr<const platform::ImageView> shirtImage() const { return shirtImage_; }
    std::shared_ptr<const platform::Label> playerNo() const { return playerNo_; }
    std::shared_ptr<const platform::ImageView> managerLogo() const { return managerLogo_; }
    std::shared_ptr<const platform::Button> inviteButton() const { return inviteButton_; }

private:
    void clear();

    std::shared_ptr<platform::ImageView> playerImage_;
    std::shared_ptr<platform::ImageView> shirtImage_;
    std::shared_ptr<platform::Label> playerNo_;
    std::shared_ptr<platform::ImageView> managerLogo_;
    std::shared_ptr<platform::Button> inviteButton_;
};

class KQTeamPlayersCell : public platform::TableViewCell,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
public:
    static constexpr double kRowHeight = 85;
    using Players = std::vector<std::shared_ptr<KQPlayerModel>>;

    explicit KQTeamPlayersCell(const std::string& reuseIdentifier = "KQTeamPlayersCell");

    void createContentView(const Players& players, const KQTeamProfileModel& teamDict_, unsigned type_,
                           bool isManager_);
    // The invitation: the link, or the no-network alert on the hosting
    // screen and nothing more.
    void invitePlayer();
    // The share panel with `inviteUrl` on the hosting screen, the tab bar
    // hidden while it shows.
    void showSharePanel();
    void pushToPlayerDetailVC(const std::shared_ptr<KQPlayerModel>& player);

    int numberOfItemsInSection(platform::CollectionView* cv, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void didSelectItemAtIndexPath(platform::CollectionView* cv, const platform::IndexPath& ip) override;

    unsigned type() const { return type_; }
    // The screen that presents the invitation sheet, set by whoever shows the row.
    std::weak_ptr<platform::ViewController> superViewController;
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::string& inviteUrl() const { return inviteUrl_; }
    std::shared_ptr<const KQShareView> shareView() const { return shareView_; }

private:
    Players teamPlayers_;
    KQTeamProfileModel teamDict_;
    unsigned type_ = 0;
    bool isManager_ = false;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::string inviteUrl_;
    std::shared_ptr<KQShareView> shareView_;
};
