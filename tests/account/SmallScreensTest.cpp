// The sport picker overlay, the agreement page and the birthday picker.

#include <gtest/gtest.h>

#include <any>

#include "account/KQBirthdayViewController.h"
#include "account/KQProtocolViewController.h"
#include "account/KQSportSelectView.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;

namespace {

// Checks three screens by what they tell the outside world. The sport overlay reports to a
// delegate that writes both of its calls into one list, so a test sees what was reported and in
// which order. The birthday screen answers with a notification, which its fixture collects in the
// same way. Both fixtures build on AccountTest, whose simulated time moves when a test calls
// advance(), so a check before that call sees what happens at once and a check after it sees what
// follows the animation.
class Listener : public sportSelectViewDelegate {
public:
    void selectSport(const std::string& sport) override { events.push_back("select " + sport); }
    void resumeSuperView() override { events.push_back("resume"); }
    std::vector<std::string> events;
};

class SportSelectTest : public AccountTest {
protected:
    // Without a type the overlay is built by the shorter call, so the tests also cover what it
    // does by default. The delegate is set before the overlay joins the view, and the 0.6 seconds
    // let it finish opening before a test touches it.
    std::shared_ptr<KQSportSelectView> show(const std::optional<std::string>& sport, std::optional<int> type = {}) {
        auto overlay = type ? KQSportSelectView::initWithFrame(platform::Rect(0, 0, 375, 667), sport, *type)
                            : KQSportSelectView::initWithFrame(platform::Rect(0, 0, 375, 667), sport);
        overlay->delegate = listener;
        root->view()->addSubview(overlay);
        advance(0.6);
        return overlay;
    }
    // A tap `rows` rows below the band of the overlay's wheel.
    ::testing::AssertionResult tapWheel(const KQSportSelectView& overlay, int rows) {
        // Rows count from the one now selected: 1 is the next row down, -2 is two rows up. The tap
        // lands on the middle of the wheel's width.
        return tapWheelRow(*overlay.pickerView(), overlay.pickerView()->bounds().midX(), rows);
    }
    // One listener serves every overlay of a test, so events must be cleared between rounds.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(SportSelectTest, DoneReportsTheSportAtOnceAndTheClosingAfterTheSlide) {
    struct Case {
        std::optional<std::string> initial;
        int row;
        const char* reported;
    };
    // "other" has no row in this two-row wheel. It shows row 0, yet as long as the wheel is not
    // moved the value passed in is reported, not that row's "basketball".
    const Case cases[] = {{std::nullopt, 0, "basketball"}, {"football", 1, "football"}, {"other", 0, "other"}};
    for (const auto& c : cases) {
        listener->events.clear();
        auto overlay = show(c.initial);
        EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), c.row);
        ASSERT_TRUE(tapTitled(*overlay, "完成"));
        // The whole list is compared before time moves, so a "resume" that came too early would
        // fail here.
        EXPECT_EQ(listener->events, std::vector<std::string>{std::string("select ") + c.reported});
        advance(0.6);
        EXPECT_EQ(listener->events.back(), "resume");
        EXPECT_FALSE(overlay->superview());
    }
    // Once the wheel has moved, its row's value goes.
    listener->events.clear();
    auto overlay = show(std::string("other"));
    ASSERT_TRUE(tapWheel(*overlay, 1));
    ASSERT_TRUE(tapTitled(*overlay, "完成"));
    EXPECT_EQ(listener->events.front(), "select football");
    // Lets the closing finish. Otherwise its "resume" would arrive during the next show(), after
    // the list is cleared, and stand in front of the expected choice.
    advance(0.6);

    // Two rows: a tap two rows below the first stops on the second, the last.
    listener->events.clear();
    overlay = show(std::nullopt);
    ASSERT_TRUE(tapWheel(*overlay, 2));
    EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), 1);
    ASSERT_TRUE(tapTitled(*overlay, "完成"));
    EXPECT_EQ(listener->events.front(), "select football");
}

TEST_F(SportSelectTest, ATouchOnTheBackdropClosesWithoutAChoice) {
    auto overlay = show(std::string("football"));
    // The touch set is empty and the event null, so the closing cannot depend on where the touch
    // fell.
    overlay->touchesBegan({}, nullptr);
    advance(0.6);
    // The overlay was opened with "football", but only "resume" may arrive: the starting value
    // must not be reported as a choice.
    EXPECT_EQ(listener->events, std::vector<std::string>{"resume"});
    EXPECT_FALSE(overlay->superview());
}

TEST_F(SportSelectTest, TypeOneOffersOther) {
    auto overlay = show(std::nullopt, 1);
    // With no sport given, this type starts on the last row, while the default type starts on row
    // 0.
    EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), 2);
    // Three rows: "其它" is the last (the wheel goes no further down), two
    // rows above it the first.
    ASSERT_TRUE(tapWheel(*overlay, 2));
    EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), 2);
    ASSERT_TRUE(tapWheel(*overlay, -2));
    EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), 0);
    // Already on row 0, so two rows further up must leave the wheel where it is.
    ASSERT_TRUE(tapWheel(*overlay, -2));
    EXPECT_EQ(overlay->pickerView()->selectedRowInComponent(0), 0);
    ASSERT_TRUE(tapTitled(*overlay, "完成"));
    EXPECT_EQ(listener->events.front(), "select basketball");
}

TEST_F(AccountTest, TheAgreementPageScrollsItsWholeText) {
    auto page = std::make_shared<KQProtocolViewController>();
    present(page);
    EXPECT_TRUE(containsText(page->view(), "青岚运动馆APP用户服务协议"));
    ASSERT_TRUE(page->textLabel());
    EXPECT_FALSE(page->textLabel()->text().empty());
    EXPECT_GT(page->scrollView()->contentSize().height, page->scrollView()->frame().height());
    // The content height follows the label's laid-out height plus 10. If it fell behind the label,
    // the end of the text could not be scrolled to.
    EXPECT_DOUBLE_EQ(page->scrollView()->contentSize().height, page->textLabel()->frame().height() + 10);
}

class BirthdayTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            KQBirthdayViewController::kBirthNotification, nullptr, [this](const platform::Notification& n) {
                // A notification without an object is kept as "(none)", so a missing date differs
                // from an empty text. An object of another type than std::string makes any_cast
                // throw.
                posted.push_back(n.object.has_value() ? std::any_cast<std::string>(n.object) : std::string("(none)"));
            });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it has to be removed before the fixture goes
        // away.
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
        AccountTest::TearDown();
    }
    platform::NotificationCenter::Token observer{};
    std::vector<std::string> posted;
};

TEST_F(BirthdayTest, LeavingWithoutMovingTheWheelPostsNoDate) {
    auto screen = std::make_shared<KQBirthdayViewController>();
    present(screen);
    EXPECT_TRUE(containsText(screen->view(), "我的生日"));
    screen->leftButtonPressed();
    // Leaving still posts exactly one notification; it just carries no object.
    EXPECT_EQ(posted, std::vector<std::string>{"(none)"});
}

TEST_F(BirthdayTest, TheChosenDayIsTheDayWritten) {
    auto screen = std::make_shared<KQBirthdayViewController>();
    present(screen);
    auto first = KQUtility::convertDateFromString("1900-01-01", "yyyy-MM-dd");
    ASSERT_TRUE(first);
    EXPECT_EQ(screen->datePick()->minimumDate(), first);
    ASSERT_TRUE(screen->datePick()->maximumDate());
    // Midnight of a day in the device's zone stays that day.
    auto day = KQUtility::convertDateFromString("1995-06-18", "yyyy-MM-dd");
    screen->datePick()->setDate(*day);
    screen->dataValueChanged();
    // 23 * 3600 + 59 * 60 = 86340 seconds after midnight is 23:59 of the same day. The single post
    // on leaving carries the date of this second change, which must still read 1995-06-18.
    screen->datePick()->setDate(*day + 23 * 3600 + 59 * 60);
    screen->dataValueChanged();
    screen->leftButtonPressed();
    EXPECT_EQ(posted, std::vector<std::string>{"1995-06-18"});
    // No day before 1900-01-01, none after today.
    screen->datePick()->setDate(*first - 86400 * 30);
    EXPECT_EQ(screen->datePick()->date(), *first);
    screen->datePick()->setDate(*screen->datePick()->maximumDate() + 86400 * 30);
    EXPECT_EQ(screen->datePick()->date(), *screen->datePick()->maximumDate());
}

}  // namespace
