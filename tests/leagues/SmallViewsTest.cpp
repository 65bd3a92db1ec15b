// The two small views the statistics tables draw with: the slanted bar
// (its pixels at both ends) and the label cell (one label, kept and
// reconfigured).

#include <gtest/gtest.h>

#include "rows/leagues/KQPlayerDataCollectionViewCell.h"
#include "rows/leagues/KQTrapezoidView.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Whether the pixel at (x, y) of a 1x drawing of the view is filled.
bool filledAt(const Image& image, int x, int y) { return image.pixelColor(x, y).a > 0.5; }

// Draws the bar at 4 pixels per point and probes single pixels near the corners: the outer end
// must be cut at the top and reach full width at the bottom, while the inner end stays square. The
// third case is as narrow as the slant itself, so the cut takes up its whole top edge.
TEST(TrapezoidView, SlantsTheOuterEndByThreePoints) {
    struct Case {
        bool isLeft;
        double width;
    };
    for (const Case& c : {Case{true, 40}, Case{false, 40}, Case{true, 3}}) {
        SCOPED_TRACE(std::string(c.isLeft ? "left" : "right") + " " + std::to_string(c.width));
        auto bar = KQTrapezoidView::initWithFrame(Rect(0, 0, c.width, 12), Color::red(), c.isLeft);
        // With a clear background, a pixel in the cut corner stays transparent, which is what the
        // alpha test of filledAt relies on.
        EXPECT_EQ(bar->backgroundColor(), Color::clear());
        // Drawn 4 times larger: a 3-point slant across 12 points of height.
        auto image = Renderer::snapshotView(*bar, 4);
        // The image is dereferenced below, so a missing one ends the test here, along with the
        // cases still to come.
        ASSERT_TRUE(image);
        const int w = image->pixelWidth(), h = image->pixelHeight();
        // Sampling one pixel inside the edges avoids their blended border. A 40 by 12 bar gives
        // 160 by 48 pixels and the slant covers 12 of them: in row 1 the cut is still nearly 12
        // pixels wide, in row 46 less than one.
        const int top = 1, bottom = h - 2;
        if (c.isLeft) {
            EXPECT_FALSE(filledAt(*image, 2, top)) << "the top-left corner is cut";
            EXPECT_TRUE(filledAt(*image, 2, bottom));
            // Skipped for the 3-point bar: it is 12 pixels wide, so pixel 10 of the top row still
            // lies inside the cut.
            if (c.width > 3) EXPECT_TRUE(filledAt(*image, w - 2, top)) << "the right end is square";
        } else {
            EXPECT_FALSE(filledAt(*image, w - 3, top)) << "the top-right corner is cut";
            EXPECT_TRUE(filledAt(*image, w - 3, bottom));
            EXPECT_TRUE(filledAt(*image, 1, top)) << "the left end is square";
        }
    }
}

// Configures one dequeued cell twice, as reuse does, and checks that the second pass updates the
// existing label instead of adding another.
TEST(PlayerDataCollectionViewCell, OneCentredLabelKeptAcrossConfigurations) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->itemSize = Size(44, 40);
    CollectionView list(Rect(0, 0, 300, 40), layout);
    KQPlayerDataCollectionViewCell::registerWithCollectionView(list, "gxyCell");
    auto cell = std::dynamic_pointer_cast<KQPlayerDataCollectionViewCell>(
        list.dequeueReusableCell("gxyCell", IndexPath::forItem(0, 0)));
    ASSERT_TRUE(cell);
    cell->configHorizontalCollectionViewCell("篮板", Color::red(), Font::systemFont(10));
    ASSERT_TRUE(cell->label);
    // Holding a second reference keeps the first label alive, so the comparison after the second
    // configuration cannot match a new label placed at the same address.
    auto label = cell->label;
    EXPECT_EQ(label->frame(), Rect(0, 0, 44, 40));
    EXPECT_EQ(label->superview().get(), cell.get()) << "on the cell itself, not its content view";
    EXPECT_EQ(label->textAlignment(), TextAlignment::Center);
    EXPECT_TRUE(label->clipsToBounds());
    EXPECT_EQ(cell->backgroundColor(), Color::clear());
    // Eleven characters at 12 points need far more than the 44 points of the cell, so this title
    // has to be truncated when drawn; text() must still return it whole.
    cell->configHorizontalCollectionViewCell("很长很长很长的标题文字", Color::blue(), Font::systemFont(12));
    EXPECT_EQ(cell->label, label);
    EXPECT_EQ(label->text(), "很长很长很长的标题文字");
    EXPECT_EQ(label->textColor(), Color::blue());
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), LineBreakMode::TruncatingTail);
}

}  // namespace
