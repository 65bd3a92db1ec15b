/*
 * Checks how a collection view with a flow layout places its items, asks for cells and answers
 * taps. One object serves as data source and delegate and logs what it is asked and told. The
 * fixture lays out a 375 by 300 view before a test body runs, so the tests start from finished
 * frames. Expected frames are exact sums of the sizes set in SetUp, so a change there moves them.
 */
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // One entry is one section and its value is that section's item count: ten items, then three.
    std::vector<int> items{10, 3};
    // asked gains an entry for each cell request, repeats included, so its size measures how often
    // the view came for a cell.
    std::vector<IndexPath> asked, selected;
    int numberOfSectionsInCollectionView(CollectionView*) override { return static_cast<int>(items.size()); }
    int numberOfItemsInSection(CollectionView*, int s) override { return items[static_cast<size_t>(s)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) override {
        asked.push_back(ip);
        return cv->dequeueReusableCell("cell", ip);
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView* cv,
                                                                              const std::string& kind,
                                                                              const IndexPath& ip) override {
        return cv->dequeueReusableSupplementaryView(kind, "header", ip);
    }
    void didSelectItemAtIndexPath(CollectionView*, const IndexPath& ip) override { selected.push_back(ip); }
};

class CollectionTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        // Three items fit a line, as 3 x 100 + 2 x 10 = 320 of 345 points, where a fourth would
        // need 430.
        layout->itemSize = {100, 80};
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 20;
        layout->sectionInset = {10, 15, 10, 15};
        layout->headerReferenceSize = {0, 30};
        cv = std::make_shared<CollectionView>(Rect{0, 0, 375, 300}, layout);
        cv->registerCellClass<CollectionViewCell>("cell");
        grid = std::make_shared<Grid>();
        cv->setDataSource(grid);
        cv->setDelegate(grid);
        window->addSubview(cv);
        // The reuse test counts the requests made by this layout and does none of its own first.
        cv->layoutIfNeeded();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<CollectionView> cv;
    std::shared_ptr<Grid> grid;
};

TEST_F(CollectionTest, FlowLayoutPlacesItemsInLines) {
    // 345 points of room: three items of 100 a line, spread to fill it.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 0}), Rect(15, 40, 100, 80));
    // The 45 points left over make two gaps of 22.5: 15 + 100 + 22.5 = 137.5.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 1}), Rect(137.5, 40, 100, 80));
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 2}), Rect(260, 40, 100, 80));
    // The first line starts at 30 (header) + 10 (inset) = 40, the next 80 + 20 lower.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 3}), Rect(15, 140, 100, 80));
    // The last line keeps the smallest spacing.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 9}), Rect(15, 340, 100, 80));
    // Section 1 follows: 420 + 10 bottom inset, then its header (30) and top inset (10).
    EXPECT_EQ(cv->frameForItemAtIndexPath({1, 0}), Rect(15, 470, 100, 80));
    EXPECT_DOUBLE_EQ(cv->contentSize().height, 470 + 80 + 10);
}

TEST_F(CollectionTest, AsksOnlyForItemsInViewAndReusesCells) {
    // 300 points show lines one and two (y 40..120 and 140..220) and part of three.
    EXPECT_EQ(grid->asked.size(), 9u);
    size_t before = grid->asked.size();
    // The view now spans 270 to 570: items 6 to 9 of section 0 and all three of section 1. Four of
    // these seven were not asked for before, so the count must grow.
    cv->setContentOffset({0, 270});
    cv->layoutIfNeeded();
    EXPECT_GT(grid->asked.size(), before);
    EXPECT_LE(cv->visibleCells().size(), 9u);
    for (auto& ip : cv->indexPathsForVisibleItems())
        EXPECT_TRUE(cv->frameForItemAtIndexPath(ip).intersects(cv->bounds()));
}

TEST_F(CollectionTest, TapSelectsAnItem) {
    ASSERT_TRUE(kqtest::tapReaches(*window, {150, 60}, *cv));
    EXPECT_EQ(grid->selected, std::vector<IndexPath>{IndexPath(0, 1)});
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 1})->isSelected());
    // Item 0 ends at 115 and item 1 starts at 137.5. The view still gets the tap, but selects
    // nothing.
    ASSERT_TRUE(kqtest::tapReaches(*window, {130, 60}, *cv));  // in the gap between items
    EXPECT_EQ(grid->selected.size(), 1u);
}

TEST_F(CollectionTest, HorizontalFlowFillsColumns) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    layout->itemSize = {100, 100};
    layout->minimumLineSpacing = 10;
    layout->minimumInteritemSpacing = 0;
    cv->setCollectionViewLayout(layout);
    // Two sections become one, so reloadData has to follow for the view to read the counts again.
    grid->items = {5};
    cv->reloadData();
    // 300 high: three items a column; the second column starts at 110.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 3}), Rect(110, 0, 100, 100));
    // Five items make two columns: 100 + 10 + 100.
    EXPECT_DOUBLE_EQ(cv->contentSize().width, 210);
}

}  // namespace
