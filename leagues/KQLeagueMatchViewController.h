#pragma once
// The games tab's league page: the leagues of the current sport type, twenty
// at a time by a league-id cursor, with the sport's pull-down header and a
// pull-up footer. A tap opens the league page on the hosting screen's stack.
//
// The cursor and the page number advance only when a page arrives (code
// "0"): a failed or refused pull-up asks for the same page again.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

class KQHttpHelper;
class KQLeagueModel;

class KQLeagueMatchViewController : public KQListViewController {
public:
    static constexpr const char* kCellIdentifier = "leagueMatchCell";
    static constexpr size_t kPageSize = 20;

    KQLeagueMatchViewController();
    ~KQLeagueMatchViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Starts the list over for the current sport type (a new header too).
    void reloadAllData();
    void ReStartRequest() override;
    // The first page again: the pull-down header's release, a retry.
    void loadLeagueDate() { refreshData(); }
    // The footer's pull-up: the page after the last league shown.
    void loadMoreLeagueDate() { loadMoreData(); }
    // Moves the cursor to the page asked and sends it (loadData).
    void askPage(const PageReply& reply) override;
    // Sends a page's request: the older one cancelled, the error view gone.
    void loadData(const PageReply& reply, const platform::Json& params);
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    // "yyyy-MM-dd HH:mm:ss" as "yyyy年M月d日"; "" when it does not parse.
    static std::string getChineseDateStringWithOldDate(const std::string& date);

    // Table
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // The cursor of the last page asked for.
    std::string leagueId = "0";
    std::vector<std::shared_ptr<KQLeagueModel>> dataArray;
    std::shared_ptr<KQHttpHelper> helper;
    platform::Rect tipViewFrame;
    platform::Rect errorViewFrame;
    std::shared_ptr<platform::TableView> leagueTableView;

private:
    std::shared_ptr<KQLeagueMatchViewController> self();
    void createTableView();
    void addULMRefreshView();
};
