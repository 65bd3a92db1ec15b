#pragma once
// "我的球队": the logged-in user's teams of the current sport, 20 a page;
// pull down to refresh, pull up for the next page. An answer to a request
// that a newer one replaced is dropped. A row opens the team's page as the
// user's own; without a team the contact panel takes the list's place.

#include <memory>
#include <string>
#include <vector>

#include "shell/KQListViewController.h"

class KQTeamProfileModel;

class KQMyTeamsViewController : public KQListViewController {
public:
    static constexpr const char* kNoTeamText = "暂无您参加的球队数据如果需要了解青岚运动馆服务,请阅读《帮助》内容";

    static std::shared_ptr<KQMyTeamsViewController> init();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    // The title bar "我的球队" with its back button.
    void constructTitleInterface();
    // The table under the title bar, the screen its data source and delegate.
    void createTableView();
    // A new pull-down header of the current sport in place of any before.
    void addULMRefreshView();
    void initLoadDate();
    void getMyTeams(const PageReply& reply);
    void askPage(const PageReply& reply) override { getMyTeams(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void addFailView(const std::string& unused);
    void removeFailView();

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(teamsArray.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 80.0;
    }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    using Teams = std::vector<std::shared_ptr<KQTeamProfileModel>>;
    const std::shared_ptr<platform::TableView>& teamTableView() const { return teamTableView_; }

private:
    std::shared_ptr<platform::TableView> teamTableView_;
    static constexpr int kFailViewTag = 300;
    static constexpr size_t kPageSize = 20;
    Teams teamsArray;
};
