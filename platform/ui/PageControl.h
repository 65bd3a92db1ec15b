#pragma once
// Dots for the pages of a pager; a tap on either side of the current dot
// moves one page and sends ValueChanged.

#include "platform/ui/Control.h"

namespace platform {

class PageControl : public Control {
public:
    PageControl();
    explicit PageControl(const Rect& frame);
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    void setCurrentPage(int p);
    bool hidesForSinglePage = false;
    Color pageIndicatorTintColor = Color::white(1, 0.3);
    Color currentPageIndicatorTintColor = Color::white();
    Size sizeForNumberOfPages(int n) const { return {n > 0 ? n * 16.0 - 9 : 0, 37}; }
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

private:
    int pages_ = 0;
    int current_ = 0;
};

}  // namespace platform
