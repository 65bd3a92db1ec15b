/*
 * Declares a screen that passes the person's choice to a delegate, and the interface that delegate
 * implements. The controller is itself a scroll view delegate, so scrolling can be reported
 * straight to it. The timer, the page index, the scroll view and the three tip buttons are
 * members, state that its methods share between calls.
 */
#pragma once
// The first-launch guidance: three full-screen pages that turn every 4 s,
// three page dots, "登录", "注册" and "暂不注册,马上使用 >".

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Font;
class Label;
// A declaration may take an incomplete type by value, so this suffices for addOneLabel here; code
// that calls or defines it needs the full Color.
struct Color;
}  // namespace platform

class KQGuidanceViewController;

class KQGuidanceViewControllerDelegate {
public:
    virtual ~KQGuidanceViewControllerDelegate() = default;
    // The three choices are pure virtual, so a concrete delegate must implement each; the guidance
    // passes itself as the argument.
    virtual void loginSelected(KQGuidanceViewController& guidance) = 0;
    virtual void registerSelected(KQGuidanceViewController& guidance) = 0;
    virtual void skipSelected(KQGuidanceViewController& guidance) = 0;
};

class KQGuidanceViewController : public platform::ViewController, public platform::ScrollViewDelegate {
public:
    KQGuidanceViewController();
    ~KQGuidanceViewController() override;

    void viewDidLoad() override;
    void setupInterface();
    void doSwitch();
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void invalidateTimer();
    void doLogin();
    void doRegister();
    void doSkip();

    std::shared_ptr<platform::View> addOneImageView(const platform::Rect& frame, const platform::ImagePtr& image,
                                                    const std::shared_ptr<platform::View>& superView);
    std::shared_ptr<platform::Button> addOneButton(const platform::Rect& frame, const std::string& title,
                                                   std::function<void()> reaction, int tag,
                                                   const std::shared_ptr<platform::View>& superView);
    std::shared_ptr<platform::Button> addOneTip(const platform::Rect& frame,
                                                const std::shared_ptr<platform::View>& superView, int index);
    // A left-aligned label with the text, tag, font and colour, added to
    // the view (the pages themselves have none).
    std::shared_ptr<platform::Label> addOneLabel(const platform::Rect& frame, const std::string& title, int tag,
                                                 const std::shared_ptr<platform::View>& superView,
                                                 const platform::Font& font, platform::Color textColor);

    // Held weakly, so the guidance does not keep its delegate alive: lock it and test the result
    // before each call.
    std::weak_ptr<KQGuidanceViewControllerDelegate> delegate;
    std::shared_ptr<platform::Button> tipsOne, tipsTwo, tipsThree;
    // Null until a timer is assigned, like the other shared pointers here.
    std::shared_ptr<platform::Timer> switchTimer;
    long currentpageIndex = 0;
    std::shared_ptr<platform::ScrollView> bgScrollview;
};
