/*
 * Lays out the table row of one favourite game and turns the game's raw codes and times into the
 * texts it shows. creatView makes fresh views on each call and clears nothing, so a row that is
 * built again needs removeView first, or the new views would lie over the old ones. The static
 * helpers keep no state; creatView feeds them the game's fields and the wall clock. What is
 * visible hangs on one white panel, with the delete button underneath it.
 */
#include "personal/KQCollectCompetitionCell.h"

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "widgets/KQImageView.h"

using namespace platform;

namespace {
const Color kGrey = Color::rgb(102, 102, 102);
const Color kNameColor = Color::rgb(204, 204, 204);
}  // namespace

// The codes are matched exactly; an unlisted sport gives an empty text and so a blank sport label.
std::string KQCollectCompetitionCell::sportName(const std::string& sport) {
    if (sport == "basketball") return "篮球";
    if (sport == "football") return "足球";
    if (sport == "badminton") return "羽毛球";
    return "";
}

std::string KQCollectCompetitionCell::timeText(const std::string& startTime) {
    // Cuts at the first blank and keeps five characters after it: "2024-05-01 19:30:00" becomes
    // "2024-05-01 19:30". A text without a blank comes back whole, and one with a shorter time
    // keeps what there is.
    const auto blank = startTime.find(' ');
    if (blank == std::string::npos) return startTime;
    return startTime.substr(0, blank) + " " + startTime.substr(blank + 1, 5);
}

std::string KQCollectCompetitionCell::stateText(const std::string& status, const std::string& startTime, double now) {
    if (status == "0") {
        // For status "0" the clock decides: a start still ahead gives "未开始", while a start already
        // passed or one that cannot be read gives "即将开始". The other codes ignore the time.
        auto start = KQUtility::convertDateFromString(startTime, "yyyy-MM-dd HH:mm:ss");
        return start && *start > now ? "未开始" : "即将开始";
    }
    if (status == "1" || status == "4") return "进行中";
    if (status == "2") return "已结束";
    return "";
}

Size KQCollectCompetitionCell::getLabelSizeWithString(const std::string& text, const Font& font) {
    return TextMeasure::singleLineSize(text, font);
}

void KQCollectCompetitionCell::creatView(const std::shared_ptr<Model>& game) {
    // Without a game nothing is added, and views from an earlier build stay where they are.
    if (!game) return;
    const double W = Device::screenSize().width;

    // Added before the panel, so the panel covers it. With the order swapped the button would show
    // outside edit mode as well.
    deleteButton_ = std::make_shared<Button>(Rect(0, 0, 60, kRowHeight));
    deleteButton_->setImage(Image::named("close"));
    deleteButton_->setImageEdgeInsets(EdgeInsets(0, 8, 0, 0));
    contentView()->addSubview(deleteButton_);

    bottomView_ = std::make_shared<View>(Rect(0, 0, W, kRowHeight));
    bottomView_->setBackgroundColor(Color::white());
    contentView()->addSubview(bottomView_);

    sportType_ = std::make_shared<Label>(Rect(10, 10, 100, 12));
    sportType_->setFont(Font::systemFont(12));
    sportType_->setTextColor(kGrey);
    sportType_->setText(sportName(game->sportType()));
    bottomView_->addSubview(sportType_);

    leftIcon_ = KQImageView::initWithFrame(Rect(20, 42, 50, 50), 0, kGrey);
    KQUtility::setTeamIconImage(leftIcon_->imageView(), game->homeTeamLogoUrl(), false, true, false);
    bottomView_->addSubview(leftIcon_);
    rightIcon_ = KQImageView::initWithFrame(Rect(W - 70, 42, 50, 50), 0, kGrey);
    KQUtility::setTeamIconImage(rightIcon_->imageView(), game->guestTeamLogoUrl(), false, false, false);
    bottomView_->addSubview(rightIcon_);

    const Font nameFont = KQUtility::fontWithName("Helvetica-Bold", 14);
    // Fits the name between logo and "vs". On a screen 375 wide it is 97.5: the left name spans 70
    // to 167.5, "vs" 167.5 to 207.5, and the right name 207.5 to 305, where the right logo begins.
    const double nameWidth = W / 2 - 90;
    leftName_ = std::make_shared<Label>(Rect(70, 42, nameWidth, 50));
    leftName_->setTextAlignment(TextAlignment::Right);
    leftName_->setFont(nameFont);
    leftName_->setTextColor(kNameColor);
    leftName_->setText(KQUtility::getStringWithWidth(nameWidth, game->homeTeamName(), nameFont));
    bottomView_->addSubview(leftName_);

    auto vs = std::make_shared<Label>(Rect(W / 2 - 20, 42, 40, 50));
    vs->setText("vs");
    vs->setTextAlignment(TextAlignment::Center);
    vs->setFont(Font::systemFont(12));
    vs->setTextColor(kGrey);
    vs->setTag(kVsTag);
    bottomView_->addSubview(vs);

    rightName_ = std::make_shared<Label>(Rect(W / 2 + 20, 42, nameWidth, 50));
    rightName_->setTextAlignment(TextAlignment::Left);
    rightName_->setFont(nameFont);
    rightName_->setTextColor(kNameColor);
    rightName_->setText(KQUtility::getStringWithWidth(nameWidth, game->guestTeamName(), nameFont));
    bottomView_->addSubview(rightName_);

    const Font timeFont = KQUtility::fontWithName("Avenir Next Condensed", 12);
    const std::string time = timeText(game->startTime());
    // The label is as wide as its measured text, and that width is also what centres it on the
    // row.
    const double timeWidth = getLabelSizeWithString(time, timeFont).width;
    timeLabel_ = std::make_shared<Label>(Rect((W - timeWidth) / 2, 10, timeWidth, 12));
    timeLabel_->setTextAlignment(TextAlignment::Center);
    timeLabel_->setFont(timeFont);
    timeLabel_->setTextColor(kGrey);
    timeLabel_->setText(time);
    bottomView_->addSubview(timeLabel_);

    stateLabel_ = std::make_shared<Label>(Rect(W - 100, 10, 90, 12));
    stateLabel_->setTextAlignment(TextAlignment::Right);
    stateLabel_->setFont(Font::systemFont(12));
    stateLabel_->setTextColor(kGrey);
    // The state is worked out once, at build time; it does not move on with the clock until the
    // row is built again.
    stateLabel_->setText(stateText(game->status(), game->startTime(), wallNow()));
    bottomView_->addSubview(stateLabel_);

    // Half a point high at 121.5, so it ends exactly at kRowHeight, 122.
    lineView_ = std::make_shared<View>(Rect(0, 121.5, W, 0.5));
    lineView_->setBackgroundColor(Color::rgb(34, 34, 34));
    bottomView_->addSubview(lineView_);
}

void KQCollectCompetitionCell::removeView() {
    // The null checks make this harmless on a row that was never built.
    for (const auto& view : {std::static_pointer_cast<View>(deleteButton_), std::static_pointer_cast<View>(leftIcon_),
                             std::static_pointer_cast<View>(rightIcon_), std::static_pointer_cast<View>(sportType_),
                             std::static_pointer_cast<View>(leftName_), std::static_pointer_cast<View>(rightName_)})
        if (view) view->removeFromSuperview();
    // "vs" has no member of its own and is found by its tag. It lies inside bottomView_, so the
    // search has to come before the panel is detached below.
    if (auto vs = contentView()->viewWithTag(kVsTag)) vs->removeFromSuperview();
    for (const auto& view : {std::static_pointer_cast<View>(stateLabel_), std::static_pointer_cast<View>(timeLabel_),
                             bottomView_, lineView_})
        if (view) view->removeFromSuperview();
}
