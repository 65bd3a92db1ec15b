// The program kelvo, headless, against the local service: a first launch
// whose guidance opens the login screen; the password recovered first (an
// SMS code, the code check, a new password, back at login), then a login by
// phone and password. The service receives the phone without blanks and
// the password encrypted with its key; the session and the user's record
// are stored; a record whose sport is "other" brings up the chooser, after
// which the discovery tab shows. The next launch starts logged in.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/e2e_account/AccountRunTest.h"

using platform::Json;

namespace {

// The tab bar item showing `title` is the selected one in a view-tree dump.
bool tabSelected(const Json& node, const std::string& title) {
    if (platform::jsonText(node, "class").find("KQTabBarItem") != std::string::npos &&
        platform::jsonText(node, "text") == title) {
        return node.value("selected", false);
    }
    for (const char* key : {"windows", "children"}) {
        if (!node.contains(key)) continue;
        for (const auto& child : node[key]) {
            if (tabSelected(child, title)) return true;
        }
    }
    return false;
}

class LoginRunTest : public AccountRunTest {
protected:
    LoginRunTest() : AccountRunTest("account-login-run") {}
};

TEST_F(LoginRunTest, GuidanceRecoveryThenLoginWithTheChooserThenDiscovery) {
    // The user's record names no ball sport.
    std::string record = R"({"code":"0","message":"","data":{"userId":"90001","alias":"球迷小王",)"
                         R"("phone":"13800000000","photoUrl":"","sex":"1","email":null,"favoriteSportType":"other"}})";
    service->setAnswer("/api/my/getUserInfo", {200, record});
    std::string art = kqtest::artifactsDir("account");
    std::string treeFile = platform::joinPath(art, "login-discovery.json");
    std::string script =
        "expect \"登录\" WITHIN 10\n"
        "tap \"登录\"\n"
        "expect \"忘记密码?\" WITHIN 10\n"
        // Recovery, first step: the phone field has the focus.
        "tap \"忘记密码?\"\n"
        "expect \"下一步\" WITHIN 10\n" +
        typeDigits("13800138000") +
        "expect \"138 0013 8000\"\n"
        // The code tap area at the phone row's right end.
        "tap 276,188\n"
        // The countdown has begun ("60s重发" lasts a second, which a busy machine can miss).
        "expect \"s重发\" WITHIN 10\n"
        "tap \"验证码\"\n"
        "type \"2468\"\n"
        "shot " +
        art +
        "/recovery.png\n"
        "tap \"下一步\"\n"
        "expect \"再次输入密码\" WITHIN 10\n"
        "type \"newpw1\"\n"
        "tap \"再次输入密码\"\n"
        "type \"newpw1\"\n"
        "tap \"确定\"\n"
        "expect-not \"再次输入密码\" WITHIN 10\n"
        "expect \"忘记密码?\" WITHIN 10\n"
        // The login.
        "tap \"手机号码\"\n" +
        typeDigits("13800138000") +
        "tap \"密码\"\n"
        "type \"newpw1\"\n"
        "shot " +
        art +
        "/login-filled.png\n"
        "tap \"登 录\"\n"
        "expect \"请选择您的运动喜好\" WITHIN 10\n"
        "shot " +
        art +
        "/favorite-sport.png\n"
        // The football button.
        "tap 187,412\n"
        "tap \"确定\"\n"
        "expect-not \"请选择您的运动喜好\" WITHIN 10\n"
        "wait 1\n"
        "dump " +
        treeFile +
        "\n"
        "shot " +
        art +
        "/login-done.png\n"
        "quit\n";
    auto first = run(script);
    ASSERT_EQ(first.status, 0) << first.output;

    // Recovery.
    auto codes = service->requestsTo("/api/Auth/getValidationCode");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(body(codes[0])["phone"], "13800138000");
    EXPECT_EQ(body(codes[0])["businessScenario"], "resetPassword");
    auto checks = service->requestsTo("/api/Auth/validateCode");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(body(checks[0]),
              (Json{{"businessScenario", "resetPassword"}, {"phone", "13800138000"}, {"code", "2468"}}));
    auto resets = service->requestsTo("/api/Auth/findBackPwd");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(body(resets[0])["validatePhoneToken"], "PHONETOKEN7788");
    EXPECT_EQ(service->decryptPassword(body(resets[0])["newPwd"].get<std::string>()), "newpw1");

    // The login: the phone without blanks, the password as typed under the key.
    auto logins = service->requestsTo("/api/Auth/loginUser");
    ASSERT_EQ(logins.size(), 1u);
    Json params = body(logins[0]);
    EXPECT_EQ(params["phone"], "13800138000");
    EXPECT_EQ(params["deviceType"], "iPhone");
    EXPECT_EQ(service->decryptPassword(params["password"].get<std::string>()), "newpw1");
    EXPECT_EQ(logins[0].body.find("newpw1"), std::string::npos);

    // The session was written before the record was asked for: the request
    // carries the new token and user id.
    auto infos = service->requestsTo("/api/my/getUserInfo");
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(body(infos[0])["accountId"], "90001");
    EXPECT_EQ(platform::jsonText(body(infos[0], "head"), "accessToken"), "SAMPLETOKEN90001");
    EXPECT_EQ(service->requestsTo("/api/Push/setAliasAndGroup").size(), 1u);
    // The chooser saved the sport with the rest of the record.
    auto updates = service->requestsTo("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(body(updates[0])["user"]["favoriteSportType"], "football");
    EXPECT_EQ(body(updates[0])["user"]["alias"], "球迷小王");

    Json defaults = stored("defaults.json");
    Json secure = stored("secure.json");
    EXPECT_EQ(platform::jsonText(defaults, "ISLOGINED"), "1");
    EXPECT_EQ(platform::jsonText(defaults, "USERID"), "90001");
    EXPECT_EQ(platform::jsonText(secure, "TOKEN"), "SAMPLETOKEN90001");
    ASSERT_TRUE(secure.contains("USERINFO"));
    EXPECT_EQ(secure["USERINFO"]["email"], "");  // nulls stored as ""
    EXPECT_EQ(secure["USERINFO"]["favoriteSportType"], "football");
    for (const char* file : {"defaults.json", "secure.json"}) {
        auto text = platform::readFile(platform::joinPath(dir, std::string("data/") + file)).value_or("");
        EXPECT_EQ(text.find("newpw1"), std::string::npos) << file;
    }
    EXPECT_EQ(first.output.find("newpw1"), std::string::npos);

    auto tree = platform::readFile(treeFile);
    ASSERT_TRUE(tree);
    auto parsed = platform::jsonParse(*tree);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(tabSelected(*parsed, "发现"));
    EXPECT_FALSE(tabSelected(*parsed, "赛事"));

    // The next launch starts with the session.
    service->clearRequests();
    auto second = run("expect \"赛事\" WITHIN 10\nexpect-not \"登录\"\nwait 1\nquit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(service->requestsTo("/api/Auth/validateToken").size(), 1u);
}

// A refused login whose message is 100,000 characters without a break: the
// alert shows its first 500 and "…" at once (laying out the whole text held
// the program for over a minute). The run logs at the debug level, which
// repeats each script step: the password typed into its field shows only as
// its length.
TEST_F(LoginRunTest, ALongRefusalIsCutAndTheTypedPasswordIsNeverRepeated) {
    const std::string message = "密码错误" + std::string(100000, 'x');
    Json refusal = {{"code", "1"}, {"message", message}};
    service->setAnswer("/api/Auth/loginUser", {200, refusal.dump()});
    std::string art = kqtest::artifactsDir("account");
    std::string treeFile = platform::joinPath(dir, "refusal.json");
    std::string script =
        "expect \"登录\" WITHIN 10\n"
        "tap \"登录\"\n"
        "expect \"忘记密码?\" WITHIN 10\n"
        "tap \"手机号码\"\n" +
        typeDigits("13800138000") +
        "tap \"密码\"\n"
        "type \"s3cret-pw\"\n"
        "tap \"登 录\"\n"
        "expect \"xxxxxxxxxx…\" WITHIN 10\n"
        "wait 0.5\n"
        "dump " +
        treeFile +
        "\n"
        "shot " +
        art +
        "/login-long-refusal.png\n"
        "tap \"确定\"\n"
        "expect-not \"xxxxxxxxxx…\" WITHIN 10\n"
        "expect \"忘记密码?\"\n"
        "quit\n";
    setenv("KQ_LOG", "debug", 1);
    auto result = run(script);
    unsetenv("KQ_LOG");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(service->requestsTo("/api/Auth/loginUser").size(), 1u);

    // The alert's text, as the dump gives it: the first 500 characters.
    auto tree = platform::readFile(treeFile).value_or("");
    const std::string shown = "密码错误" + std::string(496, 'x') + "…";
    EXPECT_NE(tree.find("\"" + shown + "\""), std::string::npos);
    EXPECT_EQ(tree.find(std::string(497, 'x')), std::string::npos);

    // The steps were repeated, the password's only by its length.
    EXPECT_NE(result.output.find("type \"1\""), std::string::npos) << "the phone's digits are no secret";
    EXPECT_NE(result.output.find("type (9 characters into a secure field)"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("s3cret-pw"), std::string::npos);
}

// A phone number copied elsewhere on the desktop pasted into the phone field
// (Ctrl+V); the password field takes the tap right after it; the service
// receives the number.
TEST_F(LoginRunTest, APhoneNumberPastedFromTheDesktopLogsIn) {
    std::string art = kqtest::artifactsDir("account");
    std::string script =
        "expect \"登录\" WITHIN 5\n"
        "tap \"登录\"\n"
        "expect \"忘记密码?\" WITHIN 5\n"
        "clipboard \"13800138000\"\n"
        "tap \"手机号码\"\n"
        "key CTRL+V\n"
        "expect \"13800138000\"\n"
        "tap \"密码\"\n"
        "type \"samplepw1\"\n"
        // Copying from the password field leaves the clipboard alone.
        "key CTRL+C\n"
        "expect-clipboard \"13800138000\"\n"
        "shot " +
        art +
        "/login-pasted.png\n"
        "tap \"登 录\"\n"
        "expect-not \"忘记密码?\" WITHIN 5\n"
        "quit\n";
    auto result = run(script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto logins = service->requestsTo("/api/Auth/loginUser");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(body(logins[0])["phone"], "13800138000");
    EXPECT_EQ(service->decryptPassword(body(logins[0])["password"].get<std::string>()), "samplepw1");
}

}  // namespace
