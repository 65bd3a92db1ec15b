#include "platform/ui/TextField.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clipboard.h"
#include "platform/core/NotificationCenter.h"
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
    if (t == text_ && markedLength_ == 0) return;
    text_ = t;
    markedLength_ = 0;
    setNeedsDisplay();
    setNeedsLayout();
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
    if (!secureTextEntry) return text_;
    std::string out;
    for (size_t i = 0, n = utf8Length(text_); i < n; ++i) out += "\u2022";
    return out;
}

bool TextField::clearButtonShown() const { return !text_.empty() && shown(clearButtonMode, editing_); }

Rect TextField::clearButtonRect() const {
    Rect b = bounds();
    double right = rightView_ && shown(rightViewMode, editing_) ? rightView_->frame().width() : 0;
    return {b.width() - right - 19 - 6, (b.height() - 19) / 2, 19, 19};
}

Rect TextField::textRectForBounds(const Rect& b) const {
    double left = border_ == TextBorderStyle::None ? 0 : 7, right = left;
    if (leftView_ && shown(leftViewMode, editing_)) left = leftView_->frame().width();
    if (rightView_ && shown(rightViewMode, editing_)) right = rightView_->frame().width();
    if (clearButtonShown()) right += 19 + 12;
    return {b.x() + left, b.y(), std::max(0.0, b.width() - left - right), b.height()};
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
    Rect r = textRectForBounds(b);
    bool placeholder = text_.empty();
    TextLayout::Params p;
    if (placeholder && attributedPlaceholder) p.text = *attributedPlaceholder;
    else p.text = AttributedString(placeholder ? placeholder_ : displayedText());
    if (!placeholder && markedLength_ > 0) {
        size_t n = utf8Length(text_);
        p.text.addUnderline(n - std::min(n, markedLength_), markedLength_);
    }
    p.font = font_;
    p.numberOfLines = 1;
    p.lineBreak = placeholder ? LineBreakMode::TruncatingTail : LineBreakMode::Clipping;
    p.alignment = alignment_;
    // While the text is edited it keeps to one line, and when it is wider
    // than the field its end, where the caret and a composition are, shows.
    const bool editedText = editing_ && !placeholder;
    p.width = editedText ? 0 : r.width();
    auto layout = TextLayout::make(p);
    double lineH = font_.lineHeight();
    double y = r.y() + (r.height() - std::max(layout->size().height, lineH)) / 2;
    double w = layout->size().width, textX = r.x();
    if (editedText) {
        if (w > r.width() - 2) textX = r.maxX() - 2 - w;
        else if (alignment_ == TextAlignment::Center) textX = r.x() + (r.width() - w) / 2;
        else if (alignment_ == TextAlignment::Right) textX = r.maxX() - w;
    }
    ctx.save();
    ctx.clipToRect(r);
    if (!p.text.empty()) ctx.drawText(*layout, {textX, y}, placeholder ? placeholderColor : textColor_);
    if (editing_) {
        double x = r.x();
        if (!placeholder) {
            x = std::min(textX + w, r.maxX() - 2);
        } else if (alignment_ == TextAlignment::Center) {
            x = r.midX();
        } else if (alignment_ == TextAlignment::Right) {
            x = r.maxX() - 2;
        }
        ctx.setFillColor(tintColorForCaret);
        ctx.fillRect({x, y + 1, 2, std::max(lineH - 2, 2.0)});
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
    auto keep = shared_from_this();
    editing_ = true;
    if (clearsOnBeginEditing) text_.clear();
    Keyboard::show();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(TextFieldTextDidBeginEditingNotification, this);
}

void TextField::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    unmarkText();
    editing_ = false;
    if (!dynamic_cast<TextInput*>(Responder::currentFirstResponder())) Keyboard::hide();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().post(TextFieldTextDidEndEditingNotification, this);
}

bool TextField::replace(size_t location, size_t length, const std::string& replacement) {
    auto d = delegate.lock();
    size_t before = utf8Length(text_);
    std::string asked = text_;
    if (d && !d->shouldChangeCharactersInRange(this, location, length, replacement)) return false;
    if (text_ != asked) {
        // The delegate set the text while it was asked (a field that groups
        // its characters): an edit at the end, where the caret was, stays at
        // the end of the new text; any other edit is kept within it.
        size_t now = utf8Length(text_);
        if (location + length >= before) {
            length = std::min(length, now);
            location = now - length;
        } else {
            location = std::min(location, now);
            length = std::min(length, now - location);
        }
    }
    size_t a = utf8Offset(text_, location), b = utf8Offset(text_, location + length);
    text_.replace(a, b - a, replacement);
    changed();
    return true;
}

void TextField::changed() {
    auto keep = shared_from_this();
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::setMarkedText(const std::string& marked) {
    if (marked.empty() && markedLength_ == 0) return;
    size_t n = utf8Length(text_);
    text_ = utf8Prefix(text_, n - std::min(n, markedLength_)) + marked;
    markedLength_ = utf8Length(marked);
    changed();
}

std::string TextField::markedText() const {
    size_t n = utf8Length(text_);
    return text_.substr(utf8Offset(text_, n - std::min(n, markedLength_)));
}

void TextField::unmarkText() {
    if (markedLength_ == 0) return;
    markedLength_ = 0;
    changed();
}

void TextField::insertText(const std::string& t) {
    if (t.empty()) return;
    if (t == "\n") return insertNewline();
    // Typed text takes the place of a composition (the delegate is asked
    // about that range); refused, the composition stays.
    const std::string before = text_;
    const size_t n = utf8Length(text_), marked = std::min(n, std::exchange(markedLength_, 0));
    if (!replace(n - marked, marked, t) && text_ == before) markedLength_ = marked;
}

void TextField::deleteBackward() {
    if (markedLength_ > 0) {
        // The input method's own back key: the composition loses its last character.
        std::string marked = markedText();
        return setMarkedText(utf8Prefix(marked, utf8Length(marked) - 1));
    }
    size_t n = utf8Length(text_);
    if (n == 0) return;
    replace(n - 1, 1, "");
}

void TextField::insertNewline() {
    auto keep = shared_from_this();
    unmarkText();  // the return key ends a composition as it stands
    auto d = delegate.lock();
    if (d && !d->textFieldShouldReturn(this)) return;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

void TextField::clear() {
    auto d = delegate.lock();
    if (d && !d->textFieldShouldClear(this)) return;
    if (text_.empty()) return;
    text_.clear();
    markedLength_ = 0;
    changed();
}

bool TextField::canPerformAction(const std::string& action) const {
    if (!isEnabled()) return false;
    if (action == "paste:") return Clipboard::hasText();
    if (action == "copy:" || action == "cut:") return !secureTextEntry && !text_.empty();
    return false;
}

void TextField::performAction(const std::string& action) {
    if (!canPerformAction(action)) return;
    auto keep = shared_from_this();
    if (action == "paste:") {
        std::string pasted = Clipboard::text();
        for (char& c : pasted)
            if (c == '\n' || c == '\r') c = ' ';
        return insertText(pasted);
    }
    unmarkText();
    Clipboard::setText(text_);
    if (action == "cut:") replace(0, utf8Length(text_), "");
}

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled()) return;
    Point p = touches.front()->locationInView(this);
    if (editing_ && clearButtonShown() && clearButtonRect().insetBy(-8, -8).contains(p)) {
        clear();
        return;
    }
    becomeFirstResponder();
}

}  // namespace platform
