/*
 * Builds an overlay view and controls when it can be seen. initWithView() makes the object and has
 * build() create the box, the spinner and the two labels once; after that most setters store one
 * piece of state and force a layout, and layoutSubviews() alone works out sizes and positions.
 * Showing and hiding act on the overlay's alpha, and done() is the common end of the animated and
 * the immediate hide. hideGeneration_ ties show() to the delayed hide, so that a timer from an
 * earlier showing has no effect on a later one.
 */
#include "widgets/KQProgressHUD.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {
constexpr double kMargin = 20;
constexpr double kPadding = 4;
// Smallest width of the box, and its smallest height when it holds the spinner or a custom view.
constexpr double kMinBoxSide = 80;
const Font kDefaultLabelFont = Font::boldSystemFont(16);
const Font kDefaultDetailsFont = Font::boldSystemFont(12);
}  // namespace

KQProgressHUD::KQProgressHUD() = default;
KQProgressHUD::~KQProgressHUD() = default;

// A null view gives an empty frame. The constructor alone leaves box_ and the labels null, and the
// setters and layoutSubviews() use them directly, so build() must have run before anything else is
// called.
std::shared_ptr<KQProgressHUD> KQProgressHUD::initWithView(const std::shared_ptr<View>& view) {
    auto hud = std::make_shared<KQProgressHUD>();
    hud->setFrame(view ? view->bounds() : Rect());
    hud->build();
    return hud;
}

void KQProgressHUD::build() {
    setBackgroundColor(Color::clear());
    // The overlay starts invisible and stays so until show() raises the alpha.
    setAlpha(0);
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::black().withAlpha(0.8));
    box_->layer()->setCornerRadius(10);
    addSubview(box_);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    box_->addSubview(indicator_);
    label_ = std::make_shared<Label>();
    label_->setFont(kDefaultLabelFont);
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    box_->addSubview(label_);
    detailsLabel_ = std::make_shared<Label>();
    detailsLabel_->setFont(kDefaultDetailsFont);
    detailsLabel_->setTextColor(Color::white());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    box_->addSubview(detailsLabel_);
    setNeedsLayout();
}

std::shared_ptr<KQProgressHUD> KQProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
    auto hud = initWithView(view);
    hud->setRemoveFromSuperViewOnHide(true);
    if (view) view->addSubview(hud);
    hud->show(animated);
    return hud;
}

size_t KQProgressHUD::hideAllHUDsForView(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return 0;
    // The overlays are collected first because an immediate hide() ends in removeFromSuperview(),
    // which could change the subview list while it is being walked.
    std::vector<std::shared_ptr<KQProgressHUD>> huds;
    for (const auto& sub : view->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<KQProgressHUD>(sub)) huds.push_back(hud);
    }
    for (const auto& hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return huds.size();
}

void KQProgressHUD::setMode(Mode m) {
    mode_ = m;
    setNeedsLayout();
    layoutIfNeeded();
}

// The old custom view leaves the box before the new one enters, so at most one is in it. Null is
// accepted: in CustomView mode the box then holds only the texts.
void KQProgressHUD::setCustomView(std::shared_ptr<View> v) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(v);
    if (customView_) box_->addSubview(customView_);
    setNeedsLayout();
    layoutIfNeeded();
}

std::string KQProgressHUD::labelText() const { return label_->text(); }
void KQProgressHUD::setLabelText(const std::string& text) {
    // The label stores what noticeText() returns, so labelText() gives that back rather than the
    // argument.
    label_->setText(noticeText(text));
    setNeedsLayout();
    layoutIfNeeded();
}
Font KQProgressHUD::labelFont() const { return label_->font(); }
std::string KQProgressHUD::detailsLabelText() const { return detailsLabel_->text(); }
void KQProgressHUD::setDetailsLabelText(const std::string& text) {
    detailsLabel_->setText(noticeText(text));
    setNeedsLayout();
    layoutIfNeeded();
}
Font KQProgressHUD::detailsLabelFont() const { return detailsLabel_->font(); }
void KQProgressHUD::setDetailsLabelFont(const Font& font) {
    detailsLabel_->setFont(font);
    setNeedsLayout();
    layoutIfNeeded();
}
void KQProgressHUD::setYOffset(double y) {
    yOffset_ = y;
    setNeedsLayout();
    layoutIfNeeded();
}

// Picks the indicator for the mode, measures the three parts, sizes and centres the box, then
// stacks the parts from top to bottom. A part with no size adds nothing to the height.
void KQProgressHUD::layoutSubviews() {
    Rect b = bounds();
    // Four margins: one outside and one inside the box on each side. With a host 320 wide, text
    // gets at most 240 and a box sized by text at most 280, which leaves 20 free on either side.
    double maxWidth = std::max(0.0, b.width() - 4 * kMargin);

    // The indicator: the activity indicator in the default mode, the custom
    // view (or nothing) in the custom-view mode.
    std::shared_ptr<View> indicator;
    indicator_->setHidden(mode_ != Mode::Indeterminate);
    if (mode_ == Mode::Indeterminate) {
        indicator_->startAnimating();
        indicator = indicator_;
        if (customView_) customView_->setHidden(true);
    } else {
        indicator_->stopAnimating();
        if (customView_) {
            customView_->setHidden(false);
            indicator = customView_;
        }
    }
    Size indicatorSize;
    if (indicator) {
        // A custom view keeps the size it already has, so it needs its frame size before it is
        // laid out here; the spinner is always taken as 37 by 37.
        indicatorSize = indicator->frame().size;
        if (indicator == indicator_) indicatorSize = Size(37, 37);
    }

    Size labelSize = label_->text().empty() ? Size() : TextMeasure::singleLineSize(label_->text(), label_->font());
    labelSize.width = std::min(labelSize.width, maxWidth);
    Size detailsSize = detailsLabel_->text().empty()
                           ? Size()
                           : TextMeasure::boundingSize(detailsLabel_->text(), detailsLabel_->font(), Size(maxWidth, 0));
    detailsSize.width = std::min(detailsSize.width, maxWidth);

    double width = std::max({indicatorSize.width, labelSize.width, detailsSize.width}) + 2 * kMargin;
    double height = indicatorSize.height + 2 * kMargin;
    if (labelSize.height > 0) height += labelSize.height + (indicatorSize.height > 0 ? kPadding : 0);
    if (detailsSize.height > 0) height += detailsSize.height + kPadding;
    width = std::max(width, kMinBoxSide);
    height = std::max(height, indicator ? kMinBoxSide : 0.0);
    if (width > height && indicator == nullptr && labelSize.height == 0) height = std::max(height, 0.0);

    // A positive yOffset_ moves the box down from the middle.
    Rect boxFrame((b.width() - width) / 2, (b.height() - height) / 2 + yOffset_, width, height);
    box_->setFrame(boxFrame);

    double y = kMargin;
    // A box taller than the minimum was sized by its content, so the content starts one margin
    // down: spinner at 20, and a label at 20 + 37 + 4 = 61. Otherwise the content is centred; a
    // lone spinner in the 80 box starts at 21.5.
    if (height > kMinBoxSide) {
        y = kMargin;
    } else {
        double content = indicatorSize.height + (labelSize.height > 0 ? labelSize.height + kPadding : 0) +
                         (detailsSize.height > 0 ? detailsSize.height + kPadding : 0);
        y = (height - content) / 2;
    }
    if (indicator) {
        indicator->setFrame(Rect((width - indicatorSize.width) / 2, y, indicatorSize.width, indicatorSize.height));
        y += indicatorSize.height;
    }
    if (labelSize.height > 0) {
        if (indicator) y += kPadding;
        label_->setFrame(Rect((width - labelSize.width) / 2, y, labelSize.width, labelSize.height));
        y += labelSize.height;
    } else {
        label_->setFrame(Rect());
    }
    if (detailsSize.height > 0) {
        y += kPadding;
        detailsLabel_->setFrame(Rect((width - detailsSize.width) / 2, y, detailsSize.width, detailsSize.height));
    } else {
        detailsLabel_->setFrame(Rect());
    }
}

void KQProgressHUD::show(bool animated) {
    // Makes every delayed hide scheduled so far out of date. The layout below also restarts the
    // spinner, which done() stops.
    ++hideGeneration_;
    showing_ = true;
    setNeedsLayout();
    layoutIfNeeded();
    if (animated) {
        auto self = shared_from_this();
        View::animate(0.3, [self] { self->setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void KQProgressHUD::hide(bool animated) {
    showing_ = false;
    if (animated) {
        auto self = std::static_pointer_cast<KQProgressHUD>(shared_from_this());
        // The fade stops just short of zero and done() sets the final 0. The captured pointer
        // keeps the overlay alive until then, so the overlay must be owned by a shared_ptr.
        View::animate(
            0.3, [self] { self->setAlpha(0.02); }, [self](bool) { self->done(); });
    } else {
        setAlpha(0);
        done();
    }
}

// Each call takes a new generation, so the latest delayed hide wins. If this call takes 2 and
// show() then moves the counter to 3, the timer finds 2 != 3 and does nothing.
void KQProgressHUD::hide(bool animated, double afterDelay) {
    auto self = std::static_pointer_cast<KQProgressHUD>(shared_from_this());
    unsigned long generation = ++hideGeneration_;
    RunLoop::main().postAfter(afterDelay, [self, animated, generation] {
        if (self->hideGeneration_ == generation) self->hide(animated);
    });
}

void KQProgressHUD::done() {
    setAlpha(0);
    indicator_->stopAnimating();
    // Without the flag the overlay stays in its host at alpha 0 and can be shown again.
    if (removeFromSuperViewOnHide_) removeFromSuperview();
}
