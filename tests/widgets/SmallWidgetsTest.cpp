// The smaller widgets: the percentage ring, the head tab view, the transition
// animations, the sport filter sheet, the drop-down list, the contact panel,
// the logo views, the touch-reporting scroll view and the button values.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQVideoClipModel.h"
#include "api/models/Model.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/ButtonExtension.h"
#include "widgets/HeadTabView.h"
#include "widgets/KQCircleView.h"
#include "widgets/KQComBoxView.h"
#include "widgets/KQDetailTeamIconView.h"
#include "widgets/KQFailView.h"
#include "widgets/KQFilterButton.h"
#include "widgets/KQFilterSportTypeView.h"
#include "widgets/KQImageView.h"
#include "widgets/KQleftItemImageview.h"
#include "widgets/RoundButton.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "widgets/TabInScrollView.h"
#include "widgets/VNAnimation.h"
#include "widgets/VNScrollView.h"
#include "tests/support/Taps.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {
// Checks the small widgets one at a time on a screen set to 320 by 568 points. A test builds a
// widget, puts it in the inherited host view where it needs a place on screen, drives it through
// its setters, its button handlers or simulated taps, and reads the result back from its parts.
// Time moves through advance, so an animation's end state is read after advancing past its
// duration. Callbacks write into local variables, which the expectations then compare for both
// content and order.
class SmallWidgetsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Set after the base set-up so that these values win. Later numbers depend on them: the
        // sport sheet fills 320 by 568, and the drop-down placed near the bottom measures its room
        // from 568.
        Settings::shared().set("screen.width", 320);
        Settings::shared().set("screen.height", 568);
    }
};
}  // namespace

// ---- Percentage ring ----------------------------------------------------------

TEST_F(SmallWidgetsTest, TheRingAnimatesItsStrokeEndFromTheStrokeStart) {
    auto ring = KQCircleView::initWithFrame(Rect(0, 0, 100, 100));
    host->addSubview(ring);
    EXPECT_DOUBLE_EQ(ring->shapeLayer()->strokeEnd(), 0) << "a new ring shows no arc";
    EXPECT_DOUBLE_EQ(ring->backShapeLayer()->strokeEnd(), 1);
    EXPECT_EQ(ring->scoreLabel()->text(), "");

    // The start goes in before the value, because setValue builds the animation from the start
    // held at that moment.
    ring->setStartValue(0.25);
    ring->setValue(0.75);
    // strokeEnd on the layer is the model value and jumps straight to 0.75; the moving value is
    // read through presentation().
    EXPECT_DOUBLE_EQ(ring->shapeLayer()->strokeEnd(), 0.75) << "the model is at the end at once";
    auto animation = std::dynamic_pointer_cast<BasicAnimation>(ring->shapeLayer()->animation("strokeEndAnimation"));
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration, 2);
    EXPECT_EQ(animation->timingFunction, TimingFunction::EaseInEaseOut);
    EXPECT_DOUBLE_EQ(std::get<double>(*animation->fromValue), 0.25);
    EXPECT_DOUBLE_EQ(std::get<double>(*animation->toValue), 0.75);
    // One second is half of the two-second animation. The easing curve makes the exact position a
    // detail, so the check just asks for a value strictly between the two ends.
    advance(1);
    double mid = ring->shapeLayer()->presentation().strokeEnd;
    EXPECT_GT(mid, 0.25);
    EXPECT_LT(mid, 0.75);
    // 1 + 1.1 = 2.1 seconds, just past the duration, so the drawn value must now agree with the
    // model and not fall back to 0.25.
    advance(1.1);
    EXPECT_DOUBLE_EQ(ring->shapeLayer()->presentation().strokeEnd, 0.75) << "it stays at the new end";

    // The ring stands at 0.75 here. An animation that carried on from the current position would
    // start there, while this one goes back to the start value of 0.25.
    ring->setValue(0.5);
    auto again = std::dynamic_pointer_cast<BasicAnimation>(ring->shapeLayer()->animation("strokeEndAnimation"));
    EXPECT_DOUBLE_EQ(std::get<double>(*again->fromValue), 0.25) << "always from the stroke start";
}

TEST_F(SmallWidgetsTest, TheRingShowsItsScoreAndWidth) {
    auto ring = KQCircleView::initWithFrame(Rect(0, 0, 100, 100));
    struct Case {
        double score;
        const char* text;
    };
    // The score is rounded to a whole number: 57.4 gives 57 and 66.6 gives 67. Zero is the special
    // case, shown without a percent sign.
    for (const Case& c : {Case{0, "0"}, Case{57.4, "57%"}, Case{100, "100%"}, Case{66.6, "67%"}}) {
        ring->setScore(c.score);
        EXPECT_EQ(ring->scoreLabel()->text(), c.text);
    }
    ring->setTitle("射门命中率");
    EXPECT_EQ(ring->titleLabel()->text(), "射门命中率");
    ring->setLineWidth(6);
    EXPECT_DOUBLE_EQ(ring->shapeLayer()->lineWidth(), 6);
    EXPECT_DOUBLE_EQ(ring->backShapeLayer()->lineWidth(), 6);
    Rect content = ring->contentView()->frame();
    // The content is centred vertically in the ring, so half of what remains of the 100 points
    // lies above it. The tolerance absorbs floating-point error in the division.
    EXPECT_NEAR(content.y(), (100 - ring->contentViewHeight()) / 2, 1e-9);
    // The content is as high as the two labels with 13 points between them. A change to either
    // label height or to the gap has to keep this sum.
    EXPECT_DOUBLE_EQ(ring->contentViewHeight(), ring->scoreLabelHeight() + 13 + ring->titleLabelHeight());

    // The colour goes to the arc alone; the back ring keeps its grey.
    ring->setLineColor(Color::rgb(0, 128, 255, 1));
    EXPECT_EQ(ring->lineColor(), Color::rgb(0, 128, 255, 1));
    EXPECT_EQ(ring->shapeLayer()->strokeColor(), Color::rgb(0, 128, 255, 1));
    EXPECT_EQ(ring->backShapeLayer()->strokeColor(), Color::rgb(229, 229, 229, 1));
    ring->setStartValue(0.1);
    EXPECT_DOUBLE_EQ(ring->startValue(), 0.1);
    ring->setContentViewWidth(42);
    EXPECT_DOUBLE_EQ(ring->contentViewWidth(), 42);
    EXPECT_DOUBLE_EQ(ring->contentView()->frame().width(), 100) << "the width is only kept";
}

// The setters of the ring's parts keep what they are given: the ring's own
// setters then act on the new parts, and a part taken away (none) makes
// them change nothing rather than fail.
TEST_F(SmallWidgetsTest, TheRingsPartsCanBeReplaced) {
    auto ring = KQCircleView::initWithFrame(Rect(0, 0, 100, 100));
    auto score = std::make_shared<Label>();
    auto arc = ShapeLayer::make();
    ring->setScoreLabel(score);
    ring->setShapeLayer(arc);
    // The same 57.4 as in the rounding cases, now written to the replacement label; the arc's
    // stroke end likewise lands on the replacement layer.
    ring->setScore(57.4);
    ring->setValue(0.5);
    EXPECT_EQ(score->text(), "57%");
    EXPECT_DOUBLE_EQ(arc->strokeEnd(), 0.5);
    ring->setScoreLabelHeight(30);
    ring->setTitleLabelHeight(20);
    // 63 is 30 + 13 + 20, the same sum of label heights and gap that a new ring keeps.
    ring->setContentViewHeight(63);
    EXPECT_DOUBLE_EQ(ring->scoreLabelHeight(), 30);
    EXPECT_DOUBLE_EQ(ring->titleLabelHeight(), 20);
    EXPECT_DOUBLE_EQ(ring->contentViewHeight(), 63);

    // Both layers, both labels and the content view are taken away before any setter runs, so each
    // call below meets a missing part.
    ring->setShapeLayer(nullptr);
    ring->setBackShapeLayer(nullptr);
    ring->setScoreLabel(nullptr);
    ring->setTitleLabel(nullptr);
    ring->setContentView(nullptr);
    ring->setValue(1);
    ring->setStartValue(0.25);
    ring->setLineWidth(6);
    ring->setLineColor(Color::red());
    ring->setScore(10);
    ring->setTitle("射门命中率");
    // The numbers are stored in the ring itself, so they read back even with no layer left to draw
    // them.
    EXPECT_DOUBLE_EQ(ring->value(), 1);
    EXPECT_DOUBLE_EQ(ring->lineWidth(), 6);
    EXPECT_FALSE(ring->contentView());
}

// ---- Head tab view -------------------------------------------------------------

namespace {
// Records each page report in order. The tag arrives as text, so the second tab is compared as
// "101" and not as a number.
class PageListener : public HeadTabViewDelegate {
public:
    std::vector<std::string> pages;
    void scrollToNextPage(const std::string& tag) override { pages.push_back(tag); }
};
}  // namespace

// The last argument of the factory picks the tab selected at the start: true the first, false the
// second. The two halves of the test build one view of each kind.
TEST_F(SmallWidgetsTest, TheHeadTabViewSplitsTheScreenWidthAndMovesItsUnderline) {
    auto tabs = HeadTabView::initWithFrame(Rect(0, 0, 320, 40), {"赛程", "数据"}, Color::white(), Color::gray(),
                                           Color::red(), Color::red(), true);
    // Buttons are tagged from 100 in title order. viewWithTag returns a plain view, so the cast
    // both gives access to the button and proves that the tag belongs to one.
    auto first = std::dynamic_pointer_cast<Button>(tabs->viewWithTag(100));
    auto second = std::dynamic_pointer_cast<Button>(tabs->viewWithTag(101));
    ASSERT_TRUE(first && second);
    // Two titles share 320 points, 160 each. The buttons are 39 high, which leaves one point of
    // the 40 for the underline.
    EXPECT_EQ(first->frame(), Rect(0, 0, 160, 39));
    EXPECT_EQ(second->frame(), Rect(160, 0, 160, 39));
    EXPECT_TRUE(first->isSelected());
    // The underline is inset 15 points on both sides of its tab: 160 - 30 = 130 wide, starting at
    // x 15.
    EXPECT_EQ(tabs->bottomLabel()->frame(), Rect(15, 39, 130, 1));

    auto listener = std::make_shared<PageListener>();
    tabs->delegate = listener;
    // The handler is called directly with the button as sender, so no touch is needed. It changes
    // the selection, moves the underline and informs the delegate.
    tabs->selectIndex(*second);
    advance(0.3);
    // 160 + 15 = 175 keeps the same inset under the second tab. After a move the line stands at y
    // 38, where the first layout has it at 39.
    EXPECT_EQ(tabs->bottomLabel()->frame(), Rect(175, 38, 130, 1));
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(listener->pages, (std::vector<std::string>{"101"}));

    auto right = HeadTabView::initWithFrame(Rect(0, 0, 320, 40), {"赛程", "数据"}, Color::white(), Color::gray(),
                                            Color::red(), Color::red(), false);
    // Starting on the second tab puts the underline there at once, with no call to selectIndex and
    // no time passing.
    EXPECT_EQ(right->bottomLabel()->frame(), Rect(175, 39, 130, 1));
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(right->viewWithTag(101))->isSelected());
    right->selectIndex(*std::dynamic_pointer_cast<Button>(right->viewWithTag(100)));  // no listener: no harm
}

TEST_F(SmallWidgetsTest, TheTabInScrollViewHasSixRowsOfFifty) {
    auto view = TabInScrollView::initWithFrame(Rect(0, 0, 320, 400));
    host->addSubview(view);
    view->scrollTableView()->reloadData();
    // The count comes from the table after reloadData, so it goes through the view's own data
    // source. The height is sampled at the third row.
    EXPECT_EQ(view->scrollTableView()->numberOfRowsInSection(0), 6);
    EXPECT_DOUBLE_EQ(view->scrollTableView()->rectForRowAtIndexPath(IndexPath(0, 2)).height(), 50);
}

// ---- Transition animations -------------------------------------------------------

TEST_F(SmallWidgetsTest, EveryKindCallsItsCompletionOnceAndRandomNeverPicksNothing) {
    for (int kind = 1; kind <= 9; ++kind) {
        // Kind 1 is repeated twenty times because a random choice can hide a bad pick in a single
        // run; the other kinds run once.
        for (int repeat = 0; repeat < (kind == 1 ? 20 : 1); ++repeat) {
            // New views for each run, so that an alpha, frame or transform left by one kind cannot
            // affect the next.
            auto out = std::make_shared<View>(Rect(0, 100, 320, 200));
            auto in = std::make_shared<View>(Rect(0, 100, 320, 200));
            host->addSubview(out);
            host->addSubview(in);
            int calls = 0;
            bool finished = false;
            // The completion captures locals of this loop by reference, so the animation has to
            // finish inside the same pass. The advance below sees to that.
            VNAnimation::animation(kind, out, in, 0.5, [&](bool f) {
                ++calls;
                finished = f;
            });
            // Twice the half-second duration, long enough for the completion to have come and for
            // a second call to show up in the count.
            advance(1);
            EXPECT_EQ(calls, 1) << "kind " << kind;
            EXPECT_TRUE(finished) << "kind " << kind;
            out->removeFromSuperview();
            in->removeFromSuperview();
        }
    }
    int calls = 0;
    // These kinds lie outside the range 1 to 9 run above, and this overload takes a single view.
    // The curl function below has a narrower set of its own: even 1, 4, 7 and 9, valid above,
    // start nothing there.
    for (int kind : {0, 10, 12, -1}) VNAnimation::animation(kind, host, 0.5, [&](bool) { ++calls; });
    for (int kind : {0, 1, 4, 7, 9}) VNAnimation::curlupDownAnimation(kind, host, 0.5, [&](bool) { ++calls; });
    advance(1);
    EXPECT_EQ(calls, 0) << "a kind that names no animation calls no completion";
}

TEST_F(SmallWidgetsTest, FlipFadeSlideAndPopupEndWhereTheyShould) {
    auto out = std::make_shared<View>(Rect(0, 100, 320, 200));
    auto in = std::make_shared<View>(Rect(0, 100, 320, 200));
    host->addSubview(out);
    host->addSubview(in);

    bool done = false;
    // The flip has two halves. The outgoing view stays visible through the first, the incoming one
    // takes its place in the second, and the completion waits for the end.
    VNAnimation::doFlipAnimation(VNAnimationTypeFlipFromLeft, out, in, 1, [&](bool) { done = true; });
    EXPECT_DOUBLE_EQ(in->alpha(), 0);
    // With a duration of 1 the change-over is at 0.5. The test looks at 0.45 and then at 0.45 +
    // 0.1 = 0.55, just before and just after it.
    advance(0.45);
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(out->alpha(), 1) << "first half";
    advance(0.1);
    EXPECT_DOUBLE_EQ(out->alpha(), 0) << "second half";
    EXPECT_DOUBLE_EQ(in->alpha(), 1);
    // The total is now 1.05 seconds, past the end of the flip, so the completion must have run.
    advance(0.5);
    EXPECT_TRUE(done);

    VNAnimation::doSlideAnimation(VNAnimationTypeSlideToLeft, out, in, 0.3, nullptr);
    // The frames are read before any time passes, so they are the model values: the outgoing view
    // is already one width of 320 to the left. The advance afterwards lets the slide end before
    // the next animation starts.
    EXPECT_EQ(out->frame(), Rect(-320, 100, 320, 200));
    EXPECT_EQ(in->frame(), Rect(0, 100, 320, 200));
    advance(0.5);

    // One half is neither the shown nor the hidden value, so a closing fade that touched the
    // incoming view would be noticed.
    in->setAlpha(0.5);
    VNAnimation::doAnimation(VNAnimationTypeFade, out, in, 0.3, false, nullptr);
    advance(0.5);
    EXPECT_DOUBLE_EQ(out->alpha(), 0);
    EXPECT_DOUBLE_EQ(in->alpha(), 0.5) << "closing fades only the outgoing view";

    VNAnimation::doPopupAnimation(in, 0.3, false, nullptr);
    advance(0.5);
    // The a entry of the transform is the horizontal scale. It ends small but not at zero, since a
    // scale of zero could not be inverted.
    EXPECT_NEAR(in->transform().a, 0.001, 1e-12) << "a closing pop-up leaves a thousandth";
}

// ---- Sport filter sheet ------------------------------------------------------------

TEST_F(SmallWidgetsTest, TheSportSheetLaysOutItsGridAndReportsTheChoice) {
    std::vector<std::string> chosen;
    std::vector<std::string> order;
    // The arguments are the sport keys, the callback for the choice, the callback for dismissal
    // and the key selected at first. Both callbacks append to the same order list, which is how
    // their sequence is checked later.
    auto sheet = KQFilterSportTypeView::initWithDataArray(
        {"basketball", "football", "badminton", "tennis", "football"},
        [&](const std::string& s) {
            chosen.push_back(s);
            order.push_back("selected");
        },
        [&] { order.push_back("dismissed"); }, "football");
    host->addSubview(sheet);
    advance(0.5);
    EXPECT_EQ(sheet->frame(), Rect(0, 0, 320, 568));
    ASSERT_EQ(sheet->typeButtonArray.size(), 6u);
    std::vector<std::string> types;
    for (const auto& b : sheet->typeButtonArray) types.push_back(b->sportType);
    // An "all" button is put in front of the five given keys. The key "tennis" comes back as
    // "gym", the others are unchanged, and the repeated "football" keeps a button of its own.
    EXPECT_EQ(types, (std::vector<std::string>{"all", "basketball", "football", "badminton", "gym", "football"}));
    EXPECT_TRUE(sheet->typeButtonArray[2]->isSelected());
    EXPECT_TRUE(sheet->typeButtonArray[5]->isSelected()) << "a key given twice is selected twice";
    EXPECT_FALSE(sheet->typeButtonArray[0]->isSelected());

    // Six buttons in two columns make three rows of 120 points, so the grid is 360 high. It is 190
    // wide, one step of 120 plus a button of 70, which leaves (320 - 190) / 2 = 65 on the left.
    double s = sheet->scrollView()->frame().height();
    double c = 3 * 120.0;
    double left = (320 - 190) / 2.0;
    // The grid is measured up from the bottom of the scroll view. Within a 120-point row the
    // button starts 50 down and is 70 high, so it ends exactly where the row ends.
    EXPECT_EQ(sheet->typeButtonArray[0]->frame(), Rect(left, s - c + 50, 70, 70));
    // Index 5 is the third row, second column: 2 * 120 = 240 down and 120 across. Its top is s -
    // 360 + 50 + 240 = s - 70.
    EXPECT_EQ(sheet->typeButtonArray[5]->frame(), Rect(left + 120, s - c + 50 + 240, 70, 70));
    EXPECT_DOUBLE_EQ(sheet->typeButtonArray[5]->frame().maxY(), s) << "the last row sits on the bottom edge";

    // One row up: every button keeps its column and moves 120 points.
    std::vector<Rect> before;
    for (const auto& b : sheet->typeButtonArray) before.push_back(b->frame());
    sheet->changeBtnFrame();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(sheet->typeButtonArray[i]->frame(), Rect(before[i].x(), before[i].y() - 120, 70, 70)) << i;
    // A second call adds to the first, giving 2 * 120 = 240 points from the saved frames.
    sheet->changeBtnFrame();
    EXPECT_EQ(sheet->typeButtonArray[5]->frame().y(), before[5].y() - 240);
    EXPECT_EQ(sheet->typeButtonArray[5]->superview().get(), sheet->scrollView().get()) << "still in the grid";

    // Click and confirm together must produce a single report, with the choice announced before
    // the dismissal.
    sheet->btnClick(*sheet->typeButtonArray[0]);
    sheet->confirmBtnClicked();
    EXPECT_EQ(chosen, (std::vector<std::string>{""})) << "全部 reports the empty text";
    EXPECT_EQ(order, (std::vector<std::string>{"selected", "dismissed"}));
    // Both callbacks were checked before any time passed. The sheet gets half a second for closing
    // before it must be gone from the host.
    advance(0.5);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(SmallWidgetsTest, AnEmptySportListStillOffersAll) {
    std::string chosen = "none";
    auto sheet = KQFilterSportTypeView::initWithDataArray(
        {}, [&](const std::string& s) { chosen = s; }, nullptr, "");
    ASSERT_EQ(sheet->typeButtonArray.size(), 1u);
    EXPECT_TRUE(sheet->typeButtonArray[0]->isSelected());
    EXPECT_EQ(sheet->typeButtonArray[0]->textLabel()->text(), "全部");
    // A single row follows the same rule as the full grid and sits on the bottom edge.
    EXPECT_DOUBLE_EQ(sheet->typeButtonArray[0]->frame().maxY(), sheet->scrollView()->frame().height());
    // A starting key that matches no button leaves all of them unselected, yet it is kept:
    // confirming without a click hands back the same "swimming".
    auto unmatched = KQFilterSportTypeView::initWithDataArray(
        {"basketball"}, [&](const std::string& s) { chosen = s; }, nullptr, "swimming");
    for (const auto& b : unmatched->typeButtonArray) EXPECT_FALSE(b->isSelected());
    unmatched->confirmBtnClicked();
    EXPECT_EQ(chosen, "swimming");
}

// ---- Drop-down list --------------------------------------------------------------

TEST_F(SmallWidgetsTest, TheDropDownOpensOverAMaskAndReportsTheChosenRow) {
    std::vector<std::string> picked;
    auto box = KQComBoxView::initWithFrame(Rect(10, 100, 100, 40),
                                           [&](const std::string& t, const IndexPath&) { picked.push_back(t); });
    // The list and its mask are placed in this view and not in the box, so it has to be set before
    // the box is opened.
    box->superView = host;
    host->addSubview(box);
    // Fifty rows of 44 points would need 2200, far more than the limit of 300, so the list's
    // height must come from the limit.
    for (int i = 0; i < 50; ++i) box->listDataArray.push_back("第" + std::to_string(i) + "项");
    box->dropListMaxHeight = 300;
    box->setTitleString("全部");
    box->btnClicked(nullptr);
    advance(0.3);
    EXPECT_TRUE(box->isOpen);
    EXPECT_TRUE(host->viewWithTag(KQComBoxView::kMaskTag));
    EXPECT_DOUBLE_EQ(box->listTableView()->frame().height(), 300);
    EXPECT_EQ(box->listTableView()->superview(), host);

    // A tap on the fourth row: the list starts below the box (y 140), rows 44 high.
    ASSERT_TRUE(tapHost(Point(60, 140 + 3 * 44 + 22)));
    EXPECT_EQ(picked, (std::vector<std::string>{"第3项"}));
    EXPECT_EQ(box->lastSelectedInfo, "第3项");
    advance(0.5);
    EXPECT_FALSE(box->isOpen);
    EXPECT_EQ(host->viewWithTag(KQComBoxView::kMaskTag), nullptr);
    EXPECT_EQ(box->listTableView()->superview(), nullptr);

    // This overload works out the limit from the screen: the box ends at 428 + 40 = 468, which
    // leaves 568 - 468 = 100 points below it.
    auto bottom = KQComBoxView::initWithFrame(Rect(0, 568 - 140, 100, 40), true, nullptr);
    EXPECT_DOUBLE_EQ(bottom->dropListMaxHeight, 100);
}

TEST_F(SmallWidgetsTest, OpeningOneDropDownFoldsTheOther) {
    auto a = KQComBoxView::initWithFrame(Rect(0, 100, 100, 40), nullptr);
    auto b = KQComBoxView::initWithFrame(Rect(120, 100, 100, 40), nullptr);
    // The list holds copies of the shared pointers, so the settings still reach the same two
    // boxes.
    for (auto& box : {a, b}) {
        box->superView = host;
        host->addSubview(box);
        box->listDataArray = {"一", "二"};
    }
    a->btnClicked(nullptr);
    advance(0.3);
    ASSERT_TRUE(a->isOpen);
    // The first box is not closed by the test. Opening the second has to fold it, although the two
    // are linked only by sharing a host.
    b->btnClicked(nullptr);
    advance(0.3);
    EXPECT_FALSE(a->isOpen);
    EXPECT_TRUE(b->isOpen);
    a->closeCurrentListView();  // closed already: nothing
    b->closeCurrentListView();
    advance(0.3);
    EXPECT_FALSE(b->isOpen);
    // The mask must go with the last open list; one left behind would still be found by its tag.
    EXPECT_EQ(host->viewWithTag(KQComBoxView::kMaskTag), nullptr);
}

// ---- Contact panel -------------------------------------------------------------------

TEST_F(SmallWidgetsTest, TheContactPanelCopiesTheGroupOnlyWhenAskedAndDialsDigits) {
    // Both settings are written before the panel is built, since the phone button carries the
    // number as its title from the start.
    Settings::shared().set("contact.qqGroup", "123456");
    Settings::shared().set("contact.servicePhone", "400 123 4567");
    // A known text on the pasteboard lets each later step show whether anything was copied.
    Pasteboard::general().setString("before");
    auto panel = KQFailView::initWithFrame(Rect(0, 0, 320, 568), "暂无数据\n请联系客服");
    host->addSubview(panel);
    // The two buttons fill the width as 10 + 140 + 20 + 140 + 10 = 320. The 100-point image is
    // centred at (320 - 100) / 2 = 110.
    EXPECT_EQ(panel->qqButton()->frame(), Rect(10, 255, 140, 35));
    EXPECT_EQ(panel->phoneButton()->frame(), Rect(170, 255, 140, 35));
    EXPECT_EQ(panel->imageView()->frame(), Rect(110, 60, 100, 100));
    EXPECT_EQ(panel->phoneButton()->titleForState(ControlStateNormal), "400 123 4567");

    panel->contactus(*panel->qqButton());
    EXPECT_EQ(Pasteboard::general().string(), "before") << "the message comes before anything is copied";
    auto alerts = AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    // The last visible alert is taken as the one just raised, so an alert that was already showing
    // does not disturb the test.
    auto alert = alerts.back();
    EXPECT_EQ(alert->message, "@QQ群号码已复制");
    // The buttons are found by title, so the test does not depend on the order in which the alert
    // numbers them.
    int cancelIndex = -1, openIndex = -1;
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (alert->buttonTitleAtIndex(i) == "取消") cancelIndex = i;
        if (alert->buttonTitleAtIndex(i) == "打开QQ") openIndex = i;
    }
    ASSERT_GE(openIndex, 0);
    // The delegate method is called by hand, first with cancel and then with open. The group
    // number may reach the pasteboard only on the second call, which also opens the app's URL.
    panel->alertViewClickedButtonAtIndex(alert.get(), cancelIndex);
    EXPECT_EQ(Pasteboard::general().string(), "before");
    panel->alertViewClickedButtonAtIndex(alert.get(), openIndex);
    EXPECT_EQ(Pasteboard::general().string(), "123456");
    EXPECT_EQ(Application::shared().openedURLs().back(), "mqq://");
    // The alert was answered through its delegate and not by a tap, so it is dismissed here to
    // keep it from later tests.
    alert->dismissWithClickedButtonIndex(0, false);

    ActionSheet sheet("拨打电话咨询", {}, "取消", "", {"400 123 4567"});
    // The sheet is made here with the number as its one other button. Its spaces are dropped for
    // the tel URL: "400 123 4567" becomes 4001234567.
    panel->actionSheetClickedButtonAtIndex(&sheet, sheet.firstOtherButtonIndex());
    EXPECT_EQ(Application::shared().openedURLs().back(), "tel://4001234567");
    // The count is taken after the call was opened, so an unchanged count proves that cancel opens
    // nothing.
    size_t opened = Application::shared().openedURLs().size();
    panel->actionSheetClickedButtonAtIndex(&sheet, sheet.cancelButtonIndex());
    EXPECT_EQ(Application::shared().openedURLs().size(), opened);
}

// ---- Logo views, touch scroll view, values, small items ------------------------------

TEST_F(SmallWidgetsTest, TheTeamLogoViewHasItsAreaAndArc) {
    auto logo = KQDetailTeamIconView::initWithFrame(Rect(0, 0, 70, 70), Color::red());
    // The icon is inset 4 points on each side, 70 - 8 = 62, and its corner radius is half of that,
    // which makes it a circle. The outer view is rounded the same way at 35.
    EXPECT_EQ(logo->iconImageView()->frame(), Rect(4, 4, 62, 62));
    EXPECT_DOUBLE_EQ(logo->iconImageView()->layer()->cornerRadius(), 31);
    EXPECT_DOUBLE_EQ(logo->layer()->cornerRadius(), 35);
    EXPECT_EQ(logo->arcView()->frame(), Rect(0, 0, 70, 70));
    EXPECT_EQ(logo->arcView()->color(), Color::red());
    auto bordered = KQImageView::initWithFrame(Rect(0, 0, 50, 50), 3, Color::white());
    // The border width is the inset: 50 - 2 * 3 = 44, with a radius of 22.
    EXPECT_EQ(bordered->imageView()->frame(), Rect(3, 3, 44, 44));
    EXPECT_DOUBLE_EQ(bordered->imageView()->layer()->cornerRadius(), 22);
}

TEST_F(SmallWidgetsTest, TheTouchScrollViewReportsDistancesAndEnds) {
    std::vector<double> moves;
    auto mover = VNScrollView::initWithFrame(Rect(0, 0, 320, 200), [&](double d) { moves.push_back(d); });
    host->addSubview(mover);
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(120, 50), *mover));
    // Each touch is measured from the one before, and that position survives the end of a touch.
    // The first counts from 0 and gives 120, the second gives 200 - 120 = 80.
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(200, 50), *mover));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_DOUBLE_EQ(moves[0], 120) << "the first touch reports its own x";
    EXPECT_DOUBLE_EQ(moves[1], 80);
    mover->removeFromSuperview();

    int touches = 0;
    // Naming the handler type selects the overload whose callback takes no distance.
    auto toucher = VNScrollView::initWithFrame(Rect(0, 0, 320, 200), VNScrollView::TouchHandler([&] { ++touches; }));
    host->addSubview(toucher);
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(50, 50), *toucher));
    EXPECT_EQ(touches, 1);
}

TEST_F(SmallWidgetsTest, ValuesHangOnButtonsAndImageViewsSeparately) {
    auto button = Button::withType(ButtonType::Custom);
    auto image = std::make_shared<ImageView>();
    // A value that was never set reads as null, so callers can tell it from a stored one.
    EXPECT_TRUE(ButtonExtension::ID(*button).is_null());
    ButtonExtension::setID(*button, 42);
    ButtonExtension::setDict(*button, Json{{"a", 1}});
    ButtonExtension::setIsFavourite(*button, 1);
    auto model = std::make_shared<Model>();
    ButtonExtension::setModel(*button, model);
    ImageViewExtension::setDict(*image, Json{{"b", 2}});
    EXPECT_EQ(ButtonExtension::ID(*button), 42);
    EXPECT_EQ(ButtonExtension::dict(*button), (Json{{"a", 1}}));
    EXPECT_EQ(ButtonExtension::isFavourite(*button), 1);
    EXPECT_EQ(ButtonExtension::model(*button), model);
    EXPECT_EQ(ImageViewExtension::dict(*image), (Json{{"b", 2}}));
    // The button does hold a dictionary by now, but under the button extension's key. Reading
    // through the image view's extension must not find it.
    EXPECT_TRUE(ImageViewExtension::dict(*button).is_null()) << "the image view's key is its own";
    auto other = Button::withType(ButtonType::Custom);
    EXPECT_TRUE(ButtonExtension::dict(*other).is_null());
    // An answer's dictionary hangs on a button as its record.
    EXPECT_FALSE(ButtonExtension::dictRecord(*button));
    auto clip = std::make_shared<KQVideoClipModel>();
    ButtonExtension::setDictRecord(*button, clip);
    EXPECT_EQ(ButtonExtension::dictRecord(*button), clip);
    EXPECT_FALSE(ButtonExtension::dictRecord(*other));
}

TEST_F(SmallWidgetsTest, TheFilterButtonAndTheLeftItemLayOutTheirParts) {
    auto button = KQFilterButton::initWithFrame(Rect(0, 0, 60, 60), "篮球.png", "篮球");
    // The 35-point image is centred in the width: (60 - 35) / 2 = 12.5. The label spans the full
    // width below it.
    EXPECT_EQ(button->topImageView->frame(), Rect(12.5, 5, 35, 35));
    EXPECT_EQ(button->bottomLabel->frame(), Rect(0, 45, 60, 10));
    EXPECT_TRUE(button->topImageView->image());
    auto narrow = KQFilterButton::initWithFrame(Rect(0, 0, 30, 60), "no such image.png", "无");
    // The image keeps its size in a button narrower than itself: (30 - 35) / 2 = -2.5, so it
    // sticks out equally on both sides. A missing picture leaves the image unset and the label
    // still gets its text.
    EXPECT_DOUBLE_EQ(narrow->topImageView->frame().x(), -2.5);
    EXPECT_FALSE(narrow->topImageView->image());
    EXPECT_EQ(narrow->bottomLabel->text(), "无");

    auto item = KQleftItemImageview::initTheLeftView();
    // The factory takes no frame, so the item's own position and those of its two inner images are
    // fixed numbers.
    EXPECT_EQ(item->frame(), Rect(10, 24, 69, 30));
    EXPECT_TRUE(item->image());
    EXPECT_EQ(item->leftImageView->frame(), Rect(2, 4, 22, 22));
    EXPECT_EQ(item->rightImageView->frame(), Rect(45, 4, 15, 20));
    EXPECT_TRUE(item->leftImageView->image());
    EXPECT_TRUE(item->rightImageView->image());
}

// ---- Placeholder text view ---------------------------------------------------------

TEST_F(SmallWidgetsTest, ThePlaceholderFollowsTheUsersEdits) {
    auto view = RyPlaceHolderTextView::initWithFrame(Rect(0, 0, 300, 120));
    host->addSubview(view);
    view->setPlaceholder("选填");
    auto label = view->placeholderLabel();
    // The label is inset 5 points on each side, which gives 300 - 10 = 290.
    EXPECT_EQ(label->frame(), Rect(5, 2, 290, 30));
    EXPECT_EQ(label->text(), "选填");
    EXPECT_FALSE(label->isHidden());

    // insertText and deleteBackward stand for typing: they report a change, and the label follows
    // it. Setting the text from code below does not, so the label keeps its last state.
    view->insertText("好");
    EXPECT_TRUE(label->isHidden());
    view->deleteBackward();
    EXPECT_FALSE(label->isHidden());

    view->setText("代码设置");
    EXPECT_FALSE(label->isHidden()) << "text set from code posts no change";

    view->setPlaceholder("");
    EXPECT_TRUE(label->isHidden());
    view->setPlaceholder("新提示");
    EXPECT_TRUE(label->isHidden()) << "a new hint stays hidden until an edit empties the text";
    EXPECT_EQ(label->text(), "新提示");
    EXPECT_FALSE(view->canPerformAction("paste:", nullptr));
    EXPECT_FALSE(view->canPerformAction("copy:", nullptr));
    for (const char* action : {"copy:", "cut:", "paste:"})
        EXPECT_FALSE(view->offersAction(action)) << "the keyboard panel names none of them: " << action;

    auto own = std::make_shared<Label>(Rect(0, 0, 100, 20));
    view->addSubview(own);
    view->setPlaceholderLabel(own);
    // The text set from code is still in the view. Without this reset, deleting the x would leave
    // that text behind and the label would stay hidden.
    view->setText("");
    view->insertText("x");
    EXPECT_TRUE(own->isHidden());
    // The new label now follows the edits in place of the old one. The test added it to the view
    // itself before handing it over.
    view->deleteBackward();
    EXPECT_FALSE(own->isHidden());
    EXPECT_EQ(label->superview(), view) << "the old label stays in the view";

    EXPECT_FALSE(view->placeholderFont()) << "no font of its own until one is set";
    view->setPlaceholderFont(platform::Font::systemFont(11));
    ASSERT_TRUE(view->placeholderFont());
    EXPECT_EQ(view->placeholderFont()->pointSize(), 11);
}
