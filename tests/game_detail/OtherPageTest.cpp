// The page of a game of sport type "other": its blocks and their heights,
// the folding description, the clip tiles and their counts, the comment rows
// and the comment bar of a live game, and what its taps ask of the game detail.

#include <gtest/gtest.h>

#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQOtherCompetitionDetailViewController.h"
#include "game_detail/KQOtherCompetitionVideosController.h"
#include "game_detail/KQOtherCompetitonVideoCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/KQShellScreens.h"
#include "tests/game_detail/DetailTestSupport.h"

using namespace platform;
using namespace detailtest;

namespace {

// Keeps every report in call order, so comparing slides with a one-element vector checks both the
// value and that the page asked just once.
class Listener : public KQGameDetailPageListener {
public:
    void competitionTableViewScrollWithContentOffSet(Point offset) override { offsets.push_back(offset); }
    void slideToHotLineShowKeyBoard(bool showKeyboard) override { slides.push_back(showKeyboard); }
    std::vector<Point> offsets;
    std::vector<bool> slides;
};

// Author and time are the same for every comment, so rows made from these records differ by their
// text alone, and a difference in row height can come from nothing else.
Json comment(const std::string& text) {
    return Json{{"content", text}, {"alias", "球迷"}, {"createTime", "2016-04-07 19:40:00"}};
}

class OtherPageTest : public DetailTest {
protected:
    // Builds the page from the record alone. The listener is set before the view is first asked
    // for here, so reports made while the view loads have somewhere to go. The 375 by 667 frame is
    // the basis of the numbers in the tests, such as the bar at 667 - 50. A second call in one
    // test pushes another page onto the same stack, with the same listener.
    std::shared_ptr<KQOtherCompetitionDetailViewController> page(const Json& g) {
        auto p = KQOtherCompetitionDetailViewController::initOtherCompetitionDetailWithCompetitionModel(
            KQCompetitionModel::initWithDictionary(g));
        p->setPageListener(listener);
        p->view()->setFrame(Rect(0, 0, 375, 667));  // as the game detail hosts it
        nav->pushViewController(p, false);
        settle();
        return p;
    }
    // The record has no clips, teams, venue, remark or comments, so a block that a test finds
    // comes from a key which that test added. Tests change the returned copy freely.
    static Json bare() {
        return Json{
            {"gameId", "70"}, {"gameMixStatus", "21"}, {"sportType", "other"}, {"startTime", "2016-04-07 19:30:00"}};
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// The 70 points measured here are the base to which the other tests add their blocks.
TEST_F(OtherPageTest, AGameWithNothingHasASeventyPointHeaderAndNoFooterOrComments) {
    auto p = page(bare());
    EXPECT_DOUBLE_EQ(p->headerView()->frame().height(), 70);
    EXPECT_DOUBLE_EQ(p->footerView()->frame().height(), 0);
    // Without comments there is no section at all, rather than a section with no rows, so the
    // table never asks for the "热线" header.
    EXPECT_EQ(p->numberOfSectionsInTableView(p->detailTableView().get()), 0);
    EXPECT_TRUE(containsText(p->view(), "2016年4月7日 19:30"));
    EXPECT_FALSE(containsText(p->view(), "热线"));
    EXPECT_FALSE(p->textFieldBgView());
    EXPECT_DOUBLE_EQ(p->detailTableView()->contentInset().top, KQUtility::bgTopWHRatio());
    // The bottom inset makes room for the comment bar. This game has no bar, so it is 0; the live
    // game below has 50.
    EXPECT_DOUBLE_EQ(p->detailTableView()->contentInset().bottom, 0);
}

// A start time with a fraction of a second after a point shows its time,
// as the introduction tab of the other sports does.
TEST_F(OtherPageTest, AStartTimeWithAFractionShowsItsTime) {
    Json g = bare();
    g["startTime"] = "2016-04-07 19:30:00.0";
    EXPECT_TRUE(containsText(page(g)->view(), "2016年4月7日 19:30"));
}

TEST_F(OtherPageTest, TheBlocksStackWithClipsTeamsAndVenue) {
    Json g = bare();
    // The total says "0" while the list holds one clip. The block must appear because of the list,
    // and the total decides nothing but the count label.
    g["videoCount"] = "0";
    g["videoList"] = Json::array({{{"videoId", 1}, {"title", "精彩进球"}, {"viewCount", "12345"}}});
    g["homeTeam"] = {{"teamId", "1"}, {"teamName", "主队"}, {"playerCount", "12"}};
    g["guestTeam"] = {{"teamId", "2"}, {"teamName", "客队"}};
    g["stadiumInfo"] = {{"stadiumName", "城北体育馆"},
                        {"address", "城北路 1 号"},
                        {"businessList", Json::array({{{"businessType", "直播"}, {"isReady", 1}},
                                                      {{"businessType", "直播"}, {"hasReady", "1"}}})}};
    auto p = page(g);
    // At this width the factor is 1, so V = 108 + 84 = 192. The clips start at 70, the teams at 70
    // + 192 = 262, and the header ends at 262 + 180 = 442. A change to one block's height moves
    // every sum after it.
    const double s = 1, V = 108 + 84 * s;
    EXPECT_DOUBLE_EQ(p->matchVideoItem()->frame().y(), 70);
    EXPECT_DOUBLE_EQ(p->matchVideoItem()->frame().height(), V);
    EXPECT_DOUBLE_EQ(p->matchTeamItem()->frame().y(), 70 + V);
    EXPECT_DOUBLE_EQ(p->headerView()->frame().height(), 70 + V + 180);
    EXPECT_DOUBLE_EQ(p->footerView()->frame().height(), 198);
    EXPECT_TRUE(containsText(p->view(), "12人"));
    EXPECT_TRUE(containsText(p->view(), "场馆信息"));
    // The count label stays empty for a "0" total.
    EXPECT_FALSE(containsText(p->view(), "0个"));
    // A venue without an id: no arrow, a text column 30 points wider.
    for (const auto& v : p->matchStadiumItem()->subviews()[0]->subviews())
        if (auto l = std::dynamic_pointer_cast<Label>(v); l && l->text() == "城北路 1 号")
            EXPECT_DOUBLE_EQ(l->frame().width(), 375 - 15 - 150 - 15 - 15);
}

TEST_F(OtherPageTest, TheDescriptionFoldsAtThreeLinesAndOpensAndClosesAnimated) {
    Json g = bare();
    // Four hundred letters without a space take far more than three lines at this width, so the
    // fold must apply and the button must exist.
    g["remark"] = std::string(400, 'x');
    auto p = page(g);
    ASSERT_TRUE(p->showAllButton());
    const double L = p->size_15().height;
    EXPECT_DOUBLE_EQ(p->contentLabel()->frame().height(), 3 * L);
    // Remembered before the first tap, because closing must bring the header back to exactly this
    // height; a leftover from opening would show up in the last comparison.
    const double folded = p->headerView()->frame().height();
    ASSERT_TRUE(tapView(*p->showAllButton()));
    // The frames are read after the clock has moved past the animation. Read straight after the
    // tap, they could still belong to the folded state.
    advance(0.3);
    EXPECT_TRUE(p->isDesOpend());
    EXPECT_GT(p->contentLabel()->frame().height(), 3 * L);
    // An opened block ends 30 points below its text. The header has to grow with it, or the blocks
    // under the description would be overlapped.
    EXPECT_DOUBLE_EQ(p->matchDesItem()->frame().height(), p->contentLabel()->frame().maxY() + 30);
    EXPECT_GT(p->headerView()->frame().height(), folded);
    EXPECT_EQ(p->showAllButton()->imageForState(ControlStateNormal), Image::named("向上箭头.png"));
    ASSERT_TRUE(tapView(*p->showAllButton()));
    advance(0.3);
    EXPECT_FALSE(p->isDesOpend());
    EXPECT_DOUBLE_EQ(p->headerView()->frame().height(), folded);

    Json shortOne = bare();
    shortOne["remark"] = "一行简介";
    auto q = page(shortOne);
    EXPECT_FALSE(q->showAllButton());
    // A text that fits gets no button, and its block is 39 points, the text and 10 more, in place
    // of the 30 points left under an opened long text.
    EXPECT_DOUBLE_EQ(q->matchDesItem()->frame().height(), 39 + q->contentLabel()->frame().height() + 10);
}

TEST_F(OtherPageTest, ClipCountsOfTheTile) {
    // The cases stand on both sides of the first limit: "9" shows nothing and "10" shows "10次". Up
    // to "9999" the number is written out. Beyond that it is counted in units of ten thousand with
    // one decimal: 12345 / 10000 = 1.2345 gives "1.2万次", and 100000 keeps its zero as "10.0万次". An
    // empty count shows nothing, like a small one.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"9", ""}, {"10", "10次"}, {"9999", "9999次"}, {"12345", "1.2万次"}, {"100000", "10.0万次"}};
    for (auto [count, shown] : cases) EXPECT_EQ(KQOtherCompetitonVideoCell::viewCountText(count), shown) << count;
}

TEST_F(OtherPageTest, TheTileScalesWithTheScreenAndShowsItsKind) {
    // The width must be set before the tile is filled, because the picture is sized from it. With
    // the factor 320 / 375, a height of 84 becomes 71.68 and a width of 150 becomes 128, which are
    // the numbers expected below.
    Settings::shared().set("screen.width", 320);
    auto clip = std::make_shared<KQGameClipsModel>();
    clip->setMakeType("2");
    // Both kind texts are filled in, so finding "集锦" shows that the make type "2" picks the cut
    // kind.
    clip->setCutVideoType("集锦");
    clip->setManualVideoType("手动");
    clip->setViewCount("12345");
    clip->setTitle("短标题");
    auto cell = std::make_shared<KQOtherCompetitonVideoCell>("videoItem");
    cell->setFrame(Rect(0, 0, 138, 71.68 + 68));
    cell->createItemWithLeftModel(clip);
    cell->createItemWithLeftModel(clip);  // a reused tile shows one clip only
    ASSERT_EQ(cell->contentView()->subviews().size(), 1u);
    // Relies on the order of subviews: the picture is the first child of the tile's single item.
    // Putting another view before it makes the cast fail, and the assertion stops the test before
    // the null pointer is used.
    auto picture = std::dynamic_pointer_cast<ImageView>(cell->contentView()->subviews()[0]->subviews()[0]);
    ASSERT_TRUE(picture);
    // The scaled sizes are fractions such as 71.68, which floating point cannot hold exactly,
    // hence the small tolerance.
    EXPECT_NEAR(picture->frame().width(), 128, 1e-9);
    EXPECT_NEAR(picture->frame().height(), 71.68, 1e-9);
    EXPECT_TRUE(containsText(cell, "集锦"));
    EXPECT_TRUE(containsText(cell, "1.2万次"));
    // The cut kind still holds "集锦". With make type "1" the tile must look at the manual kind
    // instead, which is now empty, so the old text has to go.
    clip->setMakeType("1");
    clip->setManualVideoType("");
    cell->createItemWithLeftModel(clip);
    EXPECT_FALSE(containsText(cell, "集锦"));
}

TEST_F(OtherPageTest, CommentRowsTheirHeightsAndSeparators) {
    // Stands in for the real comment row. It hands over the separator apart from the cell, which
    // lets the page change its frame. The line starts at x 15 with width 360, so any other frame
    // found later was set by the page.
    KQShellScreens::commentRow() = [](const std::shared_ptr<KQCommentModel>& c, const IndexPath&) {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "commentCell");
        auto line = std::make_shared<View>(Rect(15, 60, 360, 0.5));
        cell->contentView()->addSubview(line);
        return KQShellScreens::CommentRow{cell, line};
    };
    Json g = bare();
    g["comments"] = Json::array({comment("第一条"), comment("第二条"), comment(std::string(300, 'y'))});
    auto p = page(g);
    auto* table = p->detailTableView().get();
    ASSERT_EQ(p->numberOfSectionsInTableView(table), 1);
    // Three comments give four rows: the last one is a 10 point gap after them, and it is not
    // backed by a comment. Code that indexes the comments by row has to leave it out.
    ASSERT_EQ(p->numberOfRowsInSection(table, 0), 4);
    EXPECT_DOUBLE_EQ(*p->heightForHeaderInSection(table, 0), 30);
    EXPECT_DOUBLE_EQ(*p->heightForRowAtIndexPath(table, IndexPath(0, 3)), 10);
    const double line12 = p->size_12().height;
    // The text is measured at 375 - 72 = 303 points, the width the row must use as well. The row
    // adds 20 above, the 12 point line, 10 between, 20 below and 0.5 for the separator.
    const double one = KQUtility::getStringSizeWithTextFont(p->font_15(), 375 - 72, "第一条").height;
    EXPECT_DOUBLE_EQ(*p->heightForRowAtIndexPath(table, IndexPath(0, 0)), 20 + line12 + 10 + one + 20 + 0.5);
    EXPECT_GT(*p->heightForRowAtIndexPath(table, IndexPath(0, 2)), *p->heightForRowAtIndexPath(table, IndexPath(0, 0)));
    // Stops before row 3, the gap. Of the real rows, the last one has its line stretched to the
    // full width, from x 0 with 375, while the others keep the inset.
    for (int row = 0; row < 3; ++row) {
        auto cell = p->cellForRowAtIndexPath(table, IndexPath(0, row));
        auto line = cell->contentView()->subviews().back();
        EXPECT_DOUBLE_EQ(line->frame().x(), row == 2 ? 0 : 15) << row;
        EXPECT_DOUBLE_EQ(line->frame().width(), row == 2 ? 375 : 360) << row;
    }
    // The header opens the discussion page without the keyboard.
    auto header = p->viewForHeaderInSection(table, 0);
    EXPECT_TRUE(containsText(header, "热线"));
    EXPECT_TRUE(containsText(header, "展开"));
    // The event is sent to every button in the header, so the comparison after the loop also
    // proves that together they ask for just one slide.
    for (const auto& v : header->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(v)) b->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(listener->slides, std::vector<bool>{false});
    // A handed-over empty list removes the section.
    p->reloadTableViewWithArray({});
    EXPECT_EQ(p->numberOfSectionsInTableView(table), 0);
}

TEST_F(OtherPageTest, ALiveGameHasTheCommentBarAndItOpensTheKeyboard) {
    Json g = bare();
    g["gameMixStatus"] = "12";
    auto p = page(g);
    ASSERT_TRUE(p->textFieldBgView());
    // The bar takes the bottom 50 points of the page, and the table's bottom inset is the same 50,
    // so the last comment can be scrolled clear of it. The two numbers must change together.
    EXPECT_DOUBLE_EQ(p->textFieldBgView()->frame().y(), 667 - 50);
    EXPECT_DOUBLE_EQ(p->detailTableView()->contentInset().bottom, 50);
    const double a = 107;
    // The tip is centred by equal margins: 375 - 2 * 107 leaves a width of 161.
    EXPECT_EQ(p->normalTipRect(), Rect(a, 10, 375 - 2 * a, 30));
    // Called for the layout it causes; the returned texts are not used.
    texts(p->view());  // laid out, rows and all
    EXPECT_TRUE(containsTextAsLaidOut(*p->textFieldBgView(), "我也来评论"));
    for (const auto& v : p->normalContentView()->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(v)) b->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(listener->slides, std::vector<bool>{true});
    // Every scroll of the table reaches the game detail.
    p->detailTableView()->setContentOffset(Point(0, -100));
    // Guards back(), which must not be called on an empty vector. Other scrolls may have been
    // recorded earlier, so the last offset is the one compared.
    ASSERT_FALSE(listener->offsets.empty());
    EXPECT_DOUBLE_EQ(listener->offsets.back().y, -100);
}

TEST_F(OtherPageTest, TeamRowsOfASimpleGameHaveNoTapCountOrArrow) {
    Json g = bare();
    g["gameModel"] = "1";
    // The player count is the same as in the stacking test, where "12人" does appear. Its absence
    // here is therefore due to the game model "1".
    g["homeTeam"] = {{"teamId", "1"}, {"teamName", "主队"}, {"playerCount", "12"}};
    g["guestTeam"] = {{"teamId", "2"}, {"teamName", "客队"}};
    auto p = page(g);
    EXPECT_FALSE(containsText(p->view(), "12人"));
    for (const auto& row : p->matchTeamItem()->subviews())
        for (const auto& v : row->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<Button>(v));
    Json oneTeam = bare();
    oneTeam["homeTeam"] = {{"teamId", "1"}};
    // An empty team id counts as no team. One real team is not enough for the block, which folds
    // to height 0 instead of 180.
    oneTeam["guestTeam"] = {{"teamId", ""}};
    EXPECT_DOUBLE_EQ(page(oneTeam)->matchTeamItem()->frame().height(), 0);
}

TEST_F(OtherPageTest, ARefusedClipTapPostsDoNotRotateAndOpensNothing) {
    int posts = 0;
    ObserverToken token(NotificationCenter::defaultCenter().addObserver("DONOTROTATE", nullptr,
                                                                        [&posts](const Notification&) { ++posts; }));
    Json g = bare();
    g["videoList"] = Json::array({{{"videoId", 1}, {"title", "一"}}, {{"videoId", 2}, {"title", "二"}}});
    auto p = page(g);
    // A finger on the strip's clip `item` of the page as drawn.
    auto tapClip = [&](int item) -> ::testing::AssertionResult {
        // The strip makes its cells during layout, so without this there might be no cell to tap.
        // The cell is then found by its index path, since the order of the subviews need not be
        // the order of the clips.
        p->view()->layoutIfNeeded();
        const auto strip = p->videoStrip();
        for (const auto& v : strip->subviews()) {
            const auto* cell = dynamic_cast<const CollectionViewCell*>(v.get());
            if (cell && strip->indexPathForCell(cell) == IndexPath(0, item)) return tapView(*cell);
        }
        return ::testing::AssertionFailure() << "no clip " << item << " on the strip";
    };
    Reachability::forceStatus(0);
    ASSERT_TRUE(tapClip(1));
    settle();
    // The notification and the current clip are both set before the network is judged: they are
    // there although the tap was refused and no player was presented.
    EXPECT_EQ(posts, 1);
    ASSERT_TRUE(p->currentVideoModel());
    EXPECT_EQ(p->currentVideoModel()->title(), "二");
    EXPECT_FALSE(nav->presentedViewController());
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The alert is closed so that it does not stand between the next tap and the strip.
    alerts[0]->dismissWithClickedButtonIndex(0, false);

    // On Wi-Fi the clip's player is presented.
    Reachability::forceStatus(2);
    auto shown = std::make_shared<KQRootViewController>();
    std::string gameIdAsked;
    // The clip records carry no game id, so the "70" received here must come from the page's own
    // game.
    KQShellScreens::clipPlayer() = [&](const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId) {
        gameIdAsked = gameId;
        return shown;
    };
    // The presentation's completion hides the status bar and starts the player.
    std::vector<KQShellScreens::Screen> started;
    // The status bar is checked inside the hook because the order matters: it must already be
    // hidden when the player is told to start. The list compared at the end shows that this
    // happens once.
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen& screen) {
        EXPECT_TRUE(Application::shared().isStatusBarHidden());
        started.push_back(screen);
    };
    ASSERT_TRUE(tapClip(0));
    settle();
    EXPECT_EQ(gameIdAsked, "70");
    EXPECT_EQ(nav->presentedViewController(), shown);
    EXPECT_EQ(started, std::vector<KQShellScreens::Screen>{shown});
}

TEST_F(OtherPageTest, TheVideosPageListsTheGamesClipsUnderItsBarAndGoesBack) {
    // Starts at a value the page does not ask for, so a hook that was never called cannot pass for
    // type 4.
    int typeAsked = -1;
    std::string idAsked;
    KQShellScreens::commonVideoPage() = [&](int type, const std::string& id) {
        typeAsked = type;
        idAsked = id;
        return std::make_shared<KQRootViewController>();
    };
    Json g = bare();
    g["videoList"] = Json::array({{{"videoId", 1}}});
    // The total differs from the one clip in the list, which shows that the label is taken from
    // the total and not from the list's length.
    g["videoCount"] = "7";
    auto p = page(g);
    EXPECT_TRUE(containsText(p->view(), "7个"));
    p->showCompetitionVideoList();
    settle();
    auto videos = std::dynamic_pointer_cast<KQOtherCompetitionVideosController>(nav->topViewController());
    ASSERT_TRUE(videos);
    EXPECT_EQ(typeAsked, 4);
    EXPECT_EQ(idAsked, "70");
    EXPECT_TRUE(containsText(videos->view(), "视频"));
    videos->leftButtonPressed();
    // Lets the animated return finish before the top of the stack is read.
    advance(0.5);
    EXPECT_EQ(nav->topViewController(), p);
}

}  // namespace
