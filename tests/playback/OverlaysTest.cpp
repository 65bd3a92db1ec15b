// The camera viewer's overlays (court picker and page tip) and the
// full-screen container's rotation rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCameraModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQMovieSuperViewController.h"
#include "playback/PageCell.h"
#include "playback/VNPagesTipView.h"
#include "playback/VNSwithCameraView.h"
#include "tests/support/TestSupport.h"
#include "widgets/VNScrollView.h"

using platform::Json;
using platform::Rect;

namespace {

// Courts named from "1号场" upwards, all of one sport, so a name is its index plus one.
std::vector<std::shared_ptr<Model>> courts(size_t n, const std::string& sport = "篮球") {
    std::vector<std::shared_ptr<Model>> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(Model::initWithDictionary(Json{{"name", std::to_string(i + 1) + "号场"}, {"sportType", sport}}));
    return out;
}

// The picker's buttons in the order they were added, which is the order of the courts: the tests
// use a position in this list as the court's index.
std::vector<std::shared_ptr<platform::Button>> buttons(const VNSwithCameraView& picker) {
    std::vector<std::shared_ptr<platform::Button>> out;
    for (const auto& v : picker.bgScrollView->subviews())
        if (auto b = std::dynamic_pointer_cast<platform::Button>(v)) out.push_back(b);
    return out;
}

// A missing image becomes an empty name, so a comparison fails with a readable message instead of
// following a null pointer.
std::string imageName(const platform::ImagePtr& image) { return image ? image->name() : ""; }

struct OverlaysTest : ::testing::Test {
    void SetUp() override { kqtest::resetState(); }
};

}  // namespace

TEST_F(OverlaysTest, PickerLaysOutItsButtonsByCourtCount) {
    // Buttons are 121 by 41 with gaps of 16, so columns are 137 apart and rows 57. A row of two,
    // three or four is 258, 395 or 532 wide (4 * 121 + 3 * 16 = 532) and starts at (W - width) /
    // 2. Two rows are 98 high and start at (155 - 98) / 2 = 28.5 in the strip, which puts the
    // second at 85.5.
    const double W = 667;
    struct Case {
        size_t n;
        // Not every button is listed; `order` below says which one each entry belongs to. Four
        // courts make two rows of two, five make three and two, and from eight on there are four
        // in a row starting at y 0.
        std::vector<platform::Point> first;  // the first buttons' origins
        double contentHeight;                // 0: not set
    } cases[] = {
        {1, {{W / 2 - 60, 57.5}}, 0},
        {2, {{(W - 258) / 2, 57.5}, {(W - 258) / 2 + 137, 57.5}}, 0},
        {3, {{(W - 395) / 2, 57.5}, {(W - 395) / 2 + 137, 57.5}, {(W - 395) / 2 + 274, 57.5}}, 0},
        {4, {{(W - 258) / 2, 28.5}, {(W - 258) / 2 + 137, 28.5}, {(W - 258) / 2, 85.5}}, 0},
        {5, {{(W - 395) / 2, 28.5}, {(W - 395) / 2 + 274, 28.5}, {(W - 395) / 2 + 137, 85.5}}, 85.5 + 41 + 28.5},
        {8, {{(W - 532) / 2, 0}, {(W - 532) / 2 + 411, 0}, {(W - 532) / 2, 57}}, 57 + 41},
        {13, {{(W - 532) / 2, 0}}, 171 + 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto picker = VNSwithCameraView::initWithFrame({0, 0, W, 375}, courts(c.n), nullptr, 0);
        auto bs = buttons(*picker);
        ASSERT_EQ(bs.size(), c.n);
        // The strip has the same place and height for every number of courts; what does not fit is
        // reached by scrolling.
        EXPECT_EQ(picker->bgScrollView->frame(), (Rect{0, 40, W, 155}));
        // With five courts the entries are the ends of the first row and the second button of the
        // next, which keeps the first row's left edge. With eight they are the ends of the first
        // row and the start of the second.
        std::vector<size_t> order = {0, 1, 2};
        if (c.n == 5) order = {0, 2, 4};
        if (c.n == 8) order = {0, 3, 4};
        for (size_t k = 0; k < c.first.size(); ++k) {
            EXPECT_EQ(bs[order[k]]->frame().origin.x, c.first[k].x) << k;
            EXPECT_EQ(bs[order[k]]->frame().origin.y, c.first[k].y) << k;
            EXPECT_EQ(bs[order[k]]->frame().size, (platform::Size{121, 41}));
        }
        if (c.contentHeight > 0) EXPECT_EQ(picker->bgScrollView->contentSize().height, c.contentHeight);
        // Thirteen courts need 4 + 4 + 4 + 1, so the last button starts at 3 * 57 = 171 and ends
        // at 212.
        if (c.n == 13) EXPECT_GT(bs[12]->frame().maxY(), 155);  // the fourth row lies below the strip
    }
}

TEST_F(OverlaysTest, PickerImagesNamesAndSelection) {
    // Three sports have pictures of their own; another sport or an empty one gets the 默认 picture.
    struct {
        const char* sport;
        const char* normal;
    } sports[] = {{"篮球", "icon_场馆_篮球_0"},
                  {"足球", "icon_场馆_足球_0"},
                  {"羽毛球", "icon_场馆_羽毛球_0"},
                  {"网球", "icon_场馆_默认_0"},
                  {"", "icon_场馆_默认_0"}};
    for (auto s : sports) {
        EXPECT_EQ(VNSwithCameraView::normalImageName(s.sport), s.normal);
        // Selected index -1 leaves the button unselected, so its picture is the one ending in _0.
        auto picker = VNSwithCameraView::initWithFrame({0, 0, 667, 375}, courts(1, s.sport), nullptr, -1);
        EXPECT_EQ(imageName(buttons(*picker)[0]->imageForState(platform::ControlStateNormal)), s.normal);
    }
    // -1, 3 and 7 match none of the three courts: no button may then be highlighted, and nothing
    // may be read outside the list.
    for (long selected : {-1L, 0L, 2L, 3L, 7L}) {
        SCOPED_TRACE(selected);
        auto picker = VNSwithCameraView::initWithFrame({0, 0, 667, 375}, courts(3, "足球"), nullptr, selected);
        auto bs = buttons(*picker);
        std::vector<std::shared_ptr<platform::Label>> labels;
        for (const auto& b : bs)
            labels.push_back(
                std::dynamic_pointer_cast<platform::Label>(b->viewWithTag(VNSwithCameraView::kNameLabelTag)));
        ASSERT_EQ(labels.size(), 3u);
        // The cast gives null where the tag is missing or belongs to another kind of view, so this
        // has to hold before the labels are used.
        for (const auto& l : labels) ASSERT_TRUE(l);
        for (long k = 0; k < 3; ++k) {
            bool on = k == selected;
            EXPECT_EQ(imageName(bs[static_cast<size_t>(k)]->imageForState(platform::ControlStateNormal)),
                      on ? "icon_场馆_足球_1" : "icon_场馆_足球_0");
            EXPECT_EQ(labels[static_cast<size_t>(k)]->textColor().r, on ? 1.0 : 0.6);
            // The two leading spaces are part of the label's text.
            EXPECT_EQ(labels[static_cast<size_t>(k)]->text(), "  " + std::to_string(k + 1) + "号场");
        }
    }
}

TEST_F(OverlaysTest, PickerChoiceCloseAndDrag) {
    struct Delegate : VNSwithCameraViewDelegate {
        int drags = 0;
        void touchScreen(VNSwithCameraView*) override { ++drags; }
    };
    // A parent to be removed from: whether the picker still has a superview tells if it is open.
    auto host = std::make_shared<platform::View>(Rect{0, 0, 667, 375});
    std::vector<long> chosen;
    int closed = 0;
    auto picker = VNSwithCameraView::initWithFrame(
        {0, 0, 667, 375}, courts(3), [&](long i) { chosen.push_back(i); }, 0);
    picker->closedHandler = [&] { ++closed; };
    auto delegate = std::make_shared<Delegate>();
    picker->delegate = delegate;
    host->addSubview(picker);
    EXPECT_EQ(picker->alpha(), 0.8);

    // Called directly, as the strip would do at the start of a drag; the picker passes it on as
    // touchScreen.
    picker->scrollViewWillBeginDragging(picker->bgScrollView.get());
    EXPECT_EQ(delegate->drags, 1);
    EXPECT_EQ(picker->superview(), host);  // dragging does not close it

    // The choice arrives as an index from 0, so the third button reports 2. The picker then leaves
    // its parent and runs closedHandler once.
    buttons(*picker)[2]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(chosen, std::vector<long>{2});
    EXPECT_FALSE(picker->superview());
    EXPECT_EQ(closed, 1);

    // A tap on the strip between the buttons closes a new picker.
    auto again = VNSwithCameraView::initWithFrame({0, 0, 667, 375}, courts(3), nullptr, 0);
    host->addSubview(again);
    // This picker has neither a choice handler nor a closed handler, and the tap brings no touches
    // and no event: closing must need none of them.
    again->bgScrollView->touchesEnded({}, nullptr);
    EXPECT_FALSE(again->superview());

    // setFrame places the strip 40 points above the middle of the old height.
    auto third = VNSwithCameraView::initWithFrame({0, 0, 375, 667}, courts(1), nullptr, 0);
    // The strip is placed from the 667 the view had before: (667 - 155) / 2 - 40 = 216. The new
    // height of 375 would give 70.
    third->setFrame({0, 0, 667, 375});
    EXPECT_EQ(third->bgScrollView->frame(), (Rect{0, (667 - 155) / 2.0 - 40, 667, 155}));
    EXPECT_TRUE(VNSwithCameraView::initWithFrame({0, 0, 667, 375}, {}, nullptr, 0)->bgScrollView->subviews().empty());
}

namespace {

// The visible cells of a tip: title and whether it is the current one.
std::vector<std::pair<std::string, bool>> visibleCells(const VNPagesTipView& tip) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& v : tip.subviews()) {
        auto cell = std::dynamic_pointer_cast<PageCell>(v);
        // The arrows are cells too and are told apart by their empty titles; hidden cells stay
        // out, so the result is what a viewer can read, in subview order.
        if (!cell || cell->isHidden() || cell->titleLabel->text().empty()) continue;
        out.emplace_back(cell->titleLabel->text(), imageName(cell->bgImgView->image()) == "btn_摄像头_1.png");
    }
    return out;
}

}  // namespace

TEST_F(OverlaysTest, PageTipShowsThePagesAroundTheCurrentOne) {
    using Cells = std::vector<std::pair<std::string, bool>>;
    struct Case {
        size_t pages;
        // The index counts from 0 and the titles from 1: index 2 of five shows 2, 3 and 4, with 3
        // as the current one. At either end the missing neighbour is left out, and a single page
        // is current even for index 4.
        long index;
        Cells cells;
    } cases[] = {
        {0, 0, {}},
        {1, 4, {{"1", true}}},
        {2, 0, {{"1", true}, {"2", false}}},
        {2, 1, {{"1", false}, {"2", true}}},
        {5, 0, {{"1", true}, {"2", false}}},
        {5, 2, {{"2", false}, {"3", true}, {"4", false}}},
        {5, 4, {{"4", false}, {"5", true}}},
        {3, 1, {{"1", false}, {"2", true}, {"3", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, index " + std::to_string(c.index));
        VNPagesTipView::Cameras list;
        // Empty cameras are enough, because the titles are page numbers and not camera names.
        for (size_t i = 0; i < c.pages; ++i) list.push_back(std::make_shared<KQCameraModel>());
        auto tip = VNPagesTipView::initWithFrame({0, 0, 475, 41}, list, c.index);
        // Loads again the index it was made with; the cells must come out right after this second
        // pass, without doubles.
        tip->reLoadViewWithIndex(c.index);
        EXPECT_EQ(visibleCells(*tip), c.cells);
        EXPECT_FALSE(tip->isUserInteractionEnabled());
        if (c.pages >= 3) {
            // Two arrows, always shown.
            int arrows = 0;
            for (const auto& v : tip->subviews())
                if (auto cell = std::dynamic_pointer_cast<PageCell>(v); cell && cell->titleLabel->text().empty()) {
                    ++arrows;
                    // Holds on the first and the last page too, where one arrow has no page to
                    // lead to.
                    EXPECT_FALSE(cell->isHidden());
                    EXPECT_NEAR(cell->frame().width(), 14.2857, 1e-3);
                }
            EXPECT_EQ(arrows, 2);
        }
    }
}

TEST_F(OverlaysTest, FullScreenContainerTurnsOnlyUnlockedAndOnlyLandscape) {
    auto container = std::make_shared<KQMovieSuperViewController>();
    container->setFrame({0, 0, 667, 375});
    EXPECT_EQ(container->frame(), (Rect{0, 0, 667, 375}));
    EXPECT_EQ(container->view()->backgroundColor(), platform::Color(0, 0, 0, 1));
    // The container turns when all orientations are allowed and the lock is off; either condition
    // alone is not enough.
    struct {
        bool lock, all, rotates;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (auto c : cases) {
        // A setting of KQUtility and not of the container, which is why the test puts it back to
        // false at its end.
        KQUtility::setShouldOrientationAll(c.all);
        container->lockScreen(c.lock);
        EXPECT_EQ(container->isLock(), c.lock);
        EXPECT_EQ(container->shouldAutorotate(), c.rotates) << c.lock << c.all;
        // The lock changes whether the container turns, not the orientations it names: the mask is
        // landscape in all four cases.
        EXPECT_EQ(container->supportedInterfaceOrientations(), platform::InterfaceOrientationMaskLandscape);
        EXPECT_FALSE(container->supportedInterfaceOrientations() & platform::InterfaceOrientationMaskPortrait);
    }
    KQUtility::setShouldOrientationAll(false);
}
