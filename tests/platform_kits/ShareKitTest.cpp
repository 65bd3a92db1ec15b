/*
 * Drives LocalShareKit through its public calls and checks what it leaves behind: the call log,
 * the files in an outbox directory, the notices shown and the answers given to callbacks. Settings
 * decide the outcome, namely which applications count as installed, what the share target answers
 * and which account a login yields. Answers are not given inside the call; they arrive once the
 * main run loop is advanced, so each share or login is followed by advance(0) before its result is
 * read. The fixture resets settings and notices and makes a new kit and outbox for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/KitNotice.h"
#include "platform/kits/SettingsKeys.h"
#include "platform/kits/ShareKit.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Holds the kit under test and its outbox directory, with helpers that share to one platform and
// count the files written.
class ShareKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are cleared before the outbox directory is set, since the other order would
        // wipe it. Notices are shared by all kits, so a new kit alone would not empty them.
        kqtest::resetState();
        Settings::shared().clear();
        KitNotice::clearShown();
        outbox = kqtest::makeTempDir("outbox");
        Settings::shared().set(keys::kShareOutboxDir, outbox);
        kit = std::make_shared<LocalShareKit>();
    }
    void TearDown() override { Settings::shared().clear(); }

    // Posts to one platform and returns the answer, or nothing if none came, which is why callers
    // assert on the result first. The callback writes to a local variable by reference, so the
    // loop has to run before this method returns.
    std::optional<ShareResponse> share(const std::string& platform) {
        std::optional<ShareResponse> got;
        kit->postSNSWithTypes({platform}, "", std::any(1), "", "", std::any(2),
                              [&](const ShareResponse& r) { got = r; });
        EXPECT_FALSE(got) << "the answer comes later";
        RunLoop::main().advance(0);
        return got;
    }
    // Counts only regular files directly in the outbox; adding the bool adds 0 or 1 for each
    // entry.
    size_t outboxFiles() {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(outbox)) n += e.is_regular_file();
        return n;
    }

    std::string outbox;
    std::shared_ptr<LocalShareKit> kit;
};

TEST_F(ShareKitTest, StartUpCallsAreRecordedWithTheirValues) {
    kit->setAppKey("57b67a3901785d20878bf2a0");
    kit->setSupportedInterfaceOrientations(ShareKit::kOrientationLandscape);
    kit->openLog(false);
    kit->setWXAppId("wx440a4eed904c5d6b", "secret", "http://share/");
    kit->setQQWithAppId("1105123456", "aB3vE8hH5xE0zP9y", "http://share/");
    kit->openNewSinaSSOWithRedirectURL("http://sina/cb");
    // The whole list is compared, so the order of the calls counts, and an extra or repeated entry
    // fails as well.
    EXPECT_EQ(kit->log().names(),
              (std::vector<std::string>{"setAppKey", "setSupportedInterfaceOrientations", "openLog", "setWXAppId",
                                        "setQQWithAppId", "openNewSinaSSOWithRedirectURL"}));
    EXPECT_EQ(kit->log().last("setWXAppId")["appSecret"], "secret");
    EXPECT_EQ(kit->log().last("setQQWithAppId")["url"], "http://share/");
    EXPECT_EQ(kit->supportedInterfaceOrientations(), 24);
}

TEST_F(ShareKitTest, OpenURLIsHandledOnlyForTheConfiguredPlatforms) {
    kit->setWXAppId("wx440a4eed904c5d6b", "s", "u");
    kit->setQQWithAppId("1105123456", "k", "u");
    kit->openNewSinaSSOWithRedirectURL("http://www.kelvo.example/sina/callback");
    // Each configured platform has its own form of address: the WeChat id as the scheme, tencent
    // plus the decimal QQ id, QQ plus the same id in hexadecimal, and the Sina redirect address
    // with a query added. An id of the right shape that was never configured is refused.
    const std::pair<std::string, bool> cases[] = {
        {"wx440a4eed904c5d6b://oauth?code=1", true},
        {"tencent1105123456://qzapp/mqzone/0", true},
        {"QQ41DED880://response_from_qq?source=qq", true},  // 1105123456 in hexadecimal
        {"http://www.kelvo.example/sina/callback?code=2", true},
        {"wx0000000000000000://oauth", false},
        {"kelvo://open", false},
        {"", false},
    };
    for (const auto& [url, handled] : cases) EXPECT_EQ(kit->handleOpenURL(url), handled) << url;
    // Refused addresses are logged too, so the count is all seven cases and not just the four
    // handled ones.
    EXPECT_EQ(kit->log().count("handleOpenURL"), std::size(cases));
}

TEST_F(ShareKitTest, ShareToAMissingApplicationIsAnsweredNotInstalledWithANotice) {
    kit->shareContent().wechatSession = {"http://l?id=1&channel=wc_friend", "标题", "正文", 4};
    // No installed setting has been made, so WeChat counts as missing. The answer still arrives
    // through the callback, and nothing is written.
    auto r = share(ShareKit::kWechatSession);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->responseCode, ShareKit::kResponseNotInstalled);
    EXPECT_EQ(r->responseType, ShareKit::kResponseTypeShare);
    EXPECT_EQ(outboxFiles(), 0u);
    ASSERT_EQ(KitNotice::shown().size(), 1u);
    EXPECT_NE(KitNotice::shown()[0].find("微信"), std::string::npos);

    auto q = share(ShareKit::kQzone);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->responseCode, ShareKit::kResponseNotInstalled);

    // Index 0 is the WeChat share; the Qzone share above was logged after it.
    auto rec = kit->log().calls("postSNSWithTypes")[0].args;
    EXPECT_EQ(rec["platforms"], Json::array({"wxsession"}));
    EXPECT_EQ(rec["platformData"]["wxsession"]["url"], "http://l?id=1&channel=wc_friend");
    EXPECT_EQ(rec["platformData"]["wxsession"]["messageType"], 4);
    EXPECT_EQ(rec["hasImage"], true);
}

TEST_F(ShareKitTest, ShareToAnInstalledApplicationGoesToTheOutboxAndTakesItsAnswer) {
    Settings::shared().set(keys::kShareQQInstalled, true);
    kit->shareContent().qq = {"http://l&channel=qq_friend", "QQ标题", "QQ正文", 0};
    auto r = share(ShareKit::kQQ);
    ASSERT_TRUE(r);
    // The outbox file is written even though the answer is a cancel: the configured answer decides
    // only the response code.
    EXPECT_EQ(r->responseCode, ShareKit::kResponseCancel) << "by default nobody shares anything";
    EXPECT_EQ(outboxFiles(), 1u);

    Settings::shared().set(keys::kShareTargetAnswer, 200);
    r = share(ShareKit::kQQ);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->responseCode, ShareKit::kResponseSuccess);
    EXPECT_EQ(outboxFiles(), 2u);
    // File names carry a four-digit running number and the platform, so the second share to QQ is
    // 0002-qq.json.
    auto text = readFile(outbox + "/0002-qq.json");
    ASSERT_TRUE(text);
    auto json = jsonParse(*text);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["title"], "QQ标题");
    // Each share says where it went, whatever the target answered.
    EXPECT_EQ(KitNotice::shown(),
              (std::vector<std::string>{"分享到QQ好友（桌面上存为文件）", "分享到QQ好友（桌面上存为文件）"}));

    // An outbox that cannot be made: the share fails, and the notice says so.
    ASSERT_TRUE(writeFileAtomic(outbox + "/taken", "a file"));
    // "taken" is a regular file, so no directory can be created beneath it. The same kit picks up
    // the new path, which shows that the setting is read at each share and not kept from
    // construction.
    Settings::shared().set(keys::kShareOutboxDir, outbox + "/taken/outbox");
    KitNotice::clearShown();
    r = share(ShareKit::kQQ);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->responseCode, ShareKit::kResponseFailed);
    EXPECT_EQ(KitNotice::shown(), std::vector<std::string>{"分享到QQ好友失败"});
}

TEST_F(ShareKitTest, SinaShareAnswersItsListenerWithResponseType4) {
    // Keeps every answer instead of the last one, so the size check below also catches a listener
    // that is told twice.
    struct L : ShareUIListener {
        std::vector<ShareResponse> got;
        void didFinishGetUMSocialDataInViewController(const ShareResponse& r) override { got.push_back(r); }
    };
    auto l = std::make_shared<L>();
    Settings::shared().set(keys::kShareTargetAnswer, 200);
    // No installed setting is made for Sina, yet the share goes through and takes the configured
    // answer.
    kit->sinaShare("新浪正文", {}, std::any(1), l);
    RunLoop::main().advance(0);
    ASSERT_EQ(l->got.size(), 1u);
    EXPECT_EQ(l->got[0].responseType, 4);
    EXPECT_EQ(l->got[0].responseCode, 200);
    EXPECT_EQ(kit->log().last("sinaShare")["text"], "新浪正文");
    EXPECT_EQ(KitNotice::shown(), std::vector<std::string>{"分享到新浪微博（桌面上存为文件）"});
}

TEST_F(ShareKitTest, LoginGivesTheSettingsAccountOnlyWhenTheApplicationIsThere) {
    Json account = {{"openid", "OPEN1"}, {"unionid", "UNION1"}, {"profile_image_url", "http://img/1.png"}};
    Settings::shared().set(keys::kShareAccountQQ, account);
    struct Case {
        bool installed;
        bool hasAccount;
        int code;
    };
    // The first case has an account but no application, and must report the missing application:
    // the installed check comes before the account. With the application there but no account, the
    // login counts as cancelled.
    const Case cases[] = {
        {false, true, ShareKit::kResponseNotInstalled},
        {true, false, ShareKit::kResponseCancel},
        {true, true, ShareKit::kResponseSuccess},
    };
    for (const auto& c : cases) {
        // A new kit for each case, so an account kept by an earlier login can't make a later case
        // pass.
        kit = std::make_shared<LocalShareKit>();
        Settings::shared().set(keys::kShareQQInstalled, c.installed);
        // A null value counts as unset, so this removes the account left by the case before.
        Settings::shared().set(keys::kShareAccountQQ, c.hasAccount ? account : Json(nullptr));
        std::optional<ShareResponse> got;
        kit->login(ShareKit::kQQ, std::any(1), true, [&](const ShareResponse& r) { got = r; });
        RunLoop::main().advance(0);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->responseCode, c.code);
        // The kit holds an account only after a successful login.
        EXPECT_EQ(kit->account(ShareKit::kQQ).has_value(), c.code == ShareKit::kResponseSuccess);

        std::optional<ShareResponse> info;
        // User info depends on that login: without it the answer is some code other than success,
        // with null data.
        kit->getUserInfo(ShareKit::kQQ, [&](const ShareResponse& r) { info = r; });
        RunLoop::main().advance(0);
        ASSERT_TRUE(info);
        if (c.code == ShareKit::kResponseSuccess) {
            EXPECT_EQ(kit->account(ShareKit::kQQ)->unionId, "UNION1");
            EXPECT_EQ(info->data["openid"], "OPEN1");
            EXPECT_EQ(info->data["profile_image_url"], "http://img/1.png");
        } else {
            EXPECT_NE(info->responseCode, ShareKit::kResponseSuccess);
            EXPECT_TRUE(info->data.is_null());
        }
    }
}

TEST_F(ShareKitTest, InstalledChecksFollowTheSettings) {
    EXPECT_FALSE(kit->isWXAppInstalled());
    EXPECT_FALSE(kit->isQQInstalled());
    Settings::shared().set(keys::kShareWechatInstalled, true);
    // Only WeChat is switched on, so the QQ check must stay false. The kit already exists, so the
    // setting is read at the call.
    EXPECT_TRUE(kit->isWXAppInstalled());
    EXPECT_FALSE(kit->isQQInstalled());
}

}  // namespace
