// The venue's introduction page: its texts as tables (opening hours, sports,
// features, telephone), the boxes it builds, copying the address, the call,
// the two arrows, and its error views with the retry.

#include <gtest/gtest.h>

#include <functional>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/kits/Pasteboard.h"
#include "platform/kits/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/venues/DetailTestSupport.h"
#include "venues/KQStadiumDetailViewController.h"
#include "venues/KQStadiumIntroduceViewController.h"
#include "venues/UICopyLabel.h"

using namespace platform;
using namespace venuestest;
using Intro = KQStadiumIntroduceViewController;

namespace {

// Runs each entry through KQBusinessHourModel and getOpenTimeWith. A good entry gives one line:
// the day in its short form, then the two times cut to hours and minutes. 星期一 with 09:00:00 and
// 22:00:00 becomes 周一 09:00 - 22:00, while 9:00 stays as it is, without a leading zero.
TEST(StadiumIntroduceTexts, OpeningHoursLines) {
    struct Case {
        Json entry;
        // nullopt means the entry yields no line at all, which is not the same as an empty line.
        std::optional<std::string> line;
    };
    // One bad field drops the whole entry: a time without a colon, a missing end, a null day, or a
    // number where text is expected. The last row is a plain string in place of an object, and it
    // too must end in nullopt rather than in a throw.
    const Case cases[] = {
        {{{"whatDay", "星期一"}, {"startTime", "09:00:00"}, {"endTime", "22:00:00"}}, "周一 09:00 - 22:00"},
        {{{"whatDay", "星期日"}, {"startTime", "9:00"}, {"endTime", "21:30"}}, "周日 9:00 - 21:30"},
        {{{"whatDay", "周末"}, {"startTime", "08:30"}, {"endTime", "23:00"}}, "周末 08:30 - 23:00"},
        {{{"whatDay", "星期三"}, {"startTime", "0900"}, {"endTime", "22:00"}}, std::nullopt},
        {{{"whatDay", "星期三"}, {"startTime", "09:00"}}, std::nullopt},
        {{{"whatDay", nullptr}, {"startTime", "09:00"}, {"endTime", "22:00"}}, std::nullopt},
        {{{"whatDay", "星期三"}, {"startTime", 9}, {"endTime", "22:00"}}, std::nullopt},
        {Json("星期一 09:00-22:00"), std::nullopt},
    };
    // The model is dereferenced at once, so initWithDictionary has to return an object even for
    // the malformed rows; the rejection shows only in the line.
    for (const auto& c : cases)
        EXPECT_EQ(Intro::getOpenTimeWith(*KQBusinessHourModel::initWithDictionary(c.entry)), c.line) << c.entry.dump();
}

// The text is split at commas, empty pieces are skipped, codes without an entry in the table are
// dropped, and the names found are joined with 、 in the order of the codes.
// ",basketball,,football," has five pieces, three of them empty, so two names remain. An unknown
// code in the middle leaves no doubled separator behind.
TEST(StadiumIntroduceTexts, SportNamesJoinTheKnownCodes) {
    const Json table = {{"basketball", "篮球"}, {"football", "足球"}, {"badminton", "羽毛球"}};
    const std::pair<const char*, const char*> cases[] = {{",basketball,,football,", "篮球、足球"},
                                                         {"basketball", "篮球"},
                                                         {"football,curling,badminton", "足球、羽毛球"},
                                                         {"", ""},
                                                         {",,,", ""},
                                                         {"curling", ""}};
    for (const auto& [codes, names] : cases) EXPECT_EQ(Intro::sportNames(codes, table), names) << codes;
    // A null table behaves as one that knows no code, so the page can ask before any table has
    // been stored.
    EXPECT_EQ(Intro::sportNames("basketball", Json()), "") << "no table stored";
}

// The cell is a 17 point icon followed by a label that takes the rest of the width. The label
// starts at 22, the icon plus a gap of 5, and is 115 - 22 = 93 wide. Both frames are in the cell's
// own coordinates, so the origin (15, 30) does not appear in them.
TEST(StadiumIntroduceTexts, FeatureCellHoldsItsIconAndText) {
    auto cell = Intro::createSepcialWithFrame(Rect(15, 30, 115, 17), "饮料售卖", "icon-stadium_drink.png");
    EXPECT_EQ(cell->frame(), Rect(15, 30, 115, 17));
    // Asserted, not expected, because the next lines index both subviews. Their order, icon first
    // and label second, is part of what is tested.
    ASSERT_EQ(cell->subviews().size(), 2u);
    auto image = std::dynamic_pointer_cast<ImageView>(cell->subviews()[0]);
    auto label = std::dynamic_pointer_cast<Label>(cell->subviews()[1]);
    ASSERT_TRUE(image && label);
    EXPECT_EQ(image->frame(), Rect(0, 0, 17, 17));
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->name(), "icon-stadium_drink.png");
    EXPECT_EQ(label->frame(), Rect(22, 0, 93, 17));
    EXPECT_EQ(label->text(), "饮料售卖");
    EXPECT_EQ(label->numberOfLines(), 1);
    // A feature outside the table keeps its place with neither icon nor text.
    auto blank = Intro::createSepcialWithFrame(Rect(0, 0, 115, 17), "", "");
    // Both subviews exist in the blank cell as well; only their contents are missing. The casts
    // are used without a check for that reason.
    EXPECT_FALSE(std::dynamic_pointer_cast<ImageView>(blank->subviews()[0])->image());
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(blank->subviews()[1])->text(), "");
}

// Two lookups on plain text. featureIcon answers nullopt for a name it does not know, and
// telAddress puts tel: before the percent-escaped text. Digits, letters, plus, hyphen and
// parentheses pass unchanged; other characters are escaped byte by byte in UTF-8, so 转 becomes the
// three escapes %E8%BD%AC. A percent sign in the text turns into %25, and a colon into %3A, so tel
// stays the scheme. An empty text gives an empty address, not a bare tel:.
TEST(StadiumIntroduceTexts, FeatureIconsAndPhoneTexts) {
    EXPECT_EQ(Intro::featureIcon("收费停车位"), "icon-stadium_park.png");
    EXPECT_EQ(Intro::featureIcon("饮料售卖"), "icon-stadium_drink.png");
    EXPECT_EQ(Intro::featureIcon("器械维护"), "icon-stadium_instrument.png");
    EXPECT_EQ(Intro::featureIcon("月光"), std::nullopt);
    // The whole text, escaped: nothing in it changes the address.
    const std::pair<const char*, const char*> phones[] = {{"0571-88881234", "tel:0571-88881234"},
                                                          {"+86 (21) 5555 1234", "tel:+86%20(21)%205555%201234"},
                                                          {"13800000000", "tel:13800000000"},
                                                          {"0571-8888转801", "tel:0571-8888%E8%BD%AC801"},
                                                          {"0571-8888 / 0571-9999", "tel:0571-8888%20%2F%200571-9999"},
                                                          {"暂无", "tel:%E6%9A%82%E6%97%A0"},
                                                          {"021-5555;rm -rf", "tel:021-5555%3Brm%20-rf"},
                                                          {"javascript:alert(1)", "tel:javascript%3Aalert(1)"},
                                                          {"12%34#5?x=1&y", "tel:12%2534%235%3Fx%3D1%26y"},
                                                          {"", ""}};
    for (const auto& [text, address] : phones) EXPECT_EQ(Intro::telAddress(text), address) << text;
}

class StadiumIntroduceTest : public DetailTest {
public:
    // Reads the page from detail at each call, so after close() and a new open() it gives the page
    // of the new screen. A pointer taken earlier would still be the old page.
    std::shared_ptr<Intro> intro() { return detail->stadiumIntroduceViewController; }
};

// Opens the screen with the fixture's venue and follows the answer from the request through the
// labels to the stacked frames and the height that is reported for the page.
TEST_F(StadiumIntroduceTest, ThePageShowsTheBoxesInOrderAndTellsTheScreen) {
    open(detailVenue(false));
    auto page = intro();
    ASSERT_TRUE(page && page->model);
    auto bodiesOf = bodies(kInfo);
    ASSERT_EQ(bodiesOf.size(), 1u);
    // The whole body is compared, so an extra key would fail too. There is no userId here because
    // nobody is logged in.
    EXPECT_EQ(bodiesOf[0], (Json{{"stadiumId", "103"}, {"clientId", KQUtility::clientId()}}));
    EXPECT_EQ(page->addressLabel()->text(), "上海-中山路1号");
    EXPECT_EQ(page->sportLabel()->text(), "篮球、足球");
    EXPECT_EQ(page->phoneLabel()->text(), "021-5555 1234");
    // The closed hours box shows one line, found under kFirstHourTag. Once opened, its lines are
    // found from kHourTagBase upwards instead.
    ASSERT_TRUE(page->workTimeView()->viewWithTag(Intro::kFirstHourTag));
    EXPECT_EQ(std::static_pointer_cast<const Label>(page->workTimeView()->viewWithTag(Intro::kFirstHourTag))->text(),
              "周一 09:00 - 22:00");
    // Boxes stacked from the top of the upper block.
    EXPECT_EQ(page->addressView()->frame().y(), 0);
    // The phone box begins exactly where the address box ends, so a box of height 0 leaves no gap.
    // The hours box is the last one in the upper block, and its lower edge sets the height of that
    // block.
    EXPECT_EQ(page->phoneView()->frame().y(), page->addressView()->frame().height());
    EXPECT_EQ(page->workTimeView()->frame().maxY(), page->headView()->frame().height());
    const double h = page->commentSize().height, ph = page->partTowTitleSize().height;
    // A box of n lines is n * (h + 15) + 15 high. One line gives h + 30, and two lines give 2h +
    // 45, which is the growth of h + 15 that the arrow test measures.
    EXPECT_EQ(page->workTimeView()->frame().height(), h + 30);
    // Four features in two rows; the unknown one an empty cell.
    EXPECT_EQ(page->featureGridView()->frame().height(), 2 * (ph + 15) + 15);
    // The unknown feature counts for the height of the grid, yet its name must not turn up
    // anywhere on the page.
    EXPECT_TRUE(containsTextPart(page->view(), "器械出租"));
    EXPECT_FALSE(containsTextPart(page->view(), "月光"));
    // The long description is cut to three lines with its arrow.
    ASSERT_TRUE(page->contentArrow());
    EXPECT_EQ(page->contentLabel()->frame().height(), 3 * ph);
    // The reported height and the scroll view's content height have to agree, or the screen around
    // the page would give it the wrong room.
    EXPECT_EQ(page->stadiumIntroduceHeight(), page->mainScrollView->contentSize().height);
    // The venue screen got the data: the badges only in the venue-live mode.
    EXPECT_FALSE(detail->operationImageView());
}

// Each arrow is pressed twice, and the second press must bring back the measures taken before the
// first. The hours are closed again before the description is opened, so the two changes of height
// are never mixed.
TEST_F(StadiumIntroduceTest, TheArrowsOpenAndCloseTheHoursAndTheDescription) {
    open(detailVenue(false));
    auto page = intro();
    const double h = page->commentSize().height;
    const double headBefore = page->headView()->frame().height();
    // The lower block has to move by as much as the upper one grows, so its position is noted as
    // well.
    const double footBefore = page->footView()->frame().y();
    page->changeFrame();
    // The frames are read only after the animation has run out.
    finishAnimations();
    EXPECT_TRUE(page->isChangeHourView());
    // Opening replaces the single line by tagged ones, so the old tag must be gone. Index 1 is the
    // second line, the weekend entry.
    EXPECT_FALSE(page->workTimeView()->viewWithTag(Intro::kFirstHourTag));
    auto second = std::static_pointer_cast<const Label>(page->workTimeView()->viewWithTag(Intro::kHourTagBase + 1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), "周末 08:30 - 23:00");
    EXPECT_EQ(page->headView()->frame().height(), headBefore + h + 15);
    EXPECT_EQ(page->footView()->frame().y(), footBefore + h + 15);
    EXPECT_EQ(page->workTimeArrow()->imageForState(ControlStateNormal)->name(), "icon_uparrow.png");
    // The arrow sits one line step, h + 15, below h / 2, beside the second line.
    EXPECT_EQ(page->workTimeArrow()->frame().y(), h / 2 + h + 15);
    page->changeFrame();
    finishAnimations();
    EXPECT_FALSE(page->isChangeHourView());
    EXPECT_EQ(page->headView()->frame().height(), headBefore);
    EXPECT_TRUE(page->workTimeView()->viewWithTag(Intro::kFirstHourTag));
    EXPECT_EQ(page->workTimeArrow()->imageForState(ControlStateNormal)->name(), "icon_downarrow.png");

    // Taken after the hours have closed, as the base for the second half of the test.
    const double content = page->mainScrollView->contentSize().height;
    const double cut = page->contentLabel()->frame().height();
    page->showAllContent();
    finishAnimations();
    EXPECT_TRUE(page->isContentShow());
    // The growth is measured from the label, since the full height depends on how the text wraps.
    // The content height must then change by the same amount; the tolerance covers the rounding of
    // the sums.
    const double delta = page->contentLabel()->frame().height() - cut;
    EXPECT_GT(delta, 0);
    EXPECT_NEAR(page->mainScrollView->contentSize().height, content + delta, 1e-6);
    EXPECT_EQ(page->contentArrow()->imageForState(ControlStateNormal)->name(), "向上箭头.png");
    page->showAllContent();
    finishAnimations();
    EXPECT_NEAR(page->mainScrollView->contentSize().height, content, 1e-6);
}

// Gives the page less and less data and checks that each absent part has height 0 or is hidden,
// and that what follows moves up. None of the rows has sports, hours, features or a description,
// so those checks are the same for each row.
TEST_F(StadiumIntroduceTest, MissingFieldsTakeNoRoom) {
    struct Case {
        const char* name;
        Json data;
        const char* address;  // nullptr: no address box
    };
    // One of city and address is enough for the address box, and the hyphen between them stays: an
    // empty address gives 上海-, a null city gives -中山路1号. Only when both are absent does the box
    // go.
    const Case cases[] = {
        {"empty address", {{"cityName", "上海"}, {"address", ""}}, "上海-"},
        {"null city", {{"cityName", nullptr}, {"address", "中山路1号"}}, "-中山路1号"},
        {"neither", {{"receiverPhone", "021-1"}}, nullptr},
        {"everything empty", Json::object(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer has to be in place before open(), because opening the screen sends the
        // request.
        answer(kInfo, Json{{"code", "0"}, {"data", c.data}});
        open(detailVenue(false));
        auto page = intro();
        if (c.address) {
            EXPECT_EQ(page->addressLabel()->text(), c.address);
            EXPECT_GT(page->addressView()->frame().height(), 0);
        } else {
            EXPECT_EQ(page->addressView()->frame().height(), 0);
            // Without an address box the phone box starts at the top of the block.
            EXPECT_EQ(page->phoneView()->frame().y(), 0);
        }
        EXPECT_EQ(page->sportView()->frame().height(), 0);
        EXPECT_EQ(page->workTimeView()->frame().height(), 0);
        EXPECT_TRUE(page->featureTitleView()->isHidden());
        EXPECT_TRUE(page->stadiumBriefView()->isHidden());
        EXPECT_EQ(page->stadiumBriefView()->frame().height(), 0);
        // With nothing to show, the upper block is empty at y 10, the lower one follows 10 further
        // down at 20 and is 10 high, and another 10 below it makes the reported 40.
        if (c.data.empty()) {
            EXPECT_EQ(page->headView()->frame(), Rect(0, 10, 375, 0));
            EXPECT_EQ(page->footView()->frame().y(), 20);
            EXPECT_EQ(page->footView()->frame().height(), 10);
            EXPECT_EQ(page->stadiumIntroduceHeight(), 40);
            EXPECT_TRUE(containsTextPart(page->view(), "暂时没有场馆介绍，请耐心等待"));
        }
        // Each row needs a screen built from its own answer, so the old one is closed before the
        // next open().
        close();
    }
}

// An answer without data is a venue without an introduction, as empty data is.
TEST_F(StadiumIntroduceTest, AnAnswerWithoutDataShowsTheNoIntroductionNotice) {
    for (const Json& none : {Json{{"code", "0"}}, Json{{"code", "0"}, {"data", nullptr}}}) {
        SCOPED_TRACE(none.dump());
        loader->clear();
        answer(kInfo, none);
        open(detailVenue(false));
        // There is no venue information, yet this is not an error: the notice stands and the
        // failure text must be absent. The height is the same 40 as for an empty data object.
        EXPECT_FALSE(intro()->hasStadiumInfo());
        EXPECT_TRUE(containsTextPart(intro()->view(), "暂时没有场馆介绍，请耐心等待"));
        EXPECT_FALSE(containsTextPart(intro()->view(), "场馆介绍加载失败了"));
        EXPECT_EQ(intro()->stadiumIntroduceHeight(), 40);
        close();
    }
}

// Data that is not an object is a malformed answer: the failure view, not
// the notice of a venue without an introduction.
TEST_F(StadiumIntroduceTest, DataThatIsNotADictionaryIsAMalformedAnswer) {
    // The code is "0", so the request itself succeeded and only the shape of the data can lead to
    // the failure view.
    answer(kInfo, Json{{"code", "0"}, {"data", Json::array({1, 2})}});
    open(detailVenue(false));
    EXPECT_FALSE(intro()->hasStadiumInfo());
    EXPECT_FALSE(containsTextPart(intro()->view(), "暂时没有场馆介绍，请耐心等待"));
    EXPECT_NE(intro()->errorView, nullptr);
}

// The failure decides the view: -1009 brings the text about the network, a cancelled request
// brings nothing, and a time-out or a code other than "0" brings the general text. Where a view is
// shown, the retry is then followed through a success and a later failure.
TEST_F(StadiumIntroduceTest, ErrorViewsAndTheRetry) {
    struct Case {
        const char* name;
        long error;  // 0: an answer with code "1"
        const char* tip;
    };
    const Case cases[] = {{"no internet", -1009, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
                          {"cancelled", -999, nullptr},
                          {"timed out", -1001, "场馆介绍加载失败了\n请点击重试"},
                          {"code 1", 0, "场馆介绍加载失败了\n请点击重试"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count afresh for this row, so the two requests expected below are the one
        // from opening and the one from the retry.
        loader->clearRequests();
        // A nonzero error makes the loader fail; 0 stands for an answer that arrives but carries
        // code "1".
        if (c.error) fail(kInfo, c.error);
        else answer(kInfo, Json{{"code", "1"}});
        open(detailVenue(false));
        auto page = intro();
        EXPECT_FALSE(page->activity) << "the loading view goes";
        if (!c.tip) {
            EXPECT_FALSE(page->errorView);
        } else {
            ASSERT_TRUE(page->errorView);
            EXPECT_TRUE(containsTextPart(page->errorView, c.tip));
            // The retry asks again and builds the page.
            answer(kInfo, Json{{"code", "0"}, {"data", venueInfo()}});
            page->ReStartRequest();
            EXPECT_TRUE(page->activity);
            settle();
            EXPECT_EQ(requestsTo(kInfo).size(), 2u);
            EXPECT_FALSE(page->errorView);
            EXPECT_EQ(page->addressLabel()->text(), "上海-中山路1号");
            // Once built, a failure shows nothing.
            fail(kInfo, -1001);
            // The page has its content by now, so this time-out must leave it as it is instead of
            // covering it with an error view.
            page->ReStartRequest();
            settle();
            EXPECT_FALSE(page->errorView);
        }
        close();
    }
}

TEST_F(StadiumIntroduceTest, ALoggedInUsersRequestCarriesTheUser) {
    // Set before open(), since the request goes out while the screen opens.
    KQUtility::setLogined("1");
    open(detailVenue(false));
    auto sent = bodies(kInfo);
    ASSERT_EQ(sent.size(), 1u);
    // A missing key would read as null, which differs from the empty text, so this also shows that
    // the key is sent.
    EXPECT_EQ(sent[0]["userId"], "") << "no user id stored: the empty text";
}

// Goes the whole way from touch to pasteboard: a long press on the address opens the menu, its
// only button is pressed, the menu closes and the address is on the pasteboard.
TEST_F(StadiumIntroduceTest, ALongPressOffersCopyAloneAndCopiesTheAddress) {
    open(detailVenue(false));
    auto label = intro()->addressLabel();
    ASSERT_TRUE(label->canPerformAction("copy:"));
    EXPECT_FALSE(label->canPerformAction("paste:"));
    EXPECT_EQ(label->gestureRecognizers().size(), 1u);
    // Converting to nullptr gives window coordinates, which are what sendTouch on the window
    // takes.
    const Rect shown = label->convertRect(label->bounds(), nullptr);
    const Point centre(shown.midX(), shown.midY());
    window->sendTouch(TouchPhase::Began, centre);
    // The finger rests for 0.6 s before it lifts, long enough to count as a long press.
    advance(0.6);
    window->sendTouch(TouchPhase::Ended, centre);
    auto& menu = MenuController::shared();
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_TRUE(containsTextPart(menu.menuView(), "拷贝"));
    EXPECT_EQ(menu.menuView()->subviews().size(), 1u) << "the copy command alone";
    // Cleared first, so text left from before cannot pass for the copied address.
    Pasteboard::general().setString("");
    auto copyButton = std::static_pointer_cast<Button>(menu.menuView()->subviews().front());
    copyButton->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(Pasteboard::general().string(), "上海-中山路1号");
}

// Follows a call from the tap through the alert and the web view to the opener, whose log shows
// which address was asked for. The first part covers cancelling and calling twice; the second
// reopens the screen with unusual phone texts.
TEST_F(StadiumIntroduceTest, ACallGoesThroughTheAlertToTheTelAddress) {
    // As the program does: the addresses the system opens go to the opener.
    Application::shared().setOpenURLHandler([](const std::string& url) { return URLOpener::shared().openURL(url); });
    // The handler belongs to the shared application. The destructor takes it out again however the
    // test ends, also when a failed ASSERT returns early.
    struct Unhook {
        ~Unhook() { Application::shared().setOpenURLHandler(nullptr); }
    } unhook;
    auto opener = std::make_shared<LocalURLOpener>();
    URLOpener::setShared(opener);
    open(detailVenue(false));
    auto page = intro();
    EXPECT_FALSE(page->callWebView()) << "made by the first call";
    page->clickCallPhone();
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "拨打021-5555 1234");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "拨打");
    alerts[0]->dismissWithClickedButtonIndex(0, false);
    // Button 0 only closes the alert; no address may reach the opener.
    EXPECT_EQ(opener->log().count("openURL"), 0u);
    page->clickCallPhone();
    // Each tap makes a new alert, so it is fetched again here instead of reusing the dismissed
    // one.
    AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(1, false);
    ASSERT_EQ(opener->log().count("openURL"), 1u);
    EXPECT_EQ(opener->log().last("openURL")["url"], "tel:021-5555%201234");
    // The call goes through a web view without size in the page, kept for
    // the next call.
    auto web = page->callWebView();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->frame(), Rect(0, 0, 0, 0));
    EXPECT_EQ(web->superview(), page->mainScrollView);
    page->clickCallPhone();
    AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(opener->log().count("openURL"), 2u);
    // The second call must reuse the same web view; a new one each time would pile up in the
    // scroll view.
    EXPECT_EQ(page->callWebView(), web);
    URLOpener::setShared(nullptr);

    // A number with an extension, two numbers or words: the same tap and
    // alert, the whole text escaped in the address.
    // The alert shows the number as its characters stand, right-to-left
    // letters in it too (as the label does).
    for (const std::string phone : {"0571-8888转801", "0571-8888 / 0571-9999", "请到前台咨询", "עברית0571-8888"}) {
        SCOPED_TRACE(phone);
        // A new opener for each phone text starts with an empty log, so exactly one openURL is
        // expected in each round.
        auto opener = std::make_shared<LocalURLOpener>();
        URLOpener::setShared(opener);
        Json info = venueInfo();
        info["receiverPhone"] = phone;
        answer(kInfo, Json{{"code", "0"}, {"data", info}});
        // The screen of the previous round, or of the part above, is still open. It is closed so
        // that open() asks again and gets the answer just set.
        close();
        open(detailVenue(false));
        EXPECT_EQ(intro()->phoneLabel()->text(), phone);
        EXPECT_TRUE(intro()->phoneLabel()->isUserInteractionEnabled());
        ASSERT_EQ(intro()->phoneLabel()->gestureRecognizers().size(), 1u) << "the number takes a tap";
        intro()->clickCallPhone();
        auto shown = AlertView::visibleAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->message, "拨打" + phone);
        // Searches the alert's views depth first for the label with the message. The type is
        // written out as std::function because the lambda calls itself by name, which auto would
        // not allow.
        std::function<std::shared_ptr<platform::Label>(const std::shared_ptr<platform::View>&)> message =
            [&](const std::shared_ptr<platform::View>& v) -> std::shared_ptr<platform::Label> {
            auto l = std::dynamic_pointer_cast<platform::Label>(v);
            if (l && l->text() == "拨打" + phone) return l;
            for (const auto& s : v->subviews())
                if (auto found = message(s)) return found;
            return nullptr;
        };
        auto shownMessage = message(shown[0]);
        ASSERT_TRUE(shownMessage);
        EXPECT_TRUE(shownMessage->charactersInOrder());
        shown[0]->dismissWithClickedButtonIndex(1, false);
        ASSERT_EQ(opener->log().count("openURL"), 1u);
        // The expected address comes from telAddress itself; its escapes are checked one by one in
        // the table above. This line shows that the page sends the whole text through it.
        EXPECT_EQ(opener->log().last("openURL")["url"], Intro::telAddress(phone));
        URLOpener::setShared(nullptr);
    }
}

}  // namespace
