#pragma once
// The live player's first-use tip: the tip's picture at the top right of a
// dimming layer over the whole screen (black at 0.6, the picture dimmed with
// it), a tap on the picture heard as `tapped`. While it stands the controls'
// top bar shows with it and the statistics button under it hides (the
// controls, which make it, do both). Its end is one call, whatever ends it
// (a tap, half screen, a board taking its dimming layer): the layer goes and
// the controls hear `ended` (the top bar goes, the statistics button shows
// again), once.

#include <functional>
#include <memory>

namespace platform {
class View;
}  // namespace platform

class KQLiveTip {
public:
    // For a screen `longSide` by `shortSide`.
    KQLiveTip(double longSide, double shortSide, std::function<void()> tapped, std::function<void()> ended);
    KQLiveTip(const KQLiveTip&) = delete;
    KQLiveTip& operator=(const KQLiveTip&) = delete;

    // The dimming layer holding the picture.
    const std::shared_ptr<platform::View>& layer() const { return layer_; }
    // The layer off the screen, the tip still standing (the application
    // resigned active: leaving full screen ends it later).
    void takeOffLayer();
    // The tip ends: its layer off the screen, `ended` heard; a second call does nothing.
    void end();
    bool hasEnded() const { return ended_ == nullptr; }

private:
    std::shared_ptr<platform::View> layer_;
    std::function<void()> ended_;
};
