#pragma once
// One video chart: the most-watched videos of the current sport over the
// last three days (chart type 0) or seven days (1), ranked, two to a row,
// each with its rank; a tap on a video passes the network gate and has the
// screen that shows the list present the replay player (origin 0). The
// discovery tab hosts the seven-day chart; the chart screen hosts both.
//
// Only an empty chart shows a failure or the empty-chart view; a failure
// with entries shown leaves them. A failure retries from page 1 on a tap.
// A request superseded by a newer one (-999) shows no error view.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/AlertView.h"
#include "shell/KQListViewController.h"

class KQCheckNetForMediaPlay;
class KQHotVideoTableViewCell;
class KQHttpHelper;
class Model;

class KQCommonVideoChartViewController : public KQListViewController, public platform::AlertViewDelegate {
public:
    using Ptr = std::shared_ptr<KQCommonVideoChartViewController>;

    static Ptr initWithChartType(unsigned long chartType, const std::shared_ptr<platform::ViewController>& superVC);
    static Ptr initWithSprotType(unsigned long sprotType, unsigned long chartType,
                                 const std::shared_ptr<platform::ViewController>& superVC);

    KQCommonVideoChartViewController();
    ~KQCommonVideoChartViewController() override;

    void viewDidLoad() override;
    void constructContainerView();
    void constructTableView(const platform::Rect& frame);
    // The host's sport changed: the chart empties and asks page 1 again.
    void reloadVideoData();
    void startRequest();
    void ReStartRequest() override;
    // The list screen's pages (refreshData, loadMoreData): page 1 again, or
    // the page after the last one with videos; an empty page is the last.
    void askPage(const PageReply& reply) override { startRequestVideoChart(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void startRequestVideoChart(const PageReply& reply);
    void getStadiumData(const platform::Json& params, const PageReply& reply);
    void pushToMoviePlayer(const std::shared_ptr<Model>& model);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    // The parameters of the request of page `page`.
    platform::Json requestParameters(long long page) const;
    // Badge picture ("" hidden) and rank text of a rank (from 1) on a row.
    static std::string badgeImageName(long row, long rank);
    static std::string rankText(long row, long rank, bool isLeft);

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {}

    std::string sportType;
    std::vector<std::shared_ptr<Model>> videoDataArray;
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;

private:
    Ptr self();
    void itemSelected(KQHotVideoTableViewCell* cell, bool isLeft);
    static constexpr const char* kCellIdentifier = "videoCell";
    unsigned long chartType = 0;
    unsigned long sprotType = 0;
    std::weak_ptr<platform::ViewController> superVC;
    std::shared_ptr<KQHttpHelper> helper;
    platform::Rect tipOrErrorViewFrame;
    long videoIndex = 0;
};
