// The program kelvo, headless, against the local service: a first launch
// whose guidance opens the registration; the phone typed digit by digit,
// an SMS code, a password and a sport, then "注册". The service receives
// the password encrypted with its key, the session and the user's record are
// stored, the push alias goes out, and the next launch starts logged in.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/e2e_account/AccountRunTest.h"

using platform::Json;

namespace {

class RegisterRunTest : public AccountRunTest {
protected:
    RegisterRunTest() : AccountRunTest("account-run") {}
};

TEST_F(RegisterRunTest, GuidanceRegisterWithPhoneCodePasswordAndSport) {
    std::string art = kqtest::artifactsDir("account");
    std::string script =
        "expect \"注册\" WITHIN 10\n"
        "tap \"注册\"\n"
        "expect \"手机号码\" WITHIN 10\n"
        "shot " +
        art +
        "/register.png\n"
        "tap \"手机号码\"\n";
    script += typeDigits("13800138000");
    script +=
        "expect \"138 0013 8000\"\n"
        // The code tap area over "发验证码", at the phone row's right end.
        "tap 276,127\n"
        // The countdown has begun ("60s重发" lasts a second, which a busy machine can miss).
        "expect \"s重发\" WITHIN 10\n"
        "tap \"验证码\"\n"
        "type \"123456\"\n"
        "tap \"密码 至少6位,包括字母和数字\"\n"
        "type \"abc123\"\n"
        "tap \"运动喜好\"\n"
        "expect \"完成\" WITHIN 10\n"
        "wait 0.7\n"
        "tap \"完成\"\n"
        "expect \"篮球\" WITHIN 10\n"
        "shot " +
        art +
        "/register-filled.png\n"
        "tap \"注册\"\n"
        "expect \"进入用户中心\" WITHIN 10\n"
        "shot " +
        art +
        "/register-done.png\n"
        "tap \"进入用户中心\"\n"
        "expect-not \"运动喜好\" WITHIN 10\n"
        "expect \"赛事\" WITHIN 10\n"
        "wait 1\n"
        "quit\n";
    auto first = run(script);
    ASSERT_EQ(first.status, 0) << first.output;

    auto codes = service->requestsTo("/api/Auth/getValidationCode");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(body(codes[0])["phone"], "13800138000");
    EXPECT_EQ(body(codes[0])["businessScenario"], "register");

    auto registrations = service->requestsTo("/api/Account/registerUser");
    ASSERT_EQ(registrations.size(), 1u);
    Json params = body(registrations[0]);
    EXPECT_EQ(params["phone"], "13800138000");
    EXPECT_EQ(params["validationCode"], "123456");
    EXPECT_EQ(params["favoriteSportType"], "basketball");
    ASSERT_TRUE(params["password"].is_string());
    EXPECT_EQ(service->decryptPassword(params["password"].get<std::string>()), "abc123");
    // The password never travels or lands in the clear.
    EXPECT_EQ(registrations[0].body.find("abc123"), std::string::npos);

    EXPECT_FALSE(service->requestsTo("/api/my/getUserInfo").empty());
    EXPECT_EQ(service->requestsTo("/api/my/getPlayerRecordIndex").size() >= 2, true);
    EXPECT_EQ(service->requestsTo("/api/Push/setAliasAndGroup").size(), 1u);

    Json defaults = stored("defaults.json");
    Json secure = stored("secure.json");
    EXPECT_EQ(platform::jsonText(defaults, "ISLOGINED"), "1");
    EXPECT_EQ(platform::jsonText(defaults, "USERID"), "90101") << "a new user";
    EXPECT_EQ(platform::jsonText(secure, "TOKEN"), "SAMPLETOKEN90101");
    ASSERT_TRUE(secure.contains("USERINFO"));
    EXPECT_EQ(secure["USERINFO"]["email"], "");  // nulls stored as ""
    EXPECT_EQ(secure["USERINFO"]["phone"], "13800138000") << "the phone registered";
    EXPECT_TRUE(defaults.contains("PHOTODATA"));
    for (const auto* file : {"defaults.json", "secure.json"}) {
        auto text = platform::readFile(platform::joinPath(dir, std::string("data/") + file)).value_or("");
        EXPECT_EQ(text.find("abc123"), std::string::npos) << file;
    }
    EXPECT_EQ(first.output.find("abc123"), std::string::npos);

    // The next launch starts with the session.
    service->clearRequests();
    auto second = run("expect \"赛事\" WITHIN 10\nexpect-not \"注册\"\nwait 1\nquit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    auto validations = service->requestsTo("/api/Auth/validateToken");
    ASSERT_EQ(validations.size(), 1u);
}

// The password shows in the clear while it is edited, yet it is a
// password: Ctrl+C and Ctrl+X leave the desktop's clipboard alone, as the
// keyboard's panel says by naming only the paste key.
TEST_F(RegisterRunTest, TheShownPasswordNeverReachesTheClipboard) {
    std::string script =
        "expect \"注册\" WITHIN 10\n"
        "tap \"注册\"\n"
        "expect \"手机号码\" WITHIN 10\n"
        "clipboard \"from elsewhere\"\n"
        "tap \"密码 至少6位,包括字母和数字\"\n"
        "type \"abc123\"\n"
        "expect \"abc123\"\n"
        "expect \"Ctrl+V 粘贴\" WITHIN 3\n"
        "expect-not \"Ctrl+C\"\n"
        "expect-not \"Ctrl+X\"\n"
        "key CTRL+C\n"
        "expect-clipboard \"from elsewhere\"\n"
        "key CTRL+X\n"
        "expect-clipboard \"from elsewhere\"\n"
        "expect \"abc123\"\n"
        // The phone field beside it still copies.
        "tap \"手机号码\"\n"
        "type \"1\"\n"
        "key CTRL+C\n"
        "expect-clipboard \"1\"\n"
        "quit\n";
    auto result = run(script);
    ASSERT_EQ(result.status, 0) << result.output;
}

}  // namespace
