#pragma once
// The favourite-sport chooser, presented full screen: basketball or
// football, then "确定". The choice becomes the current sport and the
// stored record's "favoriteSportType" at once, and is saved to the service
// for a logged-in user. Opened at first launch (a handler taking the sport)
// and after a login whose record names no sport (a handler taking YES).

#include <functional>
#include <memory>
#include <string>

#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQSetFavoriteSportViewController : public KQRootViewController {
public:
    static std::shared_ptr<KQSetFavoriteSportViewController> initWithSelectedSportTypeHandler(
        std::function<void(const std::string&)> handler);
    static std::shared_ptr<KQSetFavoriteSportViewController> initWithSelectSportDimissHandler(
        std::function<void(bool)> handler);

    KQSetFavoriteSportViewController();
    ~KQSetFavoriteSportViewController() override;

    void viewDidLoad() override;

    void selectBasket();
    void selectfoot();
    void choose();
    void updateFavoriteSport();

private:
    void showChoice();
    std::string sportType_;
    std::function<void(const std::string&)> selectSportTypeHandler_;
    std::function<void(bool)> selectSportDimissHandler_;
    std::shared_ptr<platform::Button> basketballButton_;
    std::shared_ptr<platform::Button> footballButton_;
    std::shared_ptr<platform::Label> basketballLabel_;
    std::shared_ptr<platform::Label> footballLabel_;
};
