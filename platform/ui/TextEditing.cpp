/*
 * Edits one UTF-8 text with a caret, a selection and an input method's composition, all held as
 * byte offsets. Each edit splices the string and then sets the offsets anew, which drops the old
 * selection. Nothing is drawn or announced here: that is left to the caller, as are vertical caret
 * moves, which need a layout.
 */
#include "platform/ui/TextEditing.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace platform {

void EditedText::setText(std::string text) {
    text_ = std::move(text);
    caret_ = anchor_ = markStart_ = markEnd_ = text_.size();
}

void EditedText::moveCaret(size_t at, bool extend) {
    unmark();
    caret_ = utf8Boundary(text_, at);
    if (!extend) anchor_ = caret_;
    markStart_ = markEnd_ = caret_;
}

size_t EditedText::placeFor(CaretMove move, bool extend) const {
    switch (move) {
        case CaretMove::Left:
            if (hasSelection() && !extend) return selectionStart();
            return utf8PreviousBoundary(text_, caret_);
        case CaretMove::Right:
            if (hasSelection() && !extend) return selectionEnd();
            return utf8NextBoundary(text_, caret_);
        case CaretMove::LineStart: {
            // Searching from caret_ - 1 skips a break right after the caret; at 0 the subtraction
            // would wrap. In "ab\ncd" with the caret at 3, the break at 2 gives 3.
            const size_t at = caret_ == 0 ? std::string::npos : text_.rfind('\n', caret_ - 1);
            return at == std::string::npos ? 0 : at + 1;
        }
        case CaretMove::LineEnd: {
            const size_t at = text_.find('\n', caret_);
            return at == std::string::npos ? text_.size() : at;
        }
        default: return caret_;  // Up and Down need the layout
    }
}

void EditedText::setMarked(const std::string& marked) {
    // With the caret at 2, marking "k" covers [2, 3); marking a three-byte character next replaces
    // that byte and covers [2, 5).
    const size_t start = editStart(), end = editEnd();
    text_.replace(start, end - start, marked);
    markStart_ = start;
    markEnd_ = start + marked.size();
    caret_ = anchor_ = markEnd_;
}

std::pair<size_t, size_t> EditedText::backwardRange() const {
    if (hasSelection()) return {selectionStart(), selectionEnd()};
    return {utf8PreviousBoundary(text_, caret_), caret_};
}

std::pair<size_t, size_t> EditedText::forwardRange() const {
    if (hasSelection()) return {selectionStart(), selectionEnd()};
    return {caret_, utf8NextBoundary(text_, caret_)};
}

std::string EditedText::markedLessLast() const {
    const std::string m = marked();
    return m.substr(0, utf8PreviousBoundary(m, m.size()));
}

void EditedText::replace(size_t start, size_t end, const std::string& with) {
    start = utf8Boundary(text_, start);
    // Keeps `end` from falling before `start`, which would wrap the unsigned length below.
    end = std::max(start, utf8Boundary(text_, end));
    text_.replace(start, end - start, with);
    caret_ = anchor_ = markStart_ = markEnd_ = start + with.size();
}

// Counts the bytes that do not continue a character (10xxxxxx in UTF-8).
size_t EditedText::characters(size_t at) const {
    size_t n = 0;
    for (size_t i = 0, end = std::min(at, text_.size()); i < end; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++n;
    return n;
}

size_t EditedText::byteOf(size_t index) const { return utf8Offset(text_, index); }

}  // namespace platform
