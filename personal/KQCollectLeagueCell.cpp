/*
 * Builds the row of one league from its model, shortening the dates on the way. Every build starts
 * by emptying the row and then makes new views, so the button and panel of an earlier build are
 * out of date afterwards and must be read again. The date helpers count UTF-8 characters instead
 * of bytes, because the dates they cut contain Chinese characters.
 */
#include "personal/KQCollectLeagueCell.h"

#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The number of characters (code points) of a UTF-8 text.
size_t characterCount(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so only the first byte of each
    // character counts: "5月1日" is 8 bytes but 4 characters.
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The text from character `from` on.
std::string fromCharacter(const std::string& text, size_t from) {
    // `seen` counts the characters begun so far, so the cut falls on a first byte and never splits
    // a character. A text with too few characters gives an empty result.
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == from) return text.substr(i);
    }
    return std::string();
}

}  // namespace

std::optional<std::string> KQCollectLeagueCell::dealTheTime(const std::optional<std::string>& text) {
    return dealTheTime(text, KQUtility::currentYear());
}

std::optional<std::string> KQCollectLeagueCell::dealTheTime(const std::optional<std::string>& text,
                                                            const std::string& year) {
    // The length check also ensures at least four bytes for the year comparison below.
    if (!text || characterCount(*text) <= 3) return std::nullopt;
    // With year "2024", "2024年5月1日" loses its first five characters, four digits and "年", and
    // gives "5月1日". "2023年5月1日" stays whole. Running "5月1日" through again changes nothing, as it
    // does not begin with the year.
    if (text->compare(0, 4, year) == 0 && characterCount(*text) > 5) return fromCharacter(*text, 5);
    return text;
}

void KQCollectLeagueCell::createCellWithModel(const std::shared_ptr<KQLeagueModel>& league) {
    // A copy of the list is walked, since each removal changes the row's own subviews.
    auto subviews = contentView()->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
    // A null league leaves the row empty; the members still refer to the views just taken out.
    if (!league) return;
    const double W = Device::screenSize().width;
    // The logo takes two fifths of the width. At 375 it is 150 wide, and the texts start at 180
    // and are 180 wide, leaving 15 free on the right.
    const double L = W * 0.4;
    const Color background = Color::rgb(235, 235, 235);
    contentView()->setBackgroundColor(background);

    deleteButton = std::make_shared<Button>(Rect(0, 0, 60, kRowHeight));
    deleteButton->setImage(Image::named("我的收藏-删除.png"));
    deleteButton->setImageEdgeInsets(EdgeInsets(0, 8, 0, 0));
    // Hidden until the owning list shows it in edit mode.
    deleteButton->setHidden(true);
    contentView()->addSubview(deleteButton);

    bgView = std::make_shared<View>(Rect(0, 0, W, kRowHeight));
    bgView->setBackgroundColor(background);
    contentView()->addSubview(bgView);

    logoImageView_ = std::make_shared<ImageView>(Rect(15, 15, L, 84));
    if (league->logoUrl().empty()) logoImageView_->setImage(Image::named("加载失败"));
    else KQUtility::setImageForImageView(logoImageView_, league->logoUrl(), "加载中", "加载失败");
    bgView->addSubview(logoImageView_);

    nameLabel_ = std::make_shared<Label>(Rect(L + 30, 15, W - L - 45, 42));
    // The type in brackets after the name, the brackets also without a type.
    nameLabel_->setText(league->leagueName() + " (" + league->gameType() + ")");
    nameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    nameLabel_->setTextColor(Color::rgb(85, 85, 85));
    nameLabel_->setNumberOfLines(2);
    // Comes after text, font and line count, because the fitted size depends on all three.
    nameLabel_->sizeToFit();
    bgView->addSubview(nameLabel_);

    stateLabel_ = std::make_shared<Label>(Rect(L + 30, 60, W - L - 45, 16));
    stateLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    stateLabel_->setTextColor(Color::rgb(255, 60, 60));
    stateLabel_->setTextAlignment(TextAlignment::Right);
    // A state text from the service wins; the count of running games is only the fallback, and
    // with neither the line is blank.
    if (!league->leagueState().empty()) stateLabel_->setText(league->leagueState());
    else if (!league->gamesGoingCount().empty())
        stateLabel_->setText("有" + league->gamesGoingCount() + "场正在进行的比赛");
    else stateLabel_->setText("");
    bgView->addSubview(stateLabel_);

    // A date that the list could not read is empty; it stays empty, and a
    // league without either date shows no date line.
    auto optional = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
    const std::string start = dealTheTime(optional(league->startDate())).value_or("");
    const std::string end = dealTheTime(optional(league->endDate())).value_or("");
    league->setStartDate(start);
    league->setEndDate(end);
    dateLabel_ = std::make_shared<Label>(Rect(L + 30, 85, W - L - 45, 14));
    dateLabel_->setTextAlignment(TextAlignment::Right);
    dateLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    dateLabel_->setTextColor(Color::rgb(136, 136, 136));
    // With only one date the dash remains, as in "5月1日-".
    dateLabel_->setText(start.empty() && end.empty() ? std::string() : start + "-" + end);
    bgView->addSubview(dateLabel_);

    // Hangs on contentView instead of bgView, so it stays put when the panel is moved aside.
    auto separator = std::make_shared<View>(Rect(0, kRowHeight, W, 0.5));
    separator->setBackgroundColor(Color(0, 0, 0, 0.1));
    contentView()->addSubview(separator);
}
