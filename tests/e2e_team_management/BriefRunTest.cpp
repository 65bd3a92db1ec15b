// The program kelvo, headless, against the local service, signed in: the
// team's details ("球队资料", at the end of the teams tab's list) opened in
// the form, a tap in the 球队简介 box takes the keyboard though the form's
// background ends editing on a tap, the brief typed past what the box shows
// and saved: the service receives it. A typo in the middle of a brief is
// mended where it stands: a tap puts the caret after it, Shift+Left selects
// it and the right character is typed over it.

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

// From the start to the team's details ("球队资料", at the end of the teams
// tab's list) in the form.
constexpr const char* kToTheForm =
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
    "expect \"保存\" WITHIN 10\n";

// In the right half of "管", the tenth character of the brief typed alone in
// the box (its text starts at x 24, 14 points a character; its first line at
// y 344 while the form is up for the keyboard): the caret goes after it.
constexpr const char* kTypoTap = "160,352";

class BriefRunTest : public kqtest::ProgramTest {
protected:
    BriefRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "team_management") {}
    // The sample user's session, past the first start's guidance.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        prepareSignedIn(name);
        return runProgram(script);
    }
};

TEST_F(BriefRunTest, TheBriefIsTypedInItsBoxAndSaved) {
    // 208 characters: more than the box's four lines show, and past the 200
    // the brief keeps.
    std::string more;
    for (int i = 0; i < 16; ++i) more += "周六下午在滨江体育馆训练，";
    const std::string script = std::string(kToTheForm) + "expect \"球队简介\"\n" + shot("brief-before") +
                               // The box: 64 bar + five rows (290) + 49.5, 80 high.
                               "tap 187,430\n"
                               "expect \"请用电脑键盘输入\" WITHIN 10\n"
                               "type \"" +
                               more +
                               "\"\n"
                               "expect \"还可输入0字\" WITHIN 10\n"
                               // The box's scroll indicator, shown as the typing scrolled it, goes
                               // half a second after (a timer); the picture itself waits for the
                               // form's move up for the keyboard.
                               "wait 0.5\n" +
                               shot("brief-typed") +
                               "tap \"保存\"\n"
                               "expect \"保存成功\" WITHIN 10\n"
                               "expect-not \"请用电脑键盘输入\"\n" +
                               // The picture waits for the form's move back down as the keyboard goes.
                               shot("brief-saved") + "quit\n";
    auto result = run("brief", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto saved = bodies("/api/GameCommand/updateTeamInfo");
    ASSERT_EQ(saved.size(), 1u);
    const std::string brief = saved[0].value("teamBrief", "");
    EXPECT_EQ(platform::utf8Length(brief), 200u) << brief;
    EXPECT_NE(brief.find("周六下午在滨江体育馆训练"), std::string::npos) << brief;
}

TEST_F(BriefRunTest, ATypoInTheMiddleOfTheBriefIsMendedWhereItStands) {
    // The team's brief (one line without a break) selected with End and
    // Shift+Home and typed over with a typo ("管" for "馆"); the caret tapped
    // in after the typo, Shift+Left selects it and the right character is
    // typed over it; End and a full stop: the service receives the mended
    // brief.
    const std::string script = std::string(kToTheForm) +
                               "tap 187,430\n"
                               "expect \"请用电脑键盘输入\" WITHIN 10\n"
                               // The box refuses the edit menu: the panel names no edit key.
                               "expect-not \"粘贴\"\n"
                               "key END\n"
                               "key SHIFT+HOME\n"
                               "type \"周六下午在滨江体育管训练\"\n"
                               "expect \"还可输入188字\" WITHIN 10\n"
                               // The form has moved up for the keyboard.
                               "wait 1\n"
                               "tap " +
                               kTypoTap +
                               "\n"
                               "key SHIFT+LEFT\n" +
                               shot("brief-typo-selected") +
                               "type \"馆\"\n"
                               "key END\n"
                               "type \"。\"\n"
                               "expect \"还可输入187字\" WITHIN 10\n"
                               "tap \"保存\"\n"
                               "expect \"保存成功\" WITHIN 10\n"
                               "quit\n";
    auto result = run("typo", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto saved = bodies("/api/GameCommand/updateTeamInfo");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].value("teamBrief", ""), "周六下午在滨江体育馆训练。");
}

}  // namespace
