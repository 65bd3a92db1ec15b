/*
 * Builds the row from plain views, with no layout kept between uses. A build stores the model and
 * the callback, empties the content view and lays everything out again from the screen width and
 * the measured name. The static helpers mask the phone number and shorten the time before they
 * reach the labels. A tap on the button runs the stored callback, and the row itself changes no
 * state: whoever handles the tap updates the model and has the row built again.
 */
#include "team_management/KQPlayerApplicationManagementTableViewCell.h"

#include <vector>

#include "api/models/KQApplyListModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
const Color kApplicationRowColor(235 / 255.0, 235 / 255.0, 235 / 255.0, 1);
const Color kDark(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);
const Color kGrey(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kDone(153 / 255.0, 153 / 255.0, 153 / 255.0, 1);
const Color kGreen(110 / 255.0, 174 / 255.0, 45 / 255.0, 1);

// The UTF-8 text split into whole characters.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE4 starts a three-byte character, 0x41 stands alone. A
        // stray continuation byte (0x80 to 0xBF) counts as one, so the loop moves on whatever the
        // input. A character cut off at the end is kept short, as substr stops at the end of the
        // text.
        size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

KQPlayerApplicationManagementTableViewCell::KQPlayerApplicationManagementTableViewCell(
    const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

std::string KQPlayerApplicationManagementTableViewCell::maskedPhone(const std::string& phone) {
    auto chars = characters(phone);
    if (chars.size() < 7) return phone;
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        // The stars must go in before the skip below, which also covers index 3. "13812345678"
        // becomes "138****5678", and seven characters such as "1234567" become "123****".
        if (i == 3) out += "****";
        if (i >= 3 && i <= 6) continue;
        out += chars[i];
    }
    return out;
}

std::string KQPlayerApplicationManagementTableViewCell::getApplyTime(const std::string& applyTime) {
    if (applyTime.empty()) return "";
    auto date = KQUtility::convertDateFromString(applyTime, "yyyy-MM-dd HH:mm:ss");
    if (!date) return "";
    const std::string year = KQUtility::stringFromDate(date, "yyyy").value_or("");
    // With 2024 as the current year, "2024-03-05 09:07:00" gives "3月5日 09:07", while the same day
    // of 2023 gives "2023年3月5日 09:07".
    const char* format = year == KQUtility::currentYear() ? "M月d日 HH:mm" : "yyyy年M月d日 HH:mm";
    return KQUtility::stringFromDate(date, format).value_or("");
}

void KQPlayerApplicationManagementTableViewCell::removeContentViewSubViews() {
    // Walks a copy, since each removal changes the content view's own list.
    auto subviews = contentView()->subviews();
    for (const auto& v : subviews) v->removeFromSuperview();
    // Drops the removed button too, so stateButton() is null until the next build makes one.
    stateButton_.reset();
}

void KQPlayerApplicationManagementTableViewCell::createContentViewWithModel(
    const std::shared_ptr<KQApplyListModel>& application, Clicked clicked) {
    // Model and callback are replaced before the null check, so a reused row given no application
    // ends up empty and keeps nothing of its former one.
    model_ = application;
    buttonClicked_ = std::move(clicked);
    removeContentViewSubViews();
    if (!model_) return;
    const double width = Device::screenSize().width;
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(kApplicationRowColor);

    auto photo = std::make_shared<ImageView>(Rect(15, 20, 40, 40));
    photo->layer()->setCornerRadius(20);
    photo->layer()->setMasksToBounds(true);
    KQUtility::setImageForImageView(photo, model_->photoUrl(), "球员默认头像_男.png", "球员默认头像_男.png");
    contentView()->addSubview(photo);

    const Font nameFont = KQUtility::lightSystemFontOfSize(15);
    // What is left for the name after its left edge (70), a gap (15), the phone (75) and the right
    // margin (15): 200 points on a 375-point screen. The phone label then starts 15 points after
    // the measured name, not at a fixed column.
    const double room = width - 70 - 15 - 75 - 15;
    const std::string name = KQUtility::getStringWithWidth(room, model_->userName(), nameFont);
    const double nameWidth = KQUtility::textRectToCalculateWidthWith(name, nameFont, 20).width;
    auto nameLabel = std::make_shared<Label>(Rect(70, 15, nameWidth, 20));
    nameLabel->setFont(nameFont);
    nameLabel->setTextColor(kDark);
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setText(name);
    contentView()->addSubview(nameLabel);

    auto phoneLabel = std::make_shared<Label>(Rect(70 + nameWidth + 15, 15, 75, 20));
    phoneLabel->setFont(KQUtility::lightSystemFontOfSize(12));
    phoneLabel->setTextColor(kGrey);
    phoneLabel->setText(maskedPhone(model_->phone()));
    contentView()->addSubview(phoneLabel);

    // On a 375-point screen this is 240 wide and ends at 310, exactly where the state button
    // begins.
    auto memoLabel = std::make_shared<Label>(Rect(70, 15 + 20 + 5, width - 70 - 50 - 15, 22));
    memoLabel->setFont(KQUtility::lightSystemFontOfSize(14));
    memoLabel->setTextColor(kDark);
    memoLabel->setNumberOfLines(1);
    memoLabel->setTextAlignment(TextAlignment::Left);
    memoLabel->setText(model_->memo());
    contentView()->addSubview(memoLabel);

    // A time that does not read gives the bare caption.
    auto timeLabel = std::make_shared<Label>(Rect(70, 40 + 22 + 5, width - 70 - 50 - 15, 17));
    timeLabel->setFont(KQUtility::lightSystemFontOfSize(12));
    timeLabel->setTextColor(kGrey);
    timeLabel->setText("申请时间：" + getApplyTime(model_->applyTime()));
    contentView()->addSubview(timeLabel);

    stateButton_ = std::make_shared<Button>(Rect(width - 50 - 15, 35, 50, 25));
    stateButton_->titleLabel()->setFont(KQUtility::regularSystemFontOfSize(12));
    stateButton_->layer()->setCornerRadius(3);
    stateButton_->setClipsToBounds(true);
    const std::string state = model_->applyState();
    if (state == "0") {
        stateButton_->setTitle("通过");
        stateButton_->setTitleColor(Color::white());
        stateButton_->setBackgroundColor(kGreen);
        // The handler holds the bare cell pointer, so the button must not outlive its cell.
        Button* raw = stateButton_.get();
        auto* self = this;
        stateButton_->addTarget(
            raw, [self](Control*, unsigned) { self->applyStateButtonPressed(); }, ControlEventTouchUpInside);
    } else {
        // Any state other than "0" and "1", an empty one included, reads as "已拒绝". No target is
        // attached here, so a settled application cannot be approved again from its row.
        stateButton_->setTitle(state == "1" ? "已通过" : "已拒绝");
        stateButton_->setTitleColor(kDone);
        stateButton_->setUserInteractionEnabled(false);
    }
    contentView()->addSubview(stateButton_);

    // The half-point line starts at 94.5 and so ends at 95, the bottom of the row; a new
    // kRowHeight needs a new offset here.
    contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 94.5, width, 0.5)));
}

void KQPlayerApplicationManagementTableViewCell::applyStateButtonPressed() {
    if (buttonClicked_) buttonClicked_(true);
}
