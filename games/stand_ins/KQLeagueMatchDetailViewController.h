#pragma once
// STAND-IN: the league page belongs to the leagues work, which has not
// landed. This base screen hosts the league schedule the way the league page
// does, so that the schedule can be shown and tested in its place: it makes
// the schedule with its league record, listens to its scrolling, lays its
// view under a header picture (4/9 of the width high, the league's name on
// it) and a 44-point menu holding the schedule tab "赛程", and moves that
// header up with the list until the menu reaches the top. The real page
// (league information request, the other tabs, sharing) replaces it.

#include <memory>

#include "games/KQCompetitionAgendaViewController.h"
#include "shell/KQRootViewController.h"

class KQLeagueModel;
namespace platform {
class View;
}

class KQLeagueMatchDetailViewController : public KQRootViewController, public AgendaTableViewDelegate {
public:
    static std::shared_ptr<KQLeagueMatchDetailViewController> initWithLeagueModel(
        const std::shared_ptr<KQLeagueModel>& leagueModel);

    void viewDidLoad() override;
    void agendaTableViewScrollWithContentOffSet(platform::Point offset) override;

    std::shared_ptr<KQLeagueModel> leagueModel;
    std::shared_ptr<KQCompetitionAgendaViewController> agendaViewController;
    std::shared_ptr<platform::View> headerView;
    // The last offset the schedule reported, and how many reports came.
    platform::Point lastOffset;
    int scrollReports = 0;
};
