/*
 * Draws a horizontal strip of player tiles inside a table row and handles taps on them.
 * createContentView stores the players, team, type and manager flag, then builds a collection view
 * that asks the row back for its tile count and contents. The rule that a manager's last tile is
 * the invitation is derived from numberOfItemsInSection both when drawing and when handling a tap,
 * so the two agree. A tap leads either to the share panel or to the player's page, both by way of
 * the weakly held superViewController.
 */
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
    if (playerNumber.empty()) return "";  // a member who has not taken a number yet
    // Pads by value, not by length: "7" becomes "07" and "23" stays as it is.
    return std::strtol(playerNumber.c_str(), nullptr, 10) < 10 ? "0" + playerNumber : playerNumber;
}

// Both tile builders start here because the collection view reuses tiles; otherwise old photos or
// an old invitation button would remain under the new content. Dropping the pointers also makes
// showManagerLogo do nothing on an invitation tile.
void KQTeamPlayerCollectionCell::clear() {
    // A copy: each removal takes its view out of the list being walked.
    const auto old = contentView()->subviews();
    for (const auto& v : old) v->removeFromSuperview();
    playerImage_.reset();
    shirtImage_.reset();
    playerNo_.reset();
    managerLogo_.reset();
    inviteButton_.reset();
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
}

void KQTeamPlayerCollectionCell::createContentViewWithModel(const KQPlayerModel& player, int jerseyType) {
    clear();
    playerImage_ = std::make_shared<ImageView>(Rect(0, 20, 40, 40));
    playerImage_->layer()->setCornerRadius(20);
    playerImage_->layer()->setMasksToBounds(true);
    playerImage_->layer()->setBorderWidth(1);
    playerImage_->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    KQUtility::setImageForImageView(playerImage_, player.logoUrl(), "球员默认头像_男.png", "球员默认头像_男.png");
    contentView()->addSubview(playerImage_);
    // The jersey overlaps the photo's lower right and ends at x 45, the full width of a tile in
    // the strip's layout.
    shirtImage_ = std::make_shared<ImageView>(Rect(24, 45, 21, 20));
    shirtImage_->setImage(Image::named(jerseyType == 0 ? "ico_球衣_深色底.png" : "ico_球衣_浅色底.png"));
    contentView()->addSubview(shirtImage_);
    managerLogo_ = std::make_shared<ImageView>(Rect(0, 15, 8, 8));
    managerLogo_->setImage(Image::named("ico_admin.png"));
    managerLogo_->setHidden(true);
    contentView()->addSubview(managerLogo_);
    // Centred on the jersey's chest (6 + 9 / 2) and wide enough for the
    // figures face's two or three digits, which a 9-point label would cut
    // to "…".
    playerNo_ = std::make_shared<Label>(Rect(1.5, 4, 18, 12));
    playerNo_->setText(numberText(player.playerNumber()));
    playerNo_->setFont(KQUtility::fontWithName("Miso-Bold", 10));
    playerNo_->setTextColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    playerNo_->setTextAlignment(TextAlignment::Center);
    shirtImage_->addSubview(playerNo_);
}

void KQTeamPlayerCollectionCell::showManagerLogo(bool shown) {
    if (managerLogo_) managerLogo_->setHidden(!shown);
}

void KQTeamPlayerCollectionCell::createInvitePlayerCollectionCell() {
    clear();
    inviteButton_ = std::make_shared<Button>(Rect(0, 20, 40, 40));
    inviteButton_->setBackgroundColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    inviteButton_->layer()->setCornerRadius(20);
    inviteButton_->setClipsToBounds(true);
    inviteButton_->setTitle("邀请\n球员");
    inviteButton_->titleLabel()->setNumberOfLines(2);
    inviteButton_->titleLabel()->setTextAlignment(TextAlignment::Center);
    inviteButton_->setTitleColor(Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1));
    // The button is disabled below, so this is the colour its title is shown in; the normal state
    // gets the same one.
    inviteButton_->setTitleColor(Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1), ControlStateDisabled);
    inviteButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    // Disabled: a tap selects the tile.
    inviteButton_->setEnabled(false);
    inviteButton_->setUserInteractionEnabled(false);
    contentView()->addSubview(inviteButton_);
}

KQTeamPlayersCell::KQTeamPlayersCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void KQTeamPlayersCell::createContentView(const Players& players, const KQTeamProfileModel& team, unsigned stripType,
                                          bool manager) {
    teamPlayers_ = players;
    type_ = stripType;
    teamDict_ = team;
    // The manager flag counts just for type 0, so a display strip gets no invitation tile whatever
    // the caller passes.
    isManager_ = type_ == 0 ? manager : false;
    const Color stripColor = type_ == 0 ? Color(0, 0, 0, 0.1) : Color(0, 0, 0, 0.01);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double W = Device::screenSize().width;
    // Five tiles of 45 points take 225, and the rest is split into six equal gaps: four between
    // tiles and one at either end. At a width of 375 the gap is 25, so five tiles fill the strip
    // exactly.
    const double s = (W - 225) / 6;
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = Size(45, 85);
    layout->sectionInset = EdgeInsets(0, s, 0, s);
    layout->minimumLineSpacing = s;
    // Filling the row again replaces the old strip; without this a reused row would stack one
    // collection view on another.
    if (collectionView_) collectionView_->removeFromSuperview();
    collectionView_ = std::make_shared<CollectionView>(Rect(0, 0, W, kRowHeight), layout);
    // The row must be owned by a shared_ptr before this runs, so this cannot be moved into the
    // constructor.
    auto self = std::static_pointer_cast<KQTeamPlayersCell>(shared_from_this());
    collectionView_->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
    collectionView_->setBackgroundColor(stripColor);
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->registerCellClass<KQTeamPlayerCollectionCell>(kTileId);
    // Touches are switched off for the display strip, and didSelectItemAtIndexPath checks the type
    // as well.
    collectionView_->setUserInteractionEnabled(type_ == 0);
    contentView()->addSubview(collectionView_);
    collectionView_->reloadData();
}

int KQTeamPlayersCell::numberOfItemsInSection(CollectionView*, int) {
    const int count = static_cast<int>(teamPlayers_.size());
    // A team without players shows no tiles at all, not even the invitation for a manager.
    if (count == 0) return 0;
    if (!isManager_) return std::min(count, kMaxTiles);
    // The invitation takes one of the five places: with three players a manager sees four tiles,
    // with four players five, and with seven players still five, of which four are players.
    return count < kMaxTiles ? count + 1 : kMaxTiles;
}

std::shared_ptr<CollectionViewCell> KQTeamPlayersCell::cellForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    auto tile = std::dynamic_pointer_cast<KQTeamPlayerCollectionCell>(cv->dequeueReusableCell(kTileId, ip));
    if (!tile) tile = std::make_shared<KQTeamPlayerCollectionCell>(kTileId);
    // For a manager this is the invitation's position. It has to be tested before the player
    // branch, since with five or more players the same row is also a valid index into
    // teamPlayers_.
    const int last = numberOfItemsInSection(cv, 0) - 1;
    if (isManager_ && ip.row == last) {
        tile->createInvitePlayerCollectionCell();
    } else if (ip.row >= 0 && ip.row < static_cast<int>(teamPlayers_.size()) && teamPlayers_[ip.row]) {
        const auto& player = teamPlayers_[ip.row];
        tile->createContentViewWithModel(*player, type_ == 0 ? 0 : 1);
        // The badge is created hidden by the call above, so this must come after it; the flag is
        // text and "1" means manager.
        tile->showManagerLogo(player->isManager() == "1");
    }
    tile->setUserInteractionEnabled(true);
    return tile;
}

void KQTeamPlayersCell::didSelectItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
    if (type_ != 0) return;
    const int last = numberOfItemsInSection(cv, 0) - 1;
    if (isManager_ && ip.row == last) invitePlayer();
    else if (ip.row >= 0 && ip.row < static_cast<int>(teamPlayers_.size())) pushToPlayerDetailVC(teamPlayers_[ip.row]);
    // Clears the selection so that the same tile can be tapped again after coming back.
    cv->deselectItemAtIndexPath(ip, true);
}

void KQTeamPlayersCell::invitePlayer() {
    auto link = KQShareView::teamInvitationLink(superViewController.lock(), teamDict_);
    // Without a link nothing is shared, and inviteUrl_ keeps its earlier value.
    if (!link) return;
    inviteUrl_ = *link;
    showSharePanel();
}

void KQTeamPlayersCell::showSharePanel() {
    auto host = superViewController.lock();
    // The panel is kept in shareView_; if none comes back, the previous one stays there.
    if (auto panel = KQShareView::showTeamInvitation(host, teamDict_, inviteUrl_, true)) shareView_ = panel;
}

void KQTeamPlayersCell::pushToPlayerDetailVC(const std::shared_ptr<KQPlayerModel>& player) {
    auto host = superViewController.lock();
    if (!player || !host) return;
    const bool manages = teamDict_.isManagerText() == "1";
    // The order matters: a manager who opens their own page gets 1, not 0. For other players a
    // manager gets 0 and everyone else 2.
    const int ownerType = player->isMe() ? 1 : manages ? 0 : 2;
    auto& maker = KQShellScreens::playerDetailWithCallbacks();
    // An empty slot yields the shell's placeholder screen instead of a call on an empty function.
    // The list passed holds just this player's id.
    auto page = maker ? maker(player, teamDict_, ownerType, {player->playerId()}, nullptr, nullptr)
                      : KQShellScreens::missingScreen();
    // A host outside a navigation stack has nowhere to push the page, so the tap then has no
    // visible result.
    if (auto* stack = host->navigationController()) stack->pushViewController(page, true);
}
