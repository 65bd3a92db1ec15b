// The team form on the virtual clock: validation, the request parameters for
// each kind of logo and area, the create, save and leave flows, the random
// built-in logo, locating and area matching, and the view mode's rows.

#include <gtest/gtest.h>

#include "api/models/KQLocationModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Base64.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/kits/ImagePicker.h"
#include "platform/kits/LocationKit.h"
#include "platform/render/ImageEncode.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQCreatTeamViewController.h"
#include "team_management/KQLocationPickerView.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "tests/team_management/TeamManagementFixture.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "tests/support/Taps.h"

using namespace platform;
using kqtest::containsText;

namespace {

// These paths are the keys of `answers` and `failures` as well as the arguments of requestsTo(),
// so an answer and the check of its request can't drift apart.
constexpr const char* kLogos = "QueryGameData/getTeamDefaultLogoList";
constexpr const char* kAdd = "GameCommand/addTeam";
constexpr const char* kUpdate = "GameCommand/updateTeamInfo";
constexpr const char* kQuit = "GameCommand/quitTeam";

// Numbers the logos from 1, so the logo at index 3 of the list has the address ending in 4.png.
Json logoList(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"logoId", std::to_string(i)}, {"logoUrl", "http://img/" + std::to_string(i) + ".png"}});
    return list;
}

// A team in a municipality, where province and city share a name. Its logo own.png is not among
// the addresses logoList() makes, which lets a test tell a kept logo from a built-in one.
Json editTeam() {
    return Json{{"teamId", "42"},
                {"teamName", "雷霆"},
                {"teamNameBrief", "雷"},
                {"teamBrief", "周末打球"},
                {"logoUrl", "http://img/own.png"},
                {"proName", "上海"},
                {"proId", "31"},
                {"cityName", "上海"},
                {"cityId", 310100},
                {"countyName", "浦东新区"},
                {"countyId", "310115"},
                {"isManager", "1"}};
}

// SetUp gives each of the four paths a successful answer. A test that needs another answer, a
// failure or a location setting has to set it before open(), because open() installs the answers
// and lets the form start its work.
class TeamFormTest : public kqtest::TeamManagementTest {
protected:
    void SetUp() override {
        TeamManagementTest::SetUp();
        storeProvinces();
        Settings::shared().set("location.servicesEnabled", false);
        LocationKit::shared().start("test-key");
        answers[kLogos] = ok({{"logoList", logoList(8)}});
        answers[kAdd] = ok({{"teamId", "210"}});
        answers[kUpdate] = Json{{"code", "0"}};
        answers[kQuit] = Json{{"code", "0"}};
        // The one-line input screen: saves `nextName` at once.
        KQShellScreens::aliasInput() = [this](const std::string&, int type, KQShellScreens::AliasSaved saved) {
            // The callback runs before the empty controller is returned, so the form has its new
            // name by the time that controller is shown. `nextName` is read at the moment of the
            // call, so a test may change it up to the tap on the name row.
            saved(type, nextName);
            return std::make_shared<ViewController>();
        };
    }
    void TearDown() override {
        // These settings outlive the fixture, so each one a test here may have set is overwritten
        // with null.
        for (const char* key : {"location.servicesEnabled", "location.place", "location.fixDelay"})
            Settings::shared().set(key, Json());
        TeamManagementTest::TearDown();
    }
    std::shared_ptr<KQCreatTeamViewController> open(int type, const Json& team = Json(),
                                                    KQCreatTeamViewController::Handler handler = nullptr) {
        // The answers go in before the form is built, as it may ask for the built-in logos as soon
        // as it is shown.
        serve();
        // `this->` is needed because the parameter `team` hides the fixture's function of the same
        // name.
        auto form = KQCreatTeamViewController::initWithOperateType(type, this->team(team), std::move(handler));
        stack = host(form);
        settle();
        return form;
    }
    std::shared_ptr<NavigationController> stack;
    std::string nextName = "猛龙";
};

TEST_F(TeamFormTest, CreateWithARandomBuiltInLogoSendsAddTeamAndHandsBackTheId) {
    // The seed makes the random choice repeatable. No particular logo is expected below: the test
    // checks the start of the address and then that the request carries the same one.
    Random::seed(7);
    std::string created;
    auto form = open(0, Json(), [&](const std::string& id) { created = id; });
    ASSERT_TRUE(form->logoUrl());
    // rfind with position 0 can match only at the start, so a result of 0 means that the address
    // begins with this text.
    EXPECT_EQ(form->logoUrl()->rfind("http://img/", 0), 0u);
    EXPECT_TRUE(form->isUseDefaultTeamIcon());
    EXPECT_TRUE(containsText(form->view(), "创建球队"));
    EXPECT_TRUE(containsText(form->view(), "正在定位..."));
    form->buttonClicked(KQCreatTeamViewController::NameRow);
    settle();
    // Takes away the empty controller that the input stub returned. Left on the stack, it would
    // make the last check below pass even if the form had never closed.
    stack->popViewControllerAnimated(false);
    EXPECT_EQ(form->teamNameString, "猛龙");
    form->submitTeamContent();
    settle();
    auto sent = requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    EXPECT_EQ(params["teamName"], "猛龙");
    EXPECT_EQ(params["logoUrl"], *form->logoUrl());
    // With no area known the city is still sent, as "0", while the province is left out; the short
    // name is also left out because it was never set.
    EXPECT_EQ(params["cityId"], "0");
    EXPECT_FALSE(params.contains("proId"));
    EXPECT_FALSE(params.contains("teamNameBrief"));
    EXPECT_EQ(params["sportType"], "basketball");
    EXPECT_EQ(kqtest::toastText(form->view()), "创建成功");
    // The two steps bracket the delay after the success message: the id has not been handed back
    // after 1.4 seconds and has been by 1.6.
    advance(1.4);
    EXPECT_EQ(created, "");
    advance(0.2);
    EXPECT_EQ(created, "210");
    EXPECT_NE(stack->topViewController(), form);
}

TEST_F(TeamFormTest, ValidationOrderNoLogoThenEmptyName) {
    // With an empty list there is nothing to choose at random, so the form starts without a logo.
    answers[kLogos] = ok({{"logoList", Json::array()}});
    auto form = open(0);
    EXPECT_FALSE(form->logoUrl());
    form->submitTeamContent();
    EXPECT_EQ(kqtest::toastText(form->view()), "请设置球队Logo");
    // The name is empty too, so an unchanged grey label shows that the logo check stopped the
    // submission before the name was looked at.
    EXPECT_EQ(form->teamNameLabel()->textColor(), Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1)) << "not red yet";
    // Supplies the logo, so the second submission gets past the first check and reaches the name.
    form->useBuiltInLogo("http://img/9.png");
    form->submitTeamContent();
    EXPECT_EQ(form->teamNameLabel()->textColor(), Color(1, 60 / 255.0, 60 / 255.0, 1));
    EXPECT_TRUE(requestsTo(kAdd).empty());
}

TEST_F(TeamFormTest, RequestParameters) {
    auto form = open(0);
    form->teamNameString = "猛龙";
    auto area = std::make_shared<KQLocationModel>();
    area->setProvinceId("44");
    area->setProvinceName("广东");
    area->setCityId(440300);
    area->setCityName("深圳");
    // The form and the test share this one area object, so the county set on `area` further down
    // reaches the form without another assignment.
    form->locationModel = area;
    // A built-in logo.
    form->useBuiltInLogo("http://img/2.png");
    Json p = form->teamParameters(true);
    EXPECT_EQ(p["logoUrl"], "http://img/2.png");
    EXPECT_FALSE(p.contains("photoData"));
    EXPECT_EQ(p["proId"], "44");
    // The numeric city id 440300 is sent as text.
    EXPECT_EQ(p["cityId"], "440300");
    EXPECT_FALSE(p.contains("countyId")) << "no county";
    EXPECT_FALSE(p.contains("teamId"));
    // A photo of any shape after the built-in logo: the picker's answer is
    // drawn into W x W and sent as a PNG in Base64 lines.
    ImagePickerResult picked;
    // 30 x 50 is deliberately not square: the checks below expect it to come out as 375 x 375.
    picked.data = *encodePNG(*Image::withColor(Color(1, 0, 0, 1), Size(30, 50)));
    form->imagePickerController(ImagePicker::shared(), picked);
    p = form->teamParameters(true);
    EXPECT_FALSE(p.contains("logoUrl"));
    EXPECT_EQ(p["photoExtension"], "png");
    const std::string data = p["photoData"];
    const auto first = data.find("\r\n");
    ASSERT_NE(first, std::string::npos);
    // The first line break stands at index 76, so the first Base64 line is 76 characters long.
    EXPECT_EQ(first, 76u);
    // The line breaks are taken out so that the decoder gets one unbroken run of Base64.
    std::string flat;
    for (char c : data)
        if (c != '\r' && c != '\n') flat += c;
    auto png = base64Decode(flat);
    ASSERT_TRUE(png);
    auto image = Image::withData(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 375);
    EXPECT_EQ(image->pixelHeight(), 375);
    // And back to a built-in logo.
    form->useBuiltInLogo("http://img/3.png");
    p = form->teamParameters(true);
    EXPECT_EQ(p["logoUrl"], "http://img/3.png");
    EXPECT_FALSE(p.contains("photoData"));
    // A county only with both its id and name; a cleared short name is sent empty.
    area->setCountyId("440305");
    // The id alone is not enough: the county stays out of the request until its name is set on the
    // next line.
    EXPECT_FALSE(form->teamParameters(true).contains("countyId"));
    area->setCountyName("南山区");
    EXPECT_EQ(form->teamParameters(true)["countyId"], "440305");
    // An empty short name differs from one never set: this one is sent as "", so a stored name can
    // be cleared, while the create test expects the key to be absent.
    form->shortNameString = "";
    EXPECT_EQ(form->teamParameters(true)["teamNameBrief"], "");
}

// The save request carries the team's id and leaves out the sport type, the reverse of a create.
// The untouched logo goes out again as its address.
TEST_F(TeamFormTest, EditSavesWithTheCurrentLogoAndCloses) {
    auto form = open(1, editTeam());
    EXPECT_TRUE(containsText(form->view(), "球队资料"));
    EXPECT_TRUE(containsText(form->view(), "保存"));
    EXPECT_TRUE(containsText(form->view(), "上海浦东新区")) << "a municipality shows city and county";
    EXPECT_FALSE(containsText(form->view(), "立即创建"));
    form->rightButtonClicked();
    settle();
    auto sent = requestsTo(kUpdate);
    ASSERT_EQ(sent.size(), 1u);
    Json p = body(sent[0]);
    EXPECT_EQ(p["teamId"], "42");
    EXPECT_EQ(p["logoUrl"], "http://img/own.png");
    EXPECT_EQ(p["teamNameBrief"], "雷");
    EXPECT_EQ(p["teamBrief"], "周末打球");
    EXPECT_EQ(p["countyId"], "310115");
    EXPECT_FALSE(p.contains("sportType"));
    EXPECT_EQ(kqtest::toastText(form->view()), "保存成功");
    // 1.6 seconds is past the closing delay that the create test brackets between 1.4 and 1.6.
    advance(1.6);
    EXPECT_NE(stack->topViewController(), form);
}

TEST_F(TeamFormTest, EditWithAnEmptyNameTurnsTheRowRedAndSendsNothing) {
    // The input stub will hand back this empty name when the name row is tapped.
    nextName = "";
    auto form = open(1, editTeam());
    form->buttonClicked(KQCreatTeamViewController::NameRow);
    settle();
    // The form accepts the empty name and shows the row's hint; it is refused only when the save
    // button is pressed.
    EXPECT_TRUE(containsText(form->view(), "请输入不超过20字"));
    form->rightButtonClicked();
    EXPECT_TRUE(requestsTo(kUpdate).empty());
    EXPECT_EQ(form->teamNameLabel()->textColor(), Color(1, 60 / 255.0, 60 / 255.0, 1));
}

TEST_F(TeamFormTest, ViewShowsNoEmptyRowsAndLeavesAfterConfirmation) {
    // The quit request names the user as well as the team, so a user id has to be in place.
    KQUtility::setUseId("9001");
    Json team = editTeam();
    // One field is null and the other is an empty string; both have to hide their row.
    team["teamNameBrief"] = nullptr;
    team["teamBrief"] = "";
    auto form = open(2, team);
    EXPECT_TRUE(containsText(form->view(), "退出球队"));
    EXPECT_FALSE(containsText(form->view(), "球队简称"));
    EXPECT_FALSE(containsText(form->view(), "球队简介"));
    // The view mode offers no choice of logo and doesn't ask for the built-in list.
    EXPECT_TRUE(requestsTo(kLogos).empty());
    form->rightButtonClicked();
    ASSERT_TRUE(form->alertView());
    EXPECT_EQ(form->alertView()->message, "确定要退出“雷霆”吗?");
    // Button 0 cancels, so nothing may be sent. The button is then pressed again to get a new
    // question, which index 1 confirms.
    form->alertView()->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(requestsTo(kQuit).empty());
    form->rightButtonClicked();
    form->alertView()->dismissWithClickedButtonIndex(1, false);
    settle();
    auto sent = requestsTo(kQuit);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(body(sent[0]), (Json{{"userId", "9001"}, {"teamId", "42"}}));
    EXPECT_EQ(kqtest::toastText(form->view()), "退出成功");
    advance(1.6);
    EXPECT_NE(stack->topViewController(), form);
}

TEST_F(TeamFormTest, ACreateAnsweredWithoutATeamIdClosesWithoutCallingBack) {
    // Three ways to lack an id: no data at all, null data and an empty data object. Each pass
    // opens a new form, and open() serves the answers again, so the changed answer takes effect.
    for (const Json& answer : {Json{{"code", "0"}}, Json{{"code", "0"}, {"data", nullptr}}, ok(Json::object())}) {
        SCOPED_TRACE(answer.dump());
        answers[kAdd] = answer;
        int calls = 0;
        auto form = open(0, Json(), [&](const std::string&) { ++calls; });
        form->teamNameString = "猛龙";
        form->submitTeamContent();
        settle();
        EXPECT_EQ(kqtest::toastText(form->view()), "创建成功");
        advance(1.6);
        EXPECT_NE(stack->topViewController(), form);
        // The form still reports success and closes, but the handler is not called, not even with
        // an empty id.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(form->createdTeamId().empty());
    }
}

TEST_F(TeamFormTest, FailedRequestsKeepTheFormOpen) {
    // A failure wins over the successful answer from SetUp, because serve() skips the answer of a
    // path that has one.
    failures[kAdd] = kURLErrorTimedOut;
    auto form = open(0);
    form->teamNameString = "猛龙";
    form->submitTeamContent();
    settle();
    EXPECT_EQ(kqtest::toastText(form->view()), "创建失败");
    // The busy flag has to be cleared and the button enabled again, or the user could not try once
    // more.
    EXPECT_FALSE(form->isRequest());
    EXPECT_TRUE(form->createButton()->isEnabled());
    // Two seconds is longer than the delay after which a successful create closes the form, so a
    // wrongly started close would show here.
    advance(2);
    EXPECT_EQ(stack->topViewController(), form);
    EXPECT_TRUE(form->createdTeamId().empty());
}

TEST_F(TeamFormTest, BriefIsCutAt200Characters) {
    auto form = open(0);
    std::string text;
    for (int i = 0; i < 250; ++i) text += "字";
    form->briefTextView()->setText(text);
    // The cut is made in this delegate method, which the test calls by hand after setting the
    // text.
    form->textViewDidChange(form->briefTextView().get());
    // size() counts bytes, and this character takes three in UTF-8: 200 characters are 600 bytes,
    // down from 750.
    EXPECT_EQ(form->briefTextView()->text().size(), 200u * 3);
    EXPECT_TRUE(containsText(form->view(), "还可输入0字"));
    // A line break is refused even though the range is empty and nothing would be replaced.
    EXPECT_FALSE(form->shouldChangeTextInRange(form->briefTextView().get(), 0, 0, "\n"));
}

TEST_F(TeamFormTest, ATapOnTheBackgroundPutsTheKeyboardAway) {
    auto form = open(0);
    form->briefTextView()->becomeFirstResponder();
    // Confirms that the field has the focus first; otherwise the check after the tap would prove
    // nothing.
    ASSERT_TRUE(form->briefTextView()->isFirstResponder());
    form->tapBgView();
    EXPECT_FALSE(form->briefTextView()->isFirstResponder());
}

// The brief's return key is "Done" (the keyboard names it): it ends the
// editing instead of breaking the line.
TEST_F(TeamFormTest, TheBriefsReturnKeyIsDoneAndEndsTheEditing) {
    auto form = open(0);
    auto brief = form->briefTextView();
    EXPECT_EQ(brief->returnKey(), ReturnKeyType::Done);
    ASSERT_TRUE(brief->becomeFirstResponder());
    brief->insertText("周末训练");
    brief->insertNewline();
    EXPECT_FALSE(brief->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    // The return key leaves no line break behind in the text.
    EXPECT_EQ(brief->text(), "周末训练");
}

TEST_F(TeamFormTest, BriefWaitsForAChineseCompositionToBeCommitted) {
    auto form = open(0);
    Keyboard::setPrimaryLanguage("zh-Hans");
    std::string text;
    // 199 characters leave room for exactly one more, so the two composed next go one over the
    // limit.
    for (int i = 0; i < 199; ++i) text += "字";
    form->briefTextView()->becomeFirstResponder();
    form->briefTextView()->insertText(text);
    EXPECT_TRUE(containsText(form->view(), "还可输入1字"));
    // Marked text is still being composed. The field now holds 201 characters, and cutting it here
    // would break the input method's work.
    form->briefTextView()->setMarkedText("球队");
    EXPECT_EQ(form->briefTextView()->text(), text + "球队") << "not cut while composed";
    EXPECT_TRUE(containsText(form->view(), "还可输入1字")) << "nor counted";
    // Committing the composition brings the limit back: 199 + 2 = 201 is cut to 200, so the first
    // of the two new characters stays and the second goes.
    form->briefTextView()->unmarkText();
    EXPECT_EQ(form->briefTextView()->text(), text + "球");
    EXPECT_TRUE(containsText(form->view(), "还可输入0字"));
}

TEST_F(TeamFormTest, AreaMatching) {
    // The names are matched against the stored province tree, though the tree has 上海 where the
    // locator says 上海市. Each level falls back on its own: an unknown county gives the city's
    // first, an unknown city the province's first, an unknown province the default area. In 广东 no
    // county is taken, even though 南山区 is in the tree.
    struct Case {
        const char* province;
        const char* city;
        const char* district;
        const char* text;
        const char* countyId;
    } cases[] = {
        {"上海市", "上海市", "浦东新区", "上海浦东新区", "310115"},
        {"上海市", "上海市", "崇明区", "上海黄浦区", "310101"},  // first county
        {"广东省", "深圳市", "南山区", "广东深圳", ""},
        {"广东省", "珠海市", "香洲区", "广东广州", ""},              // first city
        {"西藏自治区", "拉萨市", "城关区", "上海黄浦区", "310101"},  // default area
    };
    auto form = open(0);
    for (const auto& c : cases) {
        // One form serves all the cases, so each call must also replace the area left by the case
        // before it.
        form->isSupposeWithProvince(c.province, c.city, c.district);
        ASSERT_TRUE(form->locationModel);
        EXPECT_EQ(form->areaText(false), c.text) << c.province << c.city << c.district;
        EXPECT_EQ(form->locationModel->countyId(), c.countyId) << c.city;
    }
}

TEST_F(TeamFormTest, LocatingFillsTheAreaRowAndReplacesAnEarlierChoice) {
    Settings::shared().set("location.servicesEnabled", true);
    Settings::shared().set("location.place",
                           Json{{"province", "上海市"}, {"city", "上海市"}, {"district", "浦东新区"}});
    // The fix comes after half a second, which leaves time to see the waiting text first; the
    // one-second step below then goes past it.
    Settings::shared().set("location.fixDelay", 0.5);
    auto form = open(0);
    EXPECT_TRUE(containsText(form->view(), "正在定位..."));
    advance(1);
    EXPECT_TRUE(containsText(form->view(), "上海浦东新区"));
    EXPECT_EQ(form->teamParameters(true)["proId"], "31");

    // An area chosen before the answer arrives is replaced by the located one.
    auto second = open(0);
    auto chosen = std::make_shared<KQLocationModel>();
    chosen->setProvinceId("33");
    chosen->setProvinceName("浙江");
    chosen->setCityId(330100);
    chosen->setCityName("杭州");
    // This choice is made while the fix is still under way. It shows in the row at first, and the
    // later answer overwrites it.
    second->didSelectLocation(chosen);
    EXPECT_TRUE(containsText(second->view(), "浙江杭州"));
    advance(1);
    EXPECT_TRUE(containsText(second->view(), "上海浦东新区"));
    EXPECT_FALSE(containsText(second->view(), "浙江杭州"));
    EXPECT_EQ(second->teamParameters(true)["proId"], "31");
}

TEST_F(TeamFormTest, NoWiFiReadingMeansNoLocating) {
    Settings::shared().set("location.servicesEnabled", true);
    Settings::shared().set("location.place",
                           Json{{"province", "上海市"}, {"city", "上海市"}, {"district", "浦东新区"}});
    // The network status is forced before the form opens. Services are on and a place is ready, so
    // the network alone keeps the area row waiting.
    Reachability::forceStatus(0);
    auto form = open(0);
    EXPECT_FALSE(form->canLocation());
    advance(1);
    EXPECT_TRUE(containsText(form->view(), "正在定位..."));
    Reachability::forceStatus(1);
    // The same form gives the new answer at once, so canLocation() reads the network status at
    // each call.
    EXPECT_TRUE(form->canLocation()) << "mobile data locates too";
}

TEST_F(TeamFormTest, AreaRowOpensThePickerAndTakesItsChoice) {
    auto form = open(1, editTeam());
    form->buttonClicked(KQCreatTeamViewController::AreaRow);
    settle();
    auto picker = form->locationPicker();
    ASSERT_TRUE(picker);
    auto& wheel = *picker->pickerView();
    // The wheel opens on the team's area: 上海 is the first province, and 浦东新区 is the third county,
    // row 2. For a municipality the second column lists counties; for 广东 it lists cities.
    EXPECT_EQ(wheel.selectedRowInComponent(0), 0);
    EXPECT_EQ(wheel.selectedRowInComponent(1), 2) << "浦东新区";
    // A finger on the row under the chosen one in each column: 广东, then 深圳.
    for (int column : {0, 1}) {
        const Rect r = wheel.rectForComponent(column);
        // The chosen row sits at the middle of the column, so one row height further down is the
        // middle of the next row.
        const double below = r.midY() + wheel.rowHeightForComponent(column);
        ASSERT_TRUE(kqtest::tapReaches(*window, wheel.convertPoint(Point(r.midX(), below), nullptr), wheel));
        settle();
    }
    EXPECT_EQ(wheel.selectedRowInComponent(0), 1);
    EXPECT_EQ(wheel.selectedRowInComponent(1), 1);
    ASSERT_TRUE(tapView(*button(form->view(), "完成")));
    settle();
    EXPECT_TRUE(containsText(form->view(), "广东深圳"));
    EXPECT_FALSE(picker->superview()) << "the picker removed itself";
}

TEST_F(TeamFormTest, LogoSheetChoicesAndTheLogoPicker) {
    auto form = open(1, editTeam());
    form->buttonClicked(KQCreatTeamViewController::LogoRow);
    chooseInSheet("拍照");  // no camera here
    ASSERT_FALSE(kqtest::alerts().empty());
    EXPECT_EQ(kqtest::alerts().back()->message, "你没有摄像头");
    // The alert is closed before the row is tapped again, so that the next sheet opens on the form
    // itself.
    kqtest::alerts().back()->dismissWithClickedButtonIndex(0, false);
    form->buttonClicked(KQCreatTeamViewController::LogoRow);
    chooseInSheet("内置队徽");
    settle();
    auto picker = std::dynamic_pointer_cast<KQSelectTeamLogoViewController>(stack->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->dataArray().size(), 8u);
    // The tag is the base plus the zero-based index, so + 3 picks the fourth logo, 4.png.
    picker->selectLogo(KQSelectTeamLogoViewController::kTagBase + 3);
    settle();
    EXPECT_EQ(stack->topViewController(), form);
    EXPECT_EQ(form->logoUrl(), std::optional<std::string>("http://img/4.png"));
    EXPECT_TRUE(form->isUseDefaultTeamIcon());

    // A photo from the library: the picker's answer makes it the logo.
    struct Library : platform::ImagePicker {
        bool isSourceTypeAvailable(platform::ImagePickerSource) override { return true; }
        void pickImage(platform::ImagePickerSource, bool, Completion completion) override {
            platform::ImagePickerResult result;
            result.data = *platform::encodePNG(*platform::Image::withColor(platform::Color(1, 0, 0, 1), {80, 60}));
            completion(result);
        }
    };
    platform::ImagePicker::setShared(std::make_shared<Library>());
    form->buttonClicked(KQCreatTeamViewController::LogoRow);
    chooseInSheet("从手机相册选择");
    settle();
    platform::ImagePicker::setShared(nullptr);
    // A photo and a built-in logo exclude each other: taking the photo clears the address chosen
    // before.
    EXPECT_FALSE(form->logoUrl());
    EXPECT_FALSE(form->isUseDefaultTeamIcon());
}

}  // namespace
