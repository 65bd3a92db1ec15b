#pragma once
// KQColorButton: a round colour swatch: a clear disc holding a round inner
// view (blackView, inset 2 points) and a round button (colorButton, inset 5
// points) filled with the swatch's colour. The colour board rings the chosen
// swatch by filling the swatch with its colour and blackView with black.

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

class KQColorButton : public platform::View {
public:
    static std::shared_ptr<KQColorButton> initWithFrame(const platform::Rect& frame, platform::Color color);

    const std::shared_ptr<platform::View>& blackView() const { return blackView_; }
    const std::shared_ptr<platform::Button>& colorButton() const { return colorButton_; }

private:
    std::shared_ptr<platform::View> blackView_;
    std::shared_ptr<platform::Button> colorButton_;
};
