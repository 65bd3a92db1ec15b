// The program kelvo, headless, against a service gone wrong: one whose every
// answer is 50 MB, one whose every answer is 16 MB of empty objects, one
// whose start-up requests never answer, and one that redirects the games
// list to a host plain http may not reach. The program stays responsive and
// small, shows its failure views, the request the user waits for does not
// queue behind the hung ones, and nothing reaches the refused host.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

namespace {

// When a file was last written, in seconds.
double writtenAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

}  // namespace

TEST(HostileServiceRunTest, FiftyMegabyteAnswersLeaveTheProgramResponsiveAndSmall) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    service->setHugeAnswers(50u << 20);
    std::string dir = kqtest::makeTempDir("hostile-run");
    std::string art = kqtest::artifactsDir("shell");
    // Dumps of the view tree between waits show, by when they were written,
    // whether the waits kept their time.
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 10\n"
        "dump " +
        dir +
        "/t0.json\n"
        "wait 2\n"
        "dump " +
        dir +
        "/t1.json\n"
        "tap \"比赛内容加载失败了\\n请点击重试\"\n"
        "wait 2\n"
        "dump " +
        dir +
        "/t2.json\n"
        "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 10\n"
        "shot " +
        art +
        "/shell-huge-answers.png\n"
        "tap \"我的\"\n"
        "wait 2\n"
        "dump " +
        dir +
        "/t3.json\n"
        "tap \"赛事\"\n"
        "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 10\n"
        "quit\n";
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(run.peakKilobytes, 300 * 1024) << "peak resident memory";
    std::vector<double> at;
    for (const char* name : {"t0.json", "t1.json", "t2.json", "t3.json"}) at.push_back(writtenAt(dir + "/" + name));
    for (size_t i = 1; i < at.size(); ++i) {
        ASSERT_GT(at[i - 1], 0);
        EXPECT_NEAR(at[i] - at[i - 1], 2.0, 1.0) << "the wait before dump " << i;
    }
    // The program asked, and got nothing it could keep.
    EXPECT_FALSE(service->requestsTo("/api/QueryGameData/getGames").empty());
    std::printf("peak resident memory with 50 MB answers: %ld KB\n", run.peakKilobytes);
}

TEST(HostileServiceRunTest, AnswersOfMillionsOfEmptyObjectsAreRefused) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    // Within the bound of an answer's bytes, some five million values each.
    service->setHugeAnswers(16000000, /*emptyObjects=*/true);
    std::string dir = kqtest::makeTempDir("objects-run");
    std::string art = kqtest::artifactsDir("shell");
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir,
                                  "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                  "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                  "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 20\n"
                                  "shot " +
                                      art +
                                      "/shell-empty-objects.png\n"
                                      "tap \"我的\"\n"
                                      "tap \"赛事\"\n"
                                      "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 10\n"
                                      "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(service->requestsTo("/api/QueryGameData/getGames").empty());
    std::printf("peak resident memory with 16 MB answers of empty objects: %ld KB\n", run.peakKilobytes);
}

TEST(HostileServiceRunTest, ARedirectToAHostPlainHttpMayNotReachSendsNothingThere) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    // The games list moves, with its POST and the envelope's token, to an
    // address holding a blank on a host the rule refuses (an IPv4 address
    // mapped into IPv6 is not loopback by the rule) that is this service.
    std::string refused = "http://[::ffff:127.0.0.1]:" + std::to_string(service->port());
    service->setAnswer("/api/QueryGameData/getGames",
                       {307, "", "text/plain", 0, {{"Location", refused + "/api/Stolen/getGames?a b"}}});
    std::string dir = kqtest::makeTempDir("redirect-run");
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir,
                                  "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                  "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                  "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 10\n"
                                  "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(service->requestsTo("/api/QueryGameData/getGames").empty());
    EXPECT_TRUE(service->requestsTo("/Stolen").empty()) << "nothing was sent to the refused host";
}

TEST(HostileServiceRunTest, TheGamesListAppearsWhileSixStartUpRequestsHang) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    for (const char* path :
         {"/api/Config/getConfig", "/api/BaseData/getUsefullCityList", "/api/BaseData/getAllProCtiyCountys",
          "/api/my/getMyLatestVideo", "/api/my/getPlayerGamesDataReddot", "/api/my/getPlayerGamesReddot"}) {
        service->setAnswer(path, {200, "{\"code\":\"0\",\"data\":{}}", "application/json", 25});
    }
    std::string dir = kqtest::makeTempDir("hung-run");
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir,
                                  "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                  "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                  "expect \"雷霆\" WITHIN 10\n"
                                  "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(service->requestsTo("/api/Config/getConfig").size(), 1u) << "the hung requests were sent";
}
