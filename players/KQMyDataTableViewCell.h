#pragma once
// A row of per-game statistics: a strip of columns that scrolls sideways
// (date, opponent or "home vs guest", then one column per figure) under a
// column-title row of the same kind. Four kinds: player basketball (with the
// fixed "效率" column at the right edge), player football, team basketball
// and team football. When the user drags one row's strip, every visible row
// of the same table takes the same offset, so the table moves as one sheet.
//
// The owner empties a reused row's content view, calls exactly one builder,
// then sets the row's strips to the offset of the first visible row.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class TableView;
}  // namespace platform
class KQGameFiguresModel;

class KQMyDataTableViewCell : public platform::TableViewCell,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "ID";
    static constexpr int kLeftShadeTag = 100;
    static constexpr int kRightShadeTag = 101;
    static constexpr int kStripTag = 800;

    explicit KQMyDataTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
                                   const std::string& reuseIdentifier = kReuseIdentifier);

    // Column-title rows.
    void createTopBasketCell();
    void createTopFootCell();
    void createTeamTopBasketCell();
    void createTeamTopFootCell();
    // Game rows from one game of a statistics answer (an item that was no
    // object with members builds no strip).
    void createBasketBallcell(const KQGameFiguresModel& record);
    void createFootballCell(const KQGameFiguresModel& record);
    // An empty team name counts as "team".
    void createTeamBasketBallcell(const KQGameFiguresModel& record, const std::string& teamName);
    void createTeamFootballCell(const KQGameFiguresModel& record, const std::string& teamName);

    // The column titles of each kind (the player basketball titles without
    // the fixed "效率").
    static const std::vector<std::string>& basketTitles();
    static const std::vector<std::string>& footTitles();
    static const std::vector<std::string>& teamBasketTitles();
    static const std::vector<std::string>& teamFootTitles();
    // The column texts of one game record.
    static std::vector<std::string> translateBasketDic(const KQGameFiguresModel& record);
    static std::vector<std::string> translateFootDic(const KQGameFiguresModel& record);
    static std::vector<std::string> translateTeamBasketDic(const KQGameFiguresModel& record,
                                                           const std::string& teamName);
    static std::vector<std::string> translateTeamFootDic(const KQGameFiguresModel& record, const std::string& teamName);
    // "4月7日" for a game of this year, "2015年12月30日" for an earlier one,
    // "" for a text that is not "yyyy-MM-dd HH:mm:ss".
    static std::string getCommentTimeWith(const std::string& gameStartTime);
    // "home vs guest", each name cut to 6 characters, "未知球队1"/"未知球队2"
    // for a missing one.
    static std::string getVsStr(const KQGameFiguresModel& record);
    // The other side of a team's game: the guest when the home name holds
    // the team's name, otherwise the home team.
    static std::string opponentName(const KQGameFiguresModel& record, const std::string& teamName);
    // The width of column `index` (60, 120, then 50 each).
    static double columnWidth(size_t index);

    // The table holding the row, or null.
    platform::TableView* getSuperTableView() const;
    // Every strip the row has (its game strip or its title strip).
    std::vector<std::shared_ptr<platform::CollectionView>> strips() const;

    // The strips' data source and delegate.
    int numberOfItemsInSection(platform::CollectionView* cv, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView* cv,
                                                         const platform::IndexPath& ip) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    std::string typeName() const override { return "KQMyDataTableViewCell"; }

    const std::shared_ptr<platform::CollectionView>& collectView() const { return collectView_; }
    const std::string& teamName() const { return teamName_; }

    const std::vector<std::string>& collectioneArray() const { return collectioneArray_; }
    std::shared_ptr<const platform::Label> fixLabel() const { return fixLabel_; }
    bool isTop() const { return isTop_; }

private:
    std::shared_ptr<platform::CollectionView> makeStrip(double width, double height);
    void createCollectiveView(double width, double height);
    void createTopCollectiveView(double width, double height);
    void createTeamTopCell(const std::vector<std::string>& titles);
    void createPlayerTopCell(const std::vector<std::string>& titles, double stripWidth);
    void addShades(double height, bool leftDeepToShallow);
    // Shows or hides the edge shades for where the strips stand.
    void updateShades();

    std::shared_ptr<platform::Label> fixLabel_;
    std::shared_ptr<platform::CollectionView> collectView_;
    std::shared_ptr<platform::CollectionView> topCollectView_;
    std::vector<std::string> collectioneArray_;
    std::string teamName_;
    bool isTop_ = false;
    double offset_ = 0;
};
