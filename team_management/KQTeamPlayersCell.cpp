#include "team_management/KQTeamPlayersCell.h"

#include <cstdlib>

#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQShareView.h"

using namespace platform;

namespace {
const char* kTileId = "TeamPlayerCell";
const int kMaxTiles = 5;
}  // namespace

KQTeamPlayerCollectionCell::KQTeamPlayerCollectionCell(const std::string& reuseIdentifier)
    : CollectionViewCell(reuseIdentifier) {}

std::string KQTeamPlayerCollectionCell::numberText(const std::string& playerNumber) {
    return std::strtol(playerNumber.c_str(), nullptr, 10) < 10 ? "0" + playerNumber : playerNumber;
}

void KQTeamPlayerCollectionCell::clear() {
    for (const auto& v : contentView()->subviews()) v->removeFromSuperview();
    playerImage.reset();
    shirtImage.reset();
    playerNo.reset();
    managerLogo.reset();
    inviteButton.reset();
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
}

void KQTeamPlayerCollectionCell::createContentViewWithModel(const KQPlayerModel& player, int jerseyType) {
    clear();
    playerImage = std::make_shared<ImageView>(Rect(0, 20, 40, 40));
    playerImage->layer()->setCornerRadius(20);
    playerImage->layer()->setMasksToBounds(true);
    playerImage->layer()->setBorderWidth(1);
    playerImage->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    KQUtility::setImageForImageView(playerImage, player.logoUrl(), "球员默认头像_男.png", "球员默认头像_男.png");
    contentView()->addSubview(playerImage);
    shirtImage = std::make_shared<ImageView>(Rect(24, 45, 21, 20));
    shirtImage->setImage(Image::named(jerseyType == 0 ? "ico_球衣_深色底.png" : "ico_球衣_浅色底.png"));
    contentView()->addSubview(shirtImage);
    managerLogo = std::make_shared<ImageView>(Rect(0, 15, 8, 8));
    managerLogo->setImage(Image::named("ico_admin.png"));
    managerLogo->setHidden(true);
    contentView()->addSubview(managerLogo);
    // Centred on the jersey's chest (6 + 9 / 2) and wide enough for the
    // figures face's two or three digits, which a 9-point label would cut
    // to "…".
    playerNo = std::make_shared<Label>(Rect(1.5, 4, 18, 12));
    playerNo->setText(numberText(player.playerNumber()));
    playerNo->setFont(KQUtility::fontWithName("Miso-Bold", 10));
    playerNo->setTextColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    playerNo->setTextAlignment(TextAlignment::Center);
    shirtImage->addSubview(playerNo);
}

void KQTeamPlayerCollectionCell::createInvitePlayerCollectionCell() {
    clear();
    inviteButton = std::make_shared<Button>(Rect(0, 20, 40, 40));
    inviteButton->setBackgroundColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    inviteButton->layer()->setCornerRadius(20);
    inviteButton->setClipsToBounds(true);
    inviteButton->setTitle("邀请\n球员");
    inviteButton->titleLabel()->setNumberOfLines(2);
    inviteButton->titleLabel()->setTextAlignment(TextAlignment::Center);
    inviteButton->setTitleColor(Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1));
    inviteButton->setTitleColor(Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1), ControlStateDisabled);
    inviteButton->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    // Disabled: a tap selects the tile.
    inviteButton->setEnabled(false);
    inviteButton->setUserInteractionEnabled(false);
    contentView()->addSubview(inviteButton);
}

KQTeamPlayersCell::KQTeamPlayersCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void KQTeamPlayersCell::createContentView(const Players& players, const KQTeamProfileModel& team, unsigned stripType,
                                          bool manager) {
    teamPlayers = players;
    type = stripType;
    teamDict = team;
    isManager = type == 0 ? manager : false;
    const Color stripColor = type == 0 ? Color(0, 0, 0, 0.1) : Color(0, 0, 0, 0.01);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double W = Device::screenSize().width;
    const double s = (W - 225) / 6;
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = Size(45, 85);
    layout->sectionInset = EdgeInsets(0, s, 0, s);
    layout->minimumLineSpacing = s;
    if (collectionView) collectionView->removeFromSuperview();
    collectionView = std::make_shared<CollectionView>(Rect(0, 0, W, kRowHeight), layout);
    auto self = std::static_pointer_cast<KQTeamPlayersCell>(shared_from_this());
    collectionView->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
    collectionView->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
    collectionView->setBackgroundColor(stripColor);
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->registerCellClass<KQTeamPlayerCollectionCell>(kTileId);
    collectionView->setUserInteractionEnabled(type == 0);
    contentView()->addSubview(collectionView);
    collectionView->reloadData();
}

int KQTeamPlayersCell::numberOfItemsInSection(CollectionView*, int) {
    const int count = static_cast<int>(teamPlayers.size());
    if (count == 0) return 0;
    if (!isManager) return std::min(count, kMaxTiles);
    return count < kMaxTiles ? count + 1 : kMaxTiles;
}

std::shared_ptr<CollectionViewCell> KQTeamPlayersCell::cellForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    auto tile = std::dynamic_pointer_cast<KQTeamPlayerCollectionCell>(cv->dequeueReusableCell(kTileId, ip));
    if (!tile) tile = std::make_shared<KQTeamPlayerCollectionCell>(kTileId);
    const int last = numberOfItemsInSection(cv, 0) - 1;
    if (isManager && ip.row == last) {
        tile->createInvitePlayerCollectionCell();
    } else if (ip.row >= 0 && ip.row < static_cast<int>(teamPlayers.size()) && teamPlayers[ip.row]) {
        const auto& player = teamPlayers[ip.row];
        tile->createContentViewWithModel(*player, type == 0 ? 0 : 1);
        tile->managerLogo->setHidden(player->isManager() != "1");
    }
    tile->setUserInteractionEnabled(true);
    return tile;
}

void KQTeamPlayersCell::didSelectItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    if (type != 0) return;
    const int last = numberOfItemsInSection(cv, 0) - 1;
    if (isManager && ip.row == last) invitePlayer();
    else if (ip.row >= 0 && ip.row < static_cast<int>(teamPlayers.size())) pushToPlayerDetailVC(teamPlayers[ip.row]);
    cv->deselectItemAtIndexPath(ip, true);
}

void KQTeamPlayersCell::invitePlayer() {
    auto host = superViewController.lock();
    if (!host) return;
    if (auto panel = KQShareView::showTeamInvitation(host, teamDict, true, &inviteUrl)) shareView = panel;
}

void KQTeamPlayersCell::pushToPlayerDetailVC(const std::shared_ptr<KQPlayerModel>& player) {
    auto host = superViewController.lock();
    if (!player || !host) return;
    const bool manages = teamDict.isManager();
    const int ownerType = player->isMe() ? 1 : manages ? 0 : 2;
    auto& maker = KQShellScreens::playerDetailWithCallbacks();
    auto page = maker ? maker(player, teamDict, ownerType, {player->playerId()}, nullptr, nullptr)
                      : KQShellScreens::missingScreen();
    if (auto* stack = host->navigationController()) stack->pushViewController(page, true);
}
