// Records built from the local service's sample answers (read from the data
// folder), and the answers' consistency: the ids of one answer find their
// records in another.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <set>

#include "api/KQApiContext.h"
#include "api/models/KQApplyListModel.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQMessageModel.h"
#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQRulesModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// The answers as the service sends them today (the files mark their dates).
std::string asSentToday(const std::string& text) {
    // The clock is read at each call, so a mark such as {{DAY+0}} becomes the day of that call.
    // Texts filled in on either side of midnight would differ by a day.
    return kqservice::LocalService::fillIn(text, "http://127.0.0.1:1", static_cast<double>(std::time(nullptr)));
}

// Reads one sample file, fills its marks, parses it and hands back only its "data". The checks are
// EXPECT because ASSERT can only be used in a function that returns void; each failure names the
// service and file.
Json answer(const std::string& service, const std::string& file) {
    std::ifstream in(kqtest::sourceDir() + "/tests/service/data/" + service + "/" + file + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = platform::jsonParse(asSentToday(text));
    EXPECT_TRUE(parsed.has_value()) << service << "/" << file;
    // The failure is already recorded; the caller goes on with a null value.
    if (!parsed) return Json();
    EXPECT_EQ(platform::jsonText(*parsed, "code"), "0") << service << "/" << file;
    return (*parsed)["data"];
}

// T appears only in the result, so it cannot be deduced: each call names the record type, as in
// build<KQCityModel>(list).
template <typename T>
std::vector<std::shared_ptr<T>> build(const Json& list) {
    return kqmodel::recordsFrom<T>(list);
}

// The sets gather values over both pages, so what must be covered is checked against the whole
// list and not page by page.
TEST(SampleData, GameListsComeInPagesOfTwentyOverEveryStateAndSport) {
    auto page1 = build<KQCompetitionModel>(answer("QueryGameData", "getGames.page1"));
    auto page2 = build<KQCompetitionModel>(answer("QueryGameData", "getGames.page2"));
    EXPECT_EQ(page1.size(), 20u);
    // A second page of 1 to 19 games is a short page, which marks the end of the list; together
    // the two pages hold 21 to 39 games.
    EXPECT_GT(page2.size(), 0u);
    EXPECT_LT(page2.size(), 20u);
    // The page past the end is still a success: answer() expects code "0" here too, and only the
    // list is empty.
    EXPECT_TRUE(answer("QueryGameData", "getGames.empty").empty());

    std::set<std::string> states, sports, days, ids;
    auto teams = build<KQTeamProfileModel>(answer("QueryGameData", "getTeams")["teams"]);
    std::set<std::string> teamIds;
    for (const auto& t : teams) teamIds.insert(t->teamId());
    for (const auto* page : {&page1, &page2}) {
        for (const auto& g : *page) {
            EXPECT_FALSE(g->gameId().empty());
            // insert() gives false for an id already in the set, so a game repeated within a page
            // or across the two is caught.
            EXPECT_TRUE(ids.insert(g->gameId()).second) << "one game on one page only: " << g->gameId();
            states.insert(g->gameMixStatus());
            sports.insert(g->sportType());
            // The first ten characters are the date without the time, the same form that a {{DAY}}
            // mark fills in to, so the two can be compared as text below.
            days.insert(g->startTime().substr(0, 10));
            // ASSERT, since the lines below read through these pointers; a null one ends the test
            // here.
            ASSERT_TRUE(g->homeTeam() && g->guestTeam());
            ASSERT_TRUE(g->stadiumInfo());
            EXPECT_FALSE(g->stadiumInfo()->name().empty());
            // The sides of an "other" game need not be in the team list, so only basketball and
            // football teams are looked up.
            if (g->sportType() != "other") {
                EXPECT_TRUE(teamIds.count(g->homeTeam()->teamId())) << g->gameId();
            }
            // State "21" is a finished game with a recording, so it alone must carry a playback
            // video, along with its three clips.
            if (g->gameMixStatus() == "21") {
                EXPECT_TRUE(g->playbackVideo());
                EXPECT_EQ(g->videoList().size(), 3u);
                EXPECT_EQ(g->videoList()[0]->date().size(), 10u);
            }
        }
    }
    // "1" and "2" are games not begun, "11" to "14" live ones and "21" to "23" finished ones; each
    // state needs at least one game in the two pages.
    for (const char* s : {"1", "2", "11", "12", "13", "14", "21", "22", "23"}) EXPECT_TRUE(states.count(s)) << s;
    // Comparing whole sets fails on a missing sport and also on an unexpected one.
    EXPECT_EQ(sports, (std::set<std::string>{"basketball", "football", "other"}));
    // From DAY-3 to DAY+7 there are 11 days, so at most one of them may be without a game.
    EXPECT_GE(days.size(), 10u);
    // The set is sorted, so its first and last entries are the earliest and latest day. This
    // relies on text order being date order.
    EXPECT_GE(*days.begin(), asSentToday("{{DAY-3}}"));
    EXPECT_LE(*days.rbegin(), asSentToday("{{DAY+7}}"));
    EXPECT_TRUE(days.count(asSentToday("{{DAY+0}}"))) << "today's games";

    auto detail = KQCompetitionModel::initWithDictionary(answer("QueryGameData", "getGame")["game"]);
    EXPECT_TRUE(ids.count(detail->gameId()));
    // Each game's events, oldest first, from which the service picks the
    // page or the events after a cursor it is asked for.
    std::ifstream table(kqtest::sourceDir() +
                        "/tests/service/data/QueryGameData/getAppGameEventDescrips.byGameId.json");
    // This table is keyed by game id and has no "code" or "data" around it, so it is read here and
    // not through answer().
    std::string tableText((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    // A text that does not parse becomes an empty object, which then fails the contains() check
    // below.
    auto byGame = platform::jsonParse(asSentToday(tableText)).value_or(Json::object());
    ASSERT_TRUE(byGame.contains(detail->gameId()));
    auto events = build<KQGameEventDescripsModel>(byGame[detail->gameId()]["eventDescrips"]);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]->gameId(), detail->gameId());
    // The strict comparison also needs two events or more: with one, first and last are the same
    // and it fails.
    EXPECT_LT(events[0]->autoId(), events.back()->autoId()) << "oldest first";
    for (const auto& e : events) EXPECT_EQ(e->eventDescription().find('\n'), std::string::npos);
    for (const char* file : {"getGamesByIds"}) {
        for (const auto& g : build<KQCompetitionModel>(answer("QueryGameData", file)["games"]))
            EXPECT_TRUE(ids.count(g->gameId())) << g->gameId();
    }
}

// Each block reads one answer, builds its records and checks a few fields. Lists are checked with
// ASSERT where a later line would index into an empty one.
TEST(SampleData, VenuesTeamsLeaguesAndPeopleBuildTheirRecords) {
    auto venues = build<Model>(answer("BaseData", "getCityStadiumList")["stadiumList"]);
    ASSERT_GE(venues.size(), 3u);
    for (const auto& v : venues) {
        EXPECT_FALSE(v->name().empty());
        EXPECT_FALSE(v->images().empty());
        EXPECT_FALSE(v->businessList().empty());
    }
    auto courts = build<Model>(answer("BaseData", "getCourtList")["courtList"]);
    ASSERT_FALSE(courts.empty());
    ASSERT_TRUE(courts[0]->cameraList() && !courts[0]->cameraList()->empty());
    EXPECT_FALSE(courts[0]->cameraList()->front()->livePath().empty());
    // The single venue's answer must describe the first venue of the city's list; changing the
    // order of that list breaks this.
    EXPECT_EQ(Model::initWithDictionary(answer("BaseData", "getStadiumInfo"))->ID(), venues[0]->ID());

    auto videos = build<KQVideosModel>(answer("ClipInfo", "getStadiumOverview")["videos"]);
    ASSERT_FALSE(videos.empty());
    EXPECT_TRUE(videos[0]->isFavourite());
    auto chart = build<Model>(answer("ClipInfo", "getVideoClipsByDay")["clipVideoDTOList"]);
    EXPECT_FALSE(chart.empty());
    auto leagueClips = build<KQGameClipsModel>(answer("ClipInfo", "getVideoesByLeagueId"));
    ASSERT_FALSE(leagueClips.empty());
    EXPECT_FALSE(leagueClips[0]->videoPaths().empty());
    auto wrappers = build<KQVideoWrapperModel>(answer("ClipInfo", "getVideoClipsByTeamId")["wrappers"]);
    ASSERT_EQ(wrappers.size(), 2u);
    EXPECT_TRUE(wrappers[0]->isPack());
    EXPECT_FALSE(wrappers[1]->isPack());

    auto index = KQTeamRecordIndexModel::initWithDictionary(answer("QueryGameData", "getTeamsRecordIndex"));
    EXPECT_FALSE(index->players().empty());
    EXPECT_EQ(index->videoTotalCount(), 4) << "the clips of its two packs";
    auto players = build<KQPlayerModel>(answer("QueryGameData", "getTeamPlayers")["players"]);
    int managers = 0;
    // The comparison adds 1 for each player whose flag is the text "1", and 0 for the others.
    for (const auto& p : players) managers += p->isManager() == "1";
    EXPECT_GE(managers, 1);
    auto applies = build<KQApplyListModel>(answer("QueryGameData", "getApplyListByTeamId")["applyList"]);
    EXPECT_EQ(applies[0]->applyState(), "0");

    auto leagues = build<KQLeagueModel>(answer("QueryLeagueData", "getLeagueList")["leagues"]);
    EXPECT_EQ(leagues.size(), 25u) << "the three sample leagues and 22 more basketball ones, for paging";
    // The current sport is state shared through the context, so it is set before the standings are
    // built and reset once they are checked, to keep it from later records.
    KQApiContext::setCurrentSportTypeProvider([] { return std::string("basketball"); });
    const Json groups = answer("QueryGameData", "getLeagueTeamStatistics");
    auto standings = build<KQTeamStatisticModel>(groups[0]["teamStatistics"]);
    ASSERT_EQ(standings.size(), 2u) << "group A: two of the three teams";
    EXPECT_EQ(standings[0]->teamScoreArray().size(), 5u);
    EXPECT_EQ(standings[0]->autoOrderId(), 1);
    KQApiContext::resetProviders();
    EXPECT_EQ(build<KQPlayerLeagueDataModel>(answer("QueryGameData", "getLeaguePlayerStatistics")["players"]).size(),
              6u);

    auto personal = KQPlayerRecordIndexModel::initWithDictionary(answer("my", "getPlayerRecordIndex"));
    // Compared as Json, so the count must be the number 2; the text "2" would not be equal.
    EXPECT_EQ(personal->teamsCount(), Json(2));
    EXPECT_EQ(personal->goOnSum(), "2") << "the football totals (two games) are read last";
    EXPECT_EQ(personal->passBallSum(), "37");
    EXPECT_EQ(build<KQPlayerCareerModel>(answer("my", "getPlayerBasketballData")["careers"]).size(), 3u);

    auto comments = build<KQCommentModel>(answer("Comment", "getComments.page1"));
    ASSERT_FALSE(comments.empty());
    EXPECT_EQ(comments[0]->commentId(), "57");
    // The third comment has no photo, and its address reads as empty text.
    EXPECT_EQ(comments[2]->photoUrl(), "");
    auto messages = build<KQMessageModel>(answer("Push", "getMyMsgList")["messages"]);
    ASSERT_EQ(messages.size(), 25u);
    EXPECT_EQ(messages[0]->messageId(), "125");
    // A message without a business id still has extras to read; the id is just empty.
    EXPECT_TRUE(messages[8]->extras().bizId().empty());

    // One answer holds several lists, each built into its own record type: the scores by period,
    // the columns to show and the players' lines.
    auto stats = answer("QueryGameData", "getBasketballStatistics");
    EXPECT_EQ(build<KQGameNodeScoresModel>(stats["nodesScore"]).size(), 4u) << "the four quarters";
    auto rules = build<KQRulesModel>(stats["basketballShowColumnList"]);
    // The last column rule is one that is switched off, so both kinds of rule can occur in the
    // list.
    EXPECT_EQ(rules.back()->show(), 0);
    EXPECT_FALSE(build<KQBasketballStatisticsModel>(stats["statisticsList"])[0]->playerName().empty());
    auto football = build<KQFootballStaticsModel>(
        answer("QueryGameData", "getFootBallStatistics")["footBallEventsStatistics"]);
    EXPECT_EQ(football[0]->eventName(), "射门");
    auto types = build<KQEventTypesModel>(answer("QueryGameData", "getGameEventTypes")["eventTypes"]);
    // "100" is the event that ends a game, here the last template of the first event type.
    EXPECT_EQ(types[0]->eventTemplateIds().back(), "100");

    auto cities = build<KQCityModel>(answer("BaseData", "getUsefullCityList")["allCities"]);
    EXPECT_GE(cities.size(), 5u);
    EXPECT_EQ(cities[0]->cityId(), 330100);
    auto provinces = build<KQProvinceModel>(answer("BaseData", "getAllProCtiyCountys")["pros"]);
    ASSERT_FALSE(provinces.empty());
    // The city list is held by pointer, so it is checked before it is read.
    ASSERT_TRUE(provinces[0]->citys());
    // A city's province name must be the name of the province that holds it.
    EXPECT_EQ((*provinces[0]->citys())[0]->provinceName(), provinces[0]->proName());
}

// Login, the bound account check, the profile and the token check are separate answers that must
// all speak of one user; a changed id or token has to be changed in each of them.
TEST(SampleData, TheUserCanLogIn) {
    Json login = answer("Auth", "loginUser");
    EXPECT_EQ(platform::jsonText(login, "userId"), "90001");
    EXPECT_FALSE(platform::jsonText(login, "token").empty());
    Json bound = answer("Auth", "checkUserBindAccount");
    // This answer holds the token one level deeper, in an object that is itself called "token".
    EXPECT_EQ(platform::jsonText(bound["token"], "token"), platform::jsonText(login, "token"));
    EXPECT_EQ(platform::jsonText(answer("my", "getUserInfo"), "userId"), "90001");
    EXPECT_EQ(platform::jsonText(answer("Auth", "validateToken"), "userId"), "90001");
}

}  // namespace
