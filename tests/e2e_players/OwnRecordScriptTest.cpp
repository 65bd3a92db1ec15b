// The own record page driven by automation scripts in the headless host
// against the local service (real clock, network loader). Until the personal
// tab exists, a test host stands where it will: a screen with the entry
// "我的数据" that pushes the page from its slot. The signed-in user (90001)
// has 24 basketball games of statistics: two pages, then an empty one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQPlayerRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "players/KQPlayersScreens.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class OwnRecordScriptTest : public kqtest::HostedAppTest {
protected:
    OwnRecordScriptTest() : HostedAppTest("players") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        players::registerScreens();
        KQUtility::setUseId("90001");
        KQUtility::setCurrentSportType("basketball");
        KQUtility::setUserInfo(Json{{"alias", "小明"}});
        KQUtility::setBasketballIndexModel(KQPlayerRecordIndexModel::initWithDictionary(Json{{"basketballCareerMax",
                                                                                              {{"scoreAvg", 18.64},
                                                                                               {"backboardAvg", 6.2},
                                                                                               {"assistAvg", 4.1},
                                                                                               {"goOnSum", 12},
                                                                                               {"winRondaSum", 8},
                                                                                               {"loseRondaSum", 4}}}}));
        // Where the personal tab will be: its entry opens the own record page.
        showInNavigation(std::make_shared<kqtest::EntryHost>("我的数据", platform::Rect(0, 200, 375, 50),
                                                             [] { return KQShellScreens::playerData()(); }));
    }

    void TearDown() override {
        HostedAppTest::TearDown();
        KQShellScreens::reset();
    }

    std::vector<Json> pagesAsked() const {
        std::vector<Json> out;
        for (const auto& body : bodies("/api/my/getPlayerBasketballData"))
            out.push_back(body.is_object() ? body["pageIndex"] : Json());
        return out;
    }
};

TEST_F(OwnRecordScriptTest, MilestonesRecordRowsSidewaysAndPaging) {
    ASSERT_TRUE(run("open",
                    "tap \"我的数据\"\n"
                    "expect \"我的战绩\" WITHIN 10\n"
                    "expect \"加入星光雷霆篮球队\" WITHIN 10\n"
                    "expect \"青岚运动馆数据\"\n"
                    "expect \"8/4\"\n"
                    "expect \"18.6\"\n"
                    "expect \"比赛数据\"\n"
                    "wait 0.5\n" +
                        shot("own-record")));
    EXPECT_EQ(pagesAsked(), std::vector<Json>{1});

    // The strip of the first game row dragged sideways: the title row and
    // every row in view follow to the last columns.
    ASSERT_TRUE(run("sideways",
                    "drag 300,590 20,590 0.4\n"
                    "drag 300,590 20,590 0.4\n"
                    "drag 300,590 20,590 0.4\n"
                    "wait 1\n"
                    "expect \"是否首发\" WITHIN 10\n"
                    "expect \"是\"\n"
                    "expect-not \"对阵球队\"\n"
                    "expect-not \"日期\"\n"
                    "wait 0.5\n" +
                        shot("own-record-sideways")));

    // Pulling up at the end: page 2, then the empty page 3, then nothing more.
    std::string pull;
    for (int i = 0; i < 4; ++i) pull += "drag 187,600 187,100 0.2\nwait 0.3\n";
    ASSERT_TRUE(run("page2", pull + "wait 2\n"));
    ASSERT_TRUE(run("page3", pull + "wait 2\n"));
    ASSERT_TRUE(run("end", pull + "wait 2\n"));
    EXPECT_EQ(pagesAsked(), (std::vector<Json>{1, 2, 3}));
    ASSERT_TRUE(run("back",
                    "tap 27,32\n"
                    "expect \"我的数据\" WITHIN 10\n"));
}

}  // namespace
