#pragma once
// RyPlaceHolderTextView: a multi-line text input that shows a grey hint while
// it is empty. Each change the user makes hides the hint when there is text
// and shows it when there is none. The view refuses every edit-menu action.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextView.h"

namespace platform {
class Label;
}

class RyPlaceHolderTextView : public platform::TextView {
public:
    static std::shared_ptr<RyPlaceHolderTextView> initWithFrame(const platform::Rect& frame);

    void initializeData();
    void placeholderFrame(const platform::Rect& frame);

    const std::string& placeholder() const { return placeholder_; }
    // An empty text hides the hint; another text only changes it.
    void setPlaceholder(const std::string& placeholder);
    platform::Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(platform::Color color);
    // The hint's own font; none while the hint takes the text view's font.
    const std::optional<platform::Font>& placeholderFont() const { return placeholderFont_; }
    void setPlaceholderFont(const platform::Font& font);
    std::shared_ptr<const platform::Label> placeholderLabel() const { return placeholderLabel_; }
    // Replaces the reference only: the new label is not added, the old one
    // stays in the view.
    void setPlaceholderLabel(std::shared_ptr<platform::Label> label) { placeholderLabel_ = std::move(label); }

    // The text changed by the user.
    void DidChange(const platform::Notification& notice);
    // No edit-menu action is offered, nor taken from the keyboard (Ctrl+C,
    // Ctrl+X, Ctrl+V).
    bool canPerformAction(const std::string& action, const void* sender) const { return false; }
    bool canPerformAction(const std::string& action) const override { return false; }

private:
    std::string placeholder_;
    platform::Color placeholderColor_ = platform::Color::lightGray();
    std::optional<platform::Font> placeholderFont_;
    std::shared_ptr<platform::Label> placeholderLabel_;
    platform::ObserverToken changeObserver_;
};
