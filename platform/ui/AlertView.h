#pragma once
// The system alert (a title, a message and buttons in a panel over a dimmed
// screen) and the action sheet (buttons sliding up from the bottom). Both
// show in a window of the alert level and tell their delegate the index of
// the button clicked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class AlertView;
class ActionSheet;
class Window;
class Button;
class TextField;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {}
    virtual void willPresentAlertView(AlertView* alert) {}
    virtual void didPresentAlertView(AlertView* alert) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView* alert, int buttonIndex) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) {}
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public View {
public:
    AlertView(const std::string& title, const std::string& message, std::weak_ptr<AlertViewDelegate> delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});
    ~AlertView() override;
    static std::shared_ptr<AlertView> make(const std::string& title, const std::string& message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles = {}) {
        return std::make_shared<AlertView>(title, message, std::move(delegate), cancelButtonTitle, otherButtonTitles);
    }

    std::string title;
    std::string message;
    std::weak_ptr<AlertViewDelegate> delegate;
    // Also told the index clicked (after the delegate).
    std::function<void(int buttonIndex)> onClick;
    AlertViewStyle alertViewStyle = AlertViewStyle::Default;
    // The message shows its characters left to right as they stand (one
    // holding a number from outside, whose right-to-left letters would
    // otherwise turn it around).
    bool messageInCharacterOrder = false;

    int addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(int index) const;
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    int cancelButtonIndex() const { return cancelIndex_; }
    int firstOtherButtonIndex() const;

    void show();
    // As if the button had been clicked (delegate told); out of range: nothing.
    void dismissWithClickedButtonIndex(int index, bool animated);
    bool isVisible() const { return visible_; }

    // Alerts on screen, oldest first (tools and tests).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // The panel's button views, in index order (after show()).
    const std::vector<std::shared_ptr<Button>>& buttonViews() const { return buttonViews_; }
    // The title as it shows (cut as the panel cuts it).
    std::string visibleText() const override;

private:
    void build();
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    bool visible_ = false;
    std::shared_ptr<Window> window_;
    std::shared_ptr<View> panel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
    std::vector<std::shared_ptr<TextField>> fields_;
};

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) {}
};

class ActionSheet : public View {
public:
    // Indices: the destructive button first (when given), the others, then
    // the cancel button.
    ActionSheet(const std::string& title, std::weak_ptr<ActionSheetDelegate> delegate,
                const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles = {});
    ~ActionSheet() override;

    std::string title;
    std::weak_ptr<ActionSheetDelegate> delegate;
    std::function<void(int buttonIndex)> onClick;

    int addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(int index) const;
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    int firstOtherButtonIndex() const;

    void showInView(const std::shared_ptr<View>& view);
    void dismissWithClickedButtonIndex(int index, bool animated);
    bool isVisible() const { return visible_; }
    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();
    const std::vector<std::shared_ptr<Button>>& buttonViews() const { return buttonViews_; }

private:
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    bool visible_ = false;
    std::shared_ptr<Window> window_;
    std::shared_ptr<View> panel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
};

}  // namespace platform
