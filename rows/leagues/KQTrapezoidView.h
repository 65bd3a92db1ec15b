#pragma once
// A bar filled in one colour whose outer end is cut at a slant of 3 points:
// the left end when `isLeft` (a bar growing to the left), else the right
// end. At a width of 3 the bar is a small triangle.

#include <memory>

#include "platform/ui/View.h"

class KQTrapezoidView : public platform::View {
public:
    static std::shared_ptr<KQTrapezoidView> initWithFrame(const platform::Rect& frame, platform::Color color,
                                                          bool isLeft);
    explicit KQTrapezoidView(const platform::Rect& frame) : platform::View(frame) {}

    // Read when the view is drawn; setting them does not ask for a drawing.
    bool isLeft = false;
    platform::Color color;

    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;
    std::string typeName() const override { return "KQTrapezoidView"; }
};
