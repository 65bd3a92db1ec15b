/*
 * Shows columns of rows around a fixed centre line and lets a drag or tap choose one row per
 * column. Row counts come from the data source, while titles, widths and heights come from the
 * delegate; both are held weakly and asked afresh when needed. selected_ keeps one row per column,
 * and ensureSelection fits it to the data before drawing or selecting. A drag changes only
 * dragOffset_ until touchesEnded turns it into a row.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

PickerView::PickerView() : View(Rect{0, 0, 320, 216}) { setBackgroundColor(Color::white()); }
PickerView::PickerView(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> ds) {
    dataSource_ = std::move(ds);
    reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> d) {
    delegate_ = std::move(d);
    setNeedsDisplay();
}

int PickerView::numberOfComponents() {
    auto ds = dataSource_.lock();
    return ds ? std::max(0, ds->numberOfComponentsInPickerView(this)) : 0;
}

int PickerView::numberOfRowsInComponent(int c) {
    auto ds = dataSource_.lock();
    if (!ds || c < 0 || c >= numberOfComponents()) return 0;
    return std::max(0, ds->numberOfRowsInComponent(this, c));
}

// Existing choices survive a reload where they still fit: row 7 in a column cut to 5 rows becomes
// 4. New columns start at row 0, and so does a column without rows.
void PickerView::ensureSelection() {
    int n = numberOfComponents();
    selected_.resize(static_cast<size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        int rows = numberOfRowsInComponent(c);
        selected_[static_cast<size_t>(c)] = std::clamp(selected_[static_cast<size_t>(c)], 0, std::max(0, rows - 1));
    }
}

void PickerView::reloadAllComponents() {
    ensureSelection();
    setNeedsDisplay();
}

void PickerView::reloadComponent(int) { reloadAllComponents(); }

// Clamps the row to the column's range and does not notify the delegate; an empty or unknown
// column is ignored.
void PickerView::selectRow(int row, int component, bool) {
    ensureSelection();
    if (component < 0 || component >= static_cast<int>(selected_.size())) return;
    int rows = numberOfRowsInComponent(component);
    if (rows == 0) return;
    selected_[static_cast<size_t>(component)] = std::clamp(row, 0, rows - 1);
    setNeedsDisplay();
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= static_cast<int>(selected_.size())) return -1;
    return selected_[static_cast<size_t>(component)];
}

double PickerView::rowHeightForComponent(int c) {
    auto d = delegate_.lock();
    // The floor of 1 matters because drawing and touch handling divide by this height.
    if (d)
        if (auto h = d->rowHeightForComponent(this, c)) return std::max(1.0, *h);
    return 32;
}

// Columns given a width keep it, and the rest share what remains after gaps of 5. In a 320-wide
// picker with two columns of no set width, each gets 152.5, at x 5 and 162.5; if one is fixed at
// 100, the other gets 205.
Rect PickerView::rectForComponent(int c) {
    int n = numberOfComponents();
    if (n == 0) return {};
    auto d = delegate_.lock();
    Rect b = bounds();
    std::vector<double> widths(static_cast<size_t>(n), -1);
    double fixed = 0;
    int flexible = 0;
    for (int i = 0; i < n; ++i) {
        if (d)
            if (auto w = d->widthForComponent(this, i)) widths[static_cast<size_t>(i)] = *w;
        // A negative width from the delegate also counts as not set.
        if (widths[static_cast<size_t>(i)] < 0) ++flexible;
        else fixed += widths[static_cast<size_t>(i)];
    }
    double gap = 5;
    double room = b.width() - gap * (n + 1);
    double flex = flexible ? std::max(0.0, room - fixed) / flexible : 0;
    double total = fixed + flex * flexible + gap * (n - 1);
    double x = b.x() + (b.width() - total) / 2;
    for (int i = 0; i < n; ++i) {
        double w = widths[static_cast<size_t>(i)] >= 0 ? widths[static_cast<size_t>(i)] : flex;
        if (i == c) return {x, b.y(), w, b.height()};
        x += w + gap;
    }
    return {};
}

std::string PickerView::titleFor(int row, int c) {
    auto d = delegate_.lock();
    if (!d) return {};
    // An attributed title wins over a plain one, though just its text is used.
    if (auto a = d->attributedTitleForRow(this, row, c)) return a->text;
    return d->titleForRow(this, row, c).value_or("");
}

void PickerView::drawRect(GraphicsContext& ctx, const Rect&) {
    ensureSelection();
    Rect b = bounds();
    int n = numberOfComponents();
    for (int c = 0; c < n; ++c) {
        Rect col = rectForComponent(c);
        double h = rowHeightForComponent(c);
        int rows = numberOfRowsInComponent(c);
        double offset = c == dragComponent_ ? dragOffset_ : 0;
        int sel = selected_[static_cast<size_t>(c)];
        // Limits how many titles are requested: with height 216 and rows of 32 this is 5, so at
        // most 13 rows around the selection are visited.
        int span = static_cast<int>(std::ceil(b.height() / h / 2)) + 1;
        ctx.save();
        ctx.clipToRect(col);
        for (int r = std::max(0, sel - span - 1); r < std::min(rows, sel + span + 2); ++r) {
            double cy = b.midY() + (r - sel) * h + offset;
            // Distance from the centre, reaching 1 at the top or bottom edge. Text fades with it:
            // 0.5 gives 0.625 of the normal opacity, and it does not go below a quarter.
            double dist = std::fabs(cy - b.midY()) / (b.height() / 2);
            if (dist > 1.1) continue;
            Color color = textColor.withAlpha(textColor.a * std::max(0.25, 1 - dist * 0.75));
            std::string t = titleFor(r, c);
            Size s = TextMeasure::singleLineSize(t, font);
            ctx.drawText(t, {col.x(), cy - s.height / 2, col.width(), s.height}, font, color, TextAlignment::Center,
                         LineBreakMode::TruncatingTail);
        }
        ctx.restore();
    }
    if (showsSelectionIndicator && n > 0) {
        // The two lines run across all columns, spaced by the first column's row height.
        double h = rowHeightForComponent(0);
        ctx.setFillColor(Color::separator());
        ctx.fillRect({b.x(), b.midY() - h / 2, b.width(), 0.5});
        ctx.fillRect({b.x(), b.midY() + h / 2, b.width(), 0.5});
    }
}

void PickerView::touchesBegan(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // Stays -1 when the touch lands in a gap between columns, which makes the later touch handlers
    // ignore it.
    dragComponent_ = -1;
    for (int c = 0; c < numberOfComponents(); ++c)
        if (rectForComponent(c).contains(p)) dragComponent_ = c;
    dragStartY_ = p.y;
    dragOffset_ = 0;
}

void PickerView::touchesMoved(const TouchSet& touches, const Event*) {
    if (dragComponent_ < 0 || touches.empty()) return;
    dragOffset_ = touches.front()->locationInView(this).y - dragStartY_;
    setNeedsDisplay();
}

void PickerView::touchesEnded(const TouchSet& touches, const Event*) {
    int c = dragComponent_;
    dragComponent_ = -1;
    if (c < 0 || touches.empty()) return;
    // Holds the picker alive in case a delegate call drops its last other reference.
    auto keep = shared_from_this();
    Point p = touches.front()->locationInView(this);
    double dy = p.y - dragStartY_;
    double h = rowHeightForComponent(c);
    int sel = selected_[static_cast<size_t>(c)];
    // A movement under 5 points is a tap on the row under the finger; anything longer is a drag.
    // With rows of 32, a tap 70 below the centre selects two rows further on, and so does dragging
    // up by 70.
    int row = std::fabs(dy) < 5 ? sel + static_cast<int>(std::lround((p.y - bounds().midY()) / h))
                                : sel - static_cast<int>(std::lround(dy / h));
    int rows = numberOfRowsInComponent(c);
    if (rows == 0) return;
    row = std::clamp(row, 0, rows - 1);
    dragOffset_ = 0;
    setNeedsDisplay();
    if (row == sel && std::fabs(dy) < 5 && std::fabs(p.y - bounds().midY()) < h / 2) return;
    selected_[static_cast<size_t>(c)] = row;
    // The delegate hears only of a real change, and only after the new row is stored, so it can
    // read the selection back.
    if (row == sel) return;
    if (auto d = delegate_.lock()) d->didSelectRow(this, row, c);
}

// Drops the drag and leaves the selection as it was.
void PickerView::touchesCancelled(const TouchSet&, const Event*) {
    dragComponent_ = -1;
    dragOffset_ = 0;
    setNeedsDisplay();
}

}  // namespace platform
