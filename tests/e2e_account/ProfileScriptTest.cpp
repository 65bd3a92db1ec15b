// The profile screen in the running application, driven by automation
// scripts against the local service (headless host, real clock, network
// loader). Until the personal tab opens it, a test host stands where the
// tab will be: a screen with a "我的资料" button that pushes the profile
// from its slot. The user is logged in as the sample user.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/kits/ImagePicker.h"
#include "platform/render/ImageEncode.h"
#include "platform/ui/Image.h"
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
    ASSERT_TRUE(run("open",
                    "tap \"我的资料\"\n"
                    "expect \"个人资料\" WITHIN 10\n"
                    "expect \"球迷小王\" WITHIN 10\n"
                    "expect \"13800000000\"\n" +
                        shot("profile")));
    EXPECT_EQ(KQUtility::userInfo()["alias"], "球迷小王");

    // The birthday overlay confirmed as it opens: the stored day goes back.
    ASSERT_TRUE(run("birthday",
                    "tap \"生日\"\n"
                    "expect \"完成\" WITHIN 10\n" +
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
    ASSERT_TRUE(run("nickname",
                    "tap \"昵称\"\n"
                    "expect-not \"个人资料\" WITHIN 10\n" +
                        erase +
                        "type \"周末球友\"\n"
                        "tap \"完成\"\n"
                        "expect \"个人资料\" WITHIN 10\n"
                        "expect \"周末球友\" WITHIN 10\n" +
                        shot("profile-nickname")));
    updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1]["user"]["alias"], "周末球友");
    EXPECT_EQ(KQUtility::userInfo()["alias"], "周末球友");
}

// A photo file of 2 GB in the library: the picker refuses it by its size
// before reading it (reading it whole ended the program), the profile says
// the picture cannot be read and nothing is uploaded; a file of pixels too
// many for its size is refused by its header the same way.
TEST_F(ProfileScriptTest, AHugePhotoFileIsRefusedWithoutReadingIt) {
    std::string folder = kqtest::makeTempDir("profile-huge-photos");
    auto small = platform::encodePNG(*platform::Image::withColor(platform::Color::rgb(0, 128, 0), {4, 4}));
    ASSERT_TRUE(small);
    std::string png(small->begin(), small->end());
    {
        int fd = ::open((folder + "/huge.png").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, png.data(), png.size(), 0), static_cast<ssize_t>(png.size()));
        ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
        ::close(fd);
    }
    // 16000 x 16000 pixels announced by a file of a few bytes.
    std::string pixels = png;
    const char side[4] = {0, 0, 0x3e, static_cast<char>(0x80)};
    pixels.replace(16, 4, side, 4);
    pixels.replace(20, 4, side, 4);
    ASSERT_TRUE(platform::writeFileAtomic(folder + "/pixels.png", pixels));
    platform::Settings::shared().set("imagePicker.folder", folder);
    platform::ImagePicker::setShared(std::make_shared<platform::LocalImagePicker>());

    ASSERT_TRUE(run("open",
                    "tap \"我的资料\"\n"
                    "expect \"个人资料\" WITHIN 10\n"));
    for (const char* file : {"huge.png", "pixels.png"}) {
        SCOPED_TRACE(file);
        platform::Settings::shared().set("imagePicker.choice", file);
        ASSERT_TRUE(run(std::string("pick-") + file,
                        "tap \"头像\"\n"
                        "expect \"从手机相册选择\" WITHIN 10\n"
                        "wait 0.5\n"
                        "tap \"从手机相册选择\"\n"
                        "expect \"图片无法读取\" WITHIN 10\n" +
                            shot("profile-photo-refused") + "expect-not \"图片无法读取\" WITHIN 10\n"));
    }
    EXPECT_TRUE(bodies("/api/my/setUserPhoto").empty());
    platform::Settings::shared().set("imagePicker.folder", nullptr);
    platform::Settings::shared().set("imagePicker.choice", nullptr);
    platform::ImagePicker::setShared(nullptr);
}

TEST_F(ProfileScriptTest, ANicknameComposedInChineseIsCutToItsCapOnlyOnceCommitted) {
    ASSERT_TRUE(run("open",
                    "tap \"我的资料\"\n"
                    "expect \"个人资料\" WITHIN 10\n"
                    "expect \"球迷小王\" WITHIN 10\n"));
    // 99 units typed, then "球队" composed with a pinyin keyboard: the
    // composition runs past the nickname's 100 units until it is committed.
    std::string typed;
    for (int i = 0; i < 99; ++i) typed += "周";
    std::string erase;
    for (int i = 0; i < 4; ++i) erase += "key BACKSPACE\n";
    ASSERT_TRUE(run("composing",
                    "tap \"昵称\"\n"
                    "expect-not \"个人资料\" WITHIN 10\n" +
                        erase + "type \"" + typed +
                        "\"\n"
                        "compose \"qiu dui\"\n"
                        "compose \"球队\"\n"
                        "expect \"周周球队\"\n" +
                        shot("alias-composing") +
                        "commit\n"
                        "expect-not \"周球队\"\n"
                        "expect \"周周球\"\n" +
                        shot("alias-committed") +
                        "tap \"完成\"\n"
                        "expect \"个人资料\" WITHIN 10\n"));
    auto updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["user"]["alias"], typed + "球");
}

}  // namespace
