// The favourite-sport chooser at first launch and after a login, and the
// favourite-sport list picker.

#include <gtest/gtest.h>

#include "account/KQSetFavoriteSportViewController.h"
#include "account/KQUserPreferencesViewController.h"
#include "foundation/KQUtility.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Json;

namespace {

// Presents the chooser straight on the root, without a stack. The order list notes each handler
// call together with whether the chooser was still on screen at that moment.
class FavoriteSportTest : public AccountTest {
protected:
    void show(const std::shared_ptr<KQSetFavoriteSportViewController>& chooser) {
        screen = chooser;
        root->presentViewController(screen, false);
        advance(0.6);
    }
    std::shared_ptr<KQSetFavoriteSportViewController> screen;
    std::vector<std::string> order;
};

// With nobody logged in the choice goes into the local record only and no request is sent. The
// handler runs while the chooser is still presented; the dismissal ends afterwards.
TEST_F(FavoriteSportTest, AtFirstLaunchTheChoiceIsKeptLocallyAndHandedBack) {
    show(KQSetFavoriteSportViewController::initWithSelectedSportTypeHandler([this](const std::string& sport) {
        order.push_back("handler " + sport + (root->presentedViewController() ? " shown" : " gone"));
    }));
    screen->choose();
    EXPECT_EQ(toastText(screen->view()), "请选择运动喜好");
    EXPECT_TRUE(order.empty());

    screen->selectBasket();
    // The later choice replaces the earlier one, so football is what is reported.
    screen->selectfoot();
    screen->choose();
    EXPECT_EQ(order, std::vector<std::string>{"handler football shown"});
    advance(0.6);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");
    EXPECT_EQ(KQUtility::userInfo(), (Json{{"favoriteSportType", "football"}}));
    settle();
    EXPECT_TRUE(requestsTo("my/updateUserInfo").empty());
}

// The other form of the chooser works the opposite way round: it is gone before the handler runs.
TEST_F(FavoriteSportTest, AfterALoginTheWholeRecordIsSavedAndTheHandlerHearsYes) {
    KQUtility::setLogined("1");
    KQUtility::setUserInfo({{"alias", "小王"}, {"favoriteSportType", "other"}, {"sex", "1"}});
    std::vector<bool> flags;
    show(KQSetFavoriteSportViewController::initWithSelectSportDimissHandler([&](bool flag) {
        flags.push_back(flag);
        EXPECT_FALSE(root->presentedViewController());  // dismissed without animation first
    }));
    answer("my/updateUserInfo", {{"code", "0"}});
    screen->selectBasket();
    screen->choose();
    // Checked before settle, so the handler does not wait for the service's answer.
    EXPECT_EQ(flags, std::vector<bool>{true});
    settle();
    auto sent = requestsTo("my/updateUserInfo");
    ASSERT_EQ(sent.size(), 1u);
    // The record goes out whole, with only the sport changed from "other"; alias and sex are sent
    // along as stored.
    EXPECT_EQ(body(sent[0]), (Json{{"user", {{"alias", "小王"}, {"favoriteSportType", "basketball"}, {"sex", "1"}}}}));
    EXPECT_EQ(KQUtility::userInfo()["favoriteSportType"], "basketball");
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");
}

TEST_F(FavoriteSportTest, AFailedSaveKeepsTheLocalChoice) {
    KQUtility::setLogined("1");
    KQUtility::setUserInfo({{"favoriteSportType", "basketball"}});
    fail("my/updateUserInfo", platform::kURLErrorTimedOut);
    show(KQSetFavoriteSportViewController::initWithSelectSportDimissHandler([](bool) {}));
    // Taken while the chooser is still presented, because choosing dismisses it and the failure's
    // toast appears on this view later.
    auto shown = screen->view();
    screen->selectfoot();
    screen->choose();
    settle();
    EXPECT_EQ(toastText(shown), "网络出错");
    // The choice is not rolled back when the request fails.
    EXPECT_EQ(KQUtility::userInfo()["favoriteSportType"], "football");
}

class PreferenceListener : public UserPreferenceDelegate {
public:
    void userPreferenceSelected(const std::string& sport) override { heard.push_back(sport); }
    std::vector<std::string> heard;
};

// The list compares the sport it was opened with to the one chosen in the end. Opened on football,
// a tap on basketball and one back on football report nothing; a report at every tap would show up
// in that case. An empty start with football tapped reports football once.
TEST_F(FavoriteSportTest, TheListPickerReportsOnlyAChangedChoice) {
    struct Case {
        std::string given;
        std::vector<int> taps;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"football", {}, {}}, Case{"football", {0, 1}, {}}, Case{"", {1}, {"football"}},
                          Case{"football", {0}, {"basketball"}}}) {
        auto listener = std::make_shared<PreferenceListener>();
        auto list = KQUserPreferencesViewController::initWithFavoriteSportType(c.given);
        list->delegate = listener;
        auto stack = pushOnStack(list);
        auto checked = [&](int row) {
            auto cell = list->tableView()->cellForRowAtIndexPath(platform::IndexPath(0, row));
            return cell && cell->accessoryType() == platform::TableViewCellAccessoryType::Checkmark;
        };
        EXPECT_EQ(checked(1), c.given == "football");
        for (int row : c.taps) {
            list->didSelectRowAtIndexPath(list->tableView().get(), platform::IndexPath(0, row));
            EXPECT_TRUE(checked(row));
            // There are two rows, 0 for basketball and 1 for football, so 1 - row is the other one
            // and must have lost its mark.
            EXPECT_FALSE(checked(1 - row));
        }
        list->leftButtonPressed();
        advance(0.6);
        EXPECT_EQ(listener->heard, c.heard);
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

}  // namespace
