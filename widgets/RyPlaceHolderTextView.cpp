/*
 * Lays a hint label over a text input and toggles it as the text changes. The maker sets the frame
 * before the setup runs, since the label's width is taken from it. A change notification from this
 * view leads to DidChange(), which decides visibility from the current text.
 */
#include "widgets/RyPlaceHolderTextView.h"

#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<RyPlaceHolderTextView> RyPlaceHolderTextView::initWithFrame(const Rect& frame) {
    auto view = std::make_shared<RyPlaceHolderTextView>();
    view->setFrame(frame);
    view->initializeData();
    return view;
}

void RyPlaceHolderTextView::initializeData() {
    // A weak reference keeps the observer from holding the view alive; it needs a view already
    // owned by a shared pointer, as the maker provides.
    std::weak_ptr<View> weak = weak_from_this();
    const void* sender = static_cast<const TextView*>(this);
    changeObserver_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        TextViewTextDidChangeNotification, sender, [weak](const Notification& notice) {
            if (auto self = std::static_pointer_cast<RyPlaceHolderTextView>(weak.lock())) self->DidChange(notice);
        }));
    // Leaves 5 points on each side, so a 300-point view gets a 290-point label.
    placeholderLabel_ = std::make_shared<Label>(Rect(5, 2, frame().width() - 10, 30));
    placeholderLabel_->setFont(placeholderFont_ ? *placeholderFont_ : font());
    placeholderLabel_->setTextColor(placeholderColor_);
    placeholderLabel_->setText(placeholder_);
    addSubview(placeholderLabel_);
}

void RyPlaceHolderTextView::placeholderFrame(const Rect& frame) {
    if (placeholderLabel_) placeholderLabel_->setFrame(frame);
}

void RyPlaceHolderTextView::setPlaceholder(const std::string& placeholder) {
    if (placeholderLabel_) {
        if (placeholder.empty()) {
            placeholderLabel_->setHidden(true);
        } else {
            placeholderLabel_->setText(placeholder);
        }
    }
    placeholder_ = placeholder;
}

void RyPlaceHolderTextView::setPlaceholderColor(Color color) {
    // Stored even without a label, so that initializeData() can apply it later.
    placeholderColor_ = color;
    if (placeholderLabel_) placeholderLabel_->setTextColor(color);
}

void RyPlaceHolderTextView::setPlaceholderFont(const Font& font) {
    placeholderFont_ = font;
    if (placeholderLabel_) placeholderLabel_->setFont(font);
}

void RyPlaceHolderTextView::DidChange(const Notification&) {
    if (placeholderLabel_) placeholderLabel_->setHidden(!text().empty());
}
