/*
 * A black landscape container for the live player, which turns only while rotation is unlocked and
 * the shared switch allows it, and which passes the back gesture to the player inside.
 */
#include "shell/KQMovieSuperViewController.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"

void KQMovieSuperViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color(0, 0, 0, 1));
}

bool KQMovieSuperViewController::shouldAutorotate() const {
    if (isLock_) return false;
    return KQUtility::shouldOrientationAll();
}

unsigned KQMovieSuperViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMaskLandscape;
}

bool KQMovieSuperViewController::answerBackGesture() {
    // view() would load the view just to answer a gesture, and an unloaded screen holds no player.
    if (!isViewLoaded()) return false;
    // Only direct subviews are searched, and the first one whose next responder takes back
    // gestures decides, even when it answers false.
    for (const auto& sub : view()->subviews())
        if (auto* player = dynamic_cast<platform::BackGestureTarget*>(sub->nextResponder()))
            return player->answerBackGesture();
    return false;
}
