#include "platform/ui/TextView.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clipboard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

const char* const TextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
const char* const TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
const char* const TextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

TextView::TextView() { setBackgroundColor(Color::white()); }
TextView::TextView(const Rect& frame) : ScrollView(frame) { setBackgroundColor(Color::white()); }

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    textDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
}

void TextView::setText(const std::string& t) {
    text_ = t;
    markedLength_ = 0;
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
void TextView::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}

std::shared_ptr<const TextLayout> TextView::layout(double width) const {
    TextLayout::Params p;
    p.text = AttributedString(text_);
    if (markedLength_ > 0) {
        size_t n = utf8Length(text_);
        p.text.addUnderline(n - std::min(n, markedLength_), markedLength_);
    }
    p.font = font_;
    p.width = std::max(1.0, width - textContainerInset.left - textContainerInset.right);
    p.alignment = alignment_;
    p.numberOfLines = 0;
    p.lineBreak = LineBreakMode::WordWrapping;
    return TextLayout::make(p);
}

Size TextView::sizeThatFits(Size size) const {
    double w = size.width > 0 ? size.width : bounds().width();
    double h = text_.empty() ? font_.lineHeight() : layout(w)->size().height;
    return {w, h + textContainerInset.top + textContainerInset.bottom};
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    Size s = sizeThatFits({bounds().width(), 0});
    setContentSize({bounds().width(), s.height});
    if (!std::exchange(showCaret_, false) || !editing_) return;
    // The least scroll that shows the caret with the inset below it; text
    // taken away scrolls back up to the end of what is left.
    Rect caret = caretRect();
    Rect visible{caret.x(), caret.y() - textContainerInset.top, caret.width(),
                 caret.height() + textContainerInset.top + textContainerInset.bottom};
    Point o = contentOffset();
    const double viewH = bounds().height(), top = minimumContentOffset().y;
    double y = o.y;
    if (visible.maxY() > y + viewH) y = visible.maxY() - viewH;
    if (visible.y() < y) y = visible.y();
    y = std::max(top, std::min(y, std::max(top, maximumContentOffset().y)));
    if (y != o.y) setContentOffset({o.x, y}, false);
}

Rect TextView::caretRect() const {
    const double w = bounds().width();
    Point origin{textContainerInset.left, textContainerInset.top};
    if (text_.empty()) return {origin.x, origin.y, 2, font_.lineHeight()};
    return layout(w)->caretRect(text_.size()).offsetBy(origin.x, origin.y);
}

void TextView::drawRect(GraphicsContext& ctx, const Rect& rect) {
    ScrollView::drawRect(ctx, rect);
    double w = bounds().width();
    Point origin{textContainerInset.left, textContainerInset.top};
    if (!text_.empty()) ctx.drawText(*layout(w), origin, textColor_);
    if (editing_) {
        // The caret after the last character.
        Rect caret = caretRect();
        ctx.setFillColor(Color::systemBlue());
        ctx.fillRect({caret.x(), caret.y() + 1, 2, std::max(caret.height() - 2, 2.0)});
    }
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto d = textDelegate_.lock();
    if (d && !d->textViewShouldBeginEditing(this)) return false;
    return ScrollView::becomeFirstResponder();
}

bool TextView::canResignFirstResponder() const {
    auto d = textDelegate_.lock();
    return !(d && !d->textViewShouldEndEditing(const_cast<TextView*>(this)));
}

void TextView::didBecomeFirstResponder() {
    auto keep = shared_from_this();
    editing_ = true;
    showCaret_ = true;
    setNeedsLayout();
    Keyboard::show();
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidBeginEditing(this);
    NotificationCenter::defaultCenter().post(TextViewTextDidBeginEditingNotification, this);
}

void TextView::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    unmarkText();
    editing_ = false;
    if (!dynamic_cast<TextInput*>(Responder::currentFirstResponder())) Keyboard::hide();
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidEndEditing(this);
    NotificationCenter::defaultCenter().post(TextViewTextDidEndEditingNotification, this);
}

bool TextView::replace(size_t location, size_t length, const std::string& replacement) {
    auto keep = shared_from_this();
    auto d = textDelegate_.lock();
    if (d && !d->shouldChangeTextInRange(this, location, length, replacement)) return false;
    size_t a = utf8Offset(text_, location), b = utf8Offset(text_, location + length);
    text_.replace(a, b - a, replacement);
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

std::string TextView::committedText() const {
    size_t n = utf8Length(text_);
    return utf8Prefix(text_, n - std::min(n, markedLength_));
}

std::string TextView::markedText() const { return text_.substr(committedText().size()); }

void TextView::setMarkedText(const std::string& marked) {
    if (marked.empty() && markedLength_ == 0) return;
    text_ = committedText() + marked;
    markedLength_ = utf8Length(marked);
    changed();
}

void TextView::unmarkText() {
    if (markedLength_ == 0) return;
    markedLength_ = 0;
    changed();
}

void TextView::insertText(const std::string& t) {
    if (!editable || t.empty()) return;
    // Typed text takes the place of a composition (the delegate is asked
    // about that range); refused, the composition stays.
    const std::string before = text_;
    const size_t n = utf8Length(text_), marked = std::min(n, std::exchange(markedLength_, 0));
    if (!replace(n - marked, marked, t) && text_ == before) markedLength_ = marked;
}

void TextView::insertNewline() {
    if (!editable) return;
    unmarkText();  // the return key ends a composition as it stands
    insertText("\n");
}

void TextView::deleteBackward() {
    if (markedLength_ > 0) {
        // The input method's own back key: the composition loses its last character.
        std::string marked = markedText();
        return setMarkedText(utf8Prefix(marked, utf8Length(marked) - 1));
    }
    size_t n = utf8Length(text_);
    if (!editable || n == 0) return;
    replace(n - 1, 1, "");
}

bool TextView::canPerformAction(const std::string& action) const {
    if (action == "paste:") return editable && Clipboard::hasText();
    if (action == "copy:") return selectable && !text_.empty();
    if (action == "cut:") return editable && !text_.empty();
    return false;
}

void TextView::performAction(const std::string& action) {
    if (!canPerformAction(action)) return;
    auto keep = shared_from_this();
    if (action == "paste:") {
        std::string pasted = Clipboard::text();
        std::erase(pasted, '\r');
        return insertText(pasted);
    }
    unmarkText();
    Clipboard::setText(text_);
    if (action == "cut:") replace(0, utf8Length(text_), "");
}

void TextView::touchesBegan(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesBegan(touches, event);
}

void TextView::touchesMoved(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesMoved(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
    if (editable && !touches.empty() && pointInside(touches.front()->locationInView(this), event))
        becomeFirstResponder();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (!editable) ScrollView::touchesCancelled(touches, event);
}

}  // namespace platform
