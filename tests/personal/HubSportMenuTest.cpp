// The sport button and drop-down of the personal tab: the button's name, the
// drop-down's buttons at 320 and 375 points, a choice, a touch outside, and
// the tab's sport change for guests and logged-in users (the profile update
// and what the stored profile keeps).

#include "foundation/KQUtility.h"
#include "personal/KQMyVCSportSelectView.h"
#include "personal/KQMyViewController.h"
#include "personal/KQSportSelectButton.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/HubTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {
constexpr const char* kMenuUpdate = "my/updateUserInfo";
constexpr const char* kMenuRecord = "my/getPlayerRecordIndex";

// Both callbacks write into one list, so a test can read their order as well as their content;
// "closed" marks the removal and can't be mistaken for a sport code used here.
struct Listener : MyVCSportSelectDelegate {
    std::vector<std::string> heard;
    void selectSport(const std::string& sport) override { heard.push_back(sport); }
    void removeSportSelectView() override { heard.push_back("closed"); }
};

// The menu's strip, read-only.
const View& strip(const std::shared_ptr<const KQMyVCSportSelectView>& menu) { return *menu->scView(); }
// The menu tags its views by position: 100 + i is the button, 200 + i the icon and 300 + i the
// name, with i from 0 to 2 in the order of textArray(). The result is null if no button has the
// tag, and the callers dereference it unchecked.
std::shared_ptr<const Button> sportButton(const std::shared_ptr<const KQMyVCSportSelectView>& menu, int i) {
    return std::dynamic_pointer_cast<const Button>(strip(menu).viewWithTag(100 + i));
}
// A missing view or image gives "", so a wrong tag shows up as a failed comparison and not as a
// crash.
std::string icon(const std::shared_ptr<const KQMyVCSportSelectView>& menu, int i) {
    auto image = std::dynamic_pointer_cast<const ImageView>(strip(menu).viewWithTag(200 + i));
    return image && image->image() ? image->image()->name() : "";
}
Color nameColor(const std::shared_ptr<const KQMyVCSportSelectView>& menu, int i) {
    return std::dynamic_pointer_cast<const Label>(strip(menu).viewWithTag(300 + i))->textColor();
}
}  // namespace

class HubSportMenuTest : public HubTest {
protected:
    // The sport button toggles, so a call while the menu is open closes it and returns null. The
    // check is an EXPECT because gtest's ASSERT macros need a function that returns void.
    std::shared_ptr<const KQMyVCSportSelectView> openMenu() {
        EXPECT_TRUE(tapView(*tab->sportSelectButton()));
        settle();
        return tab->sportSelectView();
    }
    // A finger on the dimmed area below the strip.
    ::testing::AssertionResult tapOutside(const KQMyVCSportSelectView& menu) {
        // Converting to nullptr gives window coordinates. For a menu framed (0, 64, 375, 603) the
        // point is (187.5, 617), far below an open strip, which ends at y = 154.
        const Rect area = menu.convertRect(menu.bounds(), nullptr);
        return kqtest::tapReaches(*window, Point(area.midX(), area.maxY() - 50), menu);
    }
};

// A sport code without a name of its own falls back to the name of "other", as "tennis" shows.
TEST_F(HubSportMenuTest, TheButtonNamesTheSport) {
    for (const auto& [sport, name] : std::vector<std::pair<std::string, std::string>>{
             {"basketball", "篮球"}, {"football", "足球"}, {"other", "其它"}, {"tennis", "其它"}}) {
        auto button = KQSportSelectButton::initWithSportType(sport);
        EXPECT_EQ(button->nameLabel()->text(), name);
        EXPECT_EQ(button->frame(), Rect(0, 30, 75, 30));
        EXPECT_EQ(button->arrowImageView()->image()->name(), "arrow_downward.png");
    }
}

TEST_F(HubSportMenuTest, ButtonsStandAtTheirPlaces) {
    struct Case {
        double width;
        double x[3];
    };
    // The outer buttons keep 40 points from the edges and the middle one is centred: at 320 that
    // gives (320 - 50) / 2 = 135 and 320 - 40 - 50 = 230, at 375 it gives 162.5 and 285.
    for (const Case& c : {Case{320, {40, 135, 230}}, Case{375, {40, 162.5, 285}}}) {
        SCOPED_TRACE(c.width);
        Settings::shared().set("screen.width", c.width);
        KQUtility::setCurrentSportType("tennis");
        auto menu = KQMyVCSportSelectView::initSportSelectView();
        EXPECT_EQ(menu->frame(), Rect(0, 64, c.width, 667 - 64));
        // A new menu starts with a strip of no height; whoever shows it must give the strip its
        // height.
        EXPECT_EQ(menu->scView()->frame(), Rect(0, 0, c.width, 0));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sportButton(menu, i)->frame(), Rect(c.x[i], 20, 50, 50)) << i;
        // Any sport but the two ball sports marks "其它".
        EXPECT_EQ(icon(menu, 2), "other_on_52.png");
        EXPECT_EQ(icon(menu, 0), "basketball_off_52.png");
        EXPECT_EQ(nameColor(menu, 2), Color::rgb(255, 60, 60));
        EXPECT_EQ(menu->sportType(), "tennis");
        EXPECT_EQ(menu->textArray(), (std::vector<std::string>{"篮球", "足球", "其它"}));
        // These two lists don't follow the choice: the third entry stays "off" here while the icon
        // on screen is the "on" one.
        EXPECT_EQ(menu->imageArray(),
                  (std::vector<std::string>{"basketball_off_52.png", "football_off_52.png", "other_off_52.png"}));
        EXPECT_EQ(menu->selectImageArray(),
                  (std::vector<std::string>{"basketball_on_52.png", "football_on_52.png", "other_on_52.png"}));
    }
    // The settings object is shared, so the width is set back to null to keep 375 from carrying
    // over into later tests.
    Settings::shared().set("screen.width", Json());
}

TEST_F(HubSportMenuTest, AChoiceIsReportedAndAnOutsideTouchCloses) {
    KQUtility::setCurrentSportType("basketball");
    auto listener = std::make_shared<Listener>();
    auto menu = KQMyVCSportSelectView::initSportSelectView();
    menu->delegate = listener;
    window->addSubview(menu);
    // The buttons span y 20 to 70, so a strip of 90 holds them whole.
    menu->scView()->setFrame(Rect(0, 0, 375, 90));  // opened, as the tab does
    // The shown sport again is still a choice.
    ASSERT_TRUE(tapView(*sportButton(menu, 0)));
    ASSERT_TRUE(tapView(*sportButton(menu, 1)));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"basketball", "football"}));
    EXPECT_EQ(icon(menu, 1), "football_on_52.png");
    EXPECT_EQ(icon(menu, 0), "basketball_off_52.png");
    EXPECT_EQ(nameColor(menu, 0), Color::rgb(85, 85, 85));
    EXPECT_EQ(menu->sportType(), "football");
    // A choice alone doesn't take the menu down; that is left to the listener, and the tab does it
    // in the tests below.
    EXPECT_TRUE(menu->superview());
    ASSERT_TRUE(tapOutside(*menu));
    settle();
    EXPECT_EQ(listener->heard.back(), "closed");
    EXPECT_FALSE(menu->superview());
    // The menu marks and reports a sport but doesn't store it; the current sport changes only when
    // the tab handles the choice.
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");

    // Without a listener only the drop-down changes, and it still goes.
    auto alone = KQMyVCSportSelectView::initSportSelectView();
    window->addSubview(alone);
    alone->scView()->setFrame(Rect(0, 0, 375, 90));
    ASSERT_TRUE(tapView(*sportButton(alone, 2)));
    EXPECT_EQ(alone->sportType(), "other");
    ASSERT_TRUE(tapOutside(*alone));
    settle();
    EXPECT_FALSE(alone->superview());
}

TEST_F(HubSportMenuTest, TheTabOpensAndClosesItsMenu) {
    showTab();
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->superview().get(), window.get());
    EXPECT_EQ(menu->scView()->frame(), Rect(0, 0, 375, 90));
    EXPECT_EQ(tab->sportSelectButton()->arrowImageView()->image()->name(), "arrow_upward.png");
    // The button toggles, so this second tap closes the menu. The local pointer keeps the removed
    // menu alive, which lets its superview be checked afterwards.
    openMenu();
    EXPECT_FALSE(menu->superview());
    EXPECT_FALSE(tab->sportSelectView());
    EXPECT_EQ(tab->sportSelectButton()->arrowImageView()->image()->name(), "arrow_downward.png");

    // An outside touch closes it; the next tap opens a new one.
    menu = openMenu();
    ASSERT_TRUE(tapOutside(*menu));
    settle();
    EXPECT_FALSE(menu->superview());
    EXPECT_EQ(tab->sportSelectButton()->arrowImageView()->image()->name(), "arrow_downward.png");
    auto next = openMenu();
    // The old menu is still held by the local pointer, so the new one can't reuse its address and
    // the comparison is reliable.
    EXPECT_NE(next, menu);
    EXPECT_TRUE(next->superview());

    // Leaving the tab takes the menu away.
    navigation->pushViewController(KQShellScreens::plainScreen("away"), false);
    settle();
    EXPECT_FALSE(next->superview());
    EXPECT_EQ(tab->sportSelectButton()->arrowImageView()->image()->name(), "arrow_downward.png");
}

TEST_F(HubSportMenuTest, AGuestsChoiceSendsNoProfileAndKeepsTheHeader) {
    KQUtility::setCurrentSportType("basketball");
    showTab();
    // This local hides the helper strip() inside the test, while sportButton() still calls the
    // helper. It holds the header's first subview, the sport's background picture.
    auto strip = std::dynamic_pointer_cast<ImageView>(tab->topImageView()->subviews().at(0));
    auto header = tab->topImageView();
    auto menu = openMenu();
    ASSERT_TRUE(tapView(*sportButton(menu, 1)));
    settle();
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");
    EXPECT_EQ(tab->sportSelectButton()->nameLabel()->text(), "足球");
    EXPECT_TRUE(requestsTo(kMenuUpdate).empty());
    EXPECT_EQ(tab->topImageView(), header);
    // The guest's header isn't rebuilt, so its picture stays on the old sport although the button
    // already names the new one.
    EXPECT_EQ(strip->image()->name(), "pic_bg_basketball.png");
    EXPECT_FALSE(menu->superview());
    EXPECT_FALSE(tab->sportSelectView());
}

TEST_F(HubSportMenuTest, ALoggedInChoiceUpdatesTheProfileAndRebuilds) {
    login(Json{{"userId", "90001"}, {"alias", "球迷小王"}, {"favoriteSportType", "basketball"}, {"sex", "1"}});
    KQUtility::setCurrentSportType("basketball");
    answerRecord(recordJson(1, 1));
    answer(kMenuUpdate, Json{{"code", "0"}, {"message", "保存成功"}});
    showTab();
    auto header = tab->topImageView();
    auto menu = openMenu();
    ASSERT_TRUE(tapView(*sportButton(menu, 2)));
    settle();
    auto sent = bodies(kMenuUpdate);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the stored profile whole, with only favoriteSportType replaced.
    // Comparing the full object also catches a lost or an added field.
    EXPECT_EQ(sent[0]["user"],
              (Json{{"userId", "90001"}, {"alias", "球迷小王"}, {"favoriteSportType", "other"}, {"sex", "1"}}));
    EXPECT_NE(tab->topImageView(), header);
    // "other" has rows for games and videos only, so the table shrinks from basketball's four
    // sections to two.
    EXPECT_EQ(tab->numberOfSectionsInTableView(tab->userTableView().get()), 2);
    EXPECT_EQ(tab->sportSelectButton()->nameLabel()->text(), "其它");
    // The stored profile follows the accepted change.
    EXPECT_EQ(KQUtility::userInfo()["favoriteSportType"], "other");
    EXPECT_EQ(KQUtility::userInfo()["alias"], "球迷小王");
    // No record request now: the next appearance asks for the new sport.
    EXPECT_EQ(bodies(kMenuRecord).size(), 1u);

    // A refused change leaves the stored profile; a failed one shows the toast.
    loader->clear();
    answer(kMenuUpdate, Json{{"code", "1"}, {"message", "不行"}});
    ASSERT_TRUE(tapView(*sportButton(openMenu(), 1)));
    settle();
    EXPECT_EQ(KQUtility::userInfo()["favoriteSportType"], "other");
    loader->clear();
    fail(kMenuUpdate, -1001);
    ASSERT_TRUE(tapView(*sportButton(openMenu(), 0)));
    settle();
    EXPECT_EQ(kqtest::toastText(tab->view()), "网络出错");
    EXPECT_EQ(KQUtility::userInfo()["favoriteSportType"], "other");
    // The current sport follows the choice even when the update fails: it ends on basketball while
    // the stored profile still says "other".
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");
}
