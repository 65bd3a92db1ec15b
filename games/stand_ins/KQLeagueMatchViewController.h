#pragma once
// STAND-IN: the league list page belongs to the leagues work, which has not
// landed. This base screen with a plain notice takes its place in the games
// tab (page 1) until the real page replaces it; it keeps the two operations
// the games tab calls.

#include <memory>

#include "shell/KQRootViewController.h"

class KQLeagueMatchViewController : public KQRootViewController {
public:
    static std::shared_ptr<KQLeagueMatchViewController> init();
    void viewDidLoad() override;
    // Starts the list over for the current sport (counted for tests).
    void reloadAllData();
    int reloads = 0;
};
