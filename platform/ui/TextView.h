#pragma once
// A multi-line text view that scrolls; editable by default. Tells its
// delegate and the notification centre when its text changes. While it is
// edited it scrolls to keep its caret (at the end of the text) in view.

#include <memory>
#include <string>

#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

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

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    bool editable = true;
    bool selectable = true;
    EdgeInsets textContainerInset{8, 5, 8, 5};

    void setDelegate(std::weak_ptr<TextViewDelegate> d);
    bool isEditing() const { return editing_; }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    void insertNewline() override;
    // Composition by an input method (TextInput): the marked text stands at
    // the end of the text, underlined; each change, and its commit (by
    // unmarkText or the end of editing), is reported as a change of the text
    // without asking the delegate; typed text replaces it.
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;
    std::string markedText() const override;
    // Copy and paste with the desktop's clipboard, as a text field has them
    // (the whole text; a paste keeps its line breaks).
    bool canPerformAction(const std::string& action) const override;
    void performAction(const std::string& action) override;

    bool canBecomeFirstResponder() const override { return editable; }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    // An editable text view keeps its touches (a tap in it takes the focus):
    // they do not travel on to the screen behind it.
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    std::string visibleText() const override { return text_; }
    // Where the caret stands, in content coordinates.
    Rect caretRect() const;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool replace(size_t location, size_t length, const std::string& replacement);
    void changed();
    // The text without the marked text.
    std::string committedText() const;
    std::shared_ptr<const TextLayout> layout(double width) const;
    std::weak_ptr<TextViewDelegate> textDelegate_;
    std::string text_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editing_ = false;
    size_t markedLength_ = 0;  // characters of the marked text at the end
    bool showCaret_ = false;   // the next layout scrolls the caret into view
};

}  // namespace platform
