/*
 * Builds a segmented control from stacked views and highlights one segment at a time.
 * initWithFrame stores the titles, colours and callback first, because createItemsWithSize reads
 * them while laying out. A tap and a direct call both end in segementSelectAtIndex, which finds a
 * segment's views by tag and remembers them so that the next selection can restore their normal
 * look. Nothing is selected until that method runs.
 */
#include "leagues/KQSegementControl.h"

#include "foundation/KQUtility.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

std::shared_ptr<KQSegementControl> KQSegementControl::initWithFrame(const Rect& frame,
                                                                    const std::vector<std::string>& items,
                                                                    Color borderColor, Color selectColor,
                                                                    Color normalColor, Color selectTitleColor,
                                                                    Color normalTitleColor, SelectionBlock selBlock) {
    // The control has to be owned by a shared pointer before its items are created, since
    // createItemsWithSize calls shared_from_this.
    auto control = std::make_shared<KQSegementControl>(frame);
    control->setBackgroundColor(Color::clear());
    control->selBlock_ = std::move(selBlock);
    control->itemsArray_ = items;
    control->borderColor_ = borderColor;
    control->selectColor_ = selectColor;
    control->normalColor_ = normalColor;
    control->selectTitleColor_ = selectTitleColor;
    control->normalTitleColor_ = normalTitleColor;
    // Counting an empty list as 1 avoids a division by zero. Three items in a width of 300 give
    // segments of 300 / 3 + 1 = 101.
    const double n = items.empty() ? 1 : static_cast<double>(items.size());
    control->createItemsWithSize(Size(frame.width() / n + 1, frame.height()));
    return control;
}

void KQSegementControl::createItemsWithSize(Size size) {
    const double w = size.width, h = size.height;
    const size_t n = itemsArray_.size();
    bgView_ = std::make_shared<View>(Rect(0, 0, frame().width(), frame().height()));
    bgView_->setBackgroundColor(normalColor_);
    bgView_->layer()->setCornerRadius(5);
    bgView_->layer()->setBorderWidth(1);
    bgView_->layer()->setBorderColor(borderColor_);
    addSubview(bgView_);
    // Starts at 1 because the border already draws the left edge. With three segments of 101 the
    // dividers stand at x 101 and 202.
    for (size_t i = 1; i < n; ++i) {
        auto divider = std::make_shared<View>(Rect(i * w, 0, 1, h));
        divider->setBackgroundColor(borderColor_);
        bgView_->addSubview(divider);
    }
    // The buttons belong to this control, so a strong pointer in their handlers would form a cycle
    // and keep it alive forever.
    std::weak_ptr<KQSegementControl> weak = std::static_pointer_cast<KQSegementControl>(shared_from_this());
    for (size_t i = 0; i < n; ++i) {
        // The extra point lets a selected fill cover the divider on its right: segment 0 spans 0
        // to 102, over the divider at 101.
        const Rect itemFrame(i * w, 0, w + 1, h);
        auto fill = std::make_shared<View>(itemFrame);
        fill->setBackgroundColor(Color::clear());
        // The tag bases are 100 apart, so the three kinds of view stay distinct for up to 100
        // segments.
        fill->setTag(kFillTag + static_cast<int>(i));
        unsigned corners = 0;
        if (i == 0) corners = RectCornerTopLeft | RectCornerBottomLeft;
        else if (i + 1 == n) corners = RectCornerTopRight | RectCornerBottomRight;
        // The mask repeats the frame's corner radius of 5, so an end fill doesn't stick out of the
        // rounded corners. Middle segments stay square and need no mask.
        if (corners) {
            auto mask = ShapeLayer::make();
            mask->setPath(BezierPath::withRoundedRect(Rect(0, 0, itemFrame.width(), h), corners, Size(5, 5)));
            fill->layer()->setMask(mask);
        }
        addSubview(fill);

        auto title = std::make_shared<Label>(itemFrame);
        title->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
        title->setTextAlignment(TextAlignment::Center);
        title->setText(itemsArray_[i]);
        title->setTextColor(normalTitleColor_);
        title->setTag(kTitleTag + static_cast<int>(i));
        addSubview(title);

        // The button is added last so that it lies above the fill and the title and receives the
        // taps.
        auto button = std::make_shared<Button>(itemFrame, ButtonType::Custom);
        button->setTag(kButtonTag + static_cast<int>(i));
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                auto self = weak.lock();
                if (self && sender) self->segmentButtonClicked(static_cast<Button&>(*sender));
            },
            ControlEventTouchUpInside);
        addSubview(button);
    }
}

void KQSegementControl::segementSelectAtIndex(unsigned long index) {
    // The old selection is undone before the new one is applied; in the reverse order, choosing
    // the same index again would end up cleared.
    if (selectedView_) selectedView_->setBackgroundColor(Color::clear());
    if (selectedLabel_) selectedLabel_->setTextColor(normalTitleColor_);
    if (selectedButton_) selectedButton_->setEnabled(true);
    selectedView_ = nullptr;
    selectedLabel_ = nullptr;
    selectedButton_ = nullptr;
    if (index < itemsArray_.size()) {
        const int i = static_cast<int>(index);
        selectedView_ = viewWithTag(kFillTag + i);
        selectedLabel_ = std::dynamic_pointer_cast<Label>(viewWithTag(kTitleTag + i));
        selectedButton_ = std::dynamic_pointer_cast<Button>(viewWithTag(kButtonTag + i));
    }
    if (selectedView_) selectedView_->setBackgroundColor(selectColor_);
    if (selectedLabel_) selectedLabel_->setTextColor(selectTitleColor_);
    if (selectedButton_) selectedButton_->setEnabled(false);
    // Called last, so the callback already sees the new selection.
    if (selBlock_) selBlock_(index);
}

void KQSegementControl::segmentButtonClicked(Button& sender) {
    // Turns the tag back into an index: 302 becomes 2.
    segementSelectAtIndex(static_cast<unsigned long>(sender.tag() - kButtonTag));
}
