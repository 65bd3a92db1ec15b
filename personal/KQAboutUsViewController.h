#pragma once
// "关于青岚运动馆": the logo and name, a fixed introduction of the service and
// two contact buttons, the users' QQ group (copied, then QQ opened) and the
// service telephone (dialled without its blanks). Sends and stores nothing.

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ScrollView;
}  // namespace platform

class KQAboutUsViewController : public platform::ViewController,
                                public platform::AlertViewDelegate,
                                public platform::ActionSheetDelegate {
public:
    static constexpr int kQQTag = 100;
    static constexpr int kPhoneTag = 101;
    static constexpr const char* kContactLine = "如果您需要青岚运动馆的服务,请联系";

    static std::shared_ptr<KQAboutUsViewController> init();

    void viewDidLoad() override;
    void createHeaderView();
    void createContents();
    void leftButtonClicked();
    void contactus(int tag);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;

    // The three paragraphs of the introduction.
    static std::string introduction();

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    std::shared_ptr<const platform::ScrollView> scrollview() const { return scrollview_; }

private:
    std::shared_ptr<platform::ScrollView> scrollview_;
    std::shared_ptr<platform::AlertView> qqAlert_;
    std::shared_ptr<platform::ActionSheet> phoneSheet_;
};
