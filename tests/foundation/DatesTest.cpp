/*
 * Pins down the date texts KQUtility builds for game lists, comments, clocks and logs, and the
 * parsing behind them. The fixture stops the shared wall clock at one moment in Shanghai, so that
 * texts relative to now have fixed answers, and some tests move the clock again to reach the edges
 * of a day or year. Times go in as service texts or as seconds, and come out as texts, parsed
 * dates or a sorted list.
 */
#include "foundation/KQUtility.h"
#include "tests/foundation/FoundationTestSupport.h"

using kqfoundation::shanghai;

namespace {

class DatesTest : public kqfoundation::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Has to be read before the clock is set, since TearDown puts this value back for the
        // tests that follow.
        saved_ = platform::wallNow();
        // Thursday 7 April 2016, 14:05:09 in Shanghai.
        platform::VirtualClock::setWall(shanghai(2016, 4, 7, 14, 5, 9));
    }
    void TearDown() override {
        platform::VirtualClock::setWall(saved_);
        FoundationTest::TearDown();
    }
    double saved_ = 0;
};

TEST_F(DatesTest, DaysAroundToday) {
    EXPECT_EQ(KQUtility::todayDate(), "2016-04-07");
    EXPECT_EQ(KQUtility::yesterdayDate(), "2016-04-06");
    EXPECT_EQ(KQUtility::tomorrowDate(), "2016-04-08");
    EXPECT_EQ(KQUtility::dayAfterTomorrow(), "2016-04-09");
    // The argument is an offset in hours: -168 is seven days back, from 7 April to 31 March.
    EXPECT_EQ(KQUtility::specifyDay(-24 * 7), "2016-03-31");
    EXPECT_EQ(KQUtility::currentYear(), "2016");
    // Half past midnight in Shanghai is still the previous day in UTC; the
    // device's zone decides.
    platform::VirtualClock::setWall(shanghai(2016, 4, 7, 0, 30, 0));
    EXPECT_EQ(KQUtility::todayDate(), "2016-04-07");
    EXPECT_EQ(KQUtility::yesterdayDate(), "2016-04-06");
    platform::VirtualClock::setWall(shanghai(2016, 4, 7, 23, 59, 59));
    // One second before midnight is the other edge: a day added to 23:59:59 must land on the 8th
    // and not slip to the 9th.
    EXPECT_EQ(KQUtility::todayDate(), "2016-04-07");
    EXPECT_EQ(KQUtility::tomorrowDate(), "2016-04-08");
}

TEST_F(DatesTest, WeekdayNames) {
    // The names start with Sunday, so index i fits the date 3 + i used below.
    const char* names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    for (int i = 0; i < 7; ++i) {
        // 3 April 2016 was a Sunday.
        EXPECT_EQ(KQUtility::weekday(shanghai(2016, 4, 3 + i, 23, 30)), std::optional<std::string>(names[i])) << i;
    }
    EXPECT_FALSE(KQUtility::weekday(std::nullopt).has_value());
}

TEST_F(DatesTest, GameListDayTexts) {
    // The days next to today get a word, other days of this year get month and day, and days of
    // another year get the year too. 9 April, two days ahead, already shows as a date. Fractions
    // such as ".0" and ".123" are cut off before parsing.
    const std::pair<const char*, const char*> cases[] = {
        {"2016-04-06 20:00:00", "昨天 周三"},           {"2016-04-07 00:00:00", "今天 周四"},
        {"2016-04-07 14:05:09.0", "今天 周四"},         {"2016-04-07 23:59:59.123", "今天 周四"},
        {"2016-04-08 19:30:00", "明天 周五"},           {"2016-04-09 19:30:00", "4月9日 周六"},
        {"2016-04-05 08:00:00", "4月5日 周二"},         {"2016-12-25 10:00:00", "12月25日 周日"},
        {"2015-12-31 20:00:00", "2015年12月31日 周四"}, {"2017-01-02 09:00:00", "2017年1月2日 周一"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(KQUtility::getCompetitionDateStringWithString(time), text) << time;
}

TEST_F(DatesTest, OnNewYearsDayTheLastDayOfTheOldYearShowsItsYear) {
    platform::VirtualClock::setWall(shanghai(2016, 1, 1, 10, 0, 0));
    // The year is compared before the word for yesterday is considered. This day is one back, but
    // 2015 is not 2016, so the full date is shown.
    EXPECT_EQ(KQUtility::getCompetitionDateStringWithString("2015-12-31 20:00:00"), "2015年12月31日 周四");
    EXPECT_EQ(KQUtility::getCompetitionDateStringWithString("2016-01-01 20:00:00"), "今天 周五");
}

TEST_F(DatesTest, GameHeaderDateLine) {
    // Unlike the list texts, the header has no weekday and no word for today; the year still
    // appears when it differs.
    EXPECT_EQ(KQUtility::getCompetitionHeaderStringWithString("2016-04-07 14:05:09.0"), "4月7日");
    EXPECT_EQ(KQUtility::getCompetitionHeaderStringWithString("2016-11-20 09:00:00"), "11月20日");
    EXPECT_EQ(KQUtility::getCompetitionHeaderStringWithString("2015-04-07 10:00:00"), "2015年4月7日");
    // An unreadable time gives an empty text here and in the list texts, whereas the comment times
    // return no value.
    EXPECT_EQ(KQUtility::getCompetitionHeaderStringWithString("not a time"), "");
    EXPECT_EQ(KQUtility::getCompetitionDateStringWithString("not a time"), "");
}

TEST_F(DatesTest, TimeAgoTexts) {
    double now = shanghai(2016, 4, 7, 14, 5, 9);
    // Writes the moment in the form the service uses, in whole seconds, so offsets from now can be
    // given as plain numbers.
    auto text = [](double t) { return KQUtility::stringFromDate(t, "yyyy-MM-dd HH:mm:ss").value(); };
    // Under 60 seconds reads as just now, and under 3600 as whole minutes: 119 seconds is 1
    // minute, 3599 is 59. From one hour on, the same day shows the clock time, so 14:05:09 less an
    // hour gives 13:05. Other days add the date, and other years the year; yesterday gets no word
    // of its own.
    const std::pair<std::string, const char*> cases[] = {
        {text(now), "刚刚"},
        {text(now - 59), "刚刚"},
        {text(now - 60), "1分钟前"},
        {text(now - 119), "1分钟前"},
        {text(now - 3599), "59分钟前"},
        {text(now - 3600), "13:05"},
        {"2016-04-07 00:00:00", "00:00"},
        {"2016-04-06 23:59:59", "4月6日 23:59"},
        {"2016-01-01 08:00:00", "1月1日 08:00"},
        {"2015-04-07 14:05:09", "2015年4月7日 14:05"},
        // Later than now, on the same day: "just now", never a negative count.
        {text(now + 30), "刚刚"},
        {text(now + 600), "刚刚"},
        {"2016-04-07 23:00:00", "刚刚"},
        // Another day ahead reads as that day.
        {"2016-04-08 09:00:00", "4月8日 09:00"},
        // A fraction is cut off like in every other service time.
        {"2016-04-07 14:04:00.0", "1分钟前"},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(KQUtility::getCommentTimeWith(time), std::optional<std::string>(expected)) << time;
    }
    // An empty text and one with slashes do not fit the service's pattern, so there is no value to
    // show.
    EXPECT_FALSE(KQUtility::getCommentTimeWith("").has_value());
    EXPECT_FALSE(KQUtility::getCommentTimeWith("2016/04/07 14:00:00").has_value());
}

TEST_F(DatesTest, GameClockTexts) {
    // The results fit rounding to a tenth of a second and then cutting to whole seconds: 59.96
    // becomes 60.0 and shows 01'00'', while 59.94 becomes 59.9 and stays at 59. Minutes do not
    // roll over into hours, so 3725 seconds is 62'05''.
    const std::pair<double, const char*> cases[] = {
        {0, "00'00''"},    {0.04, "00'00''"}, {5, "00'05''"},    {59.94, "00'59''"}, {59.96, "01'00''"},
        {65.0, "01'05''"}, {600, "10'00''"},  {3725, "62'05''"}, {5400, "90'00''"},  {6000.7, "100'00''"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(KQUtility::timeFormatted(seconds), text) << seconds;
}

TEST_F(DatesTest, LogTimeStampIsLocalTimeWithItsOffset) {
    EXPECT_EQ(KQUtility::utcTimeStampFromDate(platform::wallNow()), "2016-04-07T14:05:09+0800");
    // The fraction is dropped, not rounded; rounding up would move this stamp into 2016.
    EXPECT_EQ(KQUtility::utcTimeStampFromDate(shanghai(2015, 12, 31, 23, 59, 59) + 0.9), "2015-12-31T23:59:59+0800");
    // The text reads back to the same point.
    EXPECT_EQ(KQUtility::convertDateFromString("2016-04-07T14:05:09+0800", "yyyy-MM-dd'T'HH:mm:ssZ"),
              std::optional<KQDate>(platform::wallNow()));
    // The offset in the text decides, not the device's zone: 06:05:09 at +0000 is 14:05:09 in
    // Shanghai.
    EXPECT_EQ(KQUtility::convertDateFromString("2016-04-07T06:05:09+0000", "yyyy-MM-dd'T'HH:mm:ssZ"),
              std::optional<KQDate>(platform::wallNow()));
}

TEST_F(DatesTest, PeriodNames) {
    // Codes must match exactly, including case and length, so "bf" and "FF " give an empty text.
    // The first entry is already a finished Chinese label and passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"全场结束", "全场结束"},
        {"FF", "上半场"},
        {"FS", "下半场"},
        {"BF", "上半场"},
        {"BS", "下半场"},
        {"B1", "第一节"},
        {"B2", "第二节"},
        {"B3", "第三节"},
        {"B4", "第四节"},
        {"B5", "第五节"},
        {"B6", "第六节"},
        {"B7", "第七节"},
        {"B8", "第八节"},
        {"FA", "加时赛"},
        {"FD", "点球大战"},
        {"bf", ""},
        {"B9", ""},
        {"", ""},
        {"FF ", ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(KQUtility::convertCompetitionNodeENToCN(code), name) << code;
}

TEST_F(DatesTest, ParsingAndRewritingWithPatterns) {
    using Opt = std::optional<std::string>;
    EXPECT_EQ(KQUtility::getDateStringWithOldDate("2016-04-07 14:05:09", "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日 HH:mm"),
              Opt("2016年4月7日 14:05"));
    EXPECT_EQ(KQUtility::getDateStringWithOldDate("2016-04-07 14:05:09", "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日"),
              Opt("2016年4月7日"));
    EXPECT_EQ(KQUtility::getDateStringWithOldDate("2016-04-07", "yyyy-MM-dd", "MM/dd"), Opt("04/07"));
    // Texts that do not match their pattern give nothing.
    for (const char* text : {"2016-04-07", "2016-04-07 14:05:09.0", "2016-02-30 10:00:00", "2016-13-01 10:00:00",
                             "2016-04-07 24:00:00", "", "x2016-04-07 14:05:09", "2016-04-07 14:05:09 "}) {
        // The whole text has to fit the pattern, so a stray character at either end or a trailing
        // ".0" is refused. Impossible dates are not rolled over: 30 February does not become 1
        // March, nor 24:00 the next midnight.
        EXPECT_FALSE(KQUtility::convertDateFromString(text, "yyyy-MM-dd HH:mm:ss").has_value()) << text;
    }
    EXPECT_FALSE(KQUtility::stringFromDate(std::nullopt, "yyyy").has_value());
    EXPECT_EQ(KQUtility::convertDateFromString("2016-04-07 14:05:09", "yyyy-MM-dd HH:mm:ss"),
              std::optional<KQDate>(shanghai(2016, 4, 7, 14, 5, 9)));
    EXPECT_EQ(KQUtility::convertDateFromString("20160407", "yyyyMMdd"), std::optional<KQDate>(shanghai(2016, 4, 7)));
}

// A minimal element for the sorting template, which reads the start time from the member of this
// name.
struct Game {
    std::string startTime;
};

TEST_F(DatesTest, SortByNearnessToNow) {
    auto game = [](const char* t) { return std::make_shared<Game>(Game{t}); };
    // Distances from 14:05:09 count the same in both directions: 15:00 is about 55 minutes ahead,
    // 13:00 about 65 minutes back, 9 April nearly 44 hours ahead and 1 April over six days back.
    // The list starts out of order so that the sort has work to do.
    std::vector<std::shared_ptr<Game>> games = {game("2016-04-01 10:00:00"), game("garbage"),
                                                game("2016-04-07 15:00:00"), game("2016-04-07 13:00:00"),
                                                game("2016-04-09 10:00:00")};
    auto sorted = KQUtility::sortModelArrayByNearCurrentTime(std::optional(games));
    ASSERT_TRUE(sorted.has_value());
    std::vector<std::string> order;
    for (const auto& g : *sorted) order.push_back(g->startTime);
    // The time that cannot be parsed has no distance; its game is kept and goes last.
    EXPECT_EQ(order, (std::vector<std::string>{"2016-04-07 15:00:00", "2016-04-07 13:00:00", "2016-04-09 10:00:00",
                                               "2016-04-01 10:00:00", "garbage"}));
    EXPECT_EQ(games[0]->startTime, "2016-04-01 10:00:00");  // a new list; the given one is untouched
    // The element type is spelled out because an empty optional gives the template nothing to
    // deduce it from.
    EXPECT_FALSE(KQUtility::sortModelArrayByNearCurrentTime<Game>(std::nullopt).has_value());
}

}  // namespace
