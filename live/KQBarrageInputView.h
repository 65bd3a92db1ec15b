#pragma once
// KQBarrageInputView: the bar in which the user writes a bullet comment: a
// text field, a colour button over the field's right end and a send button.
// Its content is laid out once, from the size it was created with. An empty
// text is never sent; a sent text stays in the field.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}

class KQBarrageInputDelegate {
public:
    virtual ~KQBarrageInputDelegate() = default;
    virtual void barrageSendBtnClickedWithContent(const std::string& content) {}
    virtual void barrageDidStartToInput() {}
    virtual void barrageColorBtnClicked() {}
};

class KQBarrageInputView : public platform::View, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<KQBarrageInputView> initWithFrame(const platform::Rect& frame);

    std::shared_ptr<KQBarrageInputDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KQBarrageInputDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::Button>& colorButton() const { return colorButton_; }
    std::shared_ptr<const platform::Button> sendButton() const { return sendButton_; }

    void sendBtnClicked(platform::Button* sender);
    void colorBtnClicked(platform::Button* sender);

    bool textFieldShouldBeginEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override { return true; }

private:
    void initUI();

    std::weak_ptr<KQBarrageInputDelegate> delegate_;
    std::shared_ptr<platform::TextField> textField_;
    std::shared_ptr<platform::Button> colorButton_;
    std::shared_ptr<platform::Button> sendButton_;
};
