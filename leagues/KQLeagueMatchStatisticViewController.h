#pragma once
// The league page's "统计" tab: a segmented control over one table that lists
// the standings, group by group, or one of the player rankings (basketball:
// points, rebounds, assists; football: goals, assists). Each list is asked
// for the first time its segment is shown and kept for the tab's life; the
// standings' value columns scroll sideways together, headers and rows alike,
// at one shared offset. Every vertical scroll of the table is told to the
// league page.
//
// A standings request is never cancelled, not even by a newer one; its
// answer replaces the groups on show (two answers never add up). A new
// ranking request cancels the one still pending.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "leagues/KQTeamStatisticTableViewCell.h"

namespace platform {
class ImageView;
}  // namespace platform
struct KQApiError;
class KQHttpHelper;
class KQLeagueModel;
class KQPlayerLeagueDataModel;
class KQSegementControl;
class KQTeamStatisticGroupModel;
class KQTeamStatisticModel;

class statisticsDelegate {
public:
    virtual ~statisticsDelegate() = default;
    virtual void statisticsTableScrollWithContentOffSet(platform::Point offset) {}
};

class KQLeagueMatchStatisticViewController : public KQRootViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public platform::CollectionViewDataSource,
                                             public platform::CollectionViewDelegate,
                                             public TeamTableViewCellScrollDelegate {
public:
    using Players = std::vector<std::shared_ptr<KQPlayerLeagueDataModel>>;
    // One group of the standings.
    struct Group {
        platform::Json groupId;
        std::string groupName;
        std::vector<std::shared_ptr<KQTeamStatisticModel>> teamStatistics;
    };

    static constexpr const char* kTitleIdentifier = "gxyCell";
    static constexpr const char* kRowIdentifier = "teamScoreStatisticCell";
    static constexpr int kRightFadeTag = 1000;
    static constexpr int kLeftFadeTag = 1001;
    static constexpr double kColumnWidth = 44;

    // `sportType`: 0 basketball, 1 football.
    static std::shared_ptr<KQLeagueMatchStatisticViewController> initWithSportType(
        unsigned long sportType_, const std::shared_ptr<KQLeagueModel>& leagueModel);
    KQLeagueMatchStatisticViewController();
    ~KQLeagueMatchStatisticViewController() override;

    void setDelegate(std::weak_ptr<statisticsDelegate> d) { delegate = std::move(d); }

    void viewDidLoad() override;
    void ReStartRequest() override;

    // The segment's "rankingType" ("" for the standings or no segment).
    std::string rankingTypeForSegment(long segment) const;
    void selectSegment(long segment);
    void loadLeagueTeamDataWith(const std::vector<Group>& held);
    void loadPlayerDataWith(const Players& held, const std::string& rankingType);
    void getLeagueTeamStatisticsData();
    void getLeaguePlayerStatisticsDataWithType(const std::string& rankingType);

    // The shared sideways offset.
    void setAllCollectionContentOffSet();
    void setTitleCollectionContentOffSet();
    void setCellCollectionContentOffSet();
    void dealWithRightTipImageView(platform::View* fade) const;
    void dealWithLeftTipImageView(platform::View* fade) const;
    // The fade rules at an offset, for `columns` columns in a screen `width` wide.
    static bool rightFadeShown(size_t columns, double offsetX, double width);
    static bool leftFadeShown(double offsetX);

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView_,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView* tableView_, int section) override;
    // Title lists
    int numberOfItemsInSection(platform::CollectionView*, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void teamTableViewCellScrollWithContentOffSet(platform::Point offset) override;

    std::weak_ptr<statisticsDelegate> delegate;
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    std::shared_ptr<const KQSegementControl> segmentControl() const { return segmentControl_; }
    const std::vector<std::string>& segmentedItemsArray() const { return segmentedItemsArray_; }
    const std::vector<std::string>& headerTitleArray() const { return headerTitleArray_; }
    // The tables the answers fill; the benchmark fills them itself.
    long currentIndex = 0;
    std::vector<Group> teamArray;
    std::vector<Group> teamDataArray;
    Players shootDataArray;
    const Players& dataArray() const { return dataArray_; }
    double contentOfSetX() const { return contentOfSetX_; }

private:
    std::shared_ptr<KQLeagueMatchStatisticViewController> self();
    platform::Rect errorArea() const;
    void createTableView();
    void createTableHeaderView();
    void handleTeamGroups(std::vector<std::shared_ptr<KQTeamStatisticGroupModel>>& groups);
    void handlePlayers(std::vector<std::shared_ptr<KQPlayerLeagueDataModel>>& players, const std::string& rankingType);
    void handleFailure(const KQApiError& error, bool ranking);
    void applyOffset(double x);

    unsigned long sportType_ = 0;
    std::shared_ptr<KQLeagueModel> chooseModel_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> tableHeaderView_;
    std::shared_ptr<KQSegementControl> segmentControl_;
    std::vector<std::string> segmentedItemsArray_;
    std::vector<std::string> headerTitleArray_;
    Players dataArray_;
    Players totalScoreArray_;
    Players reboundDataArray_;
    Players assistDataArray_;
    double contentOfSetX_ = 0;
    platform::Size maxSize_;
    double horizontalSpace_ = 0;
    double tipTop_ = 0;
    // The helper of the standings request sent last (one per request).
    std::shared_ptr<KQHttpHelper> teamStatisticHelper_;
    std::shared_ptr<KQHttpHelper> playerStatisticHelper_;
};
