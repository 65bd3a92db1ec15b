/*
 * Drives the stock controls and the web view through simulated taps, drags and loads, then checks
 * their state and what they report. A recurring rule is that a finger's change is reported while a
 * value set in code is not, and that values out of range are pulled to the nearest end.
 * Value-changed events are tallied by counters in the fixture, picker and web view calls by small
 * logging delegates. The web tests put their own loader in a shared slot, run the main loop until
 * loading ends, and empty the slot afterwards.
 */
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/TableURLLoader.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

class ControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    // Starts counting the control's value-changed events and returns the index to pass to count().
    // Call it before the gesture to be counted, as earlier events are missed. The handler and the
    // vector share ownership of the counter, so growth of the vector by a later call leaves the
    // handler's pointer good.
    int changes(Control& c) {
        auto n = std::make_shared<int>(0);
        counters.push_back(n);
        c.addTarget(
            nullptr, [n](Control*, unsigned) { ++*n; }, ControlEventValueChanged);
        return static_cast<int>(counters.size()) - 1;
    }
    int count(int i) { return *counters[static_cast<size_t>(i)]; }
    std::shared_ptr<Window> window;
    std::vector<std::shared_ptr<int>> counters;
};

// Title insets that leave less height than the text move the title, centred
// on what they leave, and do not cut it.
TEST_F(ControlsTest, ATitleKeepsItsHeightWithinTightInsets) {
    auto button = std::make_shared<Button>(Rect(0, 0, 120, 44));
    button->setTitle("星光雷霆");
    button->titleLabel()->setFont(Font::systemFont(16));
    // These leave 44 - 16 - 14 = 14 points of height, centred at 16 + 7 = 23 rather than at the
    // button's own middle, 22. The -10 and 10 at the sides move the title left without narrowing
    // its room.
    button->setTitleEdgeInsets(EdgeInsets(16, -10, 14, 10));
    window->addSubview(button);
    button->layoutIfNeeded();
    const Rect title = button->titleLabel()->frame();
    const double textHeight = TextMeasure::singleLineSize("星光雷霆", Font::systemFont(16)).height;
    EXPECT_GE(title.height(), textHeight - 0.5);
    EXPECT_NEAR(title.midY(), 16 + (44 - 16 - 14) / 2.0, 0.5);
}

TEST_F(ControlsTest, SwitchFlipsOnTapAndNotInCode) {
    // No size is given, yet the tap below, 20 points in and 15 down, has to land: the switch
    // brings its own size.
    auto sw = std::make_shared<Switch>(Rect{10, 10, 0, 0});
    window->addSubview(sw);
    int c = changes(*sw);
    ASSERT_TRUE(kqtest::tapReaches(*window, {30, 25}, *sw));
    EXPECT_TRUE(sw->isOn());
    // The count stays at the one event from the tap, so setOn must change the state without
    // reporting it.
    sw->setOn(false);
    EXPECT_EQ(count(c), 1);
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinItsRange) {
    auto slider = std::make_shared<Slider>(Rect{0, 100, 228, 40});
    slider->minimumValue = 0;
    slider->maximumValue = 100;
    window->addSubview(slider);
    int c = changes(*slider);
    // The track runs from 14 to 214 (half a thumb in from each end).
    window->simulateDrag({14, 120}, {114, 120}, 0.2, 4);
    // 114 is 100 points along a track of 200, so half of the range.
    EXPECT_NEAR(slider->value(), 50, 0.01);
    // The drag is made in 4 steps, so the slider has to report while the finger moves and not just
    // when it lifts.
    EXPECT_GE(count(c), 4);
    // Starts at the left edge of the thumb, which is now centred on 114, and ends 186 points past
    // the track's end. The value must stop at the maximum.
    window->simulateDrag({100, 120}, {400, 120}, 0.2, 4);
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    slider->setValue(-5);
    EXPECT_DOUBLE_EQ(slider->value(), 0);
}

TEST_F(ControlsTest, SegmentsSelectByTap) {
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "篮球", "足球"});
    seg->setFrame({0, 0, 300, 30});
    seg->setSelectedSegmentIndex(0);
    window->addSubview(seg);
    int c = changes(*seg);
    // Three segments share 300 points, so x 250 is in the last one and x 150, used below, in the
    // middle one.
    ASSERT_TRUE(kqtest::tapReaches(*window, {250, 15}, *seg));
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    ASSERT_TRUE(kqtest::tapReaches(*window, {250, 15}, *seg));  // the same one again: no change
    EXPECT_EQ(count(c), 1);
    // A disabled segment leaves the selection alone, though the control itself still receives the
    // tap.
    seg->setEnabledForSegment(false, 1);
    ASSERT_TRUE(kqtest::tapReaches(*window, {150, 15}, *seg));
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    // Inserting in front shifts the selected index from 2 to 3, so the same segment stays
    // selected.
    seg->insertSegment("其他", 0);
    EXPECT_EQ(seg->selectedSegmentIndex(), 3);
    EXPECT_EQ(seg->titleForSegment(0), "其他");
}

TEST_F(ControlsTest, PageControlStepsTowardTheTap) {
    auto pc = std::make_shared<PageControl>(Rect{0, 0, 200, 37});
    pc->setNumberOfPages(4);
    pc->setCurrentPage(1);
    window->addSubview(pc);
    int c = changes(*pc);
    // The tap is near the right edge, yet the page goes from 1 to 2 and not to the last: the side
    // tapped gives the direction, and a tap is worth one page.
    ASSERT_TRUE(kqtest::tapReaches(*window, {190, 18}, *pc));
    EXPECT_EQ(pc->currentPage(), 2);
    ASSERT_TRUE(kqtest::tapReaches(*window, {5, 18}, *pc));
    EXPECT_EQ(pc->currentPage(), 1);
    EXPECT_EQ(count(c), 2);
    // Four pages make 3 the highest index, so 9 is pulled back to it.
    pc->setCurrentPage(9);
    EXPECT_EQ(pc->currentPage(), 3);
}

TEST_F(ControlsTest, ProgressAndSpinnerKeepTheirState) {
    ProgressView p;
    p.setProgress(1.5);
    EXPECT_DOUBLE_EQ(p.progress(), 1);
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    // The spinner is hidden whenever it is not turning: before the first start and again after a
    // stop.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->isAnimating());
    advance(0.25);
    auto t = spinner->layer()->presentation().transform;
    // The angle is read from the presentation layer, where the running animation shows. atan2
    // answers between -pi and pi, so a turn past the half would read as negative; keep the advance
    // above short.
    EXPECT_GT(std::atan2(t.b, t.a), 0.5);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_TRUE(spinner->layer()->presentation().transform.isIdentity());
}

class Teams : public PickerViewDataSource, public PickerViewDelegate {
public:
    // Pairs are (row, component), in the order the delegate call passes them.
    std::vector<std::pair<int, int>> picked;
    int numberOfComponentsInPickerView(PickerView*) override { return 2; }
    int numberOfRowsInComponent(PickerView*, int c) override { return c == 0 ? 10 : 3; }
    std::optional<std::string> titleForRow(PickerView*, int row, int c) override {
        return (c == 0 ? "队伍" : "组") + std::to_string(row);
    }
    void didSelectRow(PickerView*, int row, int c) override { picked.push_back({row, c}); }
};

TEST_F(ControlsTest, PickerDragsAndTapsSelectRows) {
    auto picker = std::make_shared<PickerView>(Rect{0, 400, 320, 216});
    auto teams = std::make_shared<Teams>();
    picker->setDataSource(teams);
    picker->setDelegate(teams);
    window->addSubview(picker);
    Rect left = picker->rectForComponent(0);
    // The middle of the selection band in window coordinates: the picker's top plus half its
    // height of 216. The x values from rectForComponent need no shift because the picker stands at
    // x 0.
    double midY = 400 + 108;
    // Dragging up three rows (32 points each) moves the choice down three.
    window->simulateDrag({left.midX(), midY}, {left.midX(), midY - 96}, 0.3, 6);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // A tap one row below the band.
    Rect right = picker->rectForComponent(1);
    ASSERT_TRUE(kqtest::tapReaches(*window, {right.midX(), midY + 32}, *picker));
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    // Past the end stops at the last row.
    window->simulateDrag({left.midX(), midY}, {left.midX(), midY - 600}, 0.3, 6);
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    // One entry for each gesture, holding the row it came to rest on; rows passed on the way are
    // not reported.
    EXPECT_EQ(teams->picked, (std::vector<std::pair<int, int>>{{3, 0}, {1, 1}, {9, 0}}));
    // Selecting in code moves the wheel but adds no entry to the log.
    picker->selectRow(2, 0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(teams->picked.size(), 3u);
}

TEST_F(ControlsTest, DatePickerKeepsWithinItsRange) {
    auto dp = std::make_shared<DatePicker>(Rect{0, 400, 320, 216});
    dp->setDatePickerMode(DatePickerMode::Date);
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 31;
    tm.tm_hour = 12;
    // A negative value leaves it to mktime to work out whether daylight saving time applies. The
    // result is in local time, which is why localtime_r reads it back below.
    tm.tm_isdst = -1;
    double jan31 = static_cast<double>(std::mktime(&tm));
    dp->setDate(jan31);
    ASSERT_EQ(dp->columns().size(), 3u);
    EXPECT_EQ(dp->pickerView()->selectedRowInComponent(1), 0);  // January
    // Rows count from 0, so the 31st is row 30.
    EXPECT_EQ(dp->pickerView()->selectedRowInComponent(2), 30);
    window->addSubview(dp);
    int c = changes(*dp);
    // One month on: 31 February becomes 28 February.
    Rect month = dp->pickerView()->rectForComponent(1);
    // One row of 32 points below the band, whose middle is at 400 + 108, picks the next month. The
    // day is then cut to fit, as 2026 is no leap year.
    ASSERT_TRUE(kqtest::tapReaches(*window, {month.midX(), 400 + 108 + 32}, *dp));
    EXPECT_EQ(count(c), 1);
    std::time_t t = static_cast<std::time_t>(dp->date());
    std::tm got{};
    localtime_r(&t, &got);
    EXPECT_EQ(got.tm_mon, 1);
    EXPECT_EQ(got.tm_mday, 28);
    // The date now stands at 28 February, past the new maximum, so it has to drop back to exactly
    // that limit.
    dp->setMaximumDate(jan31);
    EXPECT_DOUBLE_EQ(dp->date(), jan31);
}

class PageLog : public WebViewDelegate {
public:
    std::vector<std::string> log;
    // While true, nothing is refused. When false, only addresses containing "blocked" are.
    bool allowOthers = true;
    bool shouldStartLoadWithRequest(WebView*, const URLRequest& r, WebViewNavigationType) override {
        log.push_back("ask " + r.url);
        return allowOthers || r.url.find("blocked") == std::string::npos;
    }
    void webViewDidStartLoad(WebView*) override { log.push_back("start"); }
    void webViewDidFinishLoad(WebView*) override { log.push_back("finish"); }
    void didFailLoadWithError(WebView*, const URLError& e) override { log.push_back("fail " + std::to_string(e.code)); }
};

TEST_F(ControlsTest, WebViewLoadsThroughTheLoaderAndShowsTextAndTitle) {
    auto loader = std::make_shared<TableURLLoader>();
    // The web view is not handed this loader; it finds it in the shared slot, so this must come
    // before the first load.
    URLLoader::setShared(loader);
    loader->answer(
        "http://page.test/agreement",
        {200,
         "<html><head><title>用户协议 &amp; 隐私</title><style>p{}</style></head>"
         "<body><h1>第一条</h1><p>欢迎使用&nbsp;本服务。</p><a href=\"http://page.test/more?x=1&amp;y=2\">更多</a>"
         "<script>alert(1)</script></body></html>"});
    loader->fail("http://page.test/down", kURLErrorTimedOut);
    auto web = std::make_shared<WebView>(Rect{0, 0, 375, 600});
    auto log = std::make_shared<PageLog>();
    log->allowOthers = false;
    web->delegate = log;
    URLRequest r;
    r.url = "http://page.test/agreement";
    web->loadRequest(r);
    EXPECT_TRUE(web->isLoading());
    // The answer arrives through the main loop, so the loop has to run before the page can be
    // read; the 2 bounds the wait.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 2));
    EXPECT_EQ(web->title(), "用户协议 & 隐私");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "用户协议 & 隐私");
    // Headings, paragraphs and the link each get a line, entities are decoded, and neither style
    // nor script text shows.
    EXPECT_EQ(web->pageText(), "第一条\n欢迎使用 本服务。\n更多");
    EXPECT_EQ(web->links(), std::vector<std::string>{"http://page.test/more?x=1&y=2"});
    // The delegate refuses this one, so the log gets its "ask" and no "start".
    web->followLink("http://page.test/blocked");
    r.url = "http://page.test/down";
    web->loadRequest(r);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 2));
    r.url = "file:///etc/passwd";
    // The loop is not run again before the log is compared, so this load has to fail within the
    // call itself.
    web->loadRequest(r);
    EXPECT_EQ(log->log, (std::vector<std::string>{"ask http://page.test/agreement", "start", "finish",
                                                  "ask http://page.test/blocked", "ask http://page.test/down", "start",
                                                  "fail -1001", "ask file:///etc/passwd", "start", "fail -1002"}));
    EXPECT_TRUE(web->canGoBack());
    URLLoader::setShared(nullptr);
}

// A telephone address is asked of the delegate, then handed to the system,
// which offers the call; the page stays where it was and nothing fails.
TEST_F(ControlsTest, WebViewHandsATelephoneAddressToTheSystem) {
    auto loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    loader->answer("http://page.test/venue", {200, "<html><title>场馆</title></html>"});
    std::vector<std::string> opened;
    // The handler holds a reference to the local list, so it must be taken out again before the
    // test returns.
    Application::shared().setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto web = std::make_shared<WebView>(Rect{0, 0, 0, 0});
    auto log = std::make_shared<PageLog>();
    web->delegate = log;
    URLRequest r;
    r.url = "http://page.test/venue";
    web->loadRequest(r);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 2));
    // The upper-case form checks that the scheme is matched in either case and that the address is
    // passed on unchanged.
    for (const char* tel : {"tel:0571-88881234", "TEL:10086"}) {
        r.url = tel;
        web->loadRequest(r);
    }
    RunLoop::main().advance(0.1);
    EXPECT_EQ(opened, (std::vector<std::string>{"tel:0571-88881234", "TEL:10086"}));
    // The telephone addresses leave only an "ask" each: no load starts, finishes or fails for
    // them.
    EXPECT_EQ(log->log, (std::vector<std::string>{"ask http://page.test/venue", "start", "finish",
                                                  "ask tel:0571-88881234", "ask TEL:10086"}));
    EXPECT_EQ(web->currentURL(), "http://page.test/venue");
    EXPECT_EQ(web->title(), "场馆");
    EXPECT_FALSE(web->canGoBack());
    Application::shared().setOpenURLHandler(nullptr);
    URLLoader::setShared(nullptr);
}

// A page shown as text (no engine) enters valid UTF-8: a Latin-1 byte, a
// reference to a half of a UTF-16 pair or to no character at all becomes
// U+FFFD, in the title, the text and the links alike.
TEST_F(ControlsTest, AnHtmlTextShownWithoutTheEngineIsValidUtf8) {
    const std::string bad = "\uFFFD";
    // The cases cover lone surrogates in hex and decimal (55296 is D800), a number one past the
    // last code point, 10FFFF, and raw bytes that open a sequence nothing completes. In the third,
    // C3 is replaced but the 28 after it is kept as "(". The last case holds valid references,
    // which must come through as they are.
    struct Case {
        std::string html;
        std::string title, text;
    } cases[] = {
        {"<title>&#xD800;</title><p>a&#xDFFF;b</p>", bad, "a" + bad + "b"},
        {"<title>&#55296;x</title><p>&#x110000;</p>", bad + "x", bad},
        {"<title>caf\xE9</title><p>na\xEFve \xC3\x28</p>", "caf" + bad, "na" + bad + "ve " + bad + "("},
        {"<title>&#x1F600;</title><p>&#233;t&#xE9;</p>", "\U0001F600", "\u00E9t\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        auto web = std::make_shared<WebView>(Rect{0, 0, 375, 600});
        // FF occurs nowhere in valid UTF-8, so the link's address needs the same repair as the
        // text. No loop is run: the page is readable as soon as this returns.
        web->loadHTMLString("<html><head>" + c.html + "<a href='/x\xFF'>l</a></body></html>", "http://page.test/");
        EXPECT_EQ(web->title(), c.title);
        EXPECT_EQ(web->pageText(), c.text + "\nl");
        ASSERT_EQ(web->links().size(), 1u);
        // links() gives the address as the page wrote it, not joined to the base address.
        EXPECT_EQ(web->links()[0], "/x" + bad);
        for (const std::string& text : {web->title(), web->pageText(), web->visibleText(), web->links()[0]})
            EXPECT_TRUE(isValidUtf8(text)) << text;
    }
}

}  // namespace
