#pragma once
// The user agreement: the bundle's text "协议.txt" under a title bar, in a
// scroll view. Pushed by the registration screen.

#include <memory>

#include "account/KQAccountTitleBar.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

class KQProtocolViewController : public KQRootViewController {
public:
    KQProtocolViewController();
    ~KQProtocolViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void constructTitleInterface();
    void createUI();
    void leftButtonPressed();

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

private:
    KQAccountTitleBar titleBar_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> textLabel_;
};
