#pragma once
// The team page's join bar: the bottom button ("加入球队", or "等待确认"
// while an application waits), the reason bar that comes up above the
// keyboard with its field, and the clear cover over the page above the bar,
// whose touches go on to the page. It draws and lays them out; what they
// do is the page's (KQTeamJoinBarHost): the join button's tap reaches the
// page, which opens the bar with itself as the field's listener, limits
// the reason and sends the application.

#include <memory>
#include <string>

namespace platform {
class Button;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace platform

// The page the bar stands on, which the join button's tap reaches.
class KQTeamJoinBarHost {
public:
    virtual ~KQTeamJoinBarHost() = default;
    virtual void applyforJoin() = 0;
};

class KQTeamJoinBar {
public:
    // The bar stands on `pageView`; its button's tap goes to `host`.
    void attach(const std::shared_ptr<platform::View>& pageView, std::weak_ptr<KQTeamJoinBarHost> host);
    // The bottom button at the page's foot: the join button, or the waiting
    // one (`waiting`) that does nothing; an older one goes.
    void showButton(bool waiting);
    // The button after a sent application: the waiting look, and no touches.
    void showApplicationSent();
    // A new reason bar below the screen with a new field, whose listener is
    // `listener`, that takes the focus (its return key sends).
    void open(const std::weak_ptr<platform::TextFieldDelegate>& listener);
    // The keyboard comes up to `height` in `duration` seconds: the bar rises
    // above it and a clear cover lies over the page above the bar.
    void keyboardShown(double height, double duration);
    // The keyboard goes: the bar and the cover go (the reason is not kept).
    void keyboardHidden();

    std::shared_ptr<const platform::Button> applyforJoinButton() const { return applyforJoinButton_; }
    std::shared_ptr<const platform::View> accessoryView() const { return accessoryView_; }
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::View>& coverView() const { return coverView_; }

private:
    static void setWaitingLook(platform::Button& button);

    std::weak_ptr<platform::View> pageView_;
    std::weak_ptr<KQTeamJoinBarHost> host_;
    std::shared_ptr<platform::Button> applyforJoinButton_;
    std::shared_ptr<platform::View> accessoryView_;
    std::shared_ptr<platform::TextField> textField_;
    std::shared_ptr<platform::View> coverView_;
};
