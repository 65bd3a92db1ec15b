// The program kelvo, headless, against the local service, signed in: the
// team's details ("球队资料", at the end of the teams tab's list) opened in
// the form, a tap in the 球队简介 box takes the keyboard though the form's
// background ends editing on a tap, the brief typed past what the box shows
// and saved: the service receives it.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/ui/Text.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class BriefRunTest : public kqtest::ProgramTest {
protected:
    BriefRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "team_management") {}
    // The sample user's session, past the first start's guidance.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        prepare(name);
        Json defaults = {
            {"launchedApp", "launchedApp"}, {"ISLOGINED", "1"}, {"USERID", "90001"}, {"FAVORITESPORT", "basketball"}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/secure.json", Json{{"TOKEN", "SAMPLETOKEN90001"}}.dump()));
        return runProgram(script);
    }
};

TEST_F(BriefRunTest, TheBriefIsTypedInItsBoxAndSaved) {
    // 208 characters: more than the box's four lines show, and past the 200
    // the brief keeps.
    std::string more;
    for (int i = 0; i < 16; ++i) more += "周六下午在滨江体育馆训练，";
    const std::string script =
        "expect \"赛事\" WITHIN 10\n"
        "tap \"球队\"\n"
        // The team's name and its list's sections come with one answer.
        "expect \"星光雷霆篮球队\" WITHIN 10\n"
        "drag 187,600 187,80 0.3\n"
        "drag 187,600 187,80 0.3\n"
        "drag 187,600 187,80 0.3\n"
        // The list slows to a stop (nothing to ask) before the tap.
        "wait 1\n"
        "tap \"球队资料\"\n"
        "expect \"保存\" WITHIN 10\n"
        "expect \"球队简介\"\n" +
        shot("brief-before") +
        // The box: 64 bar + five rows (290) + 49.5, 80 high.
        "tap 187,430\n"
        "expect \"请用电脑键盘输入\" WITHIN 10\n"
        "type \"" +
        more +
        "\"\n"
        "expect \"还可输入0字\" WITHIN 10\n"
        // The form's move up for the keyboard (a quarter of a second, no
        // text to ask) ends before the picture.
        "wait 0.5\n" +
        shot("brief-typed") +
        "tap \"保存\"\n"
        "expect \"保存成功\" WITHIN 10\n"
        "expect-not \"请用电脑键盘输入\"\n"
        // And its move back down as the keyboard goes.
        "wait 0.3\n" +
        shot("brief-saved") + "quit\n";
    auto result = run("brief", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto saved = bodies("/api/GameCommand/updateTeamInfo");
    ASSERT_EQ(saved.size(), 1u);
    const std::string brief = saved[0].value("teamBrief", "");
    EXPECT_EQ(platform::utf8Length(brief), 200u) << brief;
    EXPECT_NE(brief.find("周六下午在滨江体育馆训练"), std::string::npos) << brief;
}

}  // namespace
