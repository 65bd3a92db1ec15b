#pragma once
// "我的球队": the logged-in user's teams of the current sport, 20 a page;
// pull down to refresh, pull up for the next page. An answer to a request
// that a newer one replaced is dropped. A row opens the team's page as the
// user's own; without a team the contact panel takes the list's place.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "widgets/ULMRefreshTableHeaderView.h"

namespace platform {
class Button;
class Label;
struct URLError;
}  // namespace platform
class KQTeamProfileModel;
class QPRefreshBaseView;

class KQMyTeamsViewController : public KQRootViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public ULMRefreshTableHeaderDelegate {
public:
    static constexpr int kFailViewTag = 300;
    static constexpr size_t kPageSize = 20;
    static constexpr const char* kNoTeamText = "暂无您参加的球队数据如果需要了解青岚运动馆服务,请阅读《帮助》内容";

    static std::shared_ptr<KQMyTeamsViewController> init();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    void initLoadDate();
    void refreshData();
    void loadMoreData();
    void getMyTeams();
    void addULMRefreshView();
    void addFailView(const std::string& unused);
    void removeFailView();
    void leftButtonPressed();

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(teamsArray.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 80.0;
    }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) override;

    std::vector<std::shared_ptr<KQTeamProfileModel>> teamsArray;
    long long currentPage = 1;
    bool isRefresh = false, isNoMoreData = false;
    // The latest request; answers to older ones are dropped.
    unsigned long long requestNumber = 0;
    std::shared_ptr<platform::TableView> teamTableView;
    std::shared_ptr<ULMRefreshTableHeaderView> refreshHeaderView;
    std::shared_ptr<platform::View> titleBgView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;

private:
    void handleAnswer(platform::Json& answer, bool refresh);
    void handleFailure(const platform::URLError& error);
    void endLoading(const char* title);
    void onFooter(QPRefreshBaseView& footer);
};
