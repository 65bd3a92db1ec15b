/*
 * Declares a control whose selection is an index into parallel lists of titles, images and enabled
 * flags. The setters change state silently, while a finished tap reports through ValueChanged.
 */
#pragma once
// Segments side by side with titles (or images); a tap selects one and
// sends ValueChanged.

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace platform {

class SegmentedControl : public Control {
public:
    // Means that no segment is selected; setSelectedSegmentIndex accepts it.
    static constexpr int NoSegment = -1;
    SegmentedControl();
    explicit SegmentedControl(const std::vector<std::string>& items);

    int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int i);
    void setTitle(const std::string& title, int segment);
    std::string titleForSegment(int segment) const;
    void setImage(ImagePtr image, int segment);
    void insertSegment(const std::string& title, int at, bool animated = false);
    void setEnabledForSegment(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;
    // When set, the selection is dropped again once the ValueChanged actions have run.
    bool momentary = false;
    // Title font and colour, normal and selected.
    Font titleFont = Font::systemFont(13);
    // Unset, titles take the tint colour, and the selected title is white.
    std::optional<Color> titleColor;
    std::optional<Color> selectedTitleColor;

    Rect rectForSegment(int segment) const;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

private:
    // These three lists have the same length, and numberOfSegments counts this one.
    std::vector<std::string> titles_;
    std::vector<ImagePtr> images_;
    std::vector<bool> enabled_;
    int selected_ = NoSegment;
};

}  // namespace platform
