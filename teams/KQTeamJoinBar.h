#pragma once
// The team page's join: the bottom button ("加入球队", or "等待确認" while an
// application waits), the reason bar that comes up above the keyboard with
// its field of at most 20 UTF-16 units, the clear cover over the page that
// ends the typing, and the application sent with the reason. It stands on
// the page's view and shows the page's loading view while it sends; the
// field's listener is the bar itself.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"

namespace platform {
class Button;
class View;
}  // namespace platform
class KQRootViewController;

class KQTeamJoinBar : public platform::TextFieldDelegate, public std::enable_shared_from_this<KQTeamJoinBar> {
public:
    // The bar stands on `page` for the team `teamId`.
    void attach(const std::shared_ptr<KQRootViewController>& page, const std::string& teamId);
    // The bottom button at the page's foot: the join button, or the waiting
    // one (`waiting`) that does nothing; an older one goes.
    void showButton(bool waiting);
    // The join button's tap: a new reason bar below the screen with a new
    // field that takes the focus.
    void open();
    // The keyboard comes up to `height` in `duration` seconds: the bar rises
    // above it and a clear cover takes the touches above the bar.
    void keyboardShown(double height, double duration);
    // The keyboard goes: the bar and the cover go (the reason is not kept).
    void keyboardHidden();
    // The reason changed: a text past the limit is cut to it, unless a
    // Chinese composition is still pending.
    void reasonChanged(platform::TextField* field);
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;
    // The Send key: the field gives up the focus and the application goes.
    bool textFieldShouldReturn(platform::TextField* field) override;
    // Sends the application with the reason (emoji replaced); a sent one
    // turns the button to the waiting look, which takes no touches.
    void send();

    std::shared_ptr<const platform::Button> applyforJoinButton() const { return applyforJoinButton_; }
    std::shared_ptr<const platform::View> accessoryView() const { return accessoryView_; }
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::View>& coverView() const { return coverView_; }

private:
    static void setWaitingLook(platform::Button& button);

    std::weak_ptr<KQRootViewController> page_;
    std::string teamId_;
    std::shared_ptr<platform::Button> applyforJoinButton_;
    std::shared_ptr<platform::View> accessoryView_;
    std::shared_ptr<platform::TextField> textField_;
    std::shared_ptr<platform::View> coverView_;
    static constexpr size_t kReasonLimit = 20;
};
