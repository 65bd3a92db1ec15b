#pragma once
// A row of equal segments in a rounded, bordered frame, one selected at a
// time. Segment i is made of a fill view (tag 100 + i), a title label (tag
// 200 + i) and a button (tag 300 + i); each segment is one point wider than
// an even share and each fill one point wider again, unclipped. Selecting a
// segment disables its button (a tap on the selected segment does nothing)
// and calls the selection callback with its index.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQSegementControl : public platform::View {
public:
    using SelectionBlock = std::function<void(unsigned long index)>;

    static constexpr int kFillTag = 100;
    static constexpr int kTitleTag = 200;
    static constexpr int kButtonTag = 300;

    static std::shared_ptr<KQSegementControl> initWithFrame(
        const platform::Rect& frame, const std::vector<std::string>& items, platform::Color borderColor_,
        platform::Color selectColor_, platform::Color normalColor_, platform::Color selectTitleColor_,
        platform::Color normalTitleColor_, SelectionBlock selBlock_);
    explicit KQSegementControl(const platform::Rect& frame) : platform::View(frame) {}

    // Builds the frame, the dividers and the segments, each `size` big.
    void createItemsWithSize(platform::Size size);
    // Selects segment `index` and calls the callback (also for an index
    // without a segment, which only clears the previous selection).
    void segementSelectAtIndex(unsigned long index);
    void segmentButtonClicked(platform::Button& sender);

    std::shared_ptr<const platform::View> bgView() const { return bgView_; }
    std::shared_ptr<const platform::View> selectedView() const { return selectedView_; }

    std::string typeName() const override { return "KQSegementControl"; }

private:
    SelectionBlock selBlock_;
    std::vector<std::string> itemsArray_;
    platform::Color borderColor_;
    platform::Color selectColor_;
    platform::Color normalColor_;
    platform::Color selectTitleColor_;
    platform::Color normalTitleColor_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> selectedView_;
    std::shared_ptr<platform::Label> selectedLabel_;
    std::shared_ptr<platform::Button> selectedButton_;
};
