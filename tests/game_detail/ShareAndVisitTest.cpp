// Sharing a game (the link and the texts of each state) and the visit
// record of each opening with its upload.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameShareTexts.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"
#include "widgets/WZAlertViewStack.h"

using namespace platform;
using namespace detailtest;
using Screen = KQCompetitionDetailViewController;

namespace {

// Checks the texts and links made for sharing a game, and the visit records kept in the user
// defaults and uploaded. The text tests call KQGameShareTexts directly with built records; the
// link test opens a screen and shares from it while the network and the site setting change. The
// visit tests open game screens, then compare the stored "visitStatistics" list with the uploads
// caught by the test loader. Settings, network status, defaults and the alert stack are shared
// objects, so the steps depend on their order: state is set first, then the action runs, then the
// results are read.
class ShareTest : public DetailTest {};

// Starts from the fixture's game and overrides only what the share texts depend on. An empty venue
// adds no stadiumInfo instead of an empty name. The game's own status code stays "1" throughout,
// because the state reaches forGame as a separate argument.
std::shared_ptr<KQCompetitionModel> record(const std::string& startTime, const std::string& venue, bool league,
                                           const std::string& a = "3", const std::string& b = "1") {
    Json g = game("5001", "1");
    g["startTime"] = startTime;
    g["teamAScore"] = a;
    g["teamBScore"] = b;
    g["homeTeam"]["teamName"] = "雷霆";
    g["guestTeam"]["teamName"] = "飓风";
    if (!venue.empty()) g["stadiumInfo"] = {{"stadiumName", venue}};
    // The section name is JSON null on purpose: the expected texts then show the league name
    // alone, with nothing printed for the section.
    if (league) g["league"] = {{"leagueName", "城市联赛"}, {"leagueScheduleSectionName", nullptr}};
    return KQCompetitionModel::initWithDictionary(g);
}

TEST_F(ShareTest, TextsOfEachStateWithTheirExactPunctuation) {
    const std::string link = "https://m.kelvo.example/game/5001?h_source=2";
    // The channel is joined with "&" because the game link already carries a query, "?h_source=2".
    const std::string weibo = link + "&channel=sina_weibo";
    const std::string down = "https://m.kelvo.example/download";
    struct Case {
        unsigned long state;
        bool league;
        std::string field;  // which text
        std::string want;
    };
    // This year's date loses its year; the venue is cut to 6 characters.
    const std::string year = KQUtility::currentYear();
    // The venue has eight characters and is cut to six, 星光篮球馆一, counted in characters and not in
    // UTF-8 bytes. Without a league, state 0 keeps two blanks before the teams while state 1 has
    // one, so blanks must not be tidied. The score's hyphen is the full-width one; where it is
    // spelled as bytes, the literal is split before the "1", since a hex escape would otherwise
    // swallow that digit.
    const Case cases[] = {
        {0, true, "wechatTitle", "4月7日 雷霆 vs 飓风-青岚运动馆为您直播"},
        {0, true, "wechatSessionContext", "快来星光篮球馆一看 城市联赛 雷霆 vs 飓风"},
        {0, false, "wechatSessionContext", "快来星光篮球馆一看  雷霆 vs 飓风"},
        {1, false, "wechatSessionContext", "快来星光篮球馆一看 雷霆 vs 飓风"},
        {1, false, "wechatTitle", "4月7日 雷霆 vs 飓风。一切精彩尽在青岚运动馆。"},
        {0, false, "qqTitle", "青岚运动馆为您直播"},
        {1, false, "qqTitle", "青岚运动馆为您分享比赛"},
        {0, false, "sinaContext",
         "4月7日 @青岚运动馆 准时为你直播:星光篮球馆一 雷霆 vs 飓风 更多赛事详情点击查看：" + weibo +
             "，下载青岚运动馆，关注更多精彩赛事：" + down},
        {2, true, "wechatSessionContext", "城市联赛 雷霆 vs 飓风,星光篮球馆一 快来和我一起看！"},
        {3, true, "wechatSessionContext", "城市联赛 雷霆 vs 飓风,星光篮球馆一 快来和我一起看！"},
        {2, false, "wechatSessionContext", "星光篮球馆一 雷霆 vs 飓风 正在青岚运动馆进行直播，快来和我一起看"},
        {3, false, "qqZoneContext", "星光篮球馆一 雷霆 vs 飓风,快来和我一起看！"},
        {2, false, "sinaContext",
         "@青岚运动馆 正在直播:星光篮球馆一 雷霆 vs 飓风 直播链接:" + weibo + "下载青岚运动馆，关注更多精彩赛事：" +
             down},
        {4, false, "wechatTitle",
         "雷霆 3\xEF\xBC\x8D"
         "1 飓风-青岚运动馆"},
        {4, false, "qqTitle", "雷霆 3－1 飓风"},
        {4, true, "qqContext", " 城市联赛 ,点击查看比赛精彩视频"},
        {4, false, "qqContext", "点击查看更多赛事详情和比赛精彩视频"},
        {4, false, "sinaContext",
         "雷霆 3－1 飓风 @青岚运动馆 为您带来本场精彩视频《》和比赛赛况详情，点击查看:" + weibo +
             " 下载青岚运动馆，关注更多精彩赛事:" + down},
        {5, true, "wechatSessionContext", "城市联赛 雷霆 vs 飓风,点击查看比赛赛况详情"},
        {5, false, "wechatSessionContext", "雷霆 vs 飓风 点击查看比赛赛况详情"},
        {5, false, "sinaContext",
         "雷霆 3－1 飓风 @青岚运动馆 为您带来比赛赛况详情，点击查看： " + weibo +
             " 下载青岚运动馆，关注更多精彩赛事：" + down + " "},
        {Screen::kUnknownState, false, "qqTitle", "青岚运动馆为您直播"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " " + c.field + (c.league ? " league" : ""));
        // The start time is put together from the current year, so the expected "4月7日" holds in
        // whatever year the test runs. The empty last argument is the clip title, which leaves the
        // 《》 of the state 4 Weibo text empty.
        auto t = KQGameShareTexts::forGame(record(year + "-04-07 19:30:00", "星光篮球馆一号馆", c.league), c.state,
                                           KQGameShareTexts::gameUrl("5001"), "");
        // Looking the text up with at() makes a misspelt field name in the table throw, where
        // operator[] could not be used on a const map and a default would hide the mistake.
        const std::map<std::string, std::string> fields = {{"wechatTitle", t.wechatTitle},
                                                           {"wechatTimeLineContext", t.wechatTimeLineContext},
                                                           {"wechatSessionContext", t.wechatSessionContext},
                                                           {"qqTitle", t.qqTitle},
                                                           {"qqContext", t.qqContext},
                                                           {"qqZoneContext", t.qqZoneContext},
                                                           {"sinaContext", t.sinaContext}};
        EXPECT_EQ(fields.at(c.field), c.want);
    }
}

TEST_F(ShareTest, DatesScoresAndVenues) {
    EXPECT_EQ(KQGameShareTexts::dateText("2015-12-30 20:00:00"), "2015年12月30日");
    // The fraction ".0" after the seconds is accepted, and month and day lose their leading zeros:
    // "04-07" becomes "4月7日".
    EXPECT_EQ(KQGameShareTexts::dateText(KQUtility::currentYear() + "-04-07 19:30:00.0"), "4月7日");
    EXPECT_EQ(KQGameShareTexts::dateText("garbage"), "");
    // No scores: 0 on both sides of the full-width hyphen; no venue: empty places, blanks kept.
    auto t = KQGameShareTexts::forGame(record("2015-12-30 20:00:00", "", false, "", ""), 5, "L", "");
    EXPECT_EQ(t.qqTitle, "雷霆 0－0 飓风");
    auto live = KQGameShareTexts::forGame(record("2015-12-30 20:00:00", "", false), 2, "L", "");
    EXPECT_EQ(live.qqContext, " 雷霆 vs 飓风,快来和我一起看！");
    auto before = KQGameShareTexts::forGame(record("2015-12-30 20:00:00", "", false), 0, "L", "");
    // The two blanks in a row are the ones that stand on either side of the absent venue name.
    EXPECT_EQ(before.wechatTimeLineContext, "2015年12月30日  雷霆 vs 飓风-青岚运动馆为您直播");
    auto clip = KQGameShareTexts::forGame(record("2015-12-30 20:00:00", "", false), 4, "L", "精彩集锦 1");
    EXPECT_NE(clip.sinaContext.find("《精彩集锦 1》"), std::string::npos);
}

TEST_F(ShareTest, TheLinkIsBuiltAtEveryConnectedTapWithTheIdEncoded) {
    // The site is set with a trailing slash, and the expected links still have a single slash
    // before "game" and "download".
    Settings::shared().set("share.mobileSite", "https://m.example.org/");
    // In the id "50/01?x" the slash becomes %2F and the question mark %3F. Left as they are, they
    // would add a path segment and start the query too early.
    EXPECT_EQ(KQGameShareTexts::gameUrl("50/01?x"), "https://m.example.org/game/50%2F01%3Fx?h_source=2");
    EXPECT_EQ(KQGameShareTexts::downloadPageUrl(), "https://m.example.org/download");

    Json g = game("77", "21");
    // The answer is in place before the screen opens, so that a request made on opening finds it.
    answerGame(g);
    auto screen = open(g);
    struct {
        int network;
        const char* site;
        const char* link;  // the panel's link
        const char* kept;  // the screen's link afterwards
    } taps[] = {
        // Without a network before any link: the game's page all the same.
        {0, "https://a.example.org", "https://a.example.org/game/77?h_source=2", ""},
        // Connected, on mobile data or Wi-Fi: the link is made anew.
        {1, "https://b.example.org", "https://b.example.org/game/77?h_source=2",
         "https://b.example.org/game/77?h_source=2"},
        {2, "https://c.example.org", "https://c.example.org/game/77?h_source=2",
         "https://c.example.org/game/77?h_source=2"},
        // Without a network the last link stays.
        {0, "https://d.example.org", "https://c.example.org/game/77?h_source=2",
         "https://c.example.org/game/77?h_source=2"},
    };
    // The taps share one screen and must stay in this order. The last one, without a network,
    // expects the link of site c made by the third tap although the setting already says d.
    for (const auto& t : taps) {
        SCOPED_TRACE(std::to_string(t.network) + " " + t.site);
        Settings::shared().set("share.mobileSite", t.site);
        Reachability::forceStatus(t.network);
        // Alerts from earlier taps are still in the stack, so each tap is judged by the growth
        // from this count and not by the total.
        const size_t alerts = WZAlertViewStack::sharedInstance().alertViews().size();
        screen->share();
        settle();
        EXPECT_EQ(WZAlertViewStack::sharedInstance().alertViews().size(), alerts + (t.network == 0 ? 1 : 0))
            << "the alert only without a network";
        EXPECT_EQ(screen->shortUrl(), t.kept);
        // The screen hands out a weak pointer; locking it keeps the panel alive through the checks
        // and shows that it still exists.
        auto panel = screen->sharePanel().lock();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->linkUrl, t.link);
        EXPECT_NE(panel->sinaContext.find(std::string(t.link) + "&channel=sina_weibo"), std::string::npos);
        EXPECT_EQ(panel->shareType(), KQShareView::Game);
        EXPECT_EQ(panel->qqTitle, "雷霆 12－10 飓风");
        EXPECT_EQ(panel->shareImageUrl(), "icon57.png");
        EXPECT_EQ(panel->superview(), screen->view());
        // The panel is taken off the screen so that the next tap starts without it.
        panel->removeFromSuperview();
    }
    // The alerts close, so none stays queued for a later test.
    while (!WZAlertViewStack::sharedInstance().alertViews().empty()) {
        // The loop ends only because each dismissal, once settled, shortens the list; the last
        // alert goes first.
        WZAlertViewStack::sharedInstance().alertViews().back()->dismissWithClickedButtonIndex(0, false);
        settle();
    }
}

// ---- Visit records -------------------------------------------------------------------

class VisitTest : public DetailTest {
protected:
    Json pending() { return UserDefaults::standard().object("visitStatistics"); }
};

TEST_F(VisitTest, RecordsWithAndWithoutAUser) {
    auto anonymous = Screen::visitRecordFor("5001");
    ASSERT_TRUE(anonymous);
    // The whole object is compared, so an anonymous record must have no "userid" key at all, not
    // merely an empty one.
    EXPECT_EQ(
        *anonymous,
        (Json{{"recordtype", "game"}, {"appid", "1000000"}, {"clientid", KQUtility::clientId()}, {"dataid", "5001"}}));
    EXPECT_FALSE(Screen::visitRecordFor("")) << "no game id: no record";

    // The login flag and the user id are set separately, which makes the half-filled state at the
    // end of this test possible.
    KQUtility::setLogined("1");
    KQUtility::setUseId("90001");
    auto user = Screen::visitRecordFor("5001");
    ASSERT_TRUE(user);
    // The four fields of the anonymous record plus "userid".
    EXPECT_EQ(user->size(), 5u);
    EXPECT_EQ((*user)["userid"], "90001");
    KQUtility::setUseId("");
    EXPECT_FALSE(Screen::visitRecordFor("5001")) << "logged in without a user id: incomplete";
}

TEST_F(VisitTest, EachOpeningAppendsAndOnlyWiFiUploads) {
    Reachability::forceStatus(1);
    answerGame(game("1", "21"));
    open(game("1", "21"));
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_TRUE(logUploads().empty()) << "mobile data: stored only";
    nav->popViewControllerAnimated(false);
    settle();

    Reachability::forceStatus(2);
    answerGame(game("2", "21"));
    open(game("2", "21"));
    // This check has to stop the test on failure, because the first upload is read by index right
    // after it.
    ASSERT_EQ(logUploads().size(), 1u);
    Json sent = body(logUploads()[0]);
    EXPECT_EQ(sent["appName"], "visitrecord");
    ASSERT_EQ(sent["logModels"].size(), 2u) << "the whole pending list";
    // Index 0 is the record of game 1, stored on mobile data; new records go to the end of the
    // list.
    EXPECT_EQ(sent["logModels"][1]["dataid"], "2");
    // "@version" and "@timestamp" are not among the keys visitRecordFor returns; they are looked
    // for in the uploaded form.
    EXPECT_EQ(sent["logModels"][1]["@version"], "1");
    EXPECT_TRUE(sent["logModels"][1].contains("@timestamp"));
    EXPECT_FALSE(UserDefaults::standard().has("visitStatistics")) << "code 0 takes them away";
}

TEST_F(VisitTest, AnUploadKeepsARecordWrittenMeanwhileAndARefusalKeepsAll) {
    TableURLLoader::Answer slow;
    slow.body = "{\"code\":\"0\"}";
    // The two-second delay leaves a gap between the request and its answer, in which the list can
    // be changed.
    slow.delay = 2;
    setLogAnswer(slow);
    answerGame(game("1", "21"));
    open(game("1", "21"));
    ASSERT_EQ(logUploads().size(), 1u);
    // Another screen records a visit while the upload is on its way.
    Json list = pending();
    list.push_back({{"recordtype", "video"}, {"appid", "1000000"}, {"clientid", "c"}, {"dataid", "9"}});
    UserDefaults::standard().set("visitStatistics", list);
    // Three seconds pass the two-second delay, so the answer has arrived. Of the two stored
    // records only game 1 was in the upload; dropping the whole list would lose the video record
    // as well.
    advance(3);
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0]["dataid"], "9");

    TableURLLoader::Answer refused;
    refused.body = "{\"code\":\"1\"}";
    setLogAnswer(refused);
    nav->popViewControllerAnimated(false);
    answerGame(game("3", "21"));
    open(game("3", "21"));
    // The two are the video record left from the first half and the new one of game 3.
    EXPECT_EQ(pending().size(), 2u) << "a refused upload keeps every record";
}

}  // namespace
