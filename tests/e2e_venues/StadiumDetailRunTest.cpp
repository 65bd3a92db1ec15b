// The venue screen in the program kelvo, headless, against the local
// service: from the games tab a game, its introduction, its venue. The venue
// broadcasts live, so it has three pages; the introduction shows the address,
// sports and the first opening hours, opens all hours, offers to copy the
// address and to call; favourite goes off and on; the videos page loads its
// second page and plays a video; the games page lists the venue's games. In
// the venue-live mode the play button opens the camera viewer.

#include <gtest/gtest.h>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"
#include "venues/KQStadiumIntroduceViewController.h"
#include "venues/UICopyLabel.h"

using platform::Json;

namespace {

// Gives a data file of the service with its placeholders filled in for this host and clock. An
// unreadable or broken file becomes a null Json, which the is_object and is_array assertions turn
// into a failure.
Json serviceFile(const kqservice::LocalService& service, const std::string& path) {
    auto text = platform::readFile(kqtest::sourceDir() + "/tests/service/data/" + path);
    auto filled = text ? kqservice::LocalService::fillIn(*text, service.host(), service.worldNow()) : std::string();
    return platform::jsonParse(filled).value_or(Json());
}

// The text a team is looked up by on the screen: the brief name, or the full name when the brief
// one is empty.
std::string brief(const Json& team) {
    std::string b = platform::jsonText(team, "teamNameBrief");
    return b.empty() ? platform::jsonText(team, "teamName") : b;
}

// The "x,y" form the script's tap and drag steps take. Fractions are cut off, not rounded: 187 and
// 105.46875 give "187,105".
std::string point(double x, double y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

// Every test here starts its own service, takes the first basketball game from that service's
// data, and walks from this game to its venue with toVenue. Texts, ids and expected requests
// derive from the same data, so script and checks agree on one venue.
class StadiumDetailRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because the test process keeps state of its own: measurePage
        // stores sport names through KQUtility.
        kqtest::resetState();
        kqservice::LocalService::Options o;
        o.makeMedia = true;
        service = std::make_unique<kqservice::LocalService>(o);
        ASSERT_TRUE(service->start());
        // The venue follows from the game: its stadiumInfo gives the id, and the id picks the
        // venue's full record. A failed assertion in SetUp keeps the test body from running, so
        // the tests can rely on all of these being filled.
        game = serviceFile(*service, "QueryGameData/getGames.basketball.1.json")["data"][0];
        ASSERT_TRUE(game.is_object());
        venue = game["stadiumInfo"];
        venueId = platform::jsonText(venue, "stadiumId");
        info = serviceFile(*service, "BaseData/getStadiumInfo.byStadiumId.json")[venueId]["data"];
        ASSERT_TRUE(info.is_object()) << venueId;
        art = kqtest::artifactsDir("venues");
    }

    // Both addresses must point at the local service: the first for the API calls, the second for
    // the uploaded visit records that the first test looks for. The caller chooses the folder, so
    // it can put files there before the launch.
    kqtest::ProgramRun run(const std::string& dir, const std::string& script) {
        std::vector<std::string> args = {"--api-base", service->baseUrl(), "--log-base", service->logBaseUrl()};
        return kqtest::runScript(KQ_KELVO_PROGRAM, dir, script, args);
    }

    // From the games tab to the venue screen.
    std::string toVenue() const {
        // The game is tapped by its home team's name, so the list must show that name on the
        // screen after the sport chooser.
        const std::string home = brief(game["homeTeam"]);
        return "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
               "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT "expect \"" +
               home +
               "\" WITHIN 10\n"
               "tap \"" +
               home +
               "\"\n"
               "expect \"简介\" WITHIN 10\n"
               "tap \"简介\"\n"
               "expect \"场馆信息\" WITHIN 10\n"
               "expect \"" +
               platform::jsonText(venue, "stadiumName") +
               "\"\n"
               // The venue row's button lies over its texts: a tap on the row.
               "tap 187,528\n"
               "expect \"场馆介绍\" WITHIN 10\n";
    }

    // Where the introduction page puts its address and its hours' arrow on
    // the screen: the page built here from the same answer.
    void measurePage(platform::Point& address, platform::Point& arrow) {
        // The sport names are stored before the page is built, since the venue's record goes
        // through the page's code here in the test process, where no program start has loaded
        // them.
        KQUtility::saveAllSportType({{"basketball", "篮球"}, {"football", "足球"}, {"badminton", "羽毛球"}});
        // The height above the page's content: 375 * 9 / 16 = 210.9375 for a 16:9 picture across
        // the screen, plus 44, gives 254.9375.
        const double header = 375.0 * 9 / 16 + 44;
        auto page = KQStadiumIntroduceViewController::initWithStadiumId(venueId, header);
        // The page is not shown as a screen here, so the test gives it a scroll view before
        // creatView lays out the sections.
        page->mainScrollView = std::make_shared<platform::ScrollView>();
        page->creatView(Model::initWithDictionary(info));
        auto label = page->addressLabel();
        // A label's frame is relative to its section, so the heights add up: header, a gap of 10,
        // the section's top, the label's middle. With a section at 0 and a middle at 20 this is
        // 284.9375, which point() cuts to 284. The x is used as it stands, which holds for a
        // section starting at the left edge.
        address = platform::Point(label->frame().midX(),
                                  header + 10 + page->addressView()->frame().y() + label->frame().midY());
        arrow = platform::Point(page->workTimeArrow()->frame().midX(), header + 10 + page->workTimeView()->frame().y() +
                                                                           page->workTimeArrow()->frame().midY());
    }

    // The bodies sent to one path, taken out of their "body" envelope when there is one. A request
    // that doesn't parse still adds a null entry, so the size of the result is the number of
    // requests.
    std::vector<Json> bodiesTo(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : (e ? *e : Json()));
        }
        return out;
    }

    // Held by pointer because it is created in SetUp, after the state is reset; it lives until the
    // fixture goes, so the requests can still be read after the program has ended.
    std::unique_ptr<kqservice::LocalService> service;
    Json game, venue, info;
    std::string venueId, art;
};

// One long run covers the introduction, the copy menu, the call, the favourite and the videos; the
// service's record of requests is checked after the program has quit.
TEST_F(StadiumDetailRunTest, FromAGameToItsVenueAndThroughItsThreePages) {
    platform::Point address, arrow;
    // Measured before the script is put together, because the arrow's tap and the long press are
    // written into it as fixed points.
    measurePage(address, arrow);
    const std::string phone = platform::jsonText(info, "receiverPhone");
    const Json games = serviceFile(*service, "QueryGameData/getStadiumGames.byStadiumId.json")[venueId][0]["data"];
    ASSERT_TRUE(games.is_array() && !games.empty());
    const Json videos = serviceFile(*service,
                                    "ClipInfo/getStadiumOverview.byStadiumId.json")[venueId][0]["data"]["videos"];
    // The screen asks for 20 videos at a time, as checked below, so the first page is a full one.
    ASSERT_EQ(videos.size(), 20u);

    // The weekend hours are first expected to be absent, so that their appearance after the tap
    // shows the arrow opened them. The long press is a drag of one second that ends where it
    // began.
    std::string script = toVenue() +
                         "expect \"场馆视频\"\n"
                         "expect \"场馆比赛\"\n"
                         "expect \"上海-中山路1号\" WITHIN 10\n"
                         "expect \"篮球、足球\"\n"
                         "expect \"周一 09:00 - 22:00\"\n"
                         "expect-not \"周末 08:30 - 23:00\"\n"
                         "wait 1\n"
                         "shot " +
                         art +
                         "/run-introduce.png\n"
                         "tap " +
                         point(arrow.x, arrow.y) +
                         "\n"
                         "expect \"周末 08:30 - 23:00\" WITHIN 10\n"
                         "expect \"周二 09:00 - 22:00\"\n"
                         "shot " +
                         art +
                         "/run-introduce-hours.png\n"
                         // A long press on the address: the copy menu alone.
                         "drag " +
                         point(address.x, address.y) + " " + point(address.x, address.y) +
                         " 1.0\n"
                         "expect \"拷贝\" WITHIN 10\n"
                         "expect-not \"粘贴\"\n"
                         "shot " +
                         art +
                         "/run-copy-menu.png\n"
                         "tap \"拷贝\"\n"
                         "expect-not \"拷贝\" WITHIN 10\n"
                         // The copied address is on the desktop's clipboard.
                         "expect-clipboard \"上海-中山路1号\"\n"
                         // A call goes to the "tel:" address.
                         "tap \"" +
                         phone +
                         "\"\n"
                         "expect \"拨打" +
                         phone +
                         "\" WITHIN 10\n"
                         "tap \"拨打\"\n"
                         "expect \"拨打电话 " +
                         phone +
                         "\" WITHIN 10\n"
                         "wait 3.5\n"
                         // Favourite: a guest's device has none at first;
                         // on, then off again.
                         "tap 330,42\n"
                         "expect \"收藏成功\" WITHIN 10\n"
                         "wait 3.5\n"
                         "tap 330,42\n"
                         "expect \"取消收藏\" WITHIN 10\n"
                         "wait 3.5\n"
                         // Videos: the first page, then the second when pulled up.
                         "tap \"场馆视频\"\n"
                         "expect \"" +
                         platform::jsonText(videos[0], "title") +
                         "\" WITHIN 10\n"
                         "wait 1\n"
                         "shot " +
                         art + "/run-videos.png\n";
    // Eight quick pulls of 450 points each, 3600 in all, carry the list through the first page so
    // that the second is asked for.
    for (int k = 0; k < 8; ++k) script += "drag 187,600 187,150 0.25\nwait 0.8\n";
    // A slower, shorter drag and a pause let the list come to rest before the tap, which goes to a
    // point on the screen and not to a title.
    script +=
        "drag 187,600 187,250 1.0\n"
        "wait 2\n"
        "tap 187,400\n"
        "expect \"超清\" WITHIN 10\n"
        "wait 1\n"
        "shot " +
        art +
        "/run-video-playing.png\n"
        "quit\n";
    // A new folder makes this a first launch, which toVenue needs: its first step waits for the
    // guidance.
    auto result = run(kqtest::makeTempDir("venue-run"), script);
    ASSERT_EQ(result.status, 0) << result.output;

    // The requests the screen sent.
    auto infos = bodiesTo("/api/BaseData/getStadiumInfo");
    // Exactly one: moving between the pages must not load the venue's record again.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]["stadiumId"], venueId);
    EXPECT_EQ(bodiesTo("/api/BaseData/getCourtList").size(), 1u);
    auto removes = bodiesTo("/api/Favourite/removeBizFavorite");
    auto adds = bodiesTo("/api/Favourite/addBizFavorite");
    // One tap on and one tap off must give one request each; a repeated or lost tap would change
    // these counts.
    ASSERT_EQ(removes.size(), 1u);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]["bizId"], venueId);
    EXPECT_EQ(adds[0]["bizType"], "0");
    auto pages = bodiesTo("/api/ClipInfo/getStadiumOverview");
    // A lower bound, since the eight pulls may ask for further pages too; it also makes pages[1]
    // exist for the checks below.
    ASSERT_GE(pages.size(), 2u) << "the pull asks for the second page";
    // The paging values are compared as strings; a number 1 in the request would not equal "1".
    EXPECT_EQ(pages[0]["pageIndex"], "1");
    EXPECT_EQ(pages[0]["pageSize"], "20");
    EXPECT_EQ(pages[1]["pageIndex"], "2");
    // The visit went up in the venue's form (after the game's own).
    bool venueForm = false;
    // The records may be spread over several uploads, with the game's visit among them, so all are
    // searched. Type and id must match on the same record: a stadium record of another venue
    // doesn't count.
    for (const auto& body : bodiesTo("/logapi/log/uploadAppLog"))
        if (body.contains("visitRecords"))
            for (const auto& r : body["visitRecords"])
                if (platform::jsonText(r, "recordtype") == "stadium" && platform::jsonText(r, "dataid") == venueId)
                    venueForm = true;
    EXPECT_TRUE(venueForm);
}

// Goes straight from the introduction to the games page and waits for the guest team of the first
// game in the service's data.
TEST_F(StadiumDetailRunTest, TheGamesPageListsTheVenuesGames) {
    const Json games = serviceFile(*service, "QueryGameData/getStadiumGames.byStadiumId.json")[venueId][0]["data"];
    ASSERT_TRUE(games.is_array() && !games.empty());
    const std::string script = toVenue() +
                               "tap \"场馆比赛\"\n"
                               "expect \"" +
                               brief(games[0]["guestTeam"]) +
                               "\" WITHIN 10\n"
                               "wait 1\n"
                               "shot " +
                               art +
                               "/run-games.png\n"
                               "quit\n";
    auto result = run(kqtest::makeTempDir("venue-games"), script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto asked = bodiesTo("/api/QueryGameData/getStadiumGames");
    // Opening the page once sends one request, and it carries the id of the venue reached through
    // the game.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["stadiumId"], venueId);
}

TEST_F(StadiumDetailRunTest, InTheVenueLiveModeThePlayButtonOpensTheCameras) {
    const std::string dir = kqtest::makeTempDir("venue-live");
    platform::makeDirectories(dir + "/data");
    // The entry has to be in the user defaults before the launch, so the file is written into the
    // folder the program is then started with. The guidance still comes up with it, as toVenue
    // expects.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", R"({"dunefrog": "dunefrog"})"));
    // The height of the 16:9 picture, 210.9375; half of it puts the tap on the play button at
    // "187,105".
    const double I = 375.0 * 9 / 16;
    const std::string script = toVenue() +
                               "expect \"上海-中山路1号\" WITHIN 10\n"
                               "wait 0.5\n"
                               "shot " +
                               art +
                               "/run-venue-live.png\n"
                               "tap " +
                               point(187, I / 2) +
                               "\n"
                               "expect \"1号场\" WITHIN 10\n"
                               "expect \"2号场\"\n"
                               "expect-not \"3号场\"\n"
                               "wait 1\n"
                               "shot " +
                               art +
                               "/run-cameras.png\n"
                               "quit\n";
    // The script alone decides this test. The third court is ruled out only after the first two
    // have shown, so the viewer has its list by then.
    auto result = run(dir, script);
    ASSERT_EQ(result.status, 0) << result.output;
}

}  // namespace
