#pragma once
// "球队战绩": a team's record (wins, losses, draws in football, the total and
// the win-rate ring) over a table of its games with the team's statistics
// per game, in pages of 20, whose columns scroll sideways together. A list
// on the list screen's model (shell/KQListViewController.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "shell/KQListViewController.h"

namespace platform {
class ShapeLayer;
}  // namespace platform
class KQGameFiguresModel;
class KQHttpHelper;
class KQTeamRecordIndexModel;

class KQTeamCompsDetailViewController : public KQListViewController {
public:
    using Games = std::vector<std::shared_ptr<KQGameFiguresModel>>;

    static std::shared_ptr<KQTeamCompsDetailViewController> init();
    // The record page of a team, as the team screens open it: only for a
    // record that counts games ("totalRonda" present and not "0"), else null.
    static std::shared_ptr<KQTeamCompsDetailViewController> forRecord(
        const std::shared_ptr<KQTeamRecordIndexModel>& record, const std::string& teamId, const std::string& teamName);

    void viewDidLoad() override;
    void ReStartRequest() override;

    void initLoadDate();

    // The win-rate ring's path in `rect`: a full circle from the top, clockwise.
    static platform::BezierPath drawPathWithArcCenter(const platform::Rect& rect);
    // The ring in `frame` of the record header: a grey track 5 wide and over
    // it the arc in `color` on a white disc, stroked to `strokeEnd` at once.
    void drawRound(const platform::Rect& frame, platform::Color color, double strokeEnd);

    // The list's model: the team's games of the sport, 20 a page, one row
    // each under the column titles.
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& in) override;
    void pageFailed(const KQApiError& error, bool first) override;

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    const Games& games() const { return games_; }

    // The team whose games are listed; the opener sets them.
    std::string teamId;
    std::string teamName;

private:
    void buildRecord(bool basketball);
    // The view of a list without games: the service's words, or why the
    // page failed.
    void showNoGames(const KQApiError* failure);

    std::shared_ptr<KQTeamRecordIndexModel> teamModel_;
    bool isBasketball = true;
    Games games_;
    std::shared_ptr<KQHttpHelper> helper;
    std::shared_ptr<platform::View> topBgView;
    std::shared_ptr<platform::TableView> dataTableView;
    std::shared_ptr<platform::ShapeLayer> arcLayer;
    std::shared_ptr<platform::Label> rateLabel, totalLabel;
};
