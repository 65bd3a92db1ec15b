// The program kelvo, headless, on a phone whose storage is nearly full (the
// file systems report 150 MB free): the foundation's space check refuses the
// download of a finished game's full playback with its toast, which the
// start-up installed. The path is a person's: the guidance, the finished
// games, a game with a playback, "全场回放", the player's download button.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Files.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(FullDiskRunTest, TheDownloadOfAReplayShowsTheFoundationsNoSpaceToast) {
    auto service = kqtest::startService(true);  // with the sample video the player plays
    ASSERT_TRUE(service);
    std::string dir = kqtest::makeTempDir("full-disk");
    std::string art = kqtest::artifactsDir("shell");
    // The first finished basketball game (火箭 55 : 61 雷霆) has a playback;
    // the play button over "全场回放" opens it in landscape, where the
    // download button is at the bottom right once the control bars are in.
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"已结束\" WITHIN 10\n"
        "tap \"已结束\"\n"
        "expect \"55\" WITHIN 10\n"
        "tap \"55\"\n"
        "expect \"全场回放\" WITHIN 10\n"
        "tap 187,146\n"
        "expect \"相关视频\" WITHIN 10\n"
        "wait 1\n"  // the video's first picture, which the shot below shows
        "tap 637,350\n"
        "expect \"存储空间不足\" WITHIN 10\n"
        "shot " +
        art +
        "/shell-no-space-toast.png\n"
        "expect-not \"存储空间不足\" WITHIN 10\n"
        "expect-not \"手机号码\"\n"
        "quit\n";
    ASSERT_EQ(::setenv("LD_PRELOAD", KQ_FULL_DISK_LIBRARY, 1), 0);
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script);
    ::unsetenv("LD_PRELOAD");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(platform::fileExists(art + "/shell-no-space-toast.png"));
}

}  // namespace
