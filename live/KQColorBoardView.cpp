/*
 * Builds a board with a title and a horizontally scrolling row of colour swatches, and keeps track
 * of the chosen one. Creation gives the title and the scroll view no position, so
 * resetFrameWithFrame has to run before they can be seen. Taps and the initial choice both go
 * through buttonClicked, which moves the ring and tells the delegate.
 */
#include "live/KQColorBoardView.h"

#include "live/KQColorButton.h"
#include "live/KQLiveLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

std::shared_ptr<KQColorBoardView> KQColorBoardView::initWithFrame(const Rect& frame,
                                                                  const std::vector<Color>& colorArray) {
    auto board = std::make_shared<KQColorBoardView>();
    board->setFrame(frame);
    board->setBackgroundColor(Color::rgb(31, 30, 29));
    board->colorArray_ = colorArray;
    board->createContent();
    return board;
}

// The last swatch has no gap after it, so one gap of 30 is taken off: five colours give 5 * 80 -
// 30 = 370. Without colours the subtraction would go negative, hence the 0.
double KQColorBoardView::rowWidth() const {
    return colorArray_.empty() ? 0 : colorArray_.size() * kSwatchPitch - (kSwatchPitch - kSwatchSize);
}

void KQColorBoardView::createContent() {
    titleLabel_ = kqlive::makeLabel(Rect(), "选择字体颜色", Font::systemFont(21), Color::rgb(102, 102, 102),
                                    TextAlignment::Center);
    addSubview(titleLabel_);

    contentScrollView_ = std::make_shared<ScrollView>();
    contentScrollView_->showsHorizontalScrollIndicator = false;
    contentScrollView_->showsVerticalScrollIndicator = false;
    contentScrollView_->setUserInteractionEnabled(true);
    contentScrollView_->setBackgroundColor(Color::clear());
    contentScrollView_->setContentSize(Size(rowWidth(), kSwatchSize));
    addSubview(contentScrollView_);

    for (size_t i = 0; i < colorArray_.size(); ++i) {
        auto swatch = KQColorButton::initWithFrame(Rect(i * kSwatchPitch, 0, kSwatchSize, kSwatchSize), colorArray_[i]);
        swatch->colorButton()->showsTouchWhenHighlighted = true;
        swatch->colorButton()->addTarget(
            this, [this](Control* sender, unsigned) { buttonClicked(static_cast<Button*>(sender)); },
            ControlEventTouchUpInside);
        contentScrollView_->addSubview(swatch);
        swatches_.push_back(swatch);
        // The first colour starts out chosen; no listener is set yet.
        if (i == 0) buttonClicked(swatch->colorButton().get());
    }
}

void KQColorBoardView::resetFrameWithFrame(const Rect& frame) {
    setFrame(frame);
    const double W = frame.width(), H = frame.height();
    const double rowTop = (H - kSwatchSize) / 2;
    titleLabel_->setFrame(Rect(0, rowTop - 55, W, 25));
    const double T = rowWidth();
    // Keeps 10 points free on both sides. On a board 375 wide, five colours (370) exceed 355 and
    // scroll, while four (290) are centred from x = 42.5.
    if (T > W - 20) {
        contentScrollView_->setFrame(Rect(10, rowTop, W - 20, kSwatchSize));
    } else {
        contentScrollView_->setFrame(Rect((W - T) / 2, rowTop, T, kSwatchSize));
    }
}

void KQColorBoardView::buttonClicked(Button* button) {
    if (!button) return;
    auto swatch = std::dynamic_pointer_cast<KQColorButton>(button->superview());
    if (!swatch) return;
    // The old ring is cleared before the new one is drawn, so a tap on the swatch already chosen
    // leaves it ringed; the other order would wipe it. The delegate hears of such a repeated tap
    // too.
    if (chooseBtn_) {
        chooseBtn_->setBackgroundColor(Color::clear());
        chooseBtn_->blackView()->setBackgroundColor(Color::clear());
    }
    swatch->setBackgroundColor(button->backgroundColor());
    swatch->blackView()->setBackgroundColor(Color::black());
    chooseBtn_ = swatch;
    if (auto d = delegate()) d->colorButtonClicked(button->backgroundColor());
}
