/*
 * Builds and fills one player's row in a league ranking. loadFromLayout creates the image views
 * and labels once and places them by the screen width; createCell then refills the same parts each
 * time the row is shown or reused, taking its texts from the static helpers. The constructor alone
 * creates no labels, so a cell has to come from loadFromLayout before createCell may run.
 */
#include "leagues/KQLeagueMatchStatisticTableViewCell.h"

#include <cstdio>

#include "api/models/KQPlayerLeagueDataModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr const char* kDefaultPortrait = "球员默认头像_男.png";

}  // namespace

std::shared_ptr<KQLeagueMatchStatisticTableViewCell> KQLeagueMatchStatisticTableViewCell::loadFromLayout() {
    auto cell = std::make_shared<KQLeagueMatchStatisticTableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
    const double W = Device::screenSize().width;
    cell->setFrame(Rect(0, 0, W, kRowHeight));
    auto content = cell->contentView();
    auto badge = std::make_shared<ImageView>(Rect(15, 22, 26, 26));
    badge->setContentMode(ContentMode::ScaleAspectFit);
    content->addSubview(badge);
    // The cell holds the badge weakly: the content view keeps it alive, and createCell locks the
    // pointer before using it.
    cell->rankImageView_ = badge;
    cell->rankLabel_ = std::make_shared<Label>(Rect(15, 22, 26, 26));
    content->addSubview(cell->rankLabel_);
    cell->playerImage_ = std::make_shared<ImageView>(Rect(52, 15, 40, 40));
    cell->playerImage_->setContentMode(ContentMode::ScaleAspectFill);
    content->addSubview(cell->playerImage_);
    // The name and team stop 5 points short of the value. On a 375 wide screen they run from 104
    // to 265, and the value from 270 to 360.
    cell->playerNameLabel_ = std::make_shared<Label>(Rect(104, 15, W - 214, 22));
    content->addSubview(cell->playerNameLabel_);
    cell->teamNameLabel_ = std::make_shared<Label>(Rect(104, 39, W - 214, 16));
    content->addSubview(cell->teamNameLabel_);
    cell->playerScoreLabel_ = std::make_shared<Label>(Rect(W - 105, 0, 90, kRowHeight));
    cell->playerScoreLabel_->setTextAlignment(TextAlignment::Right);
    content->addSubview(cell->playerScoreLabel_);
    return cell;
}

KQLeagueMatchStatisticTableViewCell::KQLeagueMatchStatisticTableViewCell(TableViewCellStyle style,
                                                                         const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

std::string KQLeagueMatchStatisticTableViewCell::filterTeamName(const std::string& text) {
    return KQUtility::prefixUtf16(text, 10);
}

std::string KQLeagueMatchStatisticTableViewCell::badgeImageName(long position) {
    char name[48];
    // Positions count from 0: position 0 gives "pic_player_top01", position 5 gives
    // "pic_player_top06", and position 6 or later stays at "pic_player_top06".
    std::snprintf(name, sizeof name, "pic_player_top0%ld", position < 6 ? position + 1 : 6L);
    return name;
}

// An average of "12.34" becomes "12.3" for basketball; text that holds no number, the empty one
// included, reads as "0.0". A sport type other than these two gives an empty text.
std::string KQLeagueMatchStatisticTableViewCell::valueText(const KQPlayerLeagueDataModel& model,
                                                           const std::string& sportType) {
    if (sportType == "basketball") {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", std::atof(model.rankingValueAvg().c_str()));
        return text;
    }
    if (sportType == "football") return model.rankingValue();
    return {};
}

void KQLeagueMatchStatisticTableViewCell::clearCellLine() {
    // The copy lets the loop remove views without disturbing the list it walks. The height 0.5 has
    // an exact binary form, so comparing with == is reliable here, but a part given that height on
    // purpose would be removed too.
    auto subviews = contentView()->subviews();
    for (const auto& v : subviews)
        if (v->frame().height() == 0.5) v->removeFromSuperview();
}

void KQLeagueMatchStatisticTableViewCell::createCell(const std::shared_ptr<KQPlayerLeagueDataModel>& model,
                                                     unsigned long, const IndexPath& indexPath) {
    // A reused row still carries its old separators, among them the bottom line the table adds to
    // a last row; without this they would pile up or show in mid-list.
    clearCellLine();
    const double W = Device::screenSize().width;
    setBackgroundColor(Color::rgb(235, 235, 235));
    lineView_ = KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5));
    contentView()->addSubview(lineView_);
    contentView()->sendSubviewToBack(lineView_.get());

    const long p = indexPath.row;
    if (auto badge = rankImageView_.lock()) badge->setImage(Image::named(badgeImageName(p)));
    char number[24];
    std::snprintf(number, sizeof number, "%02ld", p + 1);
    rankLabel_->setText(number);
    rankLabel_->setTextColor(Color::white());
    rankLabel_->setTextAlignment(TextAlignment::Center);
    rankLabel_->setFont(KQUtility::fontWithName("Miso-Bold", 12.5));

    // The default portrait goes in first, so a reused row does not keep the former player's photo
    // when the model is null or has no photo address.
    playerImage_->setImage(Image::named(kDefaultPortrait));
    if (model && !model->playerLogoUrl().empty())
        ImageLoader::shared().setImage(playerImage_, model->playerLogoUrl(), Image::named(kDefaultPortrait));
    // Half of the 40 point side, which makes the square a circle; the clipping applies that shape
    // to the photo.
    playerImage_->layer()->setCornerRadius(20);
    playerImage_->setClipsToBounds(true);
    playerImage_->layer()->setBorderWidth(1);
    playerImage_->layer()->setBorderColor(Color(1, 1, 1, 0.2));

    playerNameLabel_->setText(model ? filterTeamName(model->playerName()) : std::string());
    playerNameLabel_->setTextColor(Color::rgb(85, 85, 85));
    playerNameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    teamNameLabel_->setText(model ? model->teamName() : std::string());
    teamNameLabel_->setTextColor(Color::rgb(136, 136, 136));
    teamNameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Regular", 10));
    playerScoreLabel_->setText(model ? valueText(*model, KQUtility::getCurrentSportType()) : std::string());
    playerScoreLabel_->setTextColor(Color::rgb(85, 85, 85));
    playerScoreLabel_->setFont(KQUtility::fontWithName("Miso-Bold", 25));
}
