#pragma once
// The screen that holds the live player while a game is watched full
// screen: black, landscape only, and it turns between the two landscape
// sides only while the viewer has not locked rotation and the shared
// all-orientations switch is on. The presenter gives it the landscape
// screen rectangle and puts the live player's view into it. Presented
// without a stack, it answers the back gesture (Escape) by handing it to
// the player it holds, which leaves as its back button does.

#include "platform/ui/BackGesture.h"
#include "platform/ui/Geometry.h"
#include "shell/KQRootViewController.h"

class KQMovieSuperViewController : public KQRootViewController, public platform::BackGestureTarget {
public:
    void lockScreen(bool lock) { setIsLock(lock); }
    bool isLock() const { return isLock_; }
    void setIsLock(bool lock) { isLock_ = lock; }
    const platform::Rect& frame() const { return frame_; }
    void setFrame(const platform::Rect& frame) { frame_ = frame; }

    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    // The player in it that answers the gesture (none yet: left to others).
    bool answerBackGesture() override;

private:
    bool isLock_ = false;
    platform::Rect frame_;
};
