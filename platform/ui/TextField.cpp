/*
 * Runs a one-line text field: it takes typed, composed and pasted text, keeps the caret and
 * selection, draws them and reports changes. Keys and taps become byte ranges in edit_, which
 * holds the text. Input is first cut to what the keyboard type and the character bound allow; the
 * delegate may then refuse it, except for a composition, and changed() announces the result.
 * Drawing, the caret and taps share place(), which lays out the text and keeps its sideways scroll
 * in shift_. The first responder callbacks start and end editing by setting editing_.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clipboard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Numbers.h"
#include "platform/core/Settings.h"
#include "platform/ui/FocusWhenShown.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform {

const char* const TextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
const char* const TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
const char* const TextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

namespace {
bool shown(TextFieldViewMode m, bool editing) {
    switch (m) {
        case TextFieldViewMode::Always: return true;
        case TextFieldViewMode::WhileEditing: return editing;
        case TextFieldViewMode::UnlessEditing: return !editing;
        default: return false;
    }
}
}  // namespace

TextField::TextField() = default;
TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(const std::string& t) {
    // The same text again leaves the caret and selection where they are; with a composition open
    // it is set anyway, which ends the composition.
    if (t == text() && !edit_.hasMarked()) return;
    const size_t bound = characterBound();
    // utf8Offset stops at the end of a short text, so an offset below t.size() means more than
    // `bound` characters. No change event is sent from here.
    edit_.setText(utf8Offset(t, bound) < t.size() ? utf8Prefix(t, bound) : t);
    setNeedsDisplay();
    setNeedsLayout();
}

size_t TextField::characterBound() {
    const double bound = Settings::shared().number("text.fieldMaxCharacters");
    // A setting below 1, or NaN, gives 1.
    return bound >= 1 ? clampedInteger<size_t>(bound) : 1;
}

std::string TextField::fitted(const std::string& typed, size_t start, size_t end) const {
    // The characters that stay once [start, end) is replaced. With a bound of 10 and 3 of 8
    // characters selected, 5 stay and 5 more fit; a text already past the bound leaves 0 instead
    // of wrapping.
    const size_t held = utf8Length(text()) - (edit_.characters(end) - edit_.characters(start));
    const size_t bound = characterBound();
    return Keyboard::typedBy(keyboardType, typed, bound > held ? bound - held : 0);
}

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    setNeedsDisplay();
}
void TextField::setFont(const Font& f) {
    font_ = f;
    setNeedsDisplay();
}
void TextField::setTextColor(Color c) {
    textColor_ = c;
    setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle b) {
    border_ = b;
    if (b == TextBorderStyle::RoundedRect && backgroundColor().isClear()) setBackgroundColor(Color::white());
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

std::string TextField::displayedText() const {
    if (!secureTextEntry) return text();
    std::string out;
    for (size_t i = 0, n = utf8Length(text()); i < n; ++i) out += "\u2022";
    return out;
}

// Turns a byte offset of the text into one of what is drawn, for asking the layout. A secure field
// goes by the count of characters: in "é1" the place after "é" is byte 2 of the text but byte 3 of
// the bullets, which take three bytes each.
size_t TextField::displayedOffset(size_t at) const {
    return secureTextEntry ? utf8Offset(displayedText(), edit_.characters(at)) : at;
}

size_t TextField::textOffset(size_t displayedAt) const {
    return secureTextEntry ? edit_.byteOf(utf8Length(displayedText().substr(0, displayedAt))) : displayedAt;
}

void TextField::select(size_t location, size_t length) {
    // The first move sets the anchor and the second takes only the caret, so select(2, 3) leaves
    // them at characters 2 and 5.
    edit_.moveCaret(edit_.byteOf(location), false);
    edit_.moveCaret(edit_.byteOf(location + length), true);
    setNeedsDisplay();
}

bool TextField::clearButtonShown() const { return !text().empty() && shown(clearButtonMode, editing_); }

Rect TextField::clearButtonRect() const {
    Rect b = bounds();
    double right = rightView_ && shown(rightViewMode, editing_) ? rightView_->frame().width() : 0;
    // Sits 6 points in from the right view or the edge. The 19 + 12 in textRectForBounds keeps the
    // text clear of it, so the two change together.
    return {b.width() - right - 19 - 6, (b.height() - 19) / 2, 19, 19};
}

// A shown side view replaces the 7 points of padding on its side. A bordered field 200 wide with
// the clear button and no side views has 7 on the left, 7 + 31 on the right and 155 for text.
Rect TextField::textRectForBounds(const Rect& b) const {
    double left = border_ == TextBorderStyle::None ? 0 : 7, right = left;
    if (leftView_ && shown(leftViewMode, editing_)) left = leftView_->frame().width();
    if (rightView_ && shown(rightViewMode, editing_)) right = rightView_->frame().width();
    if (clearButtonShown()) right += 19 + 12;
    return {b.x() + left, b.y(), std::max(0.0, b.width() - left - right), b.height()};
}

void TextField::didMoveToWindow() {
    Control::didMoveToWindow();
    if (!window()) return;
    Keyboard::inputShown();
    if (focus_when_shown::takeAsked(*this)) becomeFirstResponder();
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        leftView_->setHidden(!shown(leftViewMode, editing_));
        Size s = leftView_->frame().size;
        leftView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
    }
    if (rightView_) {
        rightView_->setHidden(!shown(rightViewMode, editing_));
        Size s = rightView_->frame().size;
        rightView_->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
    }
}

// Lays out the text or the placeholder and finds where it goes. It is const but moves shift_; a
// second call with nothing changed gives the same place, since the caret is then already in view.
// Drawing relies on that, as it comes here several times.
TextField::Placement TextField::place() const {
    Placement at;
    const Rect r = textRectForBounds(bounds());
    at.textRect = r;
    at.placeholder = text().empty();
    TextLayout::Params p;
    if (at.placeholder && attributedPlaceholder) p.text = *attributedPlaceholder;
    else p.text = AttributedString(at.placeholder ? placeholder_ : displayedText());
    if (!at.placeholder && edit_.hasMarked()) {
        const size_t from = edit_.characters(edit_.markStart());
        p.text.addUnderline(from, edit_.characters(edit_.markEnd()) - from);
    }
    p.font = font_;
    p.numberOfLines = 1;
    p.lineBreak = at.placeholder ? LineBreakMode::TruncatingTail : LineBreakMode::Clipping;
    p.alignment = alignment_;
    // While the text is edited it keeps to one line, and when it is wider
    // than the field it moves along (as little as it can) to show the caret.
    const bool editedText = editing_ && !at.placeholder;
    // Width 0 stops wrapping and leaves the layout no width to align in, so the alignment is
    // worked out below.
    p.width = editedText ? 0 : r.width();
    at.layout = TextLayout::make(p);
    const double lineH = font_.lineHeight();
    at.origin = {r.x(), r.y() + (r.height() - std::max(at.layout->size().height, lineH)) / 2};
    // The 2 points kept free are the caret's width, so it fits after the last character.
    const double w = at.layout->size().width, room = r.width() - 2;
    if (!editedText) return at;
    if (w > room) {
        const double caretX = at.layout->caretRect(displayedOffset(edit_.caret())).x();
        // With room for 100, a text 150 wide and the caret at its end, shift_ goes from 0 to 50; a
        // caret moved back to 30 then brings it to 30. The clamp takes back a shift left over from
        // a longer text.
        if (caretX - shift_ > room) shift_ = caretX - room;
        if (caretX < shift_) shift_ = caretX;
        shift_ = std::clamp(shift_, 0.0, w - room);
        at.origin.x = r.x() - shift_;
    } else {
        shift_ = 0;
        if (alignment_ == TextAlignment::Center) at.origin.x = r.x() + (r.width() - w) / 2;
        else if (alignment_ == TextAlignment::Right) at.origin.x = r.maxX() - w;
    }
    return at;
}

std::vector<Rect> TextField::selectionRects() const {
    if (!editing_ || !edit_.hasSelection()) return {};
    const Placement at = place();
    std::vector<Rect> rects;
    for (const Rect& part :
         at.layout->rangeRects(displayedOffset(edit_.selectionStart()), displayedOffset(edit_.selectionEnd())))
        rects.push_back(part.offsetBy(at.origin.x, at.origin.y).intersection(at.textRect));
    return rects;
}

Rect TextField::caretRect() const {
    const Placement at = place();
    const Rect& r = at.textRect;
    const double lineH = font_.lineHeight();
    double x = r.x();
    if (!at.placeholder) {
        // Held 2 points inside the right edge: the end of a right-aligned text lies on the edge
        // itself, where the clip would hide the caret.
        x = std::min(at.origin.x + at.layout->caretRect(displayedOffset(edit_.caret())).x(), r.maxX() - 2);
    } else if (alignment_ == TextAlignment::Center) {
        x = r.midX();
    } else if (alignment_ == TextAlignment::Right) {
        x = r.maxX() - 2;
    }
    return {x, at.origin.y + 1, 2, std::max(lineH - 2, 2.0)};
}

void TextField::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b = bounds();
    if (border_ == TextBorderStyle::RoundedRect) {
        ctx.setStrokeColor(Color::white(0.8));
        ctx.setLineWidth(0.5);
        ctx.strokePath(BezierPath::withRoundedRect(b.insetBy(0.25, 0.25), 5));
    } else if (border_ == TextBorderStyle::Line || border_ == TextBorderStyle::Bezel) {
        ctx.setStrokeColor(Color::black());
        ctx.setLineWidth(1);
        ctx.strokeRect(b.insetBy(0.5, 0.5));
    }
    const Placement at = place();
    ctx.save();
    ctx.clipToRect(at.textRect);
    // The selection behind its text, in the caret's colour.
    ctx.setFillColor(tintColorForCaret.withAlpha(0.3));
    for (const Rect& part : selectionRects()) ctx.fillRect(part);
    if (!at.layout->params().text.empty())
        ctx.drawText(*at.layout, at.origin, at.placeholder ? placeholderColor : textColor_);
    if (editing_ && !edit_.hasSelection()) {
        ctx.setFillColor(tintColorForCaret);
        ctx.fillRect(caretRect());
    }
    ctx.restore();
    if (clearButtonShown()) {
        Rect c = clearButtonRect();
        ctx.setFillColor(Color::white(0.7));
        ctx.fillEllipse(c);
        ctx.setStrokeColor(Color::white());
        ctx.setLineWidth(1.5);
        BezierPath x;
        x.moveTo({c.x() + 6, c.y() + 6});
        x.lineTo({c.maxX() - 6, c.maxY() - 6});
        x.moveTo({c.maxX() - 6, c.y() + 6});
        x.lineTo({c.x() + 6, c.maxY() - 6});
        ctx.strokePath(x);
    }
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Tested before the delegate is asked, so a field outside a window does not trouble it;
    // didMoveToWindow tries again.
    if (!window()) {
        // Outside any window: the focus waits until it is shown.
        focus_when_shown::ask(*this);
        return false;
    }
    auto d = delegate.lock();
    if (d && !d->textFieldShouldBeginEditing(this)) return false;
    return Control::becomeFirstResponder();
}

bool TextField::canResignFirstResponder() const {
    auto d = delegate.lock();
    if (d && !d->textFieldShouldEndEditing(const_cast<TextField*>(this))) return false;
    return true;
}

void TextField::didBecomeFirstResponder() {
    // Holds the field while the delegate, actions and observers run, as one of them may drop the
    // last other reference.
    auto keep = shared_from_this();
    focus_when_shown::forget();
    editing_ = true;
    // The caret after the text (a tap then places it where it landed).
    edit_.setText(clearsOnBeginEditing ? std::string() : text());
    Keyboard::show();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(TextFieldTextDidBeginEditingNotification, this);
}

void TextField::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    // Comes before editing_ falls, so the change event of an ended composition precedes the
    // end-of-editing ones.
    unmarkText();
    editing_ = false;
    // The keyboard stays up when the first responder is now a text input, as when focus has passed
    // to another field.
    if (!dynamic_cast<TextInput*>(Responder::currentFirstResponder())) Keyboard::hide();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().post(TextFieldTextDidEndEditingNotification, this);
}

// Typing, deleting and cutting come through here, where the delegate may refuse them. It is given
// the range in characters, while edit_ works in bytes. False means refused.
bool TextField::replace(size_t start, size_t end, const std::string& replacement) {
    auto d = delegate.lock();
    const std::string asked = text();
    const size_t before = utf8Length(asked);
    size_t location = edit_.characters(start), length = edit_.characters(end) - location;
    if (d && !d->shouldChangeCharactersInRange(this, location, length, replacement)) return false;
    if (text() != asked) {
        // The delegate set the text while it was asked (a field that groups
        // its characters): an edit at the end stays at the end of the new
        // text; any other edit is kept within it.
        size_t now = utf8Length(text());
        // Typing at the end of "123" while the delegate regroups it to "12 3": `before` is 3 and
        // `now` 4, so `location` moves from 3 to 4. When the last character is deleted, `length`
        // stays 1 and counts back from the new end.
        if (location + length >= before) {
            length = std::min(length, now);
            location = now - length;
        } else {
            location = std::min(location, now);
            length = std::min(length, now - location);
        }
        start = edit_.byteOf(location);
        end = edit_.byteOf(location + length);
    }
    edit_.replace(start, end, replacement);
    changed();
    return true;
}

// Called once the edit is in the text, so handlers read the new text.
void TextField::changed() {
    auto keep = shared_from_this();
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::setMarkedText(const std::string& marked) {
    // Without a composition, editStart and editEnd give the selection, which an empty mark would
    // erase; both early returns prevent that. With one, an empty text goes on and drops it.
    if (marked.empty() && !edit_.hasMarked()) return;
    const std::string typed = fitted(marked, edit_.editStart(), edit_.editEnd());
    if (typed.empty() && !edit_.hasMarked()) return;
    edit_.setMarked(typed);
    changed();
}

std::string TextField::markedText() const { return edit_.marked(); }

void TextField::unmarkText() {
    if (!edit_.hasMarked()) return;
    edit_.unmark();
    changed();
}

void TextField::insertText(const std::string& t) {
    if (t.empty()) return;
    if (t == "\n") return insertNewline();
    // Typed text takes the place of a composition, else of the selection
    // (the delegate is asked about that range); refused, all stays.
    const std::string typed = fitted(t, edit_.editStart(), edit_.editEnd());
    if (typed.empty()) {
        // What the keyboard cannot type: nothing, but a composition goes.
        if (edit_.hasMarked()) setMarkedText("");
        return;
    }
    replace(edit_.editStart(), edit_.editEnd(), typed);
}

void TextField::deleteBackward() {
    // The input method's own back key: the composition loses its last character.
    if (edit_.hasMarked()) return setMarkedText(edit_.markedLessLast());
    if (const auto [start, end] = edit_.backwardRange(); start < end) replace(start, end, "");
}

void TextField::deleteForward() {
    if (edit_.hasMarked()) return;  // the input method's to handle
    if (const auto [start, end] = edit_.forwardRange(); start < end) replace(start, end, "");
}

void TextField::moveCaret(CaretMove move, bool select) {
    // Done here because edit_.moveCaret would end the composition without a change event.
    unmarkText();
    size_t to = edit_.placeFor(move, select);
    // The field is one line, so Up and Down go to the ends of the whole text, and so do the line
    // keys even if it holds a break.
    if (move == CaretMove::Up || move == CaretMove::LineStart) to = 0;
    if (move == CaretMove::Down || move == CaretMove::LineEnd) to = text().size();
    // A selection must go on even when the caret stays: with the caret at 2 and the anchor at 5,
    // Left gives 2 again but has to drop the selection.
    if (to == edit_.caret() && (select || !edit_.hasSelection())) return;
    edit_.moveCaret(to, select);
    setNeedsDisplay();
}

void TextField::insertNewline() {
    if (!Keyboard::hasReturnKey(keyboardType)) return;  // a pad has none
    auto keep = shared_from_this();
    unmarkText();  // the return key ends a composition as it stands
    auto d = delegate.lock();
    if (d && !d->textFieldShouldReturn(this)) return;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

void TextField::clear() {
    auto d = delegate.lock();
    if (d && !d->textFieldShouldClear(this)) return;
    if (text().empty()) return;
    // The delegate has agreed through textFieldShouldClear, so it is not asked about the range as
    // well.
    edit_.setText("");
    changed();
}

bool TextField::canPerformAction(const std::string& action) const {
    if (!isEnabled()) return false;
    if (action == "paste:") return supposeContent_ || Clipboard::hasText();
    if (action == "copy:" || action == "cut:") return !secureTextEntry && (supposeContent_ || !text().empty());
    return false;
}

bool TextField::offersAction(const std::string& action) const {
    // Asked as though the field held text and the clipboard did too, so a
    // kind of field that refuses an action in its own canPerformAction
    // still has its say.
    supposeContent_ = true;
    const bool offered = canPerformAction(action);
    supposeContent_ = false;
    return offered;
}

void TextField::performAction(const std::string& action) {
    if (!canPerformAction(action)) return;
    auto keep = shared_from_this();
    if (action == "paste:") {
        // No more than the field can hold is looked at.
        std::string pasted = Clipboard::text();
        pasted.resize(utf8Offset(pasted, characterBound()));
        // Breaks become spaces, so that insertText does not take a pasted lone "\n" for the return
        // key.
        for (char& c : pasted)
            if (c == '\n' || c == '\r') c = ' ';
        return insertText(pasted);
    }
    unmarkText();
    const bool part = edit_.hasSelection();
    const size_t start = part ? edit_.selectionStart() : 0, end = part ? edit_.selectionEnd() : text().size();
    Clipboard::setText(text().substr(start, end - start));
    // The clipboard is already filled, so it holds the text even when the delegate refuses the
    // cut.
    if (action == "cut:") replace(start, end, "");
}

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled()) return;
    Point p = touches.front()->locationInView(this);
    // The 8 points around it make the target 35 square. Before editing has begun, a tap here
    // starts editing instead.
    if (editing_ && clearButtonShown() && clearButtonRect().insetBy(-8, -8).contains(p)) {
        clear();
        return;
    }
    if (!becomeFirstResponder() || !editing_) return;
    // The caret goes to the place between characters nearest the tap.
    const Placement at = place();
    if (at.placeholder) return;
    unmarkText();
    // at.origin includes the scroll, so subtracting it gives a point within the layout; textOffset
    // then turns a place among bullets into one in the text.
    edit_.moveCaret(textOffset(at.layout->indexAt({p.x - at.origin.x, p.y - at.origin.y})), false);
    setNeedsDisplay();
}

}  // namespace platform
