#pragma once
// The team switcher: over a background picture, the user's teams as round
// logos with their names in two columns, the current one ticked, and a round
// close button below. A tap on a team reports its id and closes the sheet;
// the close button closes it without a choice.

#include <memory>
#include <string>

#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class selectTeamDelegate {
public:
    virtual ~selectTeamDelegate() = default;
    virtual void didTeamSelected(const std::string& teamId) = 0;
};

class KQSelectTeamViewController : public KQRootViewController {
public:
    using Teams = std::vector<std::shared_ptr<KQTeamProfileModel>>;
    static std::shared_ptr<KQSelectTeamViewController> initWithArray(const Teams& logoArray_);

    // The grid's measures for a screen width: logo side and name gap.
    struct Metrics {
        double logoSide;
        double nameGap;
    };
    static Metrics metricsForWidth(double width);
    // Where team `index` of `count` puts its logo, in the grid's coordinates
    // (the grid is W wide and 0.6 x H high); `contentHeight` gets the grid's
    // content height.
    static platform::Point logoOrigin(size_t index, size_t count, platform::Size screen, double* contentHeight);

    void viewDidLoad() override;
    void selectTeam(int tag);
    void cancelSelect();

    std::weak_ptr<selectTeamDelegate> s_delegate;
    // A listener the switcher keeps alive (the shell slot's callback).
    std::shared_ptr<selectTeamDelegate> ownedDelegate;

    // The team already chosen, set by the opener.
    std::string teamId;
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    void createUI();
    // Logs the teams and lays the grid out for them.
    void getTeamsData();
    void layoutLogos(size_t count);
    // The tick over the bottom-right corner of the logo of the current team.
    void checkIsCurrentTeam(const KQTeamProfileModel& team, const std::shared_ptr<platform::Button>& button);
    // Tells the listener the chosen team and closes the sheet.
    void selectTheLogo();
    bool done_ = false;

    Teams logoArray_;
    std::shared_ptr<KQTeamProfileModel> selectedTeam_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Button> cancelButton_;
};
