#pragma once
// A one-line text field: text or placeholder, font and colour, secure entry,
// keyboard and return key types, a clear button, left and right views. It
// takes the keyboard when it becomes first responder (a tap does that, and
// places the caret where it lands) and tells its delegate, its targets and
// the notification centre of editing.
//
// A field holds at most characterBound() characters (the setting
// "text.fieldMaxCharacters"): what is typed, pasted or composed past it is
// cut before the field asks its delegate or lays anything out, so an edit
// costs what the field holds, never what was pasted. A field whose keyboard
// is a pad takes only what its pad types (Keyboard::typedBy).

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEditing.h"

namespace platform {

class TextField;

extern const char* const TextFieldTextDidBeginEditingNotification;
extern const char* const TextFieldTextDidChangeNotification;
extern const char* const TextFieldTextDidEndEditingNotification;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField* field) { return true; }
    virtual void textFieldDidBeginEditing(TextField* field) {}
    virtual bool textFieldShouldEndEditing(TextField* field) { return true; }
    virtual void textFieldDidEndEditing(TextField* field) {}
    // The characters [location, location + length) (counted in characters)
    // are to be replaced by `replacement`; false refuses (length limits).
    virtual bool shouldChangeCharactersInRange(TextField* field, size_t location, size_t length,
                                               const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField* field) { return true; }
    virtual bool textFieldShouldReturn(TextField* field) { return true; }
};

class TextField : public Control, public TextInput, public EditActionTarget {
public:
    TextField();
    explicit TextField(const Rect& frame);

    const std::string& text() const { return edit_.text(); }
    // Sets the text in code (no delegate question, no change notice); the
    // caret goes after it.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p);
    std::optional<AttributedString> attributedPlaceholder;
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    Color placeholderColor = Color::white(0.7);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    TextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(TextBorderStyle b);
    bool secureTextEntry = false;
    // The keyboard the field asks for (a pad types only what it has keys
    // for, and has no return key) and its return key's kind.
    KeyboardType keyboardType = KeyboardType::Default;
    KeyboardType keyboard() const override { return keyboardType; }
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    ReturnKeyType returnKey() const override { return returnKeyType; }
    TextFieldViewMode clearButtonMode = TextFieldViewMode::Never;
    bool clearsOnBeginEditing = false;
    bool adjustsFontSizeToFitWidth = false;
    double minimumFontSize = 0;
    void setLeftView(std::shared_ptr<View> v);
    TextFieldViewMode leftViewMode = TextFieldViewMode::Never;
    void setRightView(std::shared_ptr<View> v);
    TextFieldViewMode rightViewMode = TextFieldViewMode::Never;
    Color tintColorForCaret = Color::systemBlue();

    std::weak_ptr<TextFieldDelegate> delegate;
    bool isEditing() const { return editing_; }

    // The text as shown (bullets for secure entry).
    std::string displayedText() const;
    // The caret and the selection, in characters of the text.
    size_t caretIndex() const { return edit_.characters(edit_.caret()); }
    size_t selectionStartIndex() const { return edit_.characters(edit_.selectionStart()); }
    size_t selectionLength() const { return edit_.characters(edit_.selectionEnd()) - selectionStartIndex(); }
    // Selects [location, location + length) (characters), the caret at its end.
    void select(size_t location, size_t length);
    // The selection drawn behind the text (field coordinates), one
    // rectangle; none without a selection.
    std::vector<Rect> selectionRects() const;
    // Where the caret is drawn (field coordinates).
    Rect caretRect() const;
    // The most characters a field holds (the setting "text.fieldMaxCharacters").
    static size_t characterBound();
    Rect textRectForBounds(const Rect& bounds) const;
    Rect clearButtonRect() const;
    bool clearButtonShown() const;

    // TextInput (the host types here; tests too).
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    // Left and Right go a character; Up and Home to the start, Down and End
    // to the end (one line).
    void moveCaret(CaretMove move, bool select) override;
    bool hasText() const override { return !text().empty(); }
    void insertNewline() override;
    // Taps the clear button's action.
    void clear();
    // Composition by an input method (TextInput): the marked text stands at
    // the caret, underlined; each change posts the change notice without
    // asking the delegate; unmarkText, a move of the caret or the end of
    // editing commits it and posts the notice; typed text replaces it.
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;
    std::string markedText() const override;
    // Copy and paste ("copy:", "cut:", "paste:") with the desktop's
    // clipboard (Ctrl+C, Ctrl+X, Ctrl+V). A copy takes the selection, or the
    // whole text when nothing is selected, and a cut takes it away (one edit
    // the delegate is asked about); a field that hides its text gives none.
    // A paste is put in as typed text is, its line breaks as blanks.
    bool canPerformAction(const std::string& action) const override;
    bool offersAction(const std::string& action) const override;
    void performAction(const std::string& action) override;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    std::string visibleText() const override { return text().empty() ? placeholder_ : displayedText(); }

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    // Where the text is drawn: its layout and its top-left corner, moved
    // along so that the caret shows when the text is wider than the field.
    struct Placement {
        std::shared_ptr<const TextLayout> layout;
        Point origin;
        Rect textRect;
        bool placeholder = false;
    };
    Placement place() const;
    // A byte of the text and of the displayed text (bullets), either way.
    size_t displayedOffset(size_t at) const;
    size_t textOffset(size_t displayedAt) const;
    // `typed` as the keyboard types it, cut to what fits in place of [start, end).
    std::string fitted(const std::string& typed, size_t start, size_t end) const;
    bool replace(size_t start, size_t end, const std::string& replacement);
    void changed();
    EditedText edit_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle border_ = TextBorderStyle::None;
    std::shared_ptr<View> leftView_, rightView_;
    bool editing_ = false;
    bool asking_ = false;
    mutable double shift_ = 0;             // how far the text is moved left to show the caret
    mutable bool supposeContent_ = false;  // offersAction's question
};

}  // namespace platform
