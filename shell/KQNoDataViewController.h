#pragma once
// The page shown in place of a game that no longer exists: a dark title bar
// with a back button, a picture, one line of text and "再逛逛", which goes back.

#include "shell/KQRootViewController.h"

class KQNoDataViewController : public KQRootViewController {
public:
    KQNoDataViewController();
    void viewDidLoad() override;
    void constructTitle();
    void constructContentView();
    void backButtonPressed();
};
