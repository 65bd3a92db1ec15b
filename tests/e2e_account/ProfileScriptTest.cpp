// The profile screen in the running application, driven by automation
// scripts against the local service (headless host, real clock, network
// loader). Until the personal tab opens it, a test host stands where the
// tab will be: a screen with a "我的资料" button that pushes the profile
// from its slot. The user is logged in as the sample user.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class ProfileScriptTest : public kqtest::HostedAppTest {
protected:
    ProfileScriptTest() : HostedAppTest("account") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KQUtility::setToken("SAMPLETOKEN90001");
        KQUtility::setUseId("90001");
        KQUtility::setLogined("1");
        KQUtility::setUserInfo({{"userId", "90001"}, {"alias", "旧的昵称"}, {"sex", "1"}, {"birthday", ""}});
        account::registerScreens();
        // Where the personal tab will be: its button pushes the profile.
        showInNavigation(std::make_shared<kqtest::EntryHost>("我的资料", platform::Rect(100, 300, 175, 44),
                                                             [] { return KQShellScreens::myInfo()(); }));
    }

    void TearDown() override {
        HostedAppTest::TearDown();
        KQShellScreens::reset();
    }
};

TEST_F(ProfileScriptTest, RefreshBirthdayAndNickname) {
    // Opened: the record comes again from the service.
    ASSERT_TRUE(run("open", "tap \"我的资料\"\n"
                            "expect \"个人资料\" WITHIN 5\n"
                            "expect \"球迷小王\" WITHIN 5\n"
                            "expect \"13800000000\"\n"
                            "wait 0.6\n" +
                                shot("profile")));
    EXPECT_EQ(KQUtility::userInfo()["alias"], "球迷小王");

    // The birthday overlay confirmed as it opens: the stored day goes back.
    ASSERT_TRUE(run("birthday", "tap \"生日\"\n"
                                "expect \"完成\" WITHIN 3\n"
                                "wait 0.7\n" +
                                    shot("profile-birthday") +
                                    "tap \"完成\"\n"
                                    "wait 1\n"));
    auto updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["user"]["birthday"], "1995-06-18");
    EXPECT_EQ(updates[0]["user"]["alias"], "球迷小王");

    // The nickname on the one-line input, then back on the profile.
    std::string erase;
    for (int i = 0; i < 4; ++i) erase += "key BACKSPACE\n";
    ASSERT_TRUE(run("nickname", "tap \"昵称\"\n"
                                "expect-not \"个人资料\" WITHIN 3\n"
                                "wait 0.6\n" +
                                    erase +
                                    "type \"周末球友\"\n"
                                    "tap \"完成\"\n"
                                    "expect \"个人资料\" WITHIN 5\n"
                                    "expect \"周末球友\" WITHIN 3\n"
                                    "wait 0.6\n" +
                                    shot("profile-nickname")));
    updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1]["user"]["alias"], "周末球友");
    EXPECT_EQ(KQUtility::userInfo()["alias"], "周末球友");
}

TEST_F(ProfileScriptTest, ANicknameComposedInChineseIsCutToItsCapOnlyOnceCommitted) {
    ASSERT_TRUE(run("open", "tap \"我的资料\"\n"
                            "expect \"个人资料\" WITHIN 5\n"
                            "expect \"球迷小王\" WITHIN 5\n"
                            "wait 0.6\n"));
    // 99 units typed, then "球队" composed with a pinyin keyboard: the
    // composition runs past the nickname's 100 units until it is committed.
    std::string typed;
    for (int i = 0; i < 99; ++i) typed += "周";
    std::string erase;
    for (int i = 0; i < 4; ++i) erase += "key BACKSPACE\n";
    ASSERT_TRUE(run("composing", "tap \"昵称\"\n"
                                 "expect-not \"个人资料\" WITHIN 3\n"
                                 "wait 0.6\n" +
                                     erase + "type \"" + typed + "\"\n"
                                     "compose \"qiu dui\"\n"
                                     "compose \"球队\"\n"
                                     "expect \"周周球队\"\n" +
                                     shot("alias-composing") +
                                     "commit\n"
                                     "expect-not \"周球队\"\n"
                                     "expect \"周周球\"\n" +
                                     shot("alias-committed") +
                                     "tap \"完成\"\n"
                                     "expect \"个人资料\" WITHIN 5\n"));
    auto updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["user"]["alias"], typed + "球");
}

}  // namespace
