/*
 * Lays out one table row as a stack of tappable lines, one for a video and one for each of its
 * clips, and passes taps on to a weakly held delegate. creatView makes the buttons and separators,
 * hangs the ids and the clip record on the buttons through ButtonExtension, and notes the views in
 * built_; removeView takes the noted views out again. Taps come back through playVideo and
 * nextRecored. A reused row needs removeView before the next creatView, which by itself replaces
 * just the icon.
 */
#include "replay/KQRecoderViewCell.h"

#include "api/models/Model.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/ButtonExtension.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

const Color kCellText = Color::rgb(204, 204, 204);
const Color kMark = Color::rgb(255, 0, 0);

// Ids arrive as numbers or texts; the same id matches in either form.
bool sameId(const Json& a, const Json& b) {
    std::string x = platform::jsonText(a);
    // Two ids that both read as empty text do not match, so a row without an id is not marked.
    return !x.empty() && x == platform::jsonText(b);
}

size_t clipCount(const Model* model) { return model ? model->clips().size() : 0; }

std::shared_ptr<platform::Button> lineButton(const Rect& frame, const std::string& title, bool marked) {
    auto b = std::make_shared<platform::Button>(frame);
    b->setTitle(title);
    b->setTitleColor(marked ? kMark : kCellText);
    b->titleLabel()->setFont(platform::Font::systemFont(14));
    b->titleLabel()->setNumberOfLines(2);
    b->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Left;
    return b;
}

std::shared_ptr<platform::View> separator(const Rect& frame, int tag) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(Color(1, 1, 1, 0.1));
    line->setTag(tag);
    return line;
}

}  // namespace

KQRecoderViewCell::KQRecoderViewCell(platform::TableViewCellStyle style, const std::string& identifier,
                                     std::weak_ptr<playVideoDelegate> delegate)
    : platform::TableViewCell(style, identifier), videoDelegate_(std::move(delegate)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

// The title counts as one more line: three clips give 44.5 * 4 = 178 points, and a null model
// gives 44.5.
double KQRecoderViewCell::heightFor(const Model* model) { return 44.5 * static_cast<double>(clipCount(model) + 1); }

void KQRecoderViewCell::creatView(const std::shared_ptr<Model>& record, const Json& buttonId) {
    double w = frame().width();
    if (icon_) icon_->removeFromSuperview();
    auto icon = std::make_shared<platform::ImageView>(Rect{10, 13, 18, 18});
    icon_ = icon;
    icon->setImage(platform::Image::named("相关视频icon_1.png"));
    icon->setTag(kIconTag);
    model_ = record;
    auto title = lineButton(Rect{35, 0, w - 30, 44}, "", false);
    title->setTag(kTitleTag);
    if (record) ButtonExtension::setID(*title, record->videoID());
    // The handlers hold the row weakly: the row keeps the buttons and the buttons keep the
    // handlers, so a strong pointer would form a ring. The row must already be owned by a
    // shared_ptr, so this cannot run from the constructor.
    std::weak_ptr<KQRecoderViewCell> weak = std::static_pointer_cast<KQRecoderViewCell>(shared_from_this());
    title->addTarget(
        this,
        [weak](platform::Control* c, unsigned) {
            if (auto s = weak.lock()) s->playVideo(*c);
        },
        platform::ControlEventTouchUpInside);
    contentView()->addSubview(icon);
    contentView()->addSubview(title);
    built_.push_back(title);
    setBackgroundColor(Color::black());
    contentView()->setFrame(Rect{4, 0, w - 4, frame().height()});
    if (record && sameId(buttonId, record->videoID())) {
        title->setTitleColor(kMark);
        icon->setImage(platform::Image::named("相关视频icon_2.png"));
    }
    size_t n = clipCount(record.get());
    for (size_t i = 0; i < n; ++i) {
        const KQVideoClipModel& clip = *record->clips()[i];
        // Clip 0 starts at 44 and clip 2 at 44 + 89 = 133, ending at 177, inside the 178 points
        // heightFor gives for three clips.
        auto line = lineButton(Rect{35, 44 + 44.5 * static_cast<double>(i), w - 30, 44}, clip.title(),
                               sameId(buttonId, clip.id()));
        line->titleLabel()->setNumberOfLines(0);
        // nextRecored reads the clip back from the button, so a tap needs no lookup by index.
        ButtonExtension::setDictRecord(*line, record->clips()[i]);
        ButtonExtension::setID(*line, clip.id());
        ButtonExtension::setIsFavourite(*line, clip.isFavourite());
        line->setTag(kClipTag + static_cast<int>(i));
        line->addTarget(
            this,
            [weak](platform::Control* c, unsigned) {
                if (auto s = weak.lock()) s->nextRecored(*c);
            },
            platform::ControlEventTouchUpInside);
        contentView()->addSubview(line);
        auto sep = separator(Rect{35, 88 + 44 * static_cast<double>(i), w - 30, 0.5},
                             kClipLineTag + static_cast<int>(i));
        contentView()->addSubview(sep);
        built_.push_back(line);
        built_.push_back(sep);
    }
    title->setTitle(record ? record->title() : "");
    auto sep = separator(Rect{35, 44, w - 30, 0.5}, kTitleLineTag);
    contentView()->addSubview(sep);
    built_.push_back(sep);
}

void KQRecoderViewCell::removeView() {
    for (auto& v : built_) v->removeFromSuperview();
    built_.clear();
}

void KQRecoderViewCell::playVideo(const platform::View& sender) {
    // If the list has gone, the tap does nothing.
    if (auto d = videoDelegate_.lock()) d->clickPlayVideo(model_, sender.tag());
}

void KQRecoderViewCell::nextRecored(const platform::View& sender) {
    if (auto d = videoDelegate_.lock()) d->clickPlayCutVideo(ButtonExtension::dictRecord(sender), sender.tag());
}
