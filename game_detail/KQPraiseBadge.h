#pragma once
// The floating praise control of the game detail: a red circle with the
// praise count and the praise button, and the "+1" that rises over it when
// a praise goes through. The screen says what it shows and hears the taps.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

class KQPraiseBadge {
public:
    // The control at `frame` (50 x 100) in `parent`; `tapped` runs on a tap
    // of the button.
    KQPraiseBadge(const std::shared_ptr<platform::View>& parent, const platform::Rect& frame, const std::string& count,
                  std::function<void()> tapped);

    // The button's picture and whether it takes taps (not once praised), and
    // the count ("0" when empty, "999+" above 999).
    void show(bool praised, const std::string& count);
    // The title rises from the circle and fades in 0.5 s.
    void rise(const std::string& title);
    // The control's top.
    void setTop(double top);

    std::shared_ptr<const platform::View> praiseView() const { return praiseView_; }
    std::shared_ptr<const platform::Button> praiseButton() const { return praiseButton_; }
    std::shared_ptr<const platform::Label> praiseCountLabel() const { return praiseCountLabel_; }
    std::shared_ptr<const platform::Label> addOrCutOneLabel() const { return addOrCutOneLabel_; }

private:
    std::shared_ptr<platform::View> praiseView_;
    std::shared_ptr<platform::Button> praiseButton_;
    std::shared_ptr<platform::Label> praiseCountLabel_;
    std::shared_ptr<platform::Label> addOrCutOneLabel_;
};
