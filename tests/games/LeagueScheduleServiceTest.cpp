// The league schedule against the local service and its sample data, over
// the network loader: the service takes the request and its page, and the
// sample league's games fill a schedule of one page.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "games/KQCompetitionAgendaViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "tests/games/GamesTestSupport.h"
#include "tests/service/LocalService.h"

using namespace platform;
using namespace gamestest;

namespace {

class LeagueScheduleServiceTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        kqservice::LocalService::Options options;
        options.makeMedia = false;
        service = std::make_unique<kqservice::LocalService>(options);
        ASSERT_TRUE(service->start());
        Settings::shared().set("api.base", service->baseUrl());
        URLLoader::setShared(std::make_shared<CurlURLLoader>());
    }
    void TearDown() override {
        agenda.reset();
        URLLoader::setShared(nullptr);
        if (service) service->stop();
        GamesTest::TearDown();
    }
    std::unique_ptr<kqservice::LocalService> service;
    std::shared_ptr<KQCompetitionAgendaViewController> agenda;
};

TEST_F(LeagueScheduleServiceTest, SampleLeagueGamesFillOnePage) {
    // The schedule alone, out of any window: it asks at view load and draws
    // no rows (so no logos are fetched).
    agenda = KQCompetitionAgendaViewController::initWithLeagueModel(
        KQLeagueModel::initWithDictionary(Json{{"leagueId", "301"}, {"leagueName", "杭州城市篮球联赛"}}));
    agenda->view();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return agenda->activity == nullptr; }, 10));

    auto sent = service->requestsTo("/api/QueryLeagueData/getLeagueGames");
    ASSERT_EQ(sent.size(), 1u);
    auto envelope = jsonParse(sent[0].body);
    ASSERT_TRUE(envelope && envelope->contains("body"));
    EXPECT_EQ((*envelope)["body"]["pageIndex"], "1");
    EXPECT_EQ((*envelope)["body"]["leagueId"], "301");

    ASSERT_FALSE(agenda->dataArray().empty()) << "the sample league has games";
    EXPECT_LT(agenda->dataArray().size(), 20u);
    EXPECT_TRUE(agenda->atEnd()) << "one short page ends the schedule";
    // Each game its own header, latest first: the group the standings give
    // both its teams (雷霆 and 飓风 in A组), or "交叉赛" for a game against
    // 猛龙 (alone in B组), and its round, each heading's counted on its own.
    const std::vector<std::string> heads = {"交叉赛 第9轮(", "交叉赛 第8轮(", "交叉赛 第7轮(", "A组 第7轮(",
                                            "A组 第6轮(",    "交叉赛 第6轮(", "交叉赛 第5轮(", "A组 第5轮(",
                                            "A组 第4轮(",    "交叉赛 第4轮(", "A组 第3轮(",    "交叉赛 第3轮(",
                                            "交叉赛 第2轮(", "A组 第2轮(",    "A组 第1轮(",    "交叉赛 第1轮("};
    ASSERT_EQ(agenda->keysArray().size(), heads.size());
    size_t rows = 0;
    for (size_t k = 0; k < heads.size(); ++k) {
        const std::string& key = agenda->keysArray()[k];
        EXPECT_EQ(key.rfind(heads[k], 0), 0u) << key;
        rows += agenda->rowsDictionary().at(key).size();
    }
    EXPECT_EQ(rows, agenda->dataArray().size()) << "every sample game has a start time";
    for (const auto& game : agenda->dataArray()) {
        ASSERT_TRUE(game->league());
        EXPECT_EQ(game->league()->leagueId(), "301");
        EXPECT_FALSE(game->homeTeam()->teamName().empty());
    }
    EXPECT_EQ(agenda->tableView()->tableFooterView(), nullptr) << "no notice with games";

    agenda->loadMoreData();
    RunLoop::main().runOnce();
    EXPECT_EQ(service->requestsTo("/api/QueryLeagueData/getLeagueGames").size(), 1u);
}

}  // namespace
