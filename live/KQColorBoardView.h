#pragma once
// KQColorBoardView: the board on which the user picks the colour of a
// bullet comment: the title "选择字体颜色" above a row of round swatches, 50
// points wide with 30 between them, centred when they fit and scrolling when
// they do not. The first swatch is chosen at creation, before any listener
// can hear of it.

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
class ScrollView;
}  // namespace platform
class KQColorButton;

class ColorButtonDelegate {
public:
    virtual ~ColorButtonDelegate() = default;
    virtual void colorButtonClicked(platform::Color color) {}
};

class KQColorBoardView : public platform::View {
public:
    // A board with an opaque (31, 30, 29) background and one swatch per colour.
    static std::shared_ptr<KQColorBoardView> initWithFrame(const platform::Rect& frame,
                                                           const std::vector<platform::Color>& colorArray);
    // Takes the frame and lays out the title and the swatch row in it.
    void resetFrameWithFrame(const platform::Rect& frame);
    // A swatch's inner button was tapped: that swatch becomes the chosen one.
    void buttonClicked(platform::Button* button);

    std::shared_ptr<ColorButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ColorButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<KQColorButton>& chooseBtn() const { return chooseBtn_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<const platform::ScrollView> contentScrollView() const { return contentScrollView_; }
    const std::vector<platform::Color>& colorArray() const { return colorArray_; }
    const std::vector<std::shared_ptr<KQColorButton>>& swatches() const { return swatches_; }

private:
    void createContent();
    double rowWidth() const;

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::vector<platform::Color> colorArray_;
    std::vector<std::shared_ptr<KQColorButton>> swatches_;
    std::weak_ptr<ColorButtonDelegate> delegate_;
    std::shared_ptr<KQColorButton> chooseBtn_;
    static constexpr double kSwatchSize = 50;
    static constexpr double kSwatchPitch = 80;
};
