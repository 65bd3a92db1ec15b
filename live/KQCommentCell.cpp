/*
 * Fills a table row with one comment and computes the height such a row needs. Both jobs go
 * through measure, so a change to a margin or font there reaches the two together, while the
 * vertical gaps are written out in each and have to be kept in step. A fill throws away the former
 * views and builds new ones, so a reused cell carries nothing over.
 */
#include "live/KQCommentCell.h"

#include "api/models/KQCommentModel.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr const char* kFont = "PingFangSC-Light";
// One line of the small type: six Chinese characters measured in it.
constexpr const char* kOneLine = "一二三四五六";

Color grey(int n) { return Color::rgb(n, n, n); }

struct Measures {
    Size time, alias, content;
    double line = 0;
};

Measures measure(const KQCommentModel& model, const std::string& timeText) {
    const double W = Device::screenSize().width;
    const Font f12 = KQUtility::fontWithName(kFont, 12), f15 = KQUtility::fontWithName(kFont, 15);
    Measures m;
    m.time = KQUtility::getStringSizeWithTextFont(f12, W - 20, timeText);
    // The alias gets what the time leaves free: on a screen 375 wide with a time 60 wide, 375 - 57
    // - 10 - 15 - 60 = 233.
    m.alias = KQUtility::getStringSizeWithTextFont(f12, W - 57 - 10 - 15 - m.time.width, model.alias());
    // Measured from a fixed text, so the line height does not depend on what the alias holds.
    m.line = KQUtility::getStringSizeWithTextFont(f12, W - 20 - 10 - m.time.width, kOneLine).height;
    m.content = KQUtility::getStringSizeWithTextFont(f15, W - 57 - 15, model.content());
    return m;
}

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

KQCommentCell::KQCommentCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {}

void KQCommentCell::cleanOldData() {
    // Works on a copy of the list, because removing a view changes the content view's own list
    // during the loop.
    const auto subviews = contentView()->subviews();
    for (const auto& view : subviews) view->removeFromSuperview();
}

void KQCommentCell::createViewWithModel(const std::shared_ptr<KQCommentModel>& model, const IndexPath&) {
    cleanOldData();
    // The old separator has just left the row, so the pointer to it goes too; with a null model
    // the row stays empty and lineView() gives null.
    lineView_.reset();
    if (!model) return;
    const double W = Device::screenSize().width;
    const std::string timeText = KQUtility::getCommentTimeWith(model->createTime()).value_or("");
    const Measures m = measure(*model, timeText);
    const Font f12 = KQUtility::fontWithName(kFont, 12), f15 = KQUtility::fontWithName(kFont, 15);

    auto avatar = std::make_shared<ImageView>(Rect(15, 20, 32, 32));
    avatar->layer()->setCornerRadius(16);
    avatar->layer()->setBorderWidth(0.5);
    avatar->layer()->setBorderColor(grey(136));
    avatar->layer()->setMasksToBounds(true);
    // Only pictures from the web: any other address keeps the placeholder.
    if (isWebAddress(model->photoUrl())) {
        KQUtility::setImageForImageView(avatar, model->photoUrl(), kAvatarPlaceholder, kAvatarPlaceholder);
    } else {
        avatar->setImage(Image::named(kAvatarPlaceholder));
    }
    contentView()->addSubview(avatar);

    auto alias = kqlive::makeLabel(Rect(57, 20, m.alias.width, m.line),
                                   KQUtility::getStringWithWidth(m.alias.width, model->alias(), f12), f12, grey(136),
                                   TextAlignment::Left);
    contentView()->addSubview(alias);

    auto time = kqlive::makeLabel(Rect(57 + m.alias.width + 10, 20, m.time.width, m.time.height), timeText, f12,
                                  grey(136), TextAlignment::Left);
    contentView()->addSubview(time);

    auto content = kqlive::makeLabel(Rect(57, 20 + m.time.height + 10, m.content.width, m.content.height),
                                     model->content(), f15, grey(85), TextAlignment::Left);
    content->setNumberOfLines(0);
    contentView()->addSubview(content);

    // Starts 15 points in and runs to the right edge of the screen.
    lineView_ = std::make_shared<View>(Rect(15, 20 + m.time.height + 10 + m.content.height + 20, W - 15, 0.5));
    lineView_->setBackgroundColor(grey(221));
    contentView()->addSubview(lineView_);
}

double KQCommentCell::heightForComment(const std::shared_ptr<KQCommentModel>& model) {
    if (!model) return 0;
    const std::string timeText = KQUtility::getCommentTimeWith(model->createTime()).value_or("");
    const Measures m = measure(*model, timeText);
    // With a line of 17 and a text 42 high this gives 20 + 17 + 10 + 42 + 20 + 0.5 = 109.5.
    return 20 + m.line + 10 + m.content.height + 20 + 0.5;
}
