#pragma once
// The schedule of one league (KQCompetitionAgendaViewController, made through
// the KQShellScreens leagueSchedule slot) as the league page hosting it sees
// it, and the listener kind it reports its list's scrolling to.

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class TableView;
}
class KQLeagueModel;

// The schedule's scroll listener (the league page): told the list's content
// offset on every scroll of the list.
class AgendaTableViewDelegate {
public:
    virtual ~AgendaTableViewDelegate() = default;
    virtual void agendaTableViewScrollWithContentOffSet(platform::Point offset) {}
};

class KQLeagueSchedulePage {
public:
    virtual ~KQLeagueSchedulePage() = default;
    // The scroll listener (not owned).
    virtual void setA_delegate(std::weak_ptr<AgendaTableViewDelegate> delegate) = 0;
    // The schedule's list (null before its view loads); its top content
    // inset is the league page's header height.
    virtual std::shared_ptr<platform::TableView> scheduleTableView() const = 0;
    // The league the schedule was made with.
    virtual std::shared_ptr<KQLeagueModel> scheduleLeagueModel() const = 0;
};
