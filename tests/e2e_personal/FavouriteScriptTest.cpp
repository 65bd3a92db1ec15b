// The favourites screen in the running application against the local
// service, opened as a signed-in user opens it: the fourth tab, then its
// "我的收藏" entry. Every kind's page with the service's favourites, edit
// mode, removing the only league (the removal sent with "bizType" the number
// 5) and the empty leagues page while the button still reads "完成".

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Json.h"
#include "tests/e2e_personal/PersonalAppTest.h"
#include "tests/service/LocalService.h"

using platform::Json;

namespace {

class FavouriteScriptTest : public personaltest::PersonalAppTest {};

TEST_F(FavouriteScriptTest, EveryKindThenEditAndRemoveTheOnlyLeague) {
    start(true);
    ASSERT_TRUE(run("tab", openTab() + "expect \"球迷小王\" WITHIN 10\n"));
    ASSERT_TRUE(run("every kind",
                    "tap \"我的收藏\"\n"
                    "expect-not \"球迷小王\" WITHIN 10\n"
                    "expect \"我的收藏\" WITHIN 10\n"
                    "expect \"飓风\" WITHIN 10\n"
                    "expect \"火箭\"\n"
                    "expect \"编辑\" WITHIN 10\n"
                    "wait 1\n" +
                        shot("favourites-games") +
                        "tap \"联赛\"\n"
                        "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 10\n"
                        "wait 1\n" +
                        shot("favourites-leagues") +
                        "tap \"视频\"\n"
                        "expect \"精彩集锦 1\" WITHIN 10\n"
                        "wait 1\n" +
                        shot("favourites-videos") +
                        "tap \"球队\"\n"
                        "expect \"星光雷霆篮球队\" WITHIN 10\n"
                        "expect \"西湖联足球队\"\n"
                        "wait 1\n" +
                        shot("favourites-teams") +
                        "tap \"场馆\"\n"
                        "expect \"星光篮球馆\" WITHIN 10\n"
                        "expect \"西湖足球公园\"\n"
                        "wait 1\n" +
                        shot("favourites-venues")));
    for (const char* method : {"getFavouriteGames", "getFavouriteLeagues", "getFavouriteClips", "getFavouriteTeams",
                               "getFavouriteStadiums"}) {
        SCOPED_TRACE(method);
        auto sent = bodies(std::string("/api/Favourite/") + method);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["userId"], "90001");
        EXPECT_EQ(sent[0]["pageIndex"], "1");
        EXPECT_EQ(sent[0]["sportType"], "basketball");
    }
    ASSERT_TRUE(run("remove the league",
                    "tap \"联赛\"\n"
                    "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 10\n"
                    "tap \"编辑\"\n"
                    "expect \"完成\" WITHIN 10\n" +
                        shot("favourites-edit") +
                        // The delete button uncovered at the row's left edge.
                        "tap 30,165\n"
                        "expect \"您还没有收藏任何联赛\" WITHIN 10\n"
                        "expect \"完成\"\n"
                        "expect-not \"杭州城市篮球联赛 (常规赛)\"\n" +
                        shot("favourites-league-removed") +
                        "tap \"完成\"\n"
                        "expect \"编辑\" WITHIN 10\n"));
    auto removed = bodies("/api/Favourite/removeBizFavorite");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]["bizId"], "301");
    EXPECT_EQ(removed[0]["bizType"], 5);
    EXPECT_EQ(removed[0]["userId"], "90001");
    EXPECT_TRUE(removed[0]["clientId"].is_string());
}

}  // namespace
