// The hub's rows one by one: the header rows, the record summaries with
// their figures and cover, the video strip, the games row and its empty
// state with the contacts, the guest row and the builders no screen calls.

#include <memory>

#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "personal/KQMyLoginCell.h"
#include "personal/KQMyNologinCell.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/kits/Pasteboard.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/HubTestSupport.h"
#include "widgets/KQFailView.h"

using namespace platform;
using kqtest::containsText;
using kqtest::texts;

namespace {

// The width of 375 is what the expected frames in these tests are worked out from; the default
// height of 210 is also that of the cover over an empty summary.
std::shared_ptr<KQMyLoginCell> cell(double height = 210) {
    auto c = std::make_shared<KQMyLoginCell>();
    c->setFrame(Rect(0, 0, 375, height));
    return c;
}

std::shared_ptr<KQPlayerRecordIndexModel> record(const Json& data) {
    return KQPlayerRecordIndexModel::initWithDictionary(data);
}

// The labels of a view's tree, depth first.
std::vector<std::shared_ptr<Label>> labels(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<Label>> out;
    if (auto l = std::dynamic_pointer_cast<Label>(view)) out.push_back(l);
    for (const auto& sub : view->subviews())
        for (const auto& l : labels(sub)) out.push_back(l);
    return out;
}

// Finds a label by its exact frame, measured in its own parent and not in the row. The first match
// in depth-first order wins. Null means there is none, which the header test takes as "no hint".
std::shared_ptr<Label> labelAt(const std::shared_ptr<View>& view, const Rect& frame) {
    for (const auto& l : labels(view))
        if (l->frame() == frame) return l;
    return nullptr;
}

// The same depth-first walk as labels for any view class; the view passed in counts too if it is
// of that class.
template <class T>
std::vector<std::shared_ptr<T>> all(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<T>> out;
    if (auto t = std::dynamic_pointer_cast<T>(view)) out.push_back(t);
    for (const auto& sub : view->subviews())
        for (const auto& t : all<T>(sub)) out.push_back(t);
    return out;
}

}  // namespace

class HubCellsTest : public HubTest {};

TEST_F(HubCellsTest, HeaderRows) {
    struct Case {
        // The title, the count and the name of the right-hand picture, in that order.
        std::vector<std::string> list;
        std::string count;  // the count label's text
        std::string hint;   // "" none
        bool arrow;
    };
    // The title picks the unit and the hint. A count of "0" leaves the count label empty and shows
    // the hint, while an unknown title gets neither. In the last case the count is empty, which is
    // not "0", so the bare unit appears; its list also ends before the picture, and the row has no
    // arrow.
    const Case cases[] = {
        {{"我的球队", "0", "icon_arrow.png"}, "", "期待您的第一支球队", true},
        {{"我的球队", "3", "icon_arrow.png"}, "3支", "", true},
        {{"我的视频", "0", ""}, "", "还没有发现您的比赛视频", false},
        {{"我的视频", "12", ""}, "12个", "", false},
        {{"别的", "5", "icon_arrow.png"}, "", "", true},
        {{"我的视频", ""}, "个", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.list));
        auto row = cell(50);
        row->createTheBaseView(c.list);
        EXPECT_EQ(row->middleLabel()->text(), c.list[0]);
        auto count = labelAt(row->contentView(), Rect(375 - 75, 15, 50, 20));
        // The count label must exist even when its text is empty, whereas the hint label may be
        // missing.
        ASSERT_TRUE(count);
        EXPECT_EQ(count->text(), c.count);
        auto hint = labelAt(row->contentView(), Rect(100, 0, 150, 50));
        EXPECT_EQ(hint ? hint->text() : "", c.hint);
        EXPECT_EQ(static_cast<bool>(row->rightImageView()->image()), c.arrow);
        EXPECT_EQ(row->selectionStyle(), TableViewCellSelectionStyle::None);
    }
}

TEST_F(HubCellsTest, BasketballSummaryKeepsItsRoundedAverages) {
    auto r = record({{"basketballCareerMax",
                      {{"scoreAvg", 12.345},
                       {"backboardAvg", 7},
                       {"assistAvg", nullptr},
                       {"goOnSum", 5},
                       {"winRondaSum", 3},
                       {"loseRondaSum", 2}}}});
    // Makes the average an empty string, which the build has to turn into "0" and not into "0.0".
    r->setAssistAvg("");
    auto row = cell();
    row->createBaseketballFirstCell(r);
    // "3/2" is wins over losses. 12.345 is rounded to "12.3", and the whole number 7 gets its
    // decimal as "7.0".
    for (const char* shown : {"3/2", "5", "12.3", "7.0", "0", "胜/负", "场次", "得分", "篮板", "助攻", "更多"})
        EXPECT_TRUE(containsText(row->contentView(), shown)) << shown;
    // The build writes the rounded texts back into the record, so a later reader of the same
    // record gets "12.3" and not 12.345.
    EXPECT_EQ(r->scoreAvg(), "12.3");
    EXPECT_EQ(r->backboardAvg(), "7.0");
    EXPECT_EQ(r->assistAvg(), "0");
    // Built again from the kept record, the figures stay.
    auto again = cell();
    again->createBaseketballFirstCell(r);
    EXPECT_TRUE(containsText(again->contentView(), "12.3"));
    // The cover is a button, so finding none shows that a summary with games is open to view.
    EXPECT_TRUE(all<Button>(again->contentView()).empty());
}

TEST_F(HubCellsTest, SummariesWithoutGamesAreCovered) {
    struct Case {
        const char* name;
        bool football;
        Json data;  // null: no record
        // The five figures from left to right, upper line first, in the order of the frames below.
        std::vector<std::string> values;
        bool covered;
    };
    // Having no record and having zero games both give basketball averages of "0.0", but a record
    // without totals gives "0". Football shows the same zeros in all three cases. In the last case
    // the figures are wins over losses, first games over all games, goals, shots on target over
    // shots, and 65 minutes as "01h05min".
    const Case cases[] = {
        {"basketball none", false, Json(), {"0/0", "0", "0.0", "0.0", "0.0"}, true},
        {"basketball 0 games",
         false,
         {{"basketballCareerMax", {{"goOnSum", "0"}}}},
         {"0/0", "0", "0.0", "0.0", "0.0"},
         true},
        {"basketball no totals", false, Json::object(), {"0/0", "0", "0", "0", "0"}, true},
        {"football none", true, Json(), {"0/0", "0/0", "0", "0/0", "00min"}, true},
        {"football 0 games",
         true,
         {{"footballCareerSum", {{"goOnSum", "0"}}}},
         {"0/0", "0/0", "0", "0/0", "00min"},
         true},
        {"football no totals", true, Json::object(), {"0/0", "0/0", "0", "0/0", "00min"}, true},
        {"football 5 games",
         true,
         {{"footballCareerSum",
           {{"goOnSum", 5},
            {"firstGoOnSum", 4},
            {"winRondaSum", 3},
            {"loseRondaSum", 1},
            {"goalSum", 6},
            {"shootingOnSum", 7},
            {"shootingSum", 9},
            {"playingTimeSum", 65}}}},
         {"3/1", "4/5", "6", "7/9", "01h05min"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = cell();
        auto r = c.data.is_null() ? nullptr : record(c.data);
        if (c.football) row->createFootballFirstCell(r);
        else row->createBaseketballFirstCell(r);
        const double W = 375;
        // Two figures share the upper line at 187.5 each and three share the lower one at 125
        // each. The sums are written as in the layout, because labelAt compares frames exactly.
        const Rect frames[5] = {Rect(0, 50, W / 2, 30), Rect(W / 2, 50, W / 2, 30), Rect(0, 140, W / 3, 30),
                                Rect(W / 3, 140, W / 3, 30), Rect(2 * W / 3, 140, W / 3, 30)};
        for (int i = 0; i < 5; ++i) {
            auto value = labelAt(row->contentView(), frames[i]);
            ASSERT_TRUE(value) << i;
            // Some figures are set as attributed text and others as plain text, so the check reads
            // whichever is there.
            EXPECT_EQ(value->attributedText() ? value->attributedText()->text : value->text(), c.values[i]) << i;
        }
        auto buttons = all<Button>(row->contentView());
        EXPECT_EQ(buttons.size(), c.covered ? 1u : 0u);
        if (c.covered) EXPECT_EQ(buttons[0]->frame(), Rect(0, 0, W, 210));
        // The link to more details goes away exactly when the cover is there.
        EXPECT_EQ(containsText(row->contentView(), "更多"), !c.covered);
    }
}

TEST_F(HubCellsTest, FootballPlayingTime) {
    struct Case {
        std::string minutes;
        std::string shown;
        // Start and length of each unit in the shown text. In "01h05min" the "h" is at 2 with
        // length 1 and "min" at 5 with length 3.
        std::vector<std::pair<size_t, size_t>> units;
    };
    // Below an hour there are no hours at all, and single digits are padded to two. 600 minutes
    // keep their "00min", but 6000 come to three-digit hours and show "100h" alone, which moves
    // the unit to index 3.
    const Case cases[] = {
        {"", "00min", {{2, 3}}},
        {"0", "00min", {{2, 3}}},
        {"9", "09min", {{2, 3}}},
        {"65", "01h05min", {{2, 1}, {5, 3}}},
        {"600", "10h00min", {{2, 1}, {5, 3}}},
        {"6000", "100h", {{3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeText(c.minutes), c.shown);
        EXPECT_EQ(KQPlayerRecordIndexModel::playingTimeUnits(c.shown), c.units);
        auto row = cell();
        // The one game keeps the row from counting as empty.
        row->createFootballFirstCell(record({{"footballCareerSum", {{"playingTimeSum", c.minutes}, {"goOnSum", 1}}}}));
        // The last third of the lower line: 2 * 375 / 3 = 250, with a width of 125.
        auto value = labelAt(row->contentView(), Rect(250, 140, 125, 30));
        ASSERT_TRUE(value && value->attributedText());
        EXPECT_EQ(value->attributedText()->text, c.shown);
        // The units in the small raised font, the digits as they are.
        ASSERT_EQ(value->attributedText()->runs.size(), 2 * c.units.size());
        EXPECT_EQ(value->attributedText()->runs[1].baselineOffset, 10);
    }
}

TEST_F(HubCellsTest, TheVideoStrip) {
    Json list = Json::array();
    // Seven entries against five tiles, with the edge cases at the front: entry 0 has no picture
    // and a count just below ten, entry 1 has ten as a string, and entry 2 is the one of the other
    // make type. From entry 2 on the count is null.
    for (int i = 0; i < 7; ++i)
        list.push_back({{"id", i},
                        {"title", "集锦" + std::to_string(i)},
                        {"snapshot", i == 0 ? "" : "http://pictures.test/" + std::to_string(i) + ".png"},
                        {"viewCount", i == 0   ? Json(9)
                                      : i == 1 ? Json("10")
                                               : Json()},
                        {"makeType", i == 2 ? "1" : "2"},
                        {"cutVideoType", "三分"},
                        {"manualVideoType", "精选"}});
    auto r = record({{"videoCount", 7}, {"videoList", list}});
    auto row = cell(180);
    row->createMyVideoCell(r);
    // The row keeps all seven videos and gives seven as the count, though the strip stops at five
    // tiles.
    EXPECT_EQ(row->videoPlayModelArray().size(), 7u);
    EXPECT_TRUE(containsText(row->contentView(), "7个"));
    auto strips = all<ScrollView>(row->contentView());
    ASSERT_EQ(strips.size(), 1u);
    // The tiles are 160 apart from 15 on, so the fifth starts at 655 and ends at 805; a margin of
    // 15 makes 820.
    EXPECT_EQ(strips[0]->contentSize(), Size(820, 150));
    std::vector<std::shared_ptr<Button>> tiles;
    // Tiles are the buttons with tags from 100 on; other buttons in the strip are passed over.
    for (const auto& b : all<Button>(strips[0]))
        if (b->tag() >= 100) tiles.push_back(b);
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[4]->frame(), Rect(15 + 640, 15, 150, 84));
    EXPECT_EQ(tiles[0]->currentImage()->name(), "加载失败");
    // Play counts from 10 on; the kind by makeType.
    EXPECT_FALSE(containsText(tiles[0], "9次"));
    EXPECT_TRUE(containsText(tiles[1], "10次"));
    // Looks for the unit inside any text, so that a null count shown as "0次" or as the bare unit
    // would be found as well.
    EXPECT_FALSE(kqtest::containsTextPart(tiles[3], "次"));
    // Make type "2" shows the cut type and "1" the manual type. Every entry carries both texts, so
    // makeType alone decides.
    EXPECT_TRUE(containsText(tiles[0], "三分"));
    EXPECT_TRUE(containsText(tiles[2], "精选"));
    EXPECT_TRUE(containsText(strips[0], "集锦4"));
    EXPECT_FALSE(containsText(strips[0], "集锦5"));

    // Outside the personal tab a tile presents nothing.
    tiles[1]->sendActionsForControlEvents(ControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HubCellsTest, TheGamesRowAndItsEmptyState) {
    struct Case {
        Json data;  // null: no record
        std::string total, unfinished, finished;
    };
    // The total is the sum of the two counts, 3 + 2 = 5. A count sent as the string "0" adds up
    // like a number, and a missing record reads as zero games.
    const Case cases[] = {
        {{{"gamesCountUnEnd", 3}, {"gamesCountEnd", 2}}, "5场", "3", "2"},
        {{{"gamesCountUnEnd", 4}, {"gamesCountEnd", "0"}}, "4场", "4", "0"},
        {Json(), "0场", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        auto row = cell(120);
        row->createSecondCell(c.data.is_null() ? nullptr : record(c.data));
        EXPECT_EQ(labelAt(row->contentView(), Rect(300, 7.5, 50, 15))->text(), c.total);
        EXPECT_EQ(labelAt(row->contentView(), Rect(0, 50, 187.5, 30))->text(), c.unfinished);
        EXPECT_EQ(labelAt(row->contentView(), Rect(187.5, 50, 187.5, 30))->text(), c.finished);
        EXPECT_TRUE(containsText(row->contentView(), "未结束"));
        EXPECT_TRUE(containsText(row->contentView(), "已结束"));
    }
    auto empty = cell(137);
    empty->createEmptyTwo();
    EXPECT_TRUE(containsText(empty->contentView(), "我的比赛"));
    EXPECT_TRUE(containsText(empty->contentView(), KQFailView::qqGroupNumber()));
    EXPECT_TRUE(containsText(empty->contentView(), KQFailView::servicePhoneNumber()));
    auto qq = std::dynamic_pointer_cast<Button>(empty->contentView()->viewWithTag(100));
    ASSERT_TRUE(qq);
    EXPECT_EQ(qq->frame(), Rect(37.5, 87, 140, 35));
}

TEST_F(HubCellsTest, TheContactsCopyOpenQQAndDialWithoutBlanks) {
    // Stands in for the shared opener and logs the addresses it is given, so the test can read
    // them and no other application starts.
    auto opener = std::make_shared<LocalURLOpener>();
    URLOpener::setShared(opener);
    window->rootViewController()->view()->addSubview(std::make_shared<View>(Rect(0, 0, 375, 667)));
    auto host = window->rootViewController()->view()->subviews().back();
    auto row = cell(137);
    host->addSubview(row);
    row->createEmptyTwo();
    Pasteboard::general().setString("");
    // Finds the contact button by its tag, presses it and waits, so the alert or sheet is up when
    // the next line looks for it.
    auto tap = [&](int tag) {
        std::dynamic_pointer_cast<Button>(row->contentView()->viewWithTag(tag))
            ->sendActionsForControlEvents(ControlEventTouchUpInside);
        settle();
    };

    tap(KQMyLoginCell::kQQButtonTag);
    auto shown = AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->message, "QQ群号码已复制");
    // Button 1 cancels. The number must be neither copied nor opened by the tap itself, so the
    // pasteboard and the log are still empty here.
    shown[0]->dismissWithClickedButtonIndex(1, false);  // "取消"
    EXPECT_EQ(Pasteboard::general().string(), "");
    EXPECT_EQ(opener->log().count("openURL"), 0u);
    tap(KQMyLoginCell::kQQButtonTag);
    // Button 0 does both at once: it copies the group number and opens the application.
    AlertView::visibleAlerts().at(0)->dismissWithClickedButtonIndex(0, false);  // "打开QQ"
    EXPECT_EQ(Pasteboard::general().string(), KQFailView::qqGroupNumber());
    EXPECT_EQ(opener->log().last("openURL")["url"], "mqq://");

    tap(KQMyLoginCell::kPhoneButtonTag);
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title, "拨打电话咨询");
    sheets[0]->dismissWithClickedButtonIndex(sheets[0]->cancelButtonIndex(), false);
    // Still the one call made for QQ; a cancelled sheet dials nothing.
    EXPECT_EQ(opener->log().count("openURL"), 1u);
    tap(KQMyLoginCell::kPhoneButtonTag);
    auto sheet = ActionSheet::visibleSheets().at(0);
    sheet->dismissWithClickedButtonIndex(sheet->firstOtherButtonIndex(), false);
    // Works out the expected number by leaving out the blanks of the shown one, since the blanks
    // are there for reading and do not belong in the address.
    std::string digits;
    for (char c : KQFailView::servicePhoneNumber())
        if (c != ' ') digits += c;
    EXPECT_EQ(opener->log().last("openURL")["url"], "tel://" + digits);

    // A configured number that is no telephone number is not dialled.
    Settings::shared().set("contact.servicePhone", "400 820 1234; rm");
    tap(KQMyLoginCell::kPhoneButtonTag);
    sheet = ActionSheet::visibleSheets().at(0);
    sheet->dismissWithClickedButtonIndex(sheet->firstOtherButtonIndex(), false);
    // The count stays at two, the QQ call and the one valid dial, although the sheet was
    // confirmed.
    EXPECT_EQ(opener->log().count("openURL"), 2u);
    // The settings and the opener are shared by the whole process, so both are set back for the
    // tests that follow.
    Settings::shared().set("contact.servicePhone", Json());
    URLOpener::setShared(nullptr);
}

TEST_F(HubCellsTest, FindingTheScreenOfARow) {
    auto loose = cell();
    // A row in no view has no controller above it, so both searches end with null.
    EXPECT_EQ(loose->viewController(), nullptr);
    EXPECT_EQ(loose->myViewController(), nullptr);
    window->rootViewController()->view()->addSubview(loose);
    // Once in the window, viewController stops at the navigation controller. myViewController does
    // not accept that one and still returns null.
    EXPECT_EQ(loose->viewController(), static_cast<ViewController*>(navigation.get()));
    EXPECT_EQ(loose->myViewController(), nullptr);
}

TEST_F(HubCellsTest, BuildersNoScreenCalls) {
    struct Empty {
        int section;
        std::string shown;
    };
    // Sections 3 and 7 show the same text: a section without a text of its own falls back to the
    // one for videos.
    for (const Empty& e : {Empty{0, "暂无战绩"}, Empty{1, "我的比赛"}, Empty{2, "期待您的第一支球队"},
                           Empty{3, "暂无视频"}, Empty{7, "暂无视频"}}) {
        auto row = cell(137);
        row->createEmptycell(IndexPath(e.section, 0));
        EXPECT_TRUE(containsText(row->contentView(), e.shown)) << e.section;
    }
    auto team = cell(137);
    team->createTeamEmptyOne();
    EXPECT_TRUE(containsText(team->contentView(), "球队战绩 (共0场)"));
    team = cell(137);
    team->createTeamEmptyTwo();
    EXPECT_TRUE(containsText(team->contentView(), "暂无比赛"));
    // The views and records declared for other looks stay unset by every build.
    for (const auto& built : {team, cell(50)}) {
        EXPECT_FALSE(built->leftImageView || built->logoImageView || built->stateImageView || built->videoButton ||
                     built->bottomView || built->desLabel || built->areaLabel || built->nameLabel ||
                     built->scoreLabel || built->firstModel || built->secondModel || built->competitionModel ||
                     built->competitionStateHelper || built->competitionLiveHelper);
        EXPECT_TRUE(built->sourceIdOne.empty() && built->sourceIdTwo.empty() && built->highUrl.empty() &&
                    built->lowUrl.empty());
        EXPECT_EQ(built->strokend, 0);
    }

    auto players = cell(155);
    // Puts the row on a screen, so the invite button pressed further down has somewhere to open
    // the players from.
    root->view()->addSubview(players);
    players->createTeamEmptyThree(
        {KQPlayerModel::initWithDictionary(Json{{"logoUrl", ""}, {"playerName", "阿杰"}, {"playerNumber", "23"}})});
    EXPECT_TRUE(containsText(players->contentView(), "阿杰"));
    EXPECT_TRUE(containsText(players->contentView(), "23号"));
    auto numberless = cell(155);
    numberless->createTeamEmptyThree(
        {KQPlayerModel::initWithDictionary(Json{{"logoUrl", ""}, {"playerName", "新队员"}, {"playerNumber", ""}})});
    EXPECT_TRUE(containsText(numberless->contentView(), "新队员"));
    EXPECT_FALSE(kqtest::containsTextPart(numberless->contentView(), "号")) << "a member without a number shows none";
    std::shared_ptr<Button> invite;
    // The invite button is known by its text, as the row may hold other buttons too.
    for (const auto& b : all<Button>(players->contentView()))
        if (containsText(b, "邀请球员")) invite = b;
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->frame().x(), 125);
    // Replaces the builder of the players screen with one that notes its arguments. The note gets
    // " manager?" unless isManager is set and false, because an empty optional does not equal
    // false.
    KQShellScreens::playersList() = [this](int, const std::vector<std::shared_ptr<KQPlayerModel>>& list,
                                           const KQTeamProfileModel&, std::optional<bool> isManager) {
        opened.push_back("players" + std::to_string(list.size()) + (isManager == false ? "" : " manager?"));
        return KQShellScreens::plainScreen("players");
    };
    invite->sendActionsForControlEvents(ControlEventTouchUpInside);
    settle();
    // One check for three facts: the screen opened once, it got an empty list although the row
    // shows a player, and the manager flag was an explicit false.
    EXPECT_EQ(opened, std::vector<std::string>{"players0"});

    // Null becomes "0" and a number becomes its text, so whoever reads the result finds strings
    // alone; a string stays as it is.
    EXPECT_EQ(KQMyLoginCell::filterDic(Json{{"a", nullptr}, {"b", 3}, {"c", "x"}}),
              (Json{{"a", "0"}, {"b", "3"}, {"c", "x"}}));
    EXPECT_EQ(KQMyLoginCell::filterDic(Json::object()), Json::object());
    // Zero stays bare, while other figures get the percent sign.
    EXPECT_EQ(KQMyLoginCell::dealWith("0"), "0");
    EXPECT_EQ(KQMyLoginCell::dealWith("12"), "12%");
}

TEST_F(HubCellsTest, TheRingGrowsToItsPercent) {
    auto row = cell();
    row->drawRound(Rect(10, 10, 60, 60), Color::red(), 40);
    // The ring is the layer added last, so the track is at the back of the list, and the growing
    // part is the track's first sublayer.
    auto layers = row->contentView()->layer()->sublayers();
    ASSERT_FALSE(layers.empty());
    auto track = std::dynamic_pointer_cast<ShapeLayer>(layers.back());
    ASSERT_TRUE(track);
    auto progress = std::dynamic_pointer_cast<ShapeLayer>(track->sublayers().at(0));
    ASSERT_TRUE(progress);
    // The ring starts empty. The longer wait lets the animation finish, after which 40 percent
    // stands as a stroke end of 0.4.
    EXPECT_EQ(progress->strokeEnd(), 0);
    settle(3);
    EXPECT_NEAR(progress->strokeEnd(), 0.4, 1e-9);
}

TEST_F(HubCellsTest, TheGuestRow) {
    // Rows 0 and 1 have the band of height 10 below their 44 points; rows 2 and 5 show that it
    // stops there.
    for (int rowIndex : {0, 1, 2, 5}) {
        auto row = std::make_shared<KQMyNologinCell>();
        // The left picture, the title and the right picture, in that order. The last name belongs
        // to no picture, so its view has no image but must still be in its place.
        row->createViewWith({"icon_arrow.png", "设置", "no-such-picture.png"}, IndexPath(0, rowIndex));
        bool band = false;
        for (const auto& v : row->contentView()->subviews()) band = band || v->frame() == Rect(0, 44, 375, 10);
        EXPECT_EQ(band, rowIndex < 2) << rowIndex;
        EXPECT_EQ(row->middleLabel()->text(), "设置");
        EXPECT_TRUE(row->leftImageView()->image());
        EXPECT_FALSE(row->rightImageView()->image());
        // The view keeps 10 from the right edge and is centred in the 44 points: (44 - 13.2) / 2 =
        // 15.4.
        EXPECT_EQ(row->rightImageView()->frame(), Rect(375 - 10 - 13.2, 15.4, 13.2, 13.2));
    }
    auto shortList = std::make_shared<KQMyNologinCell>();
    // The list ends before the title and the right picture, and the row must build with an empty
    // title instead of reading past the end.
    shortList->createViewWith({"icon_arrow.png"}, IndexPath(0, 3));
    EXPECT_EQ(shortList->middleLabel()->text(), "");
}
