/*
 * Edits, measures and draws scrolling text of many lines. Typing, pasting, cutting and ordinary
 * deletion go through replace(), which asks the delegate and then calls changed(); composition by
 * an input method skips the question and goes straight to changed(), which requests layout and
 * drawing and sends the notices. Positions inside edit_ are byte offsets, while the delegate is
 * told characters. Measuring, drawing, caret placement and tap handling all ask layout() for the
 * same bounds width, so their positions agree. Edits and caret moves leave a request in
 * showCaret_, which the next layout pass uses up by scrolling.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clipboard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/FocusWhenShown.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

// The extern declarations in the header give these const pointers external linkage; without them
// each would be local to its translation unit.
const char* const TextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
const char* const TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
const char* const TextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

TextView::TextView() { setBackgroundColor(Color::white()); }
TextView::TextView(const Rect& frame) : ScrollView(frame) { setBackgroundColor(Color::white()); }

// One object serves both roles: the base class gets it as a scroll delegate, the view keeps it for
// the text questions. Both hold it weakly, so the caller must keep it alive.
void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    textDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
}

// Goes past replace() and changed(), so neither the delegate nor the notification centre hears of
// it. A delegate may call this while replace() is asking it, and replace() allows for that.
void TextView::setText(const std::string& t) {
    edit_.setText(t);
    setNeedsLayout();
    setNeedsDisplay();
}

void TextView::setFont(const Font& f) {
    font_ = f;
    setNeedsLayout();
    setNeedsDisplay();
}
void TextView::setTextColor(Color c) {
    textColor_ = c;
    setNeedsDisplay();
}
// A redraw is enough, since layout() reads the alignment at each call and the height of the
// content does not depend on it.
void TextView::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}

// Lines wrap at the given width less the side insets: a width of 100 with the default insets of 5
// and 5 leaves 90. The floor of 1 keeps the width positive in a very narrow view.
std::shared_ptr<const TextLayout> TextView::layout(double width) const {
    TextLayout::Params p;
    p.text = AttributedString(text());
    if (edit_.hasMarked()) {
        // The marks are byte offsets but underlines count characters, so both ends are converted.
        const size_t from = edit_.characters(edit_.markStart());
        p.text.addUnderline(from, edit_.characters(edit_.markEnd()) - from);
    }
    p.font = font_;
    p.width = std::max(1.0, width - textContainerInset.left - textContainerInset.right);
    p.alignment = alignment_;
    p.numberOfLines = 0;
    p.lineBreak = LineBreakMode::WordWrapping;
    return TextLayout::make(p);
}

Size TextView::sizeThatFits(Size size) const {
    // A width of zero or less means the current width of the view. Empty text still takes one
    // line's height, which leaves room for the caret.
    double w = size.width > 0 ? size.width : bounds().width();
    double h = text().empty() ? font_.lineHeight() : layout(w)->size().height;
    return {w, h + textContainerInset.top + textContainerInset.bottom};
}

void TextView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    if (!window()) return;
    Keyboard::inputShown();
    // Reached only with a window, so leaving one does not use up a waiting request. The focus is
    // taken the usual way, and the delegate can still refuse it.
    if (focus_when_shown::takeAsked(*this)) becomeFirstResponder();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    Size s = sizeThatFits({bounds().width(), 0});
    setContentSize({bounds().width(), s.height});
    // The request is cleared even when the view is not being edited, so it cannot cause a scroll
    // later. The content size is set first because the greatest offset used below depends on it.
    if (!std::exchange(showCaret_, false) || !editing_) return;
    // The least scroll that shows the caret with the inset below it; text
    // taken away scrolls back up to the end of what is left.
    Rect caret = caretRect();
    Rect visible{caret.x(), caret.y() - textContainerInset.top, caret.width(),
                 caret.height() + textContainerInset.top + textContainerInset.bottom};
    Point o = contentOffset();
    const double viewH = bounds().height(), top = minimumContentOffset().y;
    double y = o.y;
    // With a view 100 high at offset 0 and a caret at y 120, 14 high, insets of 8 make the wanted
    // span 112 to 142, so y becomes 42. If the span is taller than the view, the second test wins
    // and its top is shown. The clamp then keeps y within the scroll limits.
    if (visible.maxY() > y + viewH) y = visible.maxY() - viewH;
    if (visible.y() < y) y = visible.y();
    y = std::max(top, std::min(y, std::max(top, maximumContentOffset().y)));
    if (y != o.y) setContentOffset({o.x, y}, false);
}

Rect TextView::caretRect() const {
    const Point origin = textOrigin();
    if (text().empty()) return {origin.x, origin.y, 2, font_.lineHeight()};
    return layout(bounds().width())->caretRect(edit_.caret()).offsetBy(origin.x, origin.y);
}

std::vector<Rect> TextView::selectionRects() const {
    if (!editing_ || !edit_.hasSelection()) return {};
    const Point origin = textOrigin();
    std::vector<Rect> rects = layout(bounds().width())->rangeRects(edit_.selectionStart(), edit_.selectionEnd());
    for (Rect& r : rects) r = r.offsetBy(origin.x, origin.y);
    return rects;
}

void TextView::select(size_t location, size_t length) {
    edit_.moveCaret(edit_.byteOf(location), false);
    edit_.moveCaret(edit_.byteOf(location + length), true);
    showCaret_ = true;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextView::drawRect(GraphicsContext& ctx, const Rect& rect) {
    ScrollView::drawRect(ctx, rect);
    double w = bounds().width();
    // The selection behind its text.
    ctx.setFillColor(Color::systemBlue().withAlpha(0.3));
    for (const Rect& part : selectionRects()) ctx.fillRect(part);
    if (!text().empty()) ctx.drawText(*layout(w), textOrigin(), textColor_);
    // A selection replaces the caret. The bar is trimmed by one at top and bottom, so a caret 14
    // high is drawn 12 high, and never less than 2.
    if (editing_ && !edit_.hasSelection()) {
        Rect caret = caretRect();
        ctx.setFillColor(Color::systemBlue());
        ctx.fillRect({caret.x(), caret.y() + 1, 2, std::max(caret.height() - 2, 2.0)});
    }
}

bool TextView::becomeFirstResponder() {
    // A view that already has the focus answers at once, without asking the delegate again.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (!window()) {
        // Outside any window: the focus waits until it is shown.
        focus_when_shown::ask(*this);
        return false;
    }
    auto d = textDelegate_.lock();
    if (d && !d->textViewShouldBeginEditing(this)) return false;
    return ScrollView::becomeFirstResponder();
}

bool TextView::canResignFirstResponder() const {
    auto d = textDelegate_.lock();
    return !(d && !d->textViewShouldEndEditing(const_cast<TextView*>(this)));
}

void TextView::didBecomeFirstResponder() {
    // The delegate or an observer may drop the last other reference to the view; this one keeps it
    // alive until the notice is posted.
    auto keep = shared_from_this();
    focus_when_shown::forget();
    editing_ = true;
    showCaret_ = true;
    // The caret after the text (a tap then places it where it landed).
    edit_.moveCaret(text().size(), false);
    setNeedsLayout();
    Keyboard::show();
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidBeginEditing(this);
    NotificationCenter::defaultCenter().post(TextViewTextDidBeginEditingNotification, this);
}

void TextView::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    // Commits the composition while editing_ is still true, so its change notice comes before the
    // notice that editing ended.
    unmarkText();
    editing_ = false;
    // The keyboard stays up when the current first responder is itself a text input.
    if (!dynamic_cast<TextInput*>(Responder::currentFirstResponder())) Keyboard::hide();
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidEndEditing(this);
    NotificationCenter::defaultCenter().post(TextViewTextDidEndEditingNotification, this);
}

// Takes byte offsets and returns false, with nothing changed, when the delegate refuses. In "aéb"
// the é fills bytes 1 to 3, and the delegate is asked about location 1, length 1.
bool TextView::replace(size_t start, size_t end, const std::string& replacement) {
    auto keep = shared_from_this();
    auto d = textDelegate_.lock();
    const size_t location = edit_.characters(start);
    const std::string asked = text();
    if (d && !d->shouldChangeTextInRange(this, location, edit_.characters(end) - location, replacement)) return false;
    if (text() != asked) {
        // The delegate set the text while it was asked: the edit goes in at
        // the same place of the new text, as far as it reaches.
        start = edit_.byteOf(location);
        // The length is counted in the old text, whose offsets no longer fit the new one. If bytes
        // 1 to 3 of "abcd" were asked about and the text is now "éxyz", character 1 starts at byte
        // 2 and two characters on is byte 4.
        end = std::max(start, edit_.byteOf(location + utf8Length(asked.substr(start, end - start))));
    }
    edit_.replace(start, end, replacement);
    column_ = -1;
    changed();
    return true;
}

void TextView::changed() {
    auto keep = shared_from_this();
    showCaret_ = true;
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidChange(this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
}

std::string TextView::markedText() const { return edit_.marked(); }

void TextView::setMarkedText(const std::string& marked) {
    if (marked.empty() && !edit_.hasMarked()) return;
    const std::string typed = Keyboard::typedBy(keyboardType, marked);
    // Text the keyboard cannot type starts no composition, but during one the empty result goes on
    // and removes it.
    if (typed.empty() && !edit_.hasMarked()) return;
    edit_.setMarked(typed);
    changed();
}

void TextView::unmarkText() {
    if (!edit_.hasMarked()) return;
    edit_.unmark();
    changed();
}

void TextView::insertText(const std::string& t) {
    if (!editable || t.empty()) return;
    const std::string typed = Keyboard::typedBy(keyboardType, t);
    if (typed.empty()) {
        // What the keyboard cannot type: nothing, but a composition goes.
        if (edit_.hasMarked()) setMarkedText("");
        return;
    }
    // Typed text takes the place of a composition, else of the selection
    // (the delegate is asked about that range); refused, all stays.
    replace(edit_.editStart(), edit_.editEnd(), typed);
}

void TextView::insertNewline() {
    // A pad has no return key.
    if (!editable || !Keyboard::hasReturnKey(keyboardType)) return;
    // Without this, insertText() would put the line break in place of the composition.
    unmarkText();  // the return key ends a composition as it stands
    insertText("\n");
}

void TextView::deleteBackward() {
    // The input method's own back key: the composition loses its last character.
    if (edit_.hasMarked()) return setMarkedText(edit_.markedLessLast());
    if (!editable) return;
    // An empty range stops here, so the delegate is not asked and no notice is sent.
    if (const auto [start, end] = edit_.backwardRange(); start < end) replace(start, end, "");
}

void TextView::deleteForward() {
    if (!editable || edit_.hasMarked()) return;  // a composition is the input method's to handle
    if (const auto [start, end] = edit_.forwardRange(); start < end) replace(start, end, "");
}

void TextView::moveCaret(CaretMove move, bool select) {
    unmarkText();
    size_t to = edit_.placeFor(move, select);
    if (move == CaretMove::Up || move == CaretMove::Down) {
        auto laid = layout(bounds().width());
        // The column is kept over a run of Up and Down moves: from x 80 through a line that ends
        // at 30, the caret returns to 80 on the next long line. Sideways moves, edits and taps
        // reset it to -1.
        if (column_ < 0) column_ = laid->caretRect(edit_.caret()).x();
        to = move == CaretMove::Up ? laid->indexOnLineAbove(edit_.caret(), column_)
                                   : laid->indexOnLineBelow(edit_.caret(), column_);
    } else {
        column_ = -1;
    }
    // A plain move to the caret's own place must still go on when there is a selection, because it
    // has to drop it.
    if (to == edit_.caret() && (select || !edit_.hasSelection())) return;
    edit_.moveCaret(to, select);
    showCaret_ = true;
    setNeedsLayout();
    setNeedsDisplay();
}

bool TextView::canPerformAction(const std::string& action) const {
    const bool holds = supposeContent_ || !text().empty();
    if (action == "paste:") return editable && (supposeContent_ || Clipboard::hasText());
    if (action == "copy:") return selectable && holds;
    if (action == "cut:") return editable && holds;
    return false;
}

bool TextView::offersAction(const std::string& action) const {
    // Asked as though the view held text and the clipboard did too, so a
    // kind of view that refuses an action in its own canPerformAction
    // still has its say.
    supposeContent_ = true;
    const bool offered = canPerformAction(action);
    supposeContent_ = false;
    return offered;
}

void TextView::performAction(const std::string& action) {
    if (!canPerformAction(action)) return;
    auto keep = shared_from_this();
    if (action == "paste:") {
        std::string pasted = Clipboard::text();
        // Leaves line feeds as the only line breaks: "a\r\nb" goes in as "a\nb".
        std::erase(pasted, '\r');
        return insertText(pasted);
    }
    // Committed first, so the offsets below are taken from the settled text.
    unmarkText();
    const bool part = edit_.hasSelection();
    const size_t start = part ? edit_.selectionStart() : 0, end = part ? edit_.selectionEnd() : text().size();
    Clipboard::setText(text().substr(start, end - start));
    // The clipboard is already filled here, so a delegate that refuses the cut turns it into a
    // copy.
    if (action == "cut:") replace(start, end, "");
}

void TextView::touchesBegan(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesBegan(touches, event);
}

void TextView::touchesMoved(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesMoved(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
    if (!editable || touches.empty()) return;
    const Point p = touches.front()->locationInView(this);
    // Taking the focus puts the caret after the text, so the tap's own place must be set
    // afterwards. If the touch ends outside the view or the focus is refused, the caret stays put.
    if (!pointInside(p, event) || !becomeFirstResponder()) return;
    // The caret goes to the place between characters nearest the tap.
    unmarkText();
    const Point origin = textOrigin();
    // The layout has its own origin inside the insets: with the defaults, a tap at (25, 20) is
    // looked up at (20, 12).
    edit_.moveCaret(layout(bounds().width())->indexAt({p.x - origin.x, p.y - origin.y}), false);
    column_ = -1;
    setNeedsDisplay();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesCancelled(touches, event);
}

}  // namespace platform
