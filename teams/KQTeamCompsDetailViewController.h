#pragma once
// "球队战绩": a team's record (wins, losses, draws in football, the total and
// the win-rate ring) over a table of its games with the team's statistics
// per game, in pages of 20, whose columns scroll sideways together.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

namespace platform {
class ShapeLayer;
}  // namespace platform
class KQHttpHelper;
class KQStatisticsPageModel;
class KQTeamRecordIndexModel;

class KQTeamCompsDetailViewController : public KQListViewController {
public:
    static std::shared_ptr<KQTeamCompsDetailViewController> init();
    // The record page of a team, as the team screens open it: only for a
    // record that counts games ("totalRonda" present and not "0"), else null.
    static std::shared_ptr<KQTeamCompsDetailViewController> forRecord(
        const std::shared_ptr<KQTeamRecordIndexModel>& record, const std::string& teamId, const std::string& teamName);

    void viewDidLoad() override;
    void ReStartRequest() override;

    void initLoadDate();
    void requestPage() override { sendRequest(); }

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    std::shared_ptr<KQTeamRecordIndexModel> teamModel;
    std::string teamId;
    std::string teamName;
    bool isBasketball = true;
    platform::Json basketballMatchDataArray = platform::Json::array();
    platform::Json footballMatchDataArray = platform::Json::array();
    std::shared_ptr<KQHttpHelper> helper;
    std::shared_ptr<platform::View> topBgView;
    std::shared_ptr<platform::TableView> dataTableView;
    std::shared_ptr<platform::ShapeLayer> arcLayer;
    std::shared_ptr<platform::Label> rateLabel, totalLabel;

private:
    platform::Json& games() { return isBasketball ? basketballMatchDataArray : footballMatchDataArray; }
    void buildRecord(bool basketball);
    void sendRequest();
    // A page of games; none when the service refused it.
    void handleAnswer(const KQStatisticsPageModel* page);
    void handleFailure(const KQApiError& error);
};
