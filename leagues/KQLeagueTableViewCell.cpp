/*
 * Builds a league row by hand from a model, with positions derived from the screen width. Each
 * createViewWithModel call adds a complete new set of views, so the caller runs clearContentView
 * first. hasGamesGoing decides both the row height and whether the red line is drawn, which keeps
 * the two in agreement. Long presses and button taps travel through weak references to d_delegate.
 */
#include "leagues/KQLeagueTableViewCell.h"

#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

double screenWidth() { return Device::screenSize().width; }
// The product is taken in double, so the fraction survives: a width of 360 gives 160, and 375
// gives about 166.7.
double pictureHeight() { return screenWidth() * 4 / 9; }

}  // namespace

KQLeagueTableViewCell::KQLeagueTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier),
      leagueTitleFont_(KQUtility::fontWithName("PingFangSC-Regular", 13)),
      leagueDateFont_(KQUtility::fontWithName("PingFangSC-Regular", 12)) {}

bool KQLeagueTableViewCell::hasGamesGoing(const KQLeagueModel& league) {
    // The count is text: "3" gives true, while "", "0" and text that does not start with a number
    // give false.
    const std::string& count = league.gamesGoingCount();
    return !count.empty() && std::atoll(count.c_str()) > 0;
}

double KQLeagueTableViewCell::heightForLeague(const KQLeagueModel& league) {
    // On a 360-point screen this is 230 with games in progress, else 215. createViewWithModel
    // repeats the same sum for bgView_, so change both together.
    return pictureHeight() + (hasGamesGoing(league) ? 70 : 55);
}

std::string KQLeagueTableViewCell::titleText(const KQLeagueModel& league) {
    std::string title = league.leagueName();
    if (!league.gameType().empty()) title += " (" + league.gameType() + ")";
    return title;
}

void KQLeagueTableViewCell::clearContentView() {
    // The list is copied first, since removing a view changes the collection being walked.
    auto subviews = contentView()->subviews();
    for (const auto& v : subviews) v->removeFromSuperview();
}

void KQLeagueTableViewCell::createViewWithModel(const std::shared_ptr<KQLeagueModel>& model) {
    if (!model) return;
    const double W = screenWidth(), P = pictureHeight();
    const std::string title = titleText(*model);
    const double titleWidth = KQUtility::getStringSizeWithTextFont(leagueTitleFont_, W - 30, title).width;
    const bool going = hasGamesGoing(*model);

    // The handlers below are stored in views this cell owns; a strong reference in them would form
    // a cycle and keep the cell alive.
    std::weak_ptr<KQLeagueTableViewCell> weak = std::static_pointer_cast<KQLeagueTableViewCell>(shared_from_this());
    bgView_ = std::make_shared<View>(Rect(0, 0, W, P + (going ? 70 : 55)));
    bgView_->setBackgroundColor(Color::clear());
    contentView()->addSubview(bgView_);
    auto press = std::make_shared<LongPressGestureRecognizer>([weak](GestureRecognizer& r) {
        // The recognizer reports several states during one press; passing on whether it is Began
        // lets longPress notify the listener once.
        if (auto self = weak.lock()) self->longPress(r.state() == GestureState::Began);
    });
    bgView_->addGestureRecognizer(press);

    deleteButton_ = std::make_shared<Button>(Rect(W - 80, 0, 80, 60), ButtonType::Custom);
    deleteButton_->setImage(Image::named("close"));
    // Leaves a 22 × 22 image at the top right of the 80 × 60 tap area: 80 - 53 - 5 across and 60 -
    // 38 down.
    deleteButton_->setImageEdgeInsets(EdgeInsets(0, 53, 38, 5));
    deleteButton_->setHidden(true);
    deleteButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->addDeleteButton();
        },
        ControlEventTouchUpInside);

    auto panel = std::make_shared<View>(bgView_->frame());
    panel->setBackgroundColor(Color::black());
    bgView_->addSubview(panel);
    PicImageView_ = std::make_shared<ImageView>(Rect(0, 0, W, P));
    PicImageView_->setContentMode(ContentMode::ScaleAspectFill);
    // Aspect fill can draw past the frame; clipping keeps the picture off the text below it.
    PicImageView_->setClipsToBounds(true);
    PicImageView_->setUserInteractionEnabled(true);
    if (model->logoUrl().empty()) {
        PicImageView_->setImage(Image::named("加载失败"));
    } else {
        KQUtility::setImageForImageView(PicImageView_, model->logoUrl(), "加载中", "加载失败");
    }
    panel->addSubview(PicImageView_);

    auto titleLabel = std::make_shared<Label>(Rect(15, P + 10, titleWidth, 18));
    titleLabel->setTextColor(Color::white());
    titleLabel->setFont(leagueTitleFont_);
    titleLabel->setText(KQUtility::getStringWithWidth(titleWidth, title, leagueTitleFont_));
    panel->addSubview(titleLabel);

    // Measured on a fixed sample, so the date's position does not depend on the title. With a line
    // height of 18, the date ends at P + 44 and the red line at P + 59, inside the 55 and 70
    // points allowed.
    const double lineHeight = KQUtility::getStringSizeWithTextFont(leagueTitleFont_, W - 20, "联赛").height;
    auto dateLabel = std::make_shared<Label>(Rect(15, titleLabel->frame().y() + lineHeight, W, 16));
    dateLabel->setTextColor(Color::rgb(153, 153, 153));
    dateLabel->setFont(leagueDateFont_);
    dateLabel->setText(model->startDate() + " 至 " + model->endDate());
    panel->addSubview(dateLabel);

    if (going) {
        const auto font = KQUtility::fontWithName("PingFangSC-Regular", 10);
        const std::string text = "有" + model->gamesGoingCount() + "场正在进行的比赛";
        const double width = KQUtility::getStringSizeWithTextFont(font, W - 20, text).width;
        auto goingLabel = std::make_shared<Label>(Rect(15, dateLabel->frame().y() + 16 + 1, width, 14));
        goingLabel->setFont(font);
        goingLabel->setTextColor(Color::rgb(255, 60, 60));
        goingLabel->setText(text);
        panel->addSubview(goingLabel);
    }
    // Added last to sit above the panel, which covers the whole of bgView_.
    bgView_->addSubview(deleteButton_);
}

void KQLeagueTableViewCell::longPress(bool began) {
    if (!began) return;
    if (auto d = d_delegate.lock()) d->longpressAddDelegateButton();
}

// Runs when the delete button is tapped: it adds no view, but hands this cell to the listener, and
// does nothing if there is none.
void KQLeagueTableViewCell::addDeleteButton() {
    if (auto d = d_delegate.lock()) d->deleteCollectLeagueMatch(*this);
}
