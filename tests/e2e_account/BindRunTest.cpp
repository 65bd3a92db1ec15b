// The program kelvo, headless, against the local service: a first launch
// whose guidance opens the login screen, a QQ login through the social kit's
// stand-in (QQ installed and its account given in the program's settings)
// for an account the service does not know, the binding screen that
// follows (phone, SMS code, favourite sport), and the bound session: the
// service receives the account, the code and the phone without blanks, the
// session and the record are stored, and the application shows its tabs.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/e2e_account/AccountRunTest.h"

using platform::Json;

namespace {

class BindRunTest : public AccountRunTest {
protected:
    BindRunTest() : AccountRunTest("account-bind-run") {}

    void SetUp() override {
        AccountRunTest::SetUp();
        if (HasFatalFailure()) return;
        // The kit's stand-in: QQ is installed and signs in this account.
        auto text = platform::readFile(settings);
        ASSERT_TRUE(text);
        auto parsed = platform::jsonParse(*text);
        ASSERT_TRUE(parsed);
        Json values = *parsed;
        values["share.qqInstalled"] = true;
        values["share.account.qq"] = {{"openid", "QQ-OPENID-3344"},
                                      {"unionid", "QQ-UNION-5566"},
                                      {"profile_image_url", service->host() + "/static/img/avatar1.png"},
                                      {"userName", "QQ球迷"},
                                      {"accessToken", "QQ-ACCESS"}};
        ASSERT_TRUE(platform::writeFileAtomic(settings, values.dump()));
    }
};

TEST_F(BindRunTest, AnUnboundQQAccountIsBoundToAPhoneAndLogsIn) {
    // The service does not know the QQ account yet; binding answers the
    // integer code 0 with the token nested, as the real service does.
    service->setAnswer("/api/Auth/checkUserBindAccount", {200, R"({"code":0,"message":"成功","data":{"isBound":0}})"});
    service->setAnswer(
        "/api/Auth/associateUserWithAccount",
        {200, R"({"code":0,"message":"绑定成功","data":{"token":{"token":"SAMPLETOKEN90001","userId":"90001"}}})"});
    std::string art = kqtest::artifactsDir("account");
    std::string script =
        "expect \"登录\" WITHIN 10\n"
        "tap \"登录\"\n"
        "expect \"QQ登录\" WITHIN 10\n"
        // The QQ button above its caption.
        "tap 125,525\n"
        "expect \"绑定手机\" WITHIN 10\n"
        "expect \"运动喜好\"\n"
        "tap \"手机号码\"\n" +
        typeDigits("13800138000") +
        "expect \"138 0013 8000\"\n"
        "wait 0.6\n"
        // The code button at the phone row's right end (the form moved up).
        "tap 276,155\n"
        // The countdown has begun ("60s重发" lasts a second, which a busy machine can miss).
        "expect \"s重发\" WITHIN 10\n"
        "tap \"验证码\"\n" +
        typeDigits("5173") +
        "tap \"运动喜好\"\n"
        "expect \"完成\" WITHIN 10\n"
        "wait 0.6\n"
        // The row under the band ("足球"; the picker draws its rows).
        "tap 187,604\n"
        "wait 0.5\n"
        "tap \"完成\"\n"
        "expect-not \"完成\" WITHIN 10\n"
        "shot " +
        art +
        "/bind-filled.png\n"
        "tap \"绑定\"\n"
        "expect-not \"绑定手机\" WITHIN 10\n"
        "expect \"发现\" WITHIN 10\n"
        "wait 1\n"
        "shot " +
        art +
        "/bind-done.png\n"
        "quit\n";
    auto first = run(script);
    ASSERT_EQ(first.status, 0) << first.output;

    // The kit's account reached the service for the check, then the binding.
    auto checks = service->requestsTo("/api/Auth/checkUserBindAccount");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(body(checks[0]), (Json{{"account", "QQ-OPENID-3344"}, {"accountType", 1}}));
    auto codes = service->requestsTo("/api/Auth/getValidationCode");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(body(codes[0])["phone"], "13800138000");
    EXPECT_EQ(body(codes[0])["businessScenario"], "register");
    auto binds = service->requestsTo("/api/Auth/associateUserWithAccount");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(body(binds[0]), (Json{{"accountType", 1},
                                    {"account", "QQ-OPENID-3344"},
                                    {"validationCode", "5173"},
                                    {"favoriteType", "football"},
                                    {"phoneNum", "13800138000"},
                                    {"uid", "QQ-UNION-5566"}}));
    // The session from the nested token, then the user's record with it.
    auto infos = service->requestsTo("/api/my/getUserInfo");
    ASSERT_FALSE(infos.empty());
    auto envelope = platform::jsonParse(infos[0].body);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(platform::jsonText((*envelope)["head"], "accessToken"), "SAMPLETOKEN90001");

    Json defaults = stored("defaults.json");
    Json secure = stored("secure.json");
    EXPECT_EQ(platform::jsonText(defaults, "ISLOGINED"), "1");
    EXPECT_EQ(platform::jsonText(defaults, "USERID"), "90001");
    EXPECT_EQ(platform::jsonText(secure, "TOKEN"), "SAMPLETOKEN90001");
    EXPECT_TRUE(secure.contains("USERINFO"));
    // Neither the kit's access token nor the session token reached the log.
    EXPECT_EQ(first.output.find("QQ-ACCESS"), std::string::npos);
    EXPECT_EQ(first.output.find("SAMPLETOKEN90001"), std::string::npos);
}

}  // namespace
