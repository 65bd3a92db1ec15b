#pragma once
// The all-teams page of the discovery tab: every team of the current sport,
// 20 a page; pull down to refresh, pull up for the next page (a page number
// advances only when its page arrives), an up-to-top button past an offset
// of 1000. A row opens the team's page on the host's navigation stack.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

class KQHttpHelper;
class KQTeamProfileModel;

class KQTeamViewController : public KQListViewController {
public:
    static std::shared_ptr<KQTeamViewController> initWithSuperViewController(
        const std::shared_ptr<platform::ViewController>& host);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    void reloadTeamsData();
    void addULMRefreshView();
    void askPage(const PageReply& reply) override { startRequestTeamsData(reply); }
    void startRequestTeamsData(const PageReply& reply);
    void getTeamsDataWithDictionary(const platform::Json& params, const PageReply& reply);
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void upToTopPressed();

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(teamsDataArray_.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 80.0;
    }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // The sport shown; the teams tab sets it when the sport changes.
    std::string sportType;
    using Teams = std::vector<std::shared_ptr<KQTeamProfileModel>>;
    const Teams& teamsDataArray() const { return teamsDataArray_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

private:
    std::weak_ptr<platform::ViewController> superViewController_;
    Teams teamsDataArray_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> upToTopView_;
    void initTableView();
    // The up-to-top button (47 x 47, hidden until the list is scrolled far).
    void createUPToTop();
    static constexpr size_t kPageSize = 20;
    std::shared_ptr<KQHttpHelper> helper;
    platform::Rect tipOrErrorViewFrame;
};
