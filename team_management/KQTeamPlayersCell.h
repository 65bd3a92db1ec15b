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
    void createContentViewWithModel(const KQPlayerModel& player, int type);
    void createInvitePlayerCollectionCell();
    // The number on the jersey: "0" before a number below 10.
    static std::string numberText(const std::string& playerNumber);

    std::shared_ptr<platform::ImageView> playerImage;
    std::shared_ptr<platform::ImageView> shirtImage;
    std::shared_ptr<platform::Label> playerNo;
    std::shared_ptr<platform::ImageView> managerLogo;
    std::shared_ptr<platform::Button> inviteButton;

private:
    void clear();
};

class KQTeamPlayersCell : public platform::TableViewCell,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
public:
    static constexpr double kRowHeight = 85;
    using Players = std::vector<std::shared_ptr<KQPlayerModel>>;

    explicit KQTeamPlayersCell(const std::string& reuseIdentifier = "KQTeamPlayersCell");

    void createContentView(const Players& players, const KQTeamProfileModel& teamDict, unsigned type, bool isManager);
    void invitePlayer();
    void pushToPlayerDetailVC(const std::shared_ptr<KQPlayerModel>& player);

    int numberOfItemsInSection(platform::CollectionView* cv, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void didSelectItemAtIndexPath(platform::CollectionView* cv, const platform::IndexPath& ip) override;

    Players teamPlayers;
    KQTeamProfileModel teamDict;
    unsigned type = 0;
    bool isManager = false;
    std::weak_ptr<platform::ViewController> superViewController;
    std::shared_ptr<platform::CollectionView> collectionView;
    std::string inviteUrl;
    std::shared_ptr<KQShareView> shareView;
};
