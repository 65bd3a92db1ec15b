#pragma once
// The navigation stack of the root and of the screens presented from push
// messages: the system's stack, portrait only.

#include "platform/ui/NavigationController.h"

class KQNavigationViewController : public platform::NavigationController {
public:
    explicit KQNavigationViewController(std::shared_ptr<platform::ViewController> root)
        : platform::NavigationController(std::move(root)) {}
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return platform::InterfaceOrientationMaskPortrait; }
};
