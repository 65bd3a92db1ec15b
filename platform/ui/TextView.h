#pragma once
// A multi-line text view that scrolls; editable by default. Tells its
// delegate and the notification centre when its text changes. A tap takes
// the focus and places the caret where it lands; while the view is edited
// it scrolls to keep its caret in view.

#include <memory>
#include <string>

#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEditing.h"

namespace platform {

class TextView;

extern const char* const TextViewTextDidBeginEditingNotification;
extern const char* const TextViewTextDidChangeNotification;
extern const char* const TextViewTextDidEndEditingNotification;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView* tv) { return true; }
    virtual void textViewDidBeginEditing(TextView* tv) {}
    virtual bool textViewShouldEndEditing(TextView* tv) { return true; }
    virtual void textViewDidEndEditing(TextView* tv) {}
    // Characters [location, location + length) replaced by `text`; false refuses.
    virtual bool shouldChangeTextInRange(TextView* tv, size_t location, size_t length, const std::string& text) {
        return true;
    }
    virtual void textViewDidChange(TextView* tv) {}
};

class TextView : public ScrollView, public TextInput, public EditActionTarget {
public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return edit_.text(); }
    // The text set in code: the caret after it.
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    bool editable = true;
    bool selectable = true;
    // The keyboard the view asks for: a pad types only what it has keys
    // for (what is typed, pasted or composed is cut to that) and has no
    // return key.
    KeyboardType keyboardType = KeyboardType::Default;
    KeyboardType keyboard() const override { return keyboardType; }
    // The return key's kind; whatever it is, the key types a line break,
    // which the delegate may refuse (and end editing instead).
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    ReturnKeyType returnKey() const override { return returnKeyType; }
    EdgeInsets textContainerInset{8, 5, 8, 5};

    void setDelegate(std::weak_ptr<TextViewDelegate> d);
    bool isEditing() const { return editing_; }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    // Left and Right go a character, Up and Down a line (keeping to the
    // column where they started), Home and End to the start and end of the
    // line between line breaks.
    void moveCaret(CaretMove move, bool select) override;
    bool hasText() const override { return !text().empty(); }
    // The caret and the selection, in characters of the text.
    size_t caretIndex() const { return edit_.characters(edit_.caret()); }
    size_t selectionStartIndex() const { return edit_.characters(edit_.selectionStart()); }
    size_t selectionLength() const { return edit_.characters(edit_.selectionEnd()) - selectionStartIndex(); }
    // Selects [location, location + length) (characters), the caret at its end.
    void select(size_t location, size_t length);
    // The selection drawn behind the text, a rectangle for each line it
    // covers (content coordinates).
    std::vector<Rect> selectionRects() const;
    void insertNewline() override;
    // Composition by an input method (TextInput): the marked text stands at
    // the caret, underlined; each change, and its commit (by unmarkText, a
    // move of the caret or the end of editing), is reported as a change of
    // the text without asking the delegate; typed text replaces it.
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;
    std::string markedText() const override;
    // Copy and paste with the desktop's clipboard, as a text field has them
    // (the selection, else the whole text; a paste keeps its line breaks).
    bool canPerformAction(const std::string& action) const override;
    bool offersAction(const std::string& action) const override;
    void performAction(const std::string& action) override;

    bool canBecomeFirstResponder() const override { return editable; }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    // An editable text view keeps its touches (a tap in it takes the focus):
    // they do not travel on to the screen behind it.
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    std::string visibleText() const override { return text(); }
    // Where the caret stands, in content coordinates.
    Rect caretRect() const;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool replace(size_t start, size_t end, const std::string& replacement);
    void changed();
    std::shared_ptr<const TextLayout> layout(double width) const;
    Point textOrigin() const { return {textContainerInset.left, textContainerInset.top}; }
    std::weak_ptr<TextViewDelegate> textDelegate_;
    EditedText edit_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editing_ = false;
    bool showCaret_ = false;               // the next layout scrolls the caret into view
    double column_ = -1;                   // where Up and Down keep to (-1: the caret's place)
    mutable bool supposeContent_ = false;  // offersAction's question
};

}  // namespace platform
