#pragma once
// The screen that holds the live player while a game is watched full
// screen: black, landscape only, and it turns between the two landscape
// sides only while the viewer has not locked rotation and the shared
// all-orientations switch is on. The presenter gives it the landscape
// screen rectangle and puts the live player's view into it.

#include "platform/ui/Geometry.h"
#include "shell/KQRootViewController.h"

class KQMovieSuperViewController : public KQRootViewController {
public:
    void lockScreen(bool lock) { isLock_ = lock; }
    bool isLock() const { return isLock_; }
    const platform::Rect& frame() const { return frame_; }
    void setFrame(const platform::Rect& frame) { frame_ = frame; }

    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;

private:
    bool isLock_ = false;
    platform::Rect frame_;
};
