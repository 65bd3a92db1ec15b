#pragma once
// What a text field and a text view share while their text is edited: the
// text, the caret and the selection, and the input method's composition
// (the marked text). Places are byte offsets of the UTF-8 text and always
// lie between characters; the delegates' ranges count characters.
//
// The caret stands at `caret`; a selection runs between `anchor` (where it
// was started) and the caret. A composition stands where the caret was when
// it began, in place of the selection, and the caret follows it. Typed text
// replaces the composition, else the selection.

#include <cstddef>
#include <string>
#include <utility>

namespace platform {

// The keys that move the caret (Shift with them selects).
enum class CaretMove { Left, Right, Up, Down, LineStart, LineEnd };

class EditedText {
public:
    const std::string& text() const { return text_; }
    // A new text: the caret after it, nothing selected or marked.
    void setText(std::string text);

    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }
    // The caret at `at` (moved back to a character's start); `extend` keeps
    // the anchor where it is (a selection), otherwise nothing is selected.
    // A composition is ended first.
    void moveCaret(size_t at, bool extend);
    // Where Left, Right, LineStart and LineEnd take the caret: one character
    // either way, the start and end of its line (between line breaks). Left
    // and Right without `extend` end a selection at its side.
    size_t placeFor(CaretMove move, bool extend) const;

    // The composition: [markStart, markEnd) of the text.
    bool hasMarked() const { return markEnd_ > markStart_; }
    size_t markStart() const { return markStart_; }
    size_t markEnd() const { return markEnd_; }
    std::string marked() const { return text_.substr(markStart_, markEnd_ - markStart_); }
    // `marked` in place of the composition (or, starting one, of the
    // selection); the caret after it. An empty text drops the composition.
    void setMarked(const std::string& marked);
    // The composition stays as typed text.
    void unmark() { markStart_ = markEnd_ = caret_; }

    // What an edit replaces: the composition, else the selection.
    size_t editStart() const { return hasMarked() ? markStart_ : selectionStart(); }
    size_t editEnd() const { return hasMarked() ? markEnd_ : selectionEnd(); }
    // What Backspace and Delete take: the selection, else the character
    // before or after the caret (an empty range at the text's ends).
    std::pair<size_t, size_t> backwardRange() const;
    std::pair<size_t, size_t> forwardRange() const;
    // The composition without its last character (the input method's own
    // back key).
    std::string markedLessLast() const;
    // [start, end) replaced by `with`: the caret after it, nothing selected
    // or marked.
    void replace(size_t start, size_t end, const std::string& with);

    // Characters before byte `at`, and the byte of character `index`.
    size_t characters(size_t at) const;
    size_t byteOf(size_t index) const;

private:
    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
    size_t markStart_ = 0, markEnd_ = 0;
};

}  // namespace platform
