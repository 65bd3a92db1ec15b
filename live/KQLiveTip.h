#pragma once
// The live player's first-use tip: the tip's picture at the top right of a
// dimming layer over the whole screen (black at 0.6, the picture dimmed with
// it), a tap on the picture heard as `tapped`. What lies over the picture
// (KQLiveOverlays) puts the layer up as its one dimming layer and takes it
// off when the tip ends; the controls' top bar shows with it meanwhile.

#include <functional>
#include <memory>

namespace platform {
class View;
}  // namespace platform

class KQLiveTip {
public:
    // For a screen `longSide` by `shortSide`.
    KQLiveTip(double longSide, double shortSide, std::function<void()> tapped);
    KQLiveTip(const KQLiveTip&) = delete;
    KQLiveTip& operator=(const KQLiveTip&) = delete;

    // The dimming layer holding the picture.
    const std::shared_ptr<platform::View>& layer() const { return layer_; }

private:
    std::shared_ptr<platform::View> layer_;
};
