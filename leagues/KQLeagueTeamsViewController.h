#pragma once
// The league page's "参赛球队" tab: the league's teams, a page at a time
// (fewer than 20 ends the list), in compact team rows under the league
// page's header; a tap opens the team's page, every scroll is told to the
// league page.
//
// A page number advances only when its page arrives: a failed or refused
// pull-up asks for the same page again.

#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

class KQHttpHelper;
class KQLeagueModel;
class KQTeamProfileModel;

class LeagueTeamsDelegate {
public:
    virtual ~LeagueTeamsDelegate() = default;
    virtual void leagueTeamsTableViewScrollWithContentOffSet(platform::Point offset) {}
};

class KQLeagueTeamsViewController : public KQListViewController {
public:
    static constexpr const char* kCellIdentifier = "teamsCell";
    static constexpr size_t kPageSize = 20;
    static constexpr double kRowHeight = 70.5;

    KQLeagueTeamsViewController();
    ~KQLeagueTeamsViewController() override;

    void setLeagueModel(std::shared_ptr<KQLeagueModel> model) { leagueModel_ = std::move(model); }
    const std::shared_ptr<KQLeagueModel>& leagueModel() const { return leagueModel_; }
    void setL_delegate(std::weak_ptr<LeagueTeamsDelegate> d) { l_delegate = std::move(d); }

    void viewDidLoad() override;
    void ReStartRequest() override;
    void askPage(const PageReply& reply) override { getLeagueTeams(reply); }
    void getLeagueTeams(const PageReply& reply);
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    std::weak_ptr<LeagueTeamsDelegate> l_delegate;
    const std::shared_ptr<platform::TableView>& teamTableView() const { return teamTableView_; }
    const std::vector<std::shared_ptr<KQTeamProfileModel>>& dataArray() const { return dataArray_; }

private:
    std::shared_ptr<KQLeagueTeamsViewController> self();
    void createLeagueTeamTableView();
    platform::Rect tipFrame() const;

    std::shared_ptr<KQLeagueModel> leagueModel_;
    std::shared_ptr<platform::TableView> teamTableView_;
    std::vector<std::shared_ptr<KQTeamProfileModel>> dataArray_;
    std::shared_ptr<KQHttpHelper> leagueTeamsRequestHelper_;
};
