#pragma once
// The videos page of a game of sport type "other": a top bar titled "视频"
// with a back button over the common clip list of the game.

#include <memory>
#include <string>

#include "shell/KQRootViewController.h"

class KQOtherCompetitionVideosController : public KQRootViewController {
public:
    static std::shared_ptr<KQOtherCompetitionVideosController> initWithCompetitionId(const std::string& gameId);

    void viewDidLoad() override;
    void createVideoController();
    void constructTitleInterface();
    void leftButtonPressed();

    std::string gameId;
    std::shared_ptr<platform::ViewController> competitionVideoVC;
};
