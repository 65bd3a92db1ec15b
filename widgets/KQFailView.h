#pragma once
// KQFailView: the panel a list screen lays over an empty list: an
// illustration, the screen's two-line explanation, and two contact buttons,
// the customer-service QQ group and the service telephone line. The two
// contact values are settings ("contact.qqGroup", "contact.servicePhone").

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class KQFailView : public platform::View, public platform::AlertViewDelegate, public platform::ActionSheetDelegate {
public:
    static constexpr int kQQButtonTag = 100;
    static constexpr int kPhoneButtonTag = 101;

    static std::shared_ptr<KQFailView> initWithFrame(const platform::Rect& frame, const std::string& text);
    // A panel of `text` at `frame` tagged `tag`, added on top of `parent`.
    static std::shared_ptr<KQFailView> addTo(platform::View& parent, const platform::Rect& frame,
                                             const std::string& text, int tag);
    // Takes the first of `parent`'s own subviews tagged `tag` away.
    static void removeFrom(platform::View& parent, int tag);

    // The configured contact values; the telephone number with blanks
    // between its digit groups.
    static std::string qqGroupNumber();
    static std::string servicePhoneNumber();
    // The two contact buttons' offers, which other contact rows make too:
    // the alert that the QQ group's number is copied ("打开QQ", "取消"), its
    // taps to `delegate`; the sheet that calls the service line, over
    // `over`, its taps to `delegate`. The delegate answers with openQQ and
    // callServicePhone.
    static void offerQQ(std::shared_ptr<platform::AlertViewDelegate> delegate);
    static void offerServicePhone(std::shared_ptr<platform::ActionSheetDelegate> delegate,
                                  std::shared_ptr<platform::View> over);
    // The QQ group's number copied and QQ opened; the service line called.
    static void openQQ();
    static void callServicePhone();

    void createUI(const std::string& text);
    void contactus(const platform::View& sender);

    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }
    std::shared_ptr<const platform::Button> qqButton() const { return qqButton_; }
    std::shared_ptr<const platform::Button> phoneButton() const { return phoneButton_; }

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<platform::Button> qqButton_;
    std::shared_ptr<platform::Button> phoneButton_;
};
